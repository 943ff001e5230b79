// A second start of the real Quorvin while the first runs with its desk bar
// hidden at the screen's edge: the first brings the bar out and keeps it out
// and active (the frame does not take the activation back, which would hide
// the bar again), and the second ends.
#include "DeskBar.h"
#include "QuorvinProcess.h"
#include "StartedQuorvin.h"

#include <gtest/gtest.h>

namespace {

// The whole bar on the screen; hidden at an edge only a strip of it is.
bool Out(HWND bar)
{
    RECT rc = {};
    return ::IsWindowVisible(bar) && ::GetWindowRect(bar, &rc) && rc.left >= 0 && rc.top >= 0 &&
           rc.right <= ::GetSystemMetrics(SM_CXSCREEN) && rc.bottom <= ::GetSystemMetrics(SM_CYSCREEN);
}

using QuorvinSecondStart = StartedQuorvin;

} // namespace

TEST_F(QuorvinSecondStart, BringsTheHiddenDeskBarOutAndKeepsItThere)
{
    HWND bar = FindDeskBar(quorvin);
    ASSERT_NE(nullptr, bar) << "no desk bar";
    ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == bar; })) << "the desk bar is not active";

    // The presenter turns to the whiteboard: the desk bar hides at its edge.
    ASSERT_NE(nullptr, QuorvinProcess::ShowBoard(frame)) << "no board shown";
    ASSERT_TRUE(WaitUntil([&] { return !Out(bar); })) << "the desk bar did not hide at its edge";

    // A second start hands over to the first and ends.
    QuorvinProcess second;
    ASSERT_TRUE(second.Start(exe));
    ASSERT_NE(STILL_ACTIVE, second.WaitForExit()) << "the second start did not end";

    // The bar comes out, and as the active window it has no reason to hide
    // again: the frame must not have taken the activation from it.
    EXPECT_TRUE(WaitUntil([&] { return Out(bar) && ::GetForegroundWindow() == bar; }))
        << "after the second start the desk bar is " << (Out(bar) ? "out" : "hidden")
        << (::GetForegroundWindow() == frame ? " and the frame is the foreground window" : "");
}
