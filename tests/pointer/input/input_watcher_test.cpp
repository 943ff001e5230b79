// The input watcher under real input on the display: every listener gets
// every mouse and key event, in the order the listeners were added, on the
// thread that started the watcher.
#include "RecordingEffect.h"
#include "pointer/input/InputWatcher.h"

#include "PointerTestSupport.h"
#include "UnixCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pointertest::PumpFor;
using pointertest::PumpUntil;

class Watcher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = L"WatcherTestWindow";
        ::RegisterClassW(&wc);
        // A window under the pointer: Wine sees X input only there.
        m_window = ::CreateWindowExW(WS_EX_TOPMOST, L"WatcherTestWindow", L"watcher", WS_POPUP | WS_VISIBLE, 100, 100,
                                     600, 400, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_window);
        // Shown on the display, where X input can reach it.
        const COLORREF back = ::GetSysColor(COLOR_WINDOW);
        ASSERT_TRUE(PumpUntil(10000, [&] {
            HDC screen = ::GetDC(nullptr);
            const COLORREF seen = ::GetPixel(screen, 400, 300);
            ::ReleaseDC(nullptr, screen);
            return seen == back && ::WindowFromPoint(POINT{400, 300}) == m_window;
        }));
        ASSERT_TRUE(m_watcher.Start(m_window, CInputWatcher::WatchMouse | CInputWatcher::WatchKeyboard));
        m_watcher.AddListener(&m_first);
        m_watcher.AddListener(&m_second);
    }
    void TearDown() override
    {
        m_watcher.Stop();
        ::DestroyWindow(m_window);
    }

    bool Saw(const std::string& what, DWORD ms = 10000)
    {
        return PumpUntil(ms, [&] { return m_first.Count(what) > 0 && m_second.Count(what) > 0; });
    }
    const EffectCall* First(const std::string& what, int effect = 0) const
    {
        for (const EffectCall& call : m_log)
            if (call.what == what && call.effect == effect)
                return &call;
        return nullptr;
    }

    HWND m_window = nullptr;
    std::vector<EffectCall> m_log;
    RecordingEffect m_first{0, &m_log};
    RecordingEffect m_second{1, &m_log};
    CInputWatcher m_watcher;
};

} // namespace

TEST_F(Watcher, MouseAndKeysReachEveryListenerInOrderOnTheStartingThread)
{
    if (!HaveXdotool())
        GTEST_FAIL() << "xdotool is needed for real input";
    // Input reaches Wine only while the pointer is over one of its windows;
    // a test beside this one may move it, so try again then.
    for (int attempt = 0; attempt < 5 && !(m_first.Count("OnKeyUp") && m_first.Count("OnRButtonUp")); ++attempt) {
        // A move of the earlier round that comes after the log is cleared
        // adds only a move, which every check here allows.
        Xdotool(L"mousemove 300 250");
        Saw("OnMouseMove");
        m_log.clear();
        Xdotool(L"mousemove 320 260 click 1 click 3 key a");
        // The keys and the buttons come from two devices, each in its own
        // order: wait for the last of each.
        PumpUntil(10000, [&] { return m_first.Count("OnKeyUp") && m_first.Count("OnRButtonUp"); });
    }
    ASSERT_GT(m_first.Count("OnMouseMove"), 0);
    for (const char* what : {"OnLButtonDown", "OnLButtonUp", "OnRButtonDown", "OnRButtonUp", "OnKeyDown", "OnKeyUp"})
        EXPECT_GT(m_first.Count(what), 0) << what;

    // The second listener gets each event right after the first.
    for (size_t i = 0; i + 1 < m_log.size(); i += 2) {
        EXPECT_EQ(0, m_log[i].effect);
        EXPECT_EQ(1, m_log[i + 1].effect);
        EXPECT_EQ(m_log[i].what, m_log[i + 1].what);
        EXPECT_EQ(m_log[i].a, m_log[i + 1].a);
    }
    for (const EffectCall& call : m_log)
        EXPECT_EQ(::GetCurrentThreadId(), call.thread) << call.what;

    // Order and flags: left down then up with MK_LBUTTON, right with
    // MK_RBUTTON, positions in screen coordinates.
    const EffectCall* down = First("OnLButtonDown");
    const EffectCall* up = First("OnLButtonUp");
    const EffectCall* rightDown = First("OnRButtonDown");
    const EffectCall* rightUp = First("OnRButtonUp");
    const EffectCall* keyDown = First("OnKeyDown");
    const EffectCall* keyUp = First("OnKeyUp");
    ASSERT_TRUE(down && up && rightDown && rightUp && keyDown && keyUp);
    EXPECT_LT(down, up);
    EXPECT_LT(up, rightDown);
    EXPECT_LT(rightDown, rightUp);
    EXPECT_EQ(MK_LBUTTON, down->a & (MK_LBUTTON | MK_RBUTTON));
    EXPECT_EQ(MK_LBUTTON, up->a & (MK_LBUTTON | MK_RBUTTON));
    EXPECT_EQ(MK_RBUTTON, rightUp->a & (MK_LBUTTON | MK_RBUTTON));
    // The position is the cursor's when the record is read: on the window,
    // near where the click was (a busy display may lag a move behind).
    EXPECT_NEAR(320, down->b, 30);
    EXPECT_NEAR(260, down->c, 30);
    EXPECT_EQ(DIK_A, keyDown->a);
    EXPECT_EQ(DIK_A, keyUp->a);
    EXPECT_LT(keyDown, keyUp);
}

TEST_F(Watcher, CtrlHeldShowsInTheFlagsAndTheWheelGivesItsDirection)
{
    if (!HaveXdotool())
        GTEST_FAIL() << "xdotool is needed for real input";
    auto ctrlMove = [&] {
        for (const EffectCall& call : m_log)
            if (call.what == "OnMouseMove" && (call.a & MK_CONTROL))
                return true;
        return false;
    };
    auto wheels = [&] {
        std::vector<int> deltas;
        for (const EffectCall& call : m_log)
            if (call.what == "OnMouseWheel" && call.effect == 0)
                deltas.push_back(call.b);
        return deltas;
    };
    // The round ends with a move after the middle click: a move after the
    // second wheel shows that the middle click came before it too.
    auto movedAfterWheels = [&] {
        bool wheelSeen = false;
        int turns = 0;
        for (const EffectCall& call : m_log) {
            if (call.what == "OnMouseWheel" && call.effect == 0)
                wheelSeen = ++turns == 2;
            else if (wheelSeen && call.what == "OnMouseMove")
                return true;
        }
        return false;
    };
    auto complete = [&] { return ctrlMove() && First("OnLButtonDown") && wheels().size() == 2 && movedAfterWheels(); };
    // Other tests on the same display may move the pointer or hold keys
    // meanwhile: a round they disturbed is given again.
    for (int attempt = 0; attempt < 5 && !complete(); ++attempt) {
        Xdotool(L"mousemove 300 250");
        Saw("OnMouseMove");
        m_log.clear();
        Xdotool(L"keydown ctrl mousemove 340 270 click 1 keyup ctrl click 4 click 5 click 2 mousemove 350 280");
        PumpUntil(10000, complete);
    }
    EXPECT_TRUE(ctrlMove());
    const EffectCall* down = First("OnLButtonDown");
    ASSERT_NE(nullptr, down);
    EXPECT_EQ(MK_LBUTTON | MK_CONTROL, down->a);

    const std::vector<int> deltas = wheels();
    ASSERT_EQ(2u, deltas.size());
    EXPECT_GT(deltas[0], 0) << "away from the user";
    EXPECT_LT(deltas[1], 0);
    // The middle button is no event of its own.
    for (const EffectCall& call : m_log)
        EXPECT_TRUE(call.what == "OnMouseMove" || call.what == "OnLButtonDown" || call.what == "OnLButtonUp"
                    || call.what == "OnMouseWheel" || call.what == "OnKeyDown" || call.what == "OnKeyUp")
            << call.what;
}

TEST_F(Watcher, StopEndsDeliveryAndCanBeRepeated)
{
    m_watcher.Stop();
    EXPECT_FALSE(m_watcher.IsRunning());
    m_watcher.Stop();
    m_log.clear();
    if (HaveXdotool())
        Xdotool(L"mousemove 310 255 click 1");
    // xdotool has ended: an event delivered after the stop comes within this
    // pause; none cannot fail the check.
    PumpFor(500);
    EXPECT_TRUE(m_log.empty());
    // It starts again after a stop.
    EXPECT_TRUE(m_watcher.Start(m_window, CInputWatcher::WatchMouse));
    EXPECT_TRUE(m_watcher.IsRunning());
}
