// Helpers of the dialog and balloon tests: a message pump with a time limit,
// and an owner window with the framework's message boxes answered.
#pragma once

#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A quit message left by a window's end would end the next modal loop:
// these pumps drop it.
inline bool DropQuit(MSG& msg)
{
    return msg.message == WM_QUIT;
}

// Pumps until pred() holds or timeoutMs passes. The time-out only bounds a
// failure: keep it generous for a busy machine.
inline bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 10000)
{
    return WaitFor(pred, static_cast<DWORD>(timeoutMs), DropQuit);
}

inline void PumpFor(int ms)
{
    PumpFor(static_cast<DWORD>(ms), DropQuit);
}

// An owner window for the dialogs; records every framework message box and
// answers OK.
class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW, 50, 50, 400, 300, nullptr, nullptr));
        AfxSetMessageBoxHook([this](LPCTSTR text, LPCTSTR, UINT) {
            boxes.push_back(text);
            if (onBox)
                onBox();
            return IDOK;
        });
    }
    void TearDown() override
    {
        CDialog::SetModalTestHook(nullptr);
        AfxSetMessageBoxHook(nullptr);
        owner.DestroyWindow();
    }

    static CString ItemText(CWnd* pDlg, int id)
    {
        CString text;
        pDlg->GetDlgItemText(id, text);
        return text;
    }

    CWnd owner;
    std::vector<std::wstring> boxes;
    std::function<void()> onBox;
};
