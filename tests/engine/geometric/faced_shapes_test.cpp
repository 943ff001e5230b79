// The cube, bevel, corner and can: the faces they draw, in order, the
// pixels of a hollow cube, and the bounding-box hit area.
#include "Canvas.h"
#include "GeometricTestSupport.h"

#include "engine/geometric/FOCanShape.h"
#include "engine/geometric/FOFacedShapes.h"
#include "engine/model/FODataModel.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Records every polygon the shape fills instead of drawing it.
template<class Base> class Recording : public Base
{
public:
    std::vector<Pts> polygons;
    std::vector<COLORREF> colours;
    void FillPolygon(CDC* pDC, POINT* pts, int n, COLORREF c1, COLORREF c2, int nFillType) override
    {
        (void)pDC;
        (void)c2;
        (void)nFillType;
        polygons.push_back(ToPts(pts, n));
        colours.push_back(c1);
    }
};

template<class T> std::vector<Pts> FacesOver(const RECT& rc)
{
    Recording<T> shape;
    shape.AddRef();
    shape.Create(rc, CString());
    shape.GetDefaultProperty()->SetShadow(FALSE);
    Canvas canvas(10, 10);
    shape.OnDraw(canvas.dc());
    for (COLORREF c : shape.colours)
        EXPECT_EQ(shape.GetDefaultProperty()->GetFillColor(), c);
    return shape.polygons;
}
}

TEST(FacedShapes, FacesAreDrawnInOrderEachWithTheSameFill)
{
    const CRect rc(0, 0, 1000, 600);
    EXPECT_EQ((std::vector<Pts>{{{250, 0}, {1000, 0}, {750, 150}, {0, 150}},
                                {{0, 150}, {750, 150}, {750, 600}, {0, 600}},
                                {{750, 150}, {1000, 0}, {1000, 450}, {750, 600}}}),
              FacesOver<CFOCubeShape>(rc));
    const std::vector<Pts> bevel = FacesOver<CFOBevelShape>(rc);
    ASSERT_EQ(5u, bevel.size());
    EXPECT_EQ((Pts{{0, 0}, {100, 100}, {100, 500}, {0, 600}}), bevel[0]);
    EXPECT_EQ((Pts{{100, 100}, {900, 100}, {900, 500}, {100, 500}}), bevel[4]);
    EXPECT_EQ((std::vector<Pts>{{{0, 0}, {1000, 0}, {1000, 525}, {900, 525}, {875, 600}, {0, 600}},
                                {{1000, 525}, {875, 600}, {900, 525}}}),
              FacesOver<CFOCornerShape>(rc));
}

TEST(FacedShapes, AHollowCubeShowsOnlyItsNineVisibleEdges)
{
    Owned cube(MadeOver("CFOCubeShape", CRect(10, 10, 110, 70)));
    PlainStyle(*cube.shape, 0);
    Canvas canvas(130, 90);
    cube.shape->OnDraw(canvas.dc());
    // Visible edges: 0-1, 1-2, 5-6, 6-7, 4-5 at their middles.
    for (CPoint p : {CPoint(72, 10), CPoint(110, 32), CPoint(85, 47), CPoint(47, 70), CPoint(47, 25)})
        EXPECT_EQ(kBlack, canvas.at(p.x, p.y)) << p.x << "," << p.y;
    // The three back edges 2-3, 3-0 and 3-7 stay hidden.
    for (CPoint p : {CPoint(60, 55), CPoint(100, 55), CPoint(35, 40), CPoint(22, 62)})
        EXPECT_EQ(kWhite, canvas.at(p.x, p.y)) << p.x << "," << p.y;

    // Filled, every face takes the fill colour.
    PlainStyle(*cube.shape, 1, kBlue);
    cube.shape->OnDraw(canvas.dc());
    for (CPoint p : {CPoint(60, 17), CPoint(47, 47), CPoint(97, 40)})
        EXPECT_EQ(kBlue, canvas.at(p.x, p.y)) << p.x << "," << p.y;
    // Beside the faces nothing is drawn.
    EXPECT_EQ(kWhite, canvas.at(15, 15));
}

TEST(FacedShapes, TheDragOutlineShowsTheWholeWireFrame)
{
    Owned cube(MadeOver("CFOCubeShape", CRect(10, 10, 110, 70)));
    Canvas canvas(130, 90);
    cube.shape->DrawTrackOutline(canvas.dc());
    // The hidden back edges 3-0 and 2-3 are shown while dragging (a dotted
    // pen: one of two neighbours is set).
    EXPECT_TRUE(canvas.at(35, 40) == kBlack || canvas.at(35, 41) == kBlack);
    EXPECT_TRUE(canvas.at(60, 55) == kBlack || canvas.at(61, 55) == kBlack);
    // Drawn twice, the outline is gone again.
    cube.shape->DrawTrackOutline(canvas.dc());
    EXPECT_TRUE(canvas.All(kWhite));

    Owned corner(MadeOver("CFOCornerShape", CRect(10, 10, 110, 90)));
    corner.shape->DrawTrackOutline(canvas.dc());
    EXPECT_FALSE(canvas.All(kWhite));
    Owned can(MadeOver("CFOCanShape", CRect(10, 10, 110, 70)));
    Canvas canCanvas(130, 90);
    can.shape->DrawTrackOutline(canCanvas.dc());
    EXPECT_FALSE(canCanvas.All(kWhite));
}

TEST(FacedShapes, TheCanFillsItsBodyAndItsTopEllipse)
{
    Owned can(MadeOver("CFOCanShape", CRect(10, 10, 210, 110)));
    PlainStyle(*can.shape, 1, kBlue);
    Canvas canvas(230, 130);
    can.shape->OnDraw(canvas.dc());
    // Inside the top ellipse, inside the body, inside the bottom's lower
    // half; outside beside the top ellipse's ends and below the bottom.
    EXPECT_EQ(kBlue, canvas.at(110, 20));
    EXPECT_EQ(kBlue, canvas.at(110, 60));
    EXPECT_EQ(kBlue, canvas.at(110, 105));
    EXPECT_EQ(kWhite, canvas.at(12, 12));
    EXPECT_EQ(kWhite, canvas.at(12, 108));
    // The top ellipse's lower rim is drawn over the body.
    EXPECT_EQ(kBlack, canvas.at(110, 30));

    // A gradient fills exactly the body and then the top again.
    PlainStyle(*can.shape, 42, RGB(255, 0, 0));
    Canvas gradient(230, 130);
    can.shape->OnDraw(gradient.dc());
    EXPECT_NE(kWhite, gradient.at(110, 60));
    EXPECT_EQ(kWhite, gradient.at(12, 108));
}

TEST(FacedShapes, AClickAnywhereInTheBoundingBoxHits)
{
    Owned corner(MadeOver("CFOCornerShape", CRect(0, 0, 1000, 600)));
    // Outside the folded-off corner of the outline, inside the box.
    EXPECT_TRUE(corner.shape->GetArea()->PtInArea(990, 590, 0));
    EXPECT_FALSE(corner.shape->GetArea()->PtInArea(1010, 590, 0));
    EXPECT_EQ(CRect(0, 0, 1000, 600), corner.shape->GetRect());

    // Through the page, as the view asks.
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 2000, 2000));
    page.CreateShape(61, CRect(0, 0, 1000, 600), CString());
    ASSERT_EQ(1, page.GetShapeCount());
    EXPECT_NE(nullptr, page.HitTestShape(CPoint(990, 590)));
    EXPECT_EQ(nullptr, page.HitTestShape(CPoint(1100, 700)));

    // The cube's empty triangle beside its faces hits as well; the diamond
    // is hit only inside its outline.
    Owned cube(MadeOver("CFOCubeShape", CRect(0, 0, 1000, 600)));
    EXPECT_TRUE(cube.shape->GetArea()->PtInArea(20, 20, 0));
    Owned diamond(MadeOver("CFODiamondShape", CRect(0, 0, 1000, 600)));
    EXPECT_FALSE(diamond.shape->GetArea()->PtInArea(20, 20, 0));
    EXPECT_TRUE(diamond.shape->GetArea()->PtInArea(500, 300, 0));
    // Its saved area is the outline alone: four edges.
    EXPECT_EQ(4, diamond.shape->GetArea(TRUE)->GetCount());
    EXPECT_FALSE(diamond.shape->GetArea(TRUE)->PtInArea(500, 300, 0));
    EXPECT_TRUE(diamond.shape->GetArea(TRUE)->PtInArea(250, 150, 2));
}
