// Rendering over the page kept under its top shape. A stroke just drawn, or
// put back by a redo, lies on top of everything: the page under it is kept
// once, and the buffer is those pixels with the stroke and the marks drawn
// over them. A stroke just drawn lies over what the buffer already shows,
// so the page under it is copied from the buffer; only where the buffer may
// show something else is that page rendered shape by shape. An undo of the
// stroke then copies the kept pixels back, and a redo draws the one stroke
// again, instead of drawing every shape of the area (on a crowded page,
// hundreds of wide strokes) each time. Every other render that meets the
// kept area renders the kept pixels too, so they always show the page as
// the buffer does, without that shape and without marks.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawShape.h"

BOOL CFODrawView::PaintOverSavedPage(CDC* pDC)
{
    CFODrawShape* pTop = m_buffer.pTopChange;
    // The pixels PaintDirect would touch.
    CRect rcDevice;
    if (!GetRenderedDeviceArea(pDC, rcDevice) || rcDevice.Width() <= 2 || rcDevice.Height() <= 2 ||
        m_buffer.palette.GetSafeHandle())
    {
        // An unclipped render, or a palette the kept bitmap does not share.
        m_buffer.saveUnder.Forget();
        return FALSE;
    }
    const CFOSaveUnder::Stamp stamp = CFOSaveUnder::Stamp::Of(pDC, m_buffer.size);
    if (!m_buffer.saveUnder.HoldsFor(m_pModel, stamp))
        m_buffer.saveUnder.Forget();
    CFODrawShape* pKept = m_buffer.saveUnder.GetShape();
    const BOOL bNewShape = pTop && pTop != pKept;
    if (!bNewShape && !m_buffer.saveUnder.Meets(rcDevice))
        return FALSE; // the kept pixels lie elsewhere and stay true
    CFODrawShape* pShape = bNewShape ? pTop : pKept;
    // The shape is drawn last, over the kept pixels: on the page it must be
    // the top shape.
    const CFOShapeList& shapes = m_pModel->GetShapes();
    const BOOL bOnPage = !shapes.IsEmpty() && shapes.GetTail() == pShape;
    if (!bOnPage && shapes.Find(pShape))
    {
        m_buffer.saveUnder.Forget();
        return FALSE;
    }
    // Only the shape's own insertion or removal, alone in the area to
    // render, leaves the page under it as kept.
    CRect rcPending(m_buffer.rcPending), rcUpdate(0, 0, 0, 0), rcBoth;
    rcPending.NormalizeRect();
    ::GetUpdateRect(m_hWnd, &rcUpdate, FALSE);
    rcBoth.UnionRect(rcUpdate, rcPending);
    const BOOL bReuse = pTop && !bNewShape && rcBoth == rcPending && m_buffer.saveUnder.Covers(rcDevice);

    CRect rcLogical(rcDevice);
    pDC->DPtoLP(&rcLogical);
    rcLogical.NormalizeRect();
    rcLogical.InflateRect(1, 1);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcDevice);
    // A shape just put on top, while the buffer shows every earlier change
    // of the page and nothing over it: the buffer is the page under it.
    CRect rcClient(ClientRectOrLast()), rcCopy;
    rcClient.InflateRect(1, 1);
    const BOOL bCopy = bNewShape && bOnPage && pDC == &m_buffer.dc && !m_buffer.bRenderDeferred &&
                       rcCopy.IntersectRect(rcDevice, rcClient) &&
                       m_buffer.state.HoldsPage(m_pModel, stamp, rcDevice, ClientRectOrLast());
    if (bCopy)
    {
        CDC* pSave = m_buffer.saveUnder.GetDC(&m_buffer.dc, m_buffer.size);
        if (!pSave)
        {
            m_buffer.saveUnder.Forget();
            return FALSE;
        }
        const int nSaved = m_buffer.dc.SaveDC();
        m_buffer.dc.SetMapMode(MM_TEXT);
        m_buffer.dc.SetWindowOrg(0, 0);
        m_buffer.dc.SetViewportOrg(0, 0);
        pSave->BitBlt(rcCopy.left, rcCopy.top, rcCopy.Width(), rcCopy.Height(), &m_buffer.dc, rcCopy.left, rcCopy.top,
                      SRCCOPY);
        m_buffer.dc.RestoreDC(nSaved);
        // Beyond the window the buffer shows nothing and was never
        // rendered: only what lies inside is kept.
        m_buffer.saveUnder.Keep(m_pModel, pShape, stamp, rcCopy);
    }
    else if (!bReuse)
    {
        CDC* pSave = m_buffer.saveUnder.GetDC(&m_buffer.dc, m_buffer.size);
        if (!pSave)
        {
            m_buffer.saveUnder.Forget();
            return FALSE;
        }
        const int nSaved = pSave->SaveDC();
        OnPrepareDC(pSave);
        const BOOL bSameMapping = CFOSaveUnder::Stamp::Of(pSave, m_buffer.size) == stamp;
        if (bSameMapping)
        {
            // The whole clipped area is filled, so the kept pixels depend on
            // the page alone, never on what the bitmap held before.
            pSave->SelectClipRgn(&rgn);
            DrawPageBackground(pSave, rcLogical);
            m_pModel->DrawShapesExcept(pSave, rcLogical, pShape);
            pSave->SelectClipRgn(nullptr);
        }
        pSave->RestoreDC(nSaved);
        if (!bSameMapping)
        {
            m_buffer.saveUnder.Forget();
            return FALSE;
        }
        if (bNewShape)
            m_buffer.saveUnder.Keep(m_pModel, pShape, stamp, rcDevice);
        else
            m_buffer.saveUnder.Refreshed(rcDevice);
    }
    pDC->SelectClipRgn(&rgn);
    if (!bCopy)
        CopySavedPixels(pDC, rcDevice);
    if (bOnPage)
        m_pModel->DrawOneShape(pDC, rcLogical, pShape);
    if (m_selection.m_bTabOrderMode && IsDesignMode())
        m_pModel->DrawTabOrder(pDC, rcLogical);
    if (IsDesignMode() && m_buffer.bMarksShown)
        DrawSelectionMarks(pDC, rcLogical);
    pDC->SelectClipRgn(nullptr);
    return TRUE;
}

void CFODrawView::CopySavedPixels(CDC* pDC, const CRect& rcDevice)
{
    CDC* pSave = m_buffer.saveUnder.GetDC(&m_buffer.dc, m_buffer.size);
    if (!pSave)
        return;
    const int nSaved = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(0, 0);
    pDC->BitBlt(rcDevice.left, rcDevice.top, rcDevice.Width(), rcDevice.Height(), pSave, rcDevice.left,
                rcDevice.top, SRCCOPY);
    pDC->RestoreDC(nSaved);
}
