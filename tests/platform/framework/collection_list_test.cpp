/*
 * Exercises the linked lists through their positions: inserting, removing, searching and joining
 * whole lists. Two helpers read a list from head to tail and from tail to head, and comparing
 * their results shows whether the links of both directions agree. Positions returned by earlier
 * calls are kept and reused, so the tests also check that nodes stay put while others come and go.
 */
#include "framework/List.h"
#include "framework/PtrCollections.h"
#include "framework/StringCollections.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// GetNext returns the element at the position and moves the position on; it becomes null after the
// tail, which ends the loop.
std::vector<int> Forward(const CList<int, int>& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos));
    return out;
}

// Walks from the tail but puts each value in front, so the result is in head-to-tail order and can
// be compared directly with Forward.
std::vector<int> Backward(const CList<int, int>& list)
{
    std::vector<int> out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out.insert(out.begin(), list.GetPrev(pos));
    return out;
}

TEST(CList, PositionsSurviveOtherInsertsAndRemovals)
{
    CList<int, int> list;
    const POSITION two = list.AddTail(2);
    const POSITION one = list.AddHead(1);
    const POSITION four = list.AddTail(4);
    const POSITION three = list.InsertBefore(four, 3);
    const POSITION five = list.InsertAfter(four, 5);
    // Puts a new head before one; removing the head further down makes one the head again.
    list.InsertBefore(one, 0);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), Forward(list));

    // From here on two is no longer a valid position, and the same goes for five after the next
    // line; neither is used again.
    list.RemoveAt(two);
    list.RemoveAt(five);                       // the tail
    list.RemoveAt(list.GetHeadPosition());     // the head
    EXPECT_EQ(1, list.GetAt(one));
    EXPECT_EQ(3, list.GetAt(three));
    EXPECT_EQ(4, list.GetAt(four));
    EXPECT_EQ(four, list.GetTailPosition());
    EXPECT_EQ(one, list.GetHeadPosition());
    EXPECT_EQ((std::vector<int>{1, 3, 4}), Forward(list));
    EXPECT_EQ(Forward(list), Backward(list));  // both directions stay linked

    list.SetAt(three, 30);
    // On a list that is not const GetAt returns a reference, so the assignment changes the stored
    // element.
    list.GetAt(one) = 10;
    EXPECT_EQ((std::vector<int>{10, 30, 4}), Forward(list));
    EXPECT_EQ(3, list.GetCount());
}

TEST(CList, NullPositionInsertsAtTheEnds)
{
    CList<int, int> list;
    // A null position means the tail for InsertAfter and the head for InsertBefore; with no
    // elements yet, the new node becomes both.
    list.InsertAfter(nullptr, 2);   // empty list
    list.InsertBefore(nullptr, 1);  // head
    list.InsertAfter(nullptr, 3);   // tail
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Forward(list));
    EXPECT_EQ(Forward(list), Backward(list));
}

TEST(CList, RemovesFromBothEnds)
{
    CList<int, int> list;
    for (int i = 1; i <= 3; ++i)
        list.AddTail(i);
    EXPECT_EQ(1, list.GetHead());
    EXPECT_EQ(3, list.GetTail());
    EXPECT_EQ(1, list.RemoveHead());
    EXPECT_EQ(3, list.RemoveTail());
    // The 2 is head and tail at once, so removing it has to clear both ends.
    EXPECT_EQ(2, list.RemoveTail());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
    EXPECT_EQ(nullptr, list.GetTailPosition());
    list.AddHead(7);                            // usable again after emptying
    EXPECT_EQ(list.GetHeadPosition(), list.GetTailPosition());
}

TEST(CList, FindsByValueAndIndex)
{
    CList<int, int> list;
    for (int v : {5, 6, 5, 7})
        list.AddTail(v);
    const POSITION first = list.Find(5);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(list.GetHeadPosition(), first);
    // The search starts behind the given position, so it finds the second 5 at index 2 and not the
    // first one again.
    const POSITION second = list.Find(5, first);
    EXPECT_EQ(list.FindIndex(2), second);
    EXPECT_EQ(nullptr, list.Find(5, second));
    EXPECT_EQ(nullptr, list.Find(8));
    EXPECT_EQ(7, list.GetAt(list.FindIndex(3)));
    // Four elements have the indexes 0 to 3, so 4 is just past the end; it gives null, as a
    // negative index does.
    EXPECT_EQ(nullptr, list.FindIndex(4));
    EXPECT_EQ(nullptr, list.FindIndex(-1));

    CStringList names;
    names.AddTail(L"alpha");
    names.AddTail(CString(L"beta"));
    EXPECT_EQ(names.GetTailPosition(), names.Find(L"beta"));
    EXPECT_EQ(nullptr, names.Find(L"Beta"));
}

TEST(CList, AddsWholeListsInOrder)
{
    CList<int, int> list, other;
    list.AddTail(3);
    other.AddTail(1);
    other.AddTail(2);
    // The added list keeps its own order in front: 1, 2, 3 and not 2, 1, 3.
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1, 2}), Forward(list));
    // The list grows while it is also the source, so the walk must stop at the old tail: 5
    // elements become 10, then 20 below.
    list.AddTail(&list);                       // doubling itself terminates
    EXPECT_EQ(10, list.GetCount());
    list.AddHead(&list);
    EXPECT_EQ(20, list.GetCount());
    EXPECT_EQ(Forward(list), Backward(list));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(2, other.GetSize());
}

TEST(CList, PointerListsOwnNothing)
{
    int a = 1, b = 2;
    CPtrList list;
    list.AddTail(&a);
    list.AddTail(&b);
    EXPECT_EQ(&b, list.GetTail());
    EXPECT_EQ(list.GetTailPosition(), list.Find(&b));
    // Frees the nodes but not what they point to; a and b are local variables.
    list.RemoveAll();
    EXPECT_EQ(2, b);
}

} // namespace
