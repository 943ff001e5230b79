// Exceptions: ownership under TRY/CATCH, messages, causes, the report seam.
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts the live instances, to see who deletes what.
class CCountedException : public CException
{
public:
    CCountedException() { ++s_live; }
    ~CCountedException() override { --s_live; }
    static int s_live;
};
int CCountedException::s_live = 0;

std::wstring Message(const CException& e)
{
    TCHAR text[256];
    // Starts at a value other than 0, so the check below shows that GetErrorMessage wrote the help
    // id itself.
    UINT help = 99;
    if (!e.GetErrorMessage(text, _countof(text), &help))
        return L"<none>";
    EXPECT_EQ(help, 0u);
    return text;
}

std::wstring g_reported;
UINT g_reportedType = 0;
// Stands in for the reporter: it copies the text, which need not outlive the call, and answers
// IDRETRY so that a test can see the answer come back from ReportError.
int RecordReport(LPCTSTR lpszText, UINT nType)
{
    g_reported = lpszText;
    g_reportedType = nType;
    return IDRETRY;
}

} // namespace

TEST(Exception, CatchBlockDeletesTheExceptionWhenLeftNormally)
{
    bool caught = false;
    TRY {
        throw new CCountedException;
    }
    CATCH(CCountedException, e) {
        // The count is still 1 here: the handler may use the exception until its block is left,
        // and only after END_CATCH has it dropped to 0.
        caught = e != nullptr && CCountedException::s_live == 1;
    }
    END_CATCH
    EXPECT_TRUE(caught);
    EXPECT_EQ(CCountedException::s_live, 0);
}

TEST(Exception, ThrowLastPassesTheSameExceptionOn)
{
    // Made ahead of the throw so that its address can be compared with what the outer handler
    // receives.
    CCountedException* thrown = new CCountedException;
    CException* outer = nullptr;
    // A plain C++ try around the macros, to receive what THROW_LAST sends out of them.
    try {
        TRY {
            THROW(thrown);
        }
        // An unrelated class comes first, to show that the macros pick a handler by type and move
        // on to AND_CATCH_ALL.
        CATCH(CFileException, e) {
            ADD_FAILURE() << "wrong handler";
        }
        AND_CATCH_ALL(e) {
            THROW_LAST();
        }
        END_CATCH_ALL
    } catch (CException* e) {
        outer = e;
    }
    ASSERT_EQ(outer, thrown);
    EXPECT_EQ(CCountedException::s_live, 1); // still alive for the outer handler
    // A plain catch deletes nothing, so whoever catches by pointer has to call Delete.
    outer->Delete();
    EXPECT_EQ(CCountedException::s_live, 0);
}

TEST(Exception, EndTrySwallowsAndDeletes)
{
    // TRY closed by END_TRY alone, with no handler: the exception stops here and is freed.
    TRY {
        throw new CCountedException;
    }
    END_TRY
    EXPECT_EQ(CCountedException::s_live, 0);
}

TEST(Exception, DeleteSparesExceptionsNotOnTheHeap)
{
    CCountedException onStack;
    // Tells Delete to leave the object alone; freeing a stack address would corrupt the heap.
    onStack.m_bAutoDelete = FALSE;
    onStack.Delete();
    // Still 1, so Delete did not run the destructor; that happens when the test's scope ends.
    EXPECT_EQ(CCountedException::s_live, 1);

    // The memory exception is preallocated: catching and deleting it twice is fine.
    for (int i = 0; i < 2; ++i) {
        try {
            AfxThrowMemoryException();
        } catch (CException* e) {
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
            EXPECT_EQ(Message(*e), L"Out of memory.");
            e->Delete();
        }
    }
}

TEST(Exception, ThrowHelpersThrowTheirClass)
{
    struct Case
    {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*raise)();
        CRuntimeClass* pClass;
        const wchar_t* message;
    };
    const Case cases[] = {
        {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException), L"Encountered an improper argument."},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException), L"An unsupported operation was attempted."},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException), L"A required resource was unavailable."},
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException), L"<none>"},
        {[] { AfxThrowArchiveException(CArchiveException::badSchema, _T("C:\\doc.qvb")); }, RUNTIME_CLASS(CArchiveException), L"C:\\doc.qvb contains an incorrect schema."},
        {[] { AfxThrowFileException(CFileException::diskFull, 112, _T("D:\\x.txt")); }, RUNTIME_CLASS(CFileException), L"Disk full while accessing D:\\x.txt."},
        {[] { AfxThrowFileException(CFileException::fileNotFound); }, RUNTIME_CLASS(CFileException), L"an unnamed file was not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pClass->m_lpszClassName);
        CException* caught = nullptr;
        try {
            c.raise();
        } catch (CException* e) {
            caught = e;
        }
        // An ASSERT, because the lines below dereference the pointer.
        ASSERT_NE(caught, nullptr);
        // Compares the exact class; IsKindOf would also accept a derived one.
        EXPECT_EQ(caught->GetRuntimeClass(), c.pClass);
        EXPECT_EQ(Message(*caught), c.message);
        caught->Delete();
    }
}

TEST(Exception, ExceptionsCarryTheirDetails)
{
    try {
        AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, _T("C:\\a.txt"));
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        EXPECT_EQ(e->m_lOsError, ERROR_ACCESS_DENIED);
        EXPECT_EQ(e->m_strFileName, _T("C:\\a.txt"));
        e->Delete();
    }
    try {
        AfxThrowArchiveException(CArchiveException::endOfFile);
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        // A name left out of the throw arrives as an empty string.
        EXPECT_TRUE(e->m_strFileName.IsEmpty());
        e->Delete();
    }
}

TEST(Exception, GetErrorMessageCutsToTheBuffer)
{
    CArchiveException e(CArchiveException::badClass, _T("C:\\drawing.qvb"));
    // Room for seven characters and the terminator, so the message is cut after "C:\draw".
    TCHAR text[8];
    EXPECT_TRUE(e.GetErrorMessage(text, _countof(text)));
    EXPECT_STREQ(text, L"C:\\draw");
    CException plain;
    // Makes the buffer non-empty, so the last check proves that a FALSE return also leaves an
    // empty string behind.
    text[0] = 'x';
    EXPECT_FALSE(plain.GetErrorMessage(text, _countof(text)));
    EXPECT_EQ(text[0], 0);
}

TEST(Exception, OsErrorsMapToCauses)
{
    // Several codes share a cause, such as ERROR_ACCESS_DENIED and ERROR_WRITE_PROTECT, so the
    // mapping cannot be reversed. The last row expects an error without a cause of its own to
    // become genericException.
    const struct
    {
        LONG error;
        int cause;
    } cases[] = {
        {NO_ERROR, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_INVALID_NAME, CFileException::badPath},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_WRITE_PROTECT, CFileException::accessDenied},
        {ERROR_INVALID_HANDLE, CFileException::fileNotFound},
        {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {ERROR_CRC, CFileException::hardIO},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NOT_ENOUGH_MEMORY, CFileException::genericException},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << "error " << c.error;
}

TEST(Exception, ReportErrorGoesThroughTheReporter)
{
    // The reporter is shared state: the previous one is kept and put back at the end, so later
    // tests do not report into RecordReport.
    AFX_EXCEPTION_REPORTER previous = AfxSetExceptionReporter(RecordReport);
    CFileException withText(CFileException::sharingViolation, ERROR_SHARING_VIOLATION, _T("C:\\s.txt"));
    EXPECT_EQ(withText.ReportError(MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(g_reported, L"A sharing violation occurred while accessing C:\\s.txt.");
    EXPECT_EQ(g_reportedType, static_cast<UINT>(MB_RETRYCANCEL));

    CUserException silent;
    // Without a message the reporter is still called, with a fallback text; without an argument
    // the type is MB_OK.
    silent.ReportError();
    EXPECT_EQ(g_reported, L"No error message is available.");
    EXPECT_EQ(g_reportedType, static_cast<UINT>(MB_OK));
    AfxSetExceptionReporter(previous);
}
