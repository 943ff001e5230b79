// CLoadArena: memory for a large read, handed to the allocator and made
// resident by helper threads while the read's parse fills it.
#include "framework/LoadArena.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

const ULONGLONG kMiB = 1 << 20;

bool CanWarm()
{
    return std::thread::hardware_concurrency() >= 2;
}

TEST(LoadArenaTest, ALargeReadGetsAnArenaOfItsLengthInWholePagesWithinTheMachinesShare)
{
    const ULONGLONG kGiB = 1024 * kMiB;
    struct Case
    {
        ULONGLONG read;
        ULONGLONG machine;
        size_t arena;
    };
    const Case cases[] = {
        {0, 16 * kGiB, 0},
        {4096, 16 * kGiB, 0},
        {CLoadArena::kSmallestRead - 1, 16 * kGiB, 0},
        {CLoadArena::kSmallestRead, 16 * kGiB, static_cast<size_t>(CLoadArena::kSmallestRead)},
        {64 * kMiB + 4095, 16 * kGiB, static_cast<size_t>(64 * kMiB)},
        {77490000, 16 * kGiB, 77488128},
        // a page of a million strokes is warmed whole
        {774900000, 16 * kGiB, 774897664},
        {CLoadArena::kLargestArena + 4096, 16 * kGiB, static_cast<size_t>(CLoadArena::kLargestArena)},
        {1ull << 40, 16 * kGiB, static_cast<size_t>(CLoadArena::kLargestArena)},
        // a small machine gives a read no more than its share
        {774900000, 2 * kGiB, static_cast<size_t>(512 * kMiB)},
        {CLoadArena::kSmallestRead, 2 * kGiB, static_cast<size_t>(CLoadArena::kSmallestRead)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "read " << c.read << " machine " << c.machine);
        EXPECT_EQ(CLoadArena::ArenaBytesFor(c.read, c.machine), c.arena);
    }
    // This machine has memory enough for the smallest arena.
    EXPECT_EQ(CLoadArena::ArenaBytesFor(CLoadArena::kSmallestRead), static_cast<size_t>(CLoadArena::kSmallestRead));
}

TEST(LoadArenaTest, ASmallReadGetsNoArena)
{
    CLoadArena arena(CLoadArena::kSmallestRead - 1);
    EXPECT_EQ(arena.GetStart(), nullptr);
    EXPECT_EQ(arena.GetArenaBytes(), 0u);
    EXPECT_EQ(arena.GetTouchedBytes(), 0u);
    arena.Stop();
    arena.Stop();
}

// Blocks of a stroke's points, each filled with a value of its own.
struct Blocks
{
    static const size_t kBlock = 448;
    std::vector<std::unique_ptr<BYTE[]>> made;

    // Makes blocks of bytes in all; answers those that the arena holds.
    size_t Make(size_t bytes, const BYTE* start, size_t arenaBytes)
    {
        size_t inArena = 0;
        for (size_t n = 0; n < bytes; n += kBlock) {
            made.emplace_back(new BYTE[kBlock]);
            BYTE* p = made.back().get();
            std::memset(p, static_cast<int>(made.size() % 251) + 1, kBlock);
            if (p >= start && p < start + arenaBytes)
                inArena += kBlock;
        }
        return inArena;
    }
    // The first block that does not hold its own value, or -1.
    long long FirstChanged() const
    {
        for (size_t i = 0; i < made.size(); ++i) {
            const BYTE expected = static_cast<BYTE>((i + 1) % 251 + 1);
            for (size_t at = 0; at < kBlock; ++at)
                if (made[i][at] != expected)
                    return static_cast<long long>(i);
        }
        return -1;
    }
};

// Gives the helper threads time to do what they must not: a touch beyond
// their lead, or after Stop, would show within this pause. Touches that do
// not come cannot fail such a check.
void Settle()
{
    ::Sleep(100);
}

// Waits until the helper threads have touched at least `bytes`; the
// time-out only bounds a failure on a busy machine.
bool TouchedAtLeast(const CLoadArena& arena, size_t bytes)
{
    return WaitFor([&] { return arena.GetTouchedBytes() >= bytes; }, 20000);
}

// While the arena is warm, what the reading thread allocates comes from it
// (the heap's own room is held meanwhile), what the blocks hold survives the
// helper threads' touches of the same pages, and the touching keeps within
// its lead of what the allocator has taken and ends with Stop.
TEST(LoadArenaTest, ALargeReadsAllocationsComeFromTheArenaAndTheTouchesFollowThem)
{
    if (!CanWarm())
        GTEST_SKIP() << "one processor: no helper threads, no arena";
    const size_t kSlack = 3 * 128 * 1024; // the helper threads' last pieces of work
    Blocks blocks;
    CLoadArena arena(64 * kMiB);
    ASSERT_NE(arena.GetStart(), nullptr);
    ASSERT_GE(arena.GetArenaBytes(), static_cast<size_t>(64 * kMiB));
    const BYTE* start = static_cast<const BYTE*>(arena.GetStart());

    // Nothing read yet: the helpers touch their lead and wait.
    Settle();
    EXPECT_LE(arena.GetTouchedBytes(), CLoadArena::kLead + kSlack);

    const size_t made = 24 * kMiB;
    const size_t inArena = blocks.Make(made, start, arena.GetArenaBytes());
    EXPECT_GE(inArena, made / 10 * 9);
    EXPECT_TRUE(TouchedAtLeast(arena, arena.GetTakenBytes()));
    Settle();
    EXPECT_GE(arena.GetTakenBytes(), inArena);
    EXPECT_LE(arena.GetTakenBytes(), arena.GetArenaBytes());
    EXPECT_GE(arena.GetTouchedBytes(), arena.GetTakenBytes());
    EXPECT_LE(arena.GetTouchedBytes(), arena.GetTakenBytes() + CLoadArena::kLead + kSlack);

    // A block the reader has not written yet, longer than the lead (an array
    // that fills as the read goes on), lies between what it wrote before and
    // what it writes after: the touches still follow the allocator past it.
    std::unique_ptr<BYTE[]> unwritten(new BYTE[8 * CLoadArena::kLead]);
    blocks.Make(16 * kMiB, start, arena.GetArenaBytes());
    const BYTE* last = blocks.made.back().get();
    ASSERT_TRUE(arena.InArena(last));
    const size_t lastAt = static_cast<size_t>(last - start);
    EXPECT_TRUE(WaitFor([&] { return arena.GetTakenBytes() + kMiB >= lastAt; }, 20000))
        << "taken " << arena.GetTakenBytes() << " of " << lastAt;
    EXPECT_LE(arena.GetTouchedBytes(), arena.GetTakenBytes() + CLoadArena::kLead + kSlack);

    // After Stop nothing more is touched, however much the allocator takes.
    arena.Stop();
    const size_t touched = arena.GetTouchedBytes();
    blocks.Make(8 * kMiB, start, arena.GetArenaBytes());
    Settle();
    EXPECT_EQ(arena.GetTouchedBytes(), touched);
    EXPECT_EQ(blocks.FirstChanged(), -1);
}

// The allocator keeps its arenas for the program's life: a program gives it
// only its share, however many large files it reads. (Runs last: it uses up
// this program's share.)
TEST(LoadArenaTest, ZzAProgramGivesTheAllocatorOnlyItsShareOfArenas)
{
    if (!CanWarm())
        GTEST_SKIP() << "one processor: no helper threads, no arena";
    int given = 0;
    for (int i = 0; i < 2 * CLoadArena::kMostArenas; ++i) {
        CLoadArena arena(CLoadArena::kSmallestRead);
        arena.Stop();
        if (arena.GetStart())
            ++given;
        else
            EXPECT_EQ(arena.GetArenaBytes(), 0u);
    }
    EXPECT_LE(given, CLoadArena::kMostArenas);
}

} // namespace
