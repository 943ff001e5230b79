// The real Quorvin with real input on the X display: a page chosen in the
// board's page combo leaves the keys to the board, so the key P typed next
// arms the pen and the stroke dragged after it lands on the chosen page.
// xdotool runs beside the test, so every step waits for what the last one
// did (the list open, the page chosen, the pen's pointer, the ink shown).
#include "QuorvinProcess.h"
#include "RootScreenshot.h"
#include "SavedStrokes.h"
#include "StartedQuorvin.h"
#include "XInput.h"
#include "XPointer.h"

#include <gtest/gtest.h>

namespace {

const UINT kAddPage = 41067;
const UINT kFileSave = 57603;
const int kPageCombo = 34142;

class QuorvinPageCombo : public StartedQuorvinBoard
{
};

} // namespace

TEST_F(QuorvinPageCombo, AfterAPageIsChosenTheKeysGoToTheBoard)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for real input on the X display";
    HWND combo = ::GetDlgItem(frame, kPageCombo);
    ASSERT_NE(nullptr, combo);
    // A third board page, which becomes the current one.
    ::PostMessageW(frame, WM_COMMAND, kAddPage, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(combo, CB_GETCOUNT, 0, 0) == 3; }));
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(combo, CB_GETCURSEL, 0, 0) == 2; }));

    // Open the combo and click its first entry, page 1.
    RECT rc = {};
    ::GetWindowRect(combo, &rc);
    const int itemHeight = static_cast<int>(::SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    const int x = (rc.left + rc.right) / 2;
    ASSERT_TRUE(Xdotool(L"mousemove " + Num(x) + L" " + Num((rc.top + rc.bottom) / 2) + L" click 1"));
    ASSERT_TRUE(WaitUntil([&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
        << "the page list did not open";
    ASSERT_TRUE(Xdotool(L"mousemove " + Num(x) + L" " + Num(rc.bottom + 2 + itemHeight / 2) + L" click 1"));
    ASSERT_TRUE(WaitUntil([&] {
        return ::SendMessageW(combo, CB_GETCURSEL, 0, 0) == 0 && !::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0);
    })) << "page 1 not chosen";

    // P, then a stroke across the board.
    RECT rcView = {};
    ::GetWindowRect(view, &rcView);
    const int x0 = rcView.left + (rcView.right - rcView.left) / 3;
    const int x1 = rcView.left + (rcView.right - rcView.left) * 2 / 3;
    const int y = rcView.top + (rcView.bottom - rcView.top) / 2;
    ASSERT_TRUE(ArmPenWithP(x0, y)) << "the key P did not arm the pen";
    ASSERT_TRUE(XDrag(x0, y, x1, y, 10));
    Screenshot shot;
    EXPECT_TRUE(WaitUntil([&] { return shot.Take() && shot.InkedOnRow(x0 + 10, x1 - 10, y) > (x1 - x0) / 2; }))
        << "no stroke shown";

    // The button's release may still be on its way when the save is asked
    // for: save again until the profile holds the stroke, or give up.
    const CString profile = Profile();
    int strokes = -2;
    WaitUntil([&] {
        ::DeleteFileW(profile);
        ::PostMessageW(frame, WM_COMMAND, kFileSave, 0);
        if (!WaitUntil([&] { return ::GetFileAttributesW(profile) != INVALID_FILE_ATTRIBUTES; }, 5000))
            return false;
        strokes = StrokesOnPage(profile, 1001);
        return strokes == 1;
    });
    EXPECT_EQ(1, strokes) << "the stroke is not on page 1";
}
