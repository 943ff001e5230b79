/*
 * Applies zoom, scrolling and mapping to the view's window, leaving the arithmetic to the view's
 * CFOViewport. A zoom change sets dZoom, then runs UpdateScrollSizes for the range, steps and
 * bars, and the cursor, percent and rectangle zooms then pass a position through
 * ClampScrollPosition and ScrollToDevicePoint, which stores it and redraws. Current() reads the
 * client area from the window and must come before work that depends on sizeClient. Dragging near
 * an edge starts a timer whose ticks scroll the page and move the drag's band with it.
 */
#include "engine/view/FOViewportControl.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOShapeBounds.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FODrawView.h"
#include "engine/view/FOViewport.h"

#include <algorithm>

namespace {
// The form's frame style with a caption bar, which needs a taller top
// margin.
const int kCaptionFrameStyle = 102;
// The ruler's extent in page units.
const CSize kRulerSize(11898, 16819);

// The fraction is cut off, as in CFOViewport::ZoomedSize: 35 at zoom 1.5 gives 52.
int Zoomed(long v, double dZoom)
{
    return static_cast<int>(v * dZoom);
}
// One tick at a time for all views.
bool s_bInAutoScroll = false;
}

// --- decisions ---

FO_STATE_BAND CFOViewportControl::BandOfState(int nState)
{
    // The drag tools without a name of their own for the dragging state
    // drag at their armed state + 2.
    switch (nState)
    {
    case FO_STATE_BAND_DRAGGING: case FO_STATE_ZOOM_DRAGGING: return FO_BAND_SELECT;
    case FO_STATE_BOX_DRAGGING: case FO_STATE_ROUND_RECT_ARMED + 2: return FO_BAND_RECT;
    case FO_STATE_ELLIPSE_DRAGGING: return FO_BAND_ELLIPSE;
    case FO_STATE_LINE_DRAGGING: return FO_BAND_LINE;
    case FO_STATE_DIM_LINE_ARMED + 2: return FO_BAND_DIM_LINE;
    case FO_STATE_CURVE_ARMED + 2: return FO_BAND_TWO_POINT_BEZIER;
    case FO_STATE_BEZIER_ARMED + 2: return FO_BAND_BEZIER;
    case FO_STATE_CLOSED_BEZIER_ARMED + 2: return FO_BAND_CLOSED_BEZIER;
    case FO_STATE_POLYLINE_COLLECTING: case FO_STATE_LINK_DRAWING: return FO_BAND_SEGMENT;
    case FO_STATE_POLYGON_ARMED + 2: return FO_BAND_CLOSED_SEGMENT;
    // A state not listed above has no band of its own; RedrawStateBand then redraws the tracker's
    // outlines.
    default: return FO_BAND_OUTLINES;
    }
}

// The horizontal scroll codes have the same values as the vertical ones, so one switch serves both
// bars. The result is not clamped: a line up from 5 with a step of 10 gives -5, which OnScroll
// must tell from the -1 of an unhandled code.
int CFOViewportControl::ScrollTarget(const SCROLLINFO& si, UINT nSBCode, int nLine, int nPage)
{
    switch (nSBCode)
    {
    case SB_LINEUP: return si.nPos - nLine;
    case SB_LINEDOWN: return si.nPos + nLine;
    case SB_PAGEUP: return si.nPos - nPage;
    case SB_PAGEDOWN: return si.nPos + nPage;
    case SB_TOP: return 0;
    // This lies beyond the furthest position by a page less one; the clamp in ScrollToDevicePoint
    // brings it back, for example from 999 to 700 with a client of 300.
    case SB_BOTTOM: return si.nMax;
    // The 32-bit tracking position is used because the scroll message itself carries only 16 bits
    // of it.
    case SB_THUMBTRACK: return si.nTrackPos;
    case SB_THUMBPOSITION: return si.nPos;
    default: return -1;
    }
}

BOOL CFOViewportControl::IsNearEdge(const CRect& rc, const CPoint& pt, int nEdge)
{
    if (!rc.PtInRect(pt))
        return FALSE;
    return pt.x <= rc.left + nEdge || pt.x >= rc.right - nEdge || pt.y <= rc.top + nEdge || pt.y >= rc.bottom - nEdge;
}

// Both points are changed in place, and the right and bottom edges count as inside: in a form 0 to
// 1000 wide an x of 1200 becomes 1000. An empty form leaves the points as they are.
void CFOViewportControl::ClampToForm(const CRect& rc, CPoint& pt1, CPoint& pt2)
{
    if (rc.IsRectEmpty())
        return;
    for (CPoint* p : { &pt1, &pt2 })
    {
        p->x = std::min(std::max(p->x, rc.left), rc.right);
        p->y = std::min(std::max(p->y, rc.top), rc.bottom);
    }
}

// Touching the far edge still fits: at x 900 a width of 100 fits a form of 1000, at 901 it does
// not. The position counts from 0, as only the form's size is passed in.
BOOL CFOViewportControl::FitsInForm(const CPoint& pt, const CSize& size, const CSize& sizeForm)
{
    return pt.x >= 0 && pt.y >= 0 && pt.x + size.cx <= sizeForm.cx && pt.y + size.cy <= sizeForm.cy;
}

// The rectangle carries four separate margins, left, top, right and bottom, and is no area: do not
// normalize it or take its width.
CRect CFOViewportControl::PageFrameMargins(BOOL bFormMode, BOOL bCaptionFrame)
{
    if (!bFormMode)
        return CRect(8, 8, 8, 8);
    return CRect(14, bCaptionFrame ? 35 : 14, 14, 14);
}

CSize CFOViewportControl::ScreenPixelsPerInch()
{
    static CSize s_size(0, 0);
    // Zero marks the value as not yet read; after the first call the same figures serve for the
    // life of the process.
    if (s_size.cx == 0)
    {
        HDC hdc = ::GetDC(nullptr);
        s_size = CSize(::GetDeviceCaps(hdc, LOGPIXELSX), ::GetDeviceCaps(hdc, LOGPIXELSY));
        ::ReleaseDC(nullptr, hdc);
    }
    return s_size;
}

CPoint CFOViewportControl::CursorPos()
{
    CPoint pt(0, 0);
    ::GetCursorPos(&pt);
    return pt;
}

// Hands out the view's own viewport, so writes through the reference are lasting. Without a window
// sizeClient keeps its old value, but bHasWindow is FALSE and makes Map and ScrollLimit ignore it.
CFOViewport& CFOViewportControl::Current()
{
    CFOViewport& v = m_view.m_viewport;
    v.bHasWindow = m_view.m_hWnd != nullptr;
    if (m_view.m_hWnd)
    {
        RECT rc = {0, 0, 0, 0};
        ::GetClientRect(m_view.m_hWnd, &rc);
        v.sizeClient = CSize(rc.right - rc.left, rc.bottom - rc.top);
    }
    return v;
}

// --- mapping ---

void CFOViewportControl::PrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pDC)
        return;
    const CSize ppiScreen = ScreenPixelsPerInch();
    if (pDC->IsPrinting())
    {
        // One print page of the form per sheet; the zoom plays no part.
        const CRect rcForm = m_view.GetFormRect();
        CRect rcPage;
        m_view.GetPrintPageRect(rcPage, pInfo ? static_cast<int>(pInfo->m_nCurPage) : 1);
        CRect rcPaper;
        m_view.GetPageRectInUnits(rcPaper);
        pDC->SetMapMode(MM_ANISOTROPIC);
        // The print page's corner, taken relative to the paper's, becomes the logical origin, so
        // each sheet shows its own part of the form while the extents stay the same.
        pDC->SetWindowOrg(rcPage.left - rcPaper.left, rcPage.top - rcPaper.top);
        // An empty form still needs extents of at least 1, since a mapping cannot be built on 0.
        const int cx = rcForm.Width() > 0 ? rcForm.Width() : 1;
        const int cy = rcForm.Height() > 0 ? rcForm.Height() : 1;
        pDC->SetWindowExt(cx, cy);
        // Page units keep their screen size on paper: with a screen of 96 and a printer of 600
        // pixels per inch, 960 units become 6000 dots, ten inches either way.
        pDC->SetViewportExt(::MulDiv(cx, pDC->GetDeviceCaps(LOGPIXELSX), ppiScreen.cx),
                            ::MulDiv(cy, pDC->GetDeviceCaps(LOGPIXELSY), ppiScreen.cy));
        pDC->SetViewportOrg(0, 20);
        return;
    }
    // The mode has to be set before the extents, because the fixed mapping modes ignore them.
    pDC->SetMapMode(MM_ANISOTROPIC);
    const FOViewportMapping m = Current().Map(
        CSize(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY)), ppiScreen);
    pDC->SetViewportOrg(m.ptViewportOrg);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(m.sizeWindowExt.cx, m.sizeWindowExt.cy);
    pDC->SetViewportExt(m.sizeViewportExt.cx, m.sizeViewportExt.cy);
}

// Goes through the view's OnPrepareDC, so the points are converted with the mapping the view sets
// up for its device contexts. Without a window they stay as they were, still in client pixels.
void CFOViewportControl::ClientToLogical(CPoint* pts, int nCount)
{
    if (!m_view.m_hWnd)
        return;
    CClientDC dc(&m_view);
    m_view.OnPrepareDC(&dc);
    dc.DPtoLP(pts, nCount);
}

void CFOViewportControl::LogicalToClient(CPoint* pts, int nCount)
{
    if (!m_view.m_hWnd)
        return;
    CClientDC dc(&m_view);
    m_view.OnPrepareDC(&dc);
    dc.LPtoDP(pts, nCount);
}

void CFOViewportControl::LogicalToDeviceRect(CRect& rc)
{
    CPoint pts[2] = { rc.TopLeft(), rc.BottomRight() };
    m_view.LogicalToClient(pts, 2);
    rc.SetRect(pts[0], pts[1]);
    rc.NormalizeRect();
}

// The result is not normalized, unlike that of LogicalToDeviceRect; a caller that needs ordered
// corners does it itself, as GetVisibleLogicalArea does.
void CFOViewportControl::DeviceToLogicalRect(CRect& rc)
{
    CPoint pts[2] = { rc.TopLeft(), rc.BottomRight() };
    m_view.ClientToLogical(pts, 2);
    rc.SetRect(pts[0], pts[1]);
}

CPoint CFOViewportControl::SnapToGrid(int x, int y) const
{
    CFODataModel* pModel = m_view.GetModel();
    return CFOViewTools::GridPoint(pModel ? pModel->GetFormProperties() : nullptr, x, y);
}

void CFOViewportControl::ClampPointsToPage(CPoint& pt1, CPoint& pt2) const
{
    ClampToForm(m_view.GetFormRect(), pt1, pt2);
}

CRect CFOViewportControl::GetSelectionBoundsEx() const
{
    return FOShapeListBounds(m_view.GetSelection(), [](const CFODrawShape& s) { return s.GetPositionRect(); },
                             FO_BOUNDS_ENCLOSE_AFTER_NULL);
}

CRect CFOViewportControl::GetSelectionAreaBounds() const
{
    return FOShapeListBounds(m_view.GetSelection(), FONormalizedRect, FO_BOUNDS_UNION_RECT_AFTER_NULL);
}

BOOL CFOViewportControl::CanMoveInsidePage(const CPoint& ptTopLeft, CFODrawShape* pShape) const
{
    if (!pShape)
        return FALSE;
    CRect rc = pShape->GetRect();
    rc.NormalizeRect();
    return FitsInForm(ptTopLeft, rc.Size(), m_view.GetFormRect().Size());
}

// The move is judged as a whole: the first shape that would leave the form makes it FALSE, and an
// empty list gives TRUE.
BOOL CFOViewportControl::AreShapesInsidePage(const CFOCompList& shapes, int dx, int dy) const
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        CRect rc = pShape->GetRect();
        rc.NormalizeRect();
        if (!m_view.CanMoveInsidePage(CPoint(rc.left + dx, rc.top + dy), pShape))
            return FALSE;
    }
    return TRUE;
}

void CFOViewportControl::CalcPageLayout(CPoint& ptOrigin, CRect& rcMargins, CRect& rcPage, CSize& sizePage,
                                        CSize& sizeRuler)
{
    const CFOViewport& v = m_view.m_viewport;
    ptOrigin = v.bCenter ? CPoint(v.sizeTotal.cx, v.sizeTotal.cy) : CPoint(0, 0);
    CFODataModel* pModel = m_view.GetModel();
    const BOOL bFormMode = pModel && pModel->GetFormMode();
    // The form's properties are looked at in form mode alone, so the taller caption margin cannot
    // appear outside it.
    const CFOFormProperties* pForm = bFormMode ? pModel->GetFormProperties() : nullptr;
    rcMargins = PageFrameMargins(bFormMode, pForm && pForm->GetFrameStyle() == kCaptionFrameStyle);
    rcPage = m_view.GetFormRect();
    sizePage = rcPage.Size();
    sizeRuler = kRulerSize;

    // The page, margin and ruler figures were gathered in page units and become pixels here.
    // ptOrigin is left out because sizeTotal is already zoomed.
    const double z = m_view.GetZoomScale();
    rcMargins.SetRect(Zoomed(rcMargins.left, z), Zoomed(rcMargins.top, z), Zoomed(rcMargins.right, z),
                      Zoomed(rcMargins.bottom, z));
    rcPage.SetRect(Zoomed(rcPage.left, z), Zoomed(rcPage.top, z), Zoomed(rcPage.right, z), Zoomed(rcPage.bottom, z));
    sizePage = CSize(Zoomed(sizePage.cx, z), Zoomed(sizePage.cy, z));
    sizeRuler = CSize(Zoomed(sizeRuler.cx, z), Zoomed(sizeRuler.cy, z));
}

// --- canvas and scroll sizes ---

void CFOViewportControl::SetCanvasSize(int cx, int cy, const CSize& sizePage, const CSize& sizeLine)
{
    // For the 1 x 1 canvas the size is stored but the steps, the bars and the notification are
    // skipped.
    if (m_view.m_viewport.SetCanvas(cx, cy, sizePage, sizeLine))
    {
        m_view.RecalcMapping();
        m_view.OnScrollSizesChanged();
    }
}

// Renews the steps and the bars from the sizeTotal at hand. After a change of zoom call
// UpdateScrollSizes instead, which recomputes sizeTotal first.
void CFOViewportControl::RecalcMapping()
{
    m_view.m_viewport.RecalcSteps();
    if (m_view.m_hWnd)
        UpdateScrollBars();
}

void CFOViewportControl::UpdateScrollSizes()
{
    m_view.m_viewport.Rezoom();
    m_view.RecalcMapping();
    m_view.OnScrollSizesChanged();
}

void CFOViewportControl::UpdateScrollLayout()
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel)
        return;
    const CRect rcForm = m_view.GetFormRect();
    int cx = rcForm.Width(), cy = rcForm.Height();
    if (pModel->GetFormMode() && pModel->GetDesignFrame())
    {
        cx += 30;
        cy += 30;
    }
    CRect rc(0, 0, 0, 0);
    if (m_view.m_hWnd)
        m_view.GetClientRect(&rc);
    // A page step is one window's worth. Without a window it is 0, which RecalcSteps turns into a
    // tenth of the range.
    m_view.SetCanvasSize(cx, cy, CSize(rc.Width(), rc.Height()), CSize(10, 10));
    m_view.RedrawBackBuffer(FALSE, FALSE);
}

void CFOViewportControl::UpdateScrollBars()
{
    CFOViewport& v = m_view.m_viewport;
    // Showing or hiding a bar resizes the client area, and Windows sends that size message from
    // inside the SetScrollInfo call. The flag stops a nested run here and makes OnSize return at
    // once.
    if (v.bInScrollBars || !m_view.m_hWnd)
        return;
    v.bInScrollBars = TRUE;
    // The first pass may show a bar that takes room from the other axis, so the second measures
    // again. In a client of 800 x 600 a canvas of 790 x 1000 needs just the vertical bar at first;
    // once that takes some 17 pixels, 790 no longer fits in 783 and the horizontal bar is needed
    // too.
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        CRect rc;
        m_view.GetClientRect(&rc);
        const int nBars[2] = { SB_HORZ, SB_VERT };
        const int nClient[2] = { rc.Width(), rc.Height() };
        for (int i = 0; i < 2; ++i)
        {
            // BarInfo also moves ptScroll into the range, so it has to run even for a bar that is
            // then left untouched.
            const SCROLLINFO si = v.BarInfo(i, nClient[i]);
            // Setting a bar repaints it, which costs milliseconds here: a
            // page switch or a layout that leaves a bar as it was sets
            // nothing.
            SCROLLINFO now = { sizeof(now) };
            now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            if (::GetScrollInfo(m_view.m_hWnd, nBars[i], &now) && now.nMin == si.nMin && now.nMax == si.nMax &&
                now.nPage == si.nPage && now.nPos == si.nPos)
                continue;
            ::SetScrollInfo(m_view.m_hWnd, nBars[i], &si, TRUE);
        }
    }
    v.bInScrollBars = FALSE;
}

// --- zoom ---

void CFOViewportControl::FollowZoomInEdit()
{
    if (CFOStaticShape* pEdit = m_view.GetEditShape())
        pEdit->UpdateEditFont(&m_view, m_view.m_viewport.dZoom);
}

void CFOViewportControl::SetZoomScale(double dScale)
{
    const CFODrawView::CRepaintBatch batch(m_view);
    // Written as a negation so that a value that is not a number is turned away along with zero
    // and negatives. No upper or lower zoom bound is applied on this path.
    if (!(dScale > 0))
        return;
    m_view.m_viewport.dZoom = dScale;
    FollowZoomInEdit();
    m_view.UpdateScrollSizes();
    m_view.RedrawBackBuffer();
}

void CFOViewportControl::ZoomAboutCursor(double dNew)
{
    if (!(dNew > CFOViewport::MaxZoom()) && !(dNew <= CFOViewport::MaxZoom()))
        return; // not a number
    dNew = CFOViewport::BoundZoom(dNew);
    CPoint p = m_view.GetPointerScreenPos();
    // The pointer is a screen position; the anchor needs it in the window.
    if (m_view.m_hWnd)
        ::ScreenToClient(m_view.m_hWnd, &p);
    CFOViewport& v = m_view.m_viewport;
    // The anchor must be taken while dZoom still holds the old zoom. With a scroll of 300 and the
    // pointer at 100, zoom 2 gives page point 200; at 2.5 the new scroll is 2.5 * 200 - 100 = 400,
    // and the point stays under the pointer.
    const FOZoomAnchor anchor = v.AnchorAt(p);
    v.dZoom = dNew;
    FollowZoomInEdit();
    m_view.UpdateScrollSizes();
    CPoint s = v.ScrollKeeping(anchor, p);
    m_view.ClampScrollPosition(s);
    m_view.ScrollToDevicePoint(s.x, s.y, FALSE);
}

void CFOViewportControl::ZoomStep(BOOL bIn)
{
    const CFODrawView::CRepaintBatch batch(m_view);
    m_view.EndTextEdit();
    const double dZoom = m_view.m_viewport.dZoom;
    // One step in and one step out cancel, 1 to 1.25 and back, unless a bound cuts in: from 14 a
    // step in stops at 15 and the step out then gives 12.
    ZoomAboutCursor(bIn ? dZoom * 1.25 : dZoom / 1.25);
}

void CFOViewportControl::SetZoomPercent(int nPercent, BOOL bAnchorAtCursor)
{
    const CFODrawView::CRepaintBatch batch(m_view);
    m_view.EndTextEdit();
    if (bAnchorAtCursor)
        ZoomAboutCursor(nPercent / 100.0);
    else
    {
        // Without an anchor the scroll position keeps its pixel value and is merely brought into
        // the new range, so another part of the page may come into sight.
        m_view.m_viewport.dZoom = CFOViewport::BoundZoom(nPercent / 100.0);
        m_view.UpdateScrollSizes();
        CPoint s = m_view.m_viewport.ptScroll;
        m_view.ClampScrollPosition(s);
        m_view.ScrollToDevicePoint(s.x, s.y, FALSE);
    }
    m_view.OnZoomChanged();
}

void CFOViewportControl::ZoomFit(int nFit)
{
    const CFODrawView::CRepaintBatch batch(m_view);
    m_view.EndTextEdit();
    ZoomToFit(nFit);
}

void CFOViewportControl::ZoomToFit(int nFit)
{
    CRect rc;
    m_view.GetClientRect(&rc);
    CFOViewport& v = m_view.m_viewport;
    // The zoom is written straight into dZoom. On FALSE, for an empty canvas or an unknown fit, it
    // is unchanged and nothing is redrawn.
    if (!v.FitZoom(static_cast<FO_ZOOM_FIT>(nFit), rc.Size(), v.dZoom))
        return;
    m_view.UpdateScrollSizes();
    m_view.OnZoomChanged();
    m_view.RedrawBackBuffer();
}

void CFOViewportControl::ZoomToRect(int left, int top, int right, int bottom)
{
    CRect box(left, top, right, bottom);
    box.NormalizeRect();
    ZoomAndCentre(box, &box);
}

// Zooms so that rcBox fills the window and then centres on pCentre, which may be a different
// rectangle. With a null pCentre the present scroll position is kept, as far as the new range
// allows.
void CFOViewportControl::ZoomAndCentre(const CRect& rcBox, const CRect* pCentre)
{
    const CFODrawView::CRepaintBatch batch(m_view);
    CRect box(rcBox);
    box.NormalizeRect();
    // BoxZoom divides by the box's sides, so an empty box has to stop here.
    if (box.Width() <= 0 || box.Height() <= 0 || !m_view.m_hWnd)
        return;
    CRect rc;
    m_view.GetClientRect(&rc);
    CFOViewport& v = m_view.m_viewport;
    v.dZoom = CFOViewport::BoxZoom(box, CSize(rc.right, rc.bottom));
    FollowZoomInEdit();
    m_view.UpdateScrollSizes();
    CPoint s = v.ptScroll;
    // Has to follow the change of dZoom, since the centring is worked out at the new zoom.
    if (pCentre)
        s = v.CentringScroll(*pCentre, rc.Size());
    m_view.ClampScrollPosition(s);
    m_view.ScrollToDevicePoint(s.x, s.y, FALSE);
    m_view.OnZoomChanged();
}

// The rectangle passed in decides the zoom alone. The view is centred on the selection, or failing
// that on the bounds of all the model's shapes; if these are empty, no centring is done.
void CFOViewportControl::ZoomToLogicalRect(int left, int top, int right, int bottom)
{
    m_view.EndTextEdit();
    CRect rcCentre(0, 0, 0, 0);
    CFODataModel* pModel = m_view.GetModel();
    if (!m_view.GetSelection().IsEmpty())
        rcCentre = m_view.GetSelectionAreaBounds();
    else if (pModel && pModel->GetVisibleShapeCount() > 0)
    {
        CFOCompList all;
        for (POSITION pos = pModel->GetShapes().GetHeadPosition(); pos;)
            all.AddTail(pModel->GetShapes().GetNext(pos));
        rcCentre = pModel->GetShapesBounds(all);
    }
    rcCentre.NormalizeRect();
    ZoomAndCentre(CRect(left, top, right, bottom), rcCentre.IsRectEmpty() ? nullptr : &rcCentre);
}

void CFOViewportControl::ZoomToSelection(BOOL bInflate)
{
    if (m_view.GetSelection().IsEmpty())
        return;
    CRect rc = m_view.GetSelectionAreaBounds();
    // The margin is in page units, so on screen it grows with the zoom that is chosen.
    if (bInflate)
        rc.InflateRect(5, 5);
    m_view.ZoomToLogicalRect(rc.left, rc.top, rc.right, rc.bottom);
}

// --- scrolling ---

void CFOViewportControl::ClampScrollPosition(CPoint& pt)
{
    CFODataModel* pModel = m_view.GetModel();
    const CFOViewport& v = m_view.m_viewport;
    // Acts on a centred view outside form mode and leaves the point alone otherwise. It does not
    // hold the point within the range; ScrollToDevicePoint does that.
    if (!pModel || pModel->GetFormMode() || !v.bCenter || !m_view.m_hWnd)
        return;
    CRect rc;
    m_view.GetClientRect(&rc);
    // A canvas up to 2 pixels larger than the window counts as fitting: with a client width of
    // 800, a zoomed width of 802 still gets position 0.
    if (rc.Width() + 2 >= v.sizeTotal.cx)
        pt.x = 0;
    if (rc.Height() + 2 >= v.sizeTotal.cy)
        pt.y = 0;
}

// Callers may pass positions outside the range, even negative ones, as the clamp is made here
// against the window's present client area.
void CFOViewportControl::ScrollToDevicePoint(int x, int y, BOOL bUpdate)
{
    CFOViewport& v = Current();
    v.ptScroll = v.ClampScroll(x, y);
    if (m_view.m_hWnd)
    {
        ::SetScrollPos(m_view.m_hWnd, SB_HORZ, v.ptScroll.x, TRUE);
        ::SetScrollPos(m_view.m_hWnd, SB_VERT, v.ptScroll.y, TRUE);
    }
    m_view.RedrawBackBuffer(FALSE, bUpdate);
}

// Returns TRUE if the clamped step would move the view, so with bDoScroll FALSE it just asks
// whether there is room to scroll.
BOOL CFOViewportControl::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const CPoint pt = Current().ScrolledBy(sizeScroll);
    if (pt == m_view.m_viewport.ptScroll)
        return FALSE;
    if (bDoScroll)
        m_view.ScrollToDevicePoint(pt.x, pt.y, FALSE);
    return TRUE;
}

void CFOViewportControl::OnSize(int cx, int cy)
{
    CFOViewport& v = m_view.m_viewport;
    if (v.bInScrollBars)
        return;
    m_view.EndTextEdit();
    v.sizeLastWindow = CSize(cx, cy);
    m_view.OnModelResized();
    // The new page step must be in place before RecalcMapping, which derives sizePage from it.
    v.sizePageReq = CSize(cx, cy);
    m_view.RecalcMapping();
    // A larger window shortens the range, so the old position is clamped again: with a total of
    // 1000, a client grown from 300 to 500 brings 700 down to 500.
    m_view.ScrollToDevicePoint(v.ptScroll.x, v.ptScroll.y, FALSE);
}

void CFOViewportControl::OnScroll(int nBar, UINT nSBCode)
{
    if (nSBCode == SB_ENDSCROLL)
        return;
    m_view.EndTextEdit();
    const CFOViewport& v = m_view.m_viewport;
    const BOOL bHorz = nBar == SB_HORZ;
    SCROLLINFO si = { sizeof(si) };
    si.fMask = SIF_ALL;
    ::GetScrollInfo(m_view.m_hWnd, nBar, &si);
    const int n = ScrollTarget(si, nSBCode, bHorz ? v.sizeLine.cx : v.sizeLine.cy, bHorz ? v.sizePage.cx : v.sizePage.cy);
    // A negative target from a line or page up is a real one and is clamped to 0 later; from other
    // codes it means there is nothing to do.
    if (n < 0 && nSBCode != SB_LINEUP && nSBCode != SB_PAGEUP)
        return;
    m_view.ScrollToDevicePoint(bHorz ? n : v.ptScroll.x, bHorz ? v.ptScroll.y : n, FALSE);
    CRect rc;
    m_view.GetClientRect(&rc);
    m_view.UpdateBackBufferRect(rc, TRUE, FALSE);
}

void CFOViewportControl::OnMouseWheel(short zDelta)
{
    m_view.EndTextEdit();
    // A notch scrolls three lines down the page (up for a positive turn).
    const int nLines = -zDelta * 3 / WHEEL_DELTA;
    const CFOViewport& v = m_view.m_viewport;
    // A notch of 120 towards positive gives -3 lines, so with a line step of 10 the page moves 30
    // pixels up.
    m_view.ScrollToDevicePoint(v.ptScroll.x, v.ptScroll.y + nLines * v.sizeLine.cy, FALSE);
}

// --- auto-scroll while a drag nears the window's edge ---

CRect CFOViewportControl::GetVisibleLogicalArea()
{
    CRect rc(0, 0, 0, 0);
    if (!m_view.m_hWnd)
        return rc;
    ::GetUpdateRect(m_view.m_hWnd, &rc, FALSE);
    // The area is what waits to be painted, in the window or in the back buffer; with nothing
    // waiting it is the whole client area.
    const CRect& rcPending = m_view.m_buffer.rcPending;
    if (!rcPending.IsRectEmpty())
        rc.UnionRect(rc, rcPending);
    if (rc.IsRectEmpty())
        m_view.GetClientRect(&rc);
    m_view.DeviceToLogicalRect(rc);
    rc.NormalizeRect();
    return rc;
}

BOOL CFOViewportControl::StartAutoScrollNear(CPoint point)
{
    if (!m_view.m_hWnd)
        return FALSE;
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    // Both the area and the point are in page units here, so at zoom 2 the edge zone of 40 is 80
    // pixels wide on screen.
    if (!IsNearEdge(GetVisibleLogicalArea(), pt, CFOViewport::kAutoScrollEdge))
        return FALSE;
    ::SetTimer(m_view.m_hWnd, kAutoScrollTimer, kAutoScrollPeriodMs, nullptr);
    return TRUE;
}

void CFOViewportControl::StopAutoScroll()
{
    // KillTimer succeeds only while the timer exists, so repeated calls report the end of a scroll
    // once.
    if (m_view.m_hWnd && ::KillTimer(m_view.m_hWnd, kAutoScrollTimer))
        m_view.OnAutoScrollEnd();
}

// The same drawing call both erases and draws a band, so the state and the last band point must
// not change between the two calls OnTimer makes.
void CFOViewportControl::RedrawStateBand()
{
    const int x = m_view.m_input.m_ptLastBand.x, y = m_view.m_input.m_ptLastBand.y;
    switch (BandOfState(m_view.m_input.m_nState))
    {
    case FO_BAND_SELECT: m_view.DrawSelectBand(x, y); break;
    case FO_BAND_RECT: m_view.DrawRectBand(x, y); break;
    case FO_BAND_ELLIPSE: m_view.DrawEllipseBand(x, y); break;
    case FO_BAND_LINE: m_view.DrawLineBand(x, y); break;
    case FO_BAND_DIM_LINE: m_view.DrawDimLineBand(x, y); break;
    case FO_BAND_TWO_POINT_BEZIER: m_view.DrawTwoPointBezierBand(x, y); break;
    case FO_BAND_BEZIER: m_view.DrawBezierBand(x, y); break;
    case FO_BAND_CLOSED_BEZIER: m_view.DrawClosedBezierBand(x, y); break;
    case FO_BAND_SEGMENT: m_view.DrawSegmentBand(x, y); break;
    case FO_BAND_CLOSED_SEGMENT: m_view.DrawClosedSegmentBand(x, y); break;
    default: m_view.m_tracker.RedrawOutlines(); break;
    }
}

void CFOViewportControl::OnTimer(UINT_PTR nIDEvent)
{
    // The flag is shared by all views: a tick that arrives while another is being handled is
    // dropped, not queued.
    if (nIDEvent != kAutoScrollTimer || s_bInAutoScroll)
        return;
    s_bInAutoScroll = true;
    CRect rc;
    m_view.GetClientRect(&rc);
    CFOViewInput& input = m_view.m_input;
    const CSize step = CFOViewport::AutoScrollStep(rc, input.m_ptLastMouse);
    if (step.cx != 0 || step.cy != 0)
    {
        CFOViewport& v = m_view.m_viewport;
        const CPoint old = v.ptScroll;
        // The step is in page units and the scroll position in pixels: 40 at zoom 1.5 moves it by
        // 60.
        CPoint s(v.ptScroll.x + static_cast<int>(step.cx * v.dZoom), v.ptScroll.y + static_cast<int>(step.cy * v.dZoom));
        m_view.ClampScrollPosition(s);
        const CSize limit = Current().ScrollLimit();
        // Clamping comes before the comparison with the old position, so at the end of the range a
        // tick changes nothing and the band does not flicker.
        s.x = std::min(std::max(s.x, 0L), static_cast<LONG>(limit.cx));
        s.y = std::min(std::max(s.y, 0L), static_cast<LONG>(limit.cy));
        if (s != old)
        {
            // The band goes with the page: erase it, scroll, and draw it
            // again from the moved down point.
            RedrawStateBand();
            v.ptScroll = s;
            ::SetScrollPos(m_view.m_hWnd, SB_HORZ, v.ptScroll.x, TRUE);
            ::SetScrollPos(m_view.m_hWnd, SB_VERT, v.ptScroll.y, TRUE);
            // The down point is held in page units and converted again under the new scroll
            // position, so this must come after ptScroll is set and before the band is redrawn.
            input.m_ptDownClient = input.m_ptDownLogical;
            m_view.LogicalToDevicePoint(input.m_ptDownClient);
            // The page is painted at once by the UpdateWindow that follows; a paint left for later
            // would go over the band drawn next.
            m_view.RedrawBackBuffer(TRUE, FALSE);
            ::UpdateWindow(m_view.m_hWnd);
            RedrawStateBand();
            // A drag of shapes follows the pointer onto the scrolled page.
            m_view.m_tracker.AfterAutoScroll();
        }
    }
    s_bInAutoScroll = false;
}
