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
