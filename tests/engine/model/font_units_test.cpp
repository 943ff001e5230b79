// Font sizes converted without a device context come out as a memory DC like
// the screen gives them.
#include "engine/base/FOFontUnits.h"

#include "framework/DC.h"

#include <gtest/gtest.h>

TEST(FOFontUnits, WithoutADCTheScreenLikeMemoryDCAnswers)
{
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    for (int n : {-12, 0, 1, 2, 7, 10, 12, 72, 500})
    {
        for (BOOL bVertical : {FALSE, TRUE})
        {
            EXPECT_EQ(FOPointsToLogical(n, &screen, bVertical), FOPointsToLogical(n, nullptr, bVertical)) << n;
            EXPECT_EQ(FOLogicalToPoints(n, &screen, bVertical), FOLogicalToPoints(n, nullptr, bVertical)) << n;
        }
    }
    // Not a failure answered alike on both sides: 12 points are a sixth of an inch.
    const int dpi = screen.GetDeviceCaps(LOGPIXELSY);
    ASSERT_GT(dpi, 0);
    EXPECT_EQ(dpi / 6, FOPointsToLogical(12, nullptr, TRUE));
}
