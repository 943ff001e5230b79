// Bytes to and from the byte safe arrays of automation calls.
#include "foundation/SafeArrayBytes.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SafeArrayBytes, RoundTripKeepsEveryByte)
{
    for (DWORD size : {0u, 1u, 255u, 70000u}) {
        std::vector<BYTE> data(size);
        for (DWORD i = 0; i < size; ++i)
            data[i] = (BYTE)(i * 7 + 3);
        SAFEARRAY* array = BytesToSafeArray(data.data(), size);
        ASSERT_NE(nullptr, array) << size;
        VARTYPE vt = VT_EMPTY;
        SafeArrayGetVartype(array, &vt);
        EXPECT_EQ(VT_UI1, vt);
        EXPECT_EQ(1u, SafeArrayGetDim(array));
        LONG lower = -1;
        SafeArrayGetLBound(array, 1, &lower);
        EXPECT_EQ(0, lower);

        DWORD length = 12345;
        BYTE* back = SafeArrayToBytes(array, length);
        ASSERT_NE(nullptr, back) << size;
        ASSERT_EQ(size, length);
        EXPECT_EQ(data, std::vector<BYTE>(back, back + length)) << size;
        delete[] back;
        SafeArrayDestroy(array);
    }
}

TEST(SafeArrayBytes, AnArrayThatCannotBeReadGivesNullAndLengthZero)
{
    DWORD length = 99;
    EXPECT_EQ(nullptr, SafeArrayToBytes(nullptr, length));
    EXPECT_EQ(0u, length);
}

namespace {
// An array of the type with the bounds; the data bytes of plain types count
// up from 1 (pointer types stay zeroed, so destroying them frees nothing).
SAFEARRAY* MakeArray(VARTYPE vt, std::vector<SAFEARRAYBOUND> bounds)
{
    SAFEARRAY* array = SafeArrayCreate(vt, static_cast<UINT>(bounds.size()), bounds.data());
    if (!array)
        return nullptr;
    void* data = nullptr;
    const bool bPlain = vt != VT_BSTR && vt != VT_VARIANT && vt != VT_UNKNOWN;
    if (bPlain && SUCCEEDED(SafeArrayAccessData(array, &data))) {
        ULONG total = SafeArrayGetElemsize(array);
        for (const SAFEARRAYBOUND& b : bounds)
            total *= b.cElements;
        for (ULONG i = 0; i < total; ++i)
            static_cast<BYTE*>(data)[i] = static_cast<BYTE>(i + 1);
        SafeArrayUnaccessData(array);
    }
    return array;
}
} // namespace

// Every element of every dimension at its element size, wherever the bounds
// start: never fewer bytes, and never bytes past the data.
TEST(SafeArrayBytes, CopiesEveryElementWhateverTheBoundsAndElementSize)
{
    const struct {
        const char* name;
        VARTYPE vt;
        std::vector<SAFEARRAYBOUND> bounds;
        DWORD bytes;
    } cases[] = {
        {"bytes from lower bound 1000", VT_UI1, {{4, 1000}}, 4},
        {"bytes from a negative lower bound", VT_UI1, {{3, -5}}, 3},
        {"four 32-bit integers", VT_I4, {{4, 0}}, 16},
        {"doubles from lower bound 1", VT_R8, {{2, 1}}, 16},
        {"two dimensions of bytes", VT_UI1, {{3, 0}, {2, 7}}, 6},
        {"no elements", VT_UI1, {{0, 10}}, 0},
    };
    for (const auto& c : cases) {
        SAFEARRAY* array = MakeArray(c.vt, c.bounds);
        ASSERT_NE(nullptr, array) << c.name;
        DWORD length = 12345;
        BYTE* bytes = SafeArrayToBytes(array, length);
        ASSERT_NE(nullptr, bytes) << c.name;
        EXPECT_EQ(c.bytes, length) << c.name;
        for (DWORD i = 0; i < length && i < c.bytes; ++i)
            ASSERT_EQ(static_cast<BYTE>(i + 1), bytes[i]) << c.name << " byte " << i;
        delete[] bytes;
        SafeArrayDestroy(array);
    }
}

// Strings and variants are pointers into other memory: refused, not copied.
TEST(SafeArrayBytes, RefusesElementsThatArePointers)
{
    for (VARTYPE vt : {VT_BSTR, VT_VARIANT, VT_UNKNOWN}) {
        SAFEARRAY* array = MakeArray(vt, {{2, 0}});
        ASSERT_NE(nullptr, array) << vt;
        DWORD length = 99;
        EXPECT_EQ(nullptr, SafeArrayToBytes(array, length)) << vt;
        EXPECT_EQ(0u, length) << vt;
        SafeArrayDestroy(array);
    }
}
