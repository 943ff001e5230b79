// Items of the document's lists: a play-list entry (a file path) and a
// quick-launch entry (a file or a web address with the name shown for it).
// Both keep their place in their list, which the panes write before saving
// and sort by after loading; writers of the first schema did not store it.
#pragma once

#include "framework/Object.h"
#include "framework/String.h"

class CVqItemData : public CObject
{
    DECLARE_SERIAL(CVqItemData)
public:
    CVqItemData() = default;
    void Serialize(CArchive& ar) override;

    CString m_strPath;
    CString m_strExtra1; // not stored
    CString m_strExtra2; // not stored
    int m_nPosition = 0;
};

class CTaskData : public CVqItemData
{
    DECLARE_SERIAL(CTaskData)
public:
    enum { KindFile = 1, KindWeb = 2 };

    CTaskData() = default;
    void Serialize(CArchive& ar) override;
    // Kind and display name from the path: a web address shows whole, a
    // file by its name and extension.
    void UpdateFromPath();

    CString m_strName;
    int m_nKind = KindFile;
};
