/*
 * Downloads an INI file, saves it to a temporary file and turns its keys into fields and posted
 * messages. Check stores the request and calls Run, inline or on a worker thread; Run hands the
 * saved file to Evaluate, which fills the fields and queues message numbers in m_pending. The
 * queue is posted only after Run has returned. m_busy lets in one check at a time, and a worker is
 * joined before the next check or in the destructor.
 */
#include "foundation/AutoUpdate.h"

#include "foundation/FFileVantor.h"
#include "foundation/Guarded.h"

#include <algorithm>

namespace {

// Lengths in characters without the closing null, for which ReadValue adds one; a longer value is
// cut off there.
const DWORD kShortValue = 259;
const DWORD kLongValue = 2047;
const DWORD kWritePiece = 4096;

// A file of its own in the user's temporary folder for each check, so that
// two checks never read each other's download; deleted when the check ends.
class CTempFile
{
public:
    CTempFile()
    {
        WCHAR folder[MAX_PATH + 1] = {};
        WCHAR name[MAX_PATH + 1] = {};
        // GetTempPathW returns the size it needs when the buffer is too small, so n must stay
        // below the array size. With 0 as its number, GetTempFileNameW picks an unused name and
        // also creates the file. On failure m_path stays empty, and Run ends the check.
        const DWORD n = GetTempPathW(ARRAYSIZE(folder), folder);
        if (n && n < ARRAYSIZE(folder) && GetTempFileNameW(folder, L"qvu", 0, name))
            m_path = name;
    }
    ~CTempFile()
    {
        if (!m_path.IsEmpty())
            DeleteFileW(m_path);
    }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

CString ReadValue(LPCWSTR iniPath, LPCWSTR section, LPCWSTR key, DWORD maxLength)
{
    CString value;
    LPWSTR buffer = value.GetBuffer((int)maxLength + 1);
    const DWORD n = GetPrivateProfileStringW(section, key, L"", buffer, maxLength + 1, iniPath);
    // The returned count leaves out the closing null, which is what ReleaseBuffer expects as the
    // length.
    value.ReleaseBuffer((int)n);
    return value;
}

// A missing or empty key leaves the field as it was.
void ReadInto(LPCWSTR iniPath, LPCWSTR section, LPCWSTR key, CString& field, DWORD maxLength = kShortValue)
{
    const CString value = ReadValue(iniPath, section, key, maxLength);
    if (!value.IsEmpty())
        field = value;
}

// Sets a flag back when the scope ends, however it ends.
class CClearOnExit
{
public:
    explicit CClearOnExit(std::atomic<bool>& flag) : m_flag(&flag) {}
    ~CClearOnExit()
    {
        if (m_flag)
            *m_flag = false;
    }
    // Hands the clearing over to someone else: the end of the scope then leaves the flag set.
    void Keep() { m_flag = nullptr; }

private:
    std::atomic<bool>* m_flag;
};

} // namespace

CAutoUpdate::CAutoUpdate(HWND hOwner)
    : m_hOwner(hOwner),
      m_nNewer(0),
      m_nNotify(1)
{
}

CAutoUpdate::~CAutoUpdate()
{
    if (m_worker.joinable())
        m_worker.join();
}

int CAutoUpdate::Check(BOOL onWorkerThread, LPCWSTR section, LPCWSTR address, LPCWSTR runningVersion)
{
    return Guarded(L"CAutoUpdate", L"Check", 0, [&] {
        // One check at a time: a second would write the same fields.
        bool idle = false;
        if (!m_busy.compare_exchange_strong(idle, true))
            return m_nNewer;
        CClearOnExit clear(m_busy);
        // A finished worker stays joinable until it is joined, and assigning a new thread over a
        // joinable std::thread terminates the program.
        if (m_worker.joinable())
            m_worker.join();  // the last worker has finished its check already

        m_strSection = section ? section : L"";
        m_strInfoAddress = address ? address : L"";
        m_strRunningVersion = runningVersion ? runningVersion : L"";

        if (!onWorkerThread) {
            Run();
            PostPending();
            return m_nNewer;
        }
        // Read before the worker starts, because Run may write m_nNewer from then on.
        const int newerBefore = m_nNewer;
        m_worker = std::thread([this] {
            Run();
            // Free before the owner hears of the result: an owner that starts
            // the next check on the message must not find this one running.
            std::vector<UINT> pending;
            pending.swap(m_pending);
            m_busy = false;
            // PostMessageW does not wait for the owner, so a Check called from the first message
            // waits in its join only for the posts still to come.
            for (UINT message : pending)
                Post(message);
        });
        // From here the worker clears m_busy. Had starting the thread thrown, the guard would
        // still have cleared it.
        clear.Keep();
        return newerBefore;
    });
}

void CAutoUpdate::Run()
{
    Guarded(L"CAutoUpdate", L"Run", [&] {
        // Emptied before anything can fail, so no notice ID of an earlier check survives a failed
        // one; the other result fields keep their old values.
        m_strInfoID.Empty();
        if (m_inet.OpenSession(FALSE) != 0)
            return;
        CString address = m_strInfoAddress;
        CByteArray bytes;
        DWORD length = 0;
        const int result = m_inet.DownloadWithRetries(address, bytes, length, TRUE);
        m_inet.CloseAll();
        if (result != INET_SUCCESS)
            return;

        // The profile functions read from a path and not from memory, hence the detour through a
        // file. It has to outlive Evaluate and is deleted when this scope ends.
        CTempFile file;
        if (file.Path().IsEmpty())
            return;
        // A file that could not be written yields no keys, and so no message.
        SaveBytesToFile(file.Path(), bytes);
        bytes.RemoveAll();
        Evaluate(file.Path());
    });
}

void CAutoUpdate::Evaluate(LPCWSTR iniPath)
{
    // With 2.1 running, a file that names 2.1 queues the version message, leaves m_nNewer at 0 and
    // goes on to the Info section, so one check can queue both messages.
    const CString version = ReadValue(iniPath, m_strSection, L"Version", kShortValue);
    if (!version.IsEmpty()) {
        m_strLatestVersion = version;
        // Any difference counts as newer: the file names the current release.
        if (version.CompareNoCase(m_strRunningVersion) != 0)
            m_nNewer = 1;
        // A missing key reads as empty, which differs from "False", so the default is 1.
        m_nNotify = ReadValue(iniPath, m_strSection, L"Notify", kShortValue).CompareNoCase(L"False") == 0 ? 0 : 1;
        ReadInto(iniPath, m_strSection, L"NewVerFile", m_strNewVerFile);
        ReadInto(iniPath, m_strSection, L"ReleaseDate", m_strReleaseDate);
        ReadInto(iniPath, m_strSection, L"UpgradeFee", m_strUpgradeFee);
        ReadInto(iniPath, m_strSection, L"UpgradeFee2", m_strUpgradeFee2);
        ReadInto(iniPath, m_strSection, L"UpgradeLink", m_strUpgradeLink);
        ReadInto(iniPath, m_strSection, L"HistoryLink", m_strHistoryLink);
        ReadInto(iniPath, m_strSection, L"NewInfo", m_strNewInfo, kLongValue);
        m_pending.push_back(WM_AUTOUPDATE_VERSION);
    }
    // The flag may also come from an earlier check, and it then holds back the notice even if this
    // file has no version.
    if (m_nNewer)
        return;
    if (ReadValue(iniPath, L"Info", L"Valid", kShortValue).CompareNoCase(L"True") != 0)
        return;
    ReadInto(iniPath, L"Info", L"InfoID", m_strInfoID);
    // These two write over what the product section may just have put into the same fields.
    ReadInto(iniPath, L"Info", L"NewVerFile", m_strNewVerFile);
    ReadInto(iniPath, L"Info", L"NewInfo", m_strNewInfo, kLongValue);
    m_pending.push_back(WM_AUTOUPDATE_NOTICE);
}

void CAutoUpdate::PostPending()
{
    std::vector<UINT> pending;
    // Swapping leaves m_pending empty, so the next check does not post these messages again.
    pending.swap(m_pending);
    for (UINT message : pending)
        Post(message);
}

void CAutoUpdate::Post(UINT message)
{
    if (m_hOwner)
        PostMessageW(m_hOwner, message, 0, 0);
}

BOOL SaveBytesToFile(LPCWSTR path, const CByteArray& bytes)
{
    return Guarded(nullptr, L"SaveBytesToFile", FALSE, [&] {
        if (!path || !*path)
            return FALSE;
        CFFileVantor files;
        const CString folder = files.SplitPath(path, CFFileVantor::PathDrive | CFFileVantor::PathDir);
        // A path without a folder part gives an empty string and goes straight to creating the
        // file.
        if (!folder.IsEmpty() && GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES
            && !CreateDirectoryW(folder, nullptr))
            return FALSE;

        HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return FALSE;
        BOOL ok = TRUE;
        const BYTE* data = bytes.GetData();
        INT_PTR left = bytes.GetSize();
        while (ok && left > 0) {
            // 10000 bytes go out as 4096, 4096 and 1808. An empty array skips the loop and leaves
            // an empty file.
            const DWORD piece = (DWORD)std::min<INT_PTR>(left, kWritePiece);
            DWORD written = 0;
            // A short write counts as a failure and ends the loop; the handle is still closed
            // below.
            ok = WriteFile(file, data, piece, &written, nullptr) && written == piece;
            data += piece;
            left -= piece;
        }
        if (!CloseHandle(file))
            ok = FALSE;
        return ok;
    });
}
