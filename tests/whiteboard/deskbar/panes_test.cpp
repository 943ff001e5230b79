// The hot-key pane and the monitor-switch page, typed into with real keys.
#include "DeskBarTestSupport.h"

#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/MonitorSwitchHook.h"
#include "whiteboard/res/DeskBarRes.h"

using namespace deskbartest;

namespace {

// Presses the keys in order and releases them in reverse.
void Chord(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> in;
    for (WORD vk : keys) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = vk;
        in.push_back(i);
    }
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = *--it;
        i.ki.dwFlags = KEYEVENTF_KEYUP;
        in.push_back(i);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    // The first key is let go last.
    const WORD last = *keys.begin();
    EXPECT_TRUE(PumpTranslatedUntil([last] { return KeyStateIs(last, false) && NoInputQueued(); }));
}

// Whether the system still has the combination free (then it is not ours).
bool IsFree(UINT modifiers, UINT vk)
{
    if (!RegisterHotKey(nullptr, 0xBEEF, modifiers, vk))
        return false;
    UnregisterHotKey(nullptr, 0xBEEF);
    return true;
}

class PaneTest : public DeskBarTest
{
protected:
    // The bar with the pane of the tab shown, keyboard focus in the control.
    HWND FocusIn(int tab, int controlId)
    {
        CDlgControl* bar = MakeBar();
        if (bar == nullptr)
            return nullptr;
        bar->GetTabStrip().SelectTab(tab);
        if (!PumpTranslatedUntil([&] { return bar->GetVisiblePane() == tab; }))
            return nullptr;
        HWND control = GetDlgItem(bar->GetPane(tab), controlId);
        CRect rc;
        GetWindowRect(control, &rc);
        // Keys reach the program only while the pointer is over its windows.
        toolstest::MouseAt(rc.CenterPoint().x, rc.CenterPoint().y);
        SetForegroundWindow(bar->GetSafeHwnd());
        SetFocus(control);
        if (!PumpTranslatedUntil([&] { return GetFocus() == control; }))
            return nullptr;
        return control;
    }
};

} // namespace

TEST_F(PaneTest, HotKeyPaneTakesTypedKeysClearsAndSwitchesThemOff)
{
    HWND edit = FocusIn(PaneHotKeys, IDC_HK_DRAWING_EDIT);
    ASSERT_NE(nullptr, edit);
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    CHotKey* key = option.GetHotKey(1);
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(key->GetDisplayText(), Text(edit));

    Chord({VK_CONTROL}); // a modifier alone changes nothing
    EXPECT_EQ(key->GetDisplayText(), Text(edit));
    Chord({VK_CONTROL, VK_MENU, 'Z'});
    EXPECT_EQ(CString(L"Ctrl + Alt + Z"), Text(edit));
    EXPECT_EQ('Z', key->m_nVirtualKey);
    EXPECT_TRUE(key->m_nEnabled);
    EXPECT_FALSE(IsFree(MOD_CONTROL | MOD_ALT, 'Z')); // registered at once

    Chord({VK_BACK}); // Backspace alone clears it
    EXPECT_EQ(CString(L""), Text(edit));
    EXPECT_FALSE(key->m_nEnabled);
    EXPECT_TRUE(IsFree(MOD_CONTROL | MOD_ALT, 'Z'));

    // A combination another window holds is kept, marked as a conflict. The
    // holder takes the real key press, so the press comes as the message the
    // edit box would get, with Ctrl and Alt really held.
    HWND other = m_other.GetSafeHwnd();
    ASSERT_TRUE(RegisterHotKey(other, 77, MOD_CONTROL | MOD_ALT, 'Q'));
    INPUT mods[2] = {};
    mods[0].type = mods[1].type = INPUT_KEYBOARD;
    mods[0].ki.wVk = VK_CONTROL;
    mods[1].ki.wVk = VK_MENU;
    SendInput(2, mods, sizeof(INPUT));
    ASSERT_TRUE(PumpTranslatedUntil(
        [] { return KeyStateIs(VK_CONTROL, true) && KeyStateIs(VK_MENU, true) && NoInputQueued(); }));
    PostMessageW(edit, WM_SYSKEYDOWN, 'Q', 0x20100001);
    PumpTranslated(40);
    mods[0].ki.dwFlags = mods[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, mods, sizeof(INPUT));
    EXPECT_TRUE(PumpTranslatedUntil(
        [] { return KeyStateIs(VK_CONTROL, false) && KeyStateIs(VK_MENU, false) && NoInputQueued(); }));
    UnregisterHotKey(other, 77);
    EXPECT_EQ(CString(L"Ctrl + Alt + Q (Conflict)"), Text(edit));
    EXPECT_EQ('Q', key->m_nVirtualKey);

    // Unticking unregisters and disables the edit box; ticking registers again.
    Chord({VK_CONTROL, VK_MENU, 'Z'});
    ASSERT_FALSE(IsFree(MOD_CONTROL | MOD_ALT, 'Z'));
    HWND pane = GetParent(edit);
    SendMessageW(GetDlgItem(pane, IDC_HK_DRAWING_CHECK), BM_CLICK, 0, 0);
    PumpTranslated(30);
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_TRUE(IsFree(MOD_CONTROL | MOD_ALT, 'Z'));
    EXPECT_FALSE(key->m_nEnabled);
    SendMessageW(GetDlgItem(pane, IDC_HK_DRAWING_CHECK), BM_CLICK, 0, 0);
    PumpTranslated(30);
    EXPECT_TRUE(IsWindowEnabled(edit));
    EXPECT_FALSE(IsFree(MOD_CONTROL | MOD_ALT, 'Z'));
    // Escape and Enter do nothing there.
    Chord({VK_ESCAPE});
    Chord({VK_RETURN});
    EXPECT_EQ(CString(L"Ctrl + Alt + Z"), Text(edit));
    EXPECT_TRUE(IsWindowVisible(g_pDeskBarLink->GetDeskBarWnd()));
}

TEST_F(PaneTest, MonitorSwitchPageTakesItsKeysAndSwitchesTheHookLibrary)
{
    std::wstring dll = L"Z:";
    for (const char* p = CALDRUNE_DLL; *p; ++p)
        dll += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    SetMonitorSwitchHookPath(dll.c_str());
    CPgeMonitorSwitch::SetRemovalPause(20);

    HWND edit = FocusIn(PaneMonitorSwitch, IDC_MS_NEXT_EDIT);
    ASSERT_NE(nullptr, edit);
    CPgeMonitorSwitch& page = g_pDeskBar->GetMonitorSwitchPage();
    HWND hPage = page.GetSafeHwnd();
    EXPECT_EQ(CString(L"Monitor Switch is Disabled"), Text(GetDlgItem(hPage, IDC_MS_STATUS)));
    CString count;
    count.Format(L"Current Monitor Count: %d", GetSystemMetrics(SM_CMONITORS));
    EXPECT_EQ(count, Text(GetDlgItem(hPage, IDC_MS_COUNT)));
    // The default keys are ours from the start.
    EXPECT_FALSE(IsFree(MOD_CONTROL | MOD_ALT, VK_RIGHT));
    EXPECT_FALSE(IsFree(MOD_CONTROL | MOD_ALT, VK_LEFT));

    Chord({VK_MENU, VK_F5});
    EXPECT_EQ(CString(L"Alt + F5"), Text(edit)); // and no character typed
    EXPECT_FALSE(IsFree(MOD_ALT, VK_F5));
    EXPECT_TRUE(IsFree(MOD_CONTROL | MOD_ALT, VK_RIGHT));
    const CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    EXPECT_EQ(VK_F5, option.m_hkNextMonitor.m_nVirtualKey);

    SendMessageW(GetDlgItem(hPage, IDC_MS_NEXT_CHECK), BM_CLICK, 0, 0);
    PumpTranslated(30);
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_TRUE(IsFree(MOD_ALT, VK_F5));
    EXPECT_FALSE(option.m_hkNextMonitor.m_nEnabled);

    // Enable twice loads the library once.
    SendMessageW(GetDlgItem(hPage, IDC_MS_ENABLE), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(hPage, IDC_MS_ENABLE), BM_CLICK, 0, 0);
    EXPECT_TRUE(page.IsSwitchingEnabled());
    EXPECT_EQ(CString(L"Monitor Switch is Enabled"), Text(GetDlgItem(hPage, IDC_MS_STATUS)));
    const HMODULE module = MonitorSwitchHookModule();
    ASSERT_NE(nullptr, module);

    // Disable tells every top-level window to let go, then clears the hook.
    struct Listener : public CWnd
    {
        int removals = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == RegisterWindowMessageW(L"MONITORSWITCH-REMOVEME"))
                ++removals;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } listener;
    ASSERT_TRUE(listener.CreateEx(0, AfxRegisterWndClass(0), L"listener", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    SendMessageW(GetDlgItem(hPage, IDC_MS_DISABLE), BM_CLICK, 0, 0);
    EXPECT_TRUE(PumpTranslatedUntil([&] { return listener.removals > 0; }));
    EXPECT_EQ(1, listener.removals);
    EXPECT_FALSE(page.IsSwitchingEnabled());
    EXPECT_EQ(CString(L"Monitor Switch is Disabled"), Text(GetDlgItem(hPage, IDC_MS_STATUS)));
    listener.DestroyWindow();
    // One release takes the library out: it was loaded once.
    g_pDeskBarLink->Close();
    EXPECT_EQ(module, GetModuleHandleW(dll.c_str()));
    SetMonitorSwitchHookPath(nullptr);
    EXPECT_EQ(nullptr, GetModuleHandleW(dll.c_str()));
}

TEST_F(PaneTest, MonitorSwitchStatusRefreshesEveryTenSeconds)
{
    toolstest::FakeMonitors one({{{0, 0, 1280, 800}, true}});
    const DWORD made = GetTickCount(); // before the bar and its timer
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    HWND count = GetDlgItem(bar->GetPane(PaneMonitorSwitch), IDC_MS_COUNT);
    EXPECT_EQ(CString(L"Current Monitor Count: 1"), Text(count));
    toolstest::FakeMonitors two({{{0, 0, 1280, 800}, true}, {{1280, 0, 2560, 800}, false}});
    // A timer never comes early, so the change seen before ten seconds have
    // passed since the bar was made is a fault; one seen late only bounds the
    // wait.
    EXPECT_TRUE(PumpTranslatedUntil([&] { return Text(count) == CString(L"Current Monitor Count: 2"); }, 30000));
    EXPECT_GE(GetTickCount() - made, 9900u) << "refreshed before ten seconds";
    g_pDeskBarLink->Close();
}
