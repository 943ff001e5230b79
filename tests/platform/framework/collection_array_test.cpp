/*
 * Exercises the growable arrays: inserting, removing, padding, copying and passing an array or one
 * of its own elements back to itself. A table of single edits runs against the same four starting
 * values and compares the whole contents afterwards. Further tests cover arguments that live
 * inside the array's own buffer and the accessors that reach the same storage.
 */
#include "framework/Array.h"
#include "framework/StringCollections.h"
#include "framework/ValueArrays.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// Copies the elements through the raw buffer, so a comparison also checks that they lie next to
// each other. An empty array gives an empty vector.
std::vector<int> Contents(const CArray<int, int>& a)
{
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

void Fill(CArray<int, int>& a, std::initializer_list<int> values)
{
    a.RemoveAll();
    for (int v : values)
        a.Add(v);
}

TEST(CArray, InsertAndRemoveShiftTheRest)
{
    struct Case { const char* what; std::function<void(CArray<int, int>&)> edit; std::vector<int> expected; };
    // Every row starts from {0, 1, 2, 3}. Inserting two 5s at index 6, for example, first fills
    // indexes 4 and 5 with zero and ends at size 8.
    const Case cases[] = {
        {"insert at front", [](CArray<int, int>& a) { a.InsertAt(0, 9); }, {9, 0, 1, 2, 3}},
        {"insert three in middle", [](CArray<int, int>& a) { a.InsertAt(2, 7, 3); }, {0, 1, 7, 7, 7, 2, 3}},
        {"insert at end", [](CArray<int, int>& a) { a.InsertAt(4, 5); }, {0, 1, 2, 3, 5}},
        {"insert past end pads with zero", [](CArray<int, int>& a) { a.InsertAt(6, 5, 2); }, {0, 1, 2, 3, 0, 0, 5, 5}},
        {"remove first", [](CArray<int, int>& a) { a.RemoveAt(0); }, {1, 2, 3}},
        {"remove two in middle", [](CArray<int, int>& a) { a.RemoveAt(1, 2); }, {0, 3}},
        {"remove last", [](CArray<int, int>& a) { a.RemoveAt(3); }, {0, 1, 2}},
        {"remove all by range", [](CArray<int, int>& a) { a.RemoveAt(0, 4); }, {}},
        {"insert array in middle", [](CArray<int, int>& a) {
             CArray<int, int> other; other.Add(8); other.Add(9);
             a.InsertAt(1, &other);
         }, {0, 8, 9, 1, 2, 3}},
        {"insert itself", [](CArray<int, int>& a) { a.InsertAt(2, &a); }, {0, 1, 0, 1, 2, 3, 2, 3}},
        {"insert array past end", [](CArray<int, int>& a) {
             // Index 5 is one past the next free slot of the four elements, so slot 4 is padded
             // with zero and the 8 lands at 5.
             CArray<int, int> other; other.Add(8);
             a.InsertAt(5, &other);
         }, {0, 1, 2, 3, 0, 8}},
        {"set at grow pads", [](CArray<int, int>& a) { a.SetAtGrow(6, 4); }, {0, 1, 2, 3, 0, 0, 4}},
        {"set at grow in range", [](CArray<int, int>& a) { a.SetAtGrow(1, 4); }, {0, 4, 2, 3}},
        {"append itself", [](CArray<int, int>& a) { EXPECT_EQ(4, a.Append(a)); }, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"shrink", [](CArray<int, int>& a) { a.SetSize(2); }, {0, 1}},
        {"grow zeroes", [](CArray<int, int>& a) { a.SetSize(6, 32); }, {0, 1, 2, 3, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // A new array for each row keeps one edit from affecting the next.
        CArray<int, int> a;
        Fill(a, {0, 1, 2, 3});
        c.edit(a);
        EXPECT_EQ(c.expected, Contents(a)) << c.what;
        // The size is cast to a signed type before the subtraction, so the row that removes
        // everything expects -1 and not a huge unsigned number.
        EXPECT_EQ(static_cast<INT_PTR>(c.expected.size()) - 1, a.GetUpperBound()) << c.what;
    }
}

TEST(CArray, AddingItsOwnElementSurvivesReallocation)
{
    CStringArray a;
    a.Add(L"first");
    for (int i = 0; i < 200; ++i)
        a.Add(a[0]);                       // the argument lives in the old buffer
    // The argument is the last element of the very array being shifted, so its value has to be
    // secured before elements move.
    a.InsertAt(0, a[a.GetUpperBound()], 50);
    a.SetAtGrow(400, a[10]);
    // 1 + 200 + 50 gives 251 equal strings at 0 to 250. Setting index 400 makes the size 401 and
    // leaves 251 to 399 empty.
    ASSERT_EQ(401, a.GetSize());
    for (INT_PTR i = 0; i < 251; ++i)
        ASSERT_STREQ(L"first", a[i]) << i;
    EXPECT_TRUE(a[300].IsEmpty());
    EXPECT_STREQ(L"first", a[400]);
}

TEST(CArray, AccessorsShareStorage)
{
    CDWordArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(-1, a.GetUpperBound());
    a.SetSize(3);
    a[0] = 10;
    a.ElementAt(1) = 20;
    a.SetAt(2, 30);
    // Writes through the raw pointer, turning the 30 into 31, which the accessors below must see.
    a.GetData()[2] += 1;
    EXPECT_EQ(3, a.GetCount());
    EXPECT_EQ(10u, a.GetAt(0));
    EXPECT_EQ(20u, a[1]);
    EXPECT_EQ(31u, a.ElementAt(2));

    CDWordArray copy;
    copy.Add(99);
    // Copy replaces the old contents: the 99 is gone and the size is 3, not 4.
    copy.Copy(a);
    EXPECT_EQ(3, copy.GetSize());
    EXPECT_EQ(31u, copy[2]);
    // Copying onto itself must not empty the array before reading from it.
    copy.Copy(copy);
    EXPECT_EQ(3, copy.GetSize());
    // Giving back spare capacity may move the buffer, but the elements have to survive.
    copy.FreeExtra();
    EXPECT_EQ(31u, copy[2]);
    copy.RemoveAll();
    EXPECT_TRUE(copy.IsEmpty());

    CStringArray strings;
    strings.Add(L"x");
    strings.SetAt(0, L"y");
    strings.InsertAt(0, L"w");
    EXPECT_STREQ(L"w", strings[0]);
    EXPECT_STREQ(L"y", strings[1]);
}

} // namespace
