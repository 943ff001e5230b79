// Paths of the build and the clone as the Windows side of Wine sees them.
#pragma once

#include "framework/String.h"

inline CString UnixToWindows(const char* unixPath)
{
    CString path = L"Z:";
    for (const char* p = unixPath; *p; ++p)
        path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

inline CString FolderOf(const CString& file)
{
    return file.Left(file.ReverseFind(L'\\'));
}
