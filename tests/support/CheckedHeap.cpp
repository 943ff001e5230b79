/*
 * Replaces the global operator new and delete so that C++ allocations come from one private
 * Windows heap. The plain, array, sized and nothrow forms end in HeapNew and HeapDelete; the
 * align_val_t forms go through a second pair that wraps these. Failed frees are counted instead of
 * stopping the program, and HeapProblem later reports that count or a failed validation of the
 * heap.
 */
#include "CheckedHeap.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <new>

namespace {

HANDLE g_heap = nullptr;
std::atomic<unsigned long> g_badFrees{0};

HANDLE Heap()
{
    // Created on first use, because static constructors elsewhere may allocate before main.
    if (g_heap == nullptr)
        g_heap = ::HeapCreate(0, 0, 0);
    return g_heap;
}

void* HeapNew(size_t n)
{
    // A request for 0 bytes takes 1, so it still gets a block of its own.
    return ::HeapAlloc(Heap(), 0, n != 0 ? n : 1);
}

void HeapDelete(void* p)
{
    if (p != nullptr && !::HeapFree(Heap(), 0, p))
        ++g_badFrees;
}

// Aligned blocks keep the heap block's address just before themselves.
void* HeapNewAligned(size_t n, size_t align)
{
    BYTE* raw = static_cast<BYTE*>(HeapNew(n + align + sizeof(void*)));
    if (raw == nullptr)
        return nullptr;
    // Room for the pointer is added before rounding up: with 8-byte pointers, raw 0x1010 and align
    // 32 give 0x1037, masked to 0x1020, and raw is stored at 0x1018. The mask needs align to be a
    // power of two.
    UINT_PTR at = (reinterpret_cast<UINT_PTR>(raw) + sizeof(void*) + align - 1) & ~(UINT_PTR(align) - 1);
    reinterpret_cast<void**>(at)[-1] = raw;
    return reinterpret_cast<void*>(at);
}

void HeapDeleteAligned(void* p)
{
    // Null has no stored address before it to read.
    if (p != nullptr)
        HeapDelete(static_cast<void**>(p)[-1]);
}

} // namespace

void* operator new(size_t n)
{
    if (void* p = HeapNew(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n)
{
    return operator new(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return HeapNew(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return HeapNew(n); }
void operator delete(void* p) noexcept { HeapDelete(p); }
void operator delete[](void* p) noexcept { HeapDelete(p); }
void operator delete(void* p, size_t) noexcept { HeapDelete(p); }
void operator delete[](void* p, size_t) noexcept { HeapDelete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { HeapDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { HeapDelete(p); }
void* operator new(size_t n, std::align_val_t a)
{
    if (void* p = HeapNewAligned(n, size_t(a)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n, std::align_val_t a)
{
    return operator new(n, a);
}
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return HeapNewAligned(n, size_t(a)); }
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return HeapNewAligned(n, size_t(a));
}
void operator delete(void* p, std::align_val_t) noexcept { HeapDeleteAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { HeapDeleteAligned(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { HeapDeleteAligned(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { HeapDeleteAligned(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { HeapDeleteAligned(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { HeapDeleteAligned(p); }

namespace fuzz {

const char* HeapProblem()
{
    if (!::HeapValidate(Heap(), 0, nullptr))
        return "heap damaged";
    // The count is never reset, so one bad free is reported by every later call too.
    if (g_badFrees != 0)
        return "a block freed twice or never allocated";
    return nullptr;
}

} // namespace fuzz
