// The view's default property records: the records new shapes take over
// (the program's page view applies them to what it draws). The list starts
// with one attribute record (5001) of that class's defaults.
#include "engine/view/FODrawView.h"

#include "engine/base/FOBaseProperties.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"

CFODefaultRecords::CFODefaultRecords()
{
    m_records.emplace_back(new CFOCompProperties);
}

CFODefaultRecords::~CFODefaultRecords() = default;

void CFODrawView::RemoveAllDefaultProperties()
{
    m_defaults.m_records.clear();
}

BOOL CFODrawView::AddDefaultProperty(const CFOBaseProperties* pRecord)
{
    if (!pRecord || FindDefaultProperty(pRecord->GetId()))
        return FALSE;
    m_defaults.m_records.emplace_back(pRecord->Copy());
    return TRUE;
}

BOOL CFODrawView::AddDefaultPropertyOwned(CFOBaseProperties* pRecord)
{
    std::unique_ptr<CFOBaseProperties> pOwned(pRecord);
    return AddDefaultProperty(pOwned.get());
}

CFOBaseProperties* CFODrawView::FindDefaultProperty(int nId) const
{
    for (const auto& p : m_defaults.m_records)
        if (p->GetId() == nId)
            return p.get();
    return nullptr;
}

void CFODrawView::ApplyDefaultProperties(CFODrawShape* pShape)
{
    if (!pShape)
        return;
    for (const auto& p : m_defaults.m_records)
        pShape->ReplaceProperty(p.get());
}

void CFODrawView::ApplyDefaultPropertiesToList(const CFOCompList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ApplyDefaultProperties(static_cast<CFODrawShape*>(list.GetNext(pos)));
}

BOOL CFODrawView::SetDefaultPropValue(int nPropId, const FO_VALUE& value)
{
    for (const auto& p : m_defaults.m_records)
        if (p->SetPropValue(nPropId, value))
            return TRUE;
    return FALSE;
}

BOOL CFODrawView::GetDefaultPropValue(int nPropId, FO_VALUE& value) const
{
    for (const auto& p : m_defaults.m_records)
        if (p->GetPropValue(value, nPropId))
            return TRUE;
    return FALSE;
}
