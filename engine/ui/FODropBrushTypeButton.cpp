/*
 * Paints the fill type as a caption, a brush or a gradient, between a PrepareDC and an EndDraw
 * that save and restore the whole DC state. The brush is cached in m_pBrush until SetValue or the
 * destructor deletes it.
 */
#include "engine/ui/FODropBrushTypeButton.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/shapes/FOFill.h"
#include "engine/ui/FOBrushTypeWnd.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"

IMPLEMENT_DYNCREATE(CFODropBrushTypeButton, CFODropPickerButton)

CFODropBrushTypeButton::CFODropBrushTypeButton()
    : CFODropPickerButton(FO_MSG_BRUSH_TYPE_BASE, 1, 280, 220), m_crPattern(RGB(0, 0, 0xFF)),
      m_crFill(RGB(0xFF, 0, 0)), m_strNone(LangLoadString(IDS_FO_BRUSH_NONE)), m_pBrush(nullptr)
{
    m_nArrowKind = DFCS_SCROLLDOWN;
}

CFODropBrushTypeButton::~CFODropBrushTypeButton()
{
    delete m_pBrush;
}

void CFODropBrushTypeButton::SetValue(int nValue)
{
    // The cached brush belongs to the old fill type. The two sample colours are const, so only a
    // new value can make it out of date.
    delete m_pBrush;
    m_pBrush = nullptr;
    CFODropPickerButton::SetValue(nValue);
}

CFOPickerWnd* CFODropBrushTypeButton::MakePopup()
{
    return new CFOPopupBrushTypeWnd;
}

void CFODropBrushTypeButton::DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled)
{
    (void)bHot;
    (void)bDisabled;
    CRect s = rcArea;
    s.DeflateRect(2, 2);
    DrawSample(pDC, s);
}

void CFODropBrushTypeButton::DrawSample(CDC* pDC, const RECT& rcSample)
{
    PrepareDC(pDC);
    DiagramGlobals& g = FOGetGlobals();
    CRect s = rcSample;
    pDC->FillSolidRect(&s, g.clrBtnFace);
    pDC->SetBkColor(m_crFill);
    pDC->SetTextColor(m_crPattern);
    pDC->SetBkMode(OPAQUE);
    CRect inner = s;
    inner.DeflateRect(1, 1);
    // Value 0 shows the caption, values from 42 up a gradient and the rest a brush. The gradient
    // kind counts from 42, so value 45 is drawn as kind 3.
    if (m_nValue == 0)
    {
        pDC->SetBkColor(g.clrBtnFace);
        if (g.fontMenu.GetSafeHandle() != nullptr)
            pDC->SelectObject(&g.fontMenu);
        pDC->DrawText(m_strNone, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    else if (m_nValue >= 42)
    {
        pDC->IntersectClipRect(&inner);
        FODrawGradient(pDC, inner, m_crFill, m_crPattern, m_nValue - 42, nullptr);
    }
    else
    {
        if (m_pBrush == nullptr)
        {
            m_pBrush = new CBrush;
            FOMakeFillTypeBrush(*m_pBrush, m_nValue, m_crFill, m_crPattern);
        }
        pDC->SelectObject(m_pBrush);
        pDC->Rectangle(&inner);
    }
    // Restoring the DC also deselects m_pBrush, so SetValue can delete it later, and removes the
    // gradient's clipping.
    EndDraw(pDC);
}
