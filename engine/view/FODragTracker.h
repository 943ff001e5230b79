// The page view's drags: band selection, the zoom box, moving the
// selection, resizing by a handle, moving an anchor, a point or a link's
// end, rotating, resizing the page and panning. While the button is down
// only outlines move (drawn by the actor manager with an inverting pen);
// the release turns the whole drag into one undoable edit or one change of
// the view. Every drag of shapes starts in one place (StartShapeDrag). The
// steps and hooks a view built on the page view may override are called
// through the view, so its overrides run at each step.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

class CDC;
class CFOCompList;
class CFODrawShape;
class CFODrawView;
class CFOPortShape;
class CFOShapeActorManager;

class CFODragTracker
{
public:
    explicit CFODragTracker(CFODrawView& view) : m_view(view) {}
    CFODragTracker(const CFODragTracker&) = delete;
    CFODragTracker& operator=(const CFODragTracker&) = delete;

    // --- the decisions (page units) ---
    // Each point held inside 0..w and 0..h.
    static void ClampToBox(CPoint* pts, int nCount, int w, int h);
    // The page frame a page resize by handle nHandle shows with the handle
    // at pt: the right edge follows handles 3 and 4, the bottom 4 and 5.
    static CRect PageFrameFor(const CRect& rcForm, int nHandle, const CPoint& pt);
    // The scroll position a pan from one page point to another leads to.
    static CPoint PanScrollPosition(const CPoint& ptScroll, const CPoint& from, const CPoint& to, double dZoom);
    // A move of a unit or less is a shaky click, not an edit.
    static BOOL IsShakyMove(const CSize& d) { return d.cx >= -1 && d.cx <= 1 && d.cy >= -1 && d.cy <= 1; }

    // --- the mouse (client points); FALSE when the state is not a drag's ---
    BOOL ButtonDown(UINT nFlags, CPoint point);
    BOOL MouseMove(UINT nFlags, CPoint point);
    BOOL ButtonUp(UINT nFlags, CPoint point);

    // --- the steps of a drag under way ---
    void Move(UINT nFlags, CPoint point);
    // A move without the axis constraint (drag and drop moves the dragged
    // outline with it).
    void MoveLineEnd(CPoint point);
    void Resize(CPoint point, UINT nFlags);
    void Anchor(int k, UINT nFlags, CPoint point);
    void EditPoint(UINT nFlags, CPoint point);
    void LineEnd(UINT nFlags, CPoint point);
    void Rotate(UINT nFlags, CPoint point);
    // The page's frame follows the pointer; the page itself changes at the
    // release.
    void PageResize(CPoint point);
    void InvalidateTrackRect(CDC* pDC);

    // --- clamps of tracked points; each answers 1 ---
    int ClampToPage(CPoint* pts, int nCount);
    int ClampToPage2(CPoint* pts, int nCount);
    static int ClampToMargins(CPoint* pts, int nCount);
    // A dragged point on the grid when the grid is shown and snapping is
    // on; unchanged otherwise.
    CPoint SnapToShownGrid(int x, int y) const;

    // --- auto-scroll: the outlines on the screen drawn once more (which
    // erases them, or brings them back after a repaint), and the drag's
    // step repeated at the pointer after the page scrolled ---
    void RedrawOutlines();
    void AfterAutoScroll();

private:
    // The first move away from the press: what is tracked, the down point
    // in page units, the first outline and the dragging state.
    void BeginDrag(UINT nFlags, CPoint point);
    // Every drag starts the same way: the pointer captured, the derived
    // view told (onBegin, when the drag has a hook), the shapes tracked,
    // their outlines drawn where they stand (into pDC, when the drag shows
    // them from the start), the drag's cursor (none: the cursor stays), the
    // dragging state and at once the first step to the pointer.
    void StartShapeDrag(const CFOCompList& list, void (CFODrawView::*onBegin)(const CFOCompList&), CDC* pDC,
                        UINT nCursor, UINT nFlags, CPoint point);
    // One step of the drag under way towards the pointer.
    void Step(UINT nFlags, CPoint point);
    // The selection or zoom band ends: the pointer let go, the band erased,
    // and its corners (the press and the pointer, along one axis with
    // Shift) in page units.
    void EndBoxBand(UINT nFlags, CPoint point, CPoint& a, CPoint& b);
    void EndBandSelect(UINT nFlags, CPoint point);
    // Every drag of shapes ends here: the outlines go, and the drag
    // becomes one undoable edit.
    void EndDrag(UINT nFlags, CPoint point);
    // The page-unit point of a drag step with the grid and the spots
    // applied; the cursor tells whether a spot caught it.
    CPoint TrackPoint(CPoint point, UINT nCursor);
    CFOPortShape* LinkPortAt(CFODrawShape* pShape, int nIndex) const;
    // A step that moves the tracked outlines by the offset from the down
    // point to p (along one axis with Shift): move(actors, dc, dx, dy)
    // moves them, and the step leaves its box and offset for the release.
    template<class MoveOutlines> void OffsetStep(const CPoint& p, UINT nFlags, MoveOutlines move);
    // Inverts the page frame rectangle (client pixels) through the track DC.
    void InvertFrame(const CRect& rc);

    CFODrawView& m_view;
};
