/*
 * Stores a picture's identifier, name and image in one fixed order, and compares pictures without
 * looking at their pixels.
 */
#include "engine/base/FODrawImage.h"

#include "framework/Archive.h"

IMPLEMENT_SERIAL(CFODrawImage, FOIUnknown, VERSIONABLE_SCHEMA | 3)

CFODrawImage::CFODrawImage() : m_nId(0)
{
}

CFODrawImage::~CFODrawImage() = default;

void CFODrawImage::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nId << m_strName;
    else
        ar >> m_nId >> m_strName;
    m_image.Serialize(ar);
}

BOOL CFODrawImage::IsEqual(const CFODrawImage& other) const
{
    if (m_nId != 0 && m_nId == other.m_nId)
        return TRUE;
    // Differing identifiers do not settle it: pictures 3 and 5 with one name are equal.
    return !m_strName.IsEmpty() && m_strName == other.m_strName;
}
