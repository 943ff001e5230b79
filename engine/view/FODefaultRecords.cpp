/*
 * Owns a list of property records and puts them onto shapes. Add turns away null and a listed
 * identifier and hands the rest to AddCopy, which stores what the record's Copy returns. ApplyTo
 * passes each stored record to one shape, and ApplyToList repeats that along a list.
 */
#include "engine/view/FODefaultRecords.h"

#include "engine/base/FOBaseProperties.h"
#include "engine/base/FOCompList.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"

CFODefaultRecords::CFODefaultRecords()
{
    m_records.emplace_back(new CFOCompProperties);
}

CFODefaultRecords::~CFODefaultRecords() = default;

void CFODefaultRecords::Clear()
{
    // The constructor's record goes too: GetCount is then 0, and SetValue and GetValue return
    // FALSE until a record is added.
    m_records.clear();
}

void CFODefaultRecords::AddCopy(const CFOBaseProperties& record)
{
    m_records.emplace_back(record.Copy());
}

BOOL CFODefaultRecords::Add(const CFOBaseProperties* pRecord)
{
    if (!pRecord || Find(pRecord->GetId()))
        return FALSE;
    AddCopy(*pRecord);
    return TRUE;
}

// The returned pointer stays owned by this list and dies with Clear.
CFOBaseProperties* CFODefaultRecords::Find(int nId) const
{
    for (const auto& p : m_records)
        if (p->GetId() == nId)
            return p.get();
    return nullptr;
}

void CFODefaultRecords::ApplyTo(CFODrawShape& shape) const
{
    for (const auto& p : m_records)
        shape.ReplaceProperty(p.get());
}

void CFODefaultRecords::ApplyToList(const CFOCompList& list) const
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (CFODrawShape* pShape = static_cast<CFODrawShape*>(list.GetNext(pos)))
            ApplyTo(*pShape);
}

BOOL CFODefaultRecords::SetValue(int nPropId, const FO_VALUE& value)
{
    for (const auto& p : m_records)
        if (p->SetPropValue(nPropId, value))
            return TRUE;
    return FALSE;
}

BOOL CFODefaultRecords::GetValue(int nPropId, FO_VALUE& value) const
{
    for (const auto& p : m_records)
        if (p->GetPropValue(value, nPropId))
            return TRUE;
    return FALSE;
}
