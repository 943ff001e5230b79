/*
 * Wraps a month object as a shape and keeps the two in step at drawing time. Each DrawBody pushes
 * the shape's rectangle and colours into the month, has it rebuild its cells and then paints it.
 * The month object is created with the shape and replaced by no later call, so it exists for the
 * shape's whole life.
 */
#include "engine/controls/FOCalendarShape.h"

#include "engine/controls/FOCalendarMonth.h"
#include "engine/controls/FOControlShapeSupport.h"
#include "framework/DC.h"

#include <new>

IMPLEMENT_SERIAL(CFOCalendarShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kCalendarType = 17;
// The shadow is filled with the shadow's pattern colour.
const int kShadowFillType = 2;
}

CFOCalendarShape::CFOCalendarShape() : m_pMonth(new CFOYueObj(-1, -1, -1))
{
    FOUseRecordDefaults(*this);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kCalendarType);
        pRecord->SetFillColor(RGB(255, 255, 255));
        pRecord->SetShadow(TRUE);
        pRecord->SetShadowFillType(kShadowFillType);
    }
    SetLineFlag(FALSE);
    SetTextFlag(TRUE);
}

// The base is assigned in the body, while the month comes from Clone, which starts from today's
// date: a copy made in a later month shows that later month.
CFOCalendarShape::CFOCalendarShape(const CFOCalendarShape& source)
    : CFODrawPortsShape(), m_pMonth(source.m_pMonth->Clone())
{
    CFODrawPortsShape::operator=(source);
}

CFOCalendarShape::~CFOCalendarShape() = default;

void CFOCalendarShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
}

BOOL CFOCalendarShape::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

BOOL CFOCalendarShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

void CFOCalendarShape::Create(const RECT& rcPos, CString strCaption)
{
    FOCreateControlOutline(*this, rcPos, strCaption);
}

CFODrawShape* CFOCalendarShape::Copy() const
{
    // Returns null when there is no memory for the shape itself, so callers must check; the month
    // allocated inside the constructor uses plain new.
    return new (std::nothrow) CFOCalendarShape(*this);
}

void CFOCalendarShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOCalendarShape::DrawBody(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rc;
    GetNormalizedRect(rc);
    m_pMonth->m_rect = rc;
    m_pMonth->m_crBack = pRecord->GetFillColor();
    m_pMonth->m_crText = pRecord->GetTextColor();
    // Must follow the new rectangle and precede Draw, because the cells hold absolute positions
    // and would otherwise stay where the shape was last drawn.
    m_pMonth->RebuildDays();
    m_pMonth->Draw(pDC);
    pDC->SetBkMode(nOldMode);
}
