/*
 * Gives the property records their common part: the container id, with its archiving, copying and
 * comparing. The base knows no property identifiers, so its SetPropValue and GetPropValue answer
 * FALSE for whatever they are asked.
 */
#include "engine/base/FOBaseProperties.h"

#include "framework/Archive.h"

IMPLEMENT_SERIAL(CFOBaseProperties, CObject, VERSIONABLE_SCHEMA | 3)

CFOBaseProperties::CFOBaseProperties() : m_nId(FO_RECORD_SHAPE)
{
}

CFOBaseProperties::CFOBaseProperties(int nId) : m_nId(nId)
{
}

CFOBaseProperties::~CFOBaseProperties()
{
}

void CFOBaseProperties::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nId;
    else
        ar >> m_nId;
}

BOOL CFOBaseProperties::SetPropValue(const int&, const FO_VALUE&)
{
    return FALSE;
}

BOOL CFOBaseProperties::GetPropValue(FO_VALUE&, const int&) const
{
    return FALSE;
}

CFOBaseProperties* CFOBaseProperties::Copy() const
{
    return new CFOBaseProperties(m_nId);
}

CFOBaseProperties& CFOBaseProperties::operator=(const CFOBaseProperties& other)
{
    m_nId = other.m_nId;
    return *this;
}

BOOL CFOBaseProperties::IsEqual(const CFOBaseProperties& other) const
{
    // Compares the id alone; a derived record has to compare its own fields as well.
    return m_nId == other.m_nId;
}

CFile* CFOBaseProperties::GetFile(LPCTSTR lpszPathName, UINT nOpenFlags, CFileException* pError)
{
    return FOGetFile(lpszPathName, nOpenFlags, pError);
}
