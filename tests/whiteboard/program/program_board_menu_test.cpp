// The real Quorvin, driven by the messages its windows get: the board in a
// window has the program's menu bar, the board over the whole monitor has
// none, and each return to the board in a window brings the same bar back.
#include "StartedQuorvin.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

const UINT kFullScreen = 34140;

// The height of the frame above its client area: the caption, and the menu
// bar when there is one.
int TopEdge(HWND frame)
{
    RECT window = {};
    ::GetWindowRect(frame, &window);
    POINT origin = {0, 0};
    ::ClientToScreen(frame, &origin);
    return origin.y - window.top;
}

} // namespace

class QuorvinBoardMenu : public StartedQuorvin
{
};

TEST_F(QuorvinBoardMenu, TheWindowedBoardHasTheMenuBarAndGetsTheSameOneBack)
{

    ASSERT_NE(nullptr, QuorvinProcess::ShowBoard(frame)) << "no board shown";
    ASSERT_TRUE(WaitUntil([&] { return (::GetWindowLongPtrW(frame, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }))
        << "the board is not in a window";
    HMENU first = ::GetMenu(frame);
    ASSERT_NE(nullptr, first) << "the windowed board has no menu bar";
    const int withBar = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYMENU);
    EXPECT_GE(TopEdge(frame), withBar) << "the menu bar takes no room above the board";

    // The board over the whole monitor: no caption, no bar.
    ::PostMessageW(frame, WM_COMMAND, kFullScreen, 0);
    ASSERT_TRUE(WaitUntil([&] { return QuorvinProcess::ShownView(frame) && ::GetMenu(frame) == nullptr; }))
        << "the board over the whole monitor kept the menu bar";
    EXPECT_EQ(0, TopEdge(frame));

    ::PostMessageW(frame, WM_COMMAND, kFullScreen, 0);
    ASSERT_TRUE(WaitUntil([&] { return QuorvinProcess::ShownView(frame) && ::GetMenu(frame) != nullptr; }))
        << "the board came back without its menu bar";
    EXPECT_EQ(first, ::GetMenu(frame)) << "a new menu bar was made for each return to the board";
    EXPECT_GE(TopEdge(frame), withBar) << "the menu bar takes no room above the board";
    EXPECT_EQ(0u, quorvin.Exit(frame));
}
