/*
 * Checks how collections are written to an archive and read back: a count first, then the
 * elements. Some tests compare the stored bytes with a fixed layout or with the same data written
 * by hand through the archive. Others load into fresh collections and check values and object
 * identity, since one archive keeps track of objects across everything stored in it. Damaged
 * input, run-time classes and the typed wrappers are covered too.
 */
#include "MemoryArchive.h"

#include "framework/Archive.h"
#include "framework/Geometry.h"
#include "framework/ObjectCollections.h"
#include "framework/PtrCollections.h"
#include "framework/StringCollections.h"
#include "framework/TypedCollections.h"
#include "framework/ValueArrays.h"
#include <gtest/gtest.h>
#include <vector>

// A small serialisable element for the object collections.
class CTestShape : public CObject
{
    DECLARE_SERIAL(CTestShape)
public:
    CTestShape() = default;
    explicit CTestShape(int id) : m_id(id) {}
    // Reads back exactly the one field it writes, which is what lets several shapes follow each
    // other in a stream.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_id;
        else
            ar >> m_id;
    }
    int m_id = 0;
};
IMPLEMENT_SERIAL(CTestShape, CObject, 1)

namespace {

typedef std::vector<BYTE> Bytes;

// Loading must throw CArchiveException with this cause.
int LoadFailure(const Bytes& bytes, CObject& target)
{
    // Runs the target's own Serialize on the bytes and turns the exception into a return value; a
    // load that succeeds gives none.
    try
    {
        LoadBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        // The cause is copied first because Delete releases the exception.
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return CArchiveException::none;
}

TEST(CollectionSerialize, StoresCountThenElements)
{
    CDWordArray dwords;
    dwords.Add(1);
    dwords.Add(0x01020304);
    // The count takes two bytes and each element four, all low byte first: 2, 0, then 1, 0, 0, 0,
    // then 4, 3, 2, 1.
    EXPECT_EQ((Bytes{2, 0, 1, 0, 0, 0, 4, 3, 2, 1}), StoreBytes([&](CArchive& ar) { dwords.Serialize(ar); }));

    CWordArray words;
    words.Add(0x0102);
    EXPECT_EQ((Bytes{1, 0, 2, 1}), StoreBytes([&](CArchive& ar) { words.Serialize(ar); }));

    CByteArray bytes;
    bytes.Add(7);
    bytes.Add(8);
    EXPECT_EQ((Bytes{2, 0, 7, 8}), StoreBytes([&](CArchive& ar) { bytes.Serialize(ar); }));

    // Strings and objects go through the archive's own operators.
    CStringArray strings;
    strings.Add(L"one");
    strings.Add(L"");
    // Writes the expected bytes by hand with the archive's operators, so the test fixes the order
    // of count and elements without spelling out the string format.
    const Bytes expectedStrings = StoreBytes([](CArchive& ar) {
        ar.WriteCount(2);
        ar << CString(L"one") << CString();
    });
    EXPECT_EQ(expectedStrings, StoreBytes([&](CArchive& ar) { strings.Serialize(ar); }));
    CStringList stringList;
    stringList.AddTail(L"one");
    stringList.AddTail(L"");
    // A list and an array with the same strings produce the same bytes.
    EXPECT_EQ(expectedStrings, StoreBytes([&](CArchive& ar) { stringList.Serialize(ar); }));

    CTestShape shape(5);
    CObArray objects;
    objects.Add(&shape);
    // A null element counts and is stored like the others, so the positions in the array are kept.
    objects.Add(nullptr);
    const Bytes expectedObjects = StoreBytes([&](CArchive& ar) {
        ar.WriteCount(2);
        ar << &shape << static_cast<CObject*>(nullptr);
    });
    EXPECT_EQ(expectedObjects, StoreBytes([&](CArchive& ar) { objects.Serialize(ar); }));

    // A single entry, so the order in which the map walks its buckets cannot affect the bytes.
    CMapStringToOb byName;
    byName[L"s"] = &shape;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) {
                  ar.WriteCount(1);
                  ar << CString(L"s") << &shape;
              }),
              StoreBytes([&](CArchive& ar) { byName.Serialize(ar); }));

    CMapWordToOb byWord;
    byWord[0x0304] = &shape;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) {
                  ar.WriteCount(1);
                  ar << static_cast<WORD>(0x0304) << &shape;
              }),
              StoreBytes([&](CArchive& ar) { byWord.Serialize(ar); }));

    CArray<CPoint, CPoint> points;   // plain structs go as their bytes
    // Two 32-bit coordinates follow the count: 1 as 1, 0, 0, 0 and -1 as four 0xFF bytes.
    points.Add(CPoint(1, -1));
    EXPECT_EQ((Bytes{1, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), StoreBytes([&](CArchive& ar) { points.Serialize(ar); }));
}

TEST(CollectionSerialize, LargeCountsUseTheLongForm)
{
    CByteArray big;
    // One more than a 16-bit count can hold.
    big.SetSize(0x10000);
    big[0xFFFF] = 9;
    const Bytes stored = StoreBytes([&](CArchive& ar) { big.Serialize(ar); });
    ASSERT_EQ(6u + 0x10000u, stored.size());
    // The word 0xFFFF announces the long form and the 32-bit count 0x00010000 follows low byte
    // first, making 6 bytes ahead of the elements.
    EXPECT_EQ((Bytes{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}), Bytes(stored.begin(), stored.begin() + 6));
    CByteArray loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(0x10000, loaded.GetSize());
    EXPECT_EQ(9, loaded[0xFFFF]);
}

TEST(CollectionSerialize, RoundTripsEveryKind)
{
    CTestShape a(1), b(2);
    CObArray objects;
    objects.Add(&a);
    objects.Add(&b);
    objects.Add(&a);                                  // shared
    CObList objectList;
    objectList.AddTail(&b);
    CMapStringToString names;
    names[L"k"] = L"v";
    names[L"empty"] = L"";
    CMapWordToOb byWord;
    byWord[3] = &b;
    CArray<CString, const CString&> strings;
    strings.Add(L"s\u00e9");

    // All five collections share one archive, and loading has to call them in this same order
    // because nothing in the stream names them.
    const Bytes stored = StoreBytes([&](CArchive& ar) {
        objects.Serialize(ar);
        objectList.Serialize(ar);
        names.Serialize(ar);
        byWord.Serialize(ar);
        strings.Serialize(ar);
    });

    CObArray objects2;
    objects2.Add(&a);                                 // replaced on load
    CObList objectList2;
    CMapStringToString names2;
    CMapWordToOb byWord2;
    CArray<CString, const CString&> strings2;
    LoadBytes(stored, [&](CArchive& ar) {
        objects2.Serialize(ar);
        objectList2.Serialize(ar);
        names2.Serialize(ar);
        byWord2.Serialize(ar);
        strings2.Serialize(ar);
    });

    ASSERT_EQ(3, objects2.GetSize());
    // The array holds CObject pointers; the cast yields null if the load produced another class.
    CTestShape* first = dynamic_cast<CTestShape*>(objects2[0]);
    CTestShape* second = dynamic_cast<CTestShape*>(objects2[1]);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // The shape put there beforehand was replaced by a new object with the same id.
    EXPECT_NE(&a, first);
    EXPECT_EQ(1, first->m_id);
    EXPECT_EQ(2, second->m_id);
    EXPECT_EQ(first, objects2[2]);                    // still one object
    // One archive maps each object once, across all the collections in it.
    ASSERT_EQ(1, objectList2.GetCount());
    EXPECT_EQ(second, objectList2.GetHead());
    EXPECT_EQ(2, names2.GetCount());
    CString value;
    EXPECT_TRUE(names2.Lookup(L"k", value));
    EXPECT_STREQ(L"v", value);
    CObject* byWordValue = nullptr;
    EXPECT_TRUE(byWord2.Lookup(3, byWordValue));
    EXPECT_EQ(second, byWordValue);
    ASSERT_EQ(1, strings2.GetSize());
    EXPECT_STREQ(L"s\u00e9", strings2[0]);
    // The load made two shapes in all. The third array slot, the list and the map point to these
    // same two, so two deletes free everything.
    delete first;
    delete second;
}

TEST(CollectionSerialize, PointerCollectionsStoreNothing)
{
    int x = 0;
    CPtrArray pointers;
    pointers.Add(&x);
    CPtrList pointerList;
    pointerList.AddTail(&x);
    CMapStringToPtr byName;
    byName[L"x"] = &x;
    CUIntArray uints;
    uints.Add(1);
    // The result is completely empty: these classes do not write even a count.
    EXPECT_TRUE(StoreBytes([&](CArchive& ar) {
                    pointers.Serialize(ar);
                    pointerList.Serialize(ar);
                    byName.Serialize(ar);
                    uints.Serialize(ar);
                }).empty());
}

TEST(CollectionSerialize, DamagedCountsFailWithoutHugeAllocations)
{
    // The count says 0x7FFFFFFF elements; the file holds two bytes of data.
    const Bytes damaged = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2};
    CDWordArray dwords;
    EXPECT_EQ(CArchiveException::endOfFile, LoadFailure(damaged, dwords));
    // The claimed count is 2147483647, but the array must not be sized from it before the data has
    // proved to be there.
    EXPECT_LE(dwords.GetSize(), 65536);
    CStringArray strings;
    // Which cause is reported depends on how the two remaining bytes read as a string, so any
    // failure is accepted here.
    EXPECT_NE(CArchiveException::none, LoadFailure(damaged, strings));
    EXPECT_LE(strings.GetSize(), 65536);
    CStringList stringList;
    EXPECT_NE(CArchiveException::none, LoadFailure(damaged, stringList));
    CMapStringToString map;
    EXPECT_NE(CArchiveException::none, LoadFailure(damaged, map));
    CByteArray truncated;
    // The count asks for three bytes and just two follow.
    EXPECT_EQ(CArchiveException::endOfFile, LoadFailure(Bytes{3, 0, 1, 2}, truncated));
}

TEST(CollectionSerialize, CollectionsHaveRunTimeClasses)
{
    CObArray objects;
    EXPECT_TRUE(objects.IsKindOf(RUNTIME_CLASS(CObArray)));
    EXPECT_TRUE(objects.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(objects.IsSerializable());
    CPtrArray pointers;
    EXPECT_TRUE(pointers.IsKindOf(RUNTIME_CLASS(CPtrArray)));
    // Having a run-time class is not enough to be serialisable; the pointer array can be
    // identified but not stored as an object.
    EXPECT_FALSE(pointers.IsSerializable());

    // A collection stored as an object comes back as a new one of its class.
    CStringList* list = new CStringList;
    list->AddTail(L"x");
    // Stores the list through its pointer, so its class goes into the stream as well and the load
    // can create the right object. Calling Serialize directly would write just the contents.
    const Bytes stored = StoreBytes([&](CArchive& ar) { ar << list; });
    delete list;
    CStringList* loaded = nullptr;
    LoadBytes(stored, [&](CArchive& ar) { ar >> loaded; });
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ(L"x", loaded->GetHead());
    delete loaded;
}

TEST(CTypedObjectCollections, WrapTheObjectCollections)
{
    CTestShape a(1), b(2);
    CTypedPtrArray<CObArray, CTestShape*> shapes;
    shapes.Add(&a);
    CTypedPtrArray<CObArray, CTestShape*> more;
    more.Add(&b);
    // Inserting more in front gives b, a, and the append that follows gives b, a, b.
    shapes.InsertAt(0, &more);
    shapes.Append(more);
    EXPECT_EQ(3, shapes.GetSize());
    EXPECT_EQ(2, shapes[0]->m_id);
    EXPECT_EQ(1, shapes.GetAt(1)->m_id);

    CObArray plain;
    plain.Add(&a);
    // Source and target are the same array, so the one element must be read before the shift
    // disturbs it.
    plain.InsertAt(0, &plain);
    EXPECT_EQ(2, plain.GetSize());

    CTypedPtrList<CObList, CTestShape*> list;
    list.AddTail(&a);
    list.AddHead(&b);
    EXPECT_EQ(2, list.GetHead()->m_id);
    EXPECT_EQ(1, list.GetTail()->m_id);

    CTypedPtrMap<CMapStringToOb, CString, CTestShape*> byName;
    byName[L"a"] = &a;
    // The typed map fills in a CTestShape pointer directly, with no cast in the caller.
    CTestShape* found = nullptr;
    EXPECT_TRUE(byName.Lookup(L"a", found));
    EXPECT_EQ(&a, found);

    const Bytes stored = StoreBytes([&](CArchive& ar) { shapes.Serialize(ar); });
    CTypedPtrArray<CObArray, CTestShape*> loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(3, loaded.GetSize());
    EXPECT_EQ(2, loaded[0]->m_id);
    // Slots 0 and 2 held the same shape when stored and must again share one after loading.
    EXPECT_EQ(loaded[0], loaded[2]);
    // Slot 2 repeats slot 0, so deleting the first two slots frees each loaded shape exactly once.
    delete loaded[0];
    delete loaded[1];
}

} // namespace
