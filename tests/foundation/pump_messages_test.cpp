// The waiting message pump dispatches one queued message per round.
#include "foundation/PumpMessages.h"

#include <gtest/gtest.h>

namespace {

const UINT kProbe = WM_APP + 17;

int QueuedProbes()
{
    int n = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, kProbe, kProbe, PM_REMOVE))
        ++n;
    return n;
}

} // namespace

TEST(PumpMessages, RunsOneRoundPerStepOfTheWait)
{
    // Rounds of 5 ms for waits up to 5 ms, else of 10 ms; one round at least.
    const struct { DWORD ms; int rounds; } cases[] = {
        {0, 1}, {5, 1}, {6, 1}, {10, 1}, {11, 2}, {25, 3}, {30, 3}, {31, 4},
    };
    for (const auto& c : cases) {
        QueuedProbes();
        for (int i = 0; i < 10; ++i)
            PostThreadMessageW(GetCurrentThreadId(), kProbe, 0, 0);
        PumpMessages(c.ms);
        EXPECT_EQ(10 - c.rounds, QueuedProbes()) << c.ms << " ms";
    }
}

TEST(PumpMessages, TakesAboutTheTimeAsked)
{
    DWORD start = GetTickCount();
    PumpMessages(100);
    DWORD took = GetTickCount() - start;
    EXPECT_GE(took, 90u);
    EXPECT_LT(took, 1000u);
}

TEST(PumpMessages, LeavesAQuitRequestForTheMessageLoop)
{
    QueuedProbes();
    PostQuitMessage(7);
    PumpMessages(50);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
}
