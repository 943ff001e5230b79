/*
 * Gives picker cells their hit test, a brush made on first use and owned by the cell, and the DC
 * save and restore that bracket each drawing.
 */
#include "engine/ui/FOPickerCell.h"

#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOPickerCell, CObject)

CFOPickerCell::CFOPickerCell()
    : m_rect(0, 0, 0, 0), m_crColor(RGB(0, 0, 0)), m_nValue(0), m_nInset(1), m_bSelectsBrush(TRUE), m_pBrush(nullptr)
{
}

CFOPickerCell::~CFOPickerCell()
{
    delete m_pBrush;
}

BOOL CFOPickerCell::HitTest(int x, int y) const
{
    return x >= m_rect.left && x < m_rect.right && y >= m_rect.top && y < m_rect.bottom;
}

void CFOPickerCell::MakeBrush(CBrush& brush)
{
    brush.CreateSolidBrush(m_crColor);
}

CBrush* CFOPickerCell::GetBrush()
{
    if (m_pBrush == nullptr)
    {
        m_pBrush = new CBrush;
        MakeBrush(*m_pBrush);
    }
    return m_pBrush;
}

// The next GetBrush builds a new brush from the current m_crColor.
void CFOPickerCell::DropBrush()
{
    delete m_pBrush;
    m_pBrush = nullptr;
}

void CFOPickerCell::PrepareDC(CDC* pDC)
{
    pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    if (!m_bSelectsBrush)
        return;
    CBrush* pBrush = GetBrush();
    // If the brush could not be created, the DC keeps the one it had.
    if (pBrush->GetSafeHandle() != nullptr)
        pDC->SelectObject(pBrush);
}

void CFOPickerCell::EndDraw(CDC* pDC)
{
    // Undoes the latest SaveDC, so each PrepareDC needs one EndDraw.
    pDC->RestoreDC(-1);
}

void CFOPickerCell::DrawFocus(CDC* pDC)
{
    FODrawPickerFocus(pDC, m_rect, m_nInset);
}
