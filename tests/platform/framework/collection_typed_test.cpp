/*
 * Puts the typed pointer templates through the operations of the untyped array, list and maps they
 * are built on. The tests store addresses of local Items and read them back as Item*, so members
 * such as id are reached without a cast. The Items are declared before the containers and live on
 * the stack, so a container must neither outlive nor delete what it points to.
 */
#include "framework/PtrCollections.h"
#include "framework/TypedCollections.h"
#include <gtest/gtest.h>

namespace {

struct Item
{
    int id;
};

TEST(CTypedPtrArray, StoresAndReturnsTheElementType)
{
    Item a{1}, b{2}, c{3};
    CTypedPtrArray<CPtrArray, Item*> items;
    items.Add(&a);
    items.Add(&c);
    items.InsertAt(1, &b);
    EXPECT_EQ(2, items[1]->id);
    items[2] = &a;                         // a reference into the array
    EXPECT_EQ(&a, items.GetAt(2));
    items.ElementAt(0) = &c;
    EXPECT_EQ(3, items.GetData()[0]->id);
    // The size is 3 here, so setting index 4 grows the array to 5 and leaves a null at index 3.
    items.SetAtGrow(4, &b);
    EXPECT_EQ(nullptr, items.GetAt(3));
    EXPECT_EQ(5, items.GetSize());

    CTypedPtrArray<CPtrArray, Item*> more;
    more.Append(items);
    // Five appended elements plus five inserted in front make 10; index 9 is the old items[4],
    // which is &b.
    more.InsertAt(0, &items);
    EXPECT_EQ(10, more.GetSize());
    EXPECT_EQ(&b, more[9]);
}

TEST(CTypedPtrList, IteratesTyped)
{
    Item a{1}, b{2}, c{3};
    CTypedPtrList<CPtrList, Item*> list;
    list.AddTail(&b);
    list.AddHead(&a);
    const POSITION last = list.AddTail(&c);
    int sum = 0;
    // GetNext returns the element at pos and then advances pos, which becomes null after the tail.
    // Building digits checks the order too: 1, 12, 123.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        sum = sum * 10 + list.GetNext(pos)->id;
    EXPECT_EQ(123, sum);
    EXPECT_EQ(&c, list.GetAt(last));
    list.GetAt(last) = &a;
    EXPECT_EQ(&a, list.GetTail());
    EXPECT_EQ(&a, list.RemoveHead());
    EXPECT_EQ(2, list.GetHead()->id);
    POSITION pos = list.GetTailPosition();
    EXPECT_EQ(&a, list.GetPrev(pos));
    EXPECT_EQ(&b, list.GetPrev(pos));
    EXPECT_EQ(nullptr, pos);
}

TEST(CTypedPtrMap, LooksUpTyped)
{
    Item a{1}, b{2};
    CTypedPtrMap<CMapStringToPtr, CString, Item*> byName;
    byName.SetAt(L"a", &a);
    byName[L"b"] = &b;
    Item* found = nullptr;
    EXPECT_TRUE(byName.Lookup(L"b", found));
    EXPECT_EQ(2, found->id);
    EXPECT_FALSE(byName.Lookup(L"c", found));
    int sum = 0;
    POSITION pos = byName.GetStartPosition();
    // A map promises no order of traversal, so the loop checks a sum and matches each name to its
    // own item.
    while (pos)
    {
        CString name;
        Item* item = nullptr;
        byName.GetNextAssoc(pos, name, item);
        sum += item->id;
        EXPECT_STREQ(item == &a ? L"a" : L"b", name);
    }
    EXPECT_EQ(3, sum);
    EXPECT_TRUE(byName.RemoveKey(L"a"));
    EXPECT_EQ(1, byName.GetCount());

    CTypedPtrMap<CMapPtrToPtr, Item*, Item*> links;
    links[&a] = &b;
    EXPECT_TRUE(links.Lookup(&a, found));
    EXPECT_EQ(&b, found);
}

} // namespace
