/*
 * Saves and loads the meeting timer's settings and the music list, with free functions that store,
 * load and delete arrays of objects. Both Serialize methods read their fields in the order they
 * wrote them, as nothing in the stream names a field. CMusicData passes its items to the free
 * functions, which treat the array as the owner of its objects.
 */
#include "whiteboard/app/MeetingData.h"

#include "framework/Archive.h"
#include "framework/DateTime.h"
#include "framework/Exceptions.h"

IMPLEMENT_SERIAL(CBeginMeetingData, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CMusicData, CObject, VERSIONABLE_SCHEMA | 3)

CBeginMeetingData::CBeginMeetingData()
    : m_bShowBackground(1), m_nBackgroundKind(0), m_nCountDown(1), m_nStartMode(1),
      m_tStart(CTime::GetCurrentTime().GetTime()), m_nMinutes(10), m_bStretchBackground(0), m_bStopMusic(1),
      m_bShowElapsed(1), m_nReserved(1), m_nPosition(4), m_nTransparency(20)
{
}

void CBeginMeetingData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_bShowBackground << m_strBackground << m_nBackgroundKind << m_nCountDown << m_nStartMode
           << (LONGLONG)m_tStart << m_nMinutes << m_bStretchBackground << m_bStopMusic << m_bShowElapsed
           << m_nReserved << m_nPosition << m_strReserved << m_nTransparency;
        return;
    }
    // The start time is read into a local first, so if reading throws, m_tStart keeps its old
    // value although earlier fields may have changed.
    LONGLONG start = 0;
    ar >> m_bShowBackground >> m_strBackground >> m_nBackgroundKind >> m_nCountDown >> m_nStartMode >> start
        >> m_nMinutes >> m_bStretchBackground >> m_bStopMusic >> m_bShowElapsed >> m_nReserved >> m_nPosition
        >> m_strReserved >> m_nTransparency;
    m_tStart = start;
}

CMusicData::~CMusicData()
{
    RemoveAll();
}

void CMusicData::RemoveAll()
{
    DeleteItems(m_items);
}

// Loading adds to m_items, so a list that is to be replaced needs RemoveAll first.
void CMusicData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nReserved;
        StoreItems(ar, m_items);
        return;
    }
    ar >> m_nReserved;
    LoadItems(ar, m_items, RUNTIME_CLASS(CVqItemData));
}

void StoreItems(CArchive& ar, const CObArray& items)
{
    ar.WriteCount((DWORD_PTR)items.GetSize());
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        ar.WriteObject(items[i]);
}

void LoadItems(CArchive& ar, CObArray& items, const CRuntimeClass* pClass)
{
    // Every item takes bytes, so a count larger than the stream ends in
    // endOfFile; nothing is reserved for it beforehand.
    for (DWORD_PTR count = ar.ReadCount(); count > 0; --count) {
        CObject* item = ar.ReadOwnedObject(pClass);
        if (!item)
            AfxThrowArchiveException(CArchiveException::badClass);
        // A back-reference to an item already listed would be owned twice.
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            if (items[i] == item)
                AfxThrowArchiveException(CArchiveException::badIndex);
        // With a count of 3 whose third item refers back to the first, the throw leaves two items
        // listed, each once, so DeleteItems frees each once.
        items.Add(item);
    }
}

void DeleteItems(CObArray& items)
{
    // The array does not delete what it points to. Emptying it afterwards lets a second call, as
    // from ~CMusicData after RemoveAll, find nothing to delete.
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        delete items[i];
    items.RemoveAll();
}
