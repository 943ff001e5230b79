// Finds out whether a newer version of the program exists, and whether the
// maker has a notice for its users, from a small INI file downloaded over
// HTTP. The result reaches the owner window as a posted message; the owner
// then reads the fields below.
#pragma once

#include "foundation/Inet.h"
#include "framework/String.h"
#include "framework/ValueArrays.h"

#include <atomic>
#include <thread>
#include <vector>

// Posted with wParam 0 and lParam 0.
const UINT WM_AUTOUPDATE_VERSION = 3024;  // the product section has a "Version"
const UINT WM_AUTOUPDATE_NOTICE = 3025;   // no newer version, and a valid notice

class CAutoUpdate
{
public:
    explicit CAutoUpdate(HWND hOwner);
    // Waits for a check still running on its worker thread, which uses this
    // object to the end.
    virtual ~CAutoUpdate();
    CAutoUpdate(const CAutoUpdate&) = delete;
    CAutoUpdate& operator=(const CAutoUpdate&) = delete;

    // Checks the information file at address for the product section. On a
    // worker thread it returns at once with the newer flag of earlier checks;
    // inline it returns the flag after this check. While a check runs, a new
    // one is not started and the flag is returned as it is.
    int Check(BOOL onWorkerThread, LPCWSTR section, LPCWSTR address, LPCWSTR runningVersion);

    HWND m_hOwner;               // receives the messages; none means none are posted
    CString m_strInfoAddress;
    CString m_strSection;
    CString m_strNewVerFile;
    CString m_strNewInfo;
    CString m_strLatestVersion;
    CInet m_inet;
    CString m_strRunningVersion;
    int m_nNewer;                // 1 once a file named another version; never reset
    CString m_strInfoID;
    CString m_strReleaseDate;
    CString m_strUpgradeFee;
    CString m_strUpgradeFee2;
    CString m_strUpgradeLink;
    CString m_strHistoryLink;
    int m_nNotify;               // 0 when the file says "Notify" = "False"

private:
    // The check itself, on whichever thread runs it.
    void Run();
    // Keeps the messages of the check in m_pending; they are posted once
    // the check is over (PostPending).
    void Evaluate(LPCWSTR iniPath);
    void PostPending();
    void Post(UINT message);

    std::vector<UINT> m_pending; // the check's messages, in order
    std::atomic<bool> m_busy{false};
    std::thread m_worker;
};

// Writes the bytes to path, creating or truncating the file; creates the
// file's folder (one level) when missing. FALSE on any file error.
BOOL SaveBytesToFile(LPCWSTR path, const CByteArray& bytes);
