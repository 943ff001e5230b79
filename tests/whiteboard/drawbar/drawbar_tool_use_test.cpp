// A tool picked on the drawing tool bar, or by the view's own key, with the
// program's own tools controller between the bar and the page view: the
// controller brings the view into drawing mode and arms the tool there, and
// the view never hands the pick back. Whatever mode the view was in, the
// tool is armed and counted once in the use statistics.
#include "DrawBarFixture.h"
#include "ProgramTools.h"

#include <functional>
#include <map>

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

} // namespace
} // namespace drawbartest
