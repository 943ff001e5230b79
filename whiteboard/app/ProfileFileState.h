// What a profile's file held when the document last read or wrote it: the
// file's size and write time, and the bytes of the document's small parts
// (timer settings, lists, last tool) that the panes write back into the
// document without marking it changed. An exit that finds all of it as it
// was, and no page changed, need not write megabytes of drawings again.
#pragma once

#include "framework/String.h"

#include <windows.h>

#include <vector>

class CProfileFileState
{
public:
    // The file at path as it is now, and the small parts as they are.
    void Remember(LPCTSTR path, std::vector<BYTE> smallParts);
    // Nothing known: the next save writes.
    void Forget();
    // Whether path is the file remembered, still of the same size and time,
    // and the small parts are byte for byte those remembered.
    BOOL IsUnchanged(LPCTSTR path, const std::vector<BYTE>& smallParts) const;

private:
    struct Stamp
    {
        ULONGLONG size = 0;
        FILETIME written = {};
    };
    static BOOL ReadStamp(LPCTSTR path, Stamp& stamp);

    BOOL m_bKnown = FALSE;
    CString m_path;
    Stamp m_stamp;
    std::vector<BYTE> m_smallParts;
};
