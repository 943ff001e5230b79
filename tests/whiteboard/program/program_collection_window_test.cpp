// The real Quorvin: the page view's collection window, the almost clear
// window over the whole working monitor, is made hidden when the view
// starts, and every switch of the display mode hides it again. Nothing of
// the program shows it; the test shows it as a feature would, and reads its
// visibility after each switch the program's commands make. A zoom-in while
// it shows hides it before the page is magnified.
#include "QuorvinProcess.h"
#include "RootScreenshot.h"
#include "StartedQuorvin.h"
#include "XInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

const UINT kWhiteboard = 34069;
const UINT kScreenDraw = 34055;
const UINT kReturn = 34021; // Esc: the drawing over the screen goes back to the live desktop
const UINT kLeaveDrawing = 34139;
const UINT kZoomIn = 41133;
const UINT kPenTool = 32778;
const BYTE kCollectAlpha = 5;

struct CollectSearch
{
    DWORD pid;
    HWND found;
};

// A top-level window of the process, untitled, layered at the collection
// window's alpha.
BOOL CALLBACK FindCollect(HWND hwnd, LPARAM lp)
{
    auto* search = reinterpret_cast<CollectSearch*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->pid || !WindowText(hwnd).IsEmpty())
        return TRUE;
    BYTE alpha = 0;
    DWORD flags = 0;
    if ((::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) &&
        ::GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) && alpha == kCollectAlpha) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND CollectionWindow(const QuorvinProcess& quorvin)
{
    CollectSearch search = {quorvin.Pid(), nullptr};
    ::EnumWindows(FindCollect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What a feature that uses the window would do: show it without taking the
// activation.
bool ShowCollectionWindow(HWND collect)
{
    ::ShowWindow(collect, SW_SHOWNOACTIVATE);
    return WaitUntil([&] { return ::IsWindowVisible(collect) != FALSE; });
}

std::string Describe(HWND hwnd)
{
    RECT rc = {};
    ::GetWindowRect(hwnd, &rc);
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + " " + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

// Pixels of the view's rows y - 30 to y + 30 (client coordinates) that
// differ from the band's most common colour, the page's.
int InkAround(HWND view, int y)
{
    RECT rc = {};
    ::GetClientRect(view, &rc);
    rc.top = std::max<LONG>(rc.top, y - 30);
    rc.bottom = std::min<LONG>(rc.bottom, y + 30);
    ::MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    Screenshot shot;
    if (!shot.Take())
        return -1;
    std::map<COLORREF, int> counts;
    for (int row = rc.top; row < rc.bottom; ++row)
        for (int x = rc.left; x < rc.right; ++x)
            ++counts[shot.At(x, row)];
    int page = 0, all = 0;
    for (const auto& count : counts) {
        page = std::max(page, count.second);
        all += count.second;
    }
    return all - page;
}

using QuorvinCollectionWindow = StartedQuorvin;

TEST_F(QuorvinCollectionWindow, IsMadeHiddenOverTheMonitorAndEveryModeSwitchHidesIt)
{
    HWND collect = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (collect = CollectionWindow(quorvin)) != nullptr; }))
        << "the view made no collection window";
    EXPECT_FALSE(::IsWindowVisible(collect)) << "the collection window starts hidden";
    const LONG_PTR ex = ::GetWindowLongPtrW(collect, GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    RECT rc = {};
    ::GetWindowRect(collect, &rc);
    const RECT monitor = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_TRUE(::EqualRect(&rc, &monitor)) << "it covers the working monitor, not " << Describe(collect);

    // Each of the program's commands switches the display mode: the screen
    // drawing (drawing on the screen page), Esc on it (the drawings over the
    // live desktop), Leave Drawing (hidden) and the board (drawing).
    struct Step
    {
        const char* name;
        UINT command;
        bool frameShown;
    };
    const Step steps[] = {
        {"screen drawing", kScreenDraw, true},
        {"Esc over the screen", kReturn, true},
        {"leave drawing", kLeaveDrawing, false},
        {"whiteboard", kWhiteboard, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(ShowCollectionWindow(collect));
        ::PostMessageW(frame, WM_COMMAND, step.command, 0);
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(collect); }))
            << "the switch left the collection window shown";
        EXPECT_TRUE(WaitUntil([&] { return (QuorvinProcess::ShownView(frame) != nullptr) == step.frameShown; }))
            << "the switch did not " << (step.frameShown ? "show" : "hide") << " the board";
    }
}

// On the board a zoom-in first hides the shown collection window, so its
// white never lies over the magnified page, and then magnifies the page
// about the pointer, which rests on a stroke.
using QuorvinCollectionWindowXBoard = StartedQuorvinXBoard;

TEST_F(QuorvinCollectionWindowXBoard, AZoomInHidesTheShownCollectionWindowThenMagnifies)
{
    HWND collect = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (collect = CollectionWindow(quorvin)) != nullptr; }));
    RECT rc = {};
    ::GetClientRect(view, &rc);
    const int y = rc.bottom / 2;
    ::PostMessageW(frame, WM_COMMAND, kPenTool, 0);
    PostStroke(view, rc.right / 3, rc.right / 2, y);
    // The stroke has settled when two pictures of it agree.
    int before = 0, last = -1;
    ASSERT_TRUE(WaitUntil([&] {
        last = before;
        before = InkAround(view, y);
        return before > 0 && before == last;
    })) << "the stroke never showed";
    POINT middle = {rc.right * 5 / 12, y};
    ::ClientToScreen(view, &middle);
    ASSERT_TRUE(XMove(middle.x, middle.y));

    ASSERT_TRUE(ShowCollectionWindow(collect));
    ::PostMessageW(frame, WM_COMMAND, kZoomIn, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(collect); }))
        << "the zoom-in left the collection window over the board";
    EXPECT_TRUE(WaitUntil([&] { return QuorvinProcess::ShownView(frame) != nullptr; }))
        << "the board did not come back after the capture";
    EXPECT_FALSE(::GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_LAYERED);
    int after = 0;
    EXPECT_TRUE(WaitUntil([&] { return (after = InkAround(view, y)) > before * 6 / 5; }))
        << "the stroke was not magnified: " << before << " inked pixels before, " << after << " after";
}

} // namespace
