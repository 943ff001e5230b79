// What lies under the pointer in the page view and what a press or a hover
// does about it: the handles and anchors of the selected shape (tested in
// device pixels, so their reach does not change with the zoom), Ctrl-click
// point insertion and deletion, the Shift and Ctrl selection rules, the
// form's size handles, the tab-order clicks, and the cursor each place
// shows. The selection itself is CFOViewSelection; the view's virtual
// steps (the hit tests, the hover tests, the cursors, the repaints) are
// called through the view, so a derived view's versions run.
#pragma once

#include "engine/base/FOCompList.h"
#include "framework/Array.h"
#include "framework/Geometry.h"
#include "framework/Types.h"

class CFODrawShape;
class CFODrawView;

// What a press on a handle of the one selected shape knows of it.
struct FOHandleHit
{
    int nIndex;             // the handle pressed
    int nPoints;            // the shape's points
    BOOL bRotatable;        // shows the eight resize handles, turned
    BOOL bVertices;         // its handles are its points: lines, and point-editable shapes while points are edited
    BOOL bLink;
    BOOL bLocked;
    BOOL bResizeLocked;     // locked or not resizable
    BOOL bCtrl;
    BOOL bOffersEditPoints; // a Ctrl-click may add or take away its points
};

// A cursor to show: a cursor resource, a system cursor, or neither (the
// cursor stays as it is).
struct FOCursorChoice
{
    UINT nId = 0;
    LPCTSTR lpszSystem = nullptr;
};

class CFOViewHitTest
{
public:
    explicit CFOViewHitTest(CFODrawView& view) : m_view(view) {}
    CFOViewHitTest(const CFOViewHitTest&) = delete;
    CFOViewHitTest& operator=(const CFOViewHitTest&) = delete;

    // --- the decisions ---
    // The mouse state a press on a handle enters, kNoState when it enters
    // none (a protected shape), kRemovePoint when the press takes the
    // handle's point away instead.
    static const int kNoState = -1;
    static const int kRemovePoint = -2;
    static int HandlePressState(const FOHandleHit& hit);
    // The cursor over a handle of the one selected shape: points show the
    // point cursor (Ctrl over a shape with more than two: the delete
    // cursor), the eight resize handles the sizing arrows by direction.
    // bPointHandles for straight lines, links, dimension and paint lines
    // and, while points are edited, polygons and freehand strokes;
    // bCurveHandles for Bezier lines and, while points are edited, closed
    // Bezier shapes.
    static FOCursorChoice HandleCursor(int nIndex, int nPoints, BOOL bResizeLocked, BOOL bPointHandles,
                                       BOOL bCurveHandles, BOOL bCtrl);
    // The form's eight size handles: corners and side middles, clockwise
    // from the top-left.
    static void PageHandlePoints(const CRect& rcForm, CPoint (&pts)[8]);
    // The sizing arrow over form handle i; null for handles that do not
    // size the form.
    static LPCTSTR PageHandleCursor(int nIndex);
    // Whether a band takes a shape: wholly inside it, or (bInside FALSE)
    // meeting it; a band of no size meets the shapes under its point.
    static BOOL BandTakes(const CRect& rcShape, const CRect& rcBand, BOOL bInside);
    // Shapes drawn as lines: links, straight, dimension and Bezier lines.
    static BOOL IsLineShape(CFODrawShape* pShape);
    // Polygons, closed Bezier curves and freehand strokes show their points
    // in the edit-points mode.
    static BOOL IsPointEditable(CFODrawShape* pShape);
    // Whether a Ctrl-click may add or remove a point of the shape.
    static BOOL OffersEditPoints(CFODrawShape* pShape, BOOL bEditPoints);

    // --- the selection ---
    void DeselectAll();
    void SelectOnly(CFODrawShape* pShape);
    void SetHandleSize(const CSize& size);
    int CollectShapesInRect(CFOCompList& list, int left, int top, int right, int bottom, BOOL bInside);

    // --- hit tests ---
    // The device point is the pointer's own, not one converted back from
    // page units, whose rounding could move it off a handle at high zooms.
    CFODrawShape* HitTestAnchorsAt(const CPoint& ptLogical, const CPoint& ptDevice, int& nIndex);
    CFODrawShape* HitTestHandlesAt(const CPoint& ptLogical, const CPoint& ptDevice, int& nIndex);
    int HitTestPageHandles(const CPoint& ptDevice);
    BOOL IsFormSizeHandleShown() const;

    // --- a press ---
    BOOL SelectAt(UINT nFlags, int x, int y, int nButton);
    BOOL HitHandleAt(UINT nFlags, int x, int y, int nButton);
    BOOL HitEditPointAt(UINT nFlags, int x, int y);
    BOOL HitShapeAt(UINT nFlags, int x, int y, int nButton);
    // Zoom 100 %, page resizing pressed.
    BOOL HitPageHandleAt(int x, int y, int nButton);
    // A click in tab-order mode: the next tab number, or the mode's end.
    void AssignTabOrderAt(int x, int y);

    // --- hover and cursors ---
    BOOL UpdateHoverCursor(UINT nFlags, int x, int y);
    BOOL HoverHandle(UINT nFlags, const CPoint& ptLogical);
    BOOL HoverShape(UINT nFlags, const CPoint& ptLogical);
    BOOL HoverPort(UINT nFlags, const CPoint& ptLogical);
    BOOL HoverPageHandle(const CPoint& ptDevice);
    void SetCursorById(UINT nId);
    void SetToolCursor(UINT nId);
    void SetSystemCursor(LPCTSTR lpszId);
    // Shows the cursor applied last over the client area; FALSE when none.
    BOOL ShowCursor();
    // The cursor applied last: its resource (or system cursor) and handle.
    // A derived view that applies a cursor of its own records it here, so
    // the next WM_SETCURSOR shows it again.
    UINT_PTR GetCursorId() const { return m_nCursorId; }
    HCURSOR GetCursorHandle() const { return m_hCursor; }
    void SetCursorId(UINT_PTR nId) { m_nCursorId = nId; }
    void SetCursorHandle(HCURSOR hCursor) { m_hCursor = hCursor; }

private:
    CFODrawShape* FindEditShapeNear(const CPoint& pt) const;
    int FindSegmentNear(CFODrawShape* pShape, const CPoint& pt) const;
    void Apply(const FOCursorChoice& cursor);

    CFODrawView& m_view;
    UINT_PTR m_nCursorId = 0;
    HCURSOR m_hCursor = nullptr;
};
