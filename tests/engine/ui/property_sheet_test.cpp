// The embedded property sheet: a child made with the default style, tabs
// that keep every page where the first one was, Enter left to a multi-line
// edit, and OK stopped while the shown page does not validate.
#include "ModalDialogRunner.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOPropertySheetCtrl.h"
#include "framework/DataExchange.h"

#include <commctrl.h>

using namespace dlgtest;

namespace {
// A page whose check refuses to let go while bRefuse is set.
class CheckedPage : public CPropertyPage
{
public:
    explicit CheckedPage(UINT nTemplate) : CPropertyPage(nTemplate) {}
    BOOL OnKillActive() override
    {
        ++nAsked;
        return !bRefuse;
    }
    bool bRefuse = false;
    int nAsked = 0;
};

// A sheet that counts its Enter hook.
class CountingSheet : public CFOPropertySheetCtrl
{
public:
    BOOL OnEnterKey() override
    {
        ++nEnter;
        return TRUE;
    }
    BOOL OnSheetOK() override
    {
        ++nOK;
        return TRUE;
    }
    int nEnter = 0;
    int nOK = 0;
};

class EmbeddedSheet : public MessageBoxes
{
protected:
    void SetUp() override
    {
        MessageBoxes::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                                    L"host", WS_POPUP | WS_VISIBLE, 60, 60, 500, 500, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        MessageBoxes::TearDown();
    }
    CWnd m_host;
};
} // namespace

TEST_F(EmbeddedSheet, ADefaultChildKeepsPagesInPlaceAndOkWaitsForThePage)
{
    CheckedPage first(IDD_FO_FILL_PATTERN), second(IDD_FO_FILL_TEXTURE);
    CountingSheet sheet;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    ASSERT_TRUE(sheet.Create(&m_host));
    EXPECT_TRUE(sheet.GetStyle() & WS_CHILD);
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_TRUE(sheet.GetExStyle() & WS_EX_CONTROLPARENT);
    sheet.SetWindowPos(nullptr, 10, 10, 420, 440, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcFirst;
    first.GetWindowRect(&rcFirst);

    // A click on the second tab shows the second page where the first was.
    HWND hTab = sheet.GetTabControl()->GetSafeHwnd();
    RECT rcItem = {};
    ::SendMessageW(hTab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rcItem));
    const LPARAM at = MAKELPARAM((rcItem.left + rcItem.right) / 2, (rcItem.top + rcItem.bottom) / 2);
    ::SendMessageW(hTab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hTab, WM_LBUTTONUP, 0, at);
    PumpWaiting();
    EXPECT_EQ(1, sheet.GetActiveIndex());
    CRect rcSecond;
    second.GetWindowRect(&rcSecond);
    EXPECT_EQ(rcFirst, rcSecond);
    EXPECT_TRUE(second.IsWindowVisible());
    EXPECT_FALSE(first.IsWindowVisible());

    // OK is stopped while the shown page refuses; then it passes to the hook.
    second.bRefuse = true;
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0, sheet.nOK);
    second.bRefuse = false;
    sheet.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(1, sheet.nOK);

    // Enter goes to the hook, except in a multi-line edit.
    MSG msg = {};
    msg.hwnd = second.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    ::SetFocus(second.GetSafeHwnd());
    sheet.PreTranslateMessage(&msg);
    EXPECT_EQ(1, sheet.nEnter);
    HWND hEdit = ::CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 0, 0, 80,
                                   40, second.GetSafeHwnd(), nullptr, nullptr, nullptr);
    ::SetFocus(hEdit);
    msg.hwnd = hEdit;
    EXPECT_FALSE(sheet.PreTranslateMessage(&msg));
    EXPECT_EQ(1, sheet.nEnter);
    sheet.DestroyWindow();
}
