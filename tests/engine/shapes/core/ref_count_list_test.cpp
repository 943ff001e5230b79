#include "engine/base/FOCompList.h"
#include "engine/base/FOIUnknown.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Counts its own destruction, so tests see exactly when the last release
// deletes it.
class Counted : public FOIUnknown
{
public:
    explicit Counted(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~Counted() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

int Count(const CFOCompList& list)
{
    int n = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; list.GetNext(pos))
        ++n;
    return n;
}
}

TEST(FOIUnknown, AddRefAndReleaseCountAndTheLastReleaseDeletes)
{
    int deleted = 0;
    Counted* p = new Counted(&deleted);
    EXPECT_EQ(0, p->GetRefCount());
    EXPECT_EQ(1, p->AddRef());
    EXPECT_EQ(2, p->AddRef());
    EXPECT_EQ(1, p->Release());
    EXPECT_EQ(0, deleted);
    EXPECT_EQ(0, p->Release());
    EXPECT_EQ(1, deleted);
}

TEST(CFOCompList, HoldsOneReferencePerMemberAndReleasesOneOnRemoval)
{
    int deleted = 0;
    Counted* a = new Counted(&deleted);
    Counted* b = new Counted(&deleted);
    a->AddRef(); // the test's own reference on a
    {
        CFOCompList list;
        POSITION pa = list.AddTail(a);
        list.AddTail(b);
        list.AddTail(a); // the same shape twice holds two references
        EXPECT_EQ(3, a->GetRefCount());
        EXPECT_EQ(1, b->GetRefCount());
        EXPECT_EQ(3, list.GetCount());

        list.RemoveAt(pa);
        EXPECT_EQ(2, a->GetRefCount());
        EXPECT_EQ(2, list.GetCount());
        EXPECT_NE(nullptr, list.Find(a)); // still listed once

        list.RemoveAt(list.Find(b));
        EXPECT_EQ(1, deleted); // b's only reference was the list's
    }
    EXPECT_EQ(1, a->GetRefCount()); // the list's destruction released its reference
    EXPECT_EQ(0, a->Release());
    EXPECT_EQ(2, deleted);
}

TEST(CFOCompList, DetachAllKeepsCountsAndRemoveAllReleases)
{
    int deleted = 0;
    Counted* a = new Counted(&deleted);
    a->AddRef();
    CFOCompList list(0); // a block size below 1 behaves as 1
    list.AddTail(a);
    list.AddTail(a);
    EXPECT_EQ(3, a->GetRefCount());
    list.DetachAll();
    EXPECT_EQ(3, a->GetRefCount());
    EXPECT_TRUE(list.IsEmpty());
    a->Release();
    a->Release(); // the references the detaching caller took over

    list.AddHead(a);
    list.AddHead(a);
    list.RemoveAll();
    EXPECT_EQ(1, a->GetRefCount());
    EXPECT_EQ(0, deleted);
    a->Release();
    EXPECT_EQ(1, deleted);
}

TEST(CFOCompList, NullPositionsInsertAtTheEndsAndFindSkipsItsStart)
{
    int deleted = 0;
    Counted *a = new Counted(&deleted), *b = new Counted(&deleted), *c = new Counted(&deleted);
    CFOCompList list(2);
    list.InsertAfter(nullptr, b);  // tail
    list.InsertBefore(nullptr, a); // head
    list.InsertAfter(nullptr, c);  // tail
    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(a, list.GetNext(pos));
    EXPECT_EQ(b, list.GetNext(pos));
    EXPECT_EQ(c, list.GetNext(pos));

    POSITION first = list.AddTail(a);
    (void)first;
    POSITION pa = list.Find(a);
    EXPECT_EQ(list.GetHeadPosition(), pa);
    POSITION second = list.Find(a, pa);
    EXPECT_NE(pa, second);
    EXPECT_EQ(list.GetTailPosition(), second);
    EXPECT_EQ(nullptr, list.Find(a, second));

    // Emptying the list returns its blocks; adding again works from new ones.
    list.RemoveAll();
    EXPECT_EQ(3, deleted);
    int more = 0;
    list.AddTail(new Counted(&more));
    EXPECT_EQ(1, Count(list));
    list.RemoveAll();
    EXPECT_EQ(1, more);
}

TEST(CFOCompList, AddTailListGivesEveryMemberItsOwnReference)
{
    int deleted = 0;
    CFOCompList one, two;
    Counted* a = new Counted(&deleted);
    one.AddTail(a);
    two.AddTailList(&one);
    two.AddTailList(&two); // itself: doubles once, ends
    EXPECT_EQ(2, two.GetCount());
    EXPECT_EQ(3, a->GetRefCount());
}

namespace {
std::vector<BYTE> StoreList(int nMembers)
{
    CFOCompList list;
    for (int i = 0; i < nMembers; ++i)
        list.AddTail(new FOIUnknown);
    return StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
}
}

TEST(CFOCompList, CountIsSixteenBitsBelowTheMarkerAndThirtyTwoFromIt)
{
    const std::vector<BYTE> small = StoreList(65534);
    EXPECT_EQ(0xFE, small[0]);
    EXPECT_EQ(0xFF, small[1]);
    EXPECT_EQ(0xFF, small[2]); // straight into the first member's new-class tag
    EXPECT_EQ(0xFF, small[3]);

    const std::vector<BYTE> large = StoreList(65535);
    EXPECT_EQ(0xFF, large[0]);
    EXPECT_EQ(0xFF, large[1]);
    EXPECT_EQ(65535, Int32At(large, 2));
    EXPECT_EQ(large.size(), small.size() + 4 + 2); // the four count bytes and one more member tag

    CFOCompList loaded;
    LoadBytes(large, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(65535, loaded.GetCount());
    EXPECT_EQ(1, loaded.GetHead()->GetRefCount()); // the list's reference is the only one
}

TEST(CFOCompList, ATruncatedListFailsWithTheArchiveError)
{
    std::vector<BYTE> bytes = StoreList(5);
    for (size_t cut : {size_t(1), bytes.size() / 2, bytes.size() - 1})
    {
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + cut);
        CFOCompList list;
        bool failed = false;
        try
        {
            LoadBytes(part, [&](CArchive& ar) { list.Serialize(ar); });
        }
        catch (CArchiveException* e)
        {
            failed = true;
            e->Delete();
        }
        EXPECT_TRUE(failed) << cut;
    }
    // A count far beyond the data ends at the data's end.
    std::vector<BYTE> damaged = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    CFOCompList list;
    EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { list.Serialize(ar); }), CArchiveException*);
}
