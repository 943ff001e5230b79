// The framework's exceptions. They are thrown as pointers from the heap
// (AfxThrowXxx, or throw new CXxxException): whoever catches one owns it and
// calls e->Delete(). Inside TRY/CATCH/END_CATCH the macros do that.
#pragma once

#include "framework/Object.h"
#include "framework/String.h"

#include <exception>

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException() : m_bAutoDelete(TRUE) {}
    // FALSE for exceptions that are not on the heap; Delete leaves them alone.
    explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

    void Delete();

    // FALSE (and an empty text) when the exception has no message.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
    // Shows the message (or string resource nMessageID when there is none)
    // through the reporter; returns the button pressed.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

// Where ReportError sends its text; a message box unless replaced, so that
// tests and services can take the report without a window.
typedef int (*AFX_EXCEPTION_REPORTER)(LPCTSTR lpszText, UINT nType);
// Returns the reporter it replaces; NULL restores the message box.
AFX_EXCEPTION_REPORTER AfxSetExceptionReporter(AFX_EXCEPTION_REPORTER pfnReporter);

// Exceptions that carry nothing but a fixed message.
class CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException() = default;
    explicit CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

protected:
    virtual LPCTSTR GetMessageText() const { return NULL; }
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
    explicit CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetMessageText() const override;
};

class CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
    explicit CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetMessageText() const override;
};

class CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() = default;
    explicit CInvalidArgException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetMessageText() const override;
};

class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() = default;
    explicit CResourceException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetMessageText() const override;
};

// The user has been told already (or cancelled); there is nothing to report.
class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
    explicit CUserException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum
    {
        none,
        genericException,
        readOnly,   // storing into an archive opened for loading
        endOfFile,  // the stream ended inside a value
        writeOnly,  // loading from an archive opened for storing
        badIndex,   // an object or class reference that was never stored
        badClass,   // unknown class, or not the class asked for
        badSchema,  // stored by another version of a non-versionable class
        bufferFull,
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_strFileName(lpszArchiveName)
    {
    }
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    int m_cause;
    CString m_strFileName;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
    {
    }
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    // The cause that best describes a Win32 error code.
    static int PASCAL OsErrorToException(LONG lOsError);
    [[noreturn]] static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);

    int m_cause;
    LONG m_lOsError; // Win32 error code, -1 when there is none
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowResourceException();

// Deletes the exception caught by a CATCH block when the block is left
// normally. Left through a new throw (THROW_LAST, or THROW of the same
// pointer) the exception is still in flight and must stay alive.
class AFX_EXCEPTION_LINK
{
public:
    AFX_EXCEPTION_LINK() : m_pException(NULL), m_nUncaught(std::uncaught_exceptions()) {}
    ~AFX_EXCEPTION_LINK()
    {
        if (m_pException != NULL && std::uncaught_exceptions() == m_nUncaught)
            m_pException->Delete();
    }
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;

    CException* m_pException;

private:
    int m_nUncaught;
};

#define TRY                                                                                        \
    {                                                                                              \
        AFX_EXCEPTION_LINK _afxExceptionLink;                                                      \
        try {
#define CATCH(class_name, e)                                                                       \
    }                                                                                              \
    catch (class_name * e)                                                                         \
    {                                                                                              \
        _afxExceptionLink.m_pException = e;
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH                                                                                  \
    }                                                                                              \
    }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
// A TRY without a handler: exceptions are swallowed (and deleted).
#define END_TRY                                                                                    \
    }                                                                                              \
    catch (CException * _afxCaught)                                                                \
    {                                                                                              \
        _afxExceptionLink.m_pException = _afxCaught;                                               \
    }                                                                                              \
    }
#define THROW(e) throw e
#define THROW_LAST() throw
