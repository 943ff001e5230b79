// The real Quorvin right after its first start, with real input on the X
// display: the tip the desk bar shows when it first hides at the screen's
// edge never takes input meant for another window. A stroke dragged on the
// board while the tip shows is drawn at once and closes the tip; a click on
// the tip closes it and draws nothing.
#include "StartedQuorvin.h"
#include "RootScreenshot.h"
#include "SavedStrokes.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const UINT kPenTool = 32778;

std::wstring Num(int n)
{
    return std::to_wstring(n);
}

bool TipGone(const QuorvinProcess& quorvin)
{
    return WaitUntil([&] { return quorvin.WaitForTipBalloon(0) == nullptr; });
}

} // namespace

TEST(QuorvinFirstInput, TheDeskBarTipTakesNoInputMeantForTheBoard)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for real input on the X display";
    struct Case
    {
        const char* name;
        bool onTheTip; // else a stroke on the board
        int strokes;   // on the board afterwards
    };
    const Case cases[] = {
        {"a stroke on the board", false, 1},
        {"a click on the tip", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const CString exe = QuorvinProcess::InstallIn(folder.Path(L""));
        QuorvinProcess quorvin;
        HWND frame = nullptr;
        ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
        HWND view = QuorvinProcess::ShowBoard(frame);
        ASSERT_NE(nullptr, view) << "no board shown";
        ::PostMessageW(frame, WM_COMMAND, kPenTool, 0);
        HWND tip = quorvin.WaitForTipBalloon(10000);
        ASSERT_NE(nullptr, tip) << "the desk bar showed no tip when the board came up";
        // The tip stands where it shows once its thread has placed it.
        ASSERT_TRUE(RoundTrip(tip));

        RECT rcTip = {}, rcView = {};
        ::GetWindowRect(tip, &rcTip);
        ::GetWindowRect(view, &rcView);
        // A row of the board's right half clear of the tip.
        const int x0 = rcView.left + (rcView.right - rcView.left) / 2;
        const int x1 = rcView.left + (rcView.right - rcView.left) * 3 / 4;
        int y = rcView.top + (rcView.bottom - rcView.top) / 2;
        if (y >= rcTip.top - 20 && y <= rcTip.bottom + 20)
            y = rcTip.bottom + 40 < rcView.bottom - 20 ? rcTip.bottom + 40 : rcTip.top - 40;
        if (c.onTheTip) {
            ASSERT_TRUE(Xdotool(L"mousemove " + Num((rcTip.left + rcTip.right) / 2) + L" " +
                                Num((rcTip.top + rcTip.bottom) / 2) + L" sleep 0.1 click 1"));
        } else {
            std::wstring stroke = L"mousemove " + Num(x0) + L" " + Num(y) + L" sleep 0.1 mousedown 1";
            for (int x = x0; x <= x1; x += 10)
                stroke += L" mousemove " + Num(x) + L" " + Num(y) + L" sleep 0.02";
            ASSERT_TRUE(Xdotool(stroke + L" mouseup 1"));
        }
        EXPECT_TRUE(TipGone(quorvin)) << "the tip stays";
        ASSERT_TRUE(quorvin.WaitForDragEnd()) << "the button's release did not reach the program";
        ASSERT_TRUE(RoundTrip(view));
        // A stroke shows once the board has painted it; where none was
        // drawn the board is done with the click.
        Screenshot shot;
        int inked = 0;
        const bool shown = WaitUntil([&] {
            inked = shot.Take() ? shot.InkedOnRow(x0 + 10, x1 - 10, y) : -1;
            return !c.strokes || inked > (x1 - x0) / 2;
        });
        if (c.strokes)
            EXPECT_TRUE(shown) << "the stroke was not drawn: " << inked << " pixels inked";
        else
            EXPECT_EQ(0, inked) << "the board shows ink where nothing was drawn";

        const CString profile = folder.Path(L"Default.qvx");
        EXPECT_TRUE(QuorvinProcess::SaveProfile(frame, profile));
        EXPECT_EQ(0u, quorvin.Exit(frame));
        EXPECT_EQ(c.strokes, StrokesOnPage(profile));
    }
}
