// The real Quorvin with real input on the X display: a page chosen in the
// board's page combo leaves the keys to the board, so the key P typed next
// arms the pen and the stroke dragged after it lands on the chosen page.
#include "QuorvinProcess.h"
#include "RootScreenshot.h"
#include "SavedStrokes.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const UINT kAddPage = 41067;
const UINT kFileSave = 57603;
const int kPageCombo = 34142;

std::wstring Num(int n)
{
    return std::to_wstring(n);
}

} // namespace

TEST(QuorvinPageCombo, AfterAPageIsChosenTheKeysGoToTheBoard)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for real input on the X display";
    ScratchFolder folder;
    const CString exe = QuorvinProcess::InstallIn(folder.Path(L""));
    QuorvinProcess quorvin;
    ASSERT_TRUE(quorvin.Start(exe));
    HWND frame = quorvin.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    HWND view = QuorvinProcess::ShowBoard(frame);
    ASSERT_NE(nullptr, view) << "no board shown";
    HWND combo = ::GetDlgItem(frame, kPageCombo);
    ASSERT_NE(nullptr, combo);
    // A third board page, which becomes the current one.
    ::PostMessageW(frame, WM_COMMAND, kAddPage, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(combo, CB_GETCOUNT, 0, 0) == 3; }));
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(combo, CB_GETCURSEL, 0, 0) == 2; }));
    ::Sleep(500);

    // Open the combo and click its first entry, page 1.
    RECT rc = {};
    ::GetWindowRect(combo, &rc);
    const int itemHeight = static_cast<int>(::SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    const int x = (rc.left + rc.right) / 2;
    ASSERT_TRUE(Xdotool(L"mousemove " + Num(x) + L" " + Num((rc.top + rc.bottom) / 2) + L" sleep 0.1 click 1 sleep 0.5 " +
                        L"mousemove " + Num(x) + L" " + Num(rc.bottom + 2 + itemHeight / 2) + L" sleep 0.1 click 1"));
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(combo, CB_GETCURSEL, 0, 0) == 0; })) << "page 1 not chosen";
    ::Sleep(300);

    // P, then a stroke across the board.
    RECT rcView = {};
    ::GetWindowRect(view, &rcView);
    const int x0 = rcView.left + (rcView.right - rcView.left) / 3;
    const int x1 = rcView.left + (rcView.right - rcView.left) * 2 / 3;
    const int y = rcView.top + (rcView.bottom - rcView.top) / 2;
    ASSERT_TRUE(Xdotool(L"mousemove " + Num(x0) + L" " + Num(y) + L" sleep 0.1 key p"));
    ::Sleep(300);
    std::wstring stroke = L"mousedown 1";
    for (int at = x0; at <= x1; at += 10)
        stroke += L" mousemove " + Num(at) + L" " + Num(y) + L" sleep 0.02";
    ASSERT_TRUE(Xdotool(stroke + L" mouseup 1"));
    ::Sleep(500);
    Screenshot shot;
    ASSERT_TRUE(shot.Take());
    EXPECT_GT(shot.InkedOnRow(x0 + 10, x1 - 10, y), (x1 - x0) / 2) << "the key P did not arm the pen";

    const CString profile = folder.Path(L"Default.qvx");
    ::PostMessageW(frame, WM_COMMAND, kFileSave, 0);
    for (int i = 0; i < 100 && ::GetFileAttributesW(profile) == INVALID_FILE_ATTRIBUTES; ++i)
        ::Sleep(50);
    EXPECT_EQ(0u, quorvin.Exit(frame));
    EXPECT_EQ(1, StrokesOnPage(profile, 1001)) << "the stroke is not on page 1";
}
