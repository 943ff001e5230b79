// A movable DEVNAMES block naming a printer (driver, device, output), as the
// print and page-setup dialogs hand them over; the caller frees it.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <cwchar>
#include <vector>

inline HGLOBAL MakeDevNamesBlock(LPCWSTR driver, LPCWSTR device, LPCWSTR output)
{
    std::vector<WCHAR> chars(4, 0);
    DEVNAMES head = {};
    head.wDriverOffset = static_cast<WORD>(chars.size());
    chars.insert(chars.end(), driver, driver + wcslen(driver) + 1);
    head.wDeviceOffset = static_cast<WORD>(chars.size());
    chars.insert(chars.end(), device, device + wcslen(device) + 1);
    head.wOutputOffset = static_cast<WORD>(chars.size());
    chars.insert(chars.end(), output, output + wcslen(output) + 1);
    std::memcpy(chars.data(), &head, sizeof(head));
    const SIZE_T nSize = chars.size() * sizeof(WCHAR);
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    std::memcpy(::GlobalLock(h), chars.data(), nSize);
    ::GlobalUnlock(h);
    return h;
}
