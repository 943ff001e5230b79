// The real Quorvin, driven by the messages the mouse sends its windows: the
// drawing tool bar's "Save to board" and "Export" buttons do what the tray
// menu's and the board's menu commands of the same ids do.
#include "StartedQuorvin.h"
#include "SavedStrokes.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

const UINT kWhiteboard = 34069;
const int kBoardBar = 530;

// Button n of the bar's board group (23 pixels each after a 1-pixel edge),
// clicked with the messages the mouse sends it.
void ClickBoardButton(HWND bar, int n)
{
    HWND group = ::GetDlgItem(bar, kBoardBar);
    // The buttons take the states of what shows now (Export needs the board
    // shown) as at the program's next idle moment, which no message tells.
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(group, 0x0363 /* WM_IDLEUPDATECMDUI */, TRUE, 0, SMTO_NORMAL, 10000, &result);
    const LPARAM at = MAKELPARAM(1 + 23 * n + 11, 12);
    ::PostMessageW(group, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(group, WM_LBUTTONUP, 0, at);
}

} // namespace

class QuorvinBoardBar : public StartedQuorvin
{
};

TEST_F(QuorvinBoardBar, SaveToBoardMakesABoardPageOfTheScreensDrawing)
{
    HWND bar = quorvin.WaitForDrawToolBar();
    ASSERT_NE(nullptr, bar);

    ASSERT_TRUE(quorvin.EnterScreenDrawing(frame)) << "no screen drawing";
    ASSERT_TRUE(RoundTrip(frame));
    ASSERT_TRUE(PostStroke(QuorvinProcess::ShownView(frame), 300, 500, 300)) << "the view took no stroke";

    ClickBoardButton(bar, 0);
    HWND box = quorvin.WaitForDialog(5000);
    ASSERT_NE(nullptr, box) << "the button did nothing";
    EXPECT_NE(-1, BoxText(box).Find(L"saved to a new board")) << (LPCWSTR)BoxText(box);
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));

    const CString profile = folder.Path(L"Default.qvx");
    ASSERT_TRUE(QuorvinProcess::SaveProfile(frame, profile));
    EXPECT_EQ(0u, quorvin.Exit(frame));
    // The new board page follows the three of a first start.
    EXPECT_EQ(1, StrokesOnPage(profile, 1003)) << "the new board page lacks the screen's stroke";
}

TEST_F(QuorvinBoardBar, ExportAsksWhereToWriteThePage)
{
    HWND bar = quorvin.WaitForDrawToolBar();
    ASSERT_NE(nullptr, bar);
    ::PostMessageW(frame, WM_COMMAND, kWhiteboard, 0);
    ASSERT_TRUE(WaitUntil([&] { return QuorvinProcess::ShownView(frame) != nullptr; })) << "no board shown";
    ASSERT_TRUE(RoundTrip(frame));

    ClickBoardButton(bar, 1);
    HWND dialog = quorvin.WaitForDialog(5000);
    ASSERT_NE(nullptr, dialog) << "the button did nothing";
    EXPECT_EQ(CString(L"Export"), WindowText(dialog));
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }));
    EXPECT_EQ(0u, quorvin.Exit(frame));
}
