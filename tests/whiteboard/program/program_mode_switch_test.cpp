// The real Quorvin asked for screen drawing, with a hot key and a click on
// the drawing tool bar arriving while the drawing comes up (the desktop is
// being photographed): the program ends in one display mode, the one asked
// for last, never with the frame of one mode over the state of another.
#include "StartedQuorvin.h"

#include <gtest/gtest.h>

namespace {

const UINT kScreenDraw = 34055;
const UINT kAbout = 57664;
const int kDrawToolsBar = 514;
// The screen drawing's toggle hot key.
const int kDrawingHotKey = 1;

HWND ViewOf(HWND frame)
{
    return ::GetDlgItem(frame, 0xE900);
}

void ClickPencil(HWND bar)
{
    // The pencil: fifth item of the tools bar, after the separator.
    HWND tools = ::GetDlgItem(bar, kDrawToolsBar);
    const LPARAM at = MAKELPARAM(1 + 23 + 23 + 8 + 23 + 11, 12);
    ::PostMessageW(tools, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(tools, WM_LBUTTONUP, 0, at);
}

void PressDrawingHotKey(HWND frame)
{
    ::PostMessageW(frame, WM_HOTKEY, kDrawingHotKey, MAKELPARAM(MOD_ALT, '2'));
}

bool ShowsDrawing(HWND frame)
{
    return ::IsWindowVisible(frame) && !(::GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_LAYERED);
}

struct Case
{
    const char* name;
    bool hotKeyFirst;
    bool endsDrawing;
};

class QuorvinModeSwitch : public StartedQuorvin, public ::testing::WithParamInterface<Case>
{
};

} // namespace

TEST_P(QuorvinModeSwitch, InputDuringTheSwitchEndsInTheModeAskedForLast)
{
    const Case& c = GetParam();
    // With the bar shown the drawing's start hides it for the desktop's
    // picture, which takes a moment: the input below arrives meanwhile.
    HWND bar = quorvin.WaitForDrawToolBar();
    ASSERT_NE(nullptr, bar) << "the drawing tool bar shows at start";
    ASSERT_FALSE(::IsWindowVisible(frame));

    // Posted messages reach the program's thread in their order: the hot
    // key and the click wait in its queue while the first switch runs.
    ::PostMessageW(frame, WM_COMMAND, kScreenDraw, 0);
    if (c.hotKeyFirst) {
        PressDrawingHotKey(frame);
        ClickPencil(bar);
    } else {
        ClickPencil(bar);
        PressDrawingHotKey(frame);
    }

    if (c.endsDrawing) {
        // The pencil brought the drawing back: it shows over the frozen
        // desktop (the tip on how to leave it comes first) and draws.
        if (HWND tip = quorvin.WaitForDialog(10000)) {
            ::PostMessageW(tip, WM_COMMAND, IDCANCEL, 0);
            ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(tip) || !::IsWindowVisible(tip); }));
        }
        ASSERT_TRUE(WaitUntil([&] { return ShowsDrawing(frame); })) << "no drawing";
        HWND view = ViewOf(frame);
        ASSERT_NE(nullptr, view);
        RECT rc = {};
        ::GetClientRect(view, &rc);
        EXPECT_TRUE(PostStroke(view, rc.right / 4, rc.right / 2, rc.bottom / 2)) << "the pencil does not draw";
        EXPECT_TRUE(ShowsDrawing(frame));
        EXPECT_EQ(nullptr, quorvin.WaitForDialog(0)) << "a second tip";
    } else {
        // The hot key left the drawing. The About box, asked for after both,
        // shows once everything before it was handled.
        ::PostMessageW(frame, WM_COMMAND, kAbout, 0);
        HWND about = quorvin.WaitForDialog(10000);
        ASSERT_NE(nullptr, about);
        EXPECT_FALSE(::IsWindowVisible(frame)) << "the drawing still shows after the hot key";
        ::PostMessageW(about, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(about) || !::IsWindowVisible(about); }));
        ASSERT_TRUE(RoundTrip(frame));
        EXPECT_FALSE(::IsWindowVisible(frame)) << "the drawing came back after the hot key";
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, QuorvinModeSwitch,
                         ::testing::Values(Case{"HotKeyThenPencil", true, true},
                                           Case{"PencilThenHotKey", false, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
