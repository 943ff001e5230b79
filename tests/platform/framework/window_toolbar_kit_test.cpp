// The tool-bar kit in real windows: buttons clicked with mouse messages send
// their command to the owner and follow its update handlers; the colour bar
// picks the clicked cell; slider buttons on two bars share one value and
// tell the frame once per change; a button's tip shows while another window
// is active.
#include "WindowTestSupport.h"

#include "MemoryArchive.h"
#include "framework/BCGPColorBar.h"
#include "framework/BCGPSliderButton.h"
#include "framework/BCGPToolBar.h"
#include "framework/BCGPVisualManager.h"
#include "framework/FrameWnd.h"
#include "tests/support/MessagePump.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <vector>

namespace {

const UINT kStrip = 3101, kHotStrip = 3102;
const UINT kFirst = 3201, kSecond = 3202, kThird = 3203, kSlider = 3204;

// A frame that records the commands it gets and disables kSecond.
class KitFrame : public CFrameWnd
{
public:
    std::vector<UINT> commands;
    BOOL secondEnabled = FALSE;
    BOOL firstChecked = TRUE;

    void OnCommandRange(UINT nID) { commands.push_back(nID); }
    void OnUpdateFirst(CCmdUI* pCmdUI) { pCmdUI->SetCheck(firstChecked ? 1 : 0); }
    void OnUpdateSecond(CCmdUI* pCmdUI) { pCmdUI->Enable(secondEnabled); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KitFrame, CFrameWnd)
    ON_COMMAND_RANGE(3201, 3204, &KitFrame::OnCommandRange)
    ON_UPDATE_COMMAND_UI(3201, &KitFrame::OnUpdateFirst)
    ON_UPDATE_COMMAND_UI(3202, &KitFrame::OnUpdateSecond)
END_MESSAGE_MAP()

class ToolBarKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new KitFrame;
        ASSERT_TRUE(m_pFrame->CreateEx(0, AfxRegisterWndClass(0), L"kit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                                       200, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_bars.clear();
        m_pFrame->DestroyWindow();
    }

    CBCGPToolBar& NewBar(std::vector<UINT> ids)
    {
        m_bars.push_back(std::make_unique<CBCGPToolBar>());
        CBCGPToolBar& bar = *m_bars.back();
        EXPECT_TRUE(bar.CreateEx(m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS,
                                 CRect(1, 1, 1, 1), 100 + static_cast<UINT>(m_bars.size())));
        EXPECT_TRUE(bar.LoadButtons(ids.data(), static_cast<int>(ids.size()), kStrip, 0, TRUE));
        const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
        bar.SetWindowPos(nullptr, 0, static_cast<int>(m_bars.size() - 1) * 40, size.cx, size.cy, SWP_NOZORDER);
        return bar;
    }

    static void Click(CWnd& wnd, CPoint pt)
    {
        wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    static CPoint Centre(CBCGPToolBar& bar, int nIndex)
    {
        CRect rc;
        bar.GetItemRect(nIndex, &rc);
        return rc.CenterPoint();
    }

    KitFrame* m_pFrame = nullptr;
    std::vector<std::unique_ptr<CBCGPToolBar>> m_bars;
};

TEST_F(ToolBarKit, ButtonsSendTheirCommandAndFollowTheUpdateHandlers)
{
    CBCGPToolBar& bar = NewBar({kFirst, 0, kSecond, kThird});
    EXPECT_EQ(4, bar.GetCount());
    EXPECT_EQ(2, bar.CommandToIndex(kSecond));
    // Three buttons of 23 and a separator of 8, inside 1-pixel borders.
    EXPECT_EQ(CSize(3 * 23 + 8 + 2, 24), bar.CalcFixedLayout(FALSE, TRUE));
    EXPECT_EQ(CSize(25, 3 * 22 + 8 + 2), bar.CalcFixedLayout(FALSE, FALSE));

    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(bar.GetButton(0)->m_bChecked);
    EXPECT_FALSE(bar.GetButton(2)->m_bEnabled) << "the handler disabled it";
    EXPECT_TRUE(bar.GetButton(3)->m_bEnabled) << "a handled command is enabled";

    Click(bar, Centre(bar, 0));
    Click(bar, Centre(bar, 2)); // disabled: nothing
    Click(bar, Centre(bar, 3));
    Click(bar, Centre(bar, 1)); // the separator
    EXPECT_EQ((std::vector<UINT>{kFirst, kThird}), m_pFrame->commands);

    // A press that leaves the button before the release is no click.
    const CPoint first = Centre(bar, 0);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.x, first.y));
    const CPoint third = Centre(bar, 3);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(third.x, third.y));
    EXPECT_EQ(2u, m_pFrame->commands.size());

    m_pFrame->secondEnabled = TRUE;
    m_pFrame->firstChecked = FALSE;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_TRUE(bar.GetButton(2)->m_bEnabled);
    EXPECT_FALSE(bar.GetButton(0)->m_bChecked);
    Click(bar, Centre(bar, 2));
    EXPECT_EQ(kSecond, m_pFrame->commands.back());
}

namespace {

// A bar whose buttons each have a tip naming their command.
class TipBar : public CBCGPToolBar
{
protected:
    BOOL OnUserToolTip(CBCGPToolbarButton* pButton, CString& strTTText) const override
    {
        strTTText.Format(L"Tip %u", pButton->m_nID);
        return TRUE;
    }
};

BOOL CALLBACK FindShownTip(HWND hwnd, LPARAM lParam)
{
    wchar_t cls[32] = {};
    ::GetClassNameW(hwnd, cls, 32);
    if (_wcsicmp(cls, TOOLTIPS_CLASSW) == 0 && ::IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// The button under the pointer shows its picture from the hot strip, the
// others theirs from the plain one; the pointer gone, it shows its plain one
// again.
TEST_F(ToolBarKit, TheButtonUnderThePointerShowsItsHotPicture)
{
    // Away from the corner where a tray window may sit above it.
    m_pFrame->SetWindowPos(nullptr, 400, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CBCGPToolBar bar;
    ASSERT_TRUE(bar.CreateEx(m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 140));
    const UINT ids[] = {kFirst, kSecond, kThird};
    ASSERT_TRUE(bar.LoadButtons(ids, 3, kStrip, kHotStrip, TRUE));
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
    const COLORREF kHotGreen = RGB(0, 160, 0), kHotBlue = RGB(0, 0, 255);
    auto centre = [&bar](int nIndex) {
        CRect rc;
        bar.GetItemRect(nIndex, &rc);
        return rc.CenterPoint();
    };
    auto pixel = [&bar](CPoint pt) {
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC hdc = ::GetDC(bar.m_hWnd);
        const COLORREF colour = ::GetPixel(hdc, pt.x, pt.y);
        ::ReleaseDC(bar.m_hWnd, hdc);
        return colour;
    };
    const COLORREF plainSecond = pixel(centre(1)), plainThird = pixel(centre(2));
    ASSERT_NE(kHotGreen, plainSecond);

    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre(1).x, centre(1).y));
    EXPECT_EQ(kHotGreen, pixel(centre(1)));
    EXPECT_EQ(plainThird, pixel(centre(2)));

    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre(2).x, centre(2).y));
    EXPECT_EQ(kHotBlue, pixel(centre(2)));
    EXPECT_EQ(plainSecond, pixel(centre(1)));

    bar.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(plainThird, pixel(centre(2)));
}

namespace {
// A look that tells which button faces it was asked to highlight.
class RecordingLook : public CBCGPWinXPVisualManager
{
public:
    std::vector<CRect> highlighted;
    void OnFillHighlightedArea(CDC* pDC, const CRect& rect) override
    {
        highlighted.push_back(rect);
        CBCGPWinXPVisualManager::OnFillHighlightedArea(pDC, rect);
    }
};

// The look in use for one test; the kit's own again afterwards.
struct LookInUse
{
    explicit LookInUse(CBCGPVisualManager* pLook) { CBCGPVisualManager::SetDefaultManager(pLook); }
    ~LookInUse() { CBCGPVisualManager::SetDefaultManager(nullptr); }
};
} // namespace

// The button under the pointer is highlighted by the program's look; the
// others are not.
TEST_F(ToolBarKit, TheLookHighlightsTheButtonUnderThePointer)
{
    RecordingLook look;
    const LookInUse inUse(&look);
    CBCGPToolBar bar;
    ASSERT_TRUE(bar.CreateEx(m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 140));
    const UINT ids[] = {kFirst, kSecond, kThird};
    ASSERT_TRUE(bar.LoadButtons(ids, 3, kStrip, kHotStrip, TRUE));
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(look.highlighted.empty()) << "a button is highlighted with the pointer away";

    CRect second;
    bar.GetItemRect(1, &second);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second.CenterPoint().x, second.CenterPoint().y));
    look.highlighted.clear();
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(1u, look.highlighted.size());
    EXPECT_EQ(second, look.highlighted[0]);
}

// Floating tool bars seldom hold the activation: the presenter works in
// another window while pointing at them.
TEST_F(ToolBarKit, ATipShowsWhileAnotherWindowIsActive)
{
    // Away from the corner where a tray window may sit above it.
    m_pFrame->SetWindowPos(nullptr, 400, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    TipBar bar;
    ASSERT_TRUE(bar.CreateEx(m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS, CRect(1, 1, 1, 1),
                             130));
    const UINT ids[] = {kFirst, kSecond, kThird};
    ASSERT_TRUE(bar.LoadButtons(ids, 3, kStrip, 0, TRUE));
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);

    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 550, 200,
                               100, nullptr, nullptr));
    ::SetForegroundWindow(other.m_hWnd);
    other.SetActiveWindow();
    WaitFor([&] { return ::GetActiveWindow() == other.m_hWnd; });
    ASSERT_EQ(other.m_hWnd, ::GetActiveWindow());

    // The pointer rests on the second button.
    CRect rc;
    bar.GetItemRect(1, &rc);
    CPoint at = rc.CenterPoint();
    CPoint screen = at;
    bar.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // One move, as the pointer then rests: each move starts the tip's wait
    // again.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    HWND tip = nullptr;
    WaitFor([&] {
        ::EnumThreadWindows(::GetCurrentThreadId(), FindShownTip, reinterpret_cast<LPARAM>(&tip));
        return tip != nullptr;
    });
    ASSERT_NE(nullptr, tip) << "no tip while another window is active";
    wchar_t text[64] = {};
    TTTOOLINFOW info = {};
    info.cbSize = sizeof info;
    info.lpszText = text;
    ASSERT_TRUE(::SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_STREQ(L"Tip 3202", text);
    other.DestroyWindow();
}

// The tool-tip windows of this thread, with the number of tools each holds
// for wnd.
static std::vector<int> ToolCountsOfTips(HWND wnd)
{
    std::vector<HWND> tips;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            wchar_t cls[32] = {};
            ::GetClassNameW(hwnd, cls, 32);
            if (_wcsicmp(cls, TOOLTIPS_CLASSW) == 0)
                reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tips));
    std::vector<int> counts;
    for (HWND tip : tips) {
        int n = 0;
        const int count = static_cast<int>(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            TTTOOLINFOW info = {};
            info.cbSize = sizeof info;
            if (::SendMessageW(tip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&info)) && info.hwnd == wnd)
                ++n;
        }
        if (n > 0)
            counts.push_back(n);
    }
    return counts;
}

// The colour bars' palette in these tests: black, red, blue.
bool MakeBlackRedBluePalette(CPalette& palette)
{
    const COLORREF colours[] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)};
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 3);
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = 3;
    for (int i = 0; i < 3; ++i)
        pLog->palPalEntry[i] = {GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
    return palette.CreatePalette(pLog) != FALSE;
}

// A program of many bars starts without a tip window per bar: a bar makes
// its tip window, with a tool per tipped button or named colour, when a
// mouse message first comes to it, and only once.
TEST_F(ToolBarKit, ABarMakesItsTipWindowWhenTheMouseFirstComes)
{
    CPalette palette;
    ASSERT_TRUE(MakeBlackRedBluePalette(palette));
    CBCGPColorBar::SetColorName(RGB(255, 0, 0), L"Red");
    CBCGPColorBar::SetColorName(RGB(0, 0, 255), L"Blue");

    struct Case
    {
        const char* name;
        DWORD barStyle; // 0: the colour bar
        UINT firstMessage;
        std::vector<int> tools; // tools per tip window after the message
    };
    const Case cases[] = {
        {"tool bar, pointer moves over it", CBRS_TOOLTIPS, WM_MOUSEMOVE, {3}},
        {"tool bar, pressed at once", CBRS_TOOLTIPS, WM_LBUTTONDOWN, {3}},
        {"tool bar without tips", CBRS_ALIGN_TOP, WM_MOUSEMOVE, {}},
        {"colour bar, pointer moves over it", 0, WM_MOUSEMOVE, {2}},
        {"tool bar, a message that is no mouse message", CBRS_TOOLTIPS, WM_TIMER, {}},
    };
    const UINT ids[] = {kFirst, 0, kSecond, kThird};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TipBar toolBar;
        CBCGPColorBar colourBar;
        CWnd* pBar = nullptr;
        if (c.barStyle != 0) {
            ASSERT_TRUE(toolBar.CreateEx(m_pFrame, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | c.barStyle,
                                         CRect(1, 1, 1, 1), 131));
            ASSERT_TRUE(toolBar.LoadButtons(ids, 4, kStrip, 0, TRUE));
            pBar = &toolBar;
        } else {
            ASSERT_TRUE(colourBar.Create(m_pFrame, WS_CHILD | WS_VISIBLE, kThird, &palette, 3, CRect(0, 0, 90, 20)));
            pBar = &colourBar;
        }
        EXPECT_TRUE(ToolCountsOfTips(pBar->GetSafeHwnd()).empty()) << "no tip before the mouse came";
        pBar->SendMessage(c.firstMessage, 0, MAKELPARAM(1, 1));
        EXPECT_EQ(c.tools, ToolCountsOfTips(pBar->GetSafeHwnd()));
        pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        if (!c.tools.empty()) {
            EXPECT_EQ(c.tools, ToolCountsOfTips(pBar->GetSafeHwnd())) << "still one tip window";
        }
        pBar->DestroyWindow();
    }
}

TEST_F(ToolBarKit, AMissingStripFailsTheLoad)
{
    CBCGPToolBar bar;
    ASSERT_TRUE(bar.CreateEx(m_pFrame, 0, WS_CHILD | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 120));
    const UINT ids[] = {kFirst};
    EXPECT_FALSE(bar.LoadButtons(ids, 1, 9999, 0, TRUE));
    EXPECT_FALSE(bar.LoadButtons(ids, 1, kStrip, 9999, TRUE)) << "a missing hot strip fails too";
}

TEST_F(ToolBarKit, ColourBarPicksTheClickedCellAndTellsItsOwner)
{
    CPalette palette;
    ASSERT_TRUE(MakeBlackRedBluePalette(palette));
    CBCGPColorBar bar;
    bar.SetHorzMargin(0);
    bar.SetVertMargin(0);
    ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE, kThird, &palette, 3, CRect(0, 0, 90, 20)));
    ASSERT_EQ(3, bar.GetCellCount());
    // Square cells of the bar's height, centred.
    EXPECT_EQ(CRect(15, 0, 35, 20), bar.GetCellRect(0));
    EXPECT_EQ(CRect(55, 0, 75, 20), bar.GetCellRect(2));

    const CPoint red = bar.GetCellRect(1).CenterPoint();
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(red.x, red.y));
    EXPECT_EQ(RGB(255, 0, 0), bar.GetColor());
    ASSERT_EQ(1u, m_pFrame->commands.size());
    EXPECT_EQ(kThird, m_pFrame->commands[0]);
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2)); // between the cells: nothing
    EXPECT_EQ(1u, m_pFrame->commands.size());

    bar.SetColumnsNumber(1);
    bar.SetWindowPos(nullptr, 0, 0, 20, 60, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(CRect(0, 40, 20, 60), bar.GetCellRect(2)) << "one column: the cells stack";
    bar.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), bar.GetColor());
}

TEST_F(ToolBarKit, SliderCopiesShareOneValueAndTellTheFrameOncePerChange)
{
    EXPECT_EQ(-1, CBCGPSliderButton::GetPos(kSlider)) << "no slider shown yet";
    CBCGPToolBar& one = NewBar({kFirst, kSlider});
    CBCGPToolBar& two = NewBar({kSlider, kSecond});
    auto* pOne = new CBCGPSliderButton(kSlider, -1, 0, 70);
    auto* pTwo = new CBCGPSliderButton(kSlider, -1, 0, 70);
    ASSERT_EQ(1, one.ReplaceButton(kSlider, pOne));
    ASSERT_EQ(1, two.ReplaceButton(kSlider, pTwo));
    ASSERT_NE(nullptr, pOne->GetHwnd());
    EXPECT_EQ(m_pFrame->GetSafeHwnd(), pOne->GetNotifyWnd()) << "the frame above the bar hears the slider";
    EXPECT_EQ(CSize(23 + 70 + 2, 25 + 2), one.CalcFixedLayout(FALSE, TRUE));

    pOne->SetRange(0, 100);
    EXPECT_EQ(100, pTwo->GetRangeMax());
    EXPECT_EQ(100, static_cast<int>(::SendMessageW(pTwo->GetHwnd(), TBM_GETRANGEMAX, 0, 0)));
    pTwo->SetValue(40, FALSE);
    EXPECT_EQ(40, pOne->GetValue());
    EXPECT_EQ(40, CBCGPSliderButton::GetPos(kSlider));
    EXPECT_TRUE(m_pFrame->commands.empty()) << "no notice asked for";

    // The keyboard moves the first slider: the copy follows, one command.
    ::SendMessageW(pOne->GetHwnd(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(41, pTwo->GetValue());
    EXPECT_EQ(41, static_cast<int>(::SendMessageW(pTwo->GetHwnd(), TBM_GETPOS, 0, 0)));
    EXPECT_EQ((std::vector<UINT>{kSlider}), m_pFrame->commands);

    // Hidden sliders have no position to give.
    ::ShowWindow(pOne->GetHwnd(), SW_HIDE);
    ::ShowWindow(pTwo->GetHwnd(), SW_HIDE);
    EXPECT_EQ(-1, CBCGPSliderButton::GetPos(kSlider));
}

TEST_F(ToolBarKit, SliderStoredAndLoadedKeepsItsValuesWithoutACommand)
{
    CBCGPSliderButton stored(kSlider, -1, TBS_BOTH, 55);
    stored.SetRange(5, 95);
    stored.SetValue(33, FALSE);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { stored.Serialize(ar); });

    CBCGPToolBar& bar = NewBar({kSlider});
    auto* pLoaded = new CBCGPSliderButton;
    pLoaded->m_nID = kSlider;
    ASSERT_EQ(1, bar.ReplaceButton(kSlider, pLoaded));
    LoadBytes(bytes, [&](CArchive& ar) { pLoaded->Serialize(ar); });
    EXPECT_EQ(55, pLoaded->GetWidth());
    EXPECT_EQ(stored.GetSliderStyle(), pLoaded->GetSliderStyle());
    EXPECT_EQ(5, pLoaded->GetRangeMin());
    EXPECT_EQ(95, pLoaded->GetRangeMax());
    EXPECT_EQ(33, pLoaded->GetValue());
    EXPECT_EQ(33, static_cast<int>(::SendMessageW(pLoaded->GetHwnd(), TBM_GETPOS, 0, 0)));
    EXPECT_TRUE(m_pFrame->commands.empty());
}

} // namespace
