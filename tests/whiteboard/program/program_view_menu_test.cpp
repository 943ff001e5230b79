// The real Quorvin with real input on the X display: a right click on a
// stroke of a board page opens the page view's menu, whose marks follow the
// selection and the tool; its line, fill and shadow dialogs change the
// stroke, and one undo takes each change back. Tools and undo come from
// the commands of the program's menus and tool bars.
#include "QuorvinProcess.h"
#include "RootScreenshot.h"
#include "StartedQuorvin.h"
#include "XInput.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const UINT kUndo = 57643;
const UINT kPenTool = 32778;
const UINT kSelectTool = 34052;
const UINT kAutoPan = 41094;
const int kLineEndLength = 28307; // the line dialog's end-arrow length box
const int kShadowX = 28315;       // the shadow dialog's horizontal offset box
const int kPatternArea = 28312;   // the fill dialog's pattern picker

// The rows of the view's menu, top to bottom ("-" a separator).
const char* const kMenuRows[] = {
    "Color", "Colors", "Tiny", "Medium", "Thick", "-", "Line...", "Fill...", "Shadow...", "Order", "-",
    "Line", "Polyline", "Pen", "Shape Recognition", "Brush", "Text", "Image", "Rectangle", "Ellipse",
    "Solid Rectangle", "Solid Ellipse", "-", "Eraser", "Select", "Auto Pan", "Clear All", "-", "Zoom to 200%",
    "Zoom Within Rectangle", "Zoom +25%", "Zoom -25%", "Zoom to 100%", "-", "Shortcut Keys",
};

bool IsDark(COLORREF c)
{
    return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
}

// One row of a menu as the screen shows it.
struct MenuRow
{
    int top = 0;
    int bottom = 0;
    bool separator = false;
    bool enabled = false; // drawn in the menu's text colour, not greyed
    int firstInk = 0;     // the leftmost drawn pixel (a check mark sits left of the text)
    bool checked = false;
};

// The rows of the shown menu window, read back from the screen: runs of
// screen rows that hold anything but the menu's background.
std::vector<MenuRow> ReadMenu(HWND menu)
{
    std::vector<MenuRow> rows;
    RECT rc = {};
    Screenshot shot;
    if (!::GetWindowRect(menu, &rc) || !shot.Take())
        return rows;
    const int left = rc.left + 3, right = rc.right - 4, top = rc.top + 3, bottom = rc.bottom - 4;
    std::map<COLORREF, int> counts;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            ++counts[shot.At(x, y)];
    const COLORREF background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    MenuRow row;
    bool inRow = false;
    for (int y = top; y <= bottom + 1; ++y) {
        int firstInk = -1;
        bool dark = false;
        for (int x = left; y <= bottom && x <= right; ++x) {
            const COLORREF c = shot.At(x, y);
            if (c == background)
                continue;
            if (firstInk < 0)
                firstInk = x;
            dark = dark || IsDark(c);
        }
        if (firstInk >= 0) {
            // A mnemonic's underline sits a row or two below its text.
            if (!inRow && !rows.empty() && !rows.back().separator && y - rows.back().bottom <= 3) {
                row = rows.back();
                rows.pop_back();
                inRow = true;
            }
            if (!inRow) {
                row = MenuRow();
                row.top = y;
                row.firstInk = firstInk;
                inRow = true;
            }
            row.bottom = y;
            row.firstInk = std::min(row.firstInk, firstInk);
            row.enabled = row.enabled || dark;
        } else if (inRow) {
            row.separator = row.bottom - row.top < 3;
            rows.push_back(row);
            inRow = false;
        }
    }
    // The text of every row starts at the same place; a check mark before it.
    std::vector<int> starts;
    for (const MenuRow& r : rows)
        if (!r.separator)
            starts.push_back(r.firstInk);
    if (!starts.empty()) {
        std::sort(starts.begin(), starts.end());
        const int textStart = starts[starts.size() / 2];
        for (MenuRow& r : rows)
            r.checked = !r.separator && r.firstInk < textStart - 3;
    }
    return rows;
}

bool AnyOn(const std::vector<MenuRow>& rows)
{
    return std::any_of(rows.begin(), rows.end(), [](const MenuRow& r) { return r.enabled; });
}

std::string Describe(const std::vector<MenuRow>& rows)
{
    std::ostringstream out;
    for (const MenuRow& r : rows)
        out << r.top << "-" << r.bottom << (r.separator ? " sep" : r.enabled ? " on" : " off")
            << (r.checked ? " checked" : "") << "\n";
    return out.str();
}

struct MenuSearch
{
    DWORD pid;
    HWND except;
    HWND found;
};

BOOL CALLBACK FindMenuWindow(HWND hwnd, LPARAM lp)
{
    auto* search = reinterpret_cast<MenuSearch*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[16] = {};
    ::GetClassNameW(hwnd, cls, 16);
    if (pid == search->pid && hwnd != search->except && wcscmp(cls, L"#32768") == 0 && ::IsWindowVisible(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A shown menu window of the process other than except.
HWND ShownMenu(DWORD pid, HWND except = nullptr)
{
    MenuSearch search = {pid, except, nullptr};
    ::EnumWindows(FindMenuWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK FindChildById(HWND hwnd, LPARAM lp)
{
    auto* search = reinterpret_cast<std::pair<int, HWND>*>(lp);
    wchar_t cls[16] = {};
    ::GetClassNameW(hwnd, cls, 16);
    if (::GetDlgCtrlID(hwnd) == search->first && ::IsWindowVisible(hwnd) && _wcsicmp(cls, L"Static") != 0) {
        search->second = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A visible control of that id anywhere inside the window (pages included).
HWND FindControl(HWND window, int id)
{
    std::pair<int, HWND> search(id, nullptr);
    ::EnumChildWindows(window, FindChildById, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// The stroke's stored properties, read from the saved profile.
struct StrokeLook
{
    bool found = false;
    int endLength = 0;
    int fillType = 0;
    int shadowX = 0;
    COLORREF pen = CLR_INVALID;
    std::string why; // what the profile held when no stroke was found
    bool operator==(const StrokeLook& o) const
    {
        return found == o.found && endLength == o.endLength && fillType == o.fillType && shadowX == o.shadowX &&
               pen == o.pen;
    }
};

std::ostream& operator<<(std::ostream& out, const StrokeLook& s)
{
    return out << (s.found ? "" : "no stroke (" + s.why + "), ") << "end length " << s.endLength << ", fill " << s.fillType
               << ", shadow x " << s.shadowX << ", pen " << std::hex << s.pen << std::dec;
}

class QuorvinViewMenu : public StartedQuorvinXBoard
{
protected:
    void SetUp() override
    {
        StartedQuorvinXBoard::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ::GetWindowRect(view, &rcView);
        // Near the top of the board, so that the long menu fits below it.
        strokeY = rcView.top + 40;
        strokeLeft = rcView.left + 40;
        strokeRight = rcView.left + 240;
        emptyX = rcView.left + 300;
        // The pen from the menu's command, a stroke with the mouse, then
        // select mode: a right click then picks the shape under it.
        ::PostMessageW(frame, WM_COMMAND, kPenTool, 0);
        std::wstring stroke = L"mousemove " + Num(strokeLeft) + L" " + Num(strokeY + 100) + L" sleep 0.2 mousemove " +
                              Num(strokeLeft) + L" " + Num(strokeY) + L" mousedown 1";
        for (int x = strokeLeft; x <= strokeRight; x += 10)
            stroke += L" mousemove " + Num(x) + L" " + Num(strokeY) + L" sleep 0.02";
        ASSERT_TRUE(Xdotool(stroke + L" mouseup 1"));
        // The save may come before the program has taken the input.
        ASSERT_TRUE(WaitUntil([&] { return (original = Saved()).found; }))
            << "the stroke was not drawn: " << original;
        ::PostMessageW(frame, WM_COMMAND, kSelectTool, 0);
    }
    void TearDown() override
    {
        if (frame && quorvin.IsRunning()) {
            if (HWND menu = ShownMenu(quorvin.Pid()))
                ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            StartedQuorvinXBoard::TearDown();
        }
    }

    // Right click at (x, y): the menu shown and its rows.
    HWND OpenMenu(int x, int y, std::vector<MenuRow>& rows)
    {
        if (!Xdotool(L"mousemove " + Num(x) + L" " + Num(y) + L" click 3"))
            return nullptr;
        HWND menu = nullptr;
        if (!WaitUntil([&] { return (menu = ShownMenu(quorvin.Pid())) != nullptr; }))
            return nullptr;
        // Read until two readings agree: the menu may still be painting.
        std::vector<MenuRow> last;
        if (!WaitUntil([&] {
                rows = ReadMenu(menu);
                const bool same = rows.size() == std::size(kMenuRows) && Describe(rows) == Describe(last);
                last = rows;
                return same;
            }))
            SayWhatShowsAt(menu);
        return menu;
    }
    // For a menu whose rows never showed: which window the screen has at
    // its middle, the menu's own or one of another program over it.
    void SayWhatShowsAt(HWND menu) const
    {
        RECT rc = {};
        ::GetWindowRect(menu, &rc);
        const POINT middle = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        HWND at = ::WindowFromPoint(middle);
        wchar_t cls[64] = {};
        ::GetClassNameW(at, cls, 64);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(at, &pid);
        std::wcerr << L"the menu's rows did not show: menu at " << rc.left << L"," << rc.top << L"-" << rc.right
                   << L"," << rc.bottom << L", window " << at << L" of class " << cls << L" at its middle, "
                   << (pid == quorvin.Pid() ? L"Quorvin's" : L"another program's") << L"\n";
    }
    // Opens the sub-menu of the row: its window and rows. Its item under
    // the pointer may be highlighted, which joins it to its neighbours:
    // callers read whether any row is on.
    HWND OpenSubMenu(HWND menu, const std::vector<MenuRow>& rows, const char* name, std::vector<MenuRow>& subRows)
    {
        if (!Choose(menu, rows, name))
            return nullptr;
        HWND sub = nullptr;
        if (!WaitUntil([&] { return (sub = ShownMenu(quorvin.Pid(), menu)) != nullptr; }))
            return nullptr;
        std::vector<MenuRow> last;
        WaitUntil([&] {
            subRows = ReadMenu(sub);
            const bool same = !subRows.empty() && Describe(subRows) == Describe(last);
            last = subRows;
            return same;
        });
        return sub;
    }
    void CloseMenu(HWND menu)
    {
        // Each Escape closes one level of open menus.
        for (int i = 0; i < 3 && ::IsWindowVisible(menu); ++i) {
            Xdotool(L"key Escape");
            WaitUntil([&] { return !::IsWindowVisible(menu); }, 1000);
        }
        EXPECT_FALSE(::IsWindowVisible(menu)) << "the menu stayed open";
    }
    static int Row(const char* name)
    {
        for (size_t i = 0; i < std::size(kMenuRows); ++i)
            if (std::string(kMenuRows[i]) == name)
                return static_cast<int>(i);
        return -1;
    }
    // Clicks the row's item in the shown menu.
    bool Choose(HWND menu, const std::vector<MenuRow>& rows, const char* name)
    {
        RECT rc = {};
        ::GetWindowRect(menu, &rc);
        const MenuRow& r = rows[Row(name)];
        return Xdotool(L"mousemove " + Num(rc.left + 40) + L" " + Num((r.top + r.bottom) / 2) + L" click 1");
    }
    // A dialog of the program that holds the control.
    HWND WaitForDialogWith(int id)
    {
        HWND found = nullptr;
        WaitUntil([&] {
            HWND dialog = quorvin.WaitForDialog(0);
            found = dialog && FindControl(dialog, id) ? dialog : nullptr;
            return found != nullptr;
        });
        return found;
    }
    bool ClickOk(HWND dialog)
    {
        HWND ok = ::GetDlgItem(dialog, IDOK);
        RECT rc = {};
        if (!ok || !::GetWindowRect(ok, &rc))
            return false;
        return Xdotool(L"mousemove " + Num((rc.left + rc.right) / 2) + L" " + Num((rc.top + rc.bottom) / 2) +
                       L" click 1") &&
               WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); });
    }
    // Saves the profile and reads the stroke back from it.
    StrokeLook Saved()
    {
        StrokeLook look;
        const CString profile = Profile();
        if (!QuorvinProcess::SaveProfile(frame, profile)) {
            look.why = "not saved";
            return look;
        }
        CSkelvinDoc doc;
        if (!doc.OnOpenDocument(profile)) {
            look.why = "unreadable";
            return look;
        }
        for (POSITION pos = doc.GetManager()->GetPages().GetHeadPosition(); pos;) {
            CFOMultiPageModel* any = doc.GetManager()->GetPages().GetNext(pos);
            look.why += std::to_string(any->GetPageId()) + ":" + std::to_string(any->GetShapes().GetCount()) + " ";
        }
        CFOMultiPageModel* page = doc.GetManager()->FindPageById(1001);
        for (POSITION pos = page ? page->GetShapes().GetHeadPosition() : nullptr; pos;) {
            auto* line = dynamic_cast<CFOFreeLineShape*>(page->GetShapes().GetNext(pos));
            const CFOCompProperties* p = line ? line->GetDefaultProperty() : nullptr;
            if (p) {
                look.found = true;
                look.endLength = p->GetEndArrowLength();
                look.fillType = p->GetFillType();
                look.shadowX = p->GetShadowOffsetX();
                look.pen = p->GetPenColor();
            }
        }
        return look;
    }
    void Undo() { ::PostMessageW(frame, WM_COMMAND, kUndo, 0); }

    RECT rcView = {};
    int strokeY = 0, strokeLeft = 0, strokeRight = 0, emptyX = 0;
    StrokeLook original;
};

} // namespace

TEST_F(QuorvinViewMenu, ItsMarksFollowTheSelectionAndTheTool)
{
    // Nothing selected: the shape commands are off; the tools are on.
    std::vector<MenuRow> rows;
    HWND menu = OpenMenu(emptyX, strokeY, rows);
    ASSERT_NE(nullptr, menu) << "no menu";
    ASSERT_EQ(std::size(kMenuRows), rows.size()) << Describe(rows);
    for (const char* name : {"Line...", "Fill...", "Shadow..."})
        EXPECT_FALSE(rows[Row(name)].enabled) << name << " is on with nothing selected\n" << Describe(rows);
    for (const char* name : {"Pen", "Eraser", "Select", "Auto Pan", "Shortcut Keys"})
        EXPECT_TRUE(rows[Row(name)].enabled) << name << " is off\n" << Describe(rows);
    EXPECT_FALSE(rows[Row("Auto Pan")].checked) << Describe(rows);
    std::vector<MenuRow> order;
    ASSERT_NE(nullptr, OpenSubMenu(menu, rows, "Order", order)) << "no Order menu";
    EXPECT_FALSE(AnyOn(order)) << "an order command is on with nothing selected\n" << Describe(order);
    CloseMenu(menu);

    // The stroke under the click is selected: they are on.
    menu = OpenMenu((strokeLeft + strokeRight) / 2, strokeY, rows);
    ASSERT_NE(nullptr, menu) << "no menu";
    ASSERT_EQ(std::size(kMenuRows), rows.size()) << Describe(rows);
    for (const char* name : {"Line...", "Fill...", "Shadow..."})
        EXPECT_TRUE(rows[Row(name)].enabled) << name << " is off with the stroke selected\n" << Describe(rows);
    ASSERT_NE(nullptr, OpenSubMenu(menu, rows, "Order", order)) << "no Order menu";
    EXPECT_TRUE(AnyOn(order)) << "the order commands are off with the stroke selected\n" << Describe(order);
    CloseMenu(menu);

    // Auto pan armed with its key: its item is checked.
    ::PostMessageW(frame, WM_COMMAND, kAutoPan, 0);
    menu = OpenMenu(emptyX, strokeY, rows);
    ASSERT_NE(nullptr, menu) << "no menu";
    ASSERT_EQ(std::size(kMenuRows), rows.size()) << Describe(rows);
    EXPECT_TRUE(rows[Row("Auto Pan")].checked) << Describe(rows);
    CloseMenu(menu);
}

TEST_F(QuorvinViewMenu, EachDialogChangesTheStrokeAndOneUndoTakesItBack)
{
    struct Case
    {
        const char* item;
        int control; // the control the dialog is known by
        int StrokeLook::*field;
    };
    const Case cases[] = {
        {"Line...", kLineEndLength, &StrokeLook::endLength},
        {"Fill...", kPatternArea, &StrokeLook::fillType},
        {"Shadow...", kShadowX, &StrokeLook::shadowX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        std::vector<MenuRow> rows;
        HWND menu = OpenMenu((strokeLeft + strokeRight) / 2, strokeY, rows);
        ASSERT_NE(nullptr, menu) << "no menu";
        ASSERT_EQ(std::size(kMenuRows), rows.size()) << Describe(rows);
        ASSERT_TRUE(Choose(menu, rows, c.item));
        HWND dialog = WaitForDialogWith(c.control);
        ASSERT_NE(nullptr, dialog) << "the dialog did not open";
        HWND control = FindControl(dialog, c.control);
        if (c.control == kPatternArea) {
            // A double click on a pattern far from the current one picks it
            // and closes the dialog.
            RECT rc = {};
            ::GetWindowRect(control, &rc);
            ASSERT_TRUE(Xdotool(L"mousemove " + Num(rc.right - 12) + L" " + Num(rc.bottom - 12) +
                                L" click --repeat 2 1"));
            ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }))
                << "the dialog stayed open";
        } else {
            ::SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"27"));
            ASSERT_TRUE(ClickOk(dialog)) << "the dialog stayed open";
        }
        StrokeLook changed;
        EXPECT_TRUE(WaitUntil([&] { return (changed = Saved()).*c.field != original.*c.field; }))
            << "the dialog changed nothing: " << changed;
        if (c.control != kPatternArea) {
            EXPECT_EQ(27, changed.*c.field);
        }
        Undo();
        StrokeLook undone;
        EXPECT_TRUE(WaitUntil([&] { return (undone = Saved()) == original; }))
            << "one undo did not restore the stroke: " << undone;
    }
}

TEST_F(QuorvinViewMenu, TheColourGridPaintsTheStroke)
{
    std::vector<MenuRow> rows;
    HWND menu = OpenMenu((strokeLeft + strokeRight) / 2, strokeY, rows);
    ASSERT_NE(nullptr, menu) << "no menu";
    ASSERT_EQ(std::size(kMenuRows), rows.size()) << Describe(rows);
    ASSERT_TRUE(Choose(menu, rows, "Color"));
    HWND grid = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (grid = ShownMenu(quorvin.Pid(), menu)) != nullptr; })) << "no colour grid";

    // The red swatch, found on the screen where the grid stands once it has
    // painted.
    RECT rc = {};
    POINT red = {-1, -1};
    ASSERT_TRUE(WaitUntil([&] {
        ::GetWindowRect(grid, &rc);
        Screenshot shot;
        if (!shot.Take())
            return false;
        for (int y = rc.top; y < rc.bottom && red.x < 0; ++y)
            for (int x = rc.left; x < rc.right && red.x < 0; ++x)
                if (shot.At(x, y) == RGB(255, 0, 0))
                    red = {x + 2, y + 2};
        return red.x >= 0;
    })) << "the grid shows no red";
    ASSERT_TRUE(Xdotool(L"mousemove " + Num(red.x) + L" " + Num(red.y) + L" click 1"));
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(menu); }));
    StrokeLook painted;
    EXPECT_TRUE(WaitUntil([&] { return (painted = Saved()).pen == RGB(255, 0, 0); })) << painted;
}
