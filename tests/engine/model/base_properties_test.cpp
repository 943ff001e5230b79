/*
 * Checks that a base record, whose only stored data is its id, keeps that id through copying,
 * assignment, archives and files of its own. The id is stored as four bytes, lowest first, so the
 * expected bytes are spelled out: 5020 is 0x139C and becomes 9C 13 00 00. StoreBytes and LoadBytes
 * run a piece of code against an archive and give or take the raw bytes. ScratchFile does the same
 * for whole files, and FailingRecord breaks off a save to show what happens to the file already
 * there.
 */
#include "engine/base/FOBaseProperties.h"

#include "engine/base/FOObjectFile.h"
#include "engine/shapes/FOMatrix.h"
#include "tests/engine/ArchiveBytes.h"

#include "framework/File.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// One file in a scratch folder of its own, removed again by the test.
class ScratchFile
{
public:
    explicit ScratchFile(const wchar_t* name) : m_path(m_folder.Path(name)) {}
    LPCWSTR Path() const { return m_path; }

    // Copies by iterators and not as a C string, so zero bytes inside the content are written too.
    void Write(const std::string& bytes) const { WriteWholeFile(m_path, std::vector<BYTE>(bytes.begin(), bytes.end())); }
    std::string Read() const
    {
        const std::vector<BYTE> bytes = ReadWholeFile(m_path);
        return std::string(bytes.begin(), bytes.end());
    }

private:
    // Must stay declared before m_path: members are built in the order of declaration, and the
    // constructor asks the folder for the path.
    ScratchFolder m_folder;
    CString m_path;
};

// A record whose storing fails half-way, as a full disk would.
class FailingRecord : public CFOBaseProperties
{
public:
    FailingRecord() : CFOBaseProperties(7777) {}
    void Serialize(CArchive& ar) override
    {
        // The base part goes into the archive first, so the exception comes when data has already
        // been written. Loading does not throw.
        CFOBaseProperties::Serialize(ar);
        if (ar.IsStoring())
            AfxThrowFileException(CFileException::diskFull);
    }
};
}

TEST(CFOBaseProperties, BaseKnowsNoIdentifiers)
{
    CFOBaseProperties record(5020);
    // Filled with a known type and value, to show below that a refused GetPropValue leaves its
    // argument as it was.
    FO_VALUE v;
    v.m_nValueType = FO_VALUE_INT;
    v.m_nValue = 4;
    EXPECT_FALSE(record.SetPropValue(1001, v));
    EXPECT_FALSE(record.GetPropValue(v, 1001));
    EXPECT_EQ(FO_VALUE_INT, v.m_nValueType);
    EXPECT_EQ(4, v.m_nValue);
}

TEST(CFOBaseProperties, CopyAssignmentAndEqualityGoByTheId)
{
    CFOBaseProperties a(5020);
    // Copy hands over a new object that the caller must delete.
    std::unique_ptr<CFOBaseProperties> copy(a.Copy());
    EXPECT_EQ(5020, copy->GetId());
    EXPECT_TRUE(copy->IsEqual(a));
    CFOBaseProperties b(5030);
    EXPECT_FALSE(b.IsEqual(a));
    // Before this the two ids differ, 5030 against 5020; the assignment carries the id across.
    b = a;
    EXPECT_EQ(5020, b.GetId());
}

TEST(CFOBaseProperties, ArchiveCreatedRecordIs5001UntilLoaded)
{
    std::unique_ptr<CObject> created(CRuntimeClass::CreateObject("CFOBaseProperties"));
    ASSERT_NE(nullptr, created);
    CFOBaseProperties* record = static_cast<CFOBaseProperties*>(created.get());
    EXPECT_EQ(5001, record->GetId());
    // Serialize is called directly, so the bytes hold no class record, only the id: 0x1426 is
    // 5158.
    LoadBytes({ 0x26, 0x14, 0x00, 0x00 }, [&](CArchive& ar) { record->Serialize(ar); });
    EXPECT_EQ(5158, record->GetId());
}

TEST(CFOBaseProperties, ClassRecordHoldsTheSchemaInSixteenBits)
{
    // The versionable flag belongs to the class; the stored class record
    // holds the schema number alone, as the framework's archives do.
    CFOBaseProperties record(5030);
    // Storing through a CObject pointer makes the archive write the class record ahead of the
    // object's own data.
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&record); });
    const std::string name = "CFOBaseProperties";
    // The mark of a new class, FFFF, then the schema number 3 and the length of the name, 17, each
    // in two bytes. With the 17 letters and the four bytes of the id that makes 27 bytes.
    std::vector<BYTE> expected = { 0xFF, 0xFF, 0x03, 0x00, static_cast<BYTE>(name.size()), 0x00 };
    expected.insert(expected.end(), name.begin(), name.end());
    const BYTE id[] = { 0xA6, 0x13, 0x00, 0x00 };
    expected.insert(expected.end(), id, id + 4);
    EXPECT_EQ(expected, bytes);

    CFOBaseProperties* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(5030, loaded->GetId());
    // Reading through the pointer created the object, and it belongs to the reader.
    delete loaded;
}

TEST(CFOBaseProperties, ReadingAnotherClassAsARecordFails)
{
    CFOMatrix matrix;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&matrix); });
    CFOBaseProperties* loaded = nullptr;
    // No cause has the value -1, so a load that throws nothing fails the comparison below.
    int cause = -1;
    try
    {
        LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    }
    catch (CArchiveException* e)
    {
        cause = e->m_cause;
        // Framework exceptions are caught by pointer and have to be freed with Delete.
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::badClass, cause);
    EXPECT_EQ(nullptr, loaded);
}

TEST(CFOBaseProperties, SavesAndLoadsAFileOfItsOwn)
{
    ScratchFile file(L"record.bin");
    CFOBaseProperties record(5020);
    ASSERT_TRUE(record.SaveToFile(file.Path()));
    // The length is given because the text contains zeros; without it the string would end after
    // two bytes. The file holds the bare id, with no class record in front.
    EXPECT_EQ(std::string("\x9C\x13\x00\x00", 4), file.Read());

    // Starts with a different id, so the 5020 read below can only come from the file.
    CFOBaseProperties loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file.Path()));
    EXPECT_EQ(5020, loaded.GetId());
}

TEST(CFOBaseProperties, EmptyFileLoadsAndChangesNothing)
{
    ScratchFile file(L"empty.bin");
    // A file of no length counts as loaded, unlike one that ends inside the id, which
    // FailuresAnswerFalse covers.
    file.Write("");
    CFOBaseProperties record(5030);
    EXPECT_TRUE(record.LoadFromFile(file.Path()));
    EXPECT_EQ(5030, record.GetId());
}

TEST(CFOBaseProperties, FailuresAnswerFalse)
{
    CFOBaseProperties record(5030);
    EXPECT_FALSE(record.SaveToFile(L"C:\\qv_no_such_folder\\x\\record.bin"));
    EXPECT_FALSE(record.LoadFromFile(L"C:\\qv_no_such_folder\\x\\record.bin"));

    ScratchFile truncated(L"truncated.bin");
    // Two of the four bytes of an id, so the archive runs out in the middle of the number.
    truncated.Write(std::string("\x96\x13", 2));
    EXPECT_FALSE(record.LoadFromFile(truncated.Path()));
}

TEST(CFOBaseProperties, FailedSaveLeavesTheOldFile)
{
    ScratchFile file(L"kept.bin");
    file.Write("old content");
    FailingRecord record;
    // The record throws after its id was stored, and still the target must not be emptied or cut
    // short.
    EXPECT_FALSE(record.SaveToFile(file.Path()));
    EXPECT_EQ("old content", file.Read());
}

TEST(FOGetFile, NullWhenTheFileCannotBeOpened)
{
    CFOBaseProperties record;
    EXPECT_EQ(nullptr, record.GetFile(L"C:\\qv_no_such_folder\\x\\x.bin", CFile::modeRead, nullptr));
    ScratchFile file(L"open.bin");
    CFile* opened = record.GetFile(file.Path(), CFile::modeCreate | CFile::modeReadWrite, nullptr);
    ASSERT_NE(nullptr, opened);
    // The opened file goes back through the record that gave it, before the scratch folder is
    // removed.
    record.ReleaseFile(opened, FALSE);
}
