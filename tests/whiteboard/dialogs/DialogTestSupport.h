// Helpers of the dialog and balloon tests: a message pump with a time limit,
// and an owner window with the framework's message boxes answered.
#pragma once

#include "framework/Dialog.h"
#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Pumps until pred() holds or timeoutMs passes; returns pred(). The time-out
// only bounds a failure: keep it generous for a busy machine.
inline bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 10000)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (pred())
            return true;
        if (::GetTickCount() - start > (DWORD)timeoutMs)
            return pred();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

inline void PumpFor(int ms)
{
    PumpUntil([] { return false; }, ms);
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
