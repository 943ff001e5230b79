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
    CFODrawShape* pTop = m_pTopChange;
    // The pixels PaintDirect would touch.
    CRect rcDevice;
    if (!GetRenderedDeviceArea(pDC, rcDevice) || rcDevice.Width() <= 2 || rcDevice.Height() <= 2 ||
        m_palBuffer.GetSafeHandle())
    {
        // An unclipped render, or a palette the kept bitmap does not share.
        m_saveUnder.Forget();
        return FALSE;
    }
    const CFOSaveUnder::Stamp stamp = CFOSaveUnder::Stamp::Of(pDC, m_sizeBuffer);
    if (!m_saveUnder.HoldsFor(m_pModel, stamp))
        m_saveUnder.Forget();
    CFODrawShape* pKept = m_saveUnder.GetShape();
    const BOOL bNewShape = pTop && pTop != pKept;
    if (!bNewShape && !m_saveUnder.Meets(rcDevice))
        return FALSE; // the kept pixels lie elsewhere and stay true
    CFODrawShape* pShape = bNewShape ? pTop : pKept;
    // The shape is drawn last, over the kept pixels: on the page it must be
    // the top shape.
    const CFOShapeList& shapes = m_pModel->GetShapes();
    const BOOL bOnPage = !shapes.IsEmpty() && shapes.GetTail() == pShape;
    if (!bOnPage && shapes.Find(pShape))
    {
        m_saveUnder.Forget();
        return FALSE;
    }
    // Only the shape's own insertion or removal, alone in the area to
    // render, leaves the page under it as kept.
    CRect rcPending(m_rcPending), rcUpdate(0, 0, 0, 0), rcBoth;
    rcPending.NormalizeRect();
    ::GetUpdateRect(m_hWnd, &rcUpdate, FALSE);
    rcBoth.UnionRect(rcUpdate, rcPending);
    const BOOL bReuse = pTop && !bNewShape && rcBoth == rcPending && m_saveUnder.Covers(rcDevice);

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
    const BOOL bCopy = bNewShape && bOnPage && pDC == &m_bufDC && !m_bRenderDeferred &&
                       rcCopy.IntersectRect(rcDevice, rcClient) &&
                       m_bufferState.HoldsPage(m_pModel, stamp, rcDevice, ClientRectOrLast());
    if (bCopy)
    {
        CDC* pSave = m_saveUnder.GetDC(&m_bufDC, m_sizeBuffer);
        if (!pSave)
        {
            m_saveUnder.Forget();
            return FALSE;
        }
        const int nSaved = m_bufDC.SaveDC();
        m_bufDC.SetMapMode(MM_TEXT);
        m_bufDC.SetWindowOrg(0, 0);
        m_bufDC.SetViewportOrg(0, 0);
        pSave->BitBlt(rcCopy.left, rcCopy.top, rcCopy.Width(), rcCopy.Height(), &m_bufDC, rcCopy.left, rcCopy.top,
                      SRCCOPY);
        m_bufDC.RestoreDC(nSaved);
        // Beyond the window the buffer shows nothing and was never
        // rendered: only what lies inside is kept.
        m_saveUnder.Keep(m_pModel, pShape, stamp, rcCopy);
    }
    else if (!bReuse)
    {
        CDC* pSave = m_saveUnder.GetDC(&m_bufDC, m_sizeBuffer);
        if (!pSave)
        {
            m_saveUnder.Forget();
            return FALSE;
        }
        const int nSaved = pSave->SaveDC();
        OnPrepareDC(pSave);
        const BOOL bSameMapping = CFOSaveUnder::Stamp::Of(pSave, m_sizeBuffer) == stamp;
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
            m_saveUnder.Forget();
            return FALSE;
        }
        if (bNewShape)
            m_saveUnder.Keep(m_pModel, pShape, stamp, rcDevice);
        else
            m_saveUnder.Refreshed(rcDevice);
    }
    pDC->SelectClipRgn(&rgn);
    if (!bCopy)
        CopySavedPixels(pDC, rcDevice);
    if (bOnPage)
        m_pModel->DrawOneShape(pDC, rcLogical, pShape);
    if (m_selection.m_bTabOrderMode && IsDesignMode())
        m_pModel->DrawTabOrder(pDC, rcLogical);
    if (IsDesignMode() && m_bMarksShown)
        DrawSelectionMarks(pDC, rcLogical);
    pDC->SelectClipRgn(nullptr);
    return TRUE;
}

void CFODrawView::CopySavedPixels(CDC* pDC, const CRect& rcDevice)
{
    CDC* pSave = m_saveUnder.GetDC(&m_bufDC, m_sizeBuffer);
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
