/*
 * Holds the version number pair and streams it as two plain values.
 */
#include "engine/model/FOVersion.h"

#include "framework/Archive.h"

FOVERSION::FOVERSION() : m_nVersion(7), m_fMinorVersion(0.02f)
{
}

FOVERSION::FOVERSION(const FOVERSION& other)
    : m_nVersion(other.m_nVersion), m_fMinorVersion(other.m_fMinorVersion)
{
}

FOVERSION::~FOVERSION()
{
}

FOVERSION& FOVERSION::operator=(const FOVERSION& other)
{
    m_nVersion = other.m_nVersion;
    m_fMinorVersion = other.m_fMinorVersion;
    return *this;
}

// The integer precedes the float in both branches; changing the order in just one would make
// stored pages read back wrongly.
void FOVERSION::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nVersion << m_fMinorVersion;
    else
        ar >> m_nVersion >> m_fMinorVersion;
}
