// How the view maps page units to window pixels: the canvas and scroll sizes,
// the zoom, the conversions, scrolling (always by repainting, never by
// copying window contents) and the printed pages' geometry.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOShapeBounds.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FOViewport.h"

#include <cmath>

namespace {
// The screen's pixels per inch, read once.
CSize ScreenPixelsPerInch()
{
    static CSize s_size(0, 0);
    if (s_size.cx == 0)
    {
        HDC hdc = ::GetDC(nullptr);
        s_size = CSize(::GetDeviceCaps(hdc, LOGPIXELSX), ::GetDeviceCaps(hdc, LOGPIXELSY));
        ::ReleaseDC(nullptr, hdc);
    }
    return s_size;
}
}

CFOViewport& CFODrawView::CurrentViewport()
{
    m_viewport.bHasWindow = m_hWnd != nullptr;
    if (m_hWnd)
    {
        RECT rc = {0, 0, 0, 0};
        ::GetClientRect(m_hWnd, &rc);
        m_viewport.sizeClient = CSize(rc.right - rc.left, rc.bottom - rc.top);
    }
    return m_viewport;
}

// --- mapping ---

void CFODrawView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pDC)
        return;
    const CSize ppiScreen = ScreenPixelsPerInch();
    if (pDC->IsPrinting())
    {
        // One print page of the form per sheet; the zoom plays no part.
        const CRect rcForm = GetFormRect();
        CRect rcPage;
        GetPrintPageRect(rcPage, pInfo ? static_cast<int>(pInfo->m_nCurPage) : 1);
        CRect rcPaper;
        GetPageRectInUnits(rcPaper);
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowOrg(rcPage.left - rcPaper.left, rcPage.top - rcPaper.top);
        const int cx = rcForm.Width() > 0 ? rcForm.Width() : 1;
        const int cy = rcForm.Height() > 0 ? rcForm.Height() : 1;
        pDC->SetWindowExt(cx, cy);
        pDC->SetViewportExt(::MulDiv(cx, pDC->GetDeviceCaps(LOGPIXELSX), ppiScreen.cx),
                            ::MulDiv(cy, pDC->GetDeviceCaps(LOGPIXELSY), ppiScreen.cy));
        pDC->SetViewportOrg(0, 20);
        return;
    }
    pDC->SetMapMode(MM_ANISOTROPIC);
    const FOViewportMapping m = CurrentViewport().Map(
        CSize(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY)), ppiScreen);
    pDC->SetViewportOrg(m.ptViewportOrg);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(m.sizeWindowExt.cx, m.sizeWindowExt.cy);
    pDC->SetViewportExt(m.sizeViewportExt.cx, m.sizeViewportExt.cy);
}

void CFODrawView::LogicalToDevicePoint(CPoint& pt)
{
    LogicalToClient(&pt, 1);
}

void CFODrawView::DeviceToLogicalPoint(CPoint& pt)
{
    ClientToLogical(&pt, 1);
}

void CFODrawView::LogicalToDeviceRect(CRect& rc)
{
    CPoint pts[2] = { rc.TopLeft(), rc.BottomRight() };
    LogicalToClient(pts, 2);
    rc.SetRect(pts[0], pts[1]);
    rc.NormalizeRect();
}

void CFODrawView::DeviceToLogicalRect(CRect& rc)
{
    CPoint pts[2] = { rc.TopLeft(), rc.BottomRight() };
    ClientToLogical(pts, 2);
    rc.SetRect(pts[0], pts[1]);
}

void CFODrawView::ClientToLogical(CPoint* pts, int nCount)
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(pts, nCount);
}

void CFODrawView::LogicalToClient(CPoint* pts, int nCount)
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.LPtoDP(pts, nCount);
}

CPoint CFODrawView::SnapToGrid(int x, int y) const
{
    return CFOViewTools::GridPoint(m_pModel ? m_pModel->GetFormProperties() : nullptr, x, y);
}

// Keeps both points on the form.
void CFODrawView::ClampPointsToPage(CPoint& pt1, CPoint& pt2) const
{
    const CRect rc = GetFormRect();
    if (rc.IsRectEmpty())
        return;
    for (CPoint* p : { &pt1, &pt2 })
    {
        p->x = std::min(std::max(p->x, rc.left), rc.right);
        p->y = std::min(std::max(p->y, rc.top), rc.bottom);
    }
}

// --- canvas and scroll sizes ---

void CFODrawView::SetCanvasSize(int cx, int cy, const CSize& sizePage, const CSize& sizeLine)
{
    if (m_viewport.SetCanvas(cx, cy, sizePage, sizeLine))
    {
        RecalcMapping();
        OnScrollSizesChanged();
    }
}

void CFODrawView::RecalcMapping()
{
    m_viewport.RecalcSteps();
    if (m_hWnd)
        UpdateScrollBars();
}

void CFODrawView::UpdateScrollSizes()
{
    m_viewport.Rezoom();
    RecalcMapping();
    OnScrollSizesChanged();
}

void CFODrawView::UpdateScrollLayout()
{
    if (!m_pModel)
        return;
    const CRect rcForm = GetFormRect();
    int cx = rcForm.Width(), cy = rcForm.Height();
    if (m_pModel->GetFormMode() && m_pModel->GetDesignFrame())
    {
        cx += 30;
        cy += 30;
    }
    CRect rc(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&rc);
    SetCanvasSize(cx, cy, CSize(rc.Width(), rc.Height()), CSize(10, 10));
    RedrawBackBuffer(FALSE, FALSE);
}

CSize CFODrawView::ScrollLimit()
{
    return CurrentViewport().ScrollLimit();
}

// The bars range over the zoomed canvas; a bar whose axis fits the window
// goes away and its position returns to 0.
void CFODrawView::UpdateScrollBars()
{
    if (m_viewport.bInScrollBars || !m_hWnd)
        return;
    m_viewport.bInScrollBars = TRUE;
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        CRect rc;
        GetClientRect(&rc);
        const int nBars[2] = { SB_HORZ, SB_VERT };
        const int nClient[2] = { rc.Width(), rc.Height() };
        for (int i = 0; i < 2; ++i)
        {
            const SCROLLINFO si = m_viewport.BarInfo(i, nClient[i]);
            // Setting a bar repaints it, which costs milliseconds here: a
            // page switch or a layout that leaves a bar as it was sets
            // nothing.
            SCROLLINFO now = { sizeof(now) };
            now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            if (::GetScrollInfo(m_hWnd, nBars[i], &now) && now.nMin == si.nMin && now.nMax == si.nMax &&
                now.nPage == si.nPage && now.nPos == si.nPos)
                continue;
            ::SetScrollInfo(m_hWnd, nBars[i], &si, TRUE);
        }
    }
    m_viewport.bInScrollBars = FALSE;
}

// --- zoom ---

void CFODrawView::SetZoomScale(double dScale)
{
    const CRepaintBatch batch(*this);
    if (!(dScale > 0))
        return;
    m_viewport.dZoom = dScale;
    if (m_pEditShape)
        m_pEditShape->UpdateEditFont(this, m_viewport.dZoom);
    UpdateScrollSizes();
    RedrawBackBuffer();
}

double CFODrawView::BoundZoom(double d) const
{
    return CFOViewport::BoundZoom(d);
}

CPoint CFODrawView::GetPointerScreenPos() const
{
    CPoint pt(0, 0);
    ::GetCursorPos(&pt);
    return pt;
}

// Keeps the page point under the pointer where it is.
void CFODrawView::ZoomAboutCursor(double dNew)
{
    if (!(dNew > MaxZoom()) && !(dNew <= MaxZoom()))
        return; // not a number
    dNew = BoundZoom(dNew);
    CPoint p = GetPointerScreenPos();
    // The pointer is a screen position; the anchor needs it in the window.
    if (m_hWnd)
        ::ScreenToClient(m_hWnd, &p);
    const FOZoomAnchor anchor = m_viewport.AnchorAt(p);
    m_viewport.dZoom = dNew;
    if (m_pEditShape)
        m_pEditShape->UpdateEditFont(this, m_viewport.dZoom);
    UpdateScrollSizes();
    CPoint s = m_viewport.ScrollKeeping(anchor, p);
    ClampScrollPosition(s);
    ScrollToDevicePoint(s.x, s.y, FALSE);
}

void CFODrawView::ZoomIn()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    ZoomAboutCursor(m_viewport.dZoom * 1.25);
}

void CFODrawView::ZoomOut()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    ZoomAboutCursor(m_viewport.dZoom / 1.25);
}

void CFODrawView::SetZoomPercent(int nPercent, BOOL bAnchorAtCursor)
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    if (bAnchorAtCursor)
        ZoomAboutCursor(nPercent / 100.0);
    else
    {
        m_viewport.dZoom = BoundZoom(nPercent / 100.0);
        UpdateScrollSizes();
        CPoint s = m_viewport.ptScroll;
        ClampScrollPosition(s);
        ScrollToDevicePoint(s.x, s.y, FALSE);
    }
    OnZoomChanged();
}

void CFODrawView::ZoomWholePage()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    ZoomToFit(FO_FIT_WHOLE_PAGE);
}

void CFODrawView::ZoomToFit(int nFit)
{
    CRect rc;
    GetClientRect(&rc);
    if (!m_viewport.FitZoom(static_cast<FO_ZOOM_FIT>(nFit), rc.Size(), m_viewport.dZoom))
        return;
    UpdateScrollSizes();
    OnZoomChanged();
    RedrawBackBuffer();
}

void CFODrawView::ZoomPageWidth()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    ZoomToFit(FO_FIT_PAGE_WIDTH);
}

void CFODrawView::ZoomPageHeight()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    ZoomToFit(FO_FIT_PAGE_HEIGHT);
}

void CFODrawView::ZoomToRect(int left, int top, int right, int bottom)
{
    CRect box(left, top, right, bottom);
    box.NormalizeRect();
    ZoomAndCentre(box, &box);
}

// Zooms so that the logical box fills the window and centres it; the
// bounded factor of the stepping zooms applies.
void CFODrawView::ZoomAndCentre(const CRect& rcBox, const CRect* pCentre)
{
    const CRepaintBatch batch(*this);
    CRect box(rcBox);
    box.NormalizeRect();
    if (box.Width() <= 0 || box.Height() <= 0 || !m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    m_viewport.dZoom = CFOViewport::BoxZoom(box, CSize(rc.right, rc.bottom));
    if (m_pEditShape)
        m_pEditShape->UpdateEditFont(this, m_viewport.dZoom);
    UpdateScrollSizes();
    CPoint s = m_viewport.ptScroll;
    if (pCentre)
        s = m_viewport.CentringScroll(*pCentre, rc.Size());
    ClampScrollPosition(s);
    ScrollToDevicePoint(s.x, s.y, FALSE);
    OnZoomChanged();
}

void CFODrawView::ZoomToLogicalRect(int left, int top, int right, int bottom)
{
    EndTextEdit();
    CRect rcCentre(0, 0, 0, 0);
    if (!m_selection.IsEmpty())
        rcCentre = GetSelectionAreaBounds();
    else if (m_pModel && m_pModel->GetVisibleShapeCount() > 0)
    {
        CFOCompList all;
        for (POSITION pos = m_pModel->GetShapes().GetHeadPosition(); pos;)
            all.AddTail(m_pModel->GetShapes().GetNext(pos));
        rcCentre = m_pModel->GetShapesBounds(all);
    }
    rcCentre.NormalizeRect();
    ZoomAndCentre(CRect(left, top, right, bottom), rcCentre.IsRectEmpty() ? nullptr : &rcCentre);
}

void CFODrawView::ZoomToSelection()
{
    if (m_selection.IsEmpty())
        return;
    CRect rc = GetSelectionAreaBounds();
    rc.InflateRect(5, 5);
    ZoomToLogicalRect(rc.left, rc.top, rc.right, rc.bottom);
}

void CFODrawView::ZoomFitSelection()
{
    if (m_selection.IsEmpty())
        return;
    const CRect rc = GetSelectionAreaBounds();
    ZoomToLogicalRect(rc.left, rc.top, rc.right, rc.bottom);
}

CRect CFODrawView::GetSelectionBoundsEx() const
{
    return FOShapeListBounds(m_selection, [](const CFODrawShape& s) { return s.GetPositionRect(); },
                             FO_BOUNDS_ENCLOSE_AFTER_NULL);
}

CRect CFODrawView::GetSelectionAreaBounds() const
{
    return FOShapeListBounds(m_selection, FONormalizedRect, FO_BOUNDS_UNION_RECT_AFTER_NULL);
}

BOOL CFODrawView::CanMoveInsidePage(const CPoint& ptTopLeft, CFODrawShape* pShape) const
{
    if (!pShape)
        return FALSE;
    CRect rc = pShape->GetRect();
    rc.NormalizeRect();
    const CRect rcForm = GetFormRect();
    return ptTopLeft.x >= 0 && ptTopLeft.y >= 0 && ptTopLeft.x + rc.Width() <= rcForm.Width() &&
           ptTopLeft.y + rc.Height() <= rcForm.Height();
}

BOOL CFODrawView::AreShapesInsidePage(const CFOCompList& shapes, int dx, int dy) const
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        CRect rc = pShape->GetRect();
        rc.NormalizeRect();
        if (!CanMoveInsidePage(CPoint(rc.left + dx, rc.top + dy), pShape))
            return FALSE;
    }
    return TRUE;
}

void CFODrawView::ClampScaleFactors(double& sx, double& sy)
{
    m_viewport.KeepUsableScale(sx, sy);
}

void CFODrawView::ChangePageSetup(int nOrientation)
{
    if (!m_pModel)
        return;
    m_pModel->SetPaperOrientation(nOrientation);
    m_pModel->UpdatePageRect();
    m_pModel->ApplyPrinterToApp();
    RecalcCanvasRect();
    UpdateScrollLayout();
}

void CFODrawView::RecalcCanvasRect()
{
    if (m_pModel)
        m_pModel->UpdatePageRect();
}

// --- scrolling ---

void CFODrawView::ClampScrollPosition(CPoint& pt)
{
    if (!m_pModel || m_pModel->GetFormMode() || !m_viewport.bCenter || !m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (rc.Width() + 2 >= m_viewport.sizeTotal.cx)
        pt.x = 0;
    if (rc.Height() + 2 >= m_viewport.sizeTotal.cy)
        pt.y = 0;
}

void CFODrawView::ScrollToDevicePoint(int x, int y, BOOL bUpdate)
{
    CFOViewport& v = CurrentViewport();
    v.ptScroll = v.ClampScroll(x, y);
    if (m_hWnd)
    {
        ::SetScrollPos(m_hWnd, SB_HORZ, v.ptScroll.x, TRUE);
        ::SetScrollPos(m_hWnd, SB_VERT, v.ptScroll.y, TRUE);
    }
    RedrawBackBuffer(FALSE, bUpdate);
}

BOOL CFODrawView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const CPoint pt = CurrentViewport().ScrolledBy(sizeScroll);
    if (pt == m_viewport.ptScroll)
        return FALSE;
    if (bDoScroll)
        ScrollToDevicePoint(pt.x, pt.y, FALSE);
    return TRUE;
}

void CFODrawView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_viewport.bInScrollBars)
        return;
    EndTextEdit();
    m_viewport.sizeLastWindow = CSize(cx, cy);
    OnModelResized();
    m_viewport.sizePageReq = CSize(cx, cy);
    RecalcMapping();
    ScrollToDevicePoint(m_viewport.ptScroll.x, m_viewport.ptScroll.y, FALSE);
}

namespace {
// The new position of one bar for a scroll code; -1 for none.
int ScrollTarget(HWND hWnd, int nBar, UINT nSBCode, int nLine, int nPage)
{
    SCROLLINFO si = { sizeof(si) };
    si.fMask = SIF_ALL;
    ::GetScrollInfo(hWnd, nBar, &si);
    switch (nSBCode)
    {
    case SB_LINEUP: return si.nPos - nLine;
    case SB_LINEDOWN: return si.nPos + nLine;
    case SB_PAGEUP: return si.nPos - nPage;
    case SB_PAGEDOWN: return si.nPos + nPage;
    case SB_TOP: return 0;
    case SB_BOTTOM: return si.nMax;
    case SB_THUMBTRACK: return si.nTrackPos;
    case SB_THUMBPOSITION: return si.nPos;
    default: return -1;
    }
}
}

void CFODrawView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)nPos;
    (void)pScrollBar;
    if (nSBCode == SB_ENDSCROLL)
        return;
    EndTextEdit();
    const int x = ScrollTarget(m_hWnd, SB_HORZ, nSBCode, m_viewport.sizeLine.cx, m_viewport.sizePage.cx);
    if (x < 0 && nSBCode != SB_LINEUP && nSBCode != SB_PAGEUP)
        return;
    ScrollToDevicePoint(x, m_viewport.ptScroll.y, FALSE);
    CRect rc;
    GetClientRect(&rc);
    UpdateBackBufferRect(rc, TRUE, FALSE);
}

void CFODrawView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)nPos;
    (void)pScrollBar;
    if (nSBCode == SB_ENDSCROLL)
        return;
    EndTextEdit();
    const int y = ScrollTarget(m_hWnd, SB_VERT, nSBCode, m_viewport.sizeLine.cy, m_viewport.sizePage.cy);
    if (y < 0 && nSBCode != SB_LINEUP && nSBCode != SB_PAGEUP)
        return;
    ScrollToDevicePoint(m_viewport.ptScroll.x, y, FALSE);
    CRect rc;
    GetClientRect(&rc);
    UpdateBackBufferRect(rc, TRUE, FALSE);
}

BOOL CFODrawView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    (void)nFlags;
    (void)pt;
    EndTextEdit();
    // A notch scrolls three lines down the page (up for a positive turn).
    const int nLines = -zDelta * 3 / WHEEL_DELTA;
    ScrollToDevicePoint(m_viewport.ptScroll.x, m_viewport.ptScroll.y + nLines * m_viewport.sizeLine.cy, FALSE);
    return TRUE;
}

// --- page geometry ---

CRect CFODrawView::GetFormRect() const
{
    return m_pModel ? m_pModel->GetCanvasRect() : CRect(0, 0, 0, 0);
}

void CFODrawView::GetPageRectInUnits(CRect& rc)
{
    rc.SetRectEmpty();
    if (!m_pModel)
        return;
    const PAGESETUPDLGW& psd = m_pModel->GetPageSetup();
    const int nUnit = m_pModel->GetPageUnits();
    const int nPer = nUnit == FO_PAGE_UNIT_INCH ? 1000 : 2540;
    const CSize ppi = ScreenPixelsPerInch();
    auto toPixels = [&](int v, int nPpi) {
        const int twips = v * 1440 / nPer;
        return twips * nPpi / 1440;
    };
    rc.SetRect(0, 0, toPixels(psd.ptPaperSize.x, ppi.cx), toPixels(psd.ptPaperSize.y, ppi.cy));
}

CSize CFODrawView::GetPrintPageSize()
{
    if (!m_pModel)
        return CSize(0, 0);
    const CRect rc = m_pModel->CalcPrintablePageSize();
    return CSize(rc.Width(), rc.Height());
}

int CFODrawView::GetPrintPageCount()
{
    return CFOPrintLayout::PageCount(GetPrintPageSize(), GetFormRect());
}

void CFODrawView::GetPrintPageRect(CRect& rc, int nPage)
{
    rc = CFOPrintLayout::PageRect(GetPrintPageSize(), GetFormRect(), nPage);
}

void CFODrawView::ApplyPageUnits()
{
    if (m_pModel)
        m_pModel->SetPageUnits(m_viewport.bMetricUnits ? FO_PAGE_UNIT_MM : FO_PAGE_UNIT_INCH);
}

// --- auto-scroll while a drag nears the window's edge ---

namespace {
const UINT_PTR kAutoScrollTimer = 3092;
const int kAutoScrollEdge = CFOViewport::kAutoScrollEdge;
// One tick at a time for all views.
bool s_bInAutoScroll = false;
}

CRect CFODrawView::GetVisibleLogicalArea()
{
    CRect rc(0, 0, 0, 0);
    if (!m_hWnd)
        return rc;
    ::GetUpdateRect(m_hWnd, &rc, FALSE);
    if (!m_buffer.rcPending.IsRectEmpty())
        rc.UnionRect(rc, m_buffer.rcPending);
    if (rc.IsRectEmpty())
        GetClientRect(&rc);
    DeviceToLogicalRect(rc);
    rc.NormalizeRect();
    return rc;
}

BOOL CFODrawView::StartAutoScrollNear(CPoint point)
{
    if (!m_hWnd)
        return FALSE;
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    const CRect rc = GetVisibleLogicalArea();
    if (!rc.PtInRect(pt))
        return FALSE;
    if (pt.x <= rc.left + kAutoScrollEdge || pt.x >= rc.right - kAutoScrollEdge ||
        pt.y <= rc.top + kAutoScrollEdge || pt.y >= rc.bottom - kAutoScrollEdge)
    {
        ::SetTimer(m_hWnd, kAutoScrollTimer, 80, nullptr);
        return TRUE;
    }
    return FALSE;
}

void CFODrawView::StopAutoScroll()
{
    if (m_hWnd && ::KillTimer(m_hWnd, kAutoScrollTimer))
        OnAutoScrollEnd();
}

// Draws the band of the current state at the last band point; drawing it
// twice takes it away.
void CFODrawView::RedrawStateBand()
{
    const int x = m_input.m_ptLastBand.x, y = m_input.m_ptLastBand.y;
    switch (m_input.m_nState)
    {
    case 2: case 5: DrawSelectBand(x, y); break;
    case 17: case 21: DrawRectBand(x, y); break;
    case 12: DrawEllipseBand(x, y); break;
    case 27: DrawLineBand(x, y); break;
    case 30: DrawDimLineBand(x, y); break;
    case 33: DrawTwoPointBezierBand(x, y); break;
    case 46: DrawBezierBand(x, y); break;
    case 49: DrawClosedBezierBand(x, y); break;
    case 40: case 55: DrawSegmentBand(x, y); break;
    case 43: DrawClosedSegmentBand(x, y); break;
    default: RedrawTrackOutlines(); break;
    }
}

void CFODrawView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kAutoScrollTimer || s_bInAutoScroll)
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    s_bInAutoScroll = true;
    CRect rc;
    GetClientRect(&rc);
    const CSize step = CFOViewport::AutoScrollStep(rc, m_input.m_ptLastMouse);
    if (step.cx != 0 || step.cy != 0)
    {
        CFOViewport& v = m_viewport;
        const CPoint old = v.ptScroll;
        CPoint s(v.ptScroll.x + static_cast<int>(step.cx * v.dZoom), v.ptScroll.y + static_cast<int>(step.cy * v.dZoom));
        ClampScrollPosition(s);
        const CSize limit = ScrollLimit();
        s.x = std::min(std::max(s.x, 0L), static_cast<LONG>(limit.cx));
        s.y = std::min(std::max(s.y, 0L), static_cast<LONG>(limit.cy));
        if (s != old)
        {
            // The band goes with the page: erase it, scroll, and draw it
            // again from the moved down point.
            RedrawStateBand();
            v.ptScroll = s;
            ::SetScrollPos(m_hWnd, SB_HORZ, v.ptScroll.x, TRUE);
            ::SetScrollPos(m_hWnd, SB_VERT, v.ptScroll.y, TRUE);
            m_input.m_ptDownClient = m_input.m_ptDownLogical;
            LogicalToDevicePoint(m_input.m_ptDownClient);
            RedrawBackBuffer(TRUE, FALSE);
            ::UpdateWindow(m_hWnd);
            RedrawStateBand();
            // A drag of shapes follows the pointer onto the scrolled page.
            TrackAfterAutoScroll();
        }
    }
    s_bInAutoScroll = false;
    CWnd::OnTimer(nIDEvent);
}
