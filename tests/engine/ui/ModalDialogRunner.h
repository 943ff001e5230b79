// Runs a dialog modally with a test step inside its modal loop: the step
// gets the dialog's window once it is up and must end it (OK or Cancel); a
// dialog still open after 10 s is cancelled. Message boxes are counted and
// their texts kept instead of being shown.
#pragma once

#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "framework/String.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace dlgtest {

// The dialog a test runs; a guard timer cancels it when a step forgot to.
inline CDialog*& GuardedDialog()
{
    static CDialog* s_pDialog = nullptr;
    return s_pDialog;
}

inline INT_PTR RunModal(CDialog& dlg, std::function<void(HWND)> step)
{
    bool bDone = false;
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        if (pDlg != &dlg || bDone)
            return;
        bDone = true;
        step(pDlg->GetSafeHwnd());
    });
    GuardedDialog() = &dlg;
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        CDialog* pDlg = GuardedDialog();
        if (pDlg != nullptr && ::IsWindow(pDlg->GetSafeHwnd())) {
            ADD_FAILURE() << "the dialog was still open after 10 s";
            ::PostMessageW(pDlg->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
        }
    });
    const INT_PTR result = dlg.DoModal();
    ::KillTimer(nullptr, guard);
    GuardedDialog() = nullptr;
    CDialog::SetModalTestHook(nullptr);
    return result;
}

inline void Type(HWND hDlg, int id, const wchar_t* text)
{
    ::SetDlgItemTextW(hDlg, id, text);
}

// A click on a button as the dialog sees it.
inline void Press(HWND hDlg, int id)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, id)));
}

// A click of the left mouse button at a client point of the window.
inline void Click(HWND hWnd, int x, int y, bool bDouble = false)
{
    const LPARAM at = MAKELPARAM(x, y);
    ::SendMessageW(hWnd, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hWnd, WM_LBUTTONUP, 0, at);
    if (bDouble) {
        ::SendMessageW(hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageW(hWnd, WM_LBUTTONUP, 0, at);
    }
}

// A button check box's click: it toggles and tells the dialog.
inline void Toggle(HWND hDlg, int id)
{
    HWND hButton = ::GetDlgItem(hDlg, id);
    ::SendMessageW(hButton, BM_CLICK, 0, 0);
}

inline bool IsOpen(CDialog& dlg)
{
    return ::IsWindow(dlg.GetSafeHwnd()) && dlg.ContinueModal();
}

class MessageBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetMessageBoxHook([this](LPCTSTR lpszText, LPCTSTR, UINT) {
            m_texts.push_back(CString(lpszText));
            return IDOK;
        });
    }
    void TearDown() override { AfxSetMessageBoxHook(nullptr); }
    std::vector<CString> m_texts;
};

} // namespace dlgtest
