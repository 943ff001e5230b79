/*
 * Wraps a Win32 file handle in an object whose operations throw on failure. Opening turns flag
 * bits into CreateFile arguments and records the full path, which later errors carry as their file
 * name. Reading, writing and positioning go straight to the handle with no buffer here, so the
 * system's file pointer is the one shared position. Closing or aborting returns the object to its
 * unopened state, and it can then be opened again. The status queries work from a handle or a path
 * and share one conversion routine.
 */
#include "framework/File.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// On success GetFullPathName returns the length without the terminator, but for a short buffer the
// size needed with it. A 300-character path first gives 301, then 300, which ReleaseBuffer takes
// as the length. If either call fails, the name comes back as given.
CString FullPath(LPCTSTR lpszFileName)
{
    TCHAR buffer[MAX_PATH];
    LPTSTR filePart = NULL;
    DWORD n = GetFullPathName(lpszFileName, MAX_PATH, buffer, &filePart);
    if (n == 0)
        return CString(lpszFileName);
    if (n < MAX_PATH)
        return CString(buffer);
    // Long path: ask again with a buffer of the size reported.
    CString path;
    n = GetFullPathName(lpszFileName, n, path.GetBuffer(static_cast<int>(n)), &filePart);
    path.ReleaseBuffer(static_cast<int>(n));
    return n != 0 ? path : CString(lpszFileName);
}

// The division drops fractions of a second. For example, 116444736010000000 ticks give 11644473601
// seconds, which becomes 1. Zero ticks mean no recorded time and give a default CTime instead of a
// date in 1601.
CTime TimeFromFileTime(const FILETIME& ft)
{
    // 100-ns ticks since 1601 to seconds since 1970.
    ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    if (ticks == 0)
        return CTime();
    return CTime(static_cast<__time64_t>(ticks / 10000000ULL) - 11644473600LL);
}

// Leaves m_szFullName alone; both GetStatus overloads fill it themselves.
void FillStatus(const WIN32_FILE_ATTRIBUTE_DATA& data, CFileStatus& rStatus)
{
    rStatus.m_ctime = TimeFromFileTime(data.ftCreationTime);
    rStatus.m_atime = TimeFromFileTime(data.ftLastAccessTime);
    rStatus.m_mtime = TimeFromFileTime(data.ftLastWriteTime);
    // The high half must be widened before the shift. High 1 and low 5 give 4294967301.
    rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // Only the classic attribute bits fit the BYTE.
    rStatus.m_attribute = static_cast<BYTE>(data.dwFileAttributes & 0x3F);
}

} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
}

// m_bCloseOnDelete stays FALSE, so the destructor leaves the handle open. An explicit Close or
// Abort still closes it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE)
{
}

// During construction the call reaches CFile::Open even for a derived class. The local error only
// collects the details; the exception thrown is a separate one.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    // A destructor must not throw; a failed close here has nobody to tell.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        CFile::Abort();
}

// Returns FALSE on failure and leaves the object closed with an empty path. As an example,
// modeCreate, shareDenyWrite and modeWrite make 0x1021: write access, FILE_SHARE_READ and
// CREATE_ALWAYS.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    ASSERT(m_hFile == hFileNull);
    // Text or binary matters to CStdioFile only.
    nOpenFlags &= ~static_cast<UINT>(typeText | typeBinary);

    DWORD access = 0;
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: access = GENERIC_READ; break;
    }
    DWORD share = 0;
    // The flags say what others are denied, while Win32 wants what they are allowed, so denying
    // writes becomes sharing reads.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break; // shareExclusive, shareCompat
    }
    DWORD creation = OPEN_EXISTING;
    // Without modeCreate the file must exist, and modeNoTruncate alone changes nothing. With both,
    // existing contents are kept; with modeCreate alone they are discarded.
    if (nOpenFlags & modeCreate)
        creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};

    // Resolved before CreateFile, so its own API calls cannot overwrite the error code read after
    // a failed open.
    m_strFileName = FullPath(lpszFileName);
    HANDLE h = CreateFile(lpszFileName, access, share, &sa, creation, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        LONG err = static_cast<LONG>(GetLastError());
        if (pError != NULL) {
            pError->m_lOsError = err;
            pError->m_cause = CFileException::OsErrorToException(err);
            // The error carries the name as the caller gave it, not the full path.
            pError->m_strFileName = lpszFileName;
        }
        m_strFileName.Empty();
        return FALSE;
    }
    m_hFile = h;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

// May return fewer bytes than asked for, and 0 at the end of the file. Neither is an error, so
// callers that need a full count must check the result.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD read = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &read, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &written, NULL))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    // WriteFile succeeded but stored only part of the data. There is no Win32 error to pass on,
    // hence -1.
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // A value other than begin or current counts from the end, where a negative lOff moves back
    // into the file.
    DWORD method = nFrom == begin ? FILE_BEGIN : nFrom == current ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER distance, position;
    distance.QuadPart = lOff;
    if (!SetFilePointerEx(m_hFile, distance, &position, method))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_hFile, &size))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

// Truncates or extends at the file pointer, so the position is left at the new end. Callers that
// need the old position must save it and seek back.
void CFile::SetLength(ULONGLONG dwNewLen)
{
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero, position;
    zero.QuadPart = 0;
    // Moving by zero from the current position reports the pointer without changing it.
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

// The handle, flag and path are reset before any throw, so even after a failed close the object
// counts as closed and the destructor will not try the handle again.
void CFile::Close()
{
    BOOL ok = TRUE;
    LONG err = 0;
    if (m_hFile != hFileNull) {
        ok = CloseHandle(m_hFile);
        if (!ok)
            err = static_cast<LONG>(GetLastError());
    }
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // Copied first because the member is emptied before the exception needs the name.
    CString name = m_strFileName;
    m_strFileName.Empty();
    if (!ok)
        CFileException::ThrowOsError(err, name);
}

// Same reset as Close, but the result of CloseHandle is ignored.
void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    int slash = -1;
    for (int i = 0; i < m_strFileName.GetLength(); ++i) {
        TCHAR c = m_strFileName[i];
        // The colon covers drive-relative names: "C:notes.txt" gives "notes.txt". With no
        // separator, slash stays -1 and the whole name is returned.
        if (c == '\\' || c == '/' || c == ':')
            slash = i;
    }
    return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // Only the last extension goes, so "a.tar.gz" gives "a.tar". A dot in first place does not
    // count, and ".profile" stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

// The path is copied, cut to MAX_PATH - 1 characters if longer, before the handle is checked, so
// it is filled in even when the result is FALSE.
BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    lstrcpyn(rStatus.m_szFullName, m_strFileName, MAX_PATH);
    BY_HANDLE_FILE_INFORMATION info;
    if (m_hFile == hFileNull || !GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    // Repacks the handle's information into the structure the path overload gets, so FillStatus
    // serves both.
    WIN32_FILE_ATTRIBUTE_DATA data;
    data.dwFileAttributes = info.dwFileAttributes;
    data.ftCreationTime = info.ftCreationTime;
    data.ftLastAccessTime = info.ftLastAccessTime;
    data.ftLastWriteTime = info.ftLastWriteTime;
    data.nFileSizeHigh = info.nFileSizeHigh;
    data.nFileSizeLow = info.nFileSizeLow;
    FillStatus(data, rStatus);
    return TRUE;
}

// Needs no open file. On failure rStatus is left in its reset state, without a name.
BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    rStatus = CFileStatus();
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (lpszFileName == NULL || !GetFileAttributesEx(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    lstrcpyn(rStatus.m_szFullName, FullPath(lpszFileName), MAX_PATH);
    FillStatus(data, rStatus);
    return TRUE;
}

// A failure is reported under the old name, even when the new one caused it.
void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!MoveFile(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

// A missing file is a failure too, so callers that do not mind must catch the exception.
void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFile(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}
