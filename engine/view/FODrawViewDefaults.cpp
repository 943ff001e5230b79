// The view's default property records: the records new shapes take over
// (the program's page view applies them to what it draws). The list starts
// with one attribute record (5001) of that class's defaults.
#include "engine/view/FODrawView.h"

#include "engine/base/FOBaseProperties.h"
#include "engine/shapes/FODrawShape.h"

void CFODrawView::RemoveAllDefaultProperties()
{
    m_defaults.Clear();
}

BOOL CFODrawView::AddDefaultProperty(const CFOBaseProperties* pRecord)
{
    if (!pRecord || FindDefaultProperty(pRecord->GetId()))
        return FALSE;
    m_defaults.AddCopy(*pRecord);
    return TRUE;
}

BOOL CFODrawView::AddDefaultPropertyOwned(CFOBaseProperties* pRecord)
{
    std::unique_ptr<CFOBaseProperties> pOwned(pRecord);
    return AddDefaultProperty(pOwned.get());
}

CFOBaseProperties* CFODrawView::FindDefaultProperty(int nId) const
{
    return m_defaults.Find(nId);
}

void CFODrawView::ApplyDefaultProperties(CFODrawShape* pShape)
{
    if (pShape)
        m_defaults.ApplyTo(*pShape);
}

void CFODrawView::ApplyDefaultPropertiesToList(const CFOCompList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ApplyDefaultProperties(static_cast<CFODrawShape*>(list.GetNext(pos)));
}

BOOL CFODrawView::SetDefaultPropValue(int nPropId, const FO_VALUE& value)
{
    return m_defaults.SetValue(nPropId, value);
}

BOOL CFODrawView::GetDefaultPropValue(int nPropId, FO_VALUE& value) const
{
    return m_defaults.GetValue(nPropId, value);
}
