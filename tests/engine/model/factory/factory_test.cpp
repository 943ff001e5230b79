// Shapes made by type code at a click or a drag, their names, and the codes
// that make nothing.
#include "tests/engine/model/undo/UndoTestSupport.h"

#include "engine/lines/FOConnectorLinks.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/model/FOCompActions.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"

#include <gtest/gtest.h>

namespace {
const int kRect = 30;
const int kText = 2;
const int kPort = 90;

// The shape the factory makes, released at the end of the test.
struct Made
{
    // Takes over the caller's reference without adding one, so a Made must not be copied: both
    // copies would release the shape.
    explicit Made(CFODrawShape* p) : shape(p) {}
    // The shape is null when the factory made nothing, and a failed ASSERT_NE on it still runs
    // this.
    ~Made()
    {
        if (shape)
            shape->Release();
    }
    CFODrawShape* shape;
};

FO_VALUE IntValue(int n)
{
    FO_VALUE value;
    FOSetIntValue(value, n);
    return value;
}

// A page whose list is filled directly, as loading fills it.
class CLoadedPage : public CFODataModel
{
public:
    // Goes past AddShape and InsertShape, so the shape gets no tab number from the page and no
    // undo step is recorded.
    void AppendAsLoaded(CFODrawShape* p) { m_shapes.AddTail(p); }
};

CString NameOf(const CFODrawShape* p)
{
    return p->GetDefaultProperty()->GetName();
}
}

TEST(ShapeFactory, AClickGivesTheCodesDefaultBoxAroundIt)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 1000, 800));
    // A click is a rectangle without width or height.
    Made rect(page.DoCreateShapeByType(kRect, CRect(300, 200, 300, 200), CString()));
    ASSERT_NE(nullptr, rect.shape);
    // The default box reaches 70 to each side of the click: 300 - 70 = 230 and 200 + 70 = 270.
    EXPECT_EQ(CRect(230, 130, 370, 270), rect.shape->GetRect());
    EXPECT_EQ(kRect, rect.shape->GetDefaultProperty()->GetType());
    // The one reference belongs to the caller, as the page does not list a shape made this way.
    EXPECT_EQ(1, rect.shape->GetRefCount());

    Made port(page.DoCreateShapeByType(kPort, CRect(300, 200, 300, 200), CString()));
    ASSERT_NE(nullptr, port.shape);
    EXPECT_EQ(kPort, port.shape->GetDefaultProperty()->GetType());
}

TEST(ShapeFactory, TheTextShapeReachesTenAboveAndElevenBelowTheClick)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 1000, 800));
    Made text(page.DoCreateShapeByType(kText, CRect(300, 200, 300, 200), CString()));
    ASSERT_NE(nullptr, dynamic_cast<CFOStaticShape*>(text.shape));
    const CRect rc = text.shape->GetRect();
    EXPECT_EQ(190, rc.top);
    // The box begins 25 left of the click and 10 above it: 300 - 25 = 275 and 200 - 10 = 190.
    EXPECT_EQ(275, rc.left);
    EXPECT_EQ(CString(L"Static"), text.shape->GetDefaultProperty()->GetCaption());
}

TEST(ShapeFactory, WhatCountsAsATinyDrag)
{
    struct Case
    {
        CRect drag;
        bool tiny;
    };
    // A drag is tiny when it is at most 10 wide and less than 20 high, measured after putting its
    // corners in order, or when it has no height at all, however wide it is.
    const Case cases[] = {
        {CRect(100, 100, 110, 119), true},   // 10 x 19
        {CRect(100, 100, 111, 119), false},  // 11 wide
        {CRect(100, 100, 110, 120), false},  // 20 high
        {CRect(100, 100, 400, 100), true},   // a line: no height
        {CRect(110, 119, 100, 100), true},   // dragged up and left
        {CRect(400, 300, 100, 100), false},  // a large drag the other way
    };
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 1000, 800));
    for (const Case& c : cases)
    {
        Made made(page.DoCreateShapeByType(kRect, c.drag, CString()));
        ASSERT_NE(nullptr, made.shape);
        // A shape from a large drag gets the rectangle in normal order, but a tiny one uses the
        // corners as given. For the drag from (110, 119) to (100, 100) the box is therefore 40,
        // 49, 180, 189, around the point where it began.
        CRect normal(c.drag);
        normal.NormalizeRect();
        // The box is centred on the caller's first corner.
        const CRect expected = c.tiny ? CRect(c.drag.left - 70, c.drag.top - 70, c.drag.left + 70, c.drag.top + 70)
                                      : normal;
        EXPECT_EQ(expected, made.shape->GetRect()) << c.drag.left << "," << c.drag.top << " " << c.drag.right
                                                   << "," << c.drag.bottom;
    }
}

TEST(ShapeFactory, KeepInsidePushesTheDefaultBoxOntoTheCanvas)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 500, 400));
    page.SetKeepInside(TRUE);
    Made left(page.DoCreateShapeByType(kRect, CRect(0, 200, 0, 200), CString()));
    // Around the click the box would start at -70, so it moves right by 70 and keeps its size of
    // 140.
    EXPECT_EQ(CRect(0, 130, 140, 270), left.shape->GetRect());
    Made corner(page.DoCreateShapeByType(kRect, CRect(490, 395, 490, 395), CString()));
    // Here it would end at 560 and 465 on a canvas of 500 by 400, so it moves back by 60 and 65.
    EXPECT_EQ(CRect(360, 260, 500, 400), corner.shape->GetRect());
    // A real drag is taken as it is, even off the canvas.
    Made dragged(page.DoCreateShapeByType(kRect, CRect(-50, -50, 100, 100), CString()));
    EXPECT_EQ(CRect(-50, -50, 100, 100), dragged.shape->GetRect());

    page.SetKeepInside(FALSE);
    Made off(page.DoCreateShapeByType(kRect, CRect(0, 200, 0, 200), CString()));
    EXPECT_EQ(-70, off.shape->GetRect().left);
}

TEST(ShapeFactory, CodesWithoutAClassMakeNothing)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 500, 400));
    // No code, gaps of the table, codes made by other means, a picture
    // without a path, negative and unknown codes.
    for (int nType : {0, 25, 26, 31, 34, 38, 89, 91, 22, 33, 35, -1, 999})
        EXPECT_EQ(nullptr, page.DoCreateShapeByType(nType, CRect(10, 10, 200, 200), CString())) << nType;
}

TEST(ShapeFactory, CreateShapeIsOneAddShapeStep)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 500, 400));
    // Cleared first, so that the flag read further down can only have been set by CreateShape.
    page.SetModifiedFlag(FALSE);
    page.CreateShape(kRect, CRect(10, 10, 100, 100), CString());
    ASSERT_EQ(1, page.GetShapeCount());
    CFODrawShape* pShape = page.GetShapes().GetHead();
    EXPECT_EQ(&page, pShape->GetModel());
    EXPECT_EQ(1, page.GetUndoCount());
    EXPECT_EQ(CString(L"Add Shape"), DescriptionOf(page.PeekUndo()));
    // The page's list and the recorded step hold it; the factory's own
    // reference is gone.
    EXPECT_EQ(2, pShape->GetRefCount());
    EXPECT_EQ(1, TabOrderOf(pShape));
    EXPECT_TRUE(page.GetModifiedFlag());
    page.Undo();
    EXPECT_EQ(0, page.GetShapeCount());

    // A code without a class adds nothing but still marks the page.
    page.ClearUndoRedo();
    // The history was emptied above as well, so any step counted below would come from this call.
    page.SetModifiedFlag(FALSE);
    page.CreateShape(25, CRect(10, 10, 100, 100), CString());
    EXPECT_EQ(0, page.GetShapeCount());
    EXPECT_EQ(0, page.GetUndoCount());
    EXPECT_TRUE(page.GetModifiedFlag());
}

TEST(ShapeFactory, NumberedNamesReuseAFreedNumber)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 500, 400));
    page.SetNumberedNames(TRUE);
    page.CreateShape(kRect, CRect(10, 10, 100, 100), CString());
    page.CreateShape(kRect, CRect(10, 10, 100, 100), CString());
    std::vector<CFODrawShape*> shapes = ShapesOf(page);
    ASSERT_EQ(2u, shapes.size());
    EXPECT_EQ(CString(L"Rectangle1"), NameOf(shapes[0]));
    EXPECT_EQ(CString(L"Rectangle2"), NameOf(shapes[1]));
    // Number 1 becomes free while 2 is still in use; the next shape takes the lowest free number,
    // not 3.
    page.RemoveShape(shapes[0]);
    page.CreateShape(kRect, CRect(10, 10, 100, 100), CString());
    EXPECT_EQ(CString(L"Rectangle1"), NameOf(page.GetShapes().GetTail()));

    page.SetNumberedNames(FALSE);
    page.CreateShape(kRect, CRect(10, 10, 100, 100), CString());
    EXPECT_EQ(CString(L"Rectangle"), NameOf(page.GetShapes().GetTail()));
}

TEST(ShapeFactory, NumberedCaptionsLeaveTheCaptionOfAPortNumbered)
{
    CFODataModel page;
    page.SetNumberedCaptions(TRUE);
    page.CreatePort(kPort, 40, 50);
    ASSERT_EQ(1, page.GetShapeCount());
    CFOPortShape* pPort = dynamic_cast<CFOPortShape*>(page.GetShapes().GetHead());
    ASSERT_NE(nullptr, pPort);
    EXPECT_EQ(CPoint(40, 50), pPort->GetPosition());
    // The caption is numbered like any other when the setting is on, and the port stays centred on
    // the given point, not on a default box.
    EXPECT_EQ(CString(L"Port1"), pPort->GetDefaultProperty()->GetCaption());
    EXPECT_EQ(1, page.GetUndoCount());
}

TEST(ShapeFactory, ACompositeClickIsCentredOnTheClickWithItsOwnSize)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 500, 400));
    CArray<FOPortPosition> ports;
    ports.Add(FOPortPosition{0.5, 0.0});
    ports.Add(FOPortPosition{0.5, 1.0});
    // The composite's own size comes from the dragged rectangle it is made
    // in, so a click makes it 1 by 1 at the click.
    CRect drag(100, 100, 100, 100);
    // Code 34 makes nothing through DoCreateShapeByType; a composite is made by this call, which
    // also takes its ports.
    page.CreateCompositeInRect(34, drag, ports, CString(), 0);
    ASSERT_EQ(1, page.GetShapeCount());
    CFOCompositeShape* pComposite = dynamic_cast<CFOCompositeShape*>(page.GetShapes().GetHead());
    ASSERT_NE(nullptr, pComposite);
    EXPECT_EQ(2, pComposite->GetPortCount());
    EXPECT_EQ(34, pComposite->GetDefaultProperty()->GetType());
    EXPECT_EQ(CString(L"Composite Shape"), pComposite->GetDefaultProperty()->GetName());

    CRect big(200, 250, 50, 50);
    // The caller's rectangle is put in normal order in place, which is why big itself is compared:
    // 200, 250, 50, 50 becomes 50, 50, 200, 250.
    page.CreateCompositeInRect(34, big, ports, CString(), 0);
    EXPECT_EQ(CRect(50, 50, 200, 250), big);
    EXPECT_EQ(CRect(50, 50, 200, 250), page.GetShapes().GetTail()->GetRect());
}

TEST(ShapeCreators, APenStrokeIsOneAddShapeStepWithTheNextTabNumber)
{
    CFODataModel page;
    InsertRow(page, 3);
    // Drops whatever steps the row has left, so that the count of one below belongs to the stroke
    // alone.
    page.ClearUndoRedo();
    page.SetModifiedFlag(FALSE);
    CArray<CPoint> points;
    for (int i = 0; i < 20; ++i)
        points.Add(CPoint(100 + 3 * i, 50 + (i * i) % 7));
    // The last argument asks for an arrow, which goes on the end of the stroke and not on its
    // start.
    page.CreateFreeLine(37, points, TRUE);

    ASSERT_EQ(4, page.GetShapeCount());
    CFODrawShape* pStroke = page.GetShapes().GetTail();
    EXPECT_EQ(37, pStroke->GetDefaultProperty()->GetType());
    EXPECT_EQ(20, pStroke->GetPointCount());
    // For i = 1 the loop gives 100 + 3 and 50 + 1.
    EXPECT_EQ(CPoint(103, 51), pStroke->GetPoint(1));
    EXPECT_EQ(4, TabOrderOf(pStroke));
    EXPECT_EQ(CString(L"Free Line"), pStroke->GetDefaultProperty()->GetName());
    EXPECT_EQ(CString(L"Free Line"), pStroke->GetDefaultProperty()->GetCaption());
    EXPECT_EQ(3, pStroke->GetDefaultProperty()->GetEndArrow());
    EXPECT_EQ(0, pStroke->GetDefaultProperty()->GetStartArrow());
    EXPECT_EQ(&page, pStroke->GetModel());
    EXPECT_EQ(2, pStroke->GetRefCount());  // the page's list and the step
    EXPECT_EQ(1, page.GetUndoCount());
    EXPECT_EQ(CString(L"Add Shape"), DescriptionOf(page.PeekUndo()));
    EXPECT_TRUE(page.GetModifiedFlag());

    page.Undo();
    EXPECT_EQ(3, page.GetShapeCount());
    page.Redo();
    // Redo brings back the same object and not a copy; the recorded step kept it alive while it
    // was off the page.
    EXPECT_EQ(pStroke, page.GetShapes().GetTail());
    EXPECT_EQ(4, TabOrderOf(pStroke));
}

TEST(ShapeCreators, TheToolsCodeNamesTheShapeAndTheClassGivesItsType)
{
    CFODataModel page;
    page.SetNumberedNames(TRUE);
    CArray<CPoint> points;
    points.Add(CPoint(0, 0));
    points.Add(CPoint(50, 10));
    points.Add(CPoint(90, 40));
    // Code 26 decides only the name here: the shape is called Poly Line but reports type 24, the
    // same as the plain line below.
    page.CreatePolyline(26, points, FALSE);
    const POINT two[2] = {{10, 10}, {60, 60}};
    page.CreateLine(24, two, 2, FALSE);
    std::vector<CFODrawShape*> shapes = ShapesOf(page);
    ASSERT_EQ(2u, shapes.size());
    EXPECT_EQ(24, shapes[0]->GetDefaultProperty()->GetType());
    EXPECT_EQ(CString(L"Poly Line1"), NameOf(shapes[0]));
    EXPECT_EQ(3, shapes[0]->GetPointCount());
    EXPECT_EQ(0, shapes[0]->GetDefaultProperty()->GetEndArrow());
    // Numbers are counted for each name separately, so the first Line is 1 although a Poly Line1
    // exists.
    EXPECT_EQ(CString(L"Line1"), NameOf(shapes[1]));
    EXPECT_EQ(CPoint(60, 60), shapes[1]->GetPoint(1));

    // A link code outside 91-94 makes nothing and leaves the page alone.
    page.SetModifiedFlag(FALSE);
    page.CreateLink(95, points, nullptr, nullptr, 1);
    EXPECT_EQ(2, page.GetShapeCount());
    EXPECT_FALSE(page.GetModifiedFlag());
}

TEST(ShapeCreators, CurvesPolygonsDimensionsBrushesAndLinks)
{
    CFODataModel page;
    page.SetNumberedCaptions(TRUE);
    CArray<CPoint> eight;
    for (int i = 0; i < 8; ++i)
        eight.Add(CPoint(10 * i, (i % 2) * 20));

    page.CreateBezierLine(28, eight, TRUE);
    CFODrawShape* pCurve = page.GetShapes().GetTail();
    EXPECT_EQ(28, pCurve->GetDefaultProperty()->GetType());
    // A chain of cubic curves needs one point and three more for each piece. Eight points give two
    // pieces, 1 + 2 x 3 = 7, and the one left over is not kept.
    EXPECT_EQ(7, pCurve->GetPointCount());
    EXPECT_EQ(3, pCurve->GetDefaultProperty()->GetEndArrow());
    EXPECT_EQ(CString(L"BezierLine1"), pCurve->GetDefaultProperty()->GetCaption());

    page.CreateClosedBezier(29, eight);
    EXPECT_EQ(7, page.GetShapes().GetTail()->GetPointCount());
    page.CreatePolygon(27, eight);
    // A polygon has no such rule and keeps all eight.
    EXPECT_EQ(8, page.GetShapes().GetTail()->GetPointCount());
    // Only numbered captions are switched on in this test, so names stay without a number.
    EXPECT_EQ(CString(L"Polygon"), NameOf(page.GetShapes().GetTail()));

    page.CreateDimLine(41, CPoint(0, 0), CPoint(100, 0), 20, TRUE);
    CFODrawShape* pDim = page.GetShapes().GetTail();
    EXPECT_EQ(41, pDim->GetDefaultProperty()->GetType());
    // The same TRUE that gives a curve one arrow at its end gives a dimension line one at both
    // ends.
    EXPECT_EQ(3, pDim->GetDefaultProperty()->GetStartArrow());
    EXPECT_EQ(3, pDim->GetDefaultProperty()->GetEndArrow());

    page.CreatePaintLine(43, 2, eight, 12);
    CFOPaintLineShape* pBrush = dynamic_cast<CFOPaintLineShape*>(page.GetShapes().GetTail());
    ASSERT_NE(nullptr, pBrush);
    EXPECT_EQ(2, pBrush->GetNibType());
    EXPECT_EQ(12, pBrush->GetNibSize());
    // The 12 goes to the nib; the pen's own width stays at 1.
    EXPECT_EQ(1, pBrush->GetDefaultProperty()->GetPenWidth());
    EXPECT_EQ(CString(L"Paint Brush"), NameOf(pBrush));

    // A link's caption stays empty even with numbered captions; it is added
    // as a link step.
    const int nSteps = page.GetUndoCount();
    // The arrow argument 2 puts an arrow on the start of the link.
    page.CreateLink(91, eight, nullptr, nullptr, 2);
    CFODrawShape* pLink = page.GetShapes().GetTail();
    EXPECT_EQ(91, pLink->GetDefaultProperty()->GetType());
    EXPECT_EQ(CString(), pLink->GetDefaultProperty()->GetCaption());
    EXPECT_EQ(CString(L"Link"), NameOf(pLink));
    EXPECT_EQ(3, pLink->GetDefaultProperty()->GetStartArrow());
    EXPECT_EQ(nSteps + 1, page.GetUndoCount());
    EXPECT_EQ(CString(L"Add Link Shape"), DescriptionOf(page.PeekUndo()));
    // The connector variants are made by their class names.
    page.CreateLink(92, eight, nullptr, nullptr, 0);
    CFODrawShape* pRouted = page.GetShapes().GetTail();
    EXPECT_NE(pLink, pRouted);
    EXPECT_NE(nullptr, dynamic_cast<CFOUpRightLinkShape*>(pRouted));
    EXPECT_EQ(92, pRouted->GetDefaultProperty()->GetType());

    // A Bezier without points is refused by the shape: nothing is added.
    const int nShapes = page.GetShapeCount();
    page.CreateBezierLine(28, CArray<CPoint>(), FALSE);
    EXPECT_EQ(nShapes, page.GetShapeCount());
}

TEST(ShapeFactory, LinesFromTheFactoryGetTheirBoxAtAClick)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 1000, 800));
    Made line(page.DoCreateShapeByType(37, CRect(300, 300, 300, 300), CString()));
    ASSERT_NE(nullptr, line.shape);
    // This code's default box reaches 100 to each side of the click, where the rectangle's reaches
    // 70.
    EXPECT_EQ(CRect(200, 200, 400, 400), line.shape->GetRect());
    EXPECT_EQ(CString(L"Free Line"), NameOf(line.shape));
}

TEST(ShapeCreators, TabNumbersStayRightWhateverIsRemoved)
{
    CFODataModel page;
    std::vector<CFODrawShape*> row = InsertRow(page, 5);
    // The middle shape leaves: the numbers behind it close up.
    page.RemoveShape(row[2]);
    // The row is numbered 1 to 5. With number 3 gone, 4 and 5 become 3 and 4.
    EXPECT_EQ(4, TabOrderOf(row[4]));
    CFORectShape* pNext = NewRect(0, 100);
    page.AddShape(pNext);
    EXPECT_EQ(5, TabOrderOf(pNext));
    page.Undo();
    // The shape leaves and comes back with the number it had, neither the next one up nor a
    // duplicate.
    page.Redo();
    EXPECT_EQ(5, TabOrderOf(pNext));

    // Numbers written directly, with gaps: the highest leaving makes the
    // page count again.
    page.SetShapePropValue(row[0], P_ID_TAB_ORDER, IntValue(1));
    page.SetShapePropValue(row[1], P_ID_TAB_ORDER, IntValue(5));
    page.SetShapePropValue(row[3], P_ID_TAB_ORDER, IntValue(3));
    page.SetShapePropValue(row[4], P_ID_TAB_ORDER, IntValue(2));
    page.SetShapePropValue(pNext, P_ID_TAB_ORDER, IntValue(9));
    page.RemoveShape(pNext);
    EXPECT_EQ(5, page.GetMaxTabOrder());
    CFORectShape* pLast = NewRect(0, 200);
    page.InsertShape(pLast);
    EXPECT_EQ(6, TabOrderOf(pLast));
    // NewRect gave the test a reference of its own beside those the page holds, and it is given
    // back here.
    pNext->Release();
    pLast->Release();
}

TEST(ShapeCreators, ShapesLoadedIntoTheListCountForTheNextTabNumber)
{
    CLoadedPage page;
    // Asked while the page is still empty, so that an answer of 0 remembered from this call would
    // show up as wrong below.
    EXPECT_EQ(0, page.GetMaxTabOrder());
    CFORectShape* pLoaded = NewRect(0, 0);
    // Written straight to the shape's properties, before it has a page.
    pLoaded->GetDefaultProperty()->SetTabOrder(7);
    page.AppendAsLoaded(pLoaded);
    CFORectShape* pNew = NewRect(0, 50);
    page.AddShape(pNew);
    // The page must look through its list to find the 7, since nothing announced that shape; 7 + 1
    // = 8.
    EXPECT_EQ(8, TabOrderOf(pNew));
    pLoaded->Release();
    pNew->Release();
}
