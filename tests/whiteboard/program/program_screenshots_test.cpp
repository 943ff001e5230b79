// The pictures of the README: the real Quorvin with what a fresh build ships
// beside it, its windows photographed from the X display one by one. Run by
// hand, on a display the size of a presenter's screen:
//
//   QV_SCREENSHOTS=/path/to/clone/docs QV_XVFB_SCREEN=1920x1080x24
//   GTEST_FILTER='QuorvinScreenshots.*' bash scripts/test.sh -R whiteboard_program_tests
//
// (the three settings on one command line).
//
// Without QV_SCREENSHOTS it has nothing to write and ends at once.
#include "StartedQuorvin.h"
#include "XInput.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const UINT kWhiteboard = 34069;
const UINT kShowDeskBar = 26027;
const int kToolBoxId = 1232;
const int kPageWndId = 21321;

// The window's rectangle on the screen, cut out of the root window into a
// PNG of the folder; a margin of the desktop around it.
bool Photograph(HWND hwnd, const std::string& folder, const wchar_t* name, int margin = 0)
{
    // Painting follows the messages that showed the window.
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::Sleep(400);
    RECT rc = {};
    ::GetWindowRect(hwnd, &rc);
    const int x = std::max(0L, rc.left - margin), y = std::max(0L, rc.top - margin);
    const int w = rc.right + margin - x, h = rc.bottom + margin - y;
    const std::wstring path = std::wstring(folder.begin(), folder.end()) + L"/" + name + L".png";
    return RunUnixCommand(L"/usr/bin/import -window root -crop " + Num(w) + L"x" + Num(h) + L"+" + Num(x) + L"+" +
                          Num(y) + L" +repage -strip -define png:compression-level=9 " + path) == 0;
}

bool ClickAt(int x, int y)
{
    return Xdotool(L"mousemove " + Num(x) + L" " + Num(y) + L" sleep 0.2 click 1 sleep 0.3");
}

HWND DeskBarOf(const QuorvinProcess& quorvin)
{
    for (HWND hwnd : quorvin.VisibleWindows())
        if (QuorvinProcess::IsDeskBar(hwnd))
            return hwnd;
    return nullptr;
}

} // namespace

TEST(QuorvinScreenshots, TheProgramsWindowsAsAPresenterSeesThem)
{
    const char* out = std::getenv("QV_SCREENSHOTS");
    if (!out || !*out)
        return;
    ASSERT_TRUE(HaveXdotool());
    const std::string folder = out;
    ScratchFolder scratch;
    const CString exe = QuorvinProcess::InstallIn(scratch.Path(L""));
    QuorvinProcess::InstallContentIn(scratch.Path(L""));

    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));

    // The board with the drawing tool bar, which hides at the top edge and
    // slides out when it is activated, staying out while the pointer is on it.
    HWND drawBar = quorvin.WaitForDrawToolBar();
    ASSERT_NE(nullptr, drawBar);
    HWND view = QuorvinProcess::ShowBoard(frame);
    ASSERT_NE(nullptr, view);
    RECT rcBar = {};
    ::GetWindowRect(drawBar, &rcBar);
    ASSERT_TRUE(Xdotool(L"mousemove " + Num((rcBar.left + rcBar.right) / 2) + L" 4 sleep 0.5"));
    ::SendMessageW(drawBar, WM_ACTIVATE, WA_ACTIVE, 0);
    WaitUntil([&] {
        ::GetWindowRect(drawBar, &rcBar);
        return rcBar.bottom - rcBar.top >= 40;
    });
    EXPECT_TRUE(Photograph(drawBar, folder, L"drawing-tool-bar"));
    HWND shapes = nullptr;
    for (HWND hwnd : quorvin.VisibleWindows())
        if (QuorvinProcess::IsShapesBar(hwnd))
            shapes = hwnd;
    ASSERT_NE(nullptr, shapes);
    ::SetWindowPos(shapes, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND toolBox = ::GetDlgItem(shapes, kToolBoxId);
    HWND page = ::GetDlgItem(toolBox, kPageWndId);
    ASSERT_NE(nullptr, page);
    // A page opens on its last items: shown from its top, as with the
    // scroll bar.
    ::SendMessageW(page, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_TRUE(Photograph(shapes, folder, L"shapes-bar-arrows-and-stars"));
    // The other pages by their headers below the open one.
    const struct
    {
        int index;
        const wchar_t* name;
    } pages[] = {{3, L"shapes-bar-controls"}, {6, L"shapes-bar-gallery"}};
    int open = 0;
    for (const auto& p : pages) {
        RECT box = {}, rcPage = {};
        ::GetClientRect(toolBox, &box);
        ::GetWindowRect(page, &rcPage);
        ::MapWindowPoints(nullptr, toolBox, reinterpret_cast<POINT*>(&rcPage), 2);
        const int header = rcPage.top / (open + 1);
        POINT pt = {box.right / 2, box.bottom - (7 - p.index) * header + header / 2};
        ::ClientToScreen(toolBox, &pt);
        ASSERT_TRUE(ClickAt(pt.x, pt.y));
        open = p.index;
        ::SendMessageW(page, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
        EXPECT_TRUE(Photograph(shapes, folder, p.name));
    }

    // The desk bar, each of its panes in turn.
    ::PostMessageW(frame, WM_COMMAND, kShowDeskBar, 0);
    HWND desk = nullptr;
    WaitUntil([&] { return (desk = DeskBarOf(quorvin)) != nullptr; });
    ASSERT_NE(nullptr, desk);
    ::SetWindowPos(desk, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const wchar_t* panes[] = {L"desk-bar-timer",  L"desk-bar-hot-keys", L"desk-bar-navigator",
                              L"desk-bar-quick-launch", L"desk-bar-music", L"desk-bar-monitors",
                              L"desk-bar-pointer"};
    for (int i = 0; i < 7; ++i) {
        POINT tab = {3 + 13, 26 + i * 33 + 16};
        ::ClientToScreen(desk, &tab);
        ASSERT_TRUE(ClickAt(tab.x, tab.y));
        // The tab's tip goes once the pointer has left the tabs; the bar
        // stays out while the pointer is on it.
        RECT rcDesk = {};
        ::GetWindowRect(desk, &rcDesk);
        ASSERT_TRUE(Xdotool(L"mousemove " + Num(rcDesk.right - 20) + L" " + Num(rcDesk.bottom - 50) + L" sleep 0.8"));
        EXPECT_TRUE(Photograph(desk, folder, panes[i]));
    }
    EXPECT_EQ(0u, quorvin.Exit(frame));
}
