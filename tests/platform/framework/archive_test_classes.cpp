/*
 * Supplies the archive tests with a loader over memory and with classes that write and read
 * themselves. Each Serialize that has data uses one field order for both directions, since the
 * stream carries no field names.
 */
#include "archive_test_classes.h"

// An empty input still gets one byte of storage so that there is an address to pass, while the
// file length stays 0.
LoadFrom::LoadFrom(const std::vector<BYTE>& bytes, int nBufSize)
    : m_bytes(bytes.empty() ? std::vector<BYTE>(1) : bytes),
      m_file(m_bytes.data(), static_cast<UINT>(bytes.size())),
      m_ar(&m_file, CArchive::load, nBufSize)
{
}

IMPLEMENT_SERIAL(CDot, CObject, 1)

void CDot::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}

IMPLEMENT_SERIAL(CLinkedDot, CDot, 1)

void CLinkedDot::Serialize(CArchive& ar)
{
    CDot::Serialize(ar);
    if (ar.IsStoring())
        ar << m_pNext;
    else
        ar >> m_pNext;
}

IMPLEMENT_SERIAL(CLabel, CObject, 1)

void CLabel::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

IMPLEMENT_SERIAL(CVersioned, CObject, VERSIONABLE_SCHEMA | 2)

void CVersioned::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_value << m_extra;
        return;
    }
    // The schema decides how much follows: schema 1 data ends after m_value, so m_extra is read
    // from 2 upwards. The second call records what asking again returns.
    m_loadedSchema = ar.GetObjectSchema();
    m_schemaAskedAgain = ar.GetObjectSchema();
    ar >> m_value;
    if (m_loadedSchema >= 2)
        ar >> m_extra;
}

IMPLEMENT_SERIAL(CFixedSchema, CObject, 3)

void CFixedSchema::Serialize(CArchive&)
{
}

IMPLEMENT_DYNCREATE(CCreatable, CObject)
IMPLEMENT_DYNAMIC(CTypedOnly, CObject)
