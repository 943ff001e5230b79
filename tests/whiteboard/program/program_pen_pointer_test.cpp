// The real Quorvin's pen pointer as the X display shows it: the picture
// points where the ink starts, and it carries the pen's colour.
#include "QuorvinProcess.h"
#include "RootScreenshot.h"
#include "StartedQuorvin.h"
#include "XInput.h"
#include "XPointer.h"

#include <gtest/gtest.h>

using QuorvinPenPointer = StartedQuorvinActiveBoard;

TEST_F(QuorvinPenPointer, TheInkStartsWhereThePointerPointsAndThePointerShowsThePenColour)
{
    RECT rc = {};
    ::GetWindowRect(view, &rc);
    const int x0 = rc.left + (rc.right - rc.left) / 3, y = rc.top + (rc.bottom - rc.top) / 2;

    // The pen, in red (the first colour key).
    ASSERT_TRUE(XMove(x0, y));
    ASSERT_TRUE(XKey(L"p"));
    ASSERT_TRUE(XKey(L"1"));
    ASSERT_TRUE(XMove(x0 + 1, y));
    ASSERT_TRUE(XMove(x0, y));
    PointerPicture picture;
    EXPECT_TRUE(WaitUntil([&] { return ReadPointerPicture(picture) && picture.CountOf(RGB(255, 0, 0)) >= 4; }))
        << "the pointer does not show the pen's colour";
    const POINT tip = picture.Tip();
    EXPECT_EQ(tip.x, picture.xhot) << "the pointer's hot spot is not where its picture points";
    EXPECT_EQ(tip.y, picture.yhot) << "the pointer's hot spot is not where its picture points";

    // The stroke starts right at the pointer's position: at the hot spot.
    ASSERT_TRUE(XDrag(x0, y, x0 + 150, y));
    Screenshot shot;
    const auto inkedNear = [&](int x) {
        return shot.InkedOnRow(x - 2, x + 2, y - 1) + shot.InkedOnRow(x - 2, x + 2, y) +
               shot.InkedOnRow(x - 2, x + 2, y + 1);
    };
    EXPECT_TRUE(WaitUntil([&] { return shot.Take() && inkedNear(x0 + 75) > 0; })) << "no stroke shown";
    EXPECT_GT(inkedNear(x0 + 2), 0) << "the ink does not start at the pointer";
    EXPECT_EQ(0, inkedNear(x0 - 12)) << "ink before the pointer's position";
    EXPECT_EQ(0, shot.InkedOnRow(x0, x0 + 150, y + 21)) << "ink below the pointer";
}
