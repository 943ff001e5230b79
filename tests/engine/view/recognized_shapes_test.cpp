// The recognition pen over a real view: a rough rectangle, circle and
// diamond become the rounded rectangle, ellipse and diamond shapes, in the
// pen's colour and width.
#include "ViewTestSupport.h"

#include "engine/geometric/FOEllipseShape.h"
#include "engine/geometric/FOOutlineShapes.h"
#include "engine/geometric/FORoundRectShape.h"
#include "engine/base/DefaultShapeStyle.h"
#include "ScratchFolder.h"

#include <cmath>

using namespace viewtest;

namespace {
class RecognizedShapes : public ViewFixture<>
{
protected:
    void SetUp() override
    {
        // The base fixture comes first. The default style is set through free functions, not on
        // the page, so it is saved before the change and put back in TearDown, or later tests
        // could draw with this pen.
        ViewFixture<>::SetUp();
        FOGetDefaultStyle(m_saved);
        DefaultShapeStyle pen = m_saved;
        pen.m_crPenColor = kRed;
        pen.m_nPenWidth = 4;
        FOSetDefaultStyle(pen);
    }
    void TearDown() override
    {
        FOSetDefaultStyle(m_saved);
        ViewFixture<>::TearDown();
    }
    // A stroke of the recognition pen through the points, in steps of
    // about ten pixels.
    void Stroke(const std::vector<CPoint>& path)
    {
        View().ArmTool(0, FO_STATE_RECOGNIZE_ARMED);
        Down(path[0].x, path[0].y);
        for (size_t s = 1; s < path.size(); ++s)
        {
            const double dx = path[s].x - path[s - 1].x, dy = path[s].y - path[s - 1].y;
            // The count is rounded down but is at least one, so a short or zero-length side still
            // sends one Move and does not divide by 0. From (60, 60) to (300, 64) the length is
            // about 240, giving 24 moves. Each is measured from the corner rather than the last
            // point, so rounding does not add up and the last lands on the next corner.
            const int n = std::max(1, static_cast<int>(std::sqrt(dx * dx + dy * dy) / 10));
            for (int i = 1; i <= n; ++i)
                Move(static_cast<int>(std::lround(path[s - 1].x + dx * i / n)),
                     static_cast<int>(std::lround(path[s - 1].y + dy * i / n)));
        }
        Up(path.back().x, path.back().y);
    }
    CFODrawShape* Last() { return m_page.GetShapes().GetTail(); }
    void ExpectPen(CFODrawShape* pShape)
    {
        EXPECT_EQ(kRed, pShape->GetDefaultProperty()->GetPenColor());
        EXPECT_EQ(4, pShape->GetDefaultProperty()->GetPenWidth());
    }

    DefaultShapeStyle m_saved;
};
}

TEST_F(RecognizedShapes, ARoughRectangleBecomesARoundedRectangleInItsBox)
{
    // The corners miss a true box by up to four pixels, and the fifth point ends near the first,
    // not on it; the checks on the box allow six.
    Stroke({{60, 60}, {300, 64}, {298, 220}, {62, 218}, {64, 62}});
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFORoundRectShape* pRound = dynamic_cast<CFORoundRectShape*>(Last());
    ASSERT_NE(nullptr, pRound);
    ExpectPen(pRound);
    const CRect rc = pRound->GetRect();
    EXPECT_NEAR(60, rc.left, 6);
    EXPECT_NEAR(300, rc.right, 6);
    EXPECT_NEAR(60, rc.top, 6);
    EXPECT_NEAR(220, rc.bottom, 6);
    EXPECT_EQ(1, m_page.GetUndoCount());
    // Drawn on the page: the left edge in the pen's colour, between the
    // rounded corners and away from the selection handle at its middle.
    EXPECT_EQ(kRed, Pixel(rc.left + 1, rc.top + 60));
}

TEST_F(RecognizedShapes, ARoundStrokeBecomesAnEllipse)
{
    std::vector<CPoint> circle;
    // Counts to 90 inclusive, so the last point repeats the first at (320, 150) and closes the
    // circle; the steps of 4 degrees are about 8 pixels, one Move each.
    for (int i = 0; i <= 90; ++i)
    {
        const double a = 2 * 3.14159265 * i / 90;
        circle.push_back(CPoint(200 + static_cast<int>(std::lround(120 * std::cos(a))),
                                150 + static_cast<int>(std::lround(120 * std::sin(a)))));
    }
    Stroke(circle);
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFOEllipseShape* pEllipse = dynamic_cast<CFOEllipseShape*>(Last());
    ASSERT_NE(nullptr, pEllipse) << Last()->GetRuntimeClass()->m_lpszClassName;
    ExpectPen(pEllipse);
    EXPECT_EQ(13, pEllipse->GetPointCount());
    EXPECT_NEAR(80, pEllipse->GetRect().left, 6);
    EXPECT_NEAR(320, pEllipse->GetRect().right, 6);
}

TEST_F(RecognizedShapes, AnEqualSidedVBecomesADiamond)
{
    Stroke({{100, 250}, {180, 90}, {260, 250}});
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFODiamondShape* pDiamond = dynamic_cast<CFODiamondShape*>(Last());
    ASSERT_NE(nullptr, pDiamond);
    ExpectPen(pDiamond);
    EXPECT_EQ(5, pDiamond->GetPointCount());
}

TEST_F(RecognizedShapes, DraggingTheCornerMarkSetsTheRadiiAndUndoes)
{
    // The box is 240 by 200 with its centre at (170, 150). The mark starts at the top left corner
    // plus the radii, 60 and 50, which is (110, 100).
    m_page.CreateShape(40, CRect(50, 50, 290, 250), CString());
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFORoundRectShape* pRound = dynamic_cast<CFORoundRectShape*>(Last());
    ASSERT_NE(nullptr, pRound);
    ASSERT_EQ(CPoint(110, 100), pRound->GetAnchor());
    // Selects the shape at a point clear of the mark, so that the next press at (110, 100) can
    // grab it.
    Click(170, 200);
    ASSERT_EQ(1, View().GetSelection().GetCount());

    // Past the centre, the mark stops there.
    Down(110, 100);
    Move(200, 180);
    Move(260, 240);
    Up(260, 240);
    // Held at the centre although the pointer reached (260, 240), so the radii are half the box,
    // 120 and 100. One undo takes back both moves.
    EXPECT_EQ(CPoint(170, 150), pRound->GetAnchor());
    EXPECT_EQ(CSize(120, 100), pRound->GetRadii());
    m_page.Undo();
    EXPECT_EQ(CPoint(110, 100), pRound->GetAnchor());
    EXPECT_EQ(CSize(60, 50), pRound->GetRadii());
}

TEST_F(RecognizedShapes, ASelectionFileKeepsEveryGeometricClassAndItsPoints)
{
    // Two codes and the run 51 to 71 make the 23 shapes asserted below; a code added here must
    // raise that count.
    const int codes[] = {23, 40, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
    int x = 10;
    for (int nType : codes)
    {
        m_page.CreateShape(nType, CRect(x, 20, x + 230, 280), CString());
        x += 30;
    }
    CFOCompList all;
    for (POSITION pos = m_page.GetShapes().GetHeadPosition(); pos;)
        all.AddTail(m_page.GetShapes().GetNext(pos));
    ASSERT_EQ(23, all.GetCount());

    ScratchFolder folder;
    const CString path = folder.Path(L"shapes.sel");
    ASSERT_TRUE(View().SaveSelectionToFile(path, all));
    CFOCompList loaded;
    ASSERT_TRUE(View().LoadShapesFromFile(path, loaded));
    ASSERT_EQ(all.GetCount(), loaded.GetCount());
    // Walks both lists in step; the loop would stop quietly at the shorter one, which is why the
    // counts are asserted equal first.
    for (POSITION a = all.GetHeadPosition(), b = loaded.GetHeadPosition(); a && b;)
    {
        CFODrawShape* pSaved = static_cast<CFODrawShape*>(all.GetNext(a));
        CFODrawShape* pLoaded = static_cast<CFODrawShape*>(loaded.GetNext(b));
        EXPECT_STREQ(pSaved->GetRuntimeClass()->m_lpszClassName, pLoaded->GetRuntimeClass()->m_lpszClassName);
        CArray<CPoint> p1, p2;
        pSaved->GetPoints(p1);
        pLoaded->GetPoints(p2);
        ASSERT_EQ(p1.GetSize(), p2.GetSize()) << pSaved->GetRuntimeClass()->m_lpszClassName;
        for (INT_PTR i = 0; i < p1.GetSize(); ++i)
            EXPECT_EQ(p1[i], p2[i]) << pSaved->GetRuntimeClass()->m_lpszClassName << " " << i;
    }
}
