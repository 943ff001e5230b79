// The table dialogs driven by real messages: Insert keeps columns 1-20 and
// rows 1-40, the table tool asks it before placing a table, and Table
// Setting changes a table's headers and grid lines as one undoable step.
#include "tests/engine/view/ViewTestSupport.h"

#include "engine/controls/FOGridShape.h"
#include "engine/controls/FOTableSetDlg.h"
#include "engine/res/TableDialogsRes.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOTextEdit.h"
#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// The step and the caption are globals because the timer callbacks are plain functions and cannot
// capture anything. Only one WithDialog call can therefore be under way at a time.
std::function<void(HWND)> g_step;
CString g_caption;

// Looks through the top-level windows of the calling thread for a visible one with exactly this
// caption. Returns null while the dialog does not exist or is not yet shown.
HWND FindDialog(const CString& caption)
{
    struct Search
    {
        const CString* caption;
        HWND found;
    } search{&caption, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search* s = reinterpret_cast<Search*>(lParam);
            // Holds 63 characters and the terminator; a longer caption would be cut short and not
            // match.
            wchar_t text[64] = {};
            ::GetWindowTextW(hWnd, text, 64);
            if (::IsWindowVisible(hWnd) && *s->caption == text)
            {
                s->found = hWnd;
                // FALSE ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Runs `step` on the dialog titled caption as soon as it shows; `open`
// is what opens it modally. A dialog that never shows leaves the step
// unrun; one left open is cancelled after 10 s.
void WithDialog(const CString& caption, std::function<void(HWND)> step, const std::function<void()>& open)
{
    g_step = std::move(step);
    g_caption = caption;
    // These timers have no window, so their callbacks run when this thread dispatches messages.
    // The dialog's own modal loop does that while open() is still blocked, which lets the step act
    // on the dialog.
    const UINT_PTR poll = ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND hDlg = FindDialog(g_caption);
        if (!hDlg || !g_step)
            return;
        ::KillTimer(nullptr, id);
        std::function<void(HWND)> f;
        // Emptying g_step before the call, with the timer already stopped, keeps the step from
        // running twice if it dispatches messages itself.
        f.swap(g_step);
        f(hDlg);
    });
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        // Posted, not sent, so the dialog handles the cancel in its own message loop after this
        // callback has returned.
        if (HWND hDlg = FindDialog(g_caption))
            ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    open();
    ::KillTimer(nullptr, poll);
    ::KillTimer(nullptr, guard);
    // A step that did not run is dropped here, because it may hold references to locals of the
    // calling test.
    g_step = nullptr;
}

void Type(HWND hDlg, int id, const wchar_t* text)
{
    ::SetDlgItemTextW(hDlg, id, text);
}

// Sends the dialog the notification a clicked button would send. It is synchronous, so the handler
// has finished when this returns; the button itself is not touched.
void Press(HWND hDlg, int id)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, id)));
}

// Clicks the control itself, so a check box flips its state. Two ticks would cancel each other
// out.
void Tick(HWND hDlg, int id)
{
    ::SendMessageW(::GetDlgItem(hDlg, id), BM_CLICK, 0, 0);
}

bool Checked(HWND hDlg, int id)
{
    return ::IsDlgButtonChecked(hDlg, id) == BST_CHECKED;
}

void SpinRange(HWND hDlg, int id, int& lo, int& hi, int& pos)
{
    HWND hSpin = ::GetDlgItem(hDlg, id);
    ::SendMessageW(hSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    pos = static_cast<int>(::SendMessageW(hSpin, UDM_GETPOS32, 0, 0));
}

// While it lives, message boxes are counted and answered with IDOK, so a refusal cannot block the
// test waiting for a user.
class MessageBoxes
{
public:
    MessageBoxes()
    {
        // The hook holds this object's address, so the destructor has to remove it. It clears the
        // hook and does not restore an earlier one, so two of these should not overlap.
        AfxSetMessageBoxHook([this](LPCTSTR, LPCTSTR, UINT) {
            ++m_nShown;
            return IDOK;
        });
    }
    ~MessageBoxes() { AfxSetMessageBoxHook(nullptr); }
    int m_nShown = 0;
};
} // namespace

TEST(TableDialogs, InsertKeepsColumnsFromOneToTwentyAndRowsFromOneToForty)
{
    MessageBoxes boxes;
    CFOTableSetDlg dlg;
    // Filled in by the step while the dialog is open and checked after it has closed.
    int colLo = 0, colHi = 0, colPos = 0, rowLo = 0, rowHi = 0, rowPos = 0;
    bool bDefaults = false;
    std::vector<bool> openAfter;
    INT_PTR result = 0;
    WithDialog(
        L"Insert",
        [&](HWND h) {
            SpinRange(h, IDC_FO_TABLE_COLUMNS_SPIN, colLo, colHi, colPos);
            SpinRange(h, IDC_FO_TABLE_ROWS_SPIN, rowLo, rowHi, rowPos);
            bDefaults = !Checked(h, IDC_FO_TABLE_COLUMN_HEADER) && !Checked(h, IDC_FO_TABLE_ROW_HEADER) &&
                        Checked(h, IDC_FO_TABLE_GRID_LINE);
            // Each out-of-range value is refused and the dialog stays.
            const wchar_t* refused[][2] = {{L"21", L"5"}, {L"0", L"5"}, {L"5", L"41"}, {L"5", L"0"}};
            // Each pair has just one bad value, so each of the four limits is tested by itself: 21
            // or 0 columns, then 41 or 0 rows.
            for (const auto& values : refused)
            {
                Type(h, IDC_FO_TABLE_COLUMNS, values[0]);
                Type(h, IDC_FO_TABLE_ROWS, values[1]);
                Press(h, IDOK);
                // The window can still exist after the dialog has been told to end, so the modal
                // loop is asked as well.
                openAfter.push_back(::IsWindow(h) && dlg.ContinueModal());
            }
            // The upper limits themselves, 20 and 40, must be accepted.
            Type(h, IDC_FO_TABLE_COLUMNS, L"20");
            Type(h, IDC_FO_TABLE_ROWS, L"40");
            Tick(h, IDC_FO_TABLE_ROW_HEADER);
            Tick(h, IDC_FO_TABLE_GRID_LINE);
            Press(h, IDOK);
        },
        [&] { result = dlg.DoModal(); });
    EXPECT_EQ(1, colLo);
    EXPECT_EQ(20, colHi);
    EXPECT_EQ(2, colPos);
    EXPECT_EQ(1, rowLo);
    EXPECT_EQ(40, rowHi);
    EXPECT_EQ(2, rowPos);
    EXPECT_TRUE(bDefaults);
    EXPECT_EQ(std::vector<bool>(4, true), openAfter);
    // One box for each of the four refusals and none for the accepted values.
    EXPECT_EQ(4, boxes.m_nShown);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(20, dlg.m_nColumns);
    EXPECT_EQ(40, dlg.m_nRows);
    EXPECT_TRUE(dlg.m_bRowHeader);
    EXPECT_FALSE(dlg.m_bColumnHeader);
    EXPECT_FALSE(dlg.m_bGridLine);
}

namespace {
class TableTool : public viewtest::ViewFixture<>
{
protected:
    // Null unless the page holds exactly one shape and that shape is a grid, so it also guards
    // against a stray extra shape.
    CFOGridShape* OnlyGrid()
    {
        if (m_page.GetShapeCount() != 1)
            return nullptr;
        return dynamic_cast<CFOGridShape*>(m_page.GetShapes().GetHead());
    }
    void DragTable(int x1, int y1, int x2, int y2)
    {
        Down(x1, y1);
        // A move through the midpoint, (160, 130) for a drag from (60, 60) to (260, 200), so the
        // drag has a step between its ends.
        Move((x1 + x2) / 2, (y1 + y2) / 2);
        Move(x2, y2);
        Up(x2, y2);
    }
};
} // namespace

TEST_F(TableTool, PlacesATableOfTheSizeAskedAndNothingOnCancel)
{
    Command(41179);
    WithDialog(
        L"Insert", [](HWND h) { Press(h, IDCANCEL); }, [&] { DragTable(60, 60, 260, 200); });
    EXPECT_EQ(0, m_page.GetShapeCount());

    // The command is given again, so the second drag does not depend on whether the tool stays
    // active after a cancel.
    Command(41179);
    WithDialog(
        L"Insert",
        [](HWND h) {
            Type(h, IDC_FO_TABLE_COLUMNS, L"3");
            Type(h, IDC_FO_TABLE_ROWS, L"4");
            Tick(h, IDC_FO_TABLE_COLUMN_HEADER);
            Press(h, IDOK);
        },
        [&] { DragTable(60, 60, 260, 200); });
    CFOGridShape* pGrid = OnlyGrid();
    ASSERT_NE(nullptr, pGrid);
    // Rows and columns were given different numbers, 4 and 3, so mixing them up would show.
    EXPECT_EQ(4, pGrid->GetRowCount());
    EXPECT_EQ(3, pGrid->GetColumnCount());
    EXPECT_TRUE(pGrid->m_bHeaderColumn);
    EXPECT_FALSE(pGrid->m_bHeaderRow);
    EXPECT_TRUE(pGrid->m_bGridLines);
    EXPECT_EQ(std::wstring(L"Grid"), std::wstring(static_cast<LPCWSTR>(pGrid->GetDefaultProperty()->GetName())));
    EXPECT_EQ(std::wstring(L"Grid"), std::wstring(static_cast<LPCWSTR>(pGrid->GetDefaultProperty()->GetCaption())));
    EXPECT_TRUE(m_page.GetModifiedFlag());
    // One in total: the table is a single step and the cancelled attempt before it added none.
    EXPECT_EQ(1, m_page.GetUndoCount());
}

TEST_F(TableTool, TableSettingChangesTheFlagsAsOneUndoableStep)
{
    int nRows = 2, nColumns = 2, nRowHeader = 0, nColumnHeader = 0, nGridLines = 1;
    m_page.CreateGrid(42, CRect(20, 20, 220, 120), nRows, nColumns, nRowHeader, nColumnHeader, nGridLines);
    CFOGridShape* pGrid = OnlyGrid();
    ASSERT_NE(nullptr, pGrid);
    // Creating the grid may have marked the page, so the flag is cleared to let the checks below
    // speak for the dialog alone.
    m_page.SetModifiedFlag(FALSE);
    const int nUndoBefore = m_page.GetUndoCount();

    // Cancel leaves everything as it was, whatever was ticked.
    bool bLoaded = false;
    WithDialog(
        L"Table Setting",
        [&](HWND h) {
            bLoaded = !Checked(h, IDC_FO_TABLE_COLUMN_HEADER) && !Checked(h, IDC_FO_TABLE_ROW_HEADER) &&
                      Checked(h, IDC_FO_TABLE_GRID_LINE);
            Tick(h, IDC_FO_TABLE_ROW_HEADER);
            Press(h, IDCANCEL);
        },
        [&] { pGrid->DoCustomProperty(); });
    EXPECT_TRUE(bLoaded);
    EXPECT_FALSE(pGrid->m_bHeaderRow);
    EXPECT_FALSE(m_page.GetModifiedFlag());
    EXPECT_EQ(nUndoBefore, m_page.GetUndoCount());

    WithDialog(
        L"Table Setting",
        [&](HWND h) {
            Tick(h, IDC_FO_TABLE_ROW_HEADER);
            Tick(h, IDC_FO_TABLE_GRID_LINE);
            Press(h, IDOK);
        },
        [&] { pGrid->DoCustomProperty(); });
    EXPECT_TRUE(pGrid->m_bHeaderRow);
    EXPECT_FALSE(pGrid->m_bGridLines);
    EXPECT_FALSE(pGrid->m_bHeaderColumn);
    EXPECT_TRUE(m_page.GetModifiedFlag());
    // Two flags changed but only one step was added, so the single Undo below has to bring both
    // back.
    EXPECT_EQ(nUndoBefore + 1, m_page.GetUndoCount());

    m_page.Undo();
    EXPECT_FALSE(pGrid->m_bHeaderRow);
    EXPECT_TRUE(pGrid->m_bGridLines);
    m_page.Redo();
    EXPECT_TRUE(pGrid->m_bHeaderRow);
    EXPECT_FALSE(pGrid->m_bGridLines);
}

TEST_F(TableTool, ADoubleClickEditsTheCellUnderThePointer)
{
    int nRows = 2, nColumns = 2, nRowHeader = 0, nColumnHeader = 0, nGridLines = 1;
    m_page.CreateGrid(42, CRect(20, 20, 220, 120), nRows, nColumns, nRowHeader, nColumnHeader, nGridLines);
    CFOGridShape* pGrid = OnlyGrid();
    ASSERT_NE(nullptr, pGrid);
    View().RedrawBackBuffer();
    // The 200 by 100 table has cells of 100 by 50. Column 1 spans 120 to 220 and row 1 spans 70 to
    // 120, so (170, 95) is the middle of cell (1, 1).
    const CPoint pt = ClientOf(170, 95);
    View().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(pt.x, pt.y));
    viewtest::Pump();
    CFOStaticShape* pCell = dynamic_cast<CFOStaticShape*>(pGrid->GetCell(1, 1));
    ASSERT_NE(nullptr, pCell);
    ASSERT_TRUE(pCell->IsEditing());
    EXPECT_FALSE(static_cast<CFOStaticShape*>(pGrid->GetCell(0, 0))->IsEditing());

    // The typed text becomes the cell's caption as one undoable step.
    const int nUndoBefore = m_page.GetUndoCount();
    m_page.SetModifiedFlag(FALSE);
    ::SetWindowTextW(pCell->GetEditWnd()->GetSafeHwnd(), L"Total");
    View().EndTextEdit();
    EXPECT_FALSE(pCell->IsEditing());
    EXPECT_EQ(std::wstring(L"Total"), std::wstring(static_cast<LPCWSTR>(pCell->GetDefaultProperty()->GetCaption())));
    EXPECT_EQ(nUndoBefore + 1, m_page.GetUndoCount());
    EXPECT_TRUE(m_page.GetModifiedFlag());
    // The cell kept the size the table gave it.
    EXPECT_EQ(CRect(120, 70, 220, 120), pCell->GetPositionRect());
    m_page.Undo();
    // Undo brings back the caption the cell had before the edit, which for a newly made cell is
    // "Label".
    EXPECT_EQ(std::wstring(L"Label"), std::wstring(static_cast<LPCWSTR>(pCell->GetDefaultProperty()->GetCaption())));
}
