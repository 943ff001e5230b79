#include "framework/LoadArena.h"

#include <mimalloc.h>

#include <algorithm>
#include <system_error>

namespace {
const size_t kPage = 4096;
// Pages a thread takes at a time: large enough that the threads rarely meet
// on the shared cursor, small enough that they stay in step with the parse.
const size_t kChunk = 32 * kPage;
// The allocator takes the pages of a new block in steps of this size; the
// first page of each step shows whether it has been taken.
const size_t kStep = 64 * 1024;
// How far beyond the touched pages, and how sparsely, the helpers look for
// steps the allocator took when the touched ones show none (FindTaken).
const size_t kProbeWindow = 16u << 20;
const size_t kProbeStride = 4 * kStep;
// Helper threads beside the one that parses.
const unsigned kMostThreads = 3;

std::atomic<int> g_nArenas{0};

// Whether the allocator has written into the step at p: fresh memory reads
// as zeros, and the touches leave every byte as it was, so any other value
// in its first page was written by the allocator (a block's link in a free
// list, a page's header) or by its caller. The allocator starts a page of
// small blocks a block or a few into it, so the whole first page is read.
bool StepTaken(const BYTE* p)
{
    const unsigned long long* words = reinterpret_cast<const unsigned long long*>(p);
    for (size_t i = 0; i < kPage / sizeof *words; ++i)
        if (__atomic_load_n(words + i, __ATOMIC_RELAXED) != 0)
            return true;
    return false;
}
}

size_t CLoadArena::ArenaBytesFor(ULONGLONG nReadBytes, ULONGLONG nMachineBytes)
{
    if (nReadBytes < kSmallestRead)
        return 0;
    const ULONGLONG largest = std::min(kLargestArena, nMachineBytes / kMemoryPerArena);
    return static_cast<size_t>(std::min(nReadBytes, largest)) / kPage * kPage;
}

size_t CLoadArena::ArenaBytesFor(ULONGLONG nReadBytes)
{
    if (nReadBytes < kSmallestRead)
        return 0;
    // Asked of the system once: the machine's memory does not change while
    // the program runs.
    static const ULONGLONG machine = [] {
        MEMORYSTATUSEX status = {sizeof status};
        return ::GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
    }();
    return ArenaBytesFor(nReadBytes, machine);
}

CLoadArena::CLoadArena(ULONGLONG nReadBytes)
{
    // A read after the program's share of arenas asks the system for nothing.
    if (g_nArenas.load() >= kMostArenas)
        return;
    const size_t bytes = ArenaBytesFor(nReadBytes);
    const unsigned cores = std::thread::hardware_concurrency();
    // On one processor another thread's touches only take turns with the parse.
    if (bytes == 0 || cores < 2)
        return;
    if (g_nArenas.fetch_add(1) >= kMostArenas) {
        g_nArenas.fetch_sub(1);
        return;
    }
    // Committed from the start and never given back by the allocator, so
    // that a touch always meets committed memory.
    mi_arena_id_t id = 0;
    if (mi_reserve_os_memory_ex(bytes, true, false, false, &id) != 0) {
        g_nArenas.fetch_sub(1);
        return;
    }
    size_t size = 0;
    m_pStart = static_cast<BYTE*>(mi_arena_area(id, &size));
    if (!m_pStart)
        return;
    m_nArenaBytes = std::min(bytes, size);
    HoldHeapRoom();
    const unsigned threads = std::min(kMostThreads, cores - 1);
    try {
        for (unsigned i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { TouchPages(); });
    } catch (const std::system_error&) {
        // The threads that started do the work; the parse touches the rest.
    }
}

CLoadArena::~CLoadArena()
{
    Stop();
}

void CLoadArena::Stop()
{
    m_bStop.store(true, std::memory_order_relaxed);
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    ReleaseHeapRoom();
}

void CLoadArena::HoldHeapRoom()
{
    // The allocator fills the room left in this thread's own blocks before
    // it takes a new one from the arena, and that room is as fresh as the
    // arena but out of the helpers' reach. Blocks of a megabyte take it up
    // until one lands in the arena; the allocator writes only their first
    // word. Room beyond a few dozen megabytes is memory an earlier read gave
    // back, warm already: it is left to the read.
    while (m_nHeld < kMostHeld) {
        void* p = mi_malloc(kHeldBlock);
        if (!p)
            break;
        if (InArena(p)) {
            mi_free(p);
            return;
        }
        m_held[m_nHeld++] = p;
    }
    ReleaseHeapRoom();
}

void CLoadArena::ReleaseHeapRoom()
{
    while (m_nHeld > 0)
        mi_free(m_held[--m_nHeld]);
}

bool CLoadArena::InArena(const void* p) const
{
    const BYTE* at = static_cast<const BYTE*>(p);
    return m_pStart && at >= m_pStart && at < m_pStart + m_nArenaBytes;
}

size_t CLoadArena::GetTouchedBytes() const
{
    return std::min(m_nNext.load(), m_nArenaBytes);
}

size_t CLoadArena::GetTakenBytes() const
{
    return m_nTaken.load();
}

void CLoadArena::FindTaken()
{
    // Pages already touched are read first: reading one costs no fault,
    // where a read of a fresh page maps a page of zeros that the next write
    // must replace. The pieces the helpers took last may still be in
    // progress.
    const size_t claimed = GetTouchedBytes();
    const size_t inProgress = kMostThreads * kChunk;
    const size_t touched = claimed > inProgress ? (claimed - inProgress) / kStep * kStep : 0;
    size_t taken = m_nTaken.load();
    const size_t before = taken;
    for (size_t at = taken; at < touched; at += kStep)
        if (StepTaken(m_pStart + at))
            taken = at + kStep;
    // A block the allocator handed out that the parse has not written yet
    // (an array that fills as the read goes on) reads as zeros over its
    // whole length. Longer than the touched steps reach past what was
    // taken (the lead less the pieces in progress), it hid the steps the
    // parse wrote beyond it, and the helpers stopped for the rest of the
    // read: a page of a million strokes met fresh memory from half of what
    // it filled on. So when the touched steps show nothing new, a window beyond them
    // is looked at, one page in kProbeStride: a read there maps a page of
    // zeros that the next write replaces, taken by a helper, not the parse.
    if (taken == before)
        for (size_t at = touched + kProbeStride; at < std::min(touched + kProbeWindow, m_nArenaBytes);
             at += kProbeStride)
            if (StepTaken(m_pStart + at)) {
                taken = at + kStep;
                break;
            }
    size_t known = m_nTaken.load();
    while (taken > known && !m_nTaken.compare_exchange_weak(known, taken)) {
    }
}

void CLoadArena::TouchPages()
{
    // In address order, which is the order in which the allocator hands out
    // the arena's blocks and the pages inside them, and never more than a
    // short lead beyond what the allocator has taken: pages touched and
    // never filled would be memory the read did not need.
    while (!m_bStop.load(std::memory_order_relaxed)) {
        size_t from = m_nNext.load();
        if (from >= m_nArenaBytes)
            return;
        if (from >= m_nTaken.load() + kLead) {
            FindTaken();
            if (from >= m_nTaken.load() + kLead)
                ::Sleep(1);
            continue;
        }
        if (!m_nNext.compare_exchange_weak(from, from + kChunk))
            continue;
        const size_t to = std::min(from + kChunk, m_nArenaBytes);
        for (size_t at = from; at < to; at += kPage)
            __atomic_fetch_or(m_pStart + at, static_cast<BYTE>(0), __ATOMIC_RELAXED);
    }
}
