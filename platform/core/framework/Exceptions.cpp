/*
 * Gives the framework's exceptions their message texts, shows them to the user and throws them.
 * ReportError asks the exception for its text, falls back to a resource string or a fixed
 * sentence, and passes the result to one replaceable reporter function, a message box by default.
 * File errors start as a Windows error code, which is reduced to a cause that selects the message
 * pattern. Exceptions are thrown as pointers, so a handler that finishes with one calls Delete,
 * which knows whether the object may be freed.
 */
#include "framework/Exceptions.h"
#include "framework/ResourceHandle.h"

#include <cwchar>

// The second argument is the direct base, so a run-time type test for CSimpleException also
// matches the classes derived from it.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

// Default reporter. The title is the program's file name without folder and extension, so a path
// ending in \App.exe gives App.
int ShowMessageBox(LPCTSTR lpszText, UINT nType)
{
    TCHAR title[MAX_PATH] = _T("");
    TCHAR path[MAX_PATH];
    DWORD n = GetModuleFileName(NULL, path, MAX_PATH);
    // A path cut to the buffer returns MAX_PATH and a failure returns 0; in both cases the title
    // stays empty.
    if (n > 0 && n < MAX_PATH) {
        LPCTSTR name = path;
        for (LPCTSTR p = path; *p != 0; ++p)
            if (*p == '\\' || *p == '/')
                name = p + 1;
        lstrcpyn(title, name, MAX_PATH);
        if (TCHAR* dot = wcsrchr(title, '.'))
            *dot = 0;
    }
    // The calling thread's active window becomes the owner; without one the box has no owner.
    return MessageBox(GetActiveWindow(), lpszText, title, nType);
}

// Holds the current reporter in a function-local static, so it is set up on first use even during
// the start-up of other globals. The reference lets AfxSetExceptionReporter replace it.
AFX_EXCEPTION_REPORTER& Reporter()
{
    static AFX_EXCEPTION_REPORTER reporter = ShowMessageBox;
    return reporter;
}

// Copies the text, cut to the buffer. FALSE (and an empty buffer) for none.
BOOL CopyMessage(LPCTSTR lpszText, LPTSTR lpszError, UINT nMaxError)
{
    // With no buffer to fill, the result still tells whether there is a text.
    if (lpszError == NULL || nMaxError == 0)
        return lpszText != NULL;
    lpszError[0] = 0;
    if (lpszText == NULL)
        return FALSE;
    // lstrcpyn counts the terminator, so a buffer of 5 receives "Out " from "Out of memory."
    lstrcpyn(lpszError, lpszText, static_cast<int>(nMaxError));
    return TRUE;
}

// Fills "%s" in the pattern with the file name, or a stand-in when unnamed.
BOOL FormatWithFile(LPCTSTR lpszPattern, const CString& strFileName, LPTSTR lpszError, UINT nMaxError)
{
    CString text;
    // The pattern is used as a format string with one string argument, so it may hold a single %s
    // at most. One without %s ignores the name.
    text.Format(lpszPattern, strFileName.IsEmpty() ? _T("an unnamed file") : strFileName.GetString());
    return CopyMessage(text, lpszError, nMaxError);
}

} // namespace

AFX_EXCEPTION_REPORTER AfxSetExceptionReporter(AFX_EXCEPTION_REPORTER pfnReporter)
{
    AFX_EXCEPTION_REPORTER old = Reporter();
    // Null brings back the message box, so the stored pointer is never null and ReportError calls
    // it unchecked. The old reporter is returned so that a caller can restore it.
    Reporter() = pfnReporter != NULL ? pfnReporter : ShowMessageBox;
    return old;
}

// Handlers call this instead of delete, because an object that is not marked for automatic
// deletion, such as a static one, must stay. The pointer is not to be used afterwards.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // The base class has no text: the buffer is emptied and FALSE sends ReportError to its
    // fallbacks.
    return CopyMessage(NULL, lpszError, nMaxError);
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    TCHAR text[512];
    // The exception's own text wins. nMessageID is used only when there is none, and the fixed
    // sentence only when the id is 0 or its string cannot be loaded.
    if (!GetErrorMessage(text, _countof(text))) {
        CString resource;
        if (nMessageID != 0 && resource.LoadString(nMessageID))
            lstrcpyn(text, resource, _countof(text));
        else
            lstrcpyn(text, _T("No error message is available."), _countof(text));
    }
    return Reporter()(text, nType);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // A derived class only has to supply GetMessageText; a null text comes out as FALSE.
    return CopyMessage(GetMessageText(), lpszError, nMaxError);
}

LPCTSTR CMemoryException::GetMessageText() const
{
    return _T("Out of memory.");
}

LPCTSTR CNotSupportedException::GetMessageText() const
{
    return _T("An unsupported operation was attempted.");
}

LPCTSTR CInvalidArgException::GetMessageText() const
{
    return _T("Encountered an improper argument.");
}

LPCTSTR CResourceException::GetMessageText() const
{
    return _T("A required resource was unavailable.");
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // Indexed by m_cause, so the order has to match the cause values; a new cause needs its
    // pattern at the same position.
    static const LPCTSTR patterns[] = {
        _T("No error occurred."),
        _T("An unexpected error occurred while accessing %s."),
        _T("An attempt was made to write to %s while reading it."),
        _T("An attempt was made to access %s past its end."),
        _T("An attempt was made to read from %s while writing it."),
        _T("%s has a bad format."),
        _T("%s contained an unexpected object."),
        _T("%s contains an incorrect schema."),
        _T("The buffer for %s is full."),
    };
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // A cause outside the table falls back to genericException instead of reading past the array.
    int cause = (m_cause >= 0 && m_cause < static_cast<int>(_countof(patterns))) ? m_cause : genericException;
    return FormatWithFile(patterns[cause], m_strFileName, lpszError, nMaxError);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    // Also indexed by m_cause, with the same need to keep the order of the cause values.
    static const LPCTSTR patterns[] = {
        _T("No error occurred."),
        _T("An unexpected error occurred while accessing %s."),
        _T("%s was not found."),
        _T("%s contains an invalid path."),
        _T("%s could not be opened because there are too many open files."),
        _T("Access to %s was denied."),
        _T("An incorrect file handle was associated with %s."),
        _T("%s could not be removed because it is the current directory."),
        _T("%s could not be created because the directory is full."),
        _T("Seek failed on %s."),
        _T("A hardware I/O error was reported while accessing %s."),
        _T("A sharing violation occurred while accessing %s."),
        _T("A locking violation occurred while accessing %s."),
        _T("Disk full while accessing %s."),
        _T("An attempt was made to access %s past its end."),
    };
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    int cause = (m_cause >= 0 && m_cause < static_cast<int>(_countof(patterns))) ? m_cause : genericException;
    return FormatWithFile(patterns[cause], m_strFileName, lpszError, nMaxError);
}

// Many Windows codes share one cause, so the mapping cannot be reversed; ThrowOsError therefore
// passes the original code along as well. Codes not listed become genericException.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
    // A bad handle is reported as a missing file, not as invalidFile, which is kept for format and
    // type errors.
    case ERROR_INVALID_HANDLE:
    case ERROR_NO_MORE_FILES:
    case ERROR_DISK_CHANGE:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_SAME_DEVICE:
    case ERROR_WRONG_DISK:
    case ERROR_DUP_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NET_NAME:
    case ERROR_SHARING_PAUSED:
    case ERROR_ALREADY_ASSIGNED:
    case ERROR_BUFFER_OVERFLOW:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_LEVEL:
    case ERROR_NO_VOLUME_LABEL:
    case ERROR_DIR_NOT_ROOT:
    case ERROR_LABEL_TOO_LONG:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_META_EXPANSION_TOO_LONG:
    case ERROR_DIRECTORY:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_SHARING_BUFFER_EXCEEDED:
    case ERROR_TOO_MANY_NAMES:
    case ERROR_NO_MORE_SEARCH_HANDLES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_ACCESS:
    case ERROR_WRITE_PROTECT:
    case ERROR_WRITE_FAULT:
    case ERROR_NETWORK_BUSY:
    case ERROR_BAD_NET_RESP:
    case ERROR_NETNAME_DELETED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_REQ_NOT_ACCEP:
    // An existing file or directory counts as denied access, so callers that must tell the two
    // apart need the original code.
    case ERROR_FILE_EXISTS:
    case ERROR_CANNOT_MAKE:
    case ERROR_INVALID_PASSWORD:
    case ERROR_BUSY:
    case ERROR_ALREADY_EXISTS:
    case ERROR_SWAPERROR:
        return accessDenied;
    case ERROR_BAD_FORMAT:
    case ERROR_NOT_DOS_DISK:
    case ERROR_BAD_REM_ADAP:
    case ERROR_BAD_DEV_TYPE:
    case ERROR_INVALID_TARGET_HANDLE:
    case ERROR_INVALID_ORDINAL:
    case ERROR_INVALID_EXE_SIGNATURE:
    case ERROR_BAD_EXE_FORMAT:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DIR_NOT_EMPTY:
        return removeCurrentDir;
    case ERROR_NO_SPOOL_SPACE:
        return directoryFull;
    case ERROR_BAD_LENGTH:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE:
        return badSeek;
    case ERROR_BAD_UNIT:
    case ERROR_NOT_READY:
    case ERROR_BAD_COMMAND:
    case ERROR_CRC:
    case ERROR_ADAP_HDW_ERR:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NET_WRITE_FAULT:
    case ERROR_INVALID_CATEGORY:
    case ERROR_OPERATION_ABORTED:
    case ERROR_IO_INCOMPLETE:
    case ERROR_IO_PENDING:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
    case ERROR_LOCK_FAILED:
        return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    // Throws for any code, even NO_ERROR, which gives the cause none; callers test for failure
    // first.
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    // The object is on the heap and passes to the handler, which either rethrows it or calls
    // Delete.
    throw new CArchiveException(cause, lpszArchiveName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowMemoryException()
{
    // Out of memory there may be no room for a new exception object.
    static CMemoryException memoryException(FALSE);
    // Every call throws the same static object, so a handler must not use delete on it or keep
    // changes in it.
    throw &memoryException;
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AfxThrowUserException()
{
    throw new CUserException;
}

// Like the other throwing helpers, this does not return, so code after a call is not reached.
void AfxThrowResourceException()
{
    throw new CResourceException;
}
