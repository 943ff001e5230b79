// Modeless dialogs, and the message boxes through their test seam.
#include "WindowTestSupport.h"
#include "windows_test_resource.h"

#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks a modeless dialog from creation to self-destruction, and message boxes answered by a
// hook. The panel is made with new and frees itself in PostNcDestroy, so the test learns of its
// end through a bool it passed in, never through the pointer. Text travels both ways through
// DoDataExchange: into the control at start-up, back into m_note on UpdateData.
class CPanelDlg : public CDialog
{
public:
    explicit CPanelDlg(bool* destroyed) : m_destroyed(destroyed) {}
    CString m_note = L"start";
    int inits = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++inits;
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NOTE, m_note); }
    // EndDialog is meant for modal dialogs; destroying the window is what leads on to
    // PostNcDestroy below.
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override
    {
        *m_destroyed = true;
        // Must come last: the flag above is reached through a member, and nothing of the object
        // may be used after this.
        delete this;
    }

private:
    bool* m_destroyed;
};

} // namespace

TEST(ModelessDialog, LivesBesideItsOwnerUntilClosed)
{
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_OVERLAPPEDWINDOW, 50, 50, 400, 300, nullptr, nullptr));
    // Set before Create, which is given no parent and takes its owner from here.
    TestApp().m_pMainWnd = &main;
    bool destroyed = false;
    CPanelDlg* pPanel = new CPanelDlg(&destroyed);
    ASSERT_TRUE(pPanel->Create(IDD_PANEL)); // owned by the main window
    EXPECT_EQ(pPanel->inits, 1);
    EXPECT_TRUE(pPanel->IsWindowVisible());
    EXPECT_TRUE(main.IsWindowEnabled()) << "a modeless dialog does not disable its owner";
    EXPECT_EQ(::GetWindow(pPanel->m_hWnd, GW_OWNER), main.m_hWnd);
    EXPECT_EQ(CString(L"start"), [&] {
        CString text;
        pPanel->GetDlgItemText(IDC_NOTE, text);
        return text;
    }());

    pPanel->SetDlgItemText(IDC_NOTE, L"typed");
    EXPECT_TRUE(pPanel->UpdateData());
    EXPECT_EQ(pPanel->m_note, L"typed");

    // The Close button, as a click.
    ::SendMessageW(::GetDlgItem(pPanel->m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    // SendMessageW returns after the click is handled, so the flag is already set and pPanel is
    // dangling.
    EXPECT_TRUE(destroyed);
    TestApp().m_pMainWnd = nullptr;
}

TEST(ModelessDialog, MissingTemplateFails)
{
    CDialog dlg;
    EXPECT_FALSE(dlg.Create(4711));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(MessageBoxSeam, HookAnswersInsteadOfAPerson)
{
    std::vector<std::wstring> seen;
    std::vector<UINT> types;
    AfxSetMessageBoxHook([&](LPCTSTR text, LPCTSTR caption, UINT type) {
        seen.push_back(std::wstring(caption) + L": " + text);
        types.push_back(type);
        // A plain MB_OK box cannot answer IDNO, so this value proves that the result came from the
        // hook.
        return IDNO;
    });
    EXPECT_EQ(AfxMessageBox(L"Save?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(IDS_GREETING), IDNO);
    EXPECT_EQ(AfxMessageBox(L"Stop", MB_OK | MB_ICONSTOP), IDNO);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.MessageBox(L"Plain"), IDNO);
    EXPECT_EQ(wnd.MessageBox(L"Own", L"Caption", MB_OKCANCEL), IDNO);
    // The hook refers to the local vectors, so it must be gone before they are.
    AfxSetMessageBoxHook(nullptr);

    EXPECT_EQ(seen, (std::vector<std::wstring>{L"QvFrameworkTests: Save?", L"QvFrameworkTests: Grüße vom Test",
                                               L"QvFrameworkTests: Stop", L"QvFrameworkTests: Plain",
                                               L"Caption: Own"}));
    // Without an icon of its own: a question for a choice, a warning for a notice.
    EXPECT_EQ(types[0], static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(types[1], static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(types[2], static_cast<UINT>(MB_OK | MB_ICONSTOP));
    // CWnd::MessageBox passes its type on with no icon added, unlike AfxMessageBox.
    EXPECT_EQ(types[4], static_cast<UINT>(MB_OKCANCEL));
}
