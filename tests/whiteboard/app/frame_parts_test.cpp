// Parts of the main frame and its helpers that need no running program: the
// "Work on Monitor" menu over fake monitors, the export of a page picture
// (the format follows the extension), and the tool-tip texts of the desk
// bar's buttons.
#include "foundation/MonitorApi.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "imaging/Image.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/CustomToolTip.h"
#include "whiteboard/app/MainFrame.h"
#include "whiteboard/app/PageImages.h"
#include "whiteboard/app/ToolTipTexts.h"

#include "ScratchFolder.h"
#include "tests/engine/controls/ScratchLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Monitors 1, 2, ... with the given rectangles; the second is primary.
class ThreeMonitors : public CMonitorApi
{
public:
    // The fake is in force exactly as long as the object lives: it installs itself here and keeps
    // the former API, which the destructor puts back. Nested fakes must therefore end in reverse
    // order.
    ThreeMonitors() { m_previous = SetMonitorApi(this); }
    ~ThreeMonitors() override { SetMonitorApi(m_previous); }

    // The left monitor is reported first and the primary second, so a menu that merely followed
    // the enumeration would fail the order test.
    void EnumMonitors(std::vector<HMONITOR>& out) override
    {
        for (size_t i = 0; i < 3; ++i)
            out.push_back(Handle(i));
    }
    BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW* info) override
    {
        // Undoes the + 1 of Handle. A null handle wraps round to the largest size_t and is refused
        // by the range check below.
        const size_t i = reinterpret_cast<size_t>(monitor) - 1;
        if (i >= 3)
            return FALSE;
        info->rcMonitor = m_rects[i];
        info->rcWork = m_rects[i];
        info->dwFlags = i == 1 ? MONITORINFOF_PRIMARY : 0;
        swprintf(info->szDevice, CCHDEVICENAME, L"\\\\.\\DISPLAY%u", (unsigned)(i + 1));
        return TRUE;
    }
    HMONITOR MonitorFromPoint(POINT point, DWORD) override
    {
        // PtInRect leaves out the right and bottom edges, so x = 0 belongs to the second monitor
        // and x = 1280 to the third. A point on none of them, such as (100, 900), gets the
        // primary, whatever flag was passed.
        for (size_t i = 0; i < 3; ++i)
            if (PtInRect(&m_rects[i], point))
                return Handle(i);
        return Handle(1);
    }
    int GetSystemMetrics(int index) override
    {
        // Just the monitor count is faked; other metrics come from the base class.
        return index == SM_CMONITORS ? 3 : CMonitorApi::GetSystemMetrics(index);
    }
    // Counting from 1 keeps the first monitor's handle from being null, which MonitorOfCommand
    // uses for "no such monitor".
    static HMONITOR Handle(size_t i) { return reinterpret_cast<HMONITOR>(i + 1); }

private:
    // Side by side without gaps; the left one has negative x coordinates and is taller than the
    // others.
    RECT m_rects[3] = {{-1280, 0, 0, 1024}, {0, 0, 1280, 800}, {1280, 0, 2560, 800}};
    CMonitorApi* m_previous = nullptr;
};

// Ids and texts in menu order, so one comparison checks the number of entries, their order, their
// commands and their names.
std::vector<std::pair<UINT, CString>> Items(CMenu* menu)
{
    std::vector<std::pair<UINT, CString>> items;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        items.emplace_back(menu->GetMenuItemID(i), text);
    }
    return items;
}

// The frame's pop-up menu as the monitor list sees it: the "Work on Monitor"
// pop-up third, holding its placeholder.
bool MakeFrameMenu(CMenu& menu)
{
    CMenu sub;
    if (!menu.CreatePopupMenu() || !sub.CreatePopupMenu())
        return false;
    // The placeholder's id lies just below the first monitor command, 34108; the expected lists
    // show that filling the menu removes it.
    sub.AppendMenu(MF_STRING, 34107, L"placeholder");
    menu.AppendMenu(MF_STRING, 1, L"first");
    menu.AppendMenu(MF_STRING, 2, L"second");
    // Detach hands the pop-up to the parent menu; otherwise the destructor of sub would destroy it
    // on return. It lands at position 2, the index the tests pass to FillMonitorMenu and
    // GetSubMenu.
    menu.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), L"Work on Monitor");
    return true;
}

// A bitmap of w x h in one colour.
void FillBitmap(CBitmap& bitmap, int w, int h, COLORREF colour)
{
    CClientDC screen(nullptr);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    // Made compatible with the screen and not with mem: a new memory DC holds a monochrome bitmap,
    // and the colour would be lost.
    bitmap.CreateCompatibleBitmap(&screen, w, h);
    CBitmap* old = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, w, h, colour);
    // A bitmap can be selected into one DC at a time, so it is released here for the code that
    // uses it next.
    mem.SelectObject(old);
}

} // namespace

TEST(FrameParts, TheMonitorMenuListsThePrimaryFirstAndNumbersTheOthers)
{
    CMainFrame frame; // no window needed for the menu
    CMenu menu;
    ASSERT_TRUE(MakeFrameMenu(menu));

    {
        // The inner block ends the fake before the menu is filled a second time.
        ThreeMonitors monitors;
        frame.FillMonitorMenu(&menu, 2);
        // The enumeration gives left, primary, right; the menu moves the primary to the front and
        // keeps the order of the rest. Ids run on from 34108, and an external monitor's own number
        // is one less than its place in the menu.
        EXPECT_EQ((std::vector<std::pair<UINT, CString>>{{34108, L"1. Primary Monitor"},
                                                          {34109, L"2. External Monitor 1"},
                                                          {34110, L"3. External Monitor 2"}}),
                  Items(menu.GetSubMenu(2)));
        // The commands follow the menu's order, not the enumeration's: the first command means the
        // second handle.
        EXPECT_EQ(ThreeMonitors::Handle(1), frame.MonitorOfCommand(34108));
        EXPECT_EQ(ThreeMonitors::Handle(0), frame.MonitorOfCommand(34109));
        EXPECT_EQ(ThreeMonitors::Handle(2), frame.MonitorOfCommand(34110));
    }
    // The real display has one monitor: the menu is built anew.
    frame.FillMonitorMenu(&menu, 2);
    // Equality also shows that the three earlier entries were replaced, not added to, and the next
    // line that their commands no longer find a monitor.
    EXPECT_EQ((std::vector<std::pair<UINT, CString>>{{34108, L"1. Primary Monitor"}}), Items(menu.GetSubMenu(2)));
    EXPECT_EQ(nullptr, frame.MonitorOfCommand(34109));
}

// The monitor names come from the language file as formats for the monitor
// numbers; a translation with other conversions is not used as one (a "%s"
// would read the number as a text's address).
TEST(FrameParts, TheMonitorMenuKeepsTheBuiltInNamesForTranslationsThatDoNotFit)
{
    struct Case
    {
        // Lines of a language file: 154 is the primary's name and takes one number, 155 an
        // external monitor's and takes two, its place and its own number, as in "2. Externer
        // Monitor 1".
        const char* texts;
        std::vector<std::pair<UINT, CString>> items;
    };
    // Each name is judged by itself: in the third case 154 fits and stays German, while 155 ends
    // in a lone "%" and falls back to the built-in text. Extra conversions, "%n", "%ls" and a "*"
    // width, which would take an argument of its own, are refused as well.
    const Case cases[] = {
        {"154=%d. Hauptmonitor\r\n155=%d. Externer Monitor %d\r\n",
         {{34108, L"1. Hauptmonitor"}, {34109, L"2. Externer Monitor 1"}, {34110, L"3. Externer Monitor 2"}}},
        {"154=%s. Hauptmonitor\r\n155=%d. Externer Monitor %d von %d %n\r\n",
         {{34108, L"1. Primary Monitor"}, {34109, L"2. External Monitor 1"}, {34110, L"3. External Monitor 2"}}},
        {"154=%d. Hauptmonitor\r\n155=%d. Externer Monitor %\r\n",
         {{34108, L"1. Hauptmonitor"}, {34109, L"2. External Monitor 1"}, {34110, L"3. External Monitor 2"}}},
        {"154=%ls. Hauptmonitor\r\n155=%*d. Externer Monitor %d\r\n",
         {{34108, L"1. Primary Monitor"}, {34109, L"2. External Monitor 1"}, {34110, L"3. External Monitor 2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts);
        ScratchLanguage language("", c.texts);
        // Without this check, the cases that expect only built-in names could pass with no
        // translation in use.
        ASSERT_NE(0u, language.Language());
        CMainFrame frame;
        CMenu menu;
        ASSERT_TRUE(MakeFrameMenu(menu));
        ThreeMonitors monitors;
        frame.FillMonitorMenu(&menu, 2);
        EXPECT_EQ(c.items, Items(menu.GetSubMenu(2)));
    }
}

TEST(FrameParts, ExportNamesAndFormatsFollowTheExtension)
{
    const struct
    {
        const wchar_t* path;
        // The extension is whatever follows the last dot of the whole path, even when that dot is
        // in a folder's name: "C:\dir.v2\x" gives "v2\x".
        const wchar_t* ext;
    } exts[] = {{L"a.b.png", L"png"}, {L"name", L""}, {L"C:\\dir.v2\\x", L"v2\\x"}, {L"x.", L""}};
    for (const auto& c : exts)
        EXPECT_STREQ(c.ext, (LPCWSTR)GetFileExt(c.path)) << c.path;
    // Such a remainder does not count as a picture extension, so ".png" is appended to the full
    // path; a name ending in ".jpg" stays as it is.
    EXPECT_STREQ(L"C:\\dir.v2\\x.png", (LPCWSTR)ExportPathFor(L"C:\\dir.v2\\x"));
    EXPECT_STREQ(L"x.jpg", (LPCWSTR)ExportPathFor(L"x.jpg"));

    ScratchFolder folder;
    CBitmap bitmap;
    FillBitmap(bitmap, 40, 30, RGB(200, 30, 40));
    const struct
    {
        const wchar_t* name;
        DWORD type;
    } files[] = {{L"x.png", CXIMAGE_FORMAT_PNG}, {L"x.jpg", CXIMAGE_FORMAT_JPG}, {L"x.bmp", CXIMAGE_FORMAT_BMP}};
    // The same bitmap is written each time, so a difference in type can come only from the name.
    // It is not square, so swapped sides would show.
    for (const auto& f : files) {
        ASSERT_TRUE(bSaveModeltoImage(nullptr, &bitmap, folder.Path(f.name))) << f.name;
        CxImage image;
        ASSERT_TRUE(image.Load(folder.Path(f.name))) << f.name;
        EXPECT_EQ(f.type, image.GetType()) << f.name;
        EXPECT_EQ(40u, image.GetWidth());
        EXPECT_EQ(30u, image.GetHeight());
    }
    // A folder that does not exist: the write fails and says so.
    EXPECT_FALSE(bSaveModeltoImage(nullptr, &bitmap, folder.Path(L"missing\\x.png")));
    // A CBitmap without a handle. The folder exists this time, so the refusal is due to the bitmap
    // alone.
    CBitmap none;
    EXPECT_FALSE(bSaveModeltoImage(nullptr, &none, folder.Path(L"y.png")));
}

TEST(FrameParts, CursorsComeFromBitmapsWithAKeyColour)
{
    CBitmap bitmap;
    // Every pixel has the key colour, so any one of them can be sampled below.
    FillBitmap(bitmap, 16, 16, RGB(255, 0, 255));
    CBitmap mask, colour;
    GetMaskBitmaps(&bitmap, RGB(255, 0, 255), mask, colour);
    ASSERT_NE(nullptr, mask.GetSafeHandle());
    CClientDC screen(nullptr);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap* old = mem.SelectObject(&mask);
    // White in the mask keeps the screen's pixel and black in the colour bitmap changes nothing
    // when combined with it by XOR; together they make the pixel transparent.
    EXPECT_EQ(RGB(255, 255, 255), mem.GetPixel(3, 3));
    mem.SelectObject(&colour);
    EXPECT_EQ(RGB(0, 0, 0), mem.GetPixel(3, 3));
    mem.SelectObject(old);

    // Different x and y for the hot spot, so that an exchange of the two would be noticed.
    HCURSOR cursor = MakeCursorFromBitmap(&bitmap, RGB(255, 0, 255), 2, 3);
    ASSERT_NE(nullptr, cursor);
    ICONINFO info = {};
    // GetIconInfo makes new bitmaps for the caller, so they are deleted below along with the
    // cursor.
    ASSERT_TRUE(::GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(2u, info.xHotspot);
    EXPECT_EQ(3u, info.yHotspot);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    ::DestroyCursor(cursor);
    EXPECT_EQ(nullptr, MakeCursorFromBitmap(nullptr, 0, 0, 0));
}

TEST(FrameParts, ToolTipTextsOfTheDeskBarButtons)
{
    // The expected key texts are read from these shared options, not written out, so the test does
    // not depend on which keys are set.
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    const struct
    {
        UINT id;
        const wchar_t* description;
        const wchar_t* title;
        int hotKey; // -1: none
    } cases[] = {
        {516, L"Display Shortcut keys for screen drawing", L"Shortcut Keys", -1},
        {517, L"Draw all kinds of lines, rectangles, circles, or add text marks or picture marks on the screen",
         L"Draw on Screen", HotKeyScreenDrawing},
        {519, L"Use Spotlight to attract the audience to focus on the current key area", L"Spotlight",
         HotKeySpotlight},
        {32774, L"Use Curtain to attract the audience to focus on the current key area", L"Curtain", HotKeyCurtain},
        {521, L"The magnification area will be a rectangular area following the mouse cursor", L"Magnifier",
         HotKeyMagnifier},
        {522, L"Zooming in or out with your wheel using the mouse by holding down Ctrl. Panning around",
         L"Full-Screen Zoom", HotKeyScreenZoom},
        {534, L"Display the Shapes and Gallery", L"Shapes, Gallery", -1},
        {535, L"Edit the program preferences", L"Program Preferences", -1},
    };
    for (const auto& c : cases) {
        // The preset tells an untouched text from a written one: a button without a hot key must
        // leave keys at "old".
        CString description = L"old", title = L"old", keys = L"old";
        GetToolTipTexts(c.id, description, title, keys);
        EXPECT_STREQ(c.description, (LPCWSTR)description) << c.id;
        EXPECT_STREQ(c.title, (LPCWSTR)title) << c.id;
        CHotKey* key = c.hotKey >= 0 ? option.GetHotKey(c.hotKey) : nullptr;
        EXPECT_STREQ(key ? (LPCWSTR)key->GetDisplayText() : L"old", (LPCWSTR)keys) << c.id;
    }
    // No string: everything stays; 518 has no built-in text either.
    for (UINT id : {518u, 527u}) {
        // Three different presets, so a text that ended up in another's variable would show.
        CString description = L"d", title = L"t", keys = L"k";
        GetToolTipTexts(id, description, title, keys);
        EXPECT_STREQ(L"d", (LPCWSTR)description);
        EXPECT_STREQ(L"t", (LPCWSTR)title);
    }
}

TEST(FrameParts, CustomTipsDescribeToolsAndControls)
{
    EXPECT_STREQ(L"Draw freely on the Electronic Whiteboard.", (LPCWSTR)CustomToolTipDescription(510));
    EXPECT_STREQ(L"Display introduction information of Quorvin Pro to all audiences",
                 (LPCWSTR)CustomToolTipDescription(1212));
    EXPECT_STREQ(L"Display Shortcut keys for screen drawing", (LPCWSTR)CustomToolTipDescription(516));
    // An unknown id gives an empty text.
    EXPECT_STREQ(L"", (LPCWSTR)CustomToolTipDescription(4711));

    // A tool the table does not know is recorded by its window's id.
    HWND bar = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument is its control id, here 1182. The button is destroyed
    // together with bar.
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 10, 10, bar, (HMENU)(UINT_PTR)1182, nullptr,
                                    nullptr);
    ASSERT_NE(nullptr, button);
    // The window's handle serves as the tool id here, as tool tips allow; it is not in the table,
    // so the control id is taken from the window. The next line passes a known id, which wins over
    // the same window's 1182.
    EXPECT_EQ(1182u, CustomToolTipId((UINT)(UINT_PTR)button, button));
    EXPECT_EQ(509u, CustomToolTipId(509, button));
    EXPECT_STREQ(L"Main menu for file operation, options etc.", (LPCWSTR)CustomToolTipDescription(1182));
    ::DestroyWindow(bar);

    EXPECT_EQ(332u, CustomToolTipBitmap(535));
    EXPECT_EQ(274u, CustomToolTipBitmap(1212));
    // 0 means that the tool has no picture.
    EXPECT_EQ(0u, CustomToolTipBitmap(518));
}
