// A tool picked on the drawing tool bar, or by the view's own key, with the
// program's own tools controller between the bar and the page view: the
// controller brings the view into drawing mode and arms the tool there, and
// the view never hands the pick back. Whatever mode the view was in, the
// tool is armed and counted once in the use statistics.
#include "DrawBarFixture.h"
#include "ProgramTools.h"

#include <functional>
#include <map>
#include <vector>

namespace drawbartest {
namespace {

class ToolUse : public DrawBar
{
protected:
    void SetUp() override
    {
        DrawBar::SetUp();
        if (HasFatalFailure())
            return;
        g_pToolsLink = &ProgramTools();
    }
    void TearDown() override
    {
        g_pToolsLink->ResetTool();
        g_mapToolUse.clear();
        DrawBar::TearDown();
    }
};

TEST_F(ToolUse, OnePickArmsTheToolAndCountsItOnce)
{
    CDlgDrawtoolsBar& bar = MakeBar();
    auto click = [&](UINT nID) { return [&bar, nID] { ClickButton(bar.DrawToolsBar(), nID); }; };
    const struct
    {
        const char* what;
        int startMode;
        std::function<void()> pick;
        int tool;
    } cases[] = {
        {"a click with the view hidden", DisplayHidden, click(32778), DrawToolPen},
        {"a click in drawing mode", DisplayDrawing, click(32782), DrawToolEllipse},
        {"a click while zoomed", DisplayZoom, click(32781), DrawToolRectangle},
        {"the view's key while zoomed", DisplayZoom, [&] { Key('L'); }, DrawToolLine},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(View().bSwitchState(c.startMode, FALSE, 2)) << c.what;
        Pump();
        g_mapToolUse.clear();

        c.pick();
        Pump();

        EXPECT_EQ((std::map<int, int>{{c.tool, 1}}), g_mapToolUse) << c.what;
        EXPECT_EQ(c.tool, View().GetCurrentTool()) << c.what;
        EXPECT_TRUE(View().IsToolArmed()) << c.what;
        EXPECT_EQ(DisplayDrawing, View().GetDisplayMode()) << c.what;
    }
}

// The tools controller as the view reaches it: what the view asks of it is
// recorded and handed on.
class ViewToTools : public IToolsLink
{
public:
    explicit ViewToTools(IToolsLink& tools) : m_tools(tools) {}
    std::vector<int> draws;

    BOOL bDraw(int nTool, BOOL bHotKeyZoom) override
    {
        draws.push_back(nTool);
        return m_tools.bDraw(nTool, bHotKeyZoom);
    }
    BOOL ResetTool() override { return m_tools.ResetTool(); }
    int GetCurrentTool() const override { return m_tools.GetCurrentTool(); }
    int GetMode() const override { return m_tools.GetMode(); }
    BOOL IsKeepTool() const override { return m_tools.IsKeepTool(); }
    void SetKeepTool(BOOL bKeep) override { m_tools.SetKeepTool(bKeep); }
    BOOL IsBoardDrawing() const override { return m_tools.IsBoardDrawing(); }
    HWND GetKeyboardWnd() override { return m_tools.GetKeyboardWnd(); }
    RECT GetWorkMonitorRect() override { return m_tools.GetWorkMonitorRect(); }
    SIZE GetWorkingMonitorSize() const override { return m_tools.GetWorkingMonitorSize(); }

private:
    IToolsLink& m_tools;
};

// The zoom hot key asks the view once: the screen is magnified one step, to
// 200 %, in drawing mode, with the view's tool (the pen when it had none)
// armed again and counted once, and the controller holds that tool too. The
// view never hands the tool back to the controller.
TEST_F(ToolUse, TheZoomHotKeyZoomsOneStepWithTheViewsToolCountedOnce)
{
    IToolsLink& tools = ProgramTools();
    ViewToTools fromView(tools);
    g_pToolsLink = &fromView;
    struct Rewire
    {
        IToolsLink& tools;
        ~Rewire() { g_pToolsLink = &tools; }
    } rewire{tools};
    const struct
    {
        const char* what;
        int armedBefore;
    } cases[] = {
        {"no tool armed yet", DrawToolNone},
        {"the ellipse armed", DrawToolEllipse},
    };
    for (const auto& c : cases) {
        ProgramTools();
        ASSERT_TRUE(View().bSwitchState(DisplayHidden, FALSE, 0)) << c.what;
        if (c.armedBefore != DrawToolNone)
            ASSERT_TRUE(tools.bDraw(c.armedBefore, FALSE)) << c.what;
        Pump();
        ASSERT_DOUBLE_EQ(1.0, View().GetZoomScale()) << c.what;
        const int tool = View().GetCurrentTool() == DrawToolNone ? DrawToolPen : View().GetCurrentTool();
        g_mapToolUse.clear();
        fromView.draws.clear();

        PressToolsHotKey(6);
        Pump();

        EXPECT_DOUBLE_EQ(2.0, View().GetZoomScale()) << c.what;
        EXPECT_EQ(DisplayDrawing, View().GetDisplayMode()) << c.what;
        EXPECT_EQ(tool, View().GetCurrentTool()) << c.what;
        EXPECT_TRUE(View().IsToolArmed()) << c.what;
        EXPECT_EQ((std::map<int, int>{{tool, 1}}), g_mapToolUse) << c.what;
        EXPECT_EQ(std::vector<int>(), fromView.draws) << c.what << ": the view handed the tool back";
        EXPECT_EQ(tool, tools.GetCurrentTool()) << c.what;
        EXPECT_EQ(2, tools.GetMode()) << c.what << ": the controller is not in screen drawing";
    }
}

} // namespace
} // namespace drawbartest
