// CMemFile: growth, gaps, attached blocks.
#include "framework/MemFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// Writes, seeks and reads a memory file and checks length, position and content after each step.
// The storage is either memory the file obtains and grows itself or a block the caller attaches,
// which may be fixed or growable. Failures arrive as thrown exception pointers, so the handlers
// call Delete on what they catch.
TEST(MemFile, GrowsAsItIsWritten)
{
    CMemFile file(16);
    std::vector<BYTE> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i * 7);
    for (size_t i = 0; i < data.size(); i += 1000)
        file.Write(&data[i], 1000);
    EXPECT_EQ(file.GetLength(), data.size());
    file.SeekToBegin();
    // Asks for 10 bytes more than the file holds, so the read must stop short and report 100000.
    std::vector<BYTE> back(data.size() + 10);
    EXPECT_EQ(file.Read(back.data(), static_cast<UINT>(back.size())), data.size());
    back.resize(data.size());
    EXPECT_EQ(back, data);
}

TEST(MemFile, SeekPastTheEndLeavesZeros)
{
    CMemFile file;
    file.Write("ab", 2);
    EXPECT_EQ(file.Seek(3, CFile::current), 5u);
    EXPECT_EQ(file.GetLength(), 2u); // a seek alone does not grow the file
    // Writing at position 5 makes the length 6, and the skipped bytes 2 to 4 must read as zero.
    file.Write("c", 1);
    EXPECT_EQ(file.GetLength(), 6u);
    file.SetLength(8);
    BYTE back[8];
    file.SeekToBegin();
    ASSERT_EQ(file.Read(back, 8), 8u);
    const BYTE expected[8] = {'a', 'b', 0, 0, 0, 'c', 0, 0};
    EXPECT_EQ(std::memcmp(back, expected, 8), 0);
    // Shortening pulls the position back from 8 to 1, so the seek by -2 aims before the start.
    file.SetLength(1);
    EXPECT_EQ(file.GetPosition(), 1u);
    try {
        file.Seek(-2, CFile::current);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

TEST(MemFile, FixedBlockHoldsItsContentAndDoesNotGrow)
{
    BYTE block[4] = {1, 2, 3, 4};
    CMemFile file(block, sizeof(block));
    EXPECT_EQ(file.GetLength(), 4u);
    BYTE b = 0;
    file.Seek(2, CFile::begin);
    file.Read(&b, 1);
    EXPECT_EQ(b, 3);
    // The read left the position at 3, so this byte fills the last place in the block.
    file.Write("\x09", 1);
    EXPECT_EQ(block[3], 9);
    try {
        file.Write("x", 1);
        ADD_FAILURE() << "no exception";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    EXPECT_EQ(file.Detach(), block); // not freed: it is ours
}

TEST(MemFile, GrowableAttachedBlockStartsEmptyAndIsHandedBack)
{
    BYTE* block = static_cast<BYTE*>(std::malloc(4));
    CMemFile file;
    file.Attach(block, 4, 4);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("0123456789", 10);
    // Taken before Detach, after which the length is 0.
    ULONGLONG length = file.GetLength();
    // Ten bytes outgrow the four allocated, so the block may have moved; from here on only the
    // returned pointer is good for free.
    BYTE* back = file.Detach();
    EXPECT_EQ(length, 10u);
    EXPECT_EQ(std::memcmp(back, "0123456789", 10), 0);
    EXPECT_EQ(file.GetLength(), 0u);
    std::free(back);
}

TEST(MemFile, OpeningByNameIsNotSupported)
{
    CMemFile file;
    try {
        file.Open(_T("x"), CFile::modeRead);
        ADD_FAILURE() << "no exception";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}
