// Downloads one resource into memory over WinINet. HTTP and HTTPS go through
// our own connect, request and status handling so that every status is judged
// here; FTP and Gopher use WinINet's one-call URL opening. A retry driver
// repeats on transient failures and follows redirects. The update check is
// the only user.
#pragma once

#include "framework/String.h"
#include "framework/ValueArrays.h"

#include <wininet.h>

// What a download came to.
enum CInetResult
{
    INET_SUCCESS = 0,         // the buffer holds the whole content
    INET_BAD_ADDRESS = 2,     // no usable address, or the request could not be opened
    INET_SESSION_LOST = 4,    // sending failed so that the session must be reopened
    INET_REDIRECTED = 5,      // 301, 302, 303: the caller's address now holds the new location
    INET_FAILED = 6,          // no connection, no status, no or incomplete data
    INET_NOT_FOUND = 8,       // 404, 408 or 504: worth another try later
    INET_AUTH_REQUIRED = 9,   // 401 or 407
    INET_TOO_LARGE = 10,      // more content than the size limit
    INET_OTHER_STATUS = 11,   // any other status that is not 2xx
};

class CInet
{
public:
    CInet();
    virtual ~CInet();
    CInet(const CInet&) = delete;
    CInet& operator=(const CInet&) = delete;

    // Opens the WinINet session with the system's proxy settings; 0 on
    // success, 1 on failure. An open session is closed first.
    int OpenSession(BOOL offline);
    // Closes the request and the connection; CloseAll also the session.
    void CloseRequest();
    void CloseAll();
    // Keeps the thread's last error code and its text, and the server's own
    // response text when WinINet reports an extended error.
    void RecordLastError();

    // Downloads address into buffer with up to m_nTries attempts. address is
    // updated by redirects; length receives the byte count. Needs an open
    // session; without one the result is INET_FAILED.
    int DownloadWithRetries(CString& address, CByteArray& buffer, DWORD& length, BOOL followRedirects);

    // One HTTP GET. An address without a service prefix gets "http://" (also
    // in the caller's string). Lenient goes on past a failed send.
    int HttpGet(CString& address, CByteArray& buffer, DWORD& length, BOOL lenient);
    // One download through WinINet's URL opening (FTP, Gopher, and HTTP as a
    // last resort of the retry driver).
    int OpenUrlGet(LPCWSTR address, CByteArray& buffer, DWORD& length);

    HINTERNET m_hSession;
    HINTERNET m_hConnect;
    HINTERNET m_hRequest;
    DWORD m_dwServerError;          // error code of the server's last response text
    int m_nLastStatus;              // HTTP status of the last request, 0 when none
    WCHAR m_szServerResponse[1024]; // read only for the extended error 12003
    CString m_strLastError;
    DWORD m_dwLastError;

    int m_nTries;                   // attempts of the retry driver
    int m_nSizeLimit;               // largest accepted content, in thousands of bytes
    int m_nConnectTimeout;          // seconds
    int m_nReceiveTimeout;          // seconds
    int m_nRetryPause;              // seconds to wait before retrying a "not found"

private:
    int DoHttpGet(CString& address, CByteArray& buffer, DWORD& length, BOOL lenient);
    int DoOpenUrlGet(LPCWSTR address, CByteArray& buffer, DWORD& length, HINTERNET& hUrl);
    int ReadBody(HINTERNET hRequest, CByteArray& buffer, DWORD& length);
    ULONGLONG SizeLimitBytes() const;
};
