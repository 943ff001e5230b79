// CFile over real files in a scratch folder.
#include "ScratchFolder.h"
#include "framework/File.h"

#include <gtest/gtest.h>

namespace {

// Runs CFile against real files, each test in a ScratchFolder of its own. Bytes turns a literal
// into a vector without its terminating zero, used to seed files and to compare what ReadWholeFile
// returns. Failures appear in two ways: Open returns FALSE and fills an optional CFileException,
// while the constructor, Write and Remove throw one by pointer, which the handler must Delete.
// Inner blocks end a CFile's life before the next step needs the same file.
std::vector<BYTE> Bytes(const char* text)
{
    return std::vector<BYTE>(text, text + strlen(text));
}

} // namespace

TEST(File, WritesReadsSeeksAndSizes)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("data.bin"));
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeReadWrite));
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);
    // Five back from the end of 11 bytes is offset 6, the "w" of "world".
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    // Zeroed, because Read adds no terminator and the buffer is compared as a string.
    char buf[16] = {};
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 5u);
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(file.Read(buf, sizeof(buf)), 0u); // at the end
    file.SeekToBegin();
    // Relative to the start just sought, so 0 + 2.
    EXPECT_EQ(file.Seek(2, CFile::current), 2u);
    EXPECT_EQ(file.SeekToEnd(), 11u);
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    file.SetLength(8); // grows with zeros
    file.Flush();
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    std::vector<BYTE> expected = Bytes("hello");
    // The cut to 5 bytes left "hello"; growing to 8 adds three zeros.
    expected.resize(8, 0);
    EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST(File, NamesThePathItOpened)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("Report.final.txt"));
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetFileName(), _T("Report.final.txt"));
    // Only the last extension is dropped, so the inner dot stays.
    EXPECT_EQ(file.GetFileTitle(), _T("Report.final"));
}

TEST(File, OpenModes)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("modes.txt"));
    WriteWholeFile(path, Bytes("old content"));
    {
        // modeNoTruncate keeps the content, a plain modeCreate does not.
        CFile keep(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        // All 11 bytes of "old content" are still there.
        EXPECT_EQ(keep.GetLength(), 11u);
    }
    {
        CFile read(path, CFile::modeRead);
        char c;
        EXPECT_EQ(read.Read(&c, 1), 1u);
        // Writing through a read-only handle fails with the OS error.
        try {
            read.Write("x", 1);
            ADD_FAILURE() << "no exception";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, CFileException::accessDenied);
            EXPECT_EQ(e->m_strFileName, path);
            e->Delete();
        }
    }
    {
        CFile truncate(path, CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(truncate.GetLength(), 0u);
    }
}

TEST(File, ShareModesExcludeOtherHandles)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("shared.txt"));
    WriteWholeFile(path, Bytes("x"));
    // Stays open through the whole test; its share mode is what the next two opens run into.
    CFile first(path, CFile::modeRead | CFile::shareDenyWrite);
    CFile reader;
    EXPECT_TRUE(reader.Open(path, CFile::modeRead | CFile::shareDenyNone));
    CFile writer;
    CFileException error;
    // The writer denies nothing itself; it fails because the first handle refuses write access to
    // others.
    EXPECT_FALSE(writer.Open(path, CFile::modeWrite | CFile::shareDenyNone, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(error.m_lOsError, ERROR_SHARING_VIOLATION);
}

TEST(File, OpenFailuresAreReportedOrThrown)
{
    ScratchFolder folder;
    // The second row shows that modeCreate makes a file but not its missing folder, which gives
    // badPath rather than fileNotFound.
    const struct
    {
        CString name;
        UINT flags;
        int cause;
    } cases[] = {
        {folder.Path(_T("missing.txt")), CFile::modeRead, CFileException::fileNotFound},
        {folder.Path(_T("no-dir\\file.txt")), CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.name).GetString());
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.name, c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_strFileName, c.name);
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
        EXPECT_FALSE(file.Open(c.name, c.flags)); // no error object: just FALSE

        try {
            CFile thrown(c.name, c.flags);
            ADD_FAILURE() << "no exception";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_cause, c.cause);
            EXPECT_EQ(e->m_strFileName, c.name);
            e->Delete();
        }
    }
}

TEST(File, StatusRenameRemove)
{
    ScratchFolder folder;
    CString a = folder.Path(_T("a.txt"));
    CString b = folder.Path(_T("b.txt"));
    WriteWholeFile(a, Bytes("12345"));

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(a, status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_STREQ(status.m_szFullName, a);
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    CTimeSpan age = CTime::GetCurrentTime() - status.m_mtime;
    // Takes the absolute difference, so a file time slightly ahead of the clock passes too; an
    // hour is the tolerance.
    EXPECT_LT(age.GetTotalSeconds() < 0 ? -age.GetTotalSeconds() : age.GetTotalSeconds(), 3600);
    {
        // Opened in a block of its own, so that the handle is closed before Rename; an open handle
        // can block renaming on Windows.
        CFile open(a, CFile::modeRead);
        CFileStatus byHandle;
        ASSERT_TRUE(open.GetStatus(byHandle));
        EXPECT_EQ(byHandle.m_size, 5u);
        EXPECT_EQ(byHandle.m_mtime, status.m_mtime);
    }
    CFile::Rename(a, b);
    EXPECT_FALSE(CFile::GetStatus(a, status));
    EXPECT_TRUE(CFile::GetStatus(b, status));
    CFile::Remove(b);
    EXPECT_FALSE(CFile::GetStatus(b, status));

    try {
        // The file is already gone, so this second removal has to throw.
        CFile::Remove(b);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST(File, WrappedHandleIsNotClosed)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("handle.txt"));
    // Share mode 0 shuts out other opens, so the content can be read back only after CloseHandle.
    HANDLE h = CreateFile(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    {
        // A CFile built from a handle does not own it: its destructor leaves the handle open, and
        // closing stays with the test.
        CFile wrapped(h);
        wrapped.Write("abc", 3);
    }
    DWORD written = 0;
    // Continues at the handle's own file position, behind "abc", which gives "abcd".
    EXPECT_TRUE(WriteFile(h, "d", 1, &written, NULL)); // still open
    CloseHandle(h);
    EXPECT_EQ(ReadWholeFile(path), Bytes("abcd"));
}
