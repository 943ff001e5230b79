#include "framework/MirrorFile.h"

IMPLEMENT_DYNAMIC(CMirrorFile, CFile)

namespace {

void SetError(CFileException* pError, LONG lOsError, LPCTSTR lpszFileName)
{
    if (pError == NULL)
        return;
    pError->m_lOsError = lOsError;
    pError->m_cause = CFileException::OsErrorToException(lOsError);
    pError->m_strFileName = lpszFileName;
}

CString FullPath(LPCTSTR lpszFileName)
{
    DWORD n = GetFullPathName(lpszFileName, 0, NULL, NULL);
    if (n == 0)
        return CString(lpszFileName);
    CString path;
    n = GetFullPathName(lpszFileName, n, path.GetBuffer(static_cast<int>(n)), NULL);
    path.ReleaseBuffer(static_cast<int>(n));
    return path;
}

} // namespace

CMirrorFile::~CMirrorFile()
{
    if (m_hFile != hFileNull || !m_strMirrorName.IsEmpty())
        Abort();
}

BOOL CMirrorFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    ASSERT(m_hFile == hFileNull);
    m_strMirrorName.Empty();
    bool rewrite = (nOpenFlags & 3) != modeRead && (nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate);
    if (!rewrite)
        return CFile::Open(lpszFileName, nOpenFlags, pError);

    CString target = FullPath(lpszFileName);
    // Fail now, as a direct write would, rather than after the whole save.
    DWORD attributes = GetFileAttributes(target);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        SetError(pError, ERROR_ACCESS_DENIED, lpszFileName);
        return FALSE;
    }
    // Beside the target, so that the final rename stays on one volume.
    CString folder = target;
    int slash = folder.ReverseFind('\\');
    int fwd = folder.ReverseFind('/');
    if (fwd > slash)
        slash = fwd;
    folder = slash >= 0 ? folder.Left(slash + 1) : CString(_T("."));
    TCHAR mirror[MAX_PATH];
    // The temporary's name (folder, prefix, number, ".tmp") must fit the
    // buffer: the system call does not check.
    if (folder.GetLength() >= MAX_PATH - 14) {
        SetError(pError, ERROR_FILENAME_EXCED_RANGE, lpszFileName);
        return FALSE;
    }
    if (!GetTempFileName(folder, _T("qv~"), 0, mirror)) {
        SetError(pError, static_cast<LONG>(GetLastError()), lpszFileName);
        return FALSE;
    }
    if (!CFile::Open(mirror, nOpenFlags, pError)) {
        DeleteFile(mirror);
        if (pError != NULL)
            pError->m_strFileName = lpszFileName;
        return FALSE;
    }
    m_strMirrorName = mirror;
    m_strFileName = target;
    return TRUE;
}

void CMirrorFile::Close()
{
    if (m_strMirrorName.IsEmpty()) {
        CFile::Close();
        return;
    }
    CString target = m_strFileName;
    CString mirror = m_strMirrorName;

    // The new content must be on disk before it takes the old one's place.
    LONG err = 0;
    if (!FlushFileBuffers(m_hFile))
        err = static_cast<LONG>(GetLastError());
    if (!CloseHandle(m_hFile) && err == 0)
        err = static_cast<LONG>(GetLastError());
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    m_strMirrorName.Empty();
    if (err != 0) {
        DeleteFile(mirror);
        CFileException::ThrowOsError(err, target);
    }

    // One rename on one volume: the target is either the old file or the
    // new one. (ReplaceFile would keep the old file's attributes, but under
    // Wine a failed ReplaceFile leaves a stray temporary file behind.)
    if (!MoveFileEx(mirror, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        err = static_cast<LONG>(GetLastError());
        DeleteFile(mirror);
        CFileException::ThrowOsError(err, target);
    }
}

void CMirrorFile::Abort()
{
    CFile::Abort();
    if (!m_strMirrorName.IsEmpty()) {
        DeleteFile(m_strMirrorName);
        m_strMirrorName.Empty();
    }
}
