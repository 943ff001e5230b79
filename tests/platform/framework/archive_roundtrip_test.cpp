// Round trips through the archive: graphs, buffer edges, raw data, text lines.
#include "archive_test_classes.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

typedef std::vector<BYTE> Bytes;

} // namespace

// The three dots form a ring, so this covers both a pointer met twice and one that leads back to
// an object still being written.
TEST(ArchiveRoundTrip, SharedAndCyclicPointersLoadAsTheyWere)
{
    CLinkedDot a, b, c;
    a.m_value = 1;
    b.m_value = 2;
    c.m_value = 3;
    a.m_pNext = &b;
    b.m_pNext = &c;
    c.m_pNext = &a; // a ring
    // Only a and c are named here; b travels because CLinkedDot::Serialize stores m_pNext. Storing
    // a recurses through b and c, so the later c has to come out as a reference to an object
    // already written.
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a << &c; });

    LoadFrom in(bytes);
    CLinkedDot *la = nullptr, *lc = nullptr;
    in.ar() >> la >> lc;
    ASSERT_TRUE(la && lc);
    // m_pNext is declared as CDot*, so the cast is needed to follow b's own link; the IsKindOf
    // check next confirms the class before that link is used.
    CLinkedDot* lb = static_cast<CLinkedDot*>(la->m_pNext);
    ASSERT_TRUE(lb != nullptr && lb->IsKindOf(RUNTIME_CLASS(CLinkedDot)));
    EXPECT_EQ(lb->m_pNext, lc);
    EXPECT_EQ(lc->m_pNext, la);
    // Packs the three values into one number: 1 + 10 * 2 + 100 * 3 = 321, so a swapped pair of
    // dots would show as well as a wrong value.
    EXPECT_EQ(la->m_value + 10 * lb->m_value + 100 * lc->m_value, 321);
    // The load created these dots on the heap and the dots do not delete their neighbours, so each
    // one is deleted once.
    delete la;
    delete lb;
    delete lc;
}

TEST(ArchiveRoundTrip, AnyBufferSizeGivesTheSameBytes)
{
    std::vector<std::unique_ptr<CDot>> dots;
    for (int i = 0; i < 200; ++i)
        dots.emplace_back(new CDot(static_cast<WORD>(i)));
    auto store = [&](CArchive& ar) {
        // The string grows from 0 to 199 characters, so the fixed-size fields around it keep
        // landing at different offsets and get split across buffer ends.
        for (int i = 0; i < 200; ++i)
            ar << static_cast<BYTE>(i) << static_cast<ULONGLONG>(i) * 0x0101010101ULL << CString(L'q', i) << dots[i].get();
        // Larger than every buffer size tried below except 65536, so the block cannot fit into
        // those buffers in one piece.
        Bytes block(10000, 0xAB);
        ar.Write(block.data(), static_cast<UINT>(block.size()));
        ar << 1.25;
    };
    const Bytes reference = StoreBytes(store);
    for (int nBufSize : {1, 16, 17, 100, 4096, 65536}) {
        SCOPED_TRACE(nBufSize);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store, nBufSize);
            store(ar);
        } // the destructor flushes
        Bytes bytes(static_cast<size_t>(file.GetLength()));
        // Storing left the file position at the end; without the seek the read would return
        // nothing.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        EXPECT_EQ(bytes, reference);

        // Loads the reference rather than the bytes just stored, so a storing failure for this
        // size does not also spoil the loading half.
        LoadFrom in(reference, nBufSize);
        CArchive& ar = in.ar();
        for (int i = 0; i < 200; ++i) {
            BYTE by;
            ULONGLONG n;
            CString s;
            CObject* p;
            ar >> by >> n >> s >> p;
            ASSERT_EQ(by, i);
            ASSERT_EQ(n, static_cast<ULONGLONG>(i) * 0x0101010101ULL);
            ASSERT_EQ(s.GetLength(), i);
            ASSERT_TRUE(p->IsKindOf(RUNTIME_CLASS(CDot)));
            ASSERT_EQ(static_cast<CDot*>(p)->m_value, i);
            delete p;
        }
        Bytes block(10000);
        EXPECT_EQ(ar.Read(block.data(), static_cast<UINT>(block.size())), block.size());
        EXPECT_EQ(block, Bytes(10000, 0xAB));
        double d;
        ar >> d;
        EXPECT_EQ(d, 1.25);
        BYTE extra[4];
        EXPECT_EQ(ar.Read(extra, 4), 0u); // Read at the end is short, not an error
    }
}

TEST(ArchiveRoundTrip, CallersBufferIsUsed)
{
    BYTE buffer[64];
    CMemFile file;
    {
        // The archive works inside the caller's array, which is declared first and so outlives it.
        CArchive ar(&file, CArchive::store, sizeof(buffer), buffer);
        ar << static_cast<DWORD>(0x01020304);
        ar.Flush();
    }
    // The DWORD is laid out low byte first, so 0x04 comes before 0x03, 0x02 and 0x01.
    EXPECT_EQ(buffer[0], 0x04);
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST(ArchiveRoundTrip, TextLines)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        ar.WriteString(_T("first\r\n"));
        ar.WriteString(_T("second\n\nlone\rcr\r\nlast"));
    });
    // WriteString adds neither a length nor a terminator: 7 characters from the first call plus 21
    // from the second make 28.
    EXPECT_EQ(bytes.size(), 28u * sizeof(TCHAR));
    LoadFrom in(bytes);
    // A line ends at a line feed, and a carriage return just before it is dropped. Two line feeds
    // in a row give an empty line, a lone carriage return stays in the text, and the last line
    // counts even without an ending.
    const CString expected[] = {_T("first"), _T("second"), _T(""), _T("lone\rcr"), _T("last")};
    CString line;
    for (const CString& e : expected) {
        ASSERT_TRUE(in.ar().ReadString(line));
        EXPECT_EQ(line, e);
    }
    // With no characters left the call fails and also clears the string, so "last" does not linger
    // in it.
    EXPECT_FALSE(in.ar().ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST(ArchiveRoundTrip, MappedObjectsStoreAsReferences)
{
    CDot document(1), part(2);
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar.MapObject(&document); // index 1
        ar << &document << &part;
    });
    // The low-first word 0x0001 is the index of the mapped document; its value is not written,
    // just this reference.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2), (Bytes{0x01, 0x00}));

    CDot loadedDocument;
    LoadFrom in(bytes);
    // The loading side has to map its own object before the first read, or index 1 would refer to
    // nothing.
    in.ar().MapObject(&loadedDocument);
    CDot *doc = nullptr, *p = nullptr;
    in.ar() >> doc >> p;
    // Only the part was created by the load. The document pointer leads to a local object and must
    // not be deleted.
    std::unique_ptr<CDot> own(p);
    EXPECT_EQ(doc, &loadedDocument);
    EXPECT_EQ(p->m_value, 2);
}

TEST(ArchiveRoundTrip, CloseAfterLoadingLeavesTheFileAfterTheArchive)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("doc.bin"));
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        CDot dot(42);
        ar << CString(_T("header")) << &dot;
        // Pushes the buffered objects into the file before the trailer is written directly;
        // otherwise the trailer would land ahead of them.
        ar.Close();
        file.Write("TRAILER", 7);
    }
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.GetFile(), &file);
    EXPECT_TRUE(ar.IsLoading());
    CString header;
    CDot* dot = nullptr;
    ar >> header >> dot;
    std::unique_ptr<CDot> own(dot);
    EXPECT_EQ(dot->m_value, 42);
    // The archive reads ahead in whole buffers, so Close has to move the file back to the first
    // byte it did not hand out. The trailer can then be read directly.
    ar.Close();
    // One byte more than is read, zeroed, so the text stays terminated for the string comparison.
    char trailer[8] = {};
    EXPECT_EQ(file.Read(trailer, 7), 7u);
    EXPECT_STREQ(trailer, "TRAILER");
}

TEST(ArchiveRoundTrip, ExceptionsNameTheFile)
{
    ScratchFolder folder;
    CString path = folder.Path(_T("short.bin"));
    // Two bytes are fewer than the four a DWORD needs, so the extraction below runs into the end
    // of the file.
    WriteWholeFile(path, Bytes{1, 2});
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    try {
        DWORD dw;
        ar >> dw;
        ADD_FAILURE() << "no exception";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e->m_strFileName, path);
        // The exception arrives by pointer and is released through Delete, after its fields have
        // been read.
        e->Delete();
    }
}
