// The allocator behind operator new and delete as threads see it: each thread
// finds its own heap on every allocation, ended threads hand their memory on
// to new ones, allocations while a thread ends still work, and the caller's
// last error survives every call.
#include "ThreadHeapSupport.h"
#include "framework/ThreadLocalObject.h"

#include <gtest/gtest.h>

#include <mimalloc.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Writes a pattern that names the block's owner and size, so that a block
// handed out twice, or freed and reused while still held, shows up.
void Fill(unsigned char* p, size_t n, unsigned seed)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = static_cast<unsigned char>(seed * 31u + i * 7u);
}

bool Holds(const unsigned char* p, size_t n, unsigned seed)
{
    for (size_t i = 0; i < n; ++i) {
        if (p[i] != static_cast<unsigned char>(seed * 31u + i * 7u))
            return false;
    }
    return true;
}

struct Block
{
    unsigned char* p;
    size_t n;
    unsigned seed;
};

// Sizes from the smallest bins through a large one and a huge one (the last
// comes straight from the system).
const size_t kSizes[] = {1, 8, 24, 100, 256, 1000, 4000, 70000, 600000, 40u << 20};

struct LastErrorRun
{
    std::vector<DWORD> afterNew, afterDelete;
    bool fromAllocator = true;
};

// Runs new and delete for every size with a last error set just before;
// in a thread of its own, the first call is the thread's first allocation.
void KeepLastError(LastErrorRun& run, DWORD code)
{
    for (size_t n : kSizes) {
        SetLastError(code);
        unsigned char* p = new unsigned char[n];
        run.afterNew.push_back(GetLastError());
        run.fromAllocator = run.fromAllocator && mi_is_in_heap_region(p);
        p[0] = 1;
        p[n - 1] = 2;
        SetLastError(code);
        delete[] p;
        run.afterDelete.push_back(GetLastError());
    }
}

DWORD WINAPI KeepLastErrorInThread(void* param)
{
    // Records into storage the parent made, so the thread's first
    // allocation is the one made for the first size.
    auto* run = static_cast<LastErrorRun*>(param);
    run->afterNew.reserve(std::size(kSizes));
    KeepLastError(*run, 0x2A5C3E1u);
    return 0;
}

TEST(ThreadHeapTest, NewAndDeleteKeepTheCallersLastError)
{
    const DWORD code = 0x2A5C3E1u;
    struct Case
    {
        const char* where;
        bool ownThread;
    };
    const Case cases[] = {{"an initialized thread", false}, {"a thread's first allocations", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        LastErrorRun run;
        if (c.ownThread) {
            run.afterDelete.reserve(std::size(kSizes));
            HANDLE thread = CreateThread(nullptr, 0, KeepLastErrorInThread, &run, 0, nullptr);
            ASSERT_NE(thread, nullptr);
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        } else {
            KeepLastError(run, code);
        }
        EXPECT_TRUE(run.fromAllocator);
        ASSERT_EQ(run.afterNew.size(), std::size(kSizes));
        for (size_t i = 0; i < std::size(kSizes); ++i) {
            SCOPED_TRACE(testing::Message() << kSizes[i] << " bytes");
            EXPECT_EQ(run.afterNew[i], code);
            EXPECT_EQ(run.afterDelete[i], code);
        }
    }
}

TEST(ThreadHeapTest, EachThreadAllocatesFromAHeapOfItsOwn)
{
    const int nThreads = 12;
    std::vector<mi_heap_t*> heaps(nThreads);
    std::vector<int> owned(nThreads), stable(nThreads);
    RunThreadsTogether(nThreads, [&](int t) {
        heaps[t] = mi_heap_get_default();
        for (int i = 0; i < 1000; ++i) {
            std::unique_ptr<long long[]> p(new long long[1 + i % 40]);
            owned[t] += mi_heap_check_owned(heaps[t], p.get()) ? 1 : 0;
            stable[t] += mi_heap_get_default() == heaps[t] ? 1 : 0;
        }
    });
    ExpectHeapsOfTheirOwn(heaps);
    for (int t = 0; t < nThreads; ++t) {
        SCOPED_TRACE(testing::Message() << "thread " << t);
        EXPECT_EQ(owned[t], 1000);
        EXPECT_EQ(stable[t], 1000);
    }
}

// Blocks a thread leaves behind for the next generation of threads to check
// and free.
class CHandOver
{
public:
    void Put(std::vector<Block>&& blocks)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Block& b : blocks)
            m_blocks.push_back(b);
        blocks.clear();
    }
    std::vector<Block> TakeSome(size_t count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        count = std::min(count, m_blocks.size());
        std::vector<Block> taken(m_blocks.end() - static_cast<ptrdiff_t>(count), m_blocks.end());
        m_blocks.resize(m_blocks.size() - count);
        return taken;
    }
    std::vector<Block> TakeAll() { return TakeSome(SIZE_MAX); }

private:
    std::mutex m_mutex;
    std::vector<Block> m_blocks;
};

CHandOver g_handOver;
std::atomic<int> g_damaged{0};
std::atomic<int> g_endingAllocations{0};

bool CheckAndFree(const Block& b)
{
    const bool ok = Holds(b.p, b.n, b.seed);
    delete[] b.p;
    return ok;
}

// Work done while a thread ends: allocates, fills and frees, and frees a block
// another thread left. Runs from a per-thread object's destructor (a
// fiber-local slot's callback, like the allocator's own clean-up of the
// thread) and from the loader's thread-detach notification.
void EndingWork(unsigned seed, const Block& left)
{
    std::vector<std::unique_ptr<unsigned char[]>> scratch;
    for (size_t i = 0; i < 64; ++i) {
        const size_t n = 16 + i * 24;
        scratch.emplace_back(new unsigned char[n]);
        Fill(scratch.back().get(), n, seed + static_cast<unsigned>(i));
    }
    bool ok = true;
    for (size_t i = 0; i < scratch.size(); ++i)
        ok = ok && Holds(scratch[i].get(), 16 + i * 24, seed + static_cast<unsigned>(i));
    if (left.p != nullptr)
        ok = CheckAndFree(left) && ok;
    if (!ok)
        ++g_damaged;
    ++g_endingAllocations;
}

struct CEndingWork
{
    unsigned seed = 0;
    Block left{};
    ~CEndingWork()
    {
        if (seed != 0)
            EndingWork(seed, left);
    }
};

// What the detach notification does for a thread, in a TLS slot of its own
// (a thread_local's storage may be gone by the time the notification comes).
DWORD DetachSlot()
{
    static const DWORD slot = TlsAlloc();
    return slot;
}

void NTAPI OnThreadEvent(void*, DWORD reason, void*)
{
    if (reason != DLL_THREAD_DETACH || DetachSlot() == TLS_OUT_OF_INDEXES)
        return;
    std::unique_ptr<CEndingWork> work(static_cast<CEndingWork*>(TlsGetValue(DetachSlot())));
    TlsSetValue(DetachSlot(), nullptr);
}

} // namespace

// A thread-detach callback of this program (the loader calls each listed one).
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK qv_allocatorTestThreadEvent =
    OnThreadEvent;

namespace {

// One thread of a generation: frees part of what the last generation left,
// allocates many blocks, frees half, leaves the rest for the next (and, when
// asked, two for its own end).
void Generation(unsigned seed, bool workAtEnd)
{
    int damaged = 0;
    for (const Block& b : g_handOver.TakeSome(1500))
        damaged += CheckAndFree(b) ? 0 : 1;
    std::vector<Block> mine;
    for (unsigned i = 0; i < 3000; ++i) {
        const size_t n = 8 + (i * 37u) % 700;
        Block b{new unsigned char[n], n, seed * 4096u + i};
        Fill(b.p, b.n, b.seed);
        mine.push_back(b);
    }
    std::vector<Block> left;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (i % 2 == 0)
            damaged += CheckAndFree(mine[i]) ? 0 : 1;
        else
            left.push_back(mine[i]);
    }
    if (workAtEnd) {
        // This thread's object frees one more when the thread ends, and the
        // detach notification another.
        CEndingWork& ending = ThreadLocalObject<CEndingWork>::Get();
        ending.seed = seed;
        ending.left = left.back();
        left.pop_back();
        std::unique_ptr<CEndingWork> detach(new CEndingWork);
        detach->seed = seed + 0x10000u;
        detach->left = left.back();
        left.pop_back();
        if (TlsSetValue(DetachSlot(), detach.get()))
            detach.release();
    }
    g_handOver.Put(std::move(left));
    g_damaged += damaged;
}

size_t CommittedBytes()
{
    size_t elapsed, user, system, rss, peakRss, commit, peakCommit, faults;
    mi_process_info(&elapsed, &user, &system, &rss, &peakRss, &commit, &peakCommit, &faults);
    return commit;
}

// Runs generations of threads one after another; returns the damaged blocks
// found and the largest memory the allocator held after a generation.
struct GenerationsRun
{
    int damaged = 0;
    size_t afterFirst = 0;
    size_t largest = 0;
};

GenerationsRun RunGenerations(int nGenerations, int nThreads, bool workAtEnd)
{
    g_damaged = 0;
    g_endingAllocations = 0;
    GenerationsRun run;
    for (int g = 0; g < nGenerations; ++g) {
        std::vector<std::thread> threads;
        for (int t = 0; t < nThreads; ++t)
            threads.emplace_back(Generation, static_cast<unsigned>(1 + g * nThreads + t), workAtEnd);
        for (std::thread& t : threads)
            t.join();
        mi_collect(false);
        const size_t commit = CommittedBytes();
        if (g == 0)
            run.afterFirst = commit;
        run.largest = std::max(run.largest, commit);
    }
    for (const Block& b : g_handOver.TakeAll())
        run.damaged += CheckAndFree(b) ? 0 : 1;
    run.damaged += g_damaged.load();
    return run;
}

TEST(ThreadHeapTest, ThreadsThatEndHandTheirMemoryToNewThreads)
{
    const GenerationsRun run = RunGenerations(40, 8, false);
    EXPECT_EQ(run.damaged, 0);
    // Each generation holds about 3 MB at its end; had ended threads kept
    // their memory, 40 generations would hold forty times that.
    EXPECT_GT(run.afterFirst, 0u);
    EXPECT_LT(run.largest, run.afterFirst * 4) << "after the first generation " << run.afterFirst;
}

TEST(ThreadHeapTest, AThreadThatEndsCanStillAllocateAndFree)
{
    const int nGenerations = 6;
    const int nThreads = 8;
    const GenerationsRun run = RunGenerations(nGenerations, nThreads, true);
    EXPECT_EQ(run.damaged, 0);
    EXPECT_EQ(g_endingAllocations.load(), 2 * nGenerations * nThreads);
}

} // namespace
