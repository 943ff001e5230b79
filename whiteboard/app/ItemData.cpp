/*
 * Stores and loads list entries, reading the position only where the stored schema has it, and
 * derives a quick-launch entry's kind and name from its path.
 */
#include "whiteboard/app/ItemData.h"

#include "framework/Archive.h"

IMPLEMENT_SERIAL(CVqItemData, CObject, VERSIONABLE_SCHEMA | 3)
// The stored class record names the object base, as files from earlier
// releases do.
IMPLEMENT_SERIAL(CTaskData, CObject, VERSIONABLE_SCHEMA | 3)

void CVqItemData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strPath << m_nPosition;
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    ar >> m_strPath;
    // Schema 1 holds no position, so the member keeps its value; (UINT)-1 stands for an unknown
    // schema.
    if (schema > 1 && schema != (UINT)-1)
        ar >> m_nPosition;
}

void CTaskData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strPath << m_strName << m_nKind << m_nPosition;
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    ar >> m_strPath >> m_strName >> m_nKind;
    if (schema > 1 && schema != (UINT)-1)
        ar >> m_nPosition;
}

void CTaskData::UpdateFromPath()
{
    CString path = m_strPath;
    path.Trim();
    if (path.Left(4).CompareNoCase(L"http") == 0) {
        m_nKind = KindWeb;
        m_strName = path;
        return;
    }
    m_nKind = KindFile;
    const int slash = path.ReverseFind(L'\\');
    const int forward = path.ReverseFind(L'/');
    // The later separator wins: C:\a/b.txt gives b.txt. With neither, cut is -1 and the whole path
    // is the name.
    const int cut = slash > forward ? slash : forward;
    m_strName = path.Mid(cut + 1);
    if (m_strName.IsEmpty())
        m_strName = path;
}
