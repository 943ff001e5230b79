// CMirrorFile: a save either replaces the whole file or leaves it untouched.
#include "archive_test_classes.h"
#include "ScratchFolder.h"
#include "framework/MirrorFile.h"

#include <gtest/gtest.h>

namespace {

// Saves over an existing file through CMirrorFile and checks at each stage what the target and its
// folder contain. Opening with modeCreate writes to a temporary beside the target, and only a
// successful Close puts it in the target's place. Abort, destruction and a failed Close must leave
// the old bytes and no temporary behind. The fixture writes these bytes before each test, and
// ExpectUntouched compares both the content and the folder listing against that start.
const std::vector<BYTE> kOld = {'o', 'l', 'd', 0, 0xFF, '\r', '\n'};

class MirrorFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        target = folder.Path(_T("drawing.qvb"));
        // The old content has a zero, 0xFF and a CR LF pair, so any text handling on the way would
        // show up as a difference.
        WriteWholeFile(target, kOld);
    }
    // The folder holds the target alone, with its old bytes.
    void ExpectUntouched()
    {
        EXPECT_EQ(ReadWholeFile(target), kOld);
        std::vector<CString> expected = {_T("drawing.qvb")};
        EXPECT_EQ(folder.Files(), expected);
    }

    ScratchFolder folder;
    CString target;
};

// A writer that fails in the middle of a save, as a real Serialize might.
class CFailingWriter : public CObject
{
public:
    void Serialize(CArchive& ar) override
    {
        for (int i = 0; i < 10000; ++i)
            ar << i;
        AfxThrowUserException();
    }
};

} // namespace

TEST_F(MirrorFileTest, CloseReplacesTheTarget)
{
    CMirrorFile file;
    ASSERT_TRUE(file.Open(target, CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(file.GetFilePath(), target);
    file.Write("new", 3);
    EXPECT_EQ(folder.Files().size(), 2u); // the temporary, beside the target
    EXPECT_EQ(ReadWholeFile(target), kOld); // not yet
    file.Close();
    EXPECT_EQ(ReadWholeFile(target), (std::vector<BYTE>{'n', 'e', 'w'}));
    std::vector<CString> expected = {_T("drawing.qvb")};
    EXPECT_EQ(folder.Files(), expected);
}

TEST_F(MirrorFileTest, AbortLeavesTheOldFile)
{
    CMirrorFile file;
    ASSERT_TRUE(file.Open(target, CFile::modeCreate | CFile::modeWrite));
    file.Write("new content", 11);
    file.Abort();
    ExpectUntouched();
}

TEST_F(MirrorFileTest, DestructionWithoutCloseLeavesTheOldFile)
{
    {
        // The inner scope makes the destructor run before the check that follows it.
        CMirrorFile file;
        ASSERT_TRUE(file.Open(target, CFile::modeCreate | CFile::modeReadWrite));
        file.Write("new content", 11);
    }
    ExpectUntouched();
}

TEST_F(MirrorFileTest, ExceptionDuringAnArchiveSaveLeavesTheOldFile)
{
    // The usual save: abort both in the handler.
    {
        CMirrorFile file;
        ASSERT_TRUE(file.Open(target, CFile::modeCreate | CFile::modeWrite));
        // Declared after the file, so the archive is destroyed first, while the file it points to
        // still exists.
        CArchive ar(&file, CArchive::store);
        CFailingWriter writer;
        TRY {
            ar << &writer;
            ar.Close();
            file.Close();
            ADD_FAILURE() << "saved";
        }
        CATCH_ALL(e) {
            // The archive is aborted first, so that it lets go of its buffered data and of the
            // file before the file is dropped.
            ar.Abort();
            file.Abort();
        }
        END_CATCH_ALL
    }
    ExpectUntouched();

    // Careless code that lets the exception unwind through both objects.
    try {
        CMirrorFile file;
        file.Open(target, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // A complete object goes in before the failing one, so the archive already holds data when
        // the exception unwinds through it and then through the file.
        CDot dot(7);
        ar << &dot;
        CFailingWriter writer;
        ar << &writer;
        ADD_FAILURE() << "saved";
    } catch (CException* e) {
        e->Delete();
    }
    ExpectUntouched();
}

TEST_F(MirrorFileTest, SaveCreatesAMissingTargetOnlyOnClose)
{
    CString fresh = folder.Path(_T("fresh.qvb"));
    {
        CMirrorFile file;
        ASSERT_TRUE(file.Open(fresh, CFile::modeCreate | CFile::modeWrite));
        file.Write("x", 1);
        file.Abort();
    }
    // GetStatus fails for a path that does not exist, which shows that the aborted save left no
    // empty file under the final name.
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus(fresh, status));
    {
        CMirrorFile file;
        ASSERT_TRUE(file.Open(fresh, CFile::modeCreate | CFile::modeWrite));
        file.Write("x", 1);
        file.Close();
    }
    EXPECT_EQ(ReadWholeFile(fresh), std::vector<BYTE>{'x'});
}

TEST_F(MirrorFileTest, ReadingAndUpdatingUseTheTargetDirectly)
{
    {
        CMirrorFile file;
        ASSERT_TRUE(file.Open(target, CFile::modeRead));
        // One entry in the folder means that no temporary was made.
        EXPECT_EQ(folder.Files().size(), 1u);
        std::vector<BYTE> back(kOld.size());
        EXPECT_EQ(file.Read(back.data(), static_cast<UINT>(back.size())), kOld.size());
        EXPECT_EQ(back, kOld);
        file.Close();
    }
    {
        CMirrorFile file;
        // With modeNoTruncate the old content counts, so the write goes straight into the target.
        // The scope ends without a Close, yet here the change must stay.
        ASSERT_TRUE(file.Open(target, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
        EXPECT_EQ(folder.Files().size(), 1u);
        file.Write("O", 1);
    }
    std::vector<BYTE> updated = kOld;
    updated[0] = 'O';
    EXPECT_EQ(ReadWholeFile(target), updated);
}

TEST_F(MirrorFileTest, ReadOnlyTargetFailsAtOpen)
{
    // The refusal has to come from Open, before a caller spends a whole save on a target that
    // cannot be replaced.
    ASSERT_TRUE(SetFileAttributes(target, FILE_ATTRIBUTE_READONLY));
    CMirrorFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(target, CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    ExpectUntouched();
    // Windows does not delete a read-only file, so the attribute is cleared before the fixture
    // goes away.
    SetFileAttributes(target, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(MirrorFileTest, MissingFolderFailsAtOpen)
{
    CMirrorFile file;
    CFileException error;
    CString path = folder.Path(_T("no-such-folder\\x.qvb"));
    EXPECT_FALSE(file.Open(path, CFile::modeCreate | CFile::modeWrite, &error));
    // The error names the path the caller asked for, not that of a temporary.
    EXPECT_EQ(error.m_strFileName, path);
    EXPECT_NE(error.m_cause, CFileException::none);
    ExpectUntouched();
}

TEST_F(MirrorFileTest, FailedReplaceLeavesTheOldFile)
{
    // Another program has the file open and does not let it be replaced.
    HANDLE other = CreateFile(target, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    // The handle shares reading and writing but not deletion, so the target can still be read
    // while replacing it is refused.
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    CMirrorFile file;
    ASSERT_TRUE(file.Open(target, CFile::modeCreate | CFile::modeWrite));
    file.Write("new", 3);
    try {
        file.Close();
        ADD_FAILURE() << "replaced a file in use";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_strFileName, target);
        e->Delete();
    }
    CloseHandle(other);
    // The file object is still alive here, so the failed Close itself must have removed the
    // temporary.
    ExpectUntouched();
}

TEST_F(MirrorFileTest, AFolderTooLongForTheTemporaryFailsAtOpen)
{
    CString deep = folder.Path(_T(""));
    // Each pass adds 26 characters and creates that level, since CreateDirectory makes only the
    // last folder of a path. The loop ends at 280 characters or more, MAX_PATH being 260.
    while (deep.GetLength() < MAX_PATH + 20) {
        deep += _T("\\a-folder-with-a-long-name");
        ASSERT_TRUE(::CreateDirectory(deep, nullptr));
    }
    CMirrorFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(deep + _T("\\x.qvb"), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(CFileException::badPath, error.m_cause);
}
