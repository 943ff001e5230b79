// Every C++ allocation of a program goes to mimalloc, and nothing else does:
// the C runtime's malloc (and what it hands out, as _wcsdup does) stays its
// own, so a block is always freed by the allocator that made it.
#include "framework/String.h"

#include <gtest/gtest.h>
#include <mimalloc.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
struct alignas(64) Wide
{
    char bytes[64];
};
}

TEST(ProgramAllocator, CppAllocationsComeFromMimalloc)
{
    std::unique_ptr<int> one(new int(7));
    std::unique_ptr<int[]> many(new int[1000]);
    std::unique_ptr<int> quiet(new (std::nothrow) int(3));
    std::unique_ptr<Wide> aligned(new Wide);
    std::vector<POINT> points(50);
    std::wstring text(100, L'x');
    CString caption(L"a caption long enough to leave the string's own small buffer");
    const void* blocks[] = {one.get(), many.get(), quiet.get(), aligned.get(), points.data(), text.data(),
                            caption.GetString()};
    for (const void* p : blocks)
        EXPECT_TRUE(mi_is_in_heap_region(p)) << p;
    EXPECT_EQ(0u, reinterpret_cast<UINT_PTR>(aligned.get()) % 64);
}

TEST(ProgramAllocator, TheCRuntimeKeepsItsOwnBlocks)
{
    void* p = std::malloc(100);
    wchar_t* copy = _wcsdup(L"handed out by the C runtime");
    ASSERT_NE(nullptr, p);
    ASSERT_NE(nullptr, copy);
    EXPECT_FALSE(mi_is_in_heap_region(p));
    EXPECT_FALSE(mi_is_in_heap_region(copy));
    EXPECT_STREQ(L"handed out by the C runtime", copy);
    std::free(copy);
    std::free(p);
}
