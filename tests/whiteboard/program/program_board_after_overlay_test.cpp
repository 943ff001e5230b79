// The real Quorvin, driven by the messages the mouse and keys send its
// windows: after drawing over the screen, leaving the drawings floating over
// the desktop and closing them, the Whiteboard command shows the whole white
// board, not only the spots where the screen's drawings stood.
#include "StartedQuorvin.h"
#include "RootScreenshot.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

const UINT kWhiteboard = 34069;

HWND ViewOf(HWND frame)
{
    return ::GetDlgItem(frame, 0xE900);
}

bool Layered(HWND hwnd)
{
    return (::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

} // namespace

class QuorvinBoardAfterOverlay : public StartedQuorvin
{
};

TEST_F(QuorvinBoardAfterOverlay, TheWholeBoardShowsAfterDrawingsFloatedOverTheDesktop)
{

    // Screen drawing: a stroke over the frozen desktop; the right button
    // leaves it floating over the live desktop; Escape clears and closes.
    ASSERT_TRUE(quorvin.EnterScreenDrawing(frame)) << "no screen drawing";
    ASSERT_TRUE(RoundTrip(frame));
    HWND view = ViewOf(frame);
    ASSERT_TRUE(PostStroke(view, 300, 500, 300)) << "the view took no stroke";
    ::PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(400, 300));
    ::PostMessageW(view, WM_RBUTTONUP, 0, MAKELPARAM(400, 300));
    ASSERT_TRUE(WaitUntil([&] { return Layered(frame); })) << "the drawings never floated over the desktop";
    ASSERT_TRUE(RoundTrip(frame));
    ::PostMessageW(view, WM_KEYDOWN, VK_ESCAPE, 1);
    ::PostMessageW(view, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(frame); })) << "Escape left the drawings shown";

    ::PostMessageW(frame, WM_COMMAND, kWhiteboard, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(frame) && ::IsWindowVisible(ViewOf(frame)); }))
        << "no board shown";
    ASSERT_TRUE(RoundTrip(frame));
    EXPECT_FALSE(Layered(frame));
    RECT rc = {};
    ::GetWindowRect(ViewOf(frame), &rc);
    // Rows across the board's middle, away from the scroll bars: all white
    // once the board has painted.
    const int left = rc.left + 20, right = rc.left + (rc.right - rc.left) * 3 / 4;
    const int rows[] = {rc.top + 40, (rc.top + rc.bottom) / 2, rc.bottom - 60};
    Screenshot shot;
    const bool white = WaitUntil([&] {
        if (!shot.Take())
            return false;
        for (int y : rows)
            if (shot.InkedOnRow(left, right, y) != 0)
                return false;
        return true;
    });
    for (int y : rows)
        EXPECT_TRUE(white) << "row " << y << " of the board shows " << shot.InkedOnRow(left, right, y)
                           << " pixels that are not white";
    EXPECT_EQ(0u, quorvin.Exit(frame));
}
