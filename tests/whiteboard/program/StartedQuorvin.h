// A test of the real Quorvin started from a scratch folder of its own (its
// options and "Default.qvx" beside it) and ended with its Exit command.
#pragma once

#include "QuorvinProcess.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

class StartedQuorvin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exe = QuorvinProcess::InstallIn(folder.Path(L""));
        PrepareFolder();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(quorvin.Start(exe));
        frame = quorvin.WaitForFrame();
        ASSERT_NE(nullptr, frame);
    }
    void TearDown() override
    {
        if (frame) {
            EXPECT_EQ(0u, quorvin.Exit(frame));
        }
    }
    // What the program finds beside itself when it starts (a profile, say).
    virtual void PrepareFolder() {}
    CString Profile() const { return folder.Path(L"Default.qvx"); }

    ScratchFolder folder;
    CString exe;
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
