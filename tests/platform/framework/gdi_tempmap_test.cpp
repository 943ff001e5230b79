// Temporary wrappers from FromHandle: one per handle and thread, deleted at
// idle time (DeleteTempMap) or when their thread ends, never taking the
// handle with them.
#include "framework/DC.h"
#include "framework/GdiObjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

// The temporaries are made inside the framework, so the only way to see one
// go is to watch the heap: while g_watched is set, operator delete notes
// whether it freed that address.
namespace {
std::atomic<void*> g_watched{nullptr};
std::atomic<bool> g_watchedFreed{false};

void NoteFree(void* p)
{
    if (p != nullptr && p == g_watched.load())
        g_watchedFreed = true;
}

void Watch(void* p)
{
    g_watchedFreed = false;
    g_watched = p;
}

bool WatchedFreed()
{
    bool freed = g_watchedFreed;
    g_watched = nullptr;
    return freed;
}
} // namespace

void* operator new(std::size_t size)
{
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    NoteFree(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    NoteFree(p);
    std::free(p);
}

TEST(GdiTempMapTest, TemporaryObjectGoesAwayAtIdleButTheHandleStays)
{
    HPEN hPen = ::CreatePen(PS_DOT, 1, 0);
    CPen* temp = CPen::FromHandle(hPen);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CPen::FromHandle(hPen), temp);

    Watch(temp);
    CGdiObject::DeleteTempMap();
    EXPECT_TRUE(WatchedFreed());
    EXPECT_EQ(::GetObjectType(hPen), static_cast<DWORD>(OBJ_PEN));
    ::DeleteObject(hPen);
}

TEST(GdiTempMapTest, OwnersSurviveIdle)
{
    CBrush brush(RGB(1, 2, 3));
    Watch(&brush);
    CGdiObject::DeleteTempMap();
    EXPECT_FALSE(WatchedFreed());
    EXPECT_EQ(CBrush::FromHandle(brush), &brush);
}

TEST(GdiTempMapTest, TemporaryDCGoesAwayAtIdleButTheDCStays)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    CDC* temp = CDC::FromHandle(hDC);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hDC, hDC);
    EXPECT_EQ(temp->m_hAttribDC, hDC);
    EXPECT_EQ(CDC::FromHandle(hDC), temp);

    Watch(temp);
    CDC::DeleteTempMap();
    EXPECT_TRUE(WatchedFreed());
    EXPECT_EQ(::GetObjectType(hDC), static_cast<DWORD>(OBJ_MEMDC));
    ::DeleteDC(hDC);
}

TEST(GdiTempMapTest, EachThreadHasItsOwnTemporaries)
{
    HBRUSH hBrush = ::CreateSolidBrush(RGB(4, 5, 6));
    CBrush* mine = CBrush::FromHandle(hBrush);
    CBrush* theirs = nullptr;
    std::thread worker([&] {
        theirs = CBrush::FromHandle(hBrush);
        Watch(theirs);
    });
    worker.join();
    EXPECT_NE(theirs, mine);
    EXPECT_TRUE(WatchedFreed()); // the thread's temporaries went with it
    EXPECT_EQ(CBrush::FromHandle(hBrush), mine);
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH));
    ::DeleteObject(hBrush);
}

TEST(GdiTempMapTest, OwnersAreFoundFromAnyThread)
{
    CPen pen(PS_SOLID, 1, RGB(7, 8, 9));
    CPen* found = nullptr;
    std::thread worker([&] { found = CPen::FromHandle(pen); });
    worker.join();
    EXPECT_EQ(found, &pen);
}
