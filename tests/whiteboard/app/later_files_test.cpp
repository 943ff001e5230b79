// Files this version cannot read whole: a document or an option file of a
// later version, or with bytes after its end, is refused and left exactly as
// it is; a file that was read whole writes back the same bytes. One hot key
// under two ids of the option file is refused like any damage.
#include "DocumentTestSupport.h"

#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/DocFileVersion.h"
#include "whiteboard/app/SkelvinOption.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace doctest;

TEST(LaterFiles, DocumentsOfALaterVersionOrWithMoreBytesAreRefusedAndKept)
{
    ScratchFolder folder;
    CCoreVantor::GetInstance().m_strDataFolder = folder.Path(L"");
    TestDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    const std::vector<BYTE> whole = ExpectedDocument(source, 5);
    const CString path = folder.Path(L"profile.qvx");

    // Read whole, it writes back the same bytes.
    WriteWholeFile(path, whole);
    {
        TestDoc doc;
        ASSERT_TRUE(doc.OpenDocumentFile(path));
        ASSERT_TRUE(doc.DoSave(folder.Path(L"again.qvx")));
        EXPECT_EQ(whole, ReadWholeFile(folder.Path(L"again.qvx")));
    }

    struct Case { const char* name; std::vector<BYTE> bytes; };
    std::vector<Case> cases;
    for (int version : {6, 0x7FFFFFFF}) {
        std::vector<BYTE> later = whole;
        std::memcpy(later.data(), &version, 4);
        cases.push_back({version == 6 ? "version 6" : "version 2^31-1", later});
    }
    std::vector<BYTE> longer = whole;
    longer.push_back(0);
    cases.push_back({"one byte more", longer});
    longer.insert(longer.end(), 5000, 0x41);
    cases.push_back({"many bytes more", longer});
    for (const Case& c : cases) {
        WriteWholeFile(path, c.bytes);
        TestDoc doc;
        EXPECT_FALSE(doc.OpenDocumentFile(path)) << c.name;
        EXPECT_TRUE(doc.LastOpenWasDamaged()) << c.name;
        EXPECT_TRUE(doc.GetPathName().IsEmpty()) << c.name;
        EXPECT_EQ(5, DocFileVersion) << c.name;
        doc.SaveProfile(CSkelvinDoc::SaveWithoutQuestion);
        EXPECT_EQ(c.bytes, ReadWholeFile(path)) << c.name;
    }
}

TEST(LaterFiles, OptionFilesOfALaterSchemaOrWithMoreBytesAreRefusedAndKept)
{
    ScratchFolder folder;
    const CString path = CSkelvinOption::FilePath(folder.Path(L""));
    CSkelvinOption written;
    written.m_nPenWidth = 9;
    ASSERT_TRUE(written.Save(folder.Path(L"")));
    const std::vector<BYTE> whole = ReadWholeFile(path);
    {
        CSkelvinOption o;
        o.Load(folder.Path(L""));
        EXPECT_EQ(9, o.m_nPenWidth);
        EXPECT_FALSE(o.IsFileKept());
        ASSERT_TRUE(o.Save(folder.Path(L"")));
        EXPECT_EQ(whole, ReadWholeFile(path));
    }

    struct Case { const char* name; std::vector<BYTE> bytes; };
    std::vector<Case> cases;
    for (int schema : {16, 271, 65551, 0x7FFFFFFF}) {
        std::vector<BYTE> later = whole;
        std::memcpy(later.data(), &schema, 4);
        cases.push_back({"later schema", later});
    }
    std::vector<BYTE> longer = whole;
    longer.push_back(7);
    cases.push_back({"one byte more", longer});
    CSkelvinOption defaults;
    for (const Case& c : cases) {
        WriteWholeFile(path, c.bytes);
        CSkelvinOption o;
        o.Load(folder.Path(L""));
        EXPECT_TRUE(o.IsFileKept()) << c.name;
        EXPECT_EQ(defaults.m_nPenWidth, o.m_nPenWidth) << c.name;
        EXPECT_EQ(defaults.m_nSchema, o.m_nSchema) << c.name;
        o.m_nPenWidth = 4;
        EXPECT_FALSE(o.Save(folder.Path(L""))) << c.name;
        EXPECT_EQ(c.bytes, ReadWholeFile(path)) << c.name;
    }
}

TEST(LaterFiles, AHotKeyUnderTwoIdsIsRefused)
{
    ScratchFolder folder;
    const CString path = CSkelvinOption::FilePath(folder.Path(L""));
    CSkelvinOption defaults;
    // Schema 1: the group-one fields, then two ids whose second entry is a
    // reference back to the first key (or the same id twice).
    auto file = [&](WORD secondId, bool reference) {
        return Stored([&](CArchive& ar) {
            ar << 1;
            CRect rc(1, 2, 3, 4);
            ar << (int)rc.left << (int)rc.top << (int)rc.right << (int)rc.bottom;
            ar << 1 << 0 << 0 << (DWORD)RGB(1, 2, 3) << 7 << 40 << 1;
            ar << CString(L"p") << CString(L"r");
            ar << 0 << 1 << 0;
            ar.WriteCount(2);
            CHotKey key, other;
            key.Set(1, 0, 0, 1, 'A', 0, 0);
            other.Set(0, 1, 0, 1, 'B', 0, 0);
            ar << (WORD)0;
            ar.WriteObject(&key);
            ar << secondId;
            ar.WriteObject(reference ? &key : &other);
        });
    };
    {
        WriteWholeFile(path, file(1, false));
        CSkelvinOption o;
        o.Load(folder.Path(L""));
        ASSERT_EQ(7, o.m_nPenWidth); // the file is read as it was written
        ASSERT_NE(o.GetHotKey(0), o.GetHotKey(1));
    }
    for (auto bytes : {file(1, true), file(0, false)}) {
        WriteWholeFile(path, bytes);
        CSkelvinOption* o = new CSkelvinOption;
        o->Load(folder.Path(L""));
        EXPECT_EQ(defaults.m_nPenWidth, o->m_nPenWidth);
        delete o; // one key under two ids would be deleted twice here
    }
}
