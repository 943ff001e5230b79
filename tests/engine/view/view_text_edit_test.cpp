// Where the in-place text editor puts a label's strip, without a window.
#include "engine/view/FOViewTextEdit.h"

#include <gtest/gtest.h>

TEST(CFOViewTextEdit, TheLabelStripRunsAcrossTheMiddleOfTheShapeAnEvenWidthWide)
{
    struct Row
    {
        CRect rcShape, want;
    } rows[] = {
        {CRect(0, 0, 100, 60), CRect(0, 14, 100, 46)},
        {CRect(50, 70, 151, 131), CRect(0, 14, 100, 46)}, // an odd width loses its last unit
        {CRect(0, 0, 40, 10), CRect(0, -11, 40, 21)},     // a low shape: the strip stands out of it
        {CRect(0, 0, 0, 0), CRect(0, -16, 0, 16)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.want, CFOViewTextEdit::LabelRect(r.rcShape)) << r.rcShape.Width() << "x" << r.rcShape.Height();
}
