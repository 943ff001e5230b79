// The tests' shared message pumps: what a filter takes is not dispatched,
// everything else is, in the order it was posted; a wait ends with its
// state or its time; a stale quit message is dropped and nothing else.
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const UINT kNote = WM_APP + 7;

std::vector<WPARAM> g_dispatched;

LRESULT CALLBACK NoteProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kNote) {
        g_dispatched.push_back(wp);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// A message-only window that notes the kNote messages it is dispatched.
class NoteWindow
{
public:
    NoteWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = NoteProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MessagePumpNotes";
        ::RegisterClassW(&wc);
        hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        g_dispatched.clear();
    }
    ~NoteWindow() { ::DestroyWindow(hwnd); }
    void Post(std::initializer_list<WPARAM> notes) const
    {
        for (WPARAM n : notes)
            ::PostMessageW(hwnd, kNote, n, 0);
    }

    HWND hwnd = nullptr;
};

} // namespace

TEST(MessagePump, AFilterKeepsWhatItTakesFromDispatchAndTheRestGoesInOrder)
{
    NoteWindow window;
    ASSERT_NE(nullptr, window.hwnd);
    struct Case
    {
        const char* name;
        WPARAM taken; // the note the filter handles, 0 for none
        std::vector<WPARAM> dispatched;
    };
    const Case cases[] = {
        {"no filter", 0, {1, 2, 3}},
        {"the second taken", 2, {1, 3}},
        {"the last taken", 3, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_dispatched.clear();
        window.Post({1, 2, 3});
        std::vector<WPARAM> seen;
        PumpWaiting([&](MSG& msg) {
            if (msg.message != kNote)
                return false;
            seen.push_back(msg.wParam);
            return msg.wParam == c.taken;
        });
        EXPECT_EQ((std::vector<WPARAM>{1, 2, 3}), seen) << "the filter sees every message first";
        EXPECT_EQ(c.dispatched, g_dispatched);
    }
}

TEST(MessagePump, AWaitEndsWhenItsStateHoldsOrWhenItsTimeIsUp)
{
    NoteWindow window;
    ASSERT_NE(nullptr, window.hwnd);
    window.Post({4});
    EXPECT_TRUE(WaitFor([] { return !g_dispatched.empty(); }));
    EXPECT_EQ(std::vector<WPARAM>{4}, g_dispatched);

    // A state that never comes: false once the time is up, the messages
    // that came meanwhile handled all the same.
    window.Post({5});
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(WaitFor([] { return false; }, 100));
    EXPECT_GE(::GetTickCount() - start, 100u);
    EXPECT_EQ((std::vector<WPARAM>{4, 5}), g_dispatched);

    // A filtered wait: what the filter takes never reaches the window.
    window.Post({6, 7});
    bool sawSeven = false;
    EXPECT_TRUE(WaitFor([&] { return sawSeven; }, 10000, [&](MSG& msg) {
        sawSeven = sawSeven || (msg.message == kNote && msg.wParam == 7);
        return msg.message == kNote && msg.wParam == 6;
    }));
    EXPECT_EQ((std::vector<WPARAM>{4, 5, 7}), g_dispatched);
}

TEST(MessagePump, DroppingQuitMessagesLeavesTheOthersQueued)
{
    NoteWindow window;
    ASSERT_NE(nullptr, window.hwnd);
    ::PostQuitMessage(3);
    window.Post({8});
    DropQuitMessages();
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    PumpWaiting();
    EXPECT_EQ(std::vector<WPARAM>{8}, g_dispatched);
}
