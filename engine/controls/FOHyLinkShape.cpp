#include "engine/controls/FOHyLinkShape.h"

#include "framework/DC.h"

IMPLEMENT_SERIAL(CFOHyLinkShape, CFOStaticShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kHyLinkType = 32;
const int kLinkPoints = 12;
const COLORREF kLinkBlue = RGB(0, 0, 255);
}

CFOHyLinkShape::CFOHyLinkShape()
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kHyLinkType);
        pRecord->SetFillColor(FOControlFace());
        pRecord->SetTextHorzAlign(1);
        pRecord->SetTextVertAlign(1);
        pRecord->SetFontSize(kLinkPoints);
        pRecord->SetTextColor(kLinkBlue);
        pRecord->SetMultiLine(FALSE);
    }
    m_bLine = FALSE;
    m_bText = TRUE;
}

CFOHyLinkShape::CFOHyLinkShape(const CFOHyLinkShape& source) : CFOStaticShape(source)
{
    m_pOwnerWnd = source.GetOwnerWnd();
}

CFOHyLinkShape::~CFOHyLinkShape() = default;

BOOL CFOHyLinkShape::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveControlFile<CFOStaticShape>(*this, lpszPathName);
}

BOOL CFOHyLinkShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadControlFile<CFOStaticShape>(*this, lpszPathName);
}

CFODrawShape* CFOHyLinkShape::Copy() const
{
    return new CFOHyLinkShape(*this);
}

void CFOHyLinkShape::OnChar(UINT, UINT, UINT)
{
}

void CFOHyLinkShape::OnLButtonDown(UINT, CPoint)
{
    ApplyCursor();
    m_press.ButtonDown();
    InvalidateBounds();
}

void CFOHyLinkShape::OnLButtonDblClk(UINT, CPoint)
{
}

void CFOHyLinkShape::OnLButtonUp(UINT, CPoint point)
{
    FOReleaseOverControl(*this, point);
    m_press.ButtonUp();
    InvalidateBounds();
}

void CFOHyLinkShape::OnRButtonDown(UINT, CPoint)
{
}

void CFOHyLinkShape::OnRButtonDblClk(UINT, CPoint)
{
}

void CFOHyLinkShape::OnRButtonUp(UINT, CPoint)
{
}

void CFOHyLinkShape::OnMouseMove(UINT, CPoint point)
{
    ApplyCursor();
    if (m_press.MouseMove(FOIsInControl(*this, point)))
        InvalidateBounds();
}

void CFOHyLinkShape::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_press.KeyDown(nChar))
        InvalidateBounds();
}

void CFOHyLinkShape::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (m_press.KeyUp(nChar))
        InvalidateBounds();
}

void CFOHyLinkShape::ResetPressState()
{
    if (m_press.Reset())
        InvalidateBounds();
}

void CFOHyLinkShape::SetMouseCapture(BOOL bOn)
{
    FOSetShapeMouseCapture(*this, bOn);
}

void CFOHyLinkShape::DrawPressedFrame(CDC* pDC, const CRect& rc)
{
    FODrawPressedFrame(pDC, rc);
}

void CFOHyLinkShape::DrawRaisedFrame(CDC* pDC, const CRect& rc)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (pRecord && !pRecord->IsFlat())
        FODrawRaisedEdge(pDC, rc);
}

void CFOHyLinkShape::DrawFlat(CDC* pDC)
{
    CFOStaticShape::DrawBody(pDC);
    DrawRaisedFrame(pDC, GetRect());
}

void CFOHyLinkShape::DrawBody(CDC* pDC)
{
    CFOStaticShape::DrawBody(pDC);
    DrawRaisedFrame(pDC, GetRect());
}

void CFOHyLinkShape::OnDraw(CDC* pDC)
{
    FODrawControlSequence(*this, pDC, [this](CDC* pDrawDC) {
        if (m_press.IsPressed())
            DrawPressedFrame(pDrawDC, GetRect());
    });
}
