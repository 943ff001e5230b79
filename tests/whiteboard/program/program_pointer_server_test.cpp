// Quorvin's pointer pane starts Tessalex through COM as the program starts,
// and Tessalex ends when its last client lets go. A presenter who quits
// Quorvin at once, while Tessalex is still on its way up, must not be left
// with a Tessalex that nobody uses, holding its hot keys and tray icon.
#include "QuorvinProcess.h"
#include "StartedQuorvin.h"

#include <gtest/gtest.h>

namespace {

class QuorvinPointerServer : public StartedQuorvin
{
protected:
    void PrepareFolder() override { ASSERT_TRUE(RegisterBuiltTessalex()) << "Tessalex did not register"; }
};

bool TessalexRuns()
{
    return !ProcessesNamed(L"Tessalex.exe").empty();
}

} // namespace

TEST_F(QuorvinPointerServer, AQuitWhileTessalexStartsLeavesNoTessalexRunning)
{
    // The pane's connection is under way once COM has started Tessalex.
    ASSERT_TRUE(WaitUntil(TessalexRuns, 20000)) << "the pointer pane did not start Tessalex";
    ASSERT_EQ(0u, quorvin.Exit(frame));
    frame = nullptr;
    EXPECT_TRUE(WaitUntil([] { return !TessalexRuns(); }, 20000)) << "Tessalex runs on after Quorvin ended";
}
