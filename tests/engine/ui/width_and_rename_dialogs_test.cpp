// The custom line-width dialog keeps widths from 0 to 100; the rename
// dialog enables OK only while the name is not empty.
#include "engine/controls/FORenameDlg.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOLineWidthDlg.h"
#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Tests two modal dialogs from within their own message loops. RunModal stores the test's step in
// a global, starts a timer and enters DoModal; the timer then runs the step, which sets texts,
// presses buttons and notes what it sees through window handles. The step has to close the dialog,
// because the expectations after RunModal are reached only once DoModal returns. The fixture's
// hook counts message boxes and answers them with OK.
std::function<void()> g_step;
HWND g_dialog = nullptr;

// Runs the dialog modally; `step` runs inside its modal loop with its
// window and must end it. A dialog still open after 10 s is cancelled.
INT_PTR RunModal(CDialog& dlg, std::function<void(HWND)> step)
{
    // The handle is fetched when the step runs, not here, as the dialog has no window before
    // DoModal creates it.
    g_step = [&dlg, step] { step(dlg.GetSafeHwnd()); };
    g_dialog = nullptr;
    // A timer procedure is a plain function pointer, so this lambda cannot capture anything and
    // finds the step through g_step. Killing the timer first keeps it from firing again while the
    // step runs.
    const UINT_PTR first = ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        std::function<void()> f;
        // Emptying g_step before the call means a step can run only once, even if messages are
        // handled meanwhile.
        f.swap(g_step);
        if (f)
            f();
    });
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        g_step = nullptr;
    });
    const INT_PTR result = dlg.DoModal();
    ::KillTimer(nullptr, first);
    ::KillTimer(nullptr, guard);
    return result;
}

void Type(HWND hDlg, int id, const wchar_t* text)
{
    ::SetDlgItemTextW(hDlg, id, text);
}

// Sent rather than posted, so the dialog has handled the press by the time the step goes on.
void Press(HWND hDlg, int id)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, id)));
}

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetMessageBoxHook([this](LPCTSTR, LPCTSTR, UINT) {
            ++m_nBoxes;
            return IDOK;
        });
    }
    // The hook captures the fixture, so it must not outlive it.
    void TearDown() override { AfxSetMessageBoxHook(nullptr); }
    int m_nBoxes = 0;
};
} // namespace

TEST_F(Dialogs, TheWidthDialogKeepsWidthsFromZeroToAHundred)
{
    CFOLineWidthDlg dlg;
    dlg.m_nWidth = 7;
    int lo = -1, hi = -1, pos = -1;
    bool bOpenAfter101 = false;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        HWND hSpin = ::GetDlgItem(h, IDC_FO_LINE_WIDTH_SPIN);
        ::SendMessageW(hSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
        pos = static_cast<int>(::SendMessageW(hSpin, UDM_GETPOS32, 0, 0));
        Type(h, IDC_FO_LINE_WIDTH_EDIT, L"101");
        Press(h, IDOK);
        // A dialog's window can exist for a while after its loop was told to end, so both are
        // asked.
        bOpenAfter101 = ::IsWindow(h) && dlg.ContinueModal();
        Type(h, IDC_FO_LINE_WIDTH_EDIT, L"100");
        Press(h, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, lo);
    EXPECT_EQ(100, hi);
    EXPECT_EQ(7, pos);
    EXPECT_TRUE(bOpenAfter101);
    EXPECT_EQ(1, m_nBoxes); // the range message
    EXPECT_EQ(100, dlg.m_nWidth);

    CFOLineWidthDlg zero;
    zero.m_nWidth = 3;
    EXPECT_EQ(IDOK, RunModal(zero, [&](HWND h) {
        Type(h, IDC_FO_LINE_WIDTH_EDIT, L"0");
        Press(h, IDOK);
    }));
    EXPECT_EQ(0, zero.m_nWidth);
    EXPECT_EQ(1, m_nBoxes);
}

TEST_F(Dialogs, RenameEnablesOkOnlyForANonEmptyName)
{
    CFORenameDlg dlg;
    // Each flag starts opposite to its expected value, so a step that never ran fails the test.
    bool bOkAtStart = true, bOkAfterTyping = false, bOkWhenCleared = true;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        HWND hOk = ::GetDlgItem(h, IDOK);
        bOkAtStart = ::IsWindowEnabled(hOk) != FALSE;
        Type(h, IDC_FO_RENAME_EDIT, L"x");
        bOkAfterTyping = ::IsWindowEnabled(hOk) != FALSE;
        Type(h, IDC_FO_RENAME_EDIT, L"");
        bOkWhenCleared = ::IsWindowEnabled(hOk) != FALSE;
        Type(h, IDC_FO_RENAME_EDIT, L"   ");
        Press(h, IDOK);
    });
    EXPECT_FALSE(bOkAtStart);
    EXPECT_TRUE(bOkAfterTyping);
    EXPECT_FALSE(bOkWhenCleared);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(CString(L"   "), dlg.m_strName); // blanks are a name
}
