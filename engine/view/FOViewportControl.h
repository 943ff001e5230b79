// The page view's viewport through its window: the mapping of its device
// contexts, the conversions between page units and client pixels, the
// scroll bars, the zooms, scrolling (always by repainting, never by copying
// window contents) and the auto-scroll while a drag nears the window's
// edge. The numbers live in the view's CFOViewport; this applies them to
// the window. Hooks a derived view overrides (clamping the scroll
// position, the zoom step, the pointer's place) are called through the
// view.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

class CDC;
class CFOCompList;
class CFODrawShape;
class CFODrawView;
class CFOViewport;
class CPrintInfo;

// The rubber band a mouse state shows, drawn again around an auto-scroll.
enum FO_STATE_BAND
{
    FO_BAND_OUTLINES,  // no band: the tracked shapes' outlines
    FO_BAND_SELECT,
    FO_BAND_RECT,
    FO_BAND_ELLIPSE,
    FO_BAND_LINE,
    FO_BAND_DIM_LINE,
    FO_BAND_TWO_POINT_BEZIER,
    FO_BAND_BEZIER,
    FO_BAND_CLOSED_BEZIER,
    FO_BAND_SEGMENT,
    FO_BAND_CLOSED_SEGMENT,
};

class CFOViewportControl
{
public:
    explicit CFOViewportControl(CFODrawView& view) : m_view(view) {}
    CFOViewportControl(const CFOViewportControl&) = delete;
    CFOViewportControl& operator=(const CFOViewportControl&) = delete;

    // The band a mouse state draws.
    static FO_STATE_BAND BandOfState(int nState);
    // The new position of a bar for a scroll code, from its state; -1 for
    // none.
    static int ScrollTarget(const SCROLLINFO& si, UINT nSBCode, int nLine, int nPage);
    // Whether a point of the visible area lies within nEdge units of one of
    // its edges (a point outside the area never does).
    static BOOL IsNearEdge(const CRect& rcVisible, const CPoint& pt, int nEdge);
    // Both points moved onto the form; unchanged when the form is empty.
    static void ClampToForm(const CRect& rcForm, CPoint& pt1, CPoint& pt2);
    // Whether a box of the size with its top-left corner at pt lies inside
    // a form of the size.
    static BOOL FitsInForm(const CPoint& ptTopLeft, const CSize& size, const CSize& sizeForm);
    // The frame margins round the form at 100 %: 8 units, 14 for a form in
    // form mode, whose frame with a caption bar needs a top of 35.
    static CRect PageFrameMargins(BOOL bFormMode, BOOL bCaptionFrame);
    // The screen's pixels per inch, read once.
    static CSize ScreenPixelsPerInch();
    // Where the mouse pointer is on the screen.
    static CPoint CursorPos();

    // The viewport with the window's client area as it is now.
    CFOViewport& Current();

    // --- mapping ---
    void PrepareDC(CDC* pDC, CPrintInfo* pInfo);
    void ClientToLogical(CPoint* pts, int nCount);
    void LogicalToClient(CPoint* pts, int nCount);
    void LogicalToDeviceRect(CRect& rc);
    void DeviceToLogicalRect(CRect& rc);
    CPoint SnapToGrid(int x, int y) const;
    void ClampPointsToPage(CPoint& pt1, CPoint& pt2) const;
    // Position rectangles (not normalised) and bounding rectangles of the
    // selected shapes, united; empty without a selection.
    CRect GetSelectionBoundsEx() const;
    CRect GetSelectionAreaBounds() const;
    BOOL CanMoveInsidePage(const CPoint& ptTopLeft, CFODrawShape* pShape) const;
    BOOL AreShapesInsidePage(const CFOCompList& shapes, int dx, int dy) const;

    void CalcPageLayout(CPoint& ptOrigin, CRect& rcMargins, CRect& rcPage, CSize& sizePage, CSize& sizeRuler);

    // --- canvas and scroll sizes ---
    void SetCanvasSize(int cx, int cy, const CSize& sizePage, const CSize& sizeLine);
    void RecalcMapping();
    void UpdateScrollSizes();
    void UpdateScrollLayout();

    // --- zoom ---
    // Sets the factor as it is (no bounds) and refreshes the scroll sizes.
    void SetZoomScale(double dScale);
    // A step of 1.25 in or out about the pointer.
    void ZoomStep(BOOL bIn);
    void SetZoomPercent(int nPercent, BOOL bAnchorAtCursor);
    // Zooms to one of the FO_ZOOM_FIT fits, ending a text edit first.
    void ZoomFit(int nFit);
    void ZoomToRect(int left, int top, int right, int bottom);
    // Zooms to the rectangle and centres the selection (or all shapes).
    void ZoomToLogicalRect(int left, int top, int right, int bottom);
    // bInflate: with 5 units of room round the selection.
    void ZoomToSelection(BOOL bInflate);

    // --- scrolling ---
    void ClampScrollPosition(CPoint& pt);
    void ScrollToDevicePoint(int x, int y, BOOL bUpdate);
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll);
    void OnSize(int cx, int cy);
    // nBar: SB_HORZ or SB_VERT.
    void OnScroll(int nBar, UINT nSBCode);
    void OnMouseWheel(short zDelta);

    // --- auto-scroll ---
    // The view's timer that scrolls it while a drag of shapes, or a drop
    // from outside, waits near an edge; a button release kills it.
    static const UINT_PTR kAutoScrollTimer = 3092;
    // Its period in milliseconds, for a drag and a drop alike.
    static const UINT kAutoScrollPeriodMs = 80;
    // Starts the auto-scroll timer when the client point lies in the
    // visible area within 40 units of an edge; a drag's move calls it.
    BOOL StartAutoScrollNear(CPoint point);
    void StopAutoScroll();
    void OnTimer(UINT_PTR nIDEvent);

private:
    // The bars range over the zoomed canvas; a bar whose axis fits the
    // window goes away and its position returns to 0.
    void UpdateScrollBars();
    CRect GetVisibleLogicalArea();
    // Draws the band of the current state at the last band point; drawing
    // it twice takes it away.
    void RedrawStateBand();
    // Keeps the page point under the pointer where it is.
    void ZoomAboutCursor(double dNew);
    void ZoomToFit(int nFit);
    // Zooms so that the logical box fills the window and centres it; the
    // bounded factor of the stepping zooms applies.
    void ZoomAndCentre(const CRect& rcBox, const CRect* pCentre);
    // The label being edited takes the new zoom's font.
    void FollowZoomInEdit();

    CFODrawView& m_view;
};
