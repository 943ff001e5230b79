/*
 * Sets up and paints a four-cornered shape: Create lays down the corners, the caption and one
 * port, and both draw methods end in a single polygon fill that takes its colours from the default
 * property record.
 */
#include "engine/shapes/FORectShape.h"

#include "engine/shapes/FOCompProperties.h"

IMPLEMENT_SERIAL(CFORectShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kRectTypeCode = 30;
}

CFORectShape::CFORectShape()
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kRectTypeCode);
        pRecord->SetFillColor(RGB(255, 255, 255));
        pRecord->ResetFillBrush();
    }
    m_bRotatable = TRUE;
    ApplyDefaultStyle();
}

CFORectShape::CFORectShape(const CFORectShape& source) : CFODrawPortsShape(source)
{
    // Set to TRUE whatever the source holds, so a copy does not inherit a cleared flag.
    m_bRotatable = TRUE;
}

CFORectShape::~CFORectShape() = default;

CFODrawShape* CFORectShape::Copy() const
{
    return new CFORectShape(*this);
}

void CFORectShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(4);
    SetCornerPoints(rcPos);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    CFODrawPortsShape::Create(rcPos, strCaption);
    CreatePort(0.5, 0.5);
    UpdateComp();
}

void CFORectShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFORectShape::DrawBody(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    // The record can be null, and before Create there may be no points to hand over.
    if (!pRecord || m_points.empty())
        return;
    FillPolygon(pDC, m_points.data(), GetPointCount(), pRecord->GetFillColor(), pRecord->GetPatternColor(),
                pRecord->GetFillType());
}
