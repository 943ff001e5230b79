/*
 * Recognises, splits and combines Internet addresses. Prefix tests ignore case and look only at
 * the start of the text, while SplitHttpAddress lets WinINet parse the whole address and accepts
 * just HTTP and HTTPS with a server. IsWebAddress puts a character check and a prefix check in
 * front of that split. No state is kept between calls, and output parameters are filled only on
 * success.
 */
#include "foundation/InetAddress.h"

#include <vector>

namespace {

const wchar_t* const kServicePrefixes[] = {
    L"http://", L"https://", L"file://", L"ftp://", L"gopher://", L"mailto:",
    L"news:", L"telnet:", L"wais:", L"mk:", L"ms-help://",
};

BOOL BeginsWithNoCase(LPCWSTR text, LPCWSTR prefix)
{
    const size_t n = wcslen(prefix);
    return wcslen(text) >= n && _wcsnicmp(text, prefix, n) == 0;
}

// Characters that never belong in an address handed to another program: a
// quote or a blank could end the address on the browser's command line.
BOOL HasUnsafeCharacter(LPCWSTR text)
{
    // Everything up to the blank counts, so tabs and line breaks are caught too. Characters above
    // 0x7F pass.
    for (; *text; ++text) {
        if (*text <= L' ' || *text == L'"' || *text == 0x7F)
            return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL HasKnownServicePrefix(LPCWSTR address)
{
    if (!address)
        return FALSE;
    for (const wchar_t* prefix : kServicePrefixes) {
        if (BeginsWithNoCase(address, prefix))
            return TRUE;
    }
    return FALSE;
}

BOOL SplitHttpAddress(LPCWSTR address, CHttpTarget& target)
{
    if (!address || !*address)
        return FALSE;
    // This copy has to live, unchanged, until the parts are copied out, because the parser's
    // pointers lead into it. They are not terminated, so each copy below needs its length.
    CString url(address);
    const int hash = url.Find(L'#');
    if (hash >= 0)
        url = url.Left(hash);

    // Non-zero lengths with null buffers make the parser point into url.
    URL_COMPONENTSW parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.dwSchemeLength = 1;
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlW(url, 0, 0, &parts))
        return FALSE;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return FALSE;
    if (!parts.lpszHostName || parts.dwHostNameLength == 0)
        return FALSE;

    target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    target.server = CString(parts.lpszHostName, (int)parts.dwHostNameLength);
    target.port = parts.nPort ? parts.nPort
                              : (target.secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT);
    target.object.Empty();
    if (parts.lpszUrlPath && parts.dwUrlPathLength)
        target.object = CString(parts.lpszUrlPath, (int)parts.dwUrlPathLength);
    if (parts.lpszExtraInfo && parts.dwExtraInfoLength)
        target.object += CString(parts.lpszExtraInfo, (int)parts.dwExtraInfoLength);
    // A request needs a path that starts with a slash: an empty object becomes "/", and "?a=1"
    // becomes "/?a=1".
    if (target.object.IsEmpty() || target.object[0] != L'/')
        target.object = L"/" + target.object;
    return TRUE;
}

BOOL IsWebAddress(LPCWSTR address)
{
    if (!address || HasUnsafeCharacter(address))
        return FALSE;
    if (!BeginsWithNoCase(address, L"http://") && !BeginsWithNoCase(address, L"https://"))
        return FALSE;
    CHttpTarget target;
    return SplitHttpAddress(address, target);
}

BOOL ResolveLocation(LPCWSTR requested, LPCWSTR location, CString& resolved)
{
    if (!requested || !location || !*location)
        return FALSE;
    // The first round covers addresses of the usual maximum length. If WinINet asks for more,
    // length holds the needed size and the second round allocates it; a size that did not grow
    // ends the attempt.
    DWORD size = INTERNET_MAX_URL_LENGTH;
    for (int round = 0; round < 2; ++round) {
        std::vector<wchar_t> buffer(size + 1);
        DWORD length = size;
        if (InternetCombineUrlW(requested, location, buffer.data(), &length, ICU_NO_ENCODE)) {
            resolved = CString(buffer.data(), (int)length);
            return TRUE;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || length <= size)
            return FALSE;
        size = length;
    }
    return FALSE;
}
