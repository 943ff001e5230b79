// The real Quorvin: screen drawing starts from a picture of the desktop. The
// program's own desk bar, shown as the picture is taken, must not be frozen
// into it: the presenter would draw over a desk bar that no longer answers.
#include "QuorvinProcess.h"
#include "RootScreenshot.h"
#include "StartedQuorvin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

const UINT kShowDeskBar = 26027;
const UINT kScreenDraw = 34055;

BOOL CALLBACK FindDeskBar(HWND hwnd, LPARAM lp)
{
    auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid == search->first && QuorvinProcess::IsDeskBar(hwnd)) {
        search->second = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND DeskBarOf(DWORD pid)
{
    std::pair<DWORD, HWND> search(pid, nullptr);
    ::EnumWindows(FindDeskBar, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// Pixels inside rc in the desk bar's own colours (its background and its
// panes'), which nothing else on this screen has; the program's windows
// shown over rc (its tool bars share the pane colour) are left out.
int DeskBarPixels(const Screenshot& shot, const RECT& rc, const std::vector<HWND>& over = {})
{
    std::vector<RECT> skip;
    for (HWND h : over) {
        RECT r = {};
        if (::IsWindowVisible(h) && ::GetWindowRect(h, &r))
            skip.push_back(r);
    }
    const COLORREF kBar = 0xFFC04E, kPane = 0xFEEDD3;
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            const POINT pt = {x, y};
            bool covered = false;
            for (const RECT& r : skip)
                covered = covered || ::PtInRect(&r, pt);
            if (!covered && (Near(shot.At(x, y), kBar) || Near(shot.At(x, y), kPane)))
                ++n;
        }
    return n;
}

} // namespace

using QuorvinScreenCapture = StartedQuorvin;

TEST_F(QuorvinScreenCapture, AShownDeskBarIsNotFrozenIntoTheScreenPage)
{
    HWND bar = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (bar = DeskBarOf(quorvin.Pid())) != nullptr; })) << "no desk bar";

    // The desk bar out at its edge, whole on the screen.
    const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT rcBar = {};
    ::PostMessageW(frame, WM_COMMAND, kShowDeskBar, 0);
    ASSERT_TRUE(WaitUntil([&] {
        RECT now = {}, inside = {};
        ::GetWindowRect(bar, &now);
        const bool settled = ::IsWindowVisible(bar) && ::IntersectRect(&inside, &now, &screen) &&
                             ::EqualRect(&inside, &now) && ::EqualRect(&now, &rcBar);
        rcBar = now;
        return settled;
    })) << "the desk bar did not come out";
    Screenshot shot;
    ASSERT_TRUE(shot.Take());
    const int shown = DeskBarPixels(shot, rcBar);
    ASSERT_GT(shown, (rcBar.right - rcBar.left) * (rcBar.bottom - rcBar.top) / 4)
        << "the desk bar's colours do not show";

    // Screen drawing freezes the desktop into the screen page.
    ::PostMessageW(frame, WM_COMMAND, kScreenDraw, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(frame) != FALSE; })) << "screen drawing did not start";
    // With the desk bar out of the way, the page shows what lay beneath it.
    ASSERT_TRUE(WaitUntil([&] {
        if (::IsWindowVisible(bar))
            ::ShowWindow(bar, SW_HIDE);
        return !::IsWindowVisible(bar);
    }));
    std::vector<HWND> over;
    for (HWND h : quorvin.VisibleWindows())
        if (h != frame && h != bar)
            over.push_back(h);
    int frozen = shown;
    EXPECT_TRUE(
        WaitUntil([&] { return shot.Take() && (frozen = DeskBarPixels(shot, rcBar, over)) < shown / 20; }))
        << "the screen page holds the desk bar: " << frozen << " of its " << shown << " pixels";
}
