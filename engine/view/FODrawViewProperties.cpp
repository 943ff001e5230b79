// The view's property dialogs and default property records, routed to
// CFOPropertyDialogs and CFODefaultRecords.
#include "engine/view/FODrawView.h"

#include "engine/base/FOBaseProperties.h"

// Opens the property dialogs through m_properties and keeps the default property records in
// m_defaults. Records are added, looked up by id and applied to shapes, and single values are read
// or written by property id. The dialog methods that take a shape pass it on unchecked.
void CFODrawView::EditPageSettings() { m_properties.EditPageSettings(); }
void CFODrawView::EditBullets(CFODrawShape* pShape) { m_properties.EditBullets(pShape); }
void CFODrawView::EditLineProperties(CFODrawShape* pShape) { m_properties.EditLineProperties(pShape); }
void CFODrawView::EditTextProperties(CFODrawShape* pShape) { m_properties.EditTextProperties(pShape); }
void CFODrawView::EditFillProperties(CFODrawShape* pShape) { m_properties.EditFillProperties(pShape); }
void CFODrawView::EditEvent(CFODrawShape* pShape) { m_properties.EditEvent(pShape); }
void CFODrawView::EditProtection(CFODrawShape* pShape) { m_properties.EditProtection(pShape); }
void CFODrawView::EditShadow(CFODrawShape* pShape) { m_properties.EditShadow(pShape); }
void CFODrawView::ShowCustomProperty() { m_properties.ShowCustomProperty(); }
void CFODrawView::OnGridProperties() { m_properties.OnGridProperties(); }
void CFODrawView::OnPageSetup() { m_properties.OnPageSetup(); }
void CFODrawView::OnHeaderFooter() { m_properties.OnHeaderFooter(); }
void CFODrawView::OnShapesDialog() { m_properties.OnShapesDialog(); }

void CFODrawView::RemoveAllDefaultProperties() { m_defaults.Clear(); }
BOOL CFODrawView::AddDefaultProperty(const CFOBaseProperties* pRecord) { return m_defaults.Add(pRecord); }
// Takes ownership: the temporary unique_ptr lives until the end of this statement and then deletes
// the record, whether or not it was added. The list must therefore hold a copy, and the caller
// must not use or delete pRecord afterwards.
BOOL CFODrawView::AddDefaultPropertyOwned(CFOBaseProperties* pRecord) { return AddDefaultProperty(std::unique_ptr<CFOBaseProperties>(pRecord).get()); }
CFOBaseProperties* CFODrawView::FindDefaultProperty(int nId) const { return m_defaults.Find(nId); }
// The null test belongs here because ApplyTo takes a reference, and a null pointer must not be
// dereferenced.
void CFODrawView::ApplyDefaultProperties(CFODrawShape* pShape) { if (pShape) m_defaults.ApplyTo(*pShape); }
void CFODrawView::ApplyDefaultPropertiesToList(const CFOCompList& list) { m_defaults.ApplyToList(list); }
BOOL CFODrawView::SetDefaultPropValue(int nPropId, const FO_VALUE& value) { return m_defaults.SetValue(nPropId, value); }
// The result comes back through value; the BOOL is the list's own answer, so check it before using
// value.
BOOL CFODrawView::GetDefaultPropValue(int nPropId, FO_VALUE& value) const { return m_defaults.GetValue(nPropId, value); }
