// The shape tools' part of the page view: arming a tool, and the mouse
// walking a drag tool (ellipse, boxes, rounded rectangle, lines, dimension
// line, S-curve), the port tool, a poly tool (polyline, polygon, Bezier and
// closed Bezier curves) or the link tool through its armed, pressed and
// dragging states. The shape is made through the page's creators, so every
// shape arrives as one undoable step. The state it walks lives in the
// view's input and tools parts; the bands and the cursors are the view's,
// reached through its virtual hooks so that derived views keep their say.
#pragma once

#include "framework/Array.h"
#include "framework/Geometry.h"
#include "framework/Types.h"

class CFODrawView;
class CFOPortShape;

class CFOToolInput
{
public:
    explicit CFOToolInput(CFODrawView& view) : m_view(view) {}
    CFOToolInput(const CFOToolInput&) = delete;
    CFOToolInput& operator=(const CFOToolInput&) = delete;

    // The type to create, the mouse state and the constrain-always flag.
    void Arm(int nType, int nState, BOOL bConstrain);
    // Arms the tool of a shape-tool or link command; FALSE for others.
    BOOL ArmCommand(UINT nId);
    // The select command: no tool, the arrow.
    void ArmSelect();
    // The pen command, or the closed freehand's.
    void ArmPen(BOOL bClosed);
    // Back to idle: nothing selected, no tool, the arrow.
    void Reset();
    // The reset message also lets go of the mouse; answers 0.
    LRESULT ResetByMessage();

    // The mouse while a shape tool is armed; FALSE when the state is not
    // one of the tools'.
    BOOL LButtonDown(UINT nFlags, CPoint point);
    BOOL MouseMove(UINT nFlags, CPoint point);
    BOOL LButtonUp(UINT nFlags, CPoint point);
    BOOL LButtonDblClk(UINT nFlags, CPoint point);
    // Design mode's right button: a press selects, a release shows the
    // context menu when idle and otherwise abandons the tool's shape.
    void RButtonDown(UINT nFlags, CPoint point);
    void RButtonUp(UINT nFlags, CPoint point);

    // Makes a poly tool's shape of its points (a curve's already 3k + 1).
    void CreatePolyShape(int nType, const CArray<CPoint>& pts);
    // The link tool's end: a link between two different ports, or the
    // band repainted away.
    void FinishLink();
    void CancelLink();

    // With Shift held or the constraint always on, the segment from the
    // last gathered point runs horizontally or vertically: both points move
    // onto it.
    void ConstrainToLastPoint(UINT nFlags, CPoint& ptClient, CPoint& ptLogical);

private:
    // Client point -> page units on the grid and the spots, the client
    // point following; bCursor shows the spot cursor over a spot.
    void PreparePoint(CPoint& ptClient, CPoint& ptLogical, BOOL bCursor);
    void DrawBand(int nBase, int x, int y);
    CPoint ConstrainPoint(int nBase, const CPoint& ptClient);
    void CreateDragShape(int nBase, const CPoint& ptDown, const CPoint& ptUp);
    // Back to idle, or (placing a tool-box item) armed for the next one.
    void Finish(BOOL bStayArmed);
    void LinkDown(UINT nFlags, CPoint point, BOOL bDrawing);
    void LinkMove(CPoint point);
    void EndLinkAtPort(UINT nFlags, CFOPortShape* pPort);

    CFODrawView& m_view;
};
