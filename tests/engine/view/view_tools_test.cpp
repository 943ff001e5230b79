// The creation tools' rules without a window, as tables: which state
// belongs to which tool, which tool command arms what and shows checked,
// and where a drawn or dragged point lands on the grid and the spots.
#include "engine/view/FOViewInput.h"
#include "engine/view/FOViewTools.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FORectShape.h"

#include <gtest/gtest.h>

// A drag tool or a collecting tool owns its armed state and the two after it, and the base
// functions bring any of the three back to the armed one. CURVE_ARMED + 2 therefore still belongs
// to the curve, while + 3 gives -1. No state here has both a drag base and a collecting base.
TEST(CFOViewTools, EveryToolStateBelongsToItsToolsArmedState)
{
    struct Row
    {
        int nState;
        int nDragBase, nPolyBase;
        BOOL bLine, bBox; // of the drag base
    } rows[] = {
        {FO_STATE_IDLE, -1, -1, FALSE, FALSE},
        {FO_STATE_ELLIPSE_ARMED, FO_STATE_ELLIPSE_ARMED, -1, FALSE, TRUE},
        {FO_STATE_ELLIPSE_DRAGGING, FO_STATE_ELLIPSE_ARMED, -1, FALSE, TRUE},
        {FO_STATE_BOX_PRESSED, FO_STATE_BOX_ARMED, -1, FALSE, TRUE},
        {FO_STATE_PORT_TOOL, -1, -1, FALSE, FALSE},
        {FO_STATE_ROUND_RECT_ARMED + 2, FO_STATE_ROUND_RECT_ARMED, -1, FALSE, TRUE},
        {FO_STATE_PLACE_ITEM_ARMED + 1, FO_STATE_PLACE_ITEM_ARMED, -1, FALSE, TRUE},
        {FO_STATE_LINE_DRAGGING, FO_STATE_LINE_ARMED, -1, TRUE, FALSE},
        {FO_STATE_DIM_LINE_ARMED + 1, FO_STATE_DIM_LINE_ARMED, -1, TRUE, FALSE},
        {FO_STATE_CURVE_ARMED + 2, FO_STATE_CURVE_ARMED, -1, TRUE, FALSE},
        {FO_STATE_CURVE_ARMED + 3, -1, -1, FALSE, FALSE},
        {FO_STATE_POLYLINE_COLLECTING, -1, FO_STATE_POLYLINE_ARMED, FALSE, FALSE},
        {FO_STATE_POLYGON_ARMED + 1, -1, FO_STATE_POLYGON_ARMED, FALSE, FALSE},
        {FO_STATE_BEZIER_ARMED + 2, -1, FO_STATE_BEZIER_ARMED, FALSE, FALSE},
        {FO_STATE_CLOSED_BEZIER_ARMED + 2, -1, FO_STATE_CLOSED_BEZIER_ARMED, FALSE, FALSE},
        {FO_STATE_CLOSED_BEZIER_ARMED + 3, -1, -1, FALSE, FALSE},
        {FO_STATE_PEN_ARMED, -1, -1, FALSE, FALSE},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.nDragBase, CFOViewTools::DragToolBase(r.nState)) << r.nState;
        EXPECT_EQ(r.nPolyBase, CFOViewTools::PolyToolBase(r.nState)) << r.nState;
        // The kind is asked of the base, not of the state itself. A base of -1 is neither a line
        // nor a box tool.
        EXPECT_EQ(r.bLine, CFOViewTools::IsLineToolBase(r.nDragBase)) << r.nState;
        EXPECT_EQ(r.bBox, CFOViewTools::IsBoxToolBase(r.nDragBase)) << r.nState;
    }
}

// The tables behind FindTool and FindLink share no command tried here, so a command is looked up
// in one and then in the other. An id that neither knows gives null from both, and so it never
// shows checked.
TEST(CFOViewTools, TheToolCommandArmedIsTheOneCheckedAndItsTwinWithTheOtherConstraintIsNot)
{
    // Every shape-tool command arms an armed state of its own tool.
    for (UINT nId : {41036u, 41039u, 41056u, 41095u, 41160u, 41179u, 41070u, 41159u, 41172u, 41174u, 41082u, 41084u,
                     41143u, 41173u, 41138u, 41083u, 41085u, 41086u, 41093u})
    {
        const FOToolArming* t = CFOViewTools::FindTool(nId);
        ASSERT_NE(nullptr, t) << nId;
        // An armed state is its own base. The port tool is let through by name because neither
        // base function claims its state.
        EXPECT_TRUE(t->nState == FO_STATE_PORT_TOOL || CFOViewTools::DragToolBase(t->nState) == t->nState ||
                    CFOViewTools::PolyToolBase(t->nState) == t->nState)
            << nId;
        EXPECT_EQ(nullptr, CFOViewTools::FindLink(nId)) << nId;
    }
    EXPECT_EQ(nullptr, CFOViewTools::FindTool(41155));
    ASSERT_NE(nullptr, CFOViewTools::FindLink(41155));
    EXPECT_EQ(nullptr, CFOViewTools::FindTool(1));
    EXPECT_EQ(nullptr, CFOViewTools::FindLink(1));

    struct Row
    {
        const char* what;
        UINT nArmed; // the command armed
        UINT nAsked;
        BOOL bChecked;
    } rows[] = {
        {"the rectangle", 41056, 41056, TRUE},
        {"another box tool", 41056, 41036, FALSE},
        {"the free text box", 41095, 41095, TRUE},
        {"the constrained text box's twin", 41095, 41160, FALSE},
        {"the constrained text box", 41160, 41160, TRUE},
        {"the free line", 41070, 41070, TRUE},
        {"the constrained line's twin", 41159, 41070, FALSE},
        // Other types check whatever the constraint.
        {"the line tool armed constrained", 41143, 41143, TRUE},
        {"the port tool", 41174, 41174, TRUE},
        {"the port tool while the rectangle is armed", 41056, 41174, FALSE},
        {"a link with its option", 41161, 41161, TRUE},
        {"the same link with another option", 41161, 41162, FALSE},
        {"a command of no tool", 41056, 1, FALSE},
    };
    for (const Row& r : rows)
    {
        CFOViewTools tools;
        // Arm keeps only the type and the constraint. The mouse state is held apart and handed to
        // IsToolChecked, so this test has to track both as a caller would.
        int nState = FO_STATE_IDLE;
        if (const FOToolArming* t = CFOViewTools::FindTool(r.nArmed))
        {
            tools.Arm(t->nType, t->bConstrain);
            nState = t->nState;
        }
        else if (const FOLinkArming* l = CFOViewTools::FindLink(r.nArmed))
        {
            tools.Arm(l->nType, l->bConstrain);
            // Links share one armed state, so the option is what tells them apart: 41161 shows
            // checked while 41162 does not. Arm does not take the option, so it is set separately.
            tools.m_nLinkOption = l->nOption;
            nState = FO_STATE_LINK_ARMED;
        }
        EXPECT_EQ(r.bChecked, tools.IsToolChecked(r.nAsked, nState)) << r.what;
        tools.Disarm();
        // Once disarmed and idle, even the command that was armed no longer shows checked.
        EXPECT_FALSE(tools.IsToolChecked(r.nAsked, FO_STATE_IDLE)) << r.what;
    }
}

// Each coordinate goes to the nearest multiple of its own spacing, and a half goes up: 15 on a
// grid of 10 gives 20, and 4 on a grid of 8 gives 8. With spacing 20, 29 is nearer to 20 than to
// 40. Negative points round by distance too, so -16 gives -20. A spacing of zero or less on one
// axis switches snapping off for both.
TEST(CFOViewTools, GridPointsRoundToTheNearestCrossingOnlyWhileTheGridSnaps)
{
    CFODataModel page;
    CFOFormProperties* pForm = page.GetFormProperties();
    ASSERT_NE(nullptr, pForm);
    struct Row
    {
        BOOL bSnap;
        int gx, gy;
        CPoint pt, want;
    } rows[] = {
        {TRUE, 10, 10, {14, 15}, {10, 20}},  {TRUE, 10, 10, {-14, -16}, {-10, -20}},
        {TRUE, 10, 20, {26, 29}, {30, 20}},  {TRUE, 8, 8, {3, 4}, {0, 8}},
        {FALSE, 10, 10, {14, 15}, {14, 15}}, {TRUE, 0, 10, {14, 15}, {14, 15}},
        {TRUE, 10, -1, {14, 15}, {14, 15}},
    };
    for (const Row& r : rows)
    {
        pForm->SetSnapToGrid(r.bSnap);
        pForm->SetGridX(r.gx);
        pForm->SetGridY(r.gy);
        EXPECT_EQ(r.want, CFOViewTools::GridPoint(pForm, r.pt.x, r.pt.y)) << r.pt.x << "," << r.pt.y;
    }
    // Without form properties there is no grid to ask, and the point comes back unchanged.
    EXPECT_EQ(CPoint(14, 15), CFOViewTools::GridPoint(nullptr, 14, 15));
}

// SnapPoint tries the grid first and then looks for a spot near the result, changing the point in
// place and returning which of the two caught it. Snapping is on throughout, so whether the grid
// is visible and whether the caller asks for it decide the grid's part. The grid flag is returned
// even if the point already lies on a crossing and does not move.
TEST(CFOViewTools, APointLandsOnTheShownGridThenOnASpotItsOwnShapesOnlyCountWhenAsked)
{
    CFODataModel page;
    CFOFormProperties* pForm = page.GetFormProperties();
    pForm->SetSnapToGrid(TRUE);
    pForm->SetGridX(10);
    pForm->SetGridY(10);
    CFORectShape* pRect = new CFORectShape;
    pRect->AddRef();
    // The corner lies 3 units off the crossing at (100, 200), so the result shows whether the grid
    // or the spot had the last word.
    pRect->Create(CRect(103, 203, 203, 303), CString());
    page.AddShape(pRect);
    CFOCompList selected;
    selected.AddTail(pRect);
    const CFOCompList none;

    struct Row
    {
        const char* what;
        // With bAllSpots FALSE the spots of the selected shapes are passed over, as otherwise a
        // dragged shape would catch on its own corners. Spots of unselected shapes still count.
        BOOL bGridShown, bSpots, bGrid, bAllSpots, bSelected;
        CPoint pt, want;
        // Grid and spot flags are combined when both act. (98, 198) goes to (100, 200), which is 3
        // from the corner on each axis and is caught. Without the grid step it would be 5 away on
        // each axis, and 5 on one axis is already out of reach in the row for (108, 203).
        int nFlags;
    } rows[] = {
        {"nothing catches", FALSE, FALSE, TRUE, TRUE, FALSE, {51, 52}, {51, 52}, FO_SNAP_NONE},
        {"the shown grid", TRUE, FALSE, TRUE, TRUE, FALSE, {51, 56}, {50, 60}, FO_SNAP_GRID},
        {"a hidden grid", FALSE, FALSE, TRUE, TRUE, FALSE, {51, 56}, {51, 56}, FO_SNAP_NONE},
        {"the grid not asked for", TRUE, FALSE, FALSE, TRUE, FALSE, {51, 56}, {51, 56}, FO_SNAP_NONE},
        {"the grid on a crossing", TRUE, FALSE, TRUE, TRUE, FALSE, {50, 60}, {50, 60}, FO_SNAP_GRID},
        {"a corner spot", FALSE, TRUE, TRUE, TRUE, FALSE, {105, 201}, {103, 203}, FO_SNAP_SPOT},
        {"spots off", FALSE, FALSE, TRUE, TRUE, FALSE, {105, 201}, {105, 201}, FO_SNAP_NONE},
        {"out of a spot's reach", FALSE, TRUE, TRUE, TRUE, FALSE, {108, 203}, {108, 203}, FO_SNAP_NONE},
        // The grid moves the point first: (100, 200) lies within reach of the corner.
        {"the grid then a spot", TRUE, TRUE, TRUE, TRUE, FALSE, {98, 198}, {103, 203}, FO_SNAP_GRID | FO_SNAP_SPOT},
        {"a selected shape's spot, all asked", FALSE, TRUE, TRUE, TRUE, TRUE, {105, 201}, {103, 203}, FO_SNAP_SPOT},
        {"a selected shape's own spot while dragged", FALSE, TRUE, TRUE, FALSE, TRUE, {105, 201}, {105, 201},
         FO_SNAP_NONE},
        {"an unselected shape while dragging", FALSE, TRUE, TRUE, FALSE, FALSE, {105, 201}, {103, 203}, FO_SNAP_SPOT},
    };
    for (const Row& r : rows)
    {
        pForm->SetGridVisible(r.bGridShown);
        CFOViewTools tools;
        tools.m_bSnapToSpots = r.bSpots;
        // A copy, because SnapPoint writes the landed point back into its argument.
        CPoint pt = r.pt;
        EXPECT_EQ(r.nFlags, tools.SnapPoint(&page, r.bSelected ? selected : none, pt, r.bGrid, r.bAllSpots)) << r.what;
        EXPECT_EQ(r.want, pt) << r.what;
    }
    CFOViewTools tools;
    tools.m_bSnapToSpots = TRUE;
    CPoint pt(105, 201);
    // A null page offers neither grid nor spots, so the point stays where it is.
    EXPECT_EQ(FO_SNAP_NONE, tools.SnapPoint(nullptr, none, pt, TRUE, TRUE));
    EXPECT_EQ(CPoint(105, 201), pt);
    // Gives back the reference taken with AddRef above, which kept the pointer good for the whole
    // table.
    pRect->Release();
}

// Tool types and shape types are different things: three line commands end in the same shape type
// 24. The arrow comes back through an output argument, and the axis rule is asked for separately
// from the tool type.
TEST(CFOViewTools, EachLineAndCurveCommandMakesTheShapeTypeItsToolStandsFor)
{
    // From the command, as a user arms it, to what the release makes.
    struct Row
    {
        UINT nId;
        int nMadeType;
        BOOL bArrow, bAxisOnly;
    } rows[] = {
        {41082, 24, FALSE, FALSE}, // line
        {41084, 24, TRUE, FALSE},  // arrow line: a plain line with an arrow
        {41143, 24, FALSE, TRUE},  // axis line: a plain line along an axis
    };
    for (const Row& r : rows)
    {
        const FOToolArming* t = CFOViewTools::FindTool(r.nId);
        ASSERT_NE(nullptr, t) << r.nId;
        // Starts as the opposite of the wanted value, so the check passes only if LineTypeOf
        // writes the flag both when there is an arrow and when there is none.
        BOOL bArrow = !r.bArrow;
        EXPECT_EQ(r.nMadeType, CFOViewTools::LineTypeOf(t->nType, bArrow)) << r.nId;
        EXPECT_EQ(r.bArrow, bArrow) << r.nId;
        EXPECT_EQ(r.bAxisOnly, CFOViewTools::IsAxisLineType(t->nType)) << r.nId;
    }
    // The S-curve makes a Bezier curve; other curve types are kept.
    EXPECT_EQ(28, CFOViewTools::CurveTypeOf(CFOViewTools::FindTool(41138)->nType));
    EXPECT_EQ(28, CFOViewTools::CurveTypeOf(28));

    // Its control points sit on the vertical half-way between its ends,
    // whichever way the drag went; old points are dropped.
    struct Curve
    {
        CPoint ptDown, ptUp;
        // The middle of the two x values, the same for either direction: 10 and 110 give 60. An
        // odd sum is cut towards zero, so -5 and 0 give -2.
        int mx;
    } curves[] = {
        {CPoint(10, 20), CPoint(110, 220), 60},
        {CPoint(110, 220), CPoint(10, 20), 60},
        {CPoint(-5, 0), CPoint(0, 0), -2},
        {CPoint(7, 7), CPoint(7, 7), 7},
    };
    for (const Curve& c : curves)
    {
        CArray<CPoint> pts;
        // A leftover point from an earlier curve. If it were kept, the count below would be 5 and
        // not 4.
        pts.Add(CPoint(999, 999));
        CFOViewTools::TwoPointCurve(c.ptDown, c.ptUp, pts);
        // An assert rather than an expect, because the checks below index the array up to 3.
        ASSERT_EQ(4, pts.GetSize());
        EXPECT_EQ(c.ptDown, pts[0]);
        // The first control point keeps the height of the press and the second that of the
        // release, so the curve leaves and reaches its ends horizontally. That bends it into an S.
        EXPECT_EQ(CPoint(c.mx, c.ptDown.y), pts[1]);
        EXPECT_EQ(CPoint(c.mx, c.ptUp.y), pts[2]);
        EXPECT_EQ(c.ptUp, pts[3]);
    }
}

// An armed freehand tool gathers nothing until its drawing state begins. The polyline collects
// points too, but click by click, so its state is not a stroke, and neither is the eraser's.
TEST(CFOViewTools, OnlyTheFreehandToolsDrawingStatesGatherAStroke)
{
    const struct
    {
        int nState;
        BOOL bDrawing;
    } rows[] = {
        {FO_STATE_PEN_DRAWING, TRUE},        {FO_STATE_BRUSH_DRAWING, TRUE},
        {FO_STATE_RECOGNIZE_DRAWING, TRUE},  {FO_STATE_CLOSED_DRAWING, TRUE},
        {FO_STATE_PEN_ARMED, FALSE},         {FO_STATE_BRUSH_ARMED, FALSE},
        {FO_STATE_RECOGNIZE_ARMED, FALSE},   {FO_STATE_CLOSED_ARMED, FALSE},
        {FO_STATE_POLYLINE_COLLECTING, FALSE}, {FO_STATE_LINE_DRAGGING, FALSE},
        {FO_STATE_ERASER, FALSE},            {FO_STATE_IDLE, FALSE},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.bDrawing, CFOViewTools::IsStrokeDrawingState(r.nState)) << r.nState;
}
