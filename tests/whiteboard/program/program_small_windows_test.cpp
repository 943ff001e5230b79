// The real Quorvin's smaller windows as a presenter meets them, with real
// input on the X display: Escape closes the tray menu, boxes open in the
// middle of the working monitor, and Help Contents says so when there is no
// help file.
#include "QuorvinProcess.h"
#include "StartedQuorvin.h"
#include "XInput.h"


#include <gtest/gtest.h>

namespace {

const UINT kTrayMessage = 1134;
const UINT kTrayIconId = 112;
const UINT kAbout = 57664;
const UINT kHelpContents = 57670;

RECT ScreenRect()
{
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

HWND VisibleMenuOf(DWORD pid)
{
    std::pair<DWORD, HWND> search(pid, nullptr);
    ::EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<std::pair<DWORD, HWND>*>(lp);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            wchar_t cls[16] = {};
            ::GetClassNameW(hwnd, cls, 16);
            if (owner == s->first && wcscmp(cls, L"#32768") == 0 && ::IsWindowVisible(hwnd)) {
                s->second = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// The window's middle lies within a few pixels of the screen's.
bool Centred(HWND hwnd)
{
    RECT rc = {};
    ::GetWindowRect(hwnd, &rc);
    const RECT screen = ScreenRect();
    return abs((rc.left + rc.right) / 2 - screen.right / 2) <= 2 && abs((rc.top + rc.bottom) / 2 - screen.bottom / 2) <= 2;
}

CString TextOf(HWND box)
{
    CString text;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t part[512] = {};
        ::GetWindowTextW(child, part, 512);
        text += part;
        text += L"\n";
    }
    return text;
}

using QuorvinSmallWindows = StartedQuorvin;

} // namespace

TEST_F(QuorvinSmallWindows, EscapeClosesTheTrayMenu)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for real input on the X display";
    const RECT screen = ScreenRect();
    ASSERT_TRUE(XMove(screen.right / 2, screen.bottom / 2));
    // What the tray sends for the right button on the icon.
    ::PostMessageW(frame, kTrayMessage, kTrayIconId, WM_RBUTTONUP);
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (menu = VisibleMenuOf(quorvin.Pid())) != nullptr; })) << "no tray menu";
    ASSERT_TRUE(XKey(L"Escape"));
    const bool closed = WaitUntil([&] { return !::IsWindowVisible(menu); });
    EXPECT_TRUE(closed) << "Escape left the tray menu open";
    if (!closed)
        ::PostMessageW(frame, WM_CANCELMODE, 0, 0);
}

TEST_F(QuorvinSmallWindows, AboutOpensInTheMiddleOfTheMonitor)
{
    ::PostMessageW(frame, WM_COMMAND, kAbout, 0);
    HWND box = quorvin.WaitForDialog();
    ASSERT_NE(nullptr, box) << "no About box";
    EXPECT_TRUE(Centred(box)) << "the About box opened away from the monitor's middle";
    ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
}

TEST_F(QuorvinSmallWindows, HelpContentsSaysWhenThereIsNoHelpFile)
{
    ::PostMessageW(frame, WM_COMMAND, kHelpContents, 0);
    HWND box = quorvin.WaitForDialog();
    ASSERT_NE(nullptr, box) << "Help Contents did nothing and said nothing";
    EXPECT_NE(-1, TextOf(box).Find(L"QuorvinHelp.chm")) << "the box does not name the help file";
    EXPECT_TRUE(Centred(box));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
}
