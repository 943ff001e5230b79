// Tests of the real Quorvin, each run from a scratch folder of its own (its
// options and "Default.qvx" beside it): the copy installed, started until
// its frame answers, and ended with its Exit command.
#pragma once

#include "QuorvinProcess.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

// Starts the program at exe with the arguments and waits for its frame;
// frame gets it (null on failure), and the failure says which step failed.
inline ::testing::AssertionResult StartedWithFrame(QuorvinProcess& quorvin, const CString& exe, HWND& frame,
                                                   const CString& args = CString())
{
    frame = nullptr;
    if (!quorvin.Start(exe, args))
        return ::testing::AssertionFailure() << "the program did not start";
    frame = quorvin.WaitForFrame();
    if (frame == nullptr)
        return ::testing::AssertionFailure() << "the program showed no frame";
    return ::testing::AssertionSuccess();
}

// A copy of the program in a scratch folder; the test starts it (once or
// more, with the arguments it needs).
class InstalledQuorvin : public ::testing::Test
{
protected:
    void SetUp() override { exe = QuorvinProcess::InstallIn(folder.Path(L"")); }
    CString Profile() const { return folder.Path(L"Default.qvx"); }

    ScratchFolder folder;
    CString exe;
};

// The copy started, its frame shown; ended at the test's end unless the
// test ended it.
class StartedQuorvin : public InstalledQuorvin
{
protected:
    void SetUp() override
    {
        InstalledQuorvin::SetUp();
        PrepareFolder();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    }
    void TearDown() override
    {
        if (frame) {
            EXPECT_EQ(0u, quorvin.Exit(frame));
        }
    }
    // What the program finds beside itself when it starts (a profile, say).
    virtual void PrepareFolder() {}

    QuorvinProcess quorvin;
    HWND frame = nullptr;
};

// The same, with the first board page shown.
class StartedQuorvinBoard : public StartedQuorvin
{
protected:
    void SetUp() override
    {
        StartedQuorvin::SetUp();
        if (HasFatalFailure())
            return;
        view = QuorvinProcess::ShowBoard(frame);
        ASSERT_NE(nullptr, view) << "no board shown";
    }

    HWND view = nullptr;
};

// The board shown, for real keys and mouse on the X display: skipped where
// xdotool is missing.
class StartedQuorvinXBoard : public StartedQuorvinBoard
{
protected:
    void SetUp() override
    {
        if (!HaveXdotool())
            GTEST_SKIP() << "xdotool is needed for real input on the X display";
        StartedQuorvinBoard::SetUp();
    }
};

// The same, once the board is active: keys go to the window that has the
// activation.
class StartedQuorvinActiveBoard : public StartedQuorvinXBoard
{
protected:
    void SetUp() override
    {
        StartedQuorvinXBoard::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == frame; })) << "the board is not active";
    }
};
