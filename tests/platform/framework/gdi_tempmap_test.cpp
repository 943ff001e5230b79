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
#include <vector>

// The temporaries are made inside the framework, so the only way to see one
// go is to watch the heap: operator delete clears a watched address when it
// frees it. Several slots, so worker threads can each watch their own.
namespace {
const int kWatchSlots = 64;
std::atomic<void*> g_watched[kWatchSlots];

void NoteFree(void* p)
{
    if (p == nullptr)
        return;
    for (auto& slot : g_watched) {
        void* expected = p;
        slot.compare_exchange_strong(expected, nullptr);
    }
}

void Watch(void* p, int slot = 0)
{
    g_watched[slot] = p;
}

// How many watched addresses were not freed; stops watching them all.
int NotFreed()
{
    int n = 0;
    for (auto& slot : g_watched)
        n += slot.exchange(nullptr) != nullptr;
    return n;
}

bool WatchedFreed()
{
    return NotFreed() == 0;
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
// The array forms too: a library object that uses them would otherwise pull
// in the program's own allocator, whose scalar forms clash with these.
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete[](void* p) noexcept
{
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    operator delete(p);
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

// Workers that end with temporaries still in their map, the common case for a
// thread that never idles. Freeing them at thread end once corrupted the heap
// (a crash, or a hang at the next heap call), so many threads of both kinds
// end here, several at a time.
namespace {
struct WorkerJob
{
    HDC hDC;
    int firstSlot;
    bool ok;
};

const int kStockObjects[] = {BLACK_PEN, WHITE_PEN, GRAY_BRUSH, NULL_BRUSH, DEFAULT_GUI_FONT};
const int kSlotsPerWorker = 1 + _countof(kStockObjects);

void MakeTemporaries(WorkerJob& job)
{
    int slot = job.firstSlot;
    CDC* dc = CDC::FromHandle(job.hDC);
    job.ok = dc != nullptr && dc->m_hDC == job.hDC && CDC::FromHandle(job.hDC) == dc;
    Watch(dc, slot++);
    for (int stock : kStockObjects) {
        HGDIOBJ hObject = ::GetStockObject(stock);
        CGdiObject* temp = CGdiObject::FromHandle(hObject);
        job.ok = job.ok && temp != nullptr && temp->m_hObject == hObject && CGdiObject::FromHandle(hObject) == temp;
        Watch(temp, slot++);
    }
    // The typed lookup finds the same temporary, made as the right class.
    HPEN hPen = static_cast<HPEN>(::GetStockObject(BLACK_PEN));
    CPen* pen = CPen::FromHandle(hPen);
    job.ok = job.ok && pen == CGdiObject::FromHandle(hPen) && pen->IsKindOf(RUNTIME_CLASS(CPen));
}

DWORD WINAPI MakeTemporariesProc(LPVOID job)
{
    MakeTemporaries(*static_cast<WorkerJob*>(job));
    return 0;
}
} // namespace

TEST(GdiTempMapTest, WorkersEndingWithTemporariesFreeThemAndLeaveTheHandles)
{
    const int kRounds = 100;
    const int kEachKind = 4; // std::thread and CreateThread workers per round
    static_assert(2 * kEachKind * kSlotsPerWorker <= kWatchSlots, "a watch slot for every temporary");
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(hDC, nullptr);

    for (int round = 0; round < kRounds; ++round) {
        std::vector<WorkerJob> jobs(2 * kEachKind);
        for (size_t i = 0; i < jobs.size(); ++i)
            jobs[i] = {hDC, static_cast<int>(i) * kSlotsPerWorker, false};

        std::vector<std::thread> threads;
        std::vector<HANDLE> handles;
        for (int i = 0; i < kEachKind; ++i) {
            threads.emplace_back(MakeTemporaries, std::ref(jobs[i]));
            HANDLE h = ::CreateThread(nullptr, 0, MakeTemporariesProc, &jobs[kEachKind + i], 0, nullptr);
            ASSERT_NE(h, nullptr);
            handles.push_back(h);
        }
        for (auto& t : threads)
            t.join();
        ASSERT_EQ(::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, 30000),
                  WAIT_OBJECT_0);
        for (HANDLE h : handles)
            ::CloseHandle(h);

        for (size_t i = 0; i < jobs.size(); ++i)
            ASSERT_TRUE(jobs[i].ok) << "round " << round << ", worker " << i;
        ASSERT_EQ(NotFreed(), 0) << "temporaries outlived their thread in round " << round;
    }
    EXPECT_EQ(::GetObjectType(hDC), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(::GetObjectType(::GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
    ::DeleteDC(hDC);
}
