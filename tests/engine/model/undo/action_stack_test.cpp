// The bounded ring of actions behind Undo and Redo.
#include "engine/model/FOActionStack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Entries are addresses of the tests' own local integers, so results can be compared by identity.
// It also means the ring must not delete what it holds; entries it pushes out go back to the
// caller.
typedef CFOActionStack<int*, int*> Stack;
}

TEST(CFOActionStack, StartsEmptyWithoutCapacity)
{
    Stack s;
    EXPECT_EQ(-1, s.GetTop());
    EXPECT_EQ(0, s.GetCount());
    // Without a capacity the ring answers -1, not 0, and both Peek and Pop must cope with having
    // no slots.
    EXPECT_EQ(-1, s.GetCapacity());
    EXPECT_EQ(nullptr, s.Peek());
    EXPECT_EQ(nullptr, s.Pop());
}

TEST(CFOActionStack, PushesIntoSlotZeroFirstAndPopsNewestFirst)
{
    int a = 1, b = 2;
    Stack s;
    s.SetCapacity(4);
    EXPECT_EQ(nullptr, s.Push(&a));
    EXPECT_EQ(0, s.GetTop());
    EXPECT_EQ(nullptr, s.Push(&b));
    EXPECT_EQ(&b, s.Peek());
    EXPECT_EQ(&b, s.Pop());
    EXPECT_EQ(&a, s.Pop());
    // Popping from slot 0 wraps the top to the last slot.
    EXPECT_EQ(3, s.GetTop());
    // The top alone can't tell an empty ring from a full one, since 3 is also the top after four
    // pushes. Pop and Peek must therefore go by the count.
    EXPECT_EQ(nullptr, s.Pop());
    EXPECT_EQ(nullptr, s.Peek());
}

TEST(CFOActionStack, AFullRingPushesOutItsOldestEntry)
{
    std::vector<int> v(6);
    Stack s;
    s.SetCapacity(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nullptr, s.Push(&v[i]));
    // The four slots are taken, so the fifth push reuses slot 0 and returns its former entry,
    // v[0]. The sixth does the same with v[1], which leaves v[2] to v[5].
    EXPECT_EQ(&v[0], s.Push(&v[4]));
    EXPECT_EQ(&v[1], s.Push(&v[5]));
    EXPECT_EQ(4, s.GetCount());
    for (int i = 5; i >= 2; --i)
        EXPECT_EQ(&v[i], s.Pop());
    EXPECT_EQ(nullptr, s.Pop());
}

TEST(CFOActionStack, ShrinkingKeepsTheNewestAndHandsBackTheRest)
{
    std::vector<int> v(5);
    Stack s;
    s.SetCapacity(8);
    for (int& x : v)
        s.Push(&x);
    // Five entries shrink to two: v[0], v[1] and v[2] are handed back oldest first, while v[3] and
    // v[4] stay and still pop newest first.
    std::vector<int*> dropped;
    s.SetCapacity(2, &dropped);
    ASSERT_EQ(3u, dropped.size());
    EXPECT_EQ(&v[0], dropped[0]);
    EXPECT_EQ(&v[2], dropped[2]);
    EXPECT_EQ(&v[4], s.Pop());
    EXPECT_EQ(&v[3], s.Pop());
    EXPECT_EQ(nullptr, s.Pop());
}

TEST(CFOActionStack, ACapacityBelowOneIsRefused)
{
    int a = 0;
    Stack s;
    s.SetCapacity(3);
    s.Push(&a);
    // The refused call must leave both the old capacity and the stored entry as they were.
    s.SetCapacity(0);
    EXPECT_EQ(3, s.GetCapacity());
    EXPECT_EQ(&a, s.Peek());
}
