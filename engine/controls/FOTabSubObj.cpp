/*
 * Holds the data of one tab page and copies whole lists of pages. FOClonePages goes through the
 * virtual Clone, so a derived page that overrides it keeps its type in the copy.
 */
#include "engine/controls/FOTabSubObj.h"

#include "framework/Archive.h"

IMPLEMENT_SERIAL(CFOTabSubObj, CObject, VERSIONABLE_SCHEMA | 3)

CFOTabSubObj::CFOTabSubObj() : m_nData(0)
{
}

CFOTabSubObj::CFOTabSubObj(const CFOTabSubObj& source)
    : CObject(), m_strCaption(source.m_strCaption), m_strPageName(source.m_strPageName),
      m_strIconKey(source.m_strIconKey), m_nData(source.m_nData)
{
}

CFOTabSubObj::~CFOTabSubObj() = default;

CFOTabSubObj& CFOTabSubObj::operator=(const CFOTabSubObj& source)
{
    m_strCaption = source.m_strCaption;
    m_strPageName = source.m_strPageName;
    m_strIconKey = source.m_strIconKey;
    m_nData = source.m_nData;
    return *this;
}

// The caller owns the new page.
CFOTabSubObj* CFOTabSubObj::Clone() const
{
    return new CFOTabSubObj(*this);
}

void CFOTabSubObj::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    // Both branches must name the fields in the same order, or saved pages read back wrongly.
    if (ar.IsStoring())
        ar << m_strCaption << m_strPageName << m_strIconKey << m_nData;
    else
        ar >> m_strCaption >> m_strPageName >> m_strIconKey >> m_nData;
}

CFOTabPageList FOClonePages(const CFOTabPageList& pages)
{
    CFOTabPageList copy;
    copy.reserve(pages.size());
    // Each entry is dereferenced, so the list must not hold a null page.
    for (const std::unique_ptr<CFOTabSubObj>& pPage : pages)
        copy.emplace_back(pPage->Clone());
    return copy;
}
