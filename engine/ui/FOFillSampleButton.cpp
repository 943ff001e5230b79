/*
 * Paints a preview of one fill on an owner-drawn button. The setters store a value, drop the
 * cached brush and ask for a repaint; painting then builds the brush again and chooses a drawing
 * method by the range of the fill type. PrepareDC and RestoreDC must stay paired around the
 * drawing, as they save and restore the device context.
 */
#include "engine/ui/FOFillSampleButton.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/shapes/FOFill.h"
#include "engine/ui/FOBrushTypeControl.h"
#include "engine/ui/FOFillSampleCell.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOFillSampleButton, CButton)

CFOFillSampleButton::CFOFillSampleButton()
    : m_rcSample(0, 0, 0, 0), m_crPattern(RGB(0, 128, 255)), m_crFill(RGB(255, 0, 0)), m_nMargin(2),
      m_strNone(LangLoadString(IDS_FO_BRUSH_NONE)), m_nFillType(0), m_pBrush(nullptr)
{
}

CFOFillSampleButton::~CFOFillSampleButton()
{
    delete m_pBrush;
}

void CFOFillSampleButton::Changed()
{
    delete m_pBrush;
    m_pBrush = nullptr;
    // The setters also work before the window exists; the values are then used at the first paint.
    if (m_hWnd)
        Invalidate(TRUE);
}

void CFOFillSampleButton::SetFillType(int nType)
{
    m_nFillType = nType;
    Changed();
}

void CFOFillSampleButton::SetFillColor(COLORREF cr)
{
    m_crFill = cr;
    Changed();
}

void CFOFillSampleButton::SetPatternColor(COLORREF cr)
{
    m_crPattern = cr;
    Changed();
}

void CFOFillSampleButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = qvwnd::DCFromHandle(lpDrawItemStruct->hDC);
    const CRect rcItem = lpDrawItemStruct->rcItem;
    // HitTest and DrawSelectionFrame rely on this rectangle, which stays empty until the first
    // paint.
    m_rcSample = rcItem;
    DrawSample(pDC);
    DrawFrame(pDC, rcItem, 2);
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
    {
        CRect rcFocus = rcItem;
        rcFocus.DeflateRect(4, 4);
        pDC->DrawFocusRect(&rcFocus);
        if (lpDrawItemStruct->itemState & ODS_SELECTED)
        {
            // Focus rectangles are drawn by XOR, so a second one would erase the first. Repainting
            // the sample in between leaves the second one visible.
            DrawSample(pDC);
            DrawFrame(pDC, rcItem, -1);
            pDC->DrawFocusRect(&rcFocus);
        }
    }
}

void CFOFillSampleButton::DrawFrame(CDC* pDC, const RECT& rc, int nKind)
{
    (void)pDC;
    (void)rc;
    (void)nKind;
}

BOOL CFOFillSampleButton::HitTest(int x, int y) const
{
    return m_rcSample.PtInRect(CPoint(x, y));
}

void CFOFillSampleButton::PrepareDC(CDC* pDC)
{
    pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    // The brush is built once and reused until a setter drops it.
    if (m_pBrush == nullptr)
    {
        m_pBrush = new CBrush;
        FOMakeFillTypeBrush(*m_pBrush, m_nFillType, m_crFill, m_crPattern);
    }
    pDC->SelectObject(m_pBrush);
}

void CFOFillSampleButton::RestoreDC(CDC* pDC)
{
    // This also deselects the brush, so Changed can delete it later.
    pDC->RestoreDC(-1);
}

void CFOFillSampleButton::DrawSample(CDC* pDC)
{
    PrepareDC(pDC);
    pDC->SetBkColor(m_crFill);
    pDC->SetTextColor(m_crPattern);
    pDC->SetBkMode(OPAQUE);
    CRect area = m_rcSample;
    area.DeflateRect(m_nMargin, m_nMargin);
    const int t = m_nFillType;
    // Type 0 shows the m_strNone text on white, and types up to 41 fill a rectangle with the
    // selected brush. Gradients and textures are drawn by index: type 45 is gradient 3 and type 70
    // is texture 8. A type above 91 gets only the black frame.
    if (t == 0)
    {
        CRect well = area;
        well.DeflateRect(1, 1);
        pDC->FillSolidRect(&well, RGB(255, 255, 255));
        pDC->SetBkColor(RGB(255, 255, 255));
        pDC->SetTextColor(RGB(0, 0, 0));
        if (FOGetGlobals().fontMenu.GetSafeHandle() != nullptr)
            pDC->SelectObject(&FOGetGlobals().fontMenu);
        pDC->DrawText(m_strNone, &well, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    else if (t <= 41)
        pDC->Rectangle(&area);
    else if (t <= 61)
    {
        // The inner save and restore limit the clipping to the gradient, so the frame below is
        // drawn unclipped.
        pDC->SaveDC();
        pDC->IntersectClipRect(&area);
        FODrawGradient(pDC, area, m_crFill, m_crPattern, t - 42, nullptr);
        pDC->RestoreDC(-1);
    }
    else if (t <= 91)
    {
        pDC->SaveDC();
        pDC->IntersectClipRect(&area);
        HRGN hRgn = ::CreateRectRgnIndirect(&area);
        FODrawTextureFill(pDC, area, TRUE, t - 62, hRgn);
        // The region is created here and is released here after the drawing call.
        if (hRgn)
            ::DeleteObject(hRgn);
        FODrawSampleWell(pDC, area);
        pDC->RestoreDC(-1);
    }
    CBrush black(RGB(0, 0, 0));
    pDC->FrameRect(&area, &black);
    RestoreDC(pDC);
}

// Each ring is 2 units thick, drawn inside its region. For a sample from 0 to 40 the left white
// edge covers 1 to 3 and the caption-coloured one -1 to 1, so the outer ring reaches 1 unit beyond
// the sample.
void CFOFillSampleButton::DrawSelectionFrame(CDC* pDC)
{
    CRect inner = m_rcSample;
    inner.DeflateRect(1, 1);
    CRgn rgn;
    if (rgn.CreateRectRgnIndirect(&inner))
    {
        CBrush white(RGB(255, 255, 255));
        pDC->FrameRgn(&rgn, &white, 2, 2);
    }
    CRect outer = m_rcSample;
    outer.InflateRect(1, 1);
    CRgn rgnOuter;
    if (rgnOuter.CreateRectRgnIndirect(&outer))
    {
        CBrush caption(FOGetGlobals().clrActiveCaption);
        pDC->FrameRgn(&rgnOuter, &caption, 2, 2);
    }
}
