// Hot keys registered on the program's main window: a conflict shows in the
// key's text, and pressing the key on the display delivers WM_HOTKEY.
#include "foundation/HotKey.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"
#include "tests/support/MessagePump.h"

#include "UnixCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int kHotKeyId = 0x0B01;
const int kOtherId = 0x0B02;

class HotKeyWindow : public CWnd
{
public:
    std::vector<UINT> received;

protected:
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2)
    {
        (void)nKey1;
        (void)nKey2;
        received.push_back(nHotKeyId);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HotKeyWindow, CWnd)
    ON_WM_HOTKEY()
END_MESSAGE_MAP()

void Pump(DWORD ms)
{
    WaitFor([] { return false; }, ms);
}

// The application object with a visible main window under the pointer, as
// the programs have it when they register their keys.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)),
                                      L"hot keys", WS_POPUP, 200, 200, 300, 200, nullptr, nullptr));
        // Not activated: Wine waits seconds for a window manager to let go
        // of an activated window when it is destroyed.
        m_window.SetWindowPos(nullptr, 0, 0, 0, 0,
                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_app.m_pMainWnd = &m_window;
        // On the display under the point the tests put the pointer at.
        ASSERT_TRUE(WaitFor([&] { return WindowFromPoint(POINT{350, 300}) == m_window.GetSafeHwnd(); }));
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        m_window.DestroyWindow();
    }

    CWinApp m_app{L"HotKeyTest"};
    HotKeyWindow m_window;
};

// Presses Ctrl+Shift+H on the X display: the key goes through the X server
// to Wine like a key the user pressed. Without xdotool the keys are put in
// through the system's input queue instead.
void PressCtrlShiftH()
{
    if (HaveXdotool() && Xdotool(L"key ctrl+shift+h")) {
        ::testing::Test::RecordProperty("keys", "xdotool on the X display");
        return;
    }
    const WORD keys[] = {VK_CONTROL, VK_SHIFT, 'H'};
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        inputs.push_back(in);
    }
    for (int i = 2; i >= 0; --i) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = keys[i];
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
    ::testing::Test::RecordProperty("keys", "SendInput");
}

CHotKey CtrlShiftH()
{
    CHotKey key;
    key.Set(1, 1, 0, 1, 'H', 0, 0);
    return key;
}

} // namespace

TEST_F(MainWindowTest, PressingTheKeyDeliversWMHotKeyToTheMainWindow)
{
    CHotKey key = CtrlShiftH();
    ASSERT_TRUE(key.Register(kHotKeyId));
    EXPECT_STREQ(L"Ctrl + Shift + H", key.GetDisplayText().GetString());

    // Input reaches Wine only while the pointer is over one of its windows;
    // tests running beside this one may move it away, so try again then.
    for (int attempt = 0; attempt < 3 && m_window.received.empty(); ++attempt) {
        SetCursorPos(350, 300);
        WaitFor([] {
            POINT p;
            GetCursorPos(&p);
            return p.x == 350 && p.y == 300;
        });
        PressCtrlShiftH();
        WaitFor([&] { return !m_window.received.empty(); });
    }
    ASSERT_EQ(1u, m_window.received.size());
    EXPECT_EQ((UINT)kHotKeyId, m_window.received[0]);

    // Once unregistered the key no longer arrives.
    CHotKey::Unregister(kHotKeyId);
    m_window.received.clear();
    PressCtrlShiftH();
    // A key that wrongly arrives comes within this pause; none cannot fail
    // the check.
    Pump(1000);
    EXPECT_TRUE(m_window.received.empty());
}

TEST_F(MainWindowTest, ASecondRegistrationOfTheSameKeyConflicts)
{
    CHotKey first = CtrlShiftH();
    CHotKey second = CtrlShiftH();
    ASSERT_TRUE(first.Register(kHotKeyId));
    EXPECT_FALSE(second.Register(kOtherId));
    EXPECT_EQ(0, second.m_nRegistered);
    EXPECT_STREQ(L"Ctrl + Shift + H (Conflict)", second.GetDisplayText().GetString());
    EXPECT_STREQ(L"Ctrl + Shift + H", first.GetDisplayText().GetString());

    // Registering again after the first let go clears the conflict.
    CHotKey::Unregister(kHotKeyId);
    EXPECT_TRUE(second.Register(kOtherId));
    EXPECT_STREQ(L"Ctrl + Shift + H", second.GetDisplayText().GetString());
    CHotKey::Unregister(kOtherId);
}

TEST_F(MainWindowTest, ADisabledKeyIsNotRegisteredAndCountsAsSuccess)
{
    CHotKey taken = CtrlShiftH();
    ASSERT_TRUE(taken.Register(kHotKeyId));
    CHotKey disabled = CtrlShiftH();
    disabled.m_nEnabled = 0;
    disabled.m_nRegistered = 0;
    EXPECT_TRUE(disabled.Register(kOtherId));
    // The flag is left as it was.
    EXPECT_EQ(0, disabled.m_nRegistered);
    EXPECT_STREQ(L"", disabled.GetDisplayText().GetString());
    CHotKey::Unregister(kHotKeyId);
}

TEST_F(MainWindowTest, KeysWithEveryModifierRegister)
{
    CHotKey key;
    key.Set(0, 0, 1, 1, VK_F9, 0, 0);
    EXPECT_TRUE(key.Register(kHotKeyId));
    EXPECT_STREQ(L"Alt + F9", key.GetDisplayText().GetString());
    CHotKey::Unregister(kHotKeyId);
    key.Set(0, 0, 0, 1, 'Z', 1, 0);
    EXPECT_TRUE(key.Register(kHotKeyId));
    EXPECT_STREQ(L"Windows + Z", key.GetDisplayText().GetString());
    CHotKey::Unregister(kHotKeyId);
}
