/*
 * Draws a progress bar from three stored integers and saves them with the shape. Both painters go
 * through DrawField, which fills and frames the field and then has DrawBarAndCaption add the bar,
 * its length worked out by FOProgressBarLength, and the text on top. The position is stored as
 * given and is only limited to the range when the bar is measured.
 */
#include "engine/controls/FOProgressCtrlShape.h"

#include "engine/controls/FOControlShapeSupport.h"
#include "framework/Archive.h"
#include "framework/DC.h"

#include <algorithm>
#include <cstdint>
#include <new>

IMPLEMENT_SERIAL(CFOProgressCtrlShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kProgressType = 13;
const COLORREF kBarColor = RGB(0, 0, 128);
}

int FOProgressBarLength(int nInner, int nPos, int nMin, int nMax)
{
    // Equal limits must leave here, since the division below would be by zero.
    if (nInner <= 0 || nMin == nMax)
        return 0;
    // Widened before subtracting, because the span of two ints can exceed an int. The product
    // below still fits in 64 bits, and the result never exceeds nInner.
    const int64_t lo = std::min(nMin, nMax), hi = std::max(nMin, nMax);
    const int64_t pos = std::clamp<int64_t>(nPos, lo, hi);
    // The division rounds down: 196 units at 60 in 0 to 100 give 11760 / 100 = 117. Limits of 100
    // and 0 give the same.
    return static_cast<int>(static_cast<int64_t>(nInner) * (pos - lo) / (hi - lo));
}

CFOProgressCtrlShape::CFOProgressCtrlShape() : m_nMin(0), m_nMax(100), m_nPos(60)
{
    FOUseRecordDefaults(*this);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kProgressType);
        pRecord->SetFillColor(RGB(255, 255, 255));
        pRecord->SetTextColor(RGB(255, 255, 255));
    }
    SetLineFlag(FALSE);
    SetTextFlag(TRUE);
}

CFOProgressCtrlShape::CFOProgressCtrlShape(const CFOProgressCtrlShape& source)
    : CFODrawPortsShape(), m_nMin(source.m_nMin), m_nMax(source.m_nMax), m_nPos(source.m_nPos)
{
    // The base starts out default-built and takes the source's state by assignment; the three
    // numbers were already copied above.
    CFODrawPortsShape::operator=(source);
}

CFOProgressCtrlShape::~CFOProgressCtrlShape() = default;

void CFOProgressCtrlShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    // The position comes first, unlike the order of the members. Changing this order would make
    // existing files load with their values mixed up.
    FOSerializeInt32(ar, m_nPos);
    FOSerializeInt32(ar, m_nMin);
    FOSerializeInt32(ar, m_nMax);
}

BOOL CFOProgressCtrlShape::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

BOOL CFOProgressCtrlShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

void CFOProgressCtrlShape::Create(const RECT& rcPos, CString strCaption)
{
    FOCreateControlOutline(*this, rcPos, strCaption);
}

CFODrawShape* CFOProgressCtrlShape::Copy() const
{
    // Gives null if the object can't be allocated, so callers have to check the result.
    return new (std::nothrow) CFOProgressCtrlShape(*this);
}

void CFOProgressCtrlShape::DrawBarAndCaption(CDC* pDC, const CRect& rcField, const CRect& rcShape)
{
    // Two units are left free on each side. A flat shape 200 wide has 196 for the bar; a sunken
    // one passes a field already one unit smaller all round, which leaves 194.
    const int nInner = rcField.Width() - 4;
    const int nLength = FOProgressBarLength(nInner, m_nPos, m_nMin, m_nMax);
    if (nLength > 0)
        pDC->FillSolidRect(CRect(rcField.left + 2, rcField.top + 2, rcField.left + 2 + nLength, rcField.bottom - 2),
                           kBarColor);
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Based on the whole shape, not the field, so the caption sits in the same place in both
    // styles.
    CRect rcText(rcShape.left, rcShape.top, rcShape.right - 20, rcShape.bottom);
    DrawText(pDC, pRecord->GetCaption(), &rcText, FO_CTRL_TEXT_CENTRED);
    pDC->SetBkMode(nOldMode);
}

void CFOProgressCtrlShape::DrawFlat(CDC* pDC)
{
    DrawField(pDC, false);
}

void CFOProgressCtrlShape::DrawBody(CDC* pDC)
{
    DrawField(pDC, true);
}

void CFOProgressCtrlShape::DrawField(CDC* pDC, bool bSunken)
{
    CRect r;
    GetNormalizedRect(r);
    CFOCompProperties* pRecord = GetDefaultProperty();
    pDC->FillSolidRect(&r, pRecord ? pRecord->GetFillColor() : RGB(255, 255, 255));
    if (bSunken)
        FODrawSunkenEdge(pDC, r);
    else
        FODrawFlatFrame(pDC, r);
    DrawBarAndCaption(pDC, bSunken ? FODeflated(r, 1) : r, r);
}
