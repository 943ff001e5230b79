/*
 * Exercises the hash maps: adding, finding, removing, iterating and resizing, with integer,
 * string, pointer and struct keys. A helper walks a whole map into a std::map, which gives the
 * entries a fixed order and exposes any visited twice. Counts are checked beside lookups, so an
 * entry that is lost or duplicated shows up in one or the other.
 */
#include "framework/Map.h"
#include "framework/Geometry.h"
#include "framework/PtrCollections.h"
#include "framework/StringCollections.h"
#include <gtest/gtest.h>
#include <map>

// A caller's own key type hashes through its own HashKey.
template<> UINT AFXAPI HashKey<CPoint>(CPoint key)
{
    // Different points may share a hash, as (0, 31) and (1, 0) both give 31; the map still tells
    // them apart by comparing keys. The specialisation has to stand before the first map with
    // CPoint keys is used.
    return static_cast<UINT>(key.x * 31 + key.y);
}

namespace {

template<class MAP, class K, class V>
std::map<K, V> Entries(const MAP& map)
{
    std::map<K, V> out;
    POSITION pos = map.GetStartPosition();
    while (pos)
    {
        K key;
        V value;
        // Fills in the key and value and moves the position on; it is null once the last entry has
        // been handed out.
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(out.emplace(key, value).second) << "visited twice";
    }
    return out;
}

TEST(CMap, GrowsAndShrinksThroughManyKeys)
{
    CMap<int, int, int, int> map;
    const int count = 5000;
    for (int i = 0; i < count; ++i)
        map[i * 7] = i;
    ASSERT_EQ(count, map.GetCount());
    // Removes the entries with even i, which leaves 2500 of the 5000.
    for (int i = 0; i < count; i += 2)
        ASSERT_TRUE(map.RemoveKey(i * 7));
    // Key 0 went in the loop above, and 1 was not a key at all, since the keys are multiples of 7.
    EXPECT_FALSE(map.RemoveKey(0));
    EXPECT_FALSE(map.RemoveKey(1));
    EXPECT_EQ(count / 2, map.GetCount());
    for (int i = 0; i < count; ++i)
    {
        int value = -1;
        // Lookup returns a BOOL; comparing it with FALSE gives a bool to match against the parity
        // test.
        EXPECT_EQ(i % 2 == 1, map.Lookup(i * 7, value) != FALSE) << i;
        if (i % 2 == 1)
        {
            EXPECT_EQ(i, value);
        }
    }
    const auto entries = Entries<CMap<int, int, int, int>, int, int>(map);
    EXPECT_EQ(static_cast<size_t>(count / 2), entries.size());
}

TEST(CMap, IndexingAddsZeroAndSetAtOverwrites)
{
    CMap<int, int, double, double> map;
    EXPECT_EQ(nullptr, map.GetStartPosition());
    // Indexing a missing key inserts it with a zero value, so merely reading it raises the count
    // to 1.
    EXPECT_EQ(0.0, map[3]);
    EXPECT_EQ(1, map.GetCount());
    map.SetAt(3, 1.5);
    map.SetAt(3, 2.5);
    EXPECT_EQ(1, map.GetCount());
    double value = 0;
    EXPECT_TRUE(map.Lookup(3, value));
    EXPECT_EQ(2.5, value);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Lookup(3, value));
    map[4] = 1;                                // usable again
    EXPECT_EQ(1, map.GetSize());
}

TEST(CMap, CurrentEntryMayBeRemovedWhileIterating)
{
    CMap<int, int, int, int> map;
    for (int i = 0; i < 100; ++i)
        map[i] = i;
    int visited = 0;
    POSITION pos = map.GetStartPosition();
    while (pos)
    {
        int key, value;
        map.GetNextAssoc(pos, key, value);
        ++visited;
        // The position has already moved on to the next entry, so removing the current one does
        // not invalidate it. Of 0 to 99, 34 keys are multiples of 3, which leaves 66.
        if (key % 3 == 0)
            map.RemoveKey(key);
    }
    EXPECT_EQ(100, visited);
    EXPECT_EQ(66, map.GetCount());
}

TEST(CMap, ResizingTheTableKeepsEntries)
{
    CMap<int, int, int, int> map;
    // Three buckets for 50 entries force many keys to share a bucket.
    map.InitHashTable(3);
    for (int i = 0; i < 50; ++i)
        map[i] = -i;
    // Changing the size of a filled map has to move its entries into new buckets, not drop them.
    map.InitHashTable(101);
    EXPECT_EQ(101u, map.GetHashTableSize());
    EXPECT_EQ(50, map.GetCount());
    for (int i = 0; i < 50; ++i)
    {
        // Starts at 1 because the stored values are zero or negative, so an untouched variable
        // cannot pass for a found one.
        int value = 1;
        ASSERT_TRUE(map.Lookup(i, value)) << i;
        EXPECT_EQ(-i, value);
    }
    EXPECT_EQ(50u, (Entries<CMap<int, int, int, int>, int, int>(map).size()));
}

TEST(CMap, StringKeysCompareByContent)
{
    CMapStringToString map;
    map[L"Key"] = L"upper";
    map.SetAt(CString(L"key"), L"lower");      // keys are case-sensitive
    const wchar_t buffer[] = L"Key";           // another pointer, same text
    CString value;
    ASSERT_TRUE(map.Lookup(buffer, value));
    EXPECT_STREQ(L"upper", value);
    // Removes just the lower-case entry; "Key" stays and accounts for the count of 1.
    EXPECT_TRUE(map.RemoveKey(L"key"));
    EXPECT_FALSE(map.Lookup(L"key", value));
    EXPECT_EQ(1, map.GetCount());

    CMapStringToPtr pointers;
    int target = 0;
    pointers.SetAt(L"t", &target);
    void* found = nullptr;
    EXPECT_TRUE(pointers.Lookup(L"t", found));
    EXPECT_EQ(&target, found);

    // Keys are passed by reference but stored as CString, so the temporaries used here may end
    // with their statements.
    CMap<CString, const CString&, int, int> byRef;
    byRef[CString(L"a")] = 1;
    byRef[CString(L"b")] = 2;
    int n = 0;
    EXPECT_TRUE(byRef.Lookup(CString(L"b"), n));
    EXPECT_EQ(2, n);
}

TEST(CMap, CallersHashTheirOwnKeys)
{
    CMap<CPoint, CPoint, int, int> cells;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            cells[CPoint(x, y)] = x * 100 + y;
    int value = 0;
    EXPECT_TRUE(cells.Lookup(CPoint(7, 13), value));
    // 7 * 100 + 13 = 713; each cell's value encodes its own coordinates, so a mix-up between
    // points would show.
    EXPECT_EQ(713, value);
    EXPECT_FALSE(cells.Lookup(CPoint(20, 0), value));
}

TEST(CMap, WordAndPointerMaps)
{
    CMapWordToPtr byWord;
    CMapPtrToWord byPointer;
    CMapPtrToPtr pointers;
    int a = 0, b = 0;
    byWord[7] = &a;
    byPointer[&b] = 9;
    pointers[&a] = &b;
    void* p = nullptr;
    WORD w = 0;
    EXPECT_TRUE(byWord.Lookup(7, p));
    EXPECT_EQ(&a, p);
    EXPECT_TRUE(byPointer.Lookup(&b, w));
    EXPECT_EQ(9, w);
    EXPECT_TRUE(pointers.Lookup(&a, p));
    EXPECT_EQ(&b, p);
    // The address of b is in this map as a value and not as a key, so looking it up fails.
    EXPECT_FALSE(pointers.Lookup(&b, p));
}

} // namespace
