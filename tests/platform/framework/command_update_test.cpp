// Command update: menu items and buttons take their state from the update
// handlers; a command nobody handles is disabled; a disabled command does
// not run.
#include "WindowTestSupport.h"
#include "windows_test_resource.h"

#include "framework/Menu.h"
#include "framework/StdControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs the commands that ran, in order. The map below is uneven on purpose of the cases:
// ID_HANDLED has a command handler but no update handler, ID_TEXT has an update handler but no
// command handler, and ID_UNHANDLED has neither. Adding an entry for one of these changes what the
// tests expect.
class CCommandWnd : public CWnd
{
public:
    std::vector<UINT> ran;
    // While true, OnUpdateRadio declines to decide and lets the item go on to the next target.
    bool passRadioOn = false;

protected:
    afx_msg void OnHandled() { ran.push_back(ID_HANDLED); }
    afx_msg void OnChecked() { ran.push_back(ID_CHECKED); }
    afx_msg void OnRadio() { ran.push_back(ID_RADIO); }
    afx_msg void OnDisabled() { ran.push_back(ID_DISABLED); }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateText(CCmdUI* pCmdUI) { pCmdUI->SetText(L"Renamed"); }
    afx_msg void OnUpdateRadio(CCmdUI* pCmdUI)
    {
        if (passRadioOn)
            pCmdUI->ContinueRouting();
        else
            pCmdUI->SetRadio(TRUE);
    }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
    ON_COMMAND(ID_HANDLED, &CCommandWnd::OnHandled)
    ON_COMMAND(ID_CHECKED, &CCommandWnd::OnChecked)
    ON_COMMAND(ID_RADIO, &CCommandWnd::OnRadio)
    ON_COMMAND(ID_DISABLED, &CCommandWnd::OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_CHECKED, &CCommandWnd::OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_TEXT, &CCommandWnd::OnUpdateText)
    ON_UPDATE_COMMAND_UI(ID_RADIO, &CCommandWnd::OnUpdateRadio)
    ON_UPDATE_COMMAND_UI(ID_DISABLED, &CCommandWnd::OnUpdateDisabled)
END_MESSAGE_MAP()

// Records what an update handler decided, without a menu or window.
class CRecordingCmdUI : public CCmdUI
{
public:
    // An int rather than a BOOL, so that "nobody called Enable" stays distinct from FALSE.
    int enabled = -1; // -1: not set
    int checked = -1;
    CString text;
    void Enable(BOOL bOn) override
    {
        enabled = bOn;
        // This override replaces the base Enable, so it has to set the flag itself. The flag says
        // that the enabled state has been decided; the ID_DISABLED case expects that decision to
        // hold although a command handler exists.
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { checked = nCheck; }
    // Shares the field with SetCheck, so a test sees -1 if neither was called.
    void SetRadio(BOOL bOn) override { checked = bOn; }
    void SetText(LPCTSTR lpszText) override { text = lpszText; }
};

UINT ItemState(HMENU hMenu, UINT nID)
{
    // For an ID that is not in the menu, GetMenuState returns -1, which has every bit set. A "not
    // zero" check on a flag would then pass, so the IDs must exist in the test menu.
    return ::GetMenuState(hMenu, nID, MF_BYCOMMAND);
}

} // namespace

TEST(CommandUpdate, DoUpdateAsksTheUpdateHandlerThenTheCommandHandler)
{
    CCommandWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    struct Case
    {
        UINT id;
        BOOL disableIfNoHandler;
        BOOL routed; // an update handler took it
        // In this column and the next, -1 means that DoUpdate made no such call on the state
        // object.
        int enabled;
        int checked;
    };
    const Case cases[] = {
        {ID_HANDLED, TRUE, FALSE, TRUE, -1},     // command handler only: enabled
        {ID_UNHANDLED, TRUE, FALSE, FALSE, -1},  // no handler at all: disabled
        {ID_UNHANDLED, FALSE, FALSE, -1, -1},    // ... unless asked not to
        {ID_CHECKED, TRUE, TRUE, TRUE, 1},       // checked, and enabled by its command
        {ID_DISABLED, TRUE, TRUE, FALSE, -1},    // the update handler wins
        {ID_TEXT, TRUE, TRUE, FALSE, -1},        // an update handler alone runs nothing
    };
    for (const Case& c : cases) {
        // A new object for each case, because the recorded values and m_bEnableChanged would
        // otherwise carry over from the case before.
        CRecordingCmdUI state;
        state.m_nID = c.id;
        // The result tells whether an update handler took the item, not whether it ended up
        // enabled: ID_HANDLED gives FALSE and is still enabled.
        EXPECT_EQ(state.DoUpdate(&wnd, c.disableIfNoHandler), c.routed) << c.id;
        EXPECT_EQ(state.enabled, c.enabled) << c.id;
        EXPECT_EQ(state.checked, c.checked) << c.id;
    }
    CRecordingCmdUI state;
    state.m_nID = ID_TEXT;
    state.DoUpdate(&wnd, FALSE);
    EXPECT_EQ(state.text, L"Renamed");
}

TEST(CommandUpdate, ContinueRoutingPassesTheItemOn)
{
    CCommandWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    wnd.passRadioOn = true;
    CRecordingCmdUI state;
    state.m_nID = ID_RADIO;
    // OnUpdateRadio runs but calls ContinueRouting, so the result is the same as with no update
    // handler, and the search for a command handler finds OnRadio.
    EXPECT_FALSE(state.DoUpdate(&wnd, TRUE));
    EXPECT_EQ(state.checked, -1);
    EXPECT_EQ(state.enabled, TRUE) << "then enabled for its command handler";
    EXPECT_FALSE(state.m_bContinueRouting) << "reset for the next target";
}

TEST(CommandUpdate, PopupMenuItemsFollowTheHandlers)
{
    CCommandWnd wnd;
    // A top-level window, since a child window cannot carry a menu bar.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"menu", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr,
                             nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    ASSERT_TRUE(wnd.SetMenu(&menu));
    HMENU hPopup = ::GetSubMenu(menu.m_hMenu, 0);
    ASSERT_NE(hPopup, nullptr);

    // Sent by hand, so the update runs without the popup opening on screen. The low word is the
    // popup's position in the bar; the FALSE in the high word says that it is not the window menu.
    wnd.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(0, FALSE));

    EXPECT_EQ(ItemState(hPopup, ID_HANDLED) & MF_GRAYED, 0u);
    EXPECT_NE(ItemState(hPopup, ID_UNHANDLED) & MF_GRAYED, 0u) << "greyed: nobody handles it";
    EXPECT_NE(ItemState(hPopup, ID_CHECKED) & MF_CHECKED, 0u);
    EXPECT_EQ(ItemState(hPopup, ID_CHECKED) & MF_GRAYED, 0u);
    EXPECT_NE(ItemState(hPopup, ID_DISABLED) & MF_GRAYED, 0u);
    // The round mark takes two flags from different fields: MFT_RADIOCHECK in the type picks the
    // bullet shape, MFS_CHECKED in the state makes it show. Hence both masks.
    MENUITEMINFOW mii = {sizeof(mii)};
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    ASSERT_TRUE(::GetMenuItemInfoW(hPopup, ID_RADIO, FALSE, &mii));
    EXPECT_NE(mii.fType & MFT_RADIOCHECK, 0u);
    EXPECT_NE(mii.fState & MFS_CHECKED, 0u);
    wchar_t text[64] = L"";
    ::GetMenuStringW(hPopup, ID_TEXT, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"Renamed");
    EXPECT_NE(ItemState(hPopup, ID_TEXT) & MF_GRAYED, 0u);
    // A popup item is never disabled for want of a handler of its first item.
    const int nMore = ::GetMenuItemCount(hPopup) - 1;
    // Asked by position, as this last item opens a popup. For such an item GetMenuState puts the
    // flags in the low byte and the number of subitems in the high byte; the mask leaves just the
    // grey bit.
    EXPECT_EQ(::GetMenuState(hPopup, nMore, MF_BYPOSITION) & MF_GRAYED, 0u);

    // Its own popup is updated when it opens.
    HMENU hSub = ::GetSubMenu(hPopup, nMore);
    wnd.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSub), MAKELPARAM(nMore, FALSE));
    EXPECT_NE(ItemState(hSub, ID_SUB) & MF_GRAYED, 0u);

    // Windows destroys a menu still attached to a window together with that window. The CMenu
    // object holds the same handle, so the menu is taken off first.
    wnd.SetMenu(nullptr);
}

TEST(CommandUpdate, ChildWindowsLeaveTheirMenusAlone)
{
    CCommandWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CCommandWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 3));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    CMenu* pPopup = menu.GetSubMenu(0);
    child.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->m_hMenu), 0);
    // CCommandWnd has no handler for this item, and the popup test above sees it greyed in a
    // top-level window. Here the same message must leave it as the template made it.
    EXPECT_EQ(ItemState(pPopup->m_hMenu, ID_UNHANDLED) & MF_GRAYED, 0u);
}

TEST(CommandUpdate, DisabledCommandDoesNotRun)
{
    CCommandWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    for (WORD source : {0, 1}) { // menu, accelerator
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_DISABLED, source), 0);
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HANDLED, source), 0);
    }
    // OnDisabled would have logged itself, so its absence shows that the update handler was asked
    // before the command ran, for both sources.
    EXPECT_EQ(wnd.ran, (std::vector<UINT>{ID_HANDLED, ID_HANDLED}));
}

TEST(CommandUpdate, DialogControlsFollowTheHandlers)
{
    CCommandWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    CButton handled, unhandled, disabled, checkBox, check;
    ASSERT_TRUE(handled.Create(L"h", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 40, 20), &wnd, ID_HANDLED));
    ASSERT_TRUE(unhandled.Create(L"u", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 20, 40, 40), &wnd, ID_UNHANDLED));
    ASSERT_TRUE(disabled.Create(L"d", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 40, 40, 60), &wnd, ID_DISABLED));
    // ID_SUB has no handler in the map, so a push button with this ID would be disabled like the
    // one for ID_UNHANDLED.
    ASSERT_TRUE(checkBox.Create(L"c", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 60, 40, 80), &wnd, ID_SUB));
    // Not an automatic check box: its mark comes from OnUpdateChecked, not from a click.
    ASSERT_TRUE(check.Create(L"k", WS_VISIBLE | BS_CHECKBOX, CRect(0, 80, 40, 100), &wnd, ID_CHECKED));

    // TRUE asks for controls without a command handler to be disabled, which is what turns off the
    // ID_UNHANDLED button.
    wnd.UpdateDialogControls(&wnd, TRUE);

    EXPECT_TRUE(handled.IsWindowEnabled());
    EXPECT_FALSE(unhandled.IsWindowEnabled());
    EXPECT_FALSE(disabled.IsWindowEnabled());
    EXPECT_TRUE(checkBox.IsWindowEnabled()) << "an automatic check box sends no command to handle";
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
}
