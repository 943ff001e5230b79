// The spotlight and the curtain in real layered windows, driven by real
// mouse and key input; regions read back from the windows.
#include "ToolsTestSupport.h"

#include "ScratchFolder.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/tools/CurtainWnd.h"
#include "whiteboard/tools/SpotLightWnd.h"
#include "whiteboard/tools/ToolsRes.h"

using namespace toolstest;

namespace {

// Gives back the window's constant alpha. It starts at 0, so a call that fails, for example on a
// window that is gone, reads as 0 and not as a leftover value.
BYTE LayeredAlpha(HWND h)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    GetLayeredWindowAttributes(h, &key, &alpha, &flags);
    return alpha;
}

// The spotlight's look lives in static members that outlast its window, so SetUp puts them back to
// known values before each test. Otherwise one test's hole or colour would decide how the next one
// opens.
class SpotlightTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // A 1920 x 1080 working monitor; the display itself is smaller, so
        // the input goes to the part of it that is on the screen.
        m_monitors = new FakeMonitors({{{0, 0, 1920, 1080}, true}});
        g_ControlCenter.SwitchWorkMonitor(FakeMonitors::Handle(0), FALSE);
        // An empty hole makes the spotlight choose its own opening place; a hole that is already
        // set is kept, as the reopening test relies on.
        CSpotLightWnd::s_rcHole.SetRectEmpty();
        CSpotLightWnd::s_nShape = 1;
        CSpotLightWnd::s_nTransparency = 10;
        CSpotLightWnd::s_crColor = RGB(0, 0, 0);
    }
    void TearDown() override
    {
        // The base class cleans up while the monitors still exist. They are deleted after that,
        // and the control centre then drops its handle to the first one.
        ToolsTest::TearDown();
        delete m_monitors;
        g_ControlCenter.SwitchWorkMonitor(nullptr, FALSE);
    }
    CSpotLightWnd& Spot() { return *g_ControlCenter.GetSpotLight(); }
    FakeMonitors* m_monitors = nullptr;
};

} // namespace

// The window made here covers 700 to 900 across and 300 to 500 down, wholly inside the hole, so a
// click it counts must have come through the spotlight.
TEST_F(SpotlightTest, OpensWithASquareHoleThatClicksPassThrough)
{
    ColourWindow below;
    ASSERT_TRUE(below.Make(RGB(255, 255, 0), 700, 300, 200, 200));
    g_ControlCenter.bDraw(ToolSpotlight, FALSE);
    ASSERT_TRUE(Spot().IsShown());
    // The hole is a square with half the monitor's height as its side: 1080 / 2 = 540, centred on
    // (960, 540), which gives 960 - 270 = 690 and 540 - 270 = 270.
    EXPECT_EQ(CRect(690, 270, 1230, 810), CSpotLightWnd::s_rcHole);
    CRect rc;
    Spot().GetWindowRect(&rc);
    EXPECT_EQ(CRect(0, 0, 1920, 1080), rc);
    // 10 per cent transparent leaves 90 per cent of 255, which is 229.5, rounded up to 230.
    EXPECT_EQ(230, LayeredAlpha(Spot().GetSafeHwnd()));
    const HWND h = Spot().GetSafeHwnd();
    // The right and bottom edges are exclusive, as usual for a rectangle: 1229 still belongs to
    // the hole, while 1230 is the window's again.
    EXPECT_TRUE(InWindowRegion(h, 689, 500));
    EXPECT_FALSE(InWindowRegion(h, 690, 500));
    EXPECT_FALSE(InWindowRegion(h, 1229, 809));
    EXPECT_TRUE(InWindowRegion(h, 1230, 500));
    // The close button sits in the top right corner.
    CRect button;
    Spot().GetCloseButton().GetWindowRect(&button);
    EXPECT_EQ(CRect(1862, 5, 1910, 53), button);

    Click(750, 350);
    EXPECT_TRUE(PumpUntil([&] { return below.clicks == 1; }));
    EXPECT_TRUE(Spot().IsShown());
    // The dark area and the ring are the spotlight's.
    EXPECT_EQ(h, WindowFromPoint(POINT{100, 100}));
    // Five pixels outside the hole's right edge, 1230, lies the ring, which takes the mouse for
    // resizing.
    EXPECT_EQ(h, WindowFromPoint(POINT{1235, 500}));
}

// A handle moves its own side and the opposite one by the same distance, so the centre stays put
// and the size changes by twice the drag.
TEST_F(SpotlightTest, RingHandlesResizeSymmetricallyAndRefuseThirtyPixels)
{
    g_ControlCenter.bDraw(ToolSpotlight, FALSE);
    ASSERT_TRUE(Spot().IsShown());
    // The right handle, 5 pixels to the right: 10 pixels wider.
    Drag(POINT{1235, 500}, POINT{1240, 500});
    EXPECT_EQ(CRect(685, 270, 1235, 810), CSpotLightWnd::s_rcHole);
    // The top handle, 5 pixels up: 10 pixels higher.
    Drag(POINT{960, 265}, POINT{960, 260});
    EXPECT_EQ(CRect(685, 265, 1235, 815), CSpotLightWnd::s_rcHole);

    // (Away from the top left corner, where other programs' windows open.)
    CSpotLightWnd::s_rcHole.SetRect(1000, 500, 1041, 700);
    // Writing the static hole does not change the window by itself; the region has to be rebuilt
    // before the mouse can find the ring at its new place.
    Spot().vUpdateRgn();
    MouseAt(1045, 600);
    // The button stays down over both moves, so that the accepted width and the refused one belong
    // to the same drag.
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    MouseAt(1040, 600); // 31 wide: accepted
    // The pointer went 5 pixels left from 1045, so both sides move in by 5: 1000 becomes 1005,
    // 1041 becomes 1036, and the width is 31.
    EXPECT_EQ(CRect(1005, 500, 1036, 700), CSpotLightWnd::s_rcHole);
    SetCursorPos(1039, 600); // 29 wide: refused, the pointer goes back
    // A relative move of zero distance puts real mouse input in the queue without shifting the
    // pointer from 1039.
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof(move));
    // The queue has to be empty before the hole is read. An unchanged hole would otherwise prove
    // nothing, as the move might not have been handled yet.
    EXPECT_TRUE(WaitFor(NoInputQueued));
    EXPECT_EQ(CRect(1005, 500, 1036, 700), CSpotLightWnd::s_rcHole);
    POINT pt;
    EXPECT_TRUE(PumpUntil([&] {
        GetCursorPos(&pt);
        return pt.x == 1040;
    }));
    MouseButton(MOUSEEVENTF_LEFTUP);

    // Dragging the dark area moves the hole.
    Drag(POINT{1100, 650}, POINT{1120, 640});
    EXPECT_EQ(CRect(1025, 490, 1056, 690), CSpotLightWnd::s_rcHole);
}

TEST_F(SpotlightTest, DoubleClickSwitchesTheShapeAndEscapeClosesKeepingTheLook)
{
    g_ControlCenter.bDraw(ToolSpotlight, FALSE);
    const HWND h = Spot().GetSafeHwnd();
    // Two pixels inside the hole's corner, this point is open in the rectangle and dark in the
    // ellipse, so it tells the two shapes apart.
    ASSERT_FALSE(InWindowRegion(h, 692, 272));
    Click(300, 300);
    Click(300, 300);
    EXPECT_TRUE(PumpUntil([] { return CSpotLightWnd::s_nShape == 0; }));
    EXPECT_TRUE(InWindowRegion(h, 692, 272)); // the ellipse leaves the corner dark
    EXPECT_FALSE(InWindowRegion(h, 960, 540));

    Spot().SendMessage(WM_COMMAND, ID_COLOR_GRAY);
    Spot().SendMessage(WM_COMMAND, ID_TRANSPARENCY_80);
    // 80 per cent transparent leaves 20 per cent of 255, which is 51.
    EXPECT_EQ(51, LayeredAlpha(h));
    // Moving the hole off its first place makes the later comparison meaningful: a reopened
    // spotlight that centred itself again would not match.
    Drag(POINT{400, 600}, POINT{410, 600});
    const CRect hole = CSpotLightWnd::s_rcHole;

    Spot().SetForegroundWindow();
    Spot().SetFocus();
    // Escape goes to the window with the keyboard focus, so the key is held back until the
    // spotlight has it.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == Spot().GetSafeHwnd(); }));
    Key(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !Spot().HasWindow(); }));
    EXPECT_EQ(ModeIdle, g_ControlCenter.m_nMode);
    EXPECT_EQ(ToolNone, g_ControlCenter.m_nCurTool);

    g_ControlCenter.bDraw(ToolSpotlight, FALSE);
    ASSERT_TRUE(Spot().IsShown());
    EXPECT_EQ(hole, CSpotLightWnd::s_rcHole);
    EXPECT_EQ(51, LayeredAlpha(Spot().GetSafeHwnd()));
    EXPECT_EQ(RGB(192, 192, 192), CSpotLightWnd::s_crColor);
    EXPECT_EQ(0, CSpotLightWnd::s_nShape);

    // The close button ends it too.
    Spot().GetCloseButton().SendMessage(BM_CLICK);
    EXPECT_TRUE(PumpUntil([&] { return !Spot().HasWindow(); }));
}

// Follows the look from the menu commands through the options to the file, and from there into a
// second options object and the spotlight's static members.
TEST_F(SpotlightTest, SaveAsDefaultsReachesTheOptionsFileAndComesBack)
{
    ScratchFolder folder;
    g_ControlCenter.bDraw(ToolSpotlight, FALSE);
    Spot().SendMessage(WM_COMMAND, ID_TRANSPARENCY_30);
    Spot().SendMessage(WM_COMMAND, ID_COLOR_NAVY);
    Spot().SendMessage(WM_COMMAND, ID_SHAPE_ELLIPSE);
    Spot().SendMessage(WM_COMMAND, ID_SAVE_AS_DEFAULTS);
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    const int curtainBefore = option.m_nCurtainTransparency;
    ASSERT_TRUE(option.Save(folder.Path(L"")));
    // Changed again after saving, then a new start reads the file.
    Spot().SendMessage(WM_COMMAND, ID_TRANSPARENCY_OPAQUE);
    Spot().SendMessage(WM_COMMAND, ID_TOOL_COLOR_BLACK);
    Spot().SendMessage(WM_COMMAND, ID_SHAPE_RECTANGLE);
    CSkelvinOption restarted;
    restarted.Load(folder.Path(L""));
    EXPECT_EQ(30, restarted.m_nSpotTransparency);
    EXPECT_EQ(RGB(30, 30, 180), restarted.m_clrSpot);
    EXPECT_EQ(0, restarted.m_nSpotShape);
    EXPECT_EQ(curtainBefore, restarted.m_nCurtainTransparency);
    // Loading also sets the spotlight's static look, not just the fields of the object that was
    // loaded.
    EXPECT_EQ(30, CSpotLightWnd::s_nTransparency);
    EXPECT_EQ(RGB(30, 30, 180), CSpotLightWnd::s_crColor);
    EXPECT_EQ(0, CSpotLightWnd::s_nShape);
    // The options object is shared by the whole program, so the saved look must not stay in it for
    // later tests.
    option.SetDefaults();
}

namespace {

class CurtainTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        CCurtainWnd::s_nShape = CurtainVertical;
        CCurtainWnd::s_nTransparency = 10;
        CCurtainWnd::s_crColor = RGB(0, 0, 0);
        // The curtain is tested on the real primary screen, so the expected places are worked out
        // from its size.
        m_screen = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
    CCurtainWnd& Curtain() { return *g_ControlCenter.GetCurtain(); }
    CRect m_screen;
};

} // namespace

TEST_F(CurtainTest, VerticalCurtainOpensABandBetweenItsHalves)
{
    // A window under the band the curtain opens around the screen's middle.
    const int cx = m_screen.Width() / 2, cy = m_screen.Height() / 2;
    ColourWindow below;
    // The window reaches from cy - 100 down to cy, just the upper half of the band opened below,
    // and x = 100 runs through it.
    ASSERT_TRUE(below.Make(RGB(0, 255, 255), 50, cy - 100, 100, 100));
    g_ControlCenter.bDraw(ToolCurtain, FALSE);
    ASSERT_TRUE(Curtain().IsShown());
    const HWND h = Curtain().GetSafeHwnd();
    CRect rc;
    Curtain().GetWindowRect(&rc);
    EXPECT_EQ(m_screen, rc);
    EXPECT_TRUE(InWindowRegion(h, 100, cy));
    EXPECT_TRUE(InWindowRegion(h, 100, cy - 50));

    // Each arrow sits 10 pixels outside its edge. Both edges start at cy, so a drag of 100 takes
    // them to cy - 100 and cy + 100.
    Drag(POINT{cx, cy - 10}, POINT{cx, cy - 110}); // the top arrow up
    Drag(POINT{cx, cy + 10}, POINT{cx, cy + 110}); // the bottom arrow down
    EXPECT_EQ(CRect(0, cy - 100, m_screen.Width(), cy + 100), Curtain().GetOpening());
    EXPECT_FALSE(InWindowRegion(h, 100, cy));
    EXPECT_TRUE(InWindowRegion(h, 100, cy - 101));
    EXPECT_TRUE(InWindowRegion(h, 100, cy + 100));
    Click(100, cy - 50);
    EXPECT_TRUE(PumpUntil([&] { return below.clicks == 1; }));

    // The top edge never passes the bottom one.
    Drag(POINT{cx, cy - 110}, POINT{cx, cy + 300});
    EXPECT_LT(Curtain().GetOpening().top, Curtain().GetOpening().bottom);
}

TEST_F(CurtainTest, StandardPanelKeepsMoreThan110PixelsAndDoubleClickCyclesShapes)
{
    g_ControlCenter.bDraw(ToolCurtain, FALSE);
    Curtain().SendMessage(WM_COMMAND, ID_CURTAIN_STANDARD);
    ASSERT_EQ(CurtainStandard, CCurtainWnd::s_nShape);
    // For the standard shape the opening is the covered panel itself, not a gap: points inside it
    // are in the window's region.
    EXPECT_EQ(CRect(0, 0, m_screen.Width(), m_screen.Height()), Curtain().GetOpening());
    const int cy = m_screen.Height() / 2;
    MouseAt(10, cy);
    MouseButton(MOUSEEVENTF_LEFTDOWN);
    // The edge is led across in steps, the last ones too close to the right side to leave 110
    // pixels. Where it stops depends on the screen's width, so the checks below give limits and
    // not an exact place.
    for (int x : {300, 900, 1100, m_screen.Width() - 20, m_screen.Width() - 5})
        MouseAt(x, cy);
    MouseButton(MOUSEEVENTF_LEFTUP);
    const CRect panel = Curtain().GetOpening();
    EXPECT_GT(panel.left, 300);
    EXPECT_GT(panel.Width(), 110);
    EXPECT_TRUE(InWindowRegion(Curtain().GetSafeHwnd(), panel.left + 5, cy));
    EXPECT_FALSE(InWindowRegion(Curtain().GetSafeHwnd(), 5, cy));

    // Standard -> vertical -> horizontal, each freshly closed.
    const int inside = m_screen.Width() - 30;
    Click(inside, 100);
    Click(inside, 100);
    EXPECT_TRUE(PumpUntil([] { return CCurtainWnd::s_nShape == CurtainVertical; }));
    // A closed curtain has an opening of no height, with top and bottom both at the middle.
    EXPECT_EQ(CRect(0, cy, m_screen.Width(), cy), Curtain().GetOpening());
    Click(inside, 100);
    Click(inside, 100);
    EXPECT_TRUE(PumpUntil([] { return CCurtainWnd::s_nShape == CurtainHorizontal; }));
    EXPECT_EQ(CRect(m_screen.Width() / 2, 0, m_screen.Width() / 2, m_screen.Height()), Curtain().GetOpening());

    Curtain().SendMessage(WM_COMMAND, ID_TRANSPARENCY_50);
    // Half of 255 is 127.5, rounded up to 128.
    EXPECT_EQ(128, LayeredAlpha(Curtain().GetSafeHwnd()));
    EXPECT_EQ(50, CCurtainWnd::s_nTransparency);
}

TEST_F(CurtainTest, SaveAsDefaultsStoresTheCurtainsLookOnly)
{
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    // The spotlight's options are noted first, so the test compares them with what they were and
    // not with assumed defaults.
    const int spotTransparency = option.m_nSpotTransparency, spotShape = option.m_nSpotShape;
    const COLORREF spotColor = option.m_clrSpot;
    g_ControlCenter.bDraw(ToolCurtain, FALSE);
    ASSERT_TRUE(Curtain().IsShown());
    Curtain().SendMessage(WM_COMMAND, ID_CURTAIN_HORIZONTAL);
    Curtain().SendMessage(WM_COMMAND, ID_COLOR_NAVY);
    Curtain().SendMessage(WM_COMMAND, ID_TRANSPARENCY_30);
    Curtain().SendMessage(WM_COMMAND, ID_SAVE_AS_DEFAULTS);
    EXPECT_EQ(CurtainHorizontal, option.m_nCurtainShape);
    EXPECT_EQ(RGB(30, 30, 180), option.m_clrCurtain);
    EXPECT_EQ(30, option.m_nCurtainTransparency);
    EXPECT_EQ(spotTransparency, option.m_nSpotTransparency);
    EXPECT_EQ(spotShape, option.m_nSpotShape);
    EXPECT_EQ(spotColor, option.m_clrSpot);
    // The menu's shape opens afresh: the horizontal curtain closed at the
    // middle.
    EXPECT_EQ(CRect(m_screen.Width() / 2, 0, m_screen.Width() / 2, m_screen.Height()), Curtain().GetOpening());
    option.SetDefaults();
}
