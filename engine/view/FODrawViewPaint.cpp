// Putting the page on the screen and on paper. Every screen change goes
// through the back buffer: an operation marks a rectangle, the view renders
// that area (and only the shapes that cross it) into the off-screen bitmap,
// and a paint copies the buffer to the window.
#include "engine/view/FODrawView.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FODibSection.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOShapeBounds.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FOPolygonShapes.h"

namespace {
// The back buffer is this much larger than the window in each direction, so
// small growth of the window does not re-create it.
const int kBufferSlack = 80;
}

// --- back buffer ---

CRect CFODrawView::ClientRectOrLast()
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&rc);
    if (rc.IsRectEmpty())
        rc.SetRect(0, 0, m_viewport.sizeLastWindow.cx, m_viewport.sizeLastWindow.cy);
    return rc;
}

void CFODrawView::CreateBackBuffer()
{
    if (!m_buffer.bBuffered || !m_pModel || !m_hWnd || HasBackBuffer())
        return;
    const CRect rc = ClientRectOrLast();
    CClientDC dc(this);
    OnPrepareDC(&dc);
    m_buffer.Create(&dc, std::max(1, static_cast<int>(rc.Width())) + kBufferSlack,
                    std::max(1, static_cast<int>(rc.Height())) + kBufferSlack);
}

void CFODrawView::ReleaseBackBuffer()
{
    m_buffer.Release();
}

// The area to paint in logical units: the window's update rectangle with the
// pending repaint rectangle, or the DC's clip box when nothing is pending.
CRect CFODrawView::GetRepaintArea(CDC* pDC, BOOL& bFromUpdate)
{
    bFromUpdate = FALSE;
    CRect rcUpdate(0, 0, 0, 0);
    if (m_hWnd)
        ::GetUpdateRect(m_hWnd, &rcUpdate, FALSE);
    if (!m_buffer.rcPending.IsRectEmpty())
        rcUpdate.UnionRect(rcUpdate, m_buffer.rcPending);
    if (!rcUpdate.IsRectEmpty())
    {
        bFromUpdate = TRUE;
        DeviceToLogicalRect(rcUpdate);
        rcUpdate.NormalizeRect();
        return rcUpdate;
    }
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    return rcClip;
}

BOOL CFODrawView::GetRenderedDeviceArea(CDC* pDC, CRect& rcDevice)
{
    BOOL bFromUpdate = FALSE;
    const CRect area = GetRepaintArea(pDC, bFromUpdate);
    if (!bFromUpdate)
    {
        rcDevice.SetRect(0, 0, m_buffer.size.cx, m_buffer.size.cy);
        return FALSE;
    }
    rcDevice = area;
    pDC->LPtoDP(&rcDevice);
    rcDevice.NormalizeRect();
    rcDevice.InflateRect(1, 1);
    return TRUE;
}

void CFODrawView::RenderBackBuffer()
{
    if (!m_pModel || !m_buffer.bBuffered || !HasBackBuffer())
    {
        // What changes now is not rendered into the buffer.
        m_buffer.saveUnder.Forget();
        m_buffer.state.Lost();
        return;
    }
    if (!m_buffer.bPainting && m_hWnd && !::IsWindowVisible(m_hWnd))
    {
        m_buffer.bRenderDeferred = TRUE;
        m_buffer.rcPending.SetRectEmpty();
        m_buffer.saveUnder.Forget();
        m_buffer.state.Lost();
        return;
    }
    const int nSaved = m_buffer.dc.SaveDC();
    OnPrepareDC(&m_buffer.dc);
    CRect rcRendered;
    GetRenderedDeviceArea(&m_buffer.dc, rcRendered);
    if (!PaintOverSavedPage(&m_buffer.dc))
        PaintDirect(&m_buffer.dc);
    // The marks and the tab order are drawn over the page, not part of it.
    CRect rcOver(0, 0, 0, 0);
    if (IsDesignMode() && m_selection.m_bTabOrderMode)
        rcOver = rcRendered;
    else if (IsDesignMode() && m_buffer.bMarksShown && !m_selection.IsEmpty())
        rcOver.IntersectRect(rcRendered, GetMarkedDeviceArea(m_selection));
    m_buffer.state.Rendered(m_pModel, CFOSaveUnder::Stamp::Of(&m_buffer.dc, m_buffer.size), rcRendered, ClientRectOrLast(),
                           rcOver);
    m_buffer.dc.RestoreDC(nSaved);
    m_buffer.rcPending.SetRectEmpty();
}

void CFODrawView::RenderDeferred()
{
    m_buffer.bRenderDeferred = FALSE;
    CRect rc;
    GetClientRect(&rc);
    m_buffer.rcPending = rc;
    m_buffer.bPainting = TRUE;
    RenderBackBuffer();
    m_buffer.bPainting = FALSE;
}

void CFODrawView::RedrawBackBuffer(BOOL bErase, BOOL bUpdate)
{
    if (!m_pModel || !m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    UpdateBackBufferRect(rc, bErase, bUpdate);
}

void CFODrawView::UpdateBackBufferRect(const CRect& rcDevice, BOOL bErase, BOOL bUpdate)
{
    if (!m_pModel || !m_hWnd)
        return;
    CRect rc(rcDevice);
    DeviceToLogicalRect(rc);
    rc.NormalizeRect();
    rc.right += 1;
    rc.bottom += 1;
    LogicalToDeviceRect(rc);
    if (m_buffer.IsHeld())
    {
        m_buffer.Gather(rc, bUpdate);
        ::InvalidateRect(m_hWnd, &rc, bErase);
        return;
    }
    m_buffer.rcPending = rc;
    ::InvalidateRect(m_hWnd, &rc, bErase);
    RenderBackBuffer();
    if (bUpdate)
        ::UpdateWindow(m_hWnd);
}

void CFODrawView::HoldRepaints()
{
    m_buffer.Hold();
}

void CFODrawView::ReleaseRepaints()
{
    FOHeldRender held;
    if (!m_buffer.ReleaseHold(held))
        return;
    CRect rc(held.rcDevice);
    if (!m_pModel || !m_hWnd || (!held.bWhole && rc.IsRectEmpty()))
        return;
    if (held.bWhole)
    {
        GetClientRect(&rc);
        ::InvalidateRect(m_hWnd, &rc, FALSE);
    }
    m_buffer.rcPending = rc;
    m_buffer.pTopChange = held.bWhole ? nullptr : held.pTopChange;
    RenderBackBuffer();
    m_buffer.pTopChange = nullptr;
    if (held.bUpdate)
        ::UpdateWindow(m_hWnd);
}

void CFODrawView::InvalidateShape(CFODrawShape* pShape)
{
    if (!pShape || !m_hWnd)
        return;
    CRect rc = pShape->GetRect();
    rc.NormalizeRect();
    rc.InflateRect(pShape->GetExtraMargin(), pShape->GetExtraMargin());
    LogicalToDeviceRect(rc);
    // Room for the selection marks, whose size does not follow the zoom.
    rc.InflateRect(m_selection.m_sizeHandle.cx * 2 + 2, m_selection.m_sizeHandle.cy * 2 + 2);
    UpdateBackBufferRect(rc, FALSE, FALSE);
}

CRect CFODrawView::GetMarkedDeviceArea(const CFOCompList& shapes)
{
    CRect rcAll = FOShapeListBounds(
        shapes,
        [](const CFODrawShape& s) {
            CRect rc = FONormalizedRect(s);
            rc.InflateRect(s.GetExtraMargin(), s.GetExtraMargin());
            return rc;
        },
        FO_BOUNDS_ENCLOSE_AFTER_NULL);
    LogicalToDeviceRect(rcAll);
    rcAll.InflateRect(m_selection.m_sizeHandle.cx * 2 + 2, m_selection.m_sizeHandle.cy * 2 + 2);
    return rcAll;
}

void CFODrawView::InvalidateShapes(const CFOCompList& shapes)
{
    if (shapes.IsEmpty() || !m_hWnd)
        return;
    UpdateBackBufferRect(GetMarkedDeviceArea(shapes), FALSE, FALSE);
}

void CFODrawView::InvalidateLogicalRect(const CRect& rcLogical)
{
    if (rcLogical.TopLeft() == rcLogical.BottomRight() || !m_hWnd)
        return;
    CRect rc(rcLogical);
    rc.NormalizeRect();
    LogicalToDeviceRect(rc);
    rc.InflateRect(2, 2);
    UpdateBackBufferRect(rc, FALSE, FALSE);
}

void CFODrawView::HideSelectionMarks()
{
    if (m_buffer.bHideMarksTracking)
        m_buffer.bMarksShown = FALSE;
}

void CFODrawView::ShowSelectionMarks()
{
    if (!m_buffer.bHideMarksTracking)
        return;
    m_buffer.bMarksShown = TRUE;
    InvalidateShapes(m_selection);
}

// --- painting ---

BOOL CFODrawView::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE;
}

void CFODrawView::OnPaint()
{
    CPaintDC dc(this);
    if (!m_pModel)
    {
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, ::GetSysColor(COLOR_APPWORKSPACE));
        return;
    }
    OnPrepareDC(&dc);
    PaintView(&dc);
}

void CFODrawView::PaintView(CDC* pDC)
{
    if (!m_pModel || !pDC)
        return;
    if (!m_buffer.bBuffered || !HasBackBuffer() || pDC->IsPrinting())
    {
        PaintDirect(pDC);
        return;
    }
    if (m_buffer.bRenderDeferred)
        RenderDeferred();
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    const int nBufSaved = m_buffer.dc.SaveDC();
    m_buffer.dc.SetMapMode(MM_TEXT);
    m_buffer.dc.SetWindowOrg(0, 0);
    m_buffer.dc.SetViewportOrg(0, 0);
    CPalette* pOldPalette = nullptr;
    if (m_buffer.palette.GetSafeHandle())
    {
        pOldPalette = pDC->SelectPalette(&m_buffer.palette, FALSE);
        pDC->RealizePalette();
    }
    CRect rc;
    GetClientRect(&rc);
    pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &m_buffer.dc, 0, 0, SRCCOPY);
    if (pOldPalette)
        pDC->SelectPalette(pOldPalette, FALSE);
    m_buffer.dc.RestoreDC(nBufSaved);
    pDC->RestoreDC(nSaved);
}

void CFODrawView::PaintDirect(CDC* pDC)
{
    if (!m_pModel || !pDC || pDC->IsPrinting())
        return;
    BOOL bFromUpdate = FALSE;
    const CRect area = GetRepaintArea(pDC, bFromUpdate);
    if (area.IsRectEmpty())
        return;
    CRgn rgn;
    if (bFromUpdate)
    {
        CRect rcDevice(area);
        pDC->LPtoDP(&rcDevice);
        rcDevice.NormalizeRect();
        rcDevice.InflateRect(1, 1);
        rgn.CreateRectRgnIndirect(&rcDevice);
        pDC->SelectClipRgn(&rgn);
    }
    DrawPageBackground(pDC, area);
    m_pModel->DrawShapes(pDC, area);
    if (m_selection.m_bTabOrderMode && IsDesignMode())
        m_pModel->DrawTabOrder(pDC, area);
    if (IsDesignMode() && m_buffer.bMarksShown)
        DrawSelectionMarks(pDC, area);
    if (bFromUpdate)
        pDC->SelectClipRgn(nullptr);
}

void CFODrawView::PaintClippedRect(CDC* pDC, const CRect& rcLogical)
{
    if (!m_pModel || !pDC)
        return;
    CRect rcDevice(rcLogical);
    pDC->LPtoDP(&rcDevice);
    rcDevice.NormalizeRect();
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcDevice);
    pDC->SelectClipRgn(&rgn);
    DrawPageBackground(pDC, rcLogical);
    m_pModel->DrawShapes(pDC, rcLogical);
    if (m_selection.m_bTabOrderMode)
        m_pModel->DrawTabOrder(pDC, rcLogical);
    if (m_buffer.bMarksShown)
        DrawSelectionMarks(pDC, rcLogical);
    pDC->SelectClipRgn(nullptr);
}

void CFODrawView::FillPageBackground(CDC* pDC, const CRect& rc)
{
    if (!pDC)
        return;
    if (pDC->IsPrinting())
    {
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        return;
    }
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    // Outside the form the window shows the workspace colour.
    pDC->FillSolidRect(&rc, pForm ? pForm->GetBackColor() : ::GetSysColor(COLOR_APPWORKSPACE));
    CRect rcPage;
    if (!rcPage.IntersectRect(rc, GetFormRect()))
        return;
    if (CBrush* pBrush = pForm ? pForm->GetBackBrush(pDC) : nullptr)
        pDC->FillRect(&rcPage, pBrush);
    else
        pDC->FillSolidRect(&rcPage, RGB(255, 255, 255));
}

void CFODrawView::DrawPageBackground(CDC* pDC, const CRect& rc)
{
    FillPageBackground(pDC, rc);
    m_pModel->DrawBackground(pDC, rc);
}

void CFODrawView::DrawPage(CDC* pDC)
{
    if (!m_pModel || !pDC || pDC->IsPrinting())
        return;
    const CRect rcForm = GetFormRect();
    DrawPageBackground(pDC, rcForm);
    m_pModel->DrawAllShapes(pDC);
    CBrush* pOld = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    CPen* pOldPen = pDC->SelectObject(&m_buffer.penSolid);
    pDC->Rectangle(&rcForm);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOld);
}

BOOL CFODrawView::RenderToBitmap(CBitmap& bitmap, CDC* pReferenceDC, const BYTE** ppPixels)
{
    if (!m_pModel)
        return FALSE;
    const CRect rcForm = GetFormRect();
    HDC hdcScreen = nullptr;
    CDC screen;
    if (!pReferenceDC)
    {
        hdcScreen = ::GetDC(nullptr);
        screen.Attach(hdcScreen);
        pReferenceDC = &screen;
    }
    // A 32-bit DIB section, not a bitmap of the screen's kind: whoever takes
    // the picture (a file writer, the clipboard) reads its pixels as they
    // are, without a conversion.
    void* pBits = nullptr;
    BOOL bDone = bitmap.Attach(FOCreateDibSection32(pReferenceDC->GetSafeHdc(),
                                                    std::max(1, static_cast<int>(rcForm.Width())),
                                                    std::max(1, static_cast<int>(rcForm.Height())), TRUE, &pBits)) &&
                 DrawFormInto(bitmap, pReferenceDC, rcForm);
    if (bDone && ppPixels)
        *ppPixels = static_cast<const BYTE*>(pBits);
    if (hdcScreen)
    {
        screen.Detach();
        ::ReleaseDC(nullptr, hdcScreen);
    }
    return bDone;
}

const BYTE* CFODrawView::RenderPagePixels(CSize& size)
{
    size = CSize(0, 0);
    const BYTE* pPixels = nullptr;
    CSize drawn;
    const BOOL bDrawn = RenderPagePixels([&](const BYTE* p, CSize s, const CFOPagePicture::RowsReady& rowsReady) {
        if (rowsReady && !rowsReady(static_cast<int>(s.cy)))
            return FALSE;
        pPixels = p;
        drawn = s;
        return TRUE;
    });
    if (!bDrawn)
        return nullptr;
    size = drawn;
    return pPixels;
}

BOOL CFODrawView::RenderPagePixels(const CFOPagePicture::Reader& read)
{
    if (!m_pModel || !read)
        return FALSE;
    const CRect rcForm = GetFormRect();
    const CSize sizeForm(std::max(1, static_cast<int>(rcForm.Width())), std::max(1, static_cast<int>(rcForm.Height())));
    return m_buffer.pagePicture.Draw(m_pModel, sizeForm, [&](CDC* pDC) { DrawPageBackground(pDC, rcForm); }, read);
}

BOOL CFODrawView::DrawFormInto(CBitmap& bitmap, CDC* pReferenceDC, const CRect& rcForm)
{
    CDC mem;
    if (!mem.CreateCompatibleDC(pReferenceDC))
        return FALSE;
    CBitmap* pOld = mem.SelectObject(&bitmap);
    DrawPageBackground(&mem, rcForm);
    m_pModel->DrawAllShapes(&mem);
    mem.SelectObject(pOld);
    // Whoever reads the pixels in place must see every drawing done.
    ::GdiFlush();
    return TRUE;
}

// A frame 6 units wide around the rectangle: light blue lines, white sides
// with light blue squares at the corners and side middles, and a dotted
// pattern on the white.
void CFODrawView::DrawHandleFrame(CDC* pDC, int left, int top, int right, int bottom)
{
    const COLORREF cr = RGB(183, 209, 253);
    CPen pen(PS_SOLID, 1, cr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    for (int i = 6; i > 0; --i)
        pDC->Rectangle(left - i, top - i, right + i, bottom + i);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    const CRect sides[4] = { CRect(left - 6, top - 6, right + 6, top), CRect(left - 6, bottom, right + 6, bottom + 6),
                             CRect(left - 6, top, left, bottom), CRect(right, top, right + 6, bottom) };
    for (const CRect& rc : sides)
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    const int mx = (left + right) / 2, my = (top + bottom) / 2;
    const CPoint squares[8] = { { left - 6, top - 6 }, { mx - 3, top - 6 }, { right, top - 6 },
                                { right, my - 3 },     { right, bottom },   { mx - 3, bottom },
                                { left - 6, bottom },  { left - 6, my - 3 } };
    for (const CPoint& p : squares)
        pDC->FillSolidRect(p.x, p.y, 6, 6, cr);
    // Two rows of dots every 4 units along the top and bottom, two columns
    // along the sides, each only on a side longer than 5 units.
    if (right - left > 5)
        for (int x = left; x < right; x += 4)
            for (int y : { top - 4, top - 2, bottom + 1, bottom + 3 })
                pDC->SetPixel(x, y, cr);
    if (bottom - top > 5)
        for (int y = top; y < bottom; y += 4)
            for (int x : { left - 4, left - 2, right + 1, right + 3 })
                pDC->SetPixel(x, y, cr);
}

void CFODrawView::UnionRects(const CRect& rcA, const CRect& rcB)
{
    CRect rc = rcA;
    if (rcA.IsRectNull())
        rc = rcB;
    else if (!rcB.IsRectNull())
        rc.UnionRect(rcA, rcB);
    if (rc.IsRectNull())
        return;
    rc.InflateRect(m_selection.m_sizeHandle.cx / 2 + 2, m_selection.m_sizeHandle.cy / 2 + 2);
    UpdateBackBufferRect(rc, FALSE, FALSE);
}

LRESULT CFODrawView::OnSysColorChange(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    FOGetGlobals().UpdateSysColors();
    RedrawBackBuffer();
    return 0;
}

// --- selection marks ---

BOOL CFODrawView::IsLocked(const CFODrawShape* pShape)
{
    const CFOCompProperties* pRecord = pShape ? pShape->ReadDefaultProperty() : nullptr;
    return pRecord && pRecord->IsLocked();
}

// The points that carry handles: a line's vertices, a point-edited shape's
// vertices, else the eight resize handles.
void CFODrawView::GetMarkPoints(CFODrawShape* pShape, CArray<CPoint>& points)
{
    if (IsLineShape(pShape) || (m_selection.m_bEditPoints && IsPointEditable(pShape)))
        pShape->GetPoints(points);
    else
        pShape->GetResizeHandles(points);
}

void CFODrawView::DrawSelectionMarks(CDC* pDC, const CRect& rc)
{
    if (!pDC || pDC->IsPrinting() || m_selection.IsEmpty())
        return;
    const int h = m_selection.m_sizeHandle.cx;
    // Marks keep their pixel size at every zoom: positions are converted
    // and the marks drawn in device units.
    struct Mark
    {
        CPoint pt;
        bool bAnchor;
        bool bLocked;
        CBrush* pBrush;
    };
    CArray<Mark> marks;
    struct Outline
    {
        CArray<CPoint> pts;
        bool bClosed;
    };
    CArray<Outline*> outlines;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
        CRect rcShape = pShape->GetRect();
        rcShape.NormalizeRect();
        rcShape.InflateRect(pShape->GetExtraMargin() + 1, pShape->GetExtraMargin() + 1);
        CRect rcMeet;
        if (!rcMeet.IntersectRect(rcShape, rc))
            continue;
        const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
        const bool bLocked = pRecord && pRecord->IsLocked();
        for (int i = 0; i < CFODrawShape::AnchorCount; ++i)
        {
            const CPoint pt = FOAnchorOf(pShape, i);
            if (pt.x != -1)
                marks.Add(Mark{ pt, true, bLocked, &m_buffer.brushCyan });
        }
        CBrush* pBrush = &m_buffer.brushCyan;
        if (pRecord && pRecord->IsPrimarySelection())
            pBrush = &m_buffer.brushGreen;
        if (bLocked)
            pBrush = &m_buffer.brushFace;
        CArray<CPoint> handles;
        GetMarkPoints(pShape, handles);
        if (pRecord && pRecord->IsNoResize())
        {
            if (!dynamic_cast<CFOStaticShape*>(pShape))
                marks.Add(Mark{ pShape->GetRect().CenterPoint(), false, bLocked, pBrush });
        }
        else
        {
            for (int i = 0; i < handles.GetSize(); ++i)
                if (handles[i].x != -1)
                    marks.Add(Mark{ handles[i], false, bLocked, pBrush });
        }
        const bool bBezier = dynamic_cast<CFOBezierLineShape*>(pShape) != nullptr ||
                             (m_selection.m_bEditPoints && dynamic_cast<CFOCloseBezierShape*>(pShape) != nullptr);
        const bool bFramed = dynamic_cast<CFOCompositeShape*>(pShape) || dynamic_cast<CFOGroupShape*>(pShape) ||
                             dynamic_cast<CFOStaticShape*>(pShape);
        if (bBezier || bFramed)
        {
            Outline* pOutline = new Outline;
            if (bBezier)
                pShape->GetPoints(pOutline->pts);
            else
                pOutline->pts.Copy(handles);
            pOutline->bClosed = bFramed;
            outlines.Add(pOutline);
        }
    }
    for (int i = 0; i < marks.GetSize(); ++i)
        pDC->LPtoDP(&marks[i].pt);
    for (int i = 0; i < outlines.GetSize(); ++i)
        if (outlines[i]->pts.GetSize() > 0)
            pDC->LPtoDP(outlines[i]->pts.GetData(), static_cast<int>(outlines[i]->pts.GetSize()));

    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    pDC->SelectStockObject(BLACK_PEN);
    for (int i = 0; i < marks.GetSize(); ++i)
    {
        const Mark& m = marks[i];
        pDC->SelectObject(m.pBrush);
        const int x = m.pt.x, y = m.pt.y;
        if (m.bLocked)
        {
            pDC->Ellipse(x - h, y - h, x + h + 1, y + h + 1);
            pDC->Rectangle(x - h - 1, y + 1, x + h + 2, y + 2 * h + 1);
        }
        else if (m.bAnchor)
            pDC->Rectangle(x - 2 * h, y - 2 * h, x + 2 * h + 1, y + 2 * h + 1);
        else
            pDC->Rectangle(x - h, y - h, x + h + 1, y + h + 1);
    }
    pDC->SelectObject(&m_buffer.brushCyan);
    pDC->SelectObject(&m_buffer.penDotted);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetBkMode(TRANSPARENT);
    for (int i = 0; i < outlines.GetSize(); ++i)
    {
        CArray<CPoint>& pts = outlines[i]->pts;
        if (pts.GetSize() > 1)
        {
            if (outlines[i]->bClosed)
                pts.Add(pts[0]);
            pDC->Polyline(pts.GetData(), static_cast<int>(pts.GetSize()));
        }
        delete outlines[i];
    }
    pDC->RestoreDC(nSaved);
}

// --- printing ---

BOOL CFODrawView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (!m_pModel || !pInfo)
        return FALSE;
    int nCount = GetPrintPageCount();
    if (m_pModel->GetFormMode() && !m_pModel->GetDesignFrame())
    {
        // Only as far as the last print page that holds a shape.
        int nLast = 1;
        for (int n = 1; n <= nCount; ++n)
        {
            CRect rcPage;
            GetPrintPageRect(rcPage, n);
            if (m_pModel->HasShapeCornerInRect(rcPage))
                nLast = n;
        }
        nCount = nLast;
    }
    m_pModel->SetPageCount(nCount);
    pInfo->SetMaxPage(static_cast<UINT>(nCount));
    ApplyPageUnits();
    if (!m_pModel->ValidatePrinter())
        m_pModel->SetModifiedFlag();
    m_pModel->ApplyPrinterToApp();
    return DoPreparePrinting(pInfo);
}

void CFODrawView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pModel || !pDC || !pInfo)
        return;
    CRect rc;
    GetPrintPageRect(rc, static_cast<int>(pInfo->m_nCurPage));
    PaintClippedRect(pDC, rc);
    PrintPageContents(pDC, pInfo);
}

void CFODrawView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pDC;
    (void)pInfo;
    if (m_pModel)
        m_pModel->LoadDefaultPrinter();
}

void CFODrawView::PrepareHeaderFooterDC(CDC* pDC)
{
    m_input.m_nSavedTrackDC = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    if (CFont* pFont = m_pModel->GetHeaderFooterFont(pDC))
        pDC->SelectObject(pFont);
    pDC->SetTextColor(m_pModel->GetHeaderFooterColor());
}

void CFODrawView::EndHeaderFooterDC(CDC* pDC)
{
    pDC->RestoreDC(-1);
    m_pModel->ReleaseHeaderFooterFont();
}

void CFODrawView::PrintPageContents(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pModel || !pDC || !pInfo)
        return;
    m_pModel->SetPageNumber(static_cast<int>(pInfo->m_nCurPage));
    PrepareHeaderFooterDC(pDC);
    const int nLine = pDC->GetTextExtent(CString(L"S")).cy;
    CPoint sheet[2] = { CPoint(0, 0),
                        CPoint(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)) };
    pDC->DPtoLP(sheet, 2);
    const int T = sheet[0].y, B = sheet[1].y;
    const CRect& draw = pInfo->m_rectDraw;

    CRect bands[2];
    CFOPrintLayout::Bands(draw, T, B, nLine, bands[0], bands[1]);
    for (int nBand = 0; nBand < 2; ++nBand)
    {
        const CRect& band = bands[nBand];
        for (int nPart = 0; nPart < 3; ++nPart)
        {
            const CString strTemplate = nBand == 0 ? m_pModel->GetHeaderText(nPart) : m_pModel->GetFooterText(nPart);
            const CString strText = m_pModel->ExpandHeaderFooterText(strTemplate);
            if (strText.IsEmpty())
                continue;
            UINT nFormat = 0;
            CRect rc = CFOPrintLayout::TextBox(band, nPart, pDC->GetTextExtent(strText).cx, nFormat);
            pDC->DrawText(strText, &rc, nFormat);
        }
    }
    EndHeaderFooterDC(pDC);
}
