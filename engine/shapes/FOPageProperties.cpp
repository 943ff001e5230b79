/*
 * Stores one page's attributes as an archive record that can also be reached through numeric
 * property ids. Serialize leaves out the selected flag, and the property switches carry no
 * rectangle, while Copy and IsEqual take in both. A new field therefore has to be considered in
 * each of these places separately.
 */
#include "engine/shapes/FOPageProperties.h"

#include "framework/Archive.h"

IMPLEMENT_SERIAL(CFOPageProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 3)

CFOPageProperties::CFOPageProperties()
    : CFOBaseProperties(FO_RECORD_PAGE), m_nPageId(0), m_bSelected(FALSE), m_crPageColor(RGB(255, 255, 255))
{
}

CFOPageProperties::~CFOPageProperties()
{
}

void CFOPageProperties::Serialize(CArchive& ar)
{
    CFOBaseProperties::Serialize(ar);
    // The rectangle travels through four LONGs, so loading can fill them first and hand them to
    // SetRect together.
    LONG rect[4] = { m_rcPage.left, m_rcPage.top, m_rcPage.right, m_rcPage.bottom };
    if (ar.IsStoring())
    {
        ar << m_nPageId;
        ar << rect[0] << rect[1] << rect[2] << rect[3];
        ar << m_strCaption;
        ar << m_crPageColor;
    }
    else
    {
        // The fields carry no tags in the archive, so this order must stay the same as in the
        // storing branch.
        ar >> m_nPageId;
        ar >> rect[0] >> rect[1] >> rect[2] >> rect[3];
        m_rcPage.SetRect(rect[0], rect[1], rect[2], rect[3]);
        ar >> m_strCaption;
        ar >> m_crPageColor;
    }
}

BOOL CFOPageProperties::SetPropValue(const int& nPropId, const FO_VALUE& value)
{
    switch (nPropId)
    {
    case P_ID_PAGE_ID: m_nPageId = value.m_nValue; break;
    case P_ID_PAGE_SELECTED: m_bSelected = value.m_bValue; break;
    case P_ID_PAGE_RECT: break;
    case P_ID_PAGE_CAPTION: m_strCaption = value.m_strValue; break;
    case P_ID_PAGE_COLOR: m_crPageColor = value.m_crValue; break;
    // An id outside 3001 to 3005 is refused here and is not passed on to the base class.
    default:
        return FALSE;
    }
    return TRUE;
}

BOOL CFOPageProperties::GetPropValue(FO_VALUE& value, const int& nPropId) const
{
    switch (nPropId)
    {
    case P_ID_PAGE_ID: FOSetIntValue(value, m_nPageId); break;
    case P_ID_PAGE_SELECTED: FOSetBoolValue(value, m_bSelected); break;
    case P_ID_PAGE_RECT: break;
    case P_ID_PAGE_CAPTION: FOSetStringValue(value, m_strCaption); break;
    case P_ID_PAGE_COLOR: FOSetColorValue(value, m_crPageColor); break;
    default:
        return FALSE;
    }
    return TRUE;
}

CFOBaseProperties* CFOPageProperties::Copy() const
{
    // The copy constructor is deleted, so the fields are carried over one by one. The caller owns
    // the new record.
    CFOPageProperties* pCopy = new CFOPageProperties;
    pCopy->m_nId = m_nId;
    pCopy->m_nPageId = m_nPageId;
    pCopy->m_bSelected = m_bSelected;
    pCopy->m_rcPage = m_rcPage;
    pCopy->m_strCaption = m_strCaption;
    pCopy->m_crPageColor = m_crPageColor;
    return pCopy;
}

BOOL CFOPageProperties::IsEqual(const CFOBaseProperties& other) const
{
    if (m_nId != other.GetId())
        return FALSE;
    // The cast gives null for a record of another class, which then counts as unequal even with
    // the same id.
    const CFOPageProperties* pOther = dynamic_cast<const CFOPageProperties*>(&other);
    if (!pOther)
        return FALSE;
    return m_nPageId == pOther->m_nPageId && m_bSelected == pOther->m_bSelected
        && m_rcPage.left == pOther->m_rcPage.left && m_rcPage.top == pOther->m_rcPage.top
        && m_rcPage.right == pOther->m_rcPage.right && m_rcPage.bottom == pOther->m_rcPage.bottom
        && m_strCaption.Compare(pOther->m_strCaption) == 0
        && m_crPageColor == pOther->m_crPageColor;
}
