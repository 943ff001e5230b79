// A field that owns its object reads it with ReadOwnedObject: only an object
// the stream makes there is accepted, so no stored graph gives one object two
// owners (deleted twice when they go). Plain ReadObject still shares.
#include "archive_test_classes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

typedef std::vector<BYTE> Bytes;

// A box owns what it holds and deletes it.
class COwningBox : public CObject
{
    DECLARE_SERIAL(COwningBox)
public:
    COwningBox() { ++s_nLive; }
    explicit COwningBox(CObject* pHeld) : m_pHeld(pHeld) { ++s_nLive; }
    ~COwningBox() override
    {
        --s_nLive;
        if (m_bOwns)
            delete m_pHeld;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_pHeld;
        } else {
            m_pHeld = ar.ReadOwnedObject(nullptr);
            m_bOwns = true;
        }
    }
    CObject* m_pHeld = nullptr;
    bool m_bOwns = false; // stored boxes in the tests own nothing
    static inline int s_nLive = 0;
};

IMPLEMENT_SERIAL(COwningBox, CObject, 1)

// Reads nBoxes owned boxes; the cause of the archive error, or -1.
int LoadBoxes(const Bytes& bytes, int nBoxes, bool bTrailing = false)
{
    std::vector<std::unique_ptr<CObject>> read;
    try {
        LoadFrom in(bytes);
        for (int i = 0; i < nBoxes; ++i)
            read.emplace_back(in.ar().ReadOwnedObject(RUNTIME_CLASS(COwningBox)));
        if (bTrailing && in.ar().HasMoreData())
            return -2;
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

} // namespace

TEST(ArchiveOwnership, AnOwningFieldTakesOnlyANewObject)
{
    struct Case
    {
        const char* name;
        int nBoxes;
        std::function<Bytes()> store;
        int cause; // -1: loads
    };
    const Case cases[] = {
        {"a new object", 1, [] {
             CDot dot(3);
             COwningBox box(&dot);
             return StoreBytes([&](CArchive& ar) { ar << &box; });
         }, -1},
        {"null", 1, [] {
             COwningBox box;
             return StoreBytes([&](CArchive& ar) { ar << &box; });
         }, -1},
        {"one object held by two boxes", 2, [] {
             CDot dot(3);
             COwningBox a(&dot), b(&dot);
             return StoreBytes([&](CArchive& ar) { ar << &a << &b; });
         }, CArchiveException::badIndex},
        {"a box that holds itself", 1, [] {
             COwningBox box;
             box.m_pHeld = &box;
             return StoreBytes([&](CArchive& ar) { ar << &box; });
         }, CArchiveException::badIndex},
        {"a box inside the box it holds", 1, [] {
             COwningBox outer, inner(&outer);
             outer.m_pHeld = &inner;
             return StoreBytes([&](CArchive& ar) { ar << &outer; });
         }, CArchiveException::badIndex},
        {"the same box listed twice", 2, [] {
             COwningBox box;
             return StoreBytes([&](CArchive& ar) { ar << &box << &box; });
         }, CArchiveException::badIndex},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, LoadBoxes(c.store(), c.nBoxes)) << c.name;
}

TEST(ArchiveOwnership, SharedReferencesStillLoadThroughReadObject)
{
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        CLinkedDot a, b;
        a.m_pNext = &b;
        b.m_pNext = &a;
        ar << &a << &b;
    });
    LoadFrom in(bytes);
    CObject* a = in.ar().ReadObject(RUNTIME_CLASS(CLinkedDot));
    CObject* b = in.ar().ReadObject(RUNTIME_CLASS(CLinkedDot));
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(b, static_cast<CLinkedDot*>(a)->m_pNext);
    EXPECT_EQ(a, static_cast<CLinkedDot*>(b)->m_pNext);
    delete a;
    delete b;
}

TEST(ArchiveOwnership, BytesAfterTheRecordAreSeenAndLeftUnread)
{
    CDot dot(3);
    COwningBox box(&dot);
    const Bytes whole = StoreBytes([&](CArchive& ar) { ar << &box; });
    EXPECT_EQ(-1, LoadBoxes(whole, 1, true));

    Bytes longer = whole;
    longer.push_back(0x5A);
    EXPECT_EQ(-2, LoadBoxes(longer, 1, true));

    // The byte seen is still there to read; small buffers see it too.
    for (int nBufSize : {16, 4096}) {
        LoadFrom in(longer, nBufSize);
        std::unique_ptr<CObject> read(in.ar().ReadOwnedObject(RUNTIME_CLASS(COwningBox)));
        ASSERT_TRUE(in.ar().HasMoreData());
        ASSERT_TRUE(in.ar().HasMoreData());
        BYTE b = 0;
        in.ar() >> b;
        EXPECT_EQ(0x5A, b);
        EXPECT_FALSE(in.ar().HasMoreData());
    }
}

// A reader that keeps an object equal to the next one in the stream takes
// its place from the read-ahead bytes: the object's index is used up as a
// forgotten object's is, so later objects keep their indexes and a reference
// to the skipped one is refused.
TEST(ArchiveOwnership, AnObjectSkippedByItsBytesKeepsTheIndexesInStep)
{
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        CDot one(1), two(2), three(3);
        ar << &one << &two << &three << &three << &two;
    });
    for (int nBufSize : {16, 4096}) {
        SCOPED_TRACE(nBufSize);
        LoadFrom in(bytes, nBufSize);
        UINT n = 0;
        // A class the stream has not named yet is read as usual.
        EXPECT_EQ(nullptr, in.ar().PeekNewObject(RUNTIME_CLASS(CDot), 2, n));
        std::unique_ptr<CObject> one(in.ar().ReadObject(RUNTIME_CLASS(CDot)));
        ASSERT_NE(nullptr, one);
        // Another class, or a class derived from it, is not the one asked for.
        EXPECT_EQ(nullptr, in.ar().PeekNewObject(RUNTIME_CLASS(CLabel), 2, n));
        EXPECT_EQ(nullptr, in.ar().PeekNewObject(RUNTIME_CLASS(CObject), 2, n));
        const BYTE* p = in.ar().PeekNewObject(RUNTIME_CLASS(CDot), 2, n);
        ASSERT_NE(nullptr, p);
        ASSERT_GE(n, 2u);
        WORD value = 0;
        std::memcpy(&value, p, sizeof value);
        EXPECT_EQ(2, value);
        in.ar().SkipPeekedObject(sizeof value);

        std::unique_ptr<CObject> three(in.ar().ReadObject(RUNTIME_CLASS(CDot)));
        ASSERT_NE(nullptr, three);
        EXPECT_EQ(3, static_cast<CDot*>(three.get())->m_value);
        // A reference is no new object to skip.
        EXPECT_EQ(nullptr, in.ar().PeekNewObject(RUNTIME_CLASS(CDot), 2, n));
        EXPECT_EQ(three.get(), in.ar().ReadObject(RUNTIME_CLASS(CDot)));
        try {
            in.ar().ReadObject(RUNTIME_CLASS(CDot));
            ADD_FAILURE() << "a reference to the skipped object was read";
        } catch (CArchiveException* e) {
            EXPECT_EQ(CArchiveException::badIndex, e->m_cause);
            e->Delete();
        }
    }
}

TEST(ArchiveOwnership, AnOwnedObjectThatFailsToLoadIsDeletedWithWhatItHolds)
{
    CDot dot(3);
    COwningBox inner(&dot), outer(&inner);
    const Bytes whole = StoreBytes([&](CArchive& ar) { ar << &outer; });
    const int nLiveBefore = COwningBox::s_nLive;
    // Cut anywhere, the read fails inside one box or the other: none is left.
    for (size_t n = 0; n < whole.size(); ++n) {
        EXPECT_NE(-1, LoadBoxes(Bytes(whole.begin(), whole.begin() + long(n)), 1)) << n;
        EXPECT_EQ(nLiveBefore, COwningBox::s_nLive) << n;
    }
    EXPECT_EQ(-1, LoadBoxes(whole, 1));
    EXPECT_EQ(nLiveBefore, COwningBox::s_nLive);
}
