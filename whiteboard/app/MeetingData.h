// The document's meeting-timer settings and its background-music play list.
// Both are stored in place in the document, without a class record.
#pragma once

#include "framework/ObjectCollections.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "whiteboard/app/ItemData.h"

class CBeginMeetingData : public CObject
{
    DECLARE_SERIAL(CBeginMeetingData)
public:
    CBeginMeetingData();
    // The 14 fields in order: ints as int32, strings counted, the start
    // time as 64-bit seconds since 1970.
    void Serialize(CArchive& ar) override;

    int m_bShowBackground;
    CString m_strBackground;
    int m_nBackgroundKind;   // 0 faded desktop, 1 picture file
    int m_nCountDown;        // 0 count up, 1 count down
    int m_nStartMode;        // 0 at a time, 1 after some minutes
    __time64_t m_tStart;
    int m_nMinutes;
    int m_bStretchBackground;
    int m_bStopMusic;
    int m_bShowElapsed;
    int m_nReserved;
    int m_nPosition;         // 0-8 row by row from the top left
    CString m_strReserved;
    int m_nTransparency;
};

class CMusicData : public CObject
{
    DECLARE_SERIAL(CMusicData)
public:
    CMusicData() = default;
    ~CMusicData() override;
    // The int, then the items as an object array.
    void Serialize(CArchive& ar) override;
    void RemoveAll();

    int m_nReserved = 0;
    CObArray m_items; // CVqItemData*, owned
};

// An object array record whose items are all of one class: the count, then
// each item as an archived object. Loading appends what it reads and
// creates only that class; on a failure the items read so far stay appended.
void StoreItems(CArchive& ar, const CObArray& items);
void LoadItems(CArchive& ar, CObArray& items, const CRuntimeClass* pClass);
// Deletes every item and empties the array.
void DeleteItems(CObArray& items);
