// The desk bar's tips, shown by real pointer moves on the display: a bold
// title, the tool's description under it and the tool's picture, read back
// from the screen's pixels and compared with the texts and pictures drawn
// alone. The tip's window is made only when the pointer first comes over
// one of its tools.
#include "DeskBarTestSupport.h"

#include "framework/ResourceHandle.h"
#include "tests/engine/controls/ScratchLanguage.h"
#include "whiteboard/app/CustomToolTip.h"
#include "whiteboard/deskbar/CustomToolTipCtrl.h"
#include "whiteboard/res/DeskBarRes.h"

#include <commctrl.h>
#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

using namespace deskbartest;

namespace {

// Pixels of a screen or memory area, row by row.
struct Image
{
    int cx = 0, cy = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[size_t(y) * cx + x]; }
    bool operator==(const Image& o) const { return cx == o.cx && cy == o.cy && px == o.px; }
};

Image ReadDC(HDC hdc, int x, int y, int cx, int cy)
{
    Image image;
    image.cx = cx;
    image.cy = cy;
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i)
            image.px.push_back(GetPixel(hdc, x + i, y + j));
    return image;
}

// The tip's client area as the screen shows it.
Image ScreenOf(HWND hwnd)
{
    CRect rc;
    GetClientRect(hwnd, &rc);
    CPoint origin(0, 0);
    ClientToScreen(hwnd, &origin);
    rc.OffsetRect(origin);
    HDC screen = GetDC(nullptr);
    Image image = ReadDC(screen, rc.left, rc.top, rc.Width(), rc.Height());
    ReleaseDC(nullptr, screen);
    return image;
}

// The part of region holding anything but the background, cut to its bounds.
Image Ink(const Image& image, const CRect& region, COLORREF back)
{
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x)
            if (image.At(x, y) != back) {
                box.left = std::min<int>(box.left, x);
                box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1);
                box.bottom = std::max<int>(box.bottom, y + 1);
            }
    Image ink;
    if (box.left > box.right)
        return ink;
    ink.cx = box.Width();
    ink.cy = box.Height();
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            ink.px.push_back(image.At(x, y));
    return ink;
}

// A text drawn alone in the tip's colours, cut to its ink.
Image TextAlone(const CString& text, HFONT font, bool bold, int wrapWidth)
{
    LOGFONTW lf = {};
    GetObjectW(font, sizeof lf, &lf);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    HFONT made = CreateFontIndirectW(&lf);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 600, 200);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    HGDIOBJ oldFont = SelectObject(mem, made);
    RECT all = {0, 0, 600, 200};
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_INFOBK));
    FillRect(mem, &all, back);
    DeleteObject(back);
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, GetSysColor(COLOR_INFOTEXT));
    RECT rc = {2, 2, 2 + (wrapWidth ? wrapWidth : 590), 198};
    DrawTextW(mem, text, text.GetLength(), &rc, DT_NOPREFIX | (wrapWidth ? DT_WORDBREAK : 0));
    const Image drawn = ReadDC(mem, 0, 0, 600, 200);
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteObject(made);
    DeleteDC(mem);
    return Ink(drawn, CRect(0, 0, 600, 200), GetSysColor(COLOR_INFOBK));
}

Image BitmapAlone(UINT id)
{
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0));
    Image image;
    if (!bitmap)
        return image;
    BITMAP bm = {};
    GetObjectW(bitmap, sizeof bm, &bm);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bitmap);
    image = ReadDC(mem, 0, 0, bm.bmWidth, bm.bmHeight);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bitmap);
    return image;
}

// Where picture lies within the top-left corner of image; (-1, -1) when not.
CPoint Find(const Image& image, const Image& picture)
{
    for (int y = 0; y + picture.cy <= image.cy && y < 12; ++y)
        for (int x = 0; x + picture.cx <= image.cx && x < 12; ++x) {
            bool same = true;
            for (int j = 0; j < picture.cy && same; ++j)
                for (int i = 0; i < picture.cx && same; ++i)
                    same = image.At(x + i, y + j) == picture.At(i, j);
            if (same)
                return CPoint(x, y);
        }
    return CPoint(-1, -1);
}

// The row of the line between title and description: one colour, not the
// background, across the middle of the tip; -1 when none.
int SeparatorRow(const Image& image, COLORREF back)
{
    for (int y = 0; y < image.cy; ++y) {
        const COLORREF c = image.At(image.cx / 2, y);
        if (c == back)
            continue;
        bool line = true;
        for (int x = image.cx / 4; x < image.cx * 3 / 4 && line; ++x)
            line = image.At(x, y) == c;
        if (line)
            return y;
    }
    return -1;
}

struct Shown
{
    CString title;
    CString description;
    UINT icon;        // bitmap expected in the tip's corner, 0: none
    bool exactIcon;   // the bitmap fits the icon as it is
};

// Reads a shown tip back from the screen and checks it against what it
// should show.
void ExpectTipShows(HWND hTip, const Shown& want)
{
    const COLORREF back = GetSysColor(COLOR_INFOBK);
    const Image tip = ScreenOf(hTip);
    ASSERT_GT(tip.cx, 0);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(hTip, WM_GETFONT, 0, 0));
    if (!font)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    int textLeft = 0;
    if (want.icon) {
        const Image picture = BitmapAlone(want.icon);
        ASSERT_GT(picture.cx, 0) << "bitmap " << want.icon << " is missing from the resources";
        if (want.exactIcon) {
            const CPoint at = Find(tip, picture);
            EXPECT_GE(at.x, 0) << "the tip's corner does not hold bitmap " << want.icon;
            textLeft = at.x + 24;
        } else {
            // Shrunk to the icon's size: something of it in the corner.
            EXPECT_NE(back, tip.At(6 + 12, 4 + 12));
            textLeft = 6 + 24;
        }
    } else {
        // No room kept for a picture: the title starts at the left margin.
        const Image title = Ink(tip, CRect(0, 0, tip.cx, tip.cy), back);
        EXPECT_GT(title.cx, 0);
        int firstInk = tip.cx;
        for (int x = 1; x < tip.cx && firstInk == tip.cx; ++x)
            for (int y = 1; y < tip.cy - 1; ++y)
                if (tip.At(x, y) != back) {
                    firstInk = x;
                    break;
                }
        EXPECT_LT(firstInk, 12) << "room left for a picture";
    }

    const int line = SeparatorRow(tip, back);
    if (want.description.IsEmpty()) {
        EXPECT_EQ(-1, line) << "a line under the title with no description";
        EXPECT_EQ(TextAlone(want.title, font, true, 0), Ink(tip, CRect(textLeft, 1, tip.cx - 1, tip.cy - 1), back));
        return;
    }
    ASSERT_GT(line, 0) << "no line between title and description";
    // The title, bold, above the line; the description below it.
    const Image title = Ink(tip, CRect(textLeft, 1, tip.cx - 1, line), back);
    EXPECT_EQ(TextAlone(want.title, font, true, 0), title) << "title \"" << CStringA(want.title).GetString() << "\"";
    EXPECT_FALSE(TextAlone(want.title, font, false, 0) == title) << "the title is not bold";
    const Image description = Ink(tip, CRect(1, line + 1, tip.cx - 1, tip.cy - 1), back);
    EXPECT_EQ(TextAlone(want.description, font, false, std::max(200, tip.cx - 12)), description)
        << "description \"" << CStringA(want.description).GetString() << "\"";
}

// True once the tip on the screen shows what it should: a tip is drawn a
// while after it shows, so tests wait for this before they check it.
bool TipShows(HWND hTip, const Shown& want)
{
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter quiet(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ExpectTipShows(hTip, want);
    }
    return failures.size() == 0;
}

// Puts the pointer at a screen point and pumps with pumpUntil (as the bar
// does, by default) until the windows have handled the move.
void PointerTo(CPoint at, const std::function<bool(const std::function<bool()>&)>& pumpUntil)
{
    SetCursorPos(at.x, at.y);
    EXPECT_TRUE(pumpUntil([&] {
        POINT p;
        GetCursorPos(&p);
        return p.x == at.x && p.y == at.y;
    }));
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    EXPECT_TRUE(pumpUntil(NoInputQueued));
}

void PointerTo(CPoint at)
{
    PointerTo(at, [](const std::function<bool()>& done) { return PumpTranslatedUntil(done); });
}

} // namespace

TEST_F(DeskBarTest, TipsShowTheToolsTitleDescriptionAndPicture)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    CCustomToolTipCtrl& tip = bar->GetToolTip();
    EXPECT_EQ(nullptr, tip.GetSafeHwnd()) << "the tip was made before the pointer came";
    EXPECT_EQ(nullptr, bar->GetKitToolTip().GetSafeHwnd()) << "the title row's tip was made before the pointer came";
    // Away from every tool first: the tip waits for its own tools.
    PointerTo(WindowRect(bar->GetSafeHwnd()).CenterPoint() + CPoint(40, 0));
    EXPECT_EQ(nullptr, tip.GetSafeHwnd()) << "made for the pane area";

    CRect strip;
    bar->GetTabStrip().GetWindowRect(&strip);
    const CRect mainButton = WindowRect(bar->GetDlgItem(IDC_DESKBAR_MAIN)->GetSafeHwnd());
    struct Case
    {
        CPoint at;
        UINT id;
        Shown shown;
    };
    const Case cases[] = {
        {strip.TopLeft() + CPoint(13, 16), 509,
         {L"Timer", L"Displays a countdown or a normal clock on the projection screen to show the reminder time.",
          IDB_TAB_TIMER, true}},
        {strip.TopLeft() + CPoint(13, 33 + 16), 116,
         {L"Screen Zoom and Annotation Tool", L"Zoom in screen, draw freely on the screen, grab audience's attention.",
          IDB_TAB_HOTKEYS, true}},
        {strip.TopLeft() + CPoint(13, 5 * 33 + 16), 523,
         {L"Monitor Switch", L"Quickly move windows between monitors", IDB_TAB_MONITOR, true}},
        {strip.TopLeft() + CPoint(13, 6 * 33 + 16), 540,
         {L"Pointer", L"Pointer makes it easy for your audience to follow your actions on the screen.", IDB_TAB_POINTER,
          true}},
        {mainButton.CenterPoint(), 1182,
         {L"Menu", L"Main menu for file operation, options etc.", IDB_DESKBAR_MAIN, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Off the tools, so the tip goes; then onto the tool and still.
        PointerTo(WindowRect(bar->GetSafeHwnd()).CenterPoint() + CPoint(40, 0));
        PumpTranslatedUntil([&] { return !tip.GetSafeHwnd() || !tip.IsWindowVisible(); });
        PointerTo(c.at);
        ASSERT_TRUE(PumpTranslatedUntil(
            [&] { return tip.GetSafeHwnd() && tip.IsWindowVisible() && tip.GetCurrentId() == c.id; }))
            << "no tip shown";
        PumpTranslatedUntil([&] { return TipShows(tip.GetSafeHwnd(), c.shown); });
        ExpectTipShows(tip.GetSafeHwnd(), c.shown);
    }

    // The title row's buttons have the kit's plain tip: their title alone.
    CBCGPToolTipCtrl& kitTip = bar->GetKitToolTip();
    const struct
    {
        UINT button;
        LPCWSTR title;
    } plain[] = {{IDC_DESKBAR_EXIT, L"Quit the application"}, {IDC_DESKBAR_TO_TRAY, L"Minimize to Tray"}};
    for (const auto& c : plain) {
        SCOPED_TRACE(c.button);
        PointerTo(WindowRect(bar->GetSafeHwnd()).CenterPoint() + CPoint(40, 0));
        PumpTranslatedUntil([&] { return !kitTip.IsWindowVisible() && !tip.IsWindowVisible(); });
        PointerTo(WindowRect(bar->GetDlgItem(c.button)->GetSafeHwnd()).CenterPoint());
        ASSERT_TRUE(PumpTranslatedUntil([&] { return kitTip.IsWindowVisible() != FALSE; })) << "no tip shown";
        const Shown titleAlone = {c.title, L"", 0, false};
        PumpTranslatedUntil([&] { return TipShows(kitTip.GetSafeHwnd(), titleAlone); });
        EXPECT_FALSE(tip.IsWindowVisible());
        ExpectTipShows(kitTip.GetSafeHwnd(), titleAlone);
    }
}

TEST_F(DeskBarTest, TipTextsComeFromTheChosenLanguage)
{
    ScratchLanguage language("", "40=Zeitgeber\r\n47=Zeigt einen Countdown oder eine Uhr.\r\n");
    ASSERT_NE(0u, language.Language());
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    CCustomToolTipCtrl& tip = bar->GetToolTip();
    CRect strip;
    bar->GetTabStrip().GetWindowRect(&strip);
    PointerTo(strip.TopLeft() + CPoint(13, 16));
    ASSERT_TRUE(PumpTranslatedUntil([&] { return tip.GetSafeHwnd() && tip.IsWindowVisible(); }));
    const Shown german = {L"Zeitgeber", L"Zeigt einen Countdown oder eine Uhr.", IDB_TAB_TIMER, true};
    PumpTranslatedUntil([&] { return TipShows(tip.GetSafeHwnd(), german); });
    ExpectTipShows(tip.GetSafeHwnd(), german);
    PointerTo(WindowRect(bar->GetSafeHwnd()).CenterPoint() + CPoint(40, 0));
    PumpTranslated(100);
    g_pDeskBarLink->Close();
}

// The same control over buttons that the desk bar does not have: controls
// known by their identifier, one known by its command's texts, and one it
// knows nothing of.
TEST_F(DeskBarTest, TipsOfControlsFollowTheirIdentifier)
{
    toolstest::ColourWindow host;
    ASSERT_TRUE(host.Make(RGB(200, 200, 200), 100, 100, 360, 60, TRUE));
    const UINT ids[] = {1212, 1196, 519, 32773, 4711};
    std::vector<HWND> buttons;
    for (int i = 0; i < 5; ++i)
        buttons.push_back(CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 10 + i * 70, 10, 60, 40,
                                          host.GetSafeHwnd(), reinterpret_cast<HMENU>(UINT_PTR(ids[i])), nullptr,
                                          nullptr));
    CCustomToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host, TTS_ALWAYSTIP));
    for (int i = 0; i < 5; ++i)
        tip.AddTool(CWnd::FromHandle(buttons[i]), L"Button");
    tip.Activate(TRUE);
    // The pump hands the pointer's messages to the tip, as a dialog does.
    const auto pumpRelaying = [&](const std::function<bool()>& done) {
        return WaitFor(done, 10000, [&](MSG& msg) {
            if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                tip.RelayEvent(&msg);
            return false;
        });
    };
    const Shown shown[] = {
        {L"Button", L"Display introduction information of Quorvin Pro to all audiences", 274, true},
        {L"Button", L"Switch over among each different monitor", 210, true},
        {L"Button", L"Use Spotlight to attract the audience to focus on the current key area", 307, true},
        {L"Button", L"Use Spotlight to attract the audience to focus on the current key area", 0, false},
        {L"Button", L"", 0, false},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(ids[i]);
        PointerTo(WindowRect(m_other.GetSafeHwnd()).CenterPoint(), pumpRelaying);
        pumpRelaying([&] { return !tip.IsWindowVisible(); });
        PointerTo(WindowRect(buttons[i]).CenterPoint(), pumpRelaying);
        ASSERT_TRUE(pumpRelaying([&] { return tip.IsWindowVisible() && tip.GetCurrentId() == ids[i]; }))
            << "no tip shown";
        pumpRelaying([&] { return TipShows(tip.GetSafeHwnd(), shown[i]); });
        EXPECT_STREQ(shown[i].description, tip.GetDescription());
        ExpectTipShows(tip.GetSafeHwnd(), shown[i]);
    }
    PointerTo(WindowRect(m_other.GetSafeHwnd()).CenterPoint());
    tip.DestroyWindow();
}

// The introduction's text is a format for the product's name; a language
// file's text with other conversions is not used as one.
TEST(DeskBarTipTexts, TheIntroductionTakesOnlyTheProductsName)
{
    struct Case
    {
        const char* translated;
        LPCWSTR shown;
    };
    const Case cases[] = {
        {"Zeigt allen Zuschauern, was %s ist", L"Zeigt allen Zuschauern, was Quorvin Pro ist"},
        {"Zeigt 100%% von %s", L"Zeigt 100% von Quorvin Pro"},
        {"Zeigt eine Einfuehrung", L"Display introduction information of Quorvin Pro to all audiences"},
        {"Zeigt %s und %s", L"Display introduction information of Quorvin Pro to all audiences"},
        {"Zeigt %d Seiten von %s", L"Display introduction information of Quorvin Pro to all audiences"},
        {"Zeigt %n", L"Display introduction information of Quorvin Pro to all audiences"},
        {"Zeigt %", L"Display introduction information of Quorvin Pro to all audiences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translated);
        ScratchLanguage language("", std::string("62=") + c.translated + "\r\n");
        ASSERT_NE(0u, language.Language());
        EXPECT_STREQ(c.shown, (LPCWSTR)CustomToolTipDescription(1212));
    }
}
