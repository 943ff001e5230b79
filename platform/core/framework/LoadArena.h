// CLoadArena: memory made resident for a large read while the read runs.
//
// Reading a document of many shapes is mostly first writes to memory nobody
// used before: each new 4 KiB page costs the system a fault (many
// microseconds on a virtual machine), taken one after another by the thread
// that parses. Faults on different pages can be taken by several threads at
// once. So before a large read the reader hands the allocator a block of
// memory sized from the read's length, and a few short-lived threads touch
// its pages in the order the allocator hands them out, a short lead ahead of
// what the allocator has taken of it; the parse then finds them resident.
// While the read runs, the room left in the reading thread's heap is held,
// so that what the read allocates comes from the arena.
//
// A touch is a locked "or 0" into one byte of a page: it makes the page
// resident and cannot change a byte the allocator may already have handed
// out. The lead bounds what a read can leave touched and never filled, so an
// open makes hardly more memory resident than it fills; small reads get
// nothing. The allocator keeps the block for the program's life (it serves
// later allocations as any other memory) and never gives its pages back to
// the system, so a touch can never meet memory that is not committed. The
// threads stop and are joined when the read ends (Stop or destruction):
// nothing is touched after that.
#pragma once

#include "framework/Types.h"

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

class CLoadArena
{
public:
    // Reads shorter than this get no arena: their pages are few.
    static constexpr ULONGLONG kSmallestRead = 16ull << 20;
    // Arenas stay with the allocator for the program's life: a program
    // warms its first large reads (the profile it starts with, say); later
    // reads reuse the memory earlier ones gave back.
    static constexpr int kMostArenas = 2;
    // The largest arena: the allocator keeps an arena's memory committed for
    // the program's life (resident only where it was touched), so a larger
    // read warms only its first part. Loaded strokes take a little less
    // memory than their stored bytes (a page of a million strokes stores
    // 775 MB and fills 723 MB of its arena), so an arena of the read's
    // length holds what the read fills. It is also at most a
    // kMemoryPerArena-th of the machine's memory.
    static constexpr ULONGLONG kLargestArena = 1024ull << 20;
    static constexpr ULONGLONG kMemoryPerArena = 4;

    // Starts warming memory for a read of nReadBytes (the file's length
    // from the read position on). Does nothing for a small read, when the
    // program has given the allocator its share of arenas already, or when
    // the system refuses the memory.
    explicit CLoadArena(ULONGLONG nReadBytes);
    ~CLoadArena();
    CLoadArena(const CLoadArena&) = delete;
    CLoadArena& operator=(const CLoadArena&) = delete;

    // The memory handed to the allocator for a read of nReadBytes on a
    // machine of nMachineBytes: 0 below the smallest read, else the read's
    // length in whole pages, at most the largest arena and a share of the
    // machine's memory. It is only reserved for the allocator: a page of it
    // is made resident when the allocator is about to fill it, or when the
    // parse fills it.
    static size_t ArenaBytesFor(ULONGLONG nReadBytes, ULONGLONG nMachineBytes);
    // The same on this machine.
    static size_t ArenaBytesFor(ULONGLONG nReadBytes);

    // How far ahead of what the allocator has taken of the arena the pages
    // are touched: the most a read can leave touched and never filled.
    static constexpr size_t kLead = 1u << 20;

    // Ends the touching, joins the threads and gives the heap its room
    // back; the memory stays with the allocator. Called by the destructor.
    void Stop();

    // The block handed to the allocator (null when none was), its bytes, the
    // bytes from its start that have been touched, and the bytes the
    // allocator has been seen to take.
    const void* GetStart() const { return m_pStart; }
    size_t GetArenaBytes() const { return m_nArenaBytes; }
    size_t GetTouchedBytes() const;
    size_t GetTakenBytes() const;

    // Whether p lies in the arena.
    bool InArena(const void* p) const;

private:
    // Blocks that hold the room of the reading thread's heap while the read
    // runs, so that what the read allocates comes from the arena.
    static constexpr size_t kHeldBlock = 1u << 20;
    static constexpr int kMostHeld = 48;

    void TouchPages();
    void FindTaken();
    void HoldHeapRoom();
    void ReleaseHeapRoom();

    BYTE* m_pStart = nullptr;
    size_t m_nArenaBytes = 0;
    std::atomic<size_t> m_nNext{0};
    std::atomic<size_t> m_nTaken{0};
    std::atomic<bool> m_bStop{false};
    std::vector<std::thread> m_threads;
    void* m_held[kMostHeld] = {};
    int m_nHeld = 0;
};
