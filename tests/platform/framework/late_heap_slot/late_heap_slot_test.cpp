// The allocator in a process whose first 64 TLS slots are taken before it
// starts: its default-heap slot is then one of the expansion slots, read
// through TlsGetValue. The process's very first allocation also comes before
// the allocator's own start-up (from the loader's process-attach callback).
#include "../ThreadHeapSupport.h"

#include <gtest/gtest.h>

#include <mimalloc.h>
#include <windows.h>

#include <memory>
#include <vector>

// The slot the allocator keeps each thread's default heap in.
extern "C" DWORD _mi_heap_default_slot;

namespace {

const DWORD kCode = 0x5EED1E57u;

struct EarlyAllocation
{
    bool ran = false;
    bool fromAllocator = false;
    DWORD afterNew = 0;
    DWORD afterDelete = 0;
    DWORD lastTaken = TLS_OUT_OF_INDEXES;
};
EarlyAllocation g_early;

// Takes TLS slots until one beyond the first 64 was given out, then makes the
// process's first allocation, then gives the slots back.
void NTAPI OnProcessEvent(void*, DWORD reason, void*)
{
    if (reason != DLL_PROCESS_ATTACH)
        return;
    static DWORD taken[TLS_MINIMUM_AVAILABLE + 1];
    size_t n = 0;
    while (n < std::size(taken)) {
        const DWORD slot = TlsAlloc();
        if (slot == TLS_OUT_OF_INDEXES)
            break;
        taken[n++] = slot;
        g_early.lastTaken = slot;
        if (slot >= TLS_MINIMUM_AVAILABLE)
            break;
    }
    SetLastError(kCode);
    void* p = ::operator new(100);
    g_early.afterNew = GetLastError();
    g_early.fromAllocator = mi_is_in_heap_region(p);
    SetLastError(kCode);
    ::operator delete(p);
    g_early.afterDelete = GetLastError();
    g_early.ran = true;
    for (size_t i = 0; i < n; ++i)
        TlsFree(taken[i]);
}

} // namespace

// Listed for the loader, which calls it before the program's start-up code.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK qv_lateHeapSlotProcessEvent =
    OnProcessEvent;

namespace {

TEST(LateHeapSlotTest, TheFirstAllocationComesBeforeStartUpAndGetsAnExpansionSlot)
{
    ASSERT_TRUE(g_early.ran);
    EXPECT_GE(g_early.lastTaken, static_cast<DWORD>(TLS_MINIMUM_AVAILABLE));
    EXPECT_GT(_mi_heap_default_slot, static_cast<DWORD>(TLS_MINIMUM_AVAILABLE));
    EXPECT_NE(_mi_heap_default_slot, TLS_OUT_OF_INDEXES);
    EXPECT_TRUE(g_early.fromAllocator);
    EXPECT_EQ(g_early.afterNew, kCode);
    EXPECT_EQ(g_early.afterDelete, kCode);
}

TEST(LateHeapSlotTest, ThreadsKeepHeapsOfTheirOwnAndTheLastError)
{
    const int nThreads = 8;
    std::vector<mi_heap_t*> heaps(nThreads);
    std::vector<int> good(nThreads);
    RunThreadsTogether(nThreads, [&](int t) {
        heaps[t] = mi_heap_get_default();
        for (int i = 0; i < 2000; ++i) {
            SetLastError(kCode + static_cast<DWORD>(i));
            std::unique_ptr<int[]> p(new int[1 + i % 50]);
            const bool kept = GetLastError() == kCode + static_cast<DWORD>(i);
            good[t] += (kept && mi_heap_check_owned(heaps[t], p.get())) ? 1 : 0;
        }
    });
    ExpectHeapsOfTheirOwn(heaps);
    for (int t = 0; t < nThreads; ++t)
        EXPECT_EQ(good[t], 2000) << "thread " << t;
}

} // namespace
