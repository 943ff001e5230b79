// Damaged, foreign and mismatched archives raise archive errors, never crash.
#include "archive_test_classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Feeds stored archives back cut short, built by hand or with bytes changed, and checks that each
// load fails with the expected archive error. LoadCause is the meeting point for most loads: it
// opens the bytes, runs a small reader and turns the exception into a number a test can compare.
// MixedArchive and LoadMixed are a pair and must name the same types in the same order, since the
// stream does not mark its plain values. The last tests use their own try blocks, because they
// break rules on storing or expect other exception classes.
typedef std::vector<BYTE> Bytes;

// Runs the load and returns the archive error's cause, or -1 if none was thrown.
int LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& load, int nBufSize = 4096)
{
    // Opening the archive is inside the try as well, so an error raised there counts as a load
    // error. An exception of another class is not caught here and fails the calling test.
    try {
        LoadFrom in(bytes, nBufSize);
        load(in.ar());
    } catch (CArchiveException* e) {
        // The cause is copied out first, because Delete may free the exception object.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

void ReadAnyObject(CArchive& ar)
{
    CObject* p = nullptr;
    ar >> p;
}

// The static type of the pointer is what makes the archive check for CDot. ReadAnyObject takes a
// CObject pointer and so leaves the class open.
void ReadDot(CArchive& ar)
{
    CDot* p = nullptr;
    ar >> p;
}

// A mixed archive: every kind of value, a shared object and a cycle.
Bytes MixedArchive()
{
    // Storing a also stores b through the cycle, so the final b adds only a back-reference. The
    // 300 characters need a longer length prefix than one byte, and 70000 does not fit a WORD
    // count. The LONGLONG comes last, so even a cut of one byte leaves a value incomplete.
    return StoreBytes([](CArchive& ar) {
        CLinkedDot a, b;
        a.m_value = 1;
        a.m_pNext = &b;
        b.m_value = 2;
        b.m_pNext = &a;
        CLabel label;
        label.m_text = CString(L'z', 300);
        ar << 7 << 2.5 << CString(_T("title")) << &a << &label << &b;
        ar.WriteCount(70000);
        ar << static_cast<LONGLONG>(-9);
    });
}

void LoadMixed(CArchive& ar)
{
    int i;
    double d;
    CString s;
    CObject *a, *label, *b;
    LONGLONG n;
    ar >> i >> d >> s >> a >> label >> b;
    // The count is dropped, but it must be read to bring the archive to the LONGLONG behind it.
    ar.ReadCount();
    ar >> n;
}

} // namespace

TEST(ArchiveErrors, EveryTruncationIsEndOfFile)
{
    Bytes whole = MixedArchive();
    // The uncut archive has to load first, or the failures below would say nothing about the cuts.
    EXPECT_EQ(LoadCause(whole, LoadMixed), -1);
    // With 16 bytes the label's 600 bytes of text cannot be in the buffer at once, so cuts are
    // also met while it is being refilled.
    for (int nBufSize : {16, 4096}) {
        // n is the number of bytes kept, from none up to one less than the whole.
        for (size_t n = 0; n < whole.size(); ++n) {
            Bytes cut(whole.begin(), whole.begin() + n);
            ASSERT_EQ(LoadCause(cut, LoadMixed, nBufSize), CArchiveException::endOfFile) << n << " bytes";
        }
    }
}

TEST(ArchiveErrors, ForeignAndDamagedStreams)
{
    // An object starts with a WORD tag. FF FF announces a new class: schema, name length, name,
    // then the object's data. A set top bit means a class already read, so 05 80 is class index 5,
    // while 05 00 refers back to object 5. FF 7F says that a DWORD tag follows, with the class
    // mark in its own top bit. Classes and objects share one numbering: after the first CDot the
    // class is 1 and the dot is 2, so 02 80 and 01 00 each name the wrong kind.
    const struct
    {
        const char* what;
        // In the string rows, FF FE FF marks UTF-16 text and each all-ones length field passes on
        // to a wider one. The row ending in 7F, 'a', 0 thus claims 0x7FFFFFFF characters and
        // supplies one.
        Bytes bytes;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*load)(CArchive&);
        int cause;
    } cases[] = {
        {"unknown class name", {0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'C', 'X', 'y', 'z', 0, 0}, ReadAnyObject,
         CArchiveException::badClass},
        {"class that cannot be serialised", {0xFF, 0xFF, 0xFF, 0xFF, 0x0A, 0x00, 'C', 'C', 'r', 'e', 'a', 't', 'a', 'b', 'l', 'e'},
         ReadAnyObject, CArchiveException::badClass},
        {"class name with a NUL inside", {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'C', 'D', 'o', 't', 0, 0, 0}, ReadAnyObject,
         CArchiveException::badClass},
        {"empty class name", {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, ReadAnyObject, CArchiveException::badClass},
        {"another class than asked for", {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'L', 'a', 'b', 'e', 'l', 0xFF, 0xFE, 0xFF, 0x00},
         ReadDot, CArchiveException::badClass},
        {"other schema, not versionable", {0xFF, 0xFF, 0x02, 0x00, 0x0C, 0x00, 'C', 'F', 'i', 'x', 'e', 'd', 'S', 'c', 'h', 'e', 'm', 'a'},
         ReadAnyObject, CArchiveException::badSchema},
        {"other schema of a dot", {0xFF, 0xFF, 0x05, 0x00, 0x04, 0x00, 'C', 'D', 'o', 't', 0, 0}, ReadDot,
         CArchiveException::badSchema},
        {"reference to nothing yet", {0x05, 0x00}, ReadAnyObject, CArchiveException::badIndex},
        {"class index never defined", {0x05, 0x80}, ReadAnyObject, CArchiveException::badIndex},
        {"class index 0", {0x00, 0x80}, ReadAnyObject, CArchiveException::badIndex},
        {"large tag beyond the data", {0xFF, 0x7F, 0x78, 0x56, 0x34, 0x12}, ReadAnyObject, CArchiveException::badIndex},
        {"large class tag beyond the data", {0xFF, 0x7F, 0x78, 0x56, 0x34, 0x92}, ReadAnyObject, CArchiveException::badIndex},
        {"object index used as a class", {0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'C', 'D', 'o', 't', 0, 0, 0x02, 0x80, 0, 0},
         [](CArchive& ar) { ReadAnyObject(ar); ReadAnyObject(ar); }, CArchiveException::badIndex},
        {"class index used as an object", {0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'C', 'D', 'o', 't', 0, 0, 0x01, 0x00},
         [](CArchive& ar) { ReadAnyObject(ar); ReadAnyObject(ar); }, CArchiveException::badIndex},
        {"a class read before, where another is asked for",
         {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'L', 'a', 'b', 'e', 'l', 0xFF, 0xFE, 0xFF, 0x00, 0x01, 0x80, 0xFF, 0xFE, 0xFF, 0x00},
         [](CArchive& ar) { ReadAnyObject(ar); ReadDot(ar); }, CArchiveException::badClass},
        {"back-reference of another class", {0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'L', 'a', 'b', 'e', 'l', 0xFF, 0xFE, 0xFF, 0x00, 0x02, 0x00},
         [](CArchive& ar) { ReadAnyObject(ar); ReadDot(ar); }, CArchiveException::badClass},
        {"object where a class is expected", {0x00, 0x00},
         [](CArchive& ar) { ar.ReadClass(RUNTIME_CLASS(CDot)); }, CArchiveException::badIndex},
        {"string longer than the data", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0},
         [](CArchive& ar) { CString s; ar >> s; }, CArchiveException::endOfFile},
        {"string length out of range", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](CArchive& ar) { CString s; ar >> s; }, CArchiveException::badIndex},
        {"empty stream", {}, [](CArchive& ar) { int i; ar >> i; }, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A row that loads without an error gives -1 and so fails too.
        EXPECT_EQ(LoadCause(c.bytes, c.load), c.cause);
    }
}

TEST(ArchiveErrors, VersionableSchemaIsHandedToSerialize)
{
    // Schema 1 holds one int per object, here 5 and then 6. The second object has only the tag 01
    // 80, so its schema must come from what the archive remembered for class index 1.
    const Bytes schema1 = {0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C', 'V', 'e', 'r', 's', 'i', 'o', 'n', 'e', 'd',
                           0x05, 0x00, 0x00, 0x00,
                           0x01, 0x80, 0x06, 0x00, 0x00, 0x00}; // a second object of the same old class
    LoadFrom in(schema1);
    CVersioned *first = nullptr, *second = nullptr;
    in.ar() >> first >> second;
    // Ownership is taken before the assertion, which returns from the test when it fails.
    std::unique_ptr<CVersioned> own1(first), own2(second);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_loadedSchema, 1u);
    EXPECT_EQ(first->m_schemaAskedAgain, static_cast<UINT>(-1));
    EXPECT_EQ(first->m_value, 5);
    EXPECT_EQ(second->m_loadedSchema, 1u);
    EXPECT_EQ(second->m_value, 6);
    EXPECT_TRUE(in.ar().IsBufferEmpty());
    // Outside a Serialize call there is no object whose schema could be given, and the answer is
    // -1.
    EXPECT_EQ(in.ar().GetObjectSchema(), static_cast<UINT>(-1));

    // The same class stored now carries schema 2, and m_extra makes the round trip.
    CVersioned current;
    current.m_value = 8;
    current.m_extra = 9;
    LoadFrom now(StoreBytes([&](CArchive& ar) { ar << &current; }));
    CVersioned* loaded = nullptr;
    now.ar() >> loaded;
    std::unique_ptr<CVersioned> own3(loaded);
    EXPECT_EQ(loaded->m_loadedSchema, 2u);
    EXPECT_EQ(loaded->m_extra, 9);
}

TEST(ArchiveErrors, WrongDirection)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int i;
        CString s;
        CObject* p;
        BYTE raw[2];
        // Each kind of read is tried on a storing archive: a number, a string, an object, raw
        // bytes and a count.
        const std::function<void()> reads[] = {
            [&] { ar >> i; }, [&] { ar >> s; }, [&] { ar >> p; }, [&] { ar.Read(raw, 2); }, [&] { ar.ReadCount(); }};
        for (const auto& read : reads) {
            try {
                read();
                // This records the failure without leaving the loop, so the remaining operations
                // are still tried.
                ADD_FAILURE() << "no exception";
            } catch (CArchiveException* e) {
                EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
                e->Delete();
            }
        }
    }
    // The bytes have no meaning here; the writes must be refused because the archive is open for
    // loading.
    LoadFrom in({1, 2, 3, 4});
    CDot dot;
    const std::function<void()> writes[] = {
        [&] { in.ar() << 1; }, [&] { in.ar() << CString(_T("x")); }, [&] { in.ar() << &dot; },
        [&] { in.ar().Write("ab", 2); }, [&] { in.ar().WriteCount(3); }};
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
            e->Delete();
        }
    }
}

TEST(ArchiveErrors, StoringAnObjectThatCannotBeSerialisedIsNotSupported)
{
    CTypedOnly typed;
    try {
        // The refusal comes while storing and is a CNotSupportedException, not an archive error
        // with a cause.
        StoreBytes([&](CArchive& ar) { ar << &typed; });
        ADD_FAILURE() << "no exception";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

TEST(ArchiveErrors, RandomDamageNeverCrashes)
{
    // Whatever the bytes, a load ends normally or with a framework exception.
    const Bytes whole = MixedArchive();
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    unsigned seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition, which this generator relies on. The low bits of
        // such a sequence repeat quickly, so the result is taken from bits 16 to 30.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes damaged = whole;
        // One to four bytes are overwritten. Two may hit the same place, or a new byte may equal
        // the old one, so a round can leave the archive less damaged than planned or even whole.
        int flips = 1 + next() % 4;
        for (int f = 0; f < flips; ++f)
            damaged[next() % damaged.size()] = static_cast<BYTE>(next());
        try {
            LoadFrom in(damaged);
            LoadMixed(in.ar());
        } catch (CException* e) {
            ++failures;
            e->Delete();
        }
    }
    // Damage to a plain number merely loads another number, so not every round has to fail. At
    // least one must, or the test would not have reached an error path.
    EXPECT_GT(failures, 0);
}
