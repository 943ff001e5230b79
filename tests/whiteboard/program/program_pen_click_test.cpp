// The real Quorvin with real input on the X display: a press and release of
// the armed pen that never leaves the spot makes nothing, so nothing of it
// may stay on the board the presenter sees. The pen then still draws.
#include "StartedQuorvin.h"
#include "RootScreenshot.h"
#include "SavedStrokes.h"
#include "XPointer.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pixels in the square of half side r around (x, y) that are not white.
int InkedAround(const Screenshot& shot, int x, int y, int r)
{
    int inked = 0;
    for (int row = y - r; row <= y + r; ++row)
        inked += shot.InkedOnRow(x - r, x + r, row);
    return inked;
}

} // namespace

class QuorvinPenClick : public StartedQuorvinXBoard
{
};

TEST_F(QuorvinPenClick, AClickOfThePenLeavesTheBoardClean)
{
    ASSERT_TRUE(RoundTrip(view));
    RECT rc = {};
    ::GetWindowRect(view, &rc);
    const int y = rc.top + (rc.bottom - rc.top) / 3;
    const int x0 = rc.left + (rc.right - rc.left) / 4;
    ASSERT_TRUE(ArmPenWithP(x0, y)) << "P did not arm the pen";

    // A still click, and one that wavers less than the pen's dropping
    // distance: neither is a stroke.
    struct Case
    {
        const char* name;
        int x;
        int wobble;
    };
    const Case cases[] = {
        {"still click", x0, 0},
        {"wavering click", x0 + 60, 2},
    };
    for (const Case& c : cases) {
        std::wstring press = L"mousemove " + Num(c.x) + L" " + Num(y) + L" mousedown 1";
        if (c.wobble)
            press += L" mousemove " + Num(c.x + c.wobble) + L" " + Num(y + c.wobble) + L" sleep 0.05 mousemove " +
                     Num(c.x) + L" " + Num(y);
        ASSERT_TRUE(Xdotool(press + L" mouseup 1"));
        ASSERT_TRUE(quorvin.WaitForDragEnd()) << c.name << ": the release did not reach the program";
    }
    ASSERT_TRUE(RoundTrip(view));
    Screenshot shot;
    ASSERT_TRUE(shot.Take());
    for (const Case& c : cases)
        EXPECT_EQ(0, InkedAround(shot, c.x, y, 12)) << c.name << " left ink on the board";

    // The pen is still armed: a drag below draws.
    const int y2 = y + 80;
    std::wstring stroke = L"mousemove " + Num(x0) + L" " + Num(y2) + L" mousedown 1";
    for (int x = x0; x <= x0 + 200; x += 10)
        stroke += L" mousemove " + Num(x) + L" " + Num(y2) + L" sleep 0.02";
    ASSERT_TRUE(Xdotool(stroke + L" mouseup 1"));
    ASSERT_TRUE(quorvin.WaitForDragEnd()) << "the release did not reach the program";
    EXPECT_TRUE(WaitUntil([&] { return shot.Take() && shot.InkedOnRow(x0 + 10, x0 + 190, y2) > 100; }))
        << "the pen no longer draws";

    const CString profile = folder.Path(L"Default.qvx");
    EXPECT_TRUE(QuorvinProcess::SaveProfile(frame, profile));
    EXPECT_EQ(0u, quorvin.Exit(frame));
    EXPECT_EQ(1, StrokesOnPage(profile)) << "the clicks made strokes";
}
