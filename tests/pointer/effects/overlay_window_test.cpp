// The overlay window the keystroke band, the live-draw sheet and the click
// rings are made of: made once, hidden, top-most and layered; its opacity
// and see-through colour; its one-colour background on the screen.
#include "effects/EffectTestSupport.h"

#include "pointer/effects/OverlayWnd.h"

using namespace effecttest;

namespace {

// Stands in for a real overlay: it counts the ApplyLook calls and makes SetOpacity callable from
// the tests.
class CSampleOverlay : public COverlayWnd
{
public:
    explicit CSampleOverlay(COLORREF background) : COverlayWnd(background) {}
    // The window goes while the object is still a CSampleOverlay; once the base destructor runs,
    // virtual calls no longer reach this class. The check covers an overlay that has no window.
    ~CSampleOverlay() override
    {
        if (GetSafeHwnd())
            DestroyWindow();
    }

    void ApplyLook() override { ++m_nLooks; }
    using COverlayWnd::SetOpacity;

    int m_nLooks = 0;
};

struct Layered
{
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
};

Layered LayeredOf(HWND hwnd)
{
    // If the call fails the zeros stay, and flags of 0 match neither of the flag checks below.
    Layered layered;
    ::GetLayeredWindowAttributes(hwnd, &layered.key, &layered.alpha, &layered.flags);
    return layered;
}

} // namespace

TEST_F(Effects, AnOverlayIsMadeOnceHiddenTopMostAndLayeredAndTakesItsLookAtOnce)
{
    CSampleOverlay overlay(RGB(0, 0, 0));
    ASSERT_TRUE(overlay.Create());
    const HWND hwnd = overlay.GetSafeHwnd();
    ASSERT_NE(nullptr, hwnd);
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    // Masked to the three bits under test, so other extended styles do not matter.
    EXPECT_EQ(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
              style & (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    // Create itself has called ApplyLook by now, once.
    EXPECT_EQ(1, overlay.m_nLooks);
    // Asked again, it keeps its window and its look.
    ASSERT_TRUE(overlay.Create());
    EXPECT_EQ(hwnd, overlay.GetSafeHwnd());
    EXPECT_EQ(1, overlay.m_nLooks);
}

TEST_F(Effects, AnOverlaysOpacityIsClampedAndItsSeeThroughColourKept)
{
    CSampleOverlay overlay(RGB(0, 0, 0));
    ASSERT_TRUE(overlay.Create());
    // Marks the cases that leave out the second argument; RGB() never gives this value, as its top
    // byte is 0.
    const COLORREF none = CLR_INVALID;
    const struct
    {
        int percent;
        COLORREF seeThrough;
        // The percentage is held to 0..100, then scaled with the fraction dropped: 50 * 255 / 100
        // is 127, 250 counts as 100 and gives 255, -10 counts as 0.
        BYTE alpha;
    } cases[] = {
        {50, none, 127},
        {-10, none, 0},
        {100, RGB(255, 255, 255), 255},
        {250, RGB(0, 0, 0), 255},
        {0, RGB(255, 255, 255), 0},
    };
    // The cases share one window, so each call must replace the opacity the one before it set.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << " percent");
        if (c.seeThrough == none)
            overlay.SetOpacity(c.percent);
        else
            overlay.SetOpacity(c.percent, c.seeThrough);
        const Layered layered = LayeredOf(overlay.GetSafeHwnd());
        EXPECT_EQ(c.alpha, layered.alpha);
        if (c.seeThrough == none) {
            EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), layered.flags);
        } else {
            EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA | LWA_COLORKEY), layered.flags);
            EXPECT_EQ(c.seeThrough, layered.key);
        }
    }
}

TEST_F(Effects, AnOverlayShowsItsBackgroundUnlessThatIsItsSeeThroughColour)
{
    const COLORREF green = RGB(0, 128, 0);
    CSampleOverlay overlay(green);
    ASSERT_TRUE(overlay.Create());
    // The window is 120 by 80, so the point read back below, (x + 60, y + 40), is its middle.
    const int x = ::GetSystemMetrics(SM_CXSCREEN) / 4, y = ::GetSystemMetrics(SM_CYSCREEN) / 4;
    ::SetWindowPos(overlay.GetSafeHwnd(), HWND_TOPMOST, x, y, 120, 80, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Full opacity gives the plain green on the screen, not a mix with what lies beneath.
    overlay.SetOpacity(100);
    ::RedrawWindow(overlay.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(ShowsWithin(green, x + 60, y + 40));
    // The white desk beneath shows through once green is see-through.
    overlay.SetOpacity(100, green);
    ::RedrawWindow(overlay.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(ShowsWithin(RGB(255, 255, 255), x + 60, y + 40));
}
