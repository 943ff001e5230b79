/*
 * Tests links and address settings with IsWebAddress before they are opened or taken over.
 */
#include "foundation/WebLink.h"

#include "foundation/InetAddress.h"
#include "foundation/ShellOpen.h"

BOOL OpenWebLink(HWND hwndParent, LPCWSTR address)
{
    if (!address || !IsWebAddress(address))
        return FALSE;
    return ShellOpen(hwndParent, address, ShellOpenExecute);
}

CString SecureDownloadPage(const CString& link, const CString& fallbackPage)
{
    if (IsWebAddress(link) && link.Left(8).CompareNoCase(L"https://") == 0)
        return link;
    // Returned unchecked, so the caller must pass a suitable page.
    return fallbackPage;
}

BOOL ReadWebAddressSetting(HKEY key, LPCWSTR name, CString& target)
{
    DWORD type = 0;
    DWORD size = 0;
    // This first query only fetches type and size. A value of another type, an empty one or one
    // over 4096 bytes counts as missing.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ || size == 0
        || size > 4096)
        return TRUE;
    CString value;
    LPWSTR buffer = value.GetBuffer((int)(size / sizeof(wchar_t)) + 1);
    const LONG read = RegQueryValueExW(key, name, nullptr, &type, (LPBYTE)buffer, &size);
    // Registry strings need not end in a null: 10 bytes fill indexes 0 to 4, and the null goes to
    // 5.
    buffer[size / sizeof(wchar_t)] = 0;
    value.ReleaseBuffer();
    if (read != ERROR_SUCCESS)
        return TRUE;
    if (!IsWebAddress(value))
        return FALSE;
    target = value;
    return TRUE;
}
