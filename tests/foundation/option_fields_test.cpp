// The option fields both programs store: the bytes a record of each kind
// becomes, the same values read back, and a record cut short.
#include "foundation/HotKey.h"
#include "foundation/OptionFields.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/MemFile.h"

#include <gtest/gtest.h>

#include <vector>

using optionfields::Field;
using optionfields::Fields;

namespace {

// One record of every kind of field, in the order they are stored.
struct Record
{
    int number = 0;
    COLORREF colour = 0;
    CString text;
    CRect rect{0, 0, 0, 0};
    CHotKey key;

    void Serialize(CArchive& ar) { Fields(ar, number, colour, text, rect, key); }
};

std::vector<BYTE> Stored(Record& record)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Reads the bytes into record; FALSE when the archive gave up.
BOOL Read(std::vector<BYTE> bytes, Record& record)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    try {
        CArchive ar(&file, CArchive::load);
        record.Serialize(ar);
        ar.Close();
        return TRUE;
    } catch (CArchiveException* e) {
        e->Delete();
        return FALSE;
    }
}

Record Sample()
{
    Record record;
    record.number = -5;
    record.colour = RGB(0x33, 0x22, 0x11);
    record.text = L"Ab";
    record.rect.SetRect(1, -2, 300, 40000);
    record.key.Set(1, 0, 1, 1, VK_F8, 1, 0);
    return record;
}

const std::vector<BYTE> kSampleBytes = {
    0xFB, 0xFF, 0xFF, 0xFF,                         // -5
    0x33, 0x22, 0x11, 0x00,                         // the colour as a 32-bit value
    0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x62, 0x00, // "Ab", wide
    0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, // left, top,
    0x2C, 0x01, 0x00, 0x00, 0x40, 0x9C, 0x00, 0x00, // right, bottom
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // enabled, alt,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // ctrl, shift,
    VK_F8, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // key, win,
    0x00, 0x00, 0x00, 0x00,                         // extended
};

} // namespace

TEST(OptionFields, EachKindStoresTheBytesTheOptionFilesHold)
{
    Record record = Sample();
    EXPECT_EQ(kSampleBytes, Stored(record));
}

TEST(OptionFields, WhatIsStoredReadsBackAsItWas)
{
    Record read;
    ASSERT_TRUE(Read(kSampleBytes, read));
    const Record sample = Sample();
    EXPECT_EQ(sample.number, read.number);
    EXPECT_EQ(sample.colour, read.colour);
    EXPECT_EQ(sample.text, read.text);
    EXPECT_EQ(sample.rect, read.rect);
    EXPECT_TRUE(sample.key.IsSameKey(read.key));
    EXPECT_EQ(sample.key.m_nEnabled, read.key.m_nEnabled);
}

TEST(OptionFields, ARecordCutShortFailsAndKeepsTheFieldItStoppedIn)
{
    // Cut inside the rectangle: its first two edges are there, the rest not.
    std::vector<BYTE> bytes(kSampleBytes.begin(), kSampleBytes.begin() + 16 + 8);
    Record read;
    read.rect.SetRect(7, 8, 9, 10);
    EXPECT_FALSE(Read(bytes, read));
    EXPECT_EQ(-5, read.number);
    EXPECT_EQ(L"Ab", read.text);
    EXPECT_EQ(CRect(7, 8, 9, 10), read.rect);
}
