/*
 * Gives a picker row its hit test and the DC state it is drawn in; each PrepareDC needs its
 * EndDraw.
 */
#include "engine/ui/FOLinePickerControl.h"

#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOLinePickerCell, CObject)

CFOLinePickerCell::CFOLinePickerCell()
    : m_rect(0, 0, 0, 0), m_crColor(RGB(0, 0, 0)), m_nValue(0), m_pBrush(nullptr), m_nInset(1)
{
}

CFOLinePickerCell::~CFOLinePickerCell()
{
    delete m_pBrush;
}

BOOL CFOLinePickerCell::HitTest(int x, int y) const
{
    return x >= m_rect.left && x < m_rect.right && y >= m_rect.top && y < m_rect.bottom;
}

void CFOLinePickerCell::PrepareDC(CDC* pDC)
{
    pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    // The brush keeps the colour of the first drawing; a later change of m_crColor does not reach
    // it.
    if (m_pBrush == nullptr)
    {
        m_pBrush = new CBrush;
        m_pBrush->CreateSolidBrush(m_crColor);
    }
    pDC->SelectObject(m_pBrush);
}

void CFOLinePickerCell::EndDraw(CDC* pDC)
{
    // Also takes the brush out of the DC.
    pDC->RestoreDC(-1);
}

void CFOLinePickerCell::DrawFocus(CDC* pDC)
{
    FODrawPickerFocus(pDC, m_rect, 1);
}
