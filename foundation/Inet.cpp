/*
 * Fetches one resource over WinINet into a byte buffer and turns each outcome into a CInetResult.
 * The retry driver sends ftp and gopher addresses to the one-call path and the rest to the request
 * path; both end in the same body reader, which checks size and completeness. The handles are
 * shared state: a session must be open before a download starts, while connection and request are
 * replaced with each HTTP GET. A redirect travels back to the driver through the caller's address
 * string.
 */
#include "foundation/Inet.h"

#include "foundation/Guarded.h"
#include "foundation/InetAddress.h"

#include <cwchar>

namespace {

const DWORD kPieceSize = 65536;
const DWORD kWouldBlock = 10035;  // WSAEWOULDBLOCK: the send may still complete

// The system's text for an error; WinINet's own codes live in its module.
CString ErrorText(DWORD code)
{
    // The system allocates the message, so it has to go back through LocalFree. Inserts are
    // ignored because no arguments are passed for placeholders. A code without a message gives an
    // empty string.
    CString text;
    LPWSTR message = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE
                                 | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             GetModuleHandleW(L"wininet.dll"), code, LANG_USER_DEFAULT,
                             (LPWSTR)&message, 0, nullptr);
    if (n && message)
        text = CString(message, (int)n);
    if (message)
        LocalFree(message);
    return text;
}

// A header's text; FALSE when the response lacks it.
BOOL QueryHeader(HINTERNET hRequest, DWORD infoLevel, CString& text)
{
    // The first round has room for 1000 bytes. For a longer header WinINet puts the needed byte
    // count in size, and the second round uses it: a 3000-byte value fails once, then fits.
    DWORD bytes = 1000;
    for (int round = 0; round < 2; ++round) {
        CString buffer;
        LPWSTR p = buffer.GetBuffer(bytes / sizeof(WCHAR) + 1);
        DWORD size = bytes;
        if (HttpQueryInfoW(hRequest, infoLevel, p, &size, nullptr)) {
            // On success size counts bytes without the terminator, so a status of "404" comes back
            // as 6 bytes, or 3 characters.
            buffer.ReleaseBuffer(size / sizeof(WCHAR));
            text = buffer;
            return TRUE;
        }
        buffer.ReleaseBuffer(0);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= bytes)
            return FALSE;
        bytes = size;
    }
    return FALSE;
}

// A header that holds a decimal number; FALSE when missing or not a number.
BOOL QueryNumber(HINTERNET hRequest, DWORD infoLevel, ULONGLONG& value)
{
    CString text;
    if (!QueryHeader(hRequest, infoLevel, text))
        return FALSE;
    text.Trim();
    if (text.IsEmpty())
        return FALSE;
    // From here on value is written even if a later character makes the result FALSE, so callers
    // may use it only after TRUE. "1500" builds up as 1, 15, 150, 1500; a sign or an inner blank
    // is refused.
    value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9')
            return FALSE;
        // A length beyond any sane limit stays beyond it instead of wrapping.
        value = value > 1000000000000ULL ? value : value * 10 + (c - L'0');
    }
    return TRUE;
}

BOOL IsHttpStatus(int status)
{
    return status >= 100 && status <= 599;
}

BOOL IsSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

// Starts without handles, so OpenSession has to come before a download. The two timeouts reach
// WinINet only when a session is opened; changing them later has no effect on an open one.
CInet::CInet()
    : m_hSession(nullptr),
      m_hConnect(nullptr),
      m_hRequest(nullptr),
      m_dwServerError(0),
      m_nLastStatus(0),
      m_szServerResponse{},
      m_dwLastError(0),
      m_nTries(3),
      m_nSizeLimit(2048),
      m_nConnectTimeout(90),
      m_nReceiveTimeout(90),
      m_nRetryPause(5)
{
}

CInet::~CInet()
{
    CloseAll();
}

int CInet::OpenSession(BOOL offline)
{
    return Guarded(L"CInet", L"OpenSession", 1, [&] {
        CloseAll();
        m_hSession = InternetOpenW(L"Offline Browser", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr,
                                   offline ? INTERNET_FLAG_OFFLINE : 0);
        if (!m_hSession) {
            RecordLastError();
            return 1;
        }
        // WinINet takes milliseconds, so 90 seconds become 90000. Handles made from the session
        // inherit both timeouts.
        DWORD ms = (DWORD)m_nConnectTimeout * 1000;
        InternetSetOptionW(m_hSession, INTERNET_OPTION_CONNECT_TIMEOUT, &ms, sizeof(ms));
        ms = (DWORD)m_nReceiveTimeout * 1000;
        InternetSetOptionW(m_hSession, INTERNET_OPTION_RECEIVE_TIMEOUT, &ms, sizeof(ms));
        return 0;
    });
}

// Closes the request before the connection it was made from. Each handle is nulled after closing,
// so a repeated call does nothing and no handle is closed twice.
void CInet::CloseRequest()
{
    if (m_hRequest) {
        InternetCloseHandle(m_hRequest);
        m_hRequest = nullptr;
    }
    if (m_hConnect) {
        InternetCloseHandle(m_hConnect);
        m_hConnect = nullptr;
    }
}

void CInet::CloseAll()
{
    CloseRequest();
    if (m_hSession) {
        InternetCloseHandle(m_hSession);
        m_hSession = nullptr;
    }
}

void CInet::RecordLastError()
{
    // Taken first: anything below may overwrite the thread's last error.
    m_dwLastError = GetLastError();
    m_strLastError = ErrorText(m_dwLastError);
    // Cleared for each recorded error, so that an old server text is not taken for the explanation
    // of a newer failure.
    m_szServerResponse[0] = L'\0';
    if (m_dwLastError == ERROR_INTERNET_EXTENDED_ERROR) {
        DWORD size = ARRAYSIZE(m_szServerResponse);
        if (!InternetGetLastResponseInfoW(&m_dwServerError, m_szServerResponse, &size))
            m_szServerResponse[0] = L'\0';
    }
}

// Widening before the multiplication keeps large settings from overflowing an int. The default
// 2048 gives 2,048,000 bytes; zero or a negative setting gives 0, and then even one byte of
// content is too large.
ULONGLONG CInet::SizeLimitBytes() const
{
    return m_nSizeLimit > 0 ? (ULONGLONG)m_nSizeLimit * 1000 : 0;
}

// Redirects use up attempts too: with three, two redirects can be followed to the content, while a
// third leaves INET_REDIRECTED as the result and the newest location in address. If reopening the
// session fails, the null handle ends the loop and INET_SESSION_LOST is returned.
int CInet::DownloadWithRetries(CString& address, CByteArray& buffer, DWORD& length, BOOL followRedirects)
{
    return Guarded(L"CInet", L"DownloadWithRetries", (int)INET_FAILED, [&] {
        int result = INET_FAILED;
        BOOL lenient = FALSE;
        for (int attempt = 0; attempt < m_nTries && m_hSession; ++attempt) {
            // Waiting before an attempt instead of after one means that no pause follows the last
            // attempt.
            if (attempt > 0 && result == INET_NOT_FOUND)
                Sleep((DWORD)m_nRetryPause * 1000);

            // Read again on each pass, because a redirect or an added prefix may have changed
            // address. Both tests want at least one character after the prefix.
            const int n = address.GetLength();
            const BOOL byUrl = (n > 6 && _wcsnicmp(address, L"ftp://", 6) == 0)
                || (n >= 10 && _wcsnicmp(address, L"gopher://", 9) == 0);
            result = byUrl ? OpenUrlGet(address, buffer, length) : HttpGet(address, buffer, length, lenient);

            if (result == INET_SESSION_LOST) {
                CloseAll();
                OpenSession(FALSE);
            } else if (result == INET_FAILED) {
                // A first failure makes the next request lenient; a second one
                // lets WinINet try the address its own way at once.
                if (!lenient) {
                    lenient = TRUE;
                } else {
                    // The test below judges this new result: a success returns at once, another
                    // failure starts over with a strict request if attempts remain.
                    result = OpenUrlGet(address, buffer, length);
                    lenient = FALSE;
                }
            }

            const BOOL again = result == INET_SESSION_LOST || result == INET_FAILED || result == INET_NOT_FOUND
                || (result == INET_REDIRECTED && followRedirects);
            if (!again)
                return result;
        }
        return result;
    });
}

int CInet::HttpGet(CString& address, CByteArray& buffer, DWORD& length, BOOL lenient)
{
    // DoHttpGet returns only CInetResult values, so -1, the value given to Guarded, cannot be
    // mistaken for one of them.
    const int result = Guarded(L"CInet", L"HttpGet", -1, [&] {
        return DoHttpGet(address, buffer, length, lenient);
    });
    if (result != -1)
        return result;
    RecordLastError();
    CloseRequest();
    buffer.RemoveAll();
    length = 0;
    return INET_FAILED;
}

int CInet::DoHttpGet(CString& address, CByteArray& buffer, DWORD& length, BOOL lenient)
{
    buffer.RemoveAll();
    m_nLastStatus = 0;
    length = 0;
    CloseRequest();

    // An address like "host/page" gets the prefix, while one with another known prefix, such as
    // "mailto:", stays as it is and is turned down by SplitHttpAddress.
    if (!HasKnownServicePrefix(address))
        address = L"http://" + address;
    CHttpTarget target;
    if (!SplitHttpAddress(address, target)) {
        m_strLastError = L"The URL is empty or does not contain a known Internet service type.";
        return INET_BAD_ADDRESS;
    }

    m_hConnect = InternetConnectW(m_hSession, target.server, target.port, nullptr, nullptr,
                                  INTERNET_SERVICE_HTTP, 0, 0);
    if (!m_hConnect) {
        RecordLastError();
        return INET_FAILED;
    }
    // Redirects come back to the retry driver, which counts them as tries.
    DWORD flags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_HYPERLINK;
    if (target.secure)
        flags |= INTERNET_FLAG_SECURE;
    m_hRequest = HttpOpenRequestW(m_hConnect, L"GET", target.object, L"HTTP/1.0", nullptr, nullptr, flags, 0);
    if (!m_hRequest) {
        RecordLastError();
        CloseRequest();
        return INET_BAD_ADDRESS;
    }

    // A strict attempt gives up on a failed send, except for the would-block code, where it waits
    // a second and then asks for the status. A lenient attempt asks in either case.
    if (!HttpSendRequestW(m_hRequest, nullptr, 0, nullptr, 0) && !lenient) {
        RecordLastError();
        if (m_dwLastError == kWouldBlock) {
            Sleep(1000);
        } else {
            // The code was saved in m_dwLastError before this close, so closing cannot change what
            // is tested next. INET_SESSION_LOST makes the driver open a new session.
            CloseRequest();
            return m_dwLastError == ERROR_FILE_NOT_FOUND ? INET_SESSION_LOST : INET_FAILED;
        }
    }

    // Without a status there is no answer to judge, lenient or not. After a
    // failed send some WinINet versions report status 0 instead of failing.
    CString statusText;
    if (!QueryHeader(m_hRequest, HTTP_QUERY_STATUS_CODE, statusText)) {
        RecordLastError();
        CloseRequest();
        return INET_FAILED;
    }
    const int status = _wtoi(statusText);
    m_nLastStatus = status;
    // Text that is not a number becomes 0 in _wtoi and is turned down here as well.
    if (!IsHttpStatus(status)) {
        CloseRequest();
        return INET_FAILED;
    }

    switch (status) {
    case HTTP_STATUS_DENIED:
    case HTTP_STATUS_PROXY_AUTH_REQ:
        CloseRequest();
        m_strLastError = L"Proxy authentication required.";
        return INET_AUTH_REQUIRED;
    case HTTP_STATUS_MOVED:
    case HTTP_STATUS_REDIRECT:
    case HTTP_STATUS_REDIRECT_METHOD: {
        CString location;
        CString resolved;
        // The fragment is no part of the base for resolving. address changes only after
        // ResolveLocation succeeds, so a redirect without a usable Location leaves it alone.
        const int hash = address.Find(L'#');
        const CString requested = hash >= 0 ? address.Left(hash) : address;
        if (!QueryHeader(m_hRequest, HTTP_QUERY_LOCATION, location)
            || !ResolveLocation(requested, location.Trim(), resolved)) {
            CloseRequest();
            return INET_OTHER_STATUS;
        }
        address = resolved;
        CloseRequest();
        return INET_REDIRECTED;
    }
    case HTTP_STATUS_NOT_FOUND:
    case HTTP_STATUS_REQUEST_TIMEOUT:
    case HTTP_STATUS_GATEWAY_TIMEOUT:
        Sleep(500);
        CloseRequest();
        return INET_NOT_FOUND;
    default:
        if (!IsSuccessStatus(status)) {
            CloseRequest();
            return INET_OTHER_STATUS;
        }
        break;
    }

    // An announced length above the limit is refused before reading anything.
    ULONGLONG announced = 0;
    if (QueryNumber(m_hRequest, HTTP_QUERY_CONTENT_LENGTH, announced) && announced > SizeLimitBytes()) {
        CloseRequest();
        return INET_TOO_LARGE;
    }
    const int result = ReadBody(m_hRequest, buffer, length);
    CloseRequest();
    return result;
}

int CInet::OpenUrlGet(LPCWSTR address, CByteArray& buffer, DWORD& length)
{
    // Kept outside the guarded call so that the handle can still be closed below when DoOpenUrlGet
    // fails.
    HINTERNET hUrl = nullptr;
    int result = Guarded(L"CInet", L"OpenUrlGet", -1, [&] {
        return DoOpenUrlGet(address, buffer, length, hUrl);
    });
    if (result == -1) {
        RecordLastError();
        buffer.RemoveAll();
        length = 0;
        result = INET_FAILED;
    }
    if (hUrl)
        InternetCloseHandle(hUrl);
    return result;
}

int CInet::DoOpenUrlGet(LPCWSTR address, CByteArray& buffer, DWORD& length, HINTERNET& hUrl)
{
    buffer.RemoveAll();
    length = 0;
    // No flag stops WinINet from following HTTP redirects here, so the caller's address stays as
    // given.
    hUrl = InternetOpenUrlW(m_hSession, address, nullptr, 0, 0, 0);
    if (!hUrl) {
        RecordLastError();
        return INET_FAILED;
    }
    // WinINet hands over error pages as content; only a 2xx answer counts.
    CHttpTarget target;
    // The split serves only to recognise HTTP and HTTPS; target is not used further. An FTP
    // address has no HTTP status to judge and goes straight to the body.
    if (SplitHttpAddress(address, target)) {
        CString statusText;
        if (!QueryHeader(hUrl, HTTP_QUERY_STATUS_CODE, statusText)) {
            RecordLastError();
            return INET_FAILED;
        }
        m_nLastStatus = _wtoi(statusText);
        if (!IsHttpStatus(m_nLastStatus))
            return INET_FAILED;
        switch (m_nLastStatus) {
        case HTTP_STATUS_DENIED:
        case HTTP_STATUS_PROXY_AUTH_REQ:
            return INET_AUTH_REQUIRED;
        case HTTP_STATUS_NOT_FOUND:
        case HTTP_STATUS_REQUEST_TIMEOUT:
        case HTTP_STATUS_GATEWAY_TIMEOUT:
            return INET_NOT_FOUND;
        default:
            if (!IsSuccessStatus(m_nLastStatus))
                return INET_OTHER_STATUS;
        }
    }
    return ReadBody(hUrl, buffer, length);
}

int CInet::ReadBody(HINTERNET hRequest, CByteArray& buffer, DWORD& length)
{
    buffer.RemoveAll();
    length = 0;
    ULONGLONG announced = 0;
    const BOOL lengthKnown = QueryNumber(hRequest, HTTP_QUERY_CONTENT_LENGTH, announced);
    const ULONGLONG limit = SizeLimitBytes();

    ULONGLONG total = 0;
    BOOL readFailed = FALSE;
    for (;;) {
        const INT_PTR old = buffer.GetSize();
        // Makes room for a full piece, then trims to what arrived. A body of 100000 bytes may come
        // as 65536 and 34464, followed by a successful read of 0 bytes that marks the end. The
        // data pointer is fetched anew for each read, since growing may move the array.
        buffer.SetSize(old + kPieceSize);
        DWORD got = 0;
        if (!InternetReadFile(hRequest, buffer.GetData() + old, kPieceSize, &got)) {
            buffer.SetSize(old);
            readFailed = TRUE;
            break;
        }
        buffer.SetSize(old + got);
        if (got == 0)
            break;
        total += got;
        // Headers may lie or be missing; the limit holds for what arrives.
        if (total > limit) {
            buffer.RemoveAll();
            return INET_TOO_LARGE;
        }
    }
    RecordLastError();
    // A connection that broke off, or a body shorter than announced, is not
    // the resource: a cut-off information file would read as a valid one.
    if (readFailed || total == 0 || (lengthKnown && total != announced)) {
        buffer.RemoveAll();
        return INET_FAILED;
    }
    length = (DWORD)total;
    return INET_SUCCESS;
}
