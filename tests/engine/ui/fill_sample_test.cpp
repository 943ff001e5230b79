// The fill dialogs' sample box: what it shows for hollow, solid, hatch,
// gradient and texture fills, and that every change repaints it.
#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FOFillSampleButton.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

namespace {
class FillSample : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Make(100, 100));
        ASSERT_TRUE(m_sample.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 110, 70), &m_owner, 28321));
    }
    void TearDown() override
    {
        m_sample.DestroyWindow();
        m_owner.DestroyWindow();
    }
    int Count(COLORREF cr)
    {
        m_sample.UpdateWindow();
        CClientDC dc(&m_sample);
        int n = 0;
        for (int y = 4; y < 56; ++y)
            for (int x = 4; x < 96; ++x)
                n += dc.GetPixel(x, y) == cr ? 1 : 0;
        return n;
    }
    NoteOwner m_owner;
    CFOFillSampleButton m_sample;
};
} // namespace

TEST_F(FillSample, ShowsEachKindOfFill)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 128, 255), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    // None: a white box in a black frame.
    m_sample.SetFillType(0);
    EXPECT_GT(Count(white), 3000);
    EXPECT_EQ(black, PixelAt(m_sample, CPoint(2, 30)));
    EXPECT_EQ(white, PixelAt(m_sample, CPoint(6, 30)));
    // Type 2 is the pattern colour, type 1 the fill colour.
    m_sample.SetFillType(2);
    EXPECT_GT(Count(blue), 4000);
    EXPECT_EQ(0, Count(red));
    m_sample.SetFillType(1);
    EXPECT_GT(Count(red), 4000);
    // A hatch: pattern-colour lines on the fill colour.
    m_sample.SetFillType(36 + 4);
    EXPECT_GT(Count(blue), 100);
    EXPECT_GT(Count(red), 1000);
    // A colour change repaints at once.
    m_sample.SetFillColor(RGB(0, 255, 0));
    EXPECT_EQ(0, Count(red));
    EXPECT_GT(Count(RGB(0, 255, 0)), 1000);
    // A texture: the sunken border inside the black frame.
    m_sample.SetFillType(62 + 3);
    EXPECT_EQ(black, PixelAt(m_sample, CPoint(2, 30)));
    EXPECT_EQ(black, PixelAt(m_sample, CPoint(3, 30)));                      // the well's dark inner ring
    EXPECT_EQ(FOGetGlobals().clrBtnFace, PixelAt(m_sample, CPoint(96, 30))); // and its light one
    EXPECT_NE(black, PixelAt(m_sample, CPoint(4, 30)));
    // A gradient between the two colours.
    m_sample.SetFillColor(red);
    m_sample.SetFillType(42);
    const COLORREF a = PixelAt(m_sample, CPoint(5, 30)), b = PixelAt(m_sample, CPoint(94, 30));
    const COLORREF c = PixelAt(m_sample, CPoint(50, 5)), d = PixelAt(m_sample, CPoint(50, 54));
    EXPECT_TRUE(a != b || c != d);
    EXPECT_GT(GetRValue(a) + GetRValue(b) + GetRValue(c) + GetRValue(d), 0);
}
