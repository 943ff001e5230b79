// The balloon tip window on the test display: where it sits against its
// anchor and the work area, how its tail points, and what closes it (close
// requests, the delayed first close, the close button, pointer moves beyond
// the hover width), and the one-at-a-time keeper behind the balloon link.
#include "DialogTestSupport.h"
#include "tests/support/InputWait.h"

#include "framework/DC.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/BalloonHelp.h"
#include "whiteboard/app/BalloonKeeper.h"
#include "whiteboard/app/CoreVantor.h"

#include <algorithm>
#include <memory>

namespace {

// No fading and no shadow: the tests look at the window at once.
const UINT kPlain = CBalloonHelp::unDISABLE_FADEIN | CBalloonHelp::unDISABLE_FADEOUT
                    | CBalloonHelp::unDISABLE_XP_SHADOW;

CRect WorkArea()
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

// A hidden pop-up at the screen's origin: its client points are screen
// points, and it owns the balloons.
class BalloonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(anchor.CreateEx(0, nullptr, L"anchor", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override
    {
        balloon.reset();
        anchor.DestroyWindow();
    }
    CBalloonHelp* Make(CPoint at, UINT options, LPCWSTR text = L"Move the pointer over the edge to show it again.",
                       UINT timeout = 0)
    {
        balloon = std::make_unique<CBalloonHelp>();
        EXPECT_TRUE(balloon->Create(L"Quorvin Pro has hidden", text, at, options | kPlain, &anchor, CString(), timeout));
        PumpUntil([&] { return !balloon->GetSafeHwnd() || balloon->IsWindowVisible(); });
        return balloon.get();
    }
    // The point halfway between the tail's tip and the middle of its base
    // lies inside the window's region. The base stays where the balloon's
    // quadrant puts it: d = (W - 20) / 4, from d to d + 20 on the left half,
    // from 3d to 3d + 20 on the right, never within 8 px of a side.
    static bool TailReaches(HWND hwnd, int tipX, bool above, bool rightHalf)
    {
        CRect window;
        ::GetWindowRect(hwnd, &window);
        const int W = window.Width(), H = window.Height();
        const int d = (W - 20) / 4;
        int a = rightHalf ? 3 * d : d + 20, b = rightHalf ? 3 * d + 20 : d;
        a = std::min(std::max(a, 8), W - 8);
        b = std::min(std::max(b, 8), W - 8);
        const int tipY = above ? H - 2 : 1;
        const int baseY = above ? H - 22 : 21;
        const CPoint half(tipX + ((a + b) / 2 - tipX) / 2, (tipY + baseY) / 2);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        const bool inside = ::GetWindowRgn(hwnd, region) != ERROR && ::PtInRegion(region, half.x, half.y);
        ::DeleteObject(region);
        return inside;
    }

    CWnd anchor;
    std::unique_ptr<CBalloonHelp> balloon;
};

} // namespace

TEST_F(BalloonTest, SitsOnTheFarSideOfItsAnchorWithTheTailOnIt)
{
    const CRect area = WorkArea();
    struct Case
    {
        LPCWSTR name;
        CPoint at;
        bool above;      // the balloon above the point (anchor in the lower half)
        bool tailLeft;   // the tail in the left half of the balloon
        int pinnedLeft;  // 1: window pushed to the area's left edge, -1: right, 0: free
    };
    const Case cases[] = {
        {L"lower left", CPoint(area.left + 200, area.bottom - 150), true, true, 0},
        {L"lower right", CPoint(area.right - 200, area.bottom - 150), true, false, 0},
        {L"upper left", CPoint(area.left + 200, area.top + 150), false, true, 0},
        {L"upper right", CPoint(area.right - 200, area.top + 150), false, false, 0},
        {L"5 px from the left edge", CPoint(area.left + 5, area.bottom - 150), true, true, 1},
        {L"5 px from the right edge", CPoint(area.right - 5, area.top + 150), false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.name).GetString());
        CBalloonHelp* b = Make(c.at, 0);
        ASSERT_TRUE(b->GetSafeHwnd());
        EXPECT_TRUE(b->IsWindowVisible());
        CRect window;
        b->GetWindowRect(&window);
        const int tipX = c.at.x - window.left;
        if (c.above) {
            EXPECT_EQ(window.bottom, c.at.y + 2) << "the tip 2 px above the bottom touches the point";
            EXPECT_TRUE(TailReaches(b->m_hWnd, tipX, true, c.at.x >= area.CenterPoint().x));
        } else {
            EXPECT_EQ(window.top, c.at.y - 1);
            EXPECT_TRUE(TailReaches(b->m_hWnd, tipX, false, c.at.x >= area.CenterPoint().x));
        }
        if (c.pinnedLeft == 0) {
            EXPECT_EQ(tipX < window.Width() / 2, c.tailLeft);
        } else if (c.pinnedLeft > 0) {
            EXPECT_EQ(window.left, area.left);
            EXPECT_EQ(tipX, 5) << "the tip still touches the anchor";
        } else {
            EXPECT_EQ(window.right, area.right);
            EXPECT_EQ(tipX, window.Width() - 5);
        }
        EXPECT_GE(window.left, area.left);
        EXPECT_LE(window.right, area.right);
        // The client area lies off the tail's band.
        CRect client;
        ::GetClientRect(b->m_hWnd, &client);
        b->ClientToScreen(&client);
        if (c.above)
            EXPECT_EQ(window.bottom - client.bottom, 8 + 20);
        else
            EXPECT_EQ(client.top - window.top, 8 + 20);
        EXPECT_NE(::GetForegroundWindow(), b->m_hWnd) << "shown without activation";
    }
}

TEST_F(BalloonTest, FollowsItsAnchorWindowAndNewAnchorPoints)
{
    const CRect area = WorkArea();
    // The anchor window moves: the balloon moves with it.
    CBalloonHelp* b = Make(CPoint(300, 150), 0);
    CRect before, after;
    b->GetWindowRect(&before);
    anchor.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpUntil([&] {
        b->GetWindowRect(&after);
        return after.TopLeft() == before.TopLeft() + CSize(40, 30);
    });
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CSize(40, 30));
    anchor.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // A new point in the lower half turns the balloon above it, with the
    // tail's band at the bottom.
    const CPoint low(300, area.bottom - 150);
    b->SetAnchorPoint(low, &anchor);
    CRect window, client;
    PumpUntil([&] {
        b->GetWindowRect(&window);
        return window.bottom == low.y + 2;
    });
    ::GetClientRect(b->m_hWnd, &client);
    b->ClientToScreen(&client);
    EXPECT_EQ(window.bottom, low.y + 2);
    EXPECT_EQ(window.bottom - client.bottom, 8 + 20);
    EXPECT_EQ(client.top - window.top, 8);
}

TEST_F(BalloonTest, NoFadingWhenTheSystemSwitchedToolTipFadeOff)
{
    BOOL oldFade = TRUE;
    ::SystemParametersInfoW(SPI_GETTOOLTIPFADE, 0, &oldFade, 0);
    ::SystemParametersInfoW(SPI_SETTOOLTIPFADE, 0, reinterpret_cast<PVOID>(FALSE), 0);
    balloon = std::make_unique<CBalloonHelp>();
    ASSERT_TRUE(balloon->Create(L"Title", L"Text", CPoint(300, 300), 0, &anchor));
    EXPECT_EQ(balloon->GetOptions() & (CBalloonHelp::unDISABLE_FADEIN | CBalloonHelp::unDISABLE_FADEOUT),
              (UINT)(CBalloonHelp::unDISABLE_FADEIN | CBalloonHelp::unDISABLE_FADEOUT));
    EXPECT_TRUE(balloon->IsWindowVisible()) << "shown at once";
    balloon->SendMessage(WM_CLOSE);
    EXPECT_EQ(balloon->GetSafeHwnd(), nullptr);
    ::SystemParametersInfoW(SPI_SETTOOLTIPFADE, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(oldFade)), 0);
}

TEST_F(BalloonTest, PaintsTheTipColoursInsideItsOutline)
{
    CBalloonHelp* b = Make(CPoint(300, 500), CBalloonHelp::unSHOW_TOPMOST, L"Colours");
    CRect window;
    b->GetWindowRect(&window);
    const COLORREF back = ::GetSysColor(COLOR_INFOBK);
    const COLORREF fore = ::GetSysColor(COLOR_INFOTEXT);
    COLORREF band = CLR_INVALID, edge = CLR_INVALID;
    // Another program on the display may cover it for a moment.
    const bool painted = PumpUntil([&] {
        b->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        HDC screen = ::GetDC(nullptr);
        band = ::GetPixel(screen, window.left + 4, window.top + 30);
        edge = ::GetPixel(screen, window.left, window.top + 30);
        ::ReleaseDC(nullptr, screen);
        return band == back && edge == fore;
    });
    EXPECT_TRUE(painted);
    EXPECT_EQ(band, back) << "the non-client band in the tip background";
    EXPECT_EQ(edge, fore) << "the outline in the tip text colour";
}

TEST_F(BalloonTest, SizeFollowsTheMessageAndTheHeader)
{
    // Without title, icon and close button the header is empty and the
    // message starts 8 px down; a title and a close button widen the header.
    balloon = std::make_unique<CBalloonHelp>();
    ASSERT_TRUE(balloon->Create(L"", L"Short", CPoint(300, 300), kPlain, &anchor));
    CRect bare;
    balloon->GetWindowRect(&bare);
    {
        CClientDC dc(balloon.get());
        const CSize header = balloon->DrawHeader(&dc, FALSE);
        EXPECT_EQ(header, CSize(0, 0));
        const CSize content = balloon->DrawContent(&dc, 8, FALSE);
        EXPECT_EQ(bare.Width(), content.cx + 16);
        EXPECT_EQ(bare.Height(), content.cy + 8 + 36);
    }
    Make(CPoint(300, 300), CBalloonHelp::unSHOW_CLOSE_BUTTON, L"Short");
    CRect withHeader;
    balloon->GetWindowRect(&withHeader);
    EXPECT_GT(withHeader.Width(), bare.Width());
    EXPECT_GE(withHeader.Height(), bare.Height() + ::GetSystemMetrics(SM_CYSIZE));
}

TEST_F(BalloonTest, DelayedCloseClearsOnlyTheCloseOptionsTheFirstTime)
{
    const UINT options = CBalloonHelp::unDELAY_CLOSE | CBalloonHelp::unCLOSE_ON_LBUTTON_UP
                         | CBalloonHelp::unCLOSE_ON_MOUSE_MOVE | CBalloonHelp::unCLOSE_ON_KEYPRESS
                         | CBalloonHelp::unSHOW_CLOSE_BUTTON;
    CBalloonHelp* b = Make(CPoint(400, 500), options, L"Tip", 300);
    ASSERT_TRUE(b->GetSafeHwnd());
    // No time-out runs while the first close has not come. (A wrong close
    // comes only by chance within this pause; none cannot fail the check.)
    PumpFor(600);
    ASSERT_TRUE(b->GetSafeHwnd());

    b->SendMessage(WM_CLOSE);
    ASSERT_TRUE(b->GetSafeHwnd());
    EXPECT_TRUE(b->IsWindowVisible());
    EXPECT_EQ(b->GetOptions(), (options | kPlain) & ~(CBalloonHelp::unCLOSE_ON_ANY_MOUSE | CBalloonHelp::unDELAY_CLOSE));

    // The restarted time-out closes it.
    EXPECT_TRUE(PumpUntil([&] { return b->GetSafeHwnd() == nullptr; }));

    // Without a time-out the second close request does.
    b = Make(CPoint(400, 500), options, L"Tip");
    b->SendMessage(WM_CLOSE);
    EXPECT_TRUE(b->GetSafeHwnd());
    b->SendMessage(WM_CLOSE);
    EXPECT_EQ(b->GetSafeHwnd(), nullptr);
}

TEST_F(BalloonTest, CloseButtonClosesOnlyWhenReleasedOverIt)
{
    for (bool releaseOver : {false, true}) {
        SCOPED_TRACE(releaseOver ? "released over the button" : "released beside it");
        CBalloonHelp* b = Make(CPoint(400, 500), CBalloonHelp::unSHOW_CLOSE_BUTTON, L"A tip with a close button");
        CRect client;
        ::GetClientRect(b->m_hWnd, &client);
        const CPoint button(client.right - ::GetSystemMetrics(SM_CXSIZE) / 2, client.top + ::GetSystemMetrics(SM_CYSIZE) / 2);
        const CPoint beside(client.left + 2, client.bottom - 2);
        b->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
        EXPECT_EQ(::GetCapture(), b->m_hWnd);
        const CPoint up = releaseOver ? button : beside;
        b->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
        // A close is waited for; a wrong one would come as soon (it is posted
        // by the release, handled within this pause).
        if (releaseOver)
            PumpUntil([&] { return b->GetSafeHwnd() == nullptr; });
        else
            PumpFor(50);
        EXPECT_EQ(b->GetSafeHwnd() == nullptr, releaseOver);
        if (!releaseOver) {
            EXPECT_NE(::GetCapture(), b->m_hWnd);
        }
    }
}

TEST_F(BalloonTest, PointerMovesBeyondTheHoverWidthClose)
{
    // A visible pad under the pointer, so that this thread sees its moves.
    CWnd pad;
    ASSERT_TRUE(pad.CreateEx(WS_EX_TOPMOST, nullptr, L"pad", WS_POPUP | WS_VISIBLE, 500, 300, 300, 200, nullptr, nullptr));
    UINT oldWidth = 4;
    ::SystemParametersInfoW(SPI_GETMOUSEHOVERWIDTH, 0, &oldWidth, 0);
    const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    auto moveTo = [&](int x, int y) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = (x * 65536 + screen.Width() - 1) / screen.Width();
        input.mi.dy = (y * 65536 + screen.Height() - 1) / screen.Height();
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        ::SendInput(1, &input, sizeof input);
        // The balloon's hook sees the move once it has left the queue.
        EXPECT_TRUE(PumpUntil([&] {
            POINT p;
            ::GetCursorPos(&p);
            return p.x == x && p.y == y && NoInputQueued();
        }));
    };

    struct Case
    {
        UINT width; // the system's hover width
        int step;   // pixels moved
        bool closes;
    };
    const Case cases[] = {{0, 3, false}, {0, 4, true}, {6, 6, false}, {6, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " step " << c.step);
        ASSERT_TRUE(::SystemParametersInfoW(SPI_SETMOUSEHOVERWIDTH, c.width, nullptr, 0));
        moveTo(650, 400);
        CBalloonHelp* b = Make(CPoint(200, 600), CBalloonHelp::unCLOSE_ON_MOUSE_MOVE);
        moveTo(650 + c.step, 400);
        // The move was handled; a wrong close, posted by the hook, comes
        // within this pause.
        if (c.closes)
            PumpUntil([&] { return b->GetSafeHwnd() == nullptr; });
        else
            PumpFor(100);
        EXPECT_EQ(b->GetSafeHwnd() == nullptr, c.closes);
    }
    ::SystemParametersInfoW(SPI_SETMOUSEHOVERWIDTH, oldWidth, nullptr, 0);
    pad.DestroyWindow();
}

TEST_F(BalloonTest, KeyPressAndTimeOutClose)
{
    CBalloonHelp* b = Make(CPoint(400, 500), 0, L"Times out", 200);
    EXPECT_TRUE(PumpUntil([&] { return b->GetSafeHwnd() == nullptr; }));

    CWnd pad;
    ASSERT_TRUE(pad.CreateEx(0, nullptr, L"keys", WS_POPUP | WS_VISIBLE, 500, 300, 200, 100, nullptr, nullptr));
    pad.SetForegroundWindow();
    pad.SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == pad.GetSafeHwnd(); }));
    b = Make(CPoint(400, 500), CBalloonHelp::unCLOSE_ON_KEYPRESS, L"Any key");
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_SHIFT;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
    EXPECT_TRUE(PumpUntil([&] { return b->GetSafeHwnd() == nullptr; }));
    pad.DestroyWindow();
}

TEST_F(BalloonTest, CreateFailsWithoutAnOwner)
{
    CBalloonHelp b;
    EXPECT_FALSE(b.Create(L"Title", L"Text", CPoint(100, 100), kPlain, nullptr));
    EXPECT_EQ(b.GetSafeHwnd(), nullptr);
}

TEST_F(BalloonTest, TheKeeperShowsOneBalloonAtATime)
{
    CBalloonKeeper& keeper = CBalloonKeeper::Instance();
    g_pBalloonLink = &keeper;
    CCoreVantor::GetInstance().ShowBalloon(BalloonScreenDrawingKeys, 300, 500, TRUE, anchor.m_hWnd, 0);
    CBalloonHelp* first = keeper.GetCurrent();
    ASSERT_TRUE(first && first->GetSafeHwnd());
    HWND firstWindow = first->m_hWnd;
    CString title;
    first->GetWindowText(title);
    EXPECT_EQ(title, L"Shortcut Keys of Screen Drawing");
    EXPECT_EQ(first->GetOptions() & 0x0FFF, 0x481u);

    CCoreVantor::GetInstance().ShowBalloon(BalloonScreenDrawingKeys, 300, 500, TRUE, anchor.m_hWnd, 0);
    EXPECT_FALSE(::IsWindow(firstWindow)) << "the previous balloon is closed";
    ASSERT_TRUE(keeper.GetCurrent() && keeper.GetCurrent()->GetSafeHwnd());

    keeper.Close();
    EXPECT_EQ(keeper.GetCurrent(), nullptr);
    ::ReleaseCapture();
}
