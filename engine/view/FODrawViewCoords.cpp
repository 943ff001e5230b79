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

// The view's mapping state as a window-free viewport; the client area is
// read from the window when there is one.
CFOViewport MakeViewport(double dZoom, const CSize& sizeCanvas, const CSize& sizeTotal, const CPoint& ptScroll,
                         BOOL bCenter, HWND hWnd)
{
    CFOViewport v;
    v.dZoom = dZoom;
    v.sizeCanvas = sizeCanvas;
    v.sizeTotal = sizeTotal;
    v.ptScroll = ptScroll;
    v.bCenter = bCenter;
    v.bHasWindow = hWnd != nullptr;
    if (hWnd)
    {
        RECT rc = {0, 0, 0, 0};
        ::GetClientRect(hWnd, &rc);
        v.sizeClient = CSize(rc.right - rc.left, rc.bottom - rc.top);
    }
    return v;
}
}

double CFODrawView::MinZoom()
{
    return static_cast<double>(0.1f);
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
    const FOViewportMapping m = MakeViewport(m_dZoom, m_sizeCanvas, m_sizeTotal, m_ptScroll, m_bCenter, m_hWnd)
                                    .Map(CSize(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY)),
                                         ppiScreen);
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
    if (cx == 0 && cy == 0)
        cx = cy = 1;
    m_sizeCanvas = CSize(cx, cy);
    m_sizeCanvas1 = m_sizeCanvas;
    m_sizeTotal = CFOViewport::ZoomedSize(m_sizeCanvas1, m_dZoom);
    m_sizePageReq = sizePage;
    m_sizeLineReq = sizeLine;
    if (cx != 1 || cy != 1)
    {
        RecalcMapping();
        OnScrollSizesChanged();
    }
}

void CFODrawView::RecalcMapping()
{
    m_sizePage = CSize(std::abs(m_sizePageReq.cx), std::abs(m_sizePageReq.cy));
    m_sizeLine = CSize(std::abs(m_sizeLineReq.cx), std::abs(m_sizeLineReq.cy));
    if (m_sizeTotal.cx >= 0 && m_sizeTotal.cy >= 0)
    {
        if (m_sizePage.cx == 0)
            m_sizePage.cx = m_sizeTotal.cx / 10;
        if (m_sizePage.cy == 0)
            m_sizePage.cy = m_sizeTotal.cy / 10;
        if (m_sizeLine.cx == 0)
            m_sizeLine.cx = m_sizePage.cx / 10;
        if (m_sizeLine.cy == 0)
            m_sizeLine.cy = m_sizePage.cy / 10;
    }
    if (m_hWnd)
        UpdateScrollBars();
}

void CFODrawView::UpdateScrollSizes()
{
    m_sizeTotal = CSize(static_cast<int>(m_sizeCanvas1.cx * m_dZoom), static_cast<int>(m_sizeCanvas1.cy * m_dZoom));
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
    return MakeViewport(m_dZoom, m_sizeCanvas, m_sizeTotal, m_ptScroll, m_bCenter, m_hWnd).ScrollLimit();
}

// The bars range over the zoomed canvas; a bar whose axis fits the window
// goes away and its position returns to 0.
void CFODrawView::UpdateScrollBars()
{
    if (m_bInScrollBars || !m_hWnd)
        return;
    m_bInScrollBars = TRUE;
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        CRect rc;
        GetClientRect(&rc);
        const int nBars[2] = { SB_HORZ, SB_VERT };
        const int nTotal[2] = { m_sizeTotal.cx, m_sizeTotal.cy };
        const int nClient[2] = { rc.Width(), rc.Height() };
        LONG* pPos[2] = { &m_ptScroll.x, &m_ptScroll.y };
        for (int i = 0; i < 2; ++i)
        {
            SCROLLINFO si = { sizeof(si) };
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            if (nTotal[i] > nClient[i])
            {
                *pPos[i] = std::min(*pPos[i], static_cast<LONG>(nTotal[i] - nClient[i]));
                si.nMin = 0;
                si.nMax = nTotal[i] - 1;
                si.nPage = static_cast<UINT>(nClient[i]);
            }
            else
            {
                *pPos[i] = 0;
                si.nMax = 0;
            }
            if (*pPos[i] < 0)
                *pPos[i] = 0;
            si.nPos = *pPos[i];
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
    m_bInScrollBars = FALSE;
}

// --- zoom ---

void CFODrawView::SetZoomScale(double dScale)
{
    const CRepaintBatch batch(*this);
    if (!(dScale > 0))
        return;
    m_dZoom = dScale;
    if (m_pEditShape)
        m_pEditShape->UpdateEditFont(this, m_dZoom);
    UpdateScrollSizes();
    RedrawBackBuffer();
}

double CFODrawView::BoundZoom(double d) const
{
    if (d > MaxZoom())
        return MaxZoom();
    if (d < MinZoom())
        return MinZoom();
    return d;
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
    const double dOld = m_dZoom;
    CPoint p = GetPointerScreenPos();
    // The pointer is a screen position; the anchor needs it in the window.
    if (m_hWnd)
        ::ScreenToClient(m_hWnd, &p);
    const double ax = (m_ptScroll.x + p.x) / dOld;
    const double ay = (m_ptScroll.y + p.y) / dOld;
    m_dZoom = dNew;
    if (m_pEditShape)
        m_pEditShape->UpdateEditFont(this, m_dZoom);
    UpdateScrollSizes();
    CPoint s(static_cast<int>(dNew * ax - p.x), static_cast<int>(dNew * ay - p.y));
    ClampScrollPosition(s);
    ScrollToDevicePoint(s.x, s.y, FALSE);
}

void CFODrawView::ZoomIn()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    ZoomAboutCursor(m_dZoom * 1.25);
}

void CFODrawView::ZoomOut()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    ZoomAboutCursor(m_dZoom / 1.25);
}

void CFODrawView::SetZoomPercent(int nPercent, BOOL bAnchorAtCursor)
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    if (bAnchorAtCursor)
        ZoomAboutCursor(nPercent / 100.0);
    else
    {
        m_dZoom = BoundZoom(nPercent / 100.0);
        UpdateScrollSizes();
        CPoint s = m_ptScroll;
        ClampScrollPosition(s);
        ScrollToDevicePoint(s.x, s.y, FALSE);
    }
    OnZoomChanged();
}

void CFODrawView::ZoomWholePage()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    CRect rc;
    GetClientRect(&rc);
    double w = rc.Width(), h = rc.Height();
    if (m_sizeCanvas1.cx <= 0 || m_sizeCanvas1.cy <= 0 || w <= 0 || h <= 0)
        return;
    const double ratio = static_cast<double>(m_sizeCanvas1.cx) / m_sizeCanvas1.cy;
    if (w / h < ratio)
        h = w / ratio;
    else if (w / h > ratio)
        w = ratio * h;
    m_dZoom = w / m_sizeCanvas1.cx;
    UpdateScrollSizes();
    OnZoomChanged();
    RedrawBackBuffer();
}

void CFODrawView::ZoomPageWidth()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    CRect rc;
    GetClientRect(&rc);
    if (m_sizeCanvas1.cx <= 0)
        return;
    m_dZoom = static_cast<double>(rc.Width()) / m_sizeCanvas1.cx;
    UpdateScrollSizes();
    OnZoomChanged();
    RedrawBackBuffer();
}

void CFODrawView::ZoomPageHeight()
{
    const CRepaintBatch batch(*this);
    EndTextEdit();
    CRect rc;
    GetClientRect(&rc);
    if (m_sizeCanvas1.cy <= 0)
        return;
    m_dZoom = static_cast<double>(rc.Height()) / m_sizeCanvas1.cy;
    UpdateScrollSizes();
    OnZoomChanged();
    RedrawBackBuffer();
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
    m_dZoom = BoundZoom(std::min((rc.right + 1.0) / box.Width(), (rc.bottom + 1.0) / box.Height()));
    if (m_pEditShape)
        m_pEditShape->UpdateEditFont(this, m_dZoom);
    UpdateScrollSizes();
    CPoint s = m_ptScroll;
    if (pCentre)
    {
        const CRect& b = *pCentre;
        const int mx = static_cast<int>((rc.Width() / m_dZoom - b.Width()) * 0.5);
        const int my = static_cast<int>((rc.Height() / m_dZoom - b.Height()) * 0.5);
        s = CPoint(static_cast<int>(m_dZoom * (b.left - mx)), static_cast<int>(m_dZoom * (b.top - my)));
    }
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
    if (std::fabs(sx) < 0.002)
        sx = m_dLastScaleX;
    if (std::fabs(sy) < 0.002)
        sy = m_dLastScaleY;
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
    if (!m_pModel || m_pModel->GetFormMode() || !m_bCenter || !m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (rc.Width() + 2 >= m_sizeTotal.cx)
        pt.x = 0;
    if (rc.Height() + 2 >= m_sizeTotal.cy)
        pt.y = 0;
}

void CFODrawView::ScrollToDevicePoint(int x, int y, BOOL bUpdate)
{
    m_ptScroll = MakeViewport(m_dZoom, m_sizeCanvas, m_sizeTotal, m_ptScroll, m_bCenter, m_hWnd).ClampScroll(x, y);
    if (m_hWnd)
    {
        ::SetScrollPos(m_hWnd, SB_HORZ, m_ptScroll.x, TRUE);
        ::SetScrollPos(m_hWnd, SB_VERT, m_ptScroll.y, TRUE);
    }
    RedrawBackBuffer(FALSE, bUpdate);
}

BOOL CFODrawView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    const CSize limit = ScrollLimit();
    if (limit.cx == 0)
        sizeScroll.cx = 0;
    if (limit.cy == 0)
        sizeScroll.cy = 0;
    CPoint pt(std::min(std::max(m_ptScroll.x + sizeScroll.cx, 0L), static_cast<LONG>(limit.cx)),
              std::min(std::max(m_ptScroll.y + sizeScroll.cy, 0L), static_cast<LONG>(limit.cy)));
    if (pt == m_ptScroll)
        return FALSE;
    if (bDoScroll)
        ScrollToDevicePoint(pt.x, pt.y, FALSE);
    return TRUE;
}

void CFODrawView::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_bInScrollBars)
        return;
    EndTextEdit();
    m_sizeLastWindow = CSize(cx, cy);
    OnModelResized();
    m_sizePageReq = CSize(cx, cy);
    RecalcMapping();
    ScrollToDevicePoint(m_ptScroll.x, m_ptScroll.y, FALSE);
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
    const int x = ScrollTarget(m_hWnd, SB_HORZ, nSBCode, m_sizeLine.cx, m_sizePage.cx);
    if (x < 0 && nSBCode != SB_LINEUP && nSBCode != SB_PAGEUP)
        return;
    ScrollToDevicePoint(x, m_ptScroll.y, FALSE);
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
    const int y = ScrollTarget(m_hWnd, SB_VERT, nSBCode, m_sizeLine.cy, m_sizePage.cy);
    if (y < 0 && nSBCode != SB_LINEUP && nSBCode != SB_PAGEUP)
        return;
    ScrollToDevicePoint(m_ptScroll.x, y, FALSE);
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
    ScrollToDevicePoint(m_ptScroll.x, m_ptScroll.y + nLines * m_sizeLine.cy, FALSE);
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
    const CSize page = GetPrintPageSize();
    if (page.cx <= 0 || page.cy <= 0)
        return 0;
    const CRect rcForm = GetFormRect();
    const int nAcross = (rcForm.Width() + page.cx - 1) / page.cx;
    const int nDown = (rcForm.Height() + page.cy - 1) / page.cy;
    return nAcross * nDown;
}

void CFODrawView::GetPrintPageRect(CRect& rc, int nPage)
{
    rc.SetRectEmpty();
    const CSize page = GetPrintPageSize();
    if (nPage <= 0 || page.cx <= 0 || page.cy <= 0)
        return;
    const int nAcross = std::max(1L, (GetFormRect().Width() + page.cx - 1) / page.cx);
    const int nRow = (nPage - 1) / nAcross;
    const int nColumn = (nPage - 1) % nAcross;
    rc.SetRect(nColumn * page.cx, nRow * page.cy, (nColumn + 1) * page.cx, (nRow + 1) * page.cy);
}

void CFODrawView::ApplyPageUnits()
{
    if (m_pModel)
        m_pModel->SetPageUnits(m_bMetricUnits ? FO_PAGE_UNIT_MM : FO_PAGE_UNIT_INCH);
}

// --- auto-scroll while a drag nears the window's edge ---

namespace {
const UINT_PTR kAutoScrollTimer = 3092;
const int kAutoScrollEdge = 40;
// One tick at a time for all views.
bool s_bInAutoScroll = false;
}

CRect CFODrawView::GetVisibleLogicalArea()
{
    CRect rc(0, 0, 0, 0);
    if (!m_hWnd)
        return rc;
    ::GetUpdateRect(m_hWnd, &rc, FALSE);
    if (!m_rcPending.IsRectEmpty())
        rc.UnionRect(rc, m_rcPending);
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
    const CPoint pt = m_input.m_ptLastMouse;
    CSize step(0, 0);
    if (rc.PtInRect(pt))
    {
        if (pt.x <= rc.left + kAutoScrollEdge)
            step.cx = -kAutoScrollEdge;
        else if (pt.x >= rc.right - kAutoScrollEdge)
            step.cx = kAutoScrollEdge;
        if (pt.y <= rc.top + kAutoScrollEdge)
            step.cy = -kAutoScrollEdge;
        else if (pt.y >= rc.bottom - kAutoScrollEdge)
            step.cy = kAutoScrollEdge;
    }
    if (step.cx != 0 || step.cy != 0)
    {
        const CPoint old = m_ptScroll;
        CPoint s(m_ptScroll.x + static_cast<int>(step.cx * m_dZoom), m_ptScroll.y + static_cast<int>(step.cy * m_dZoom));
        ClampScrollPosition(s);
        const CSize limit = ScrollLimit();
        s.x = std::min(std::max(s.x, 0L), static_cast<LONG>(limit.cx));
        s.y = std::min(std::max(s.y, 0L), static_cast<LONG>(limit.cy));
        if (s != old)
        {
            // The band goes with the page: erase it, scroll, and draw it
            // again from the moved down point.
            RedrawStateBand();
            m_ptScroll = s;
            ::SetScrollPos(m_hWnd, SB_HORZ, m_ptScroll.x, TRUE);
            ::SetScrollPos(m_hWnd, SB_VERT, m_ptScroll.y, TRUE);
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
