// The table drawn into a memory canvas: every cell's text whatever the
// header flags, raised header cells only with the flags, grid lines only
// with theirs.
#include "Canvas.h"
#include "GridTestSupport.h"

#include "engine/controls/FOGridShape.h"
#include "engine/shapes/FOCompProperties.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

struct Picture
{
    std::vector<COLORREF> pixels;
    int cx;
    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y * cx + x)]; }
    // Whether any pixel of the rectangle's inside differs from white.
    bool Inked(const CRect& rc) const
    {
        for (int y = rc.top + 3; y < rc.bottom - 3; ++y)
            for (int x = rc.left + 3; x < rc.right - 3; ++x)
                if (at(x, y) != kWhite)
                    return true;
        return false;
    }
};

Picture Draw(CFOGridShape& grid)
{
    const int cx = 220, cy = 100;
    Canvas canvas(cx, cy);
    grid.OnDraw(canvas.dc());
    Picture picture{{}, cx};
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            picture.pixels.push_back(canvas.at(x, y));
    return picture;
}

CFOGridShape* NewTable()
{
    CFOGridShape* pGrid = new CFOGridShape;
    pGrid->CreateGrid(CRect(0, 0, 200, 80), 2, 2, CString());
    CFOCompProperties* pRecord = pGrid->GetDefaultProperty();
    pRecord->SetPenColor(kBlack);
    pRecord->SetShadow(FALSE);
    pRecord->ResetPen();
    pGrid->SetShadowFlag(FALSE);
    for (int i = 0; i < pGrid->GetCellCount(); ++i)
        pGrid->GetCellAt(i)->GetDefaultProperty()->SetShadow(FALSE);
    return pGrid;
}
}

TEST(GridDrawing, EveryCellDrawsAndOnlyTheFlagsAddHeadersAndLines)
{
    GridRef grid(NewTable());
    grid->m_bGridLines = FALSE;
    const Picture plain = Draw(*grid);
    // Each cell shows its text, headers or not.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(plain.Inked(grid->GetCellAt(i)->GetPositionRect())) << "cell " << i;
    // No line runs down the middle of the table between the texts.
    EXPECT_NE(kBlack, plain.at(100, 40));

    grid->m_bGridLines = TRUE;
    const Picture lined = Draw(*grid);
    EXPECT_EQ(kBlack, lined.at(100, 40));
    EXPECT_EQ(kBlack, lined.at(40, 40));
    EXPECT_EQ(kBlack, lined.at(5, 0));

    // The header row raises the top right cell with the button face.
    grid->m_bGridLines = FALSE;
    grid->m_bHeaderRow = TRUE;
    const Picture headed = Draw(*grid);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    int changedInHeader = 0, changedInBody = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            if (headed.at(x, y) != plain.at(x, y))
                ++(y <= 40 ? changedInHeader : changedInBody); // the corner edge reaches one unit down
    EXPECT_GT(changedInHeader, 0);
    EXPECT_EQ(0, changedInBody);
    bool bFace = false;
    for (int x = 101; x < 200 && !bFace; ++x)
        bFace = headed.at(x, 2) == face || headed.at(x, 38) == face;
    EXPECT_TRUE(bFace);
}
