// The real Quorvin from a clean start, driven by the messages the mouse and
// keys send its windows: the pencil, a colour and a width chosen on the
// floating drawing tool bar reach the stroke drawn next on the board, as the
// saved document shows.
#include "StartedQuorvin.h"

#include "ScratchFolder.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const UINT kWhiteboard = 34069;
const int kDrawToolsBar = 514;
const int kLineFormatBar = 532;

struct Ink
{
    COLORREF colour;
    int width;
};

// The pen of every stroke on board page 1001, in drawing order.
std::vector<Ink> StrokesOnTheBoard(const CString& path)
{
    std::vector<Ink> strokes;
    CSkelvinDoc doc;
    if (!doc.OnOpenDocument(path))
        return strokes;
    CFOMultiPageModel* board = doc.GetManager()->FindPageById(1001);
    for (POSITION pos = board ? board->GetShapes().GetHeadPosition() : nullptr; pos;) {
        CFOFreeLineShape* line = dynamic_cast<CFOFreeLineShape*>(board->GetShapes().GetNext(pos));
        if (line && line->GetDefaultProperty())
            strokes.push_back({line->GetDefaultProperty()->GetPenColor(), line->GetDefaultProperty()->GetPenWidth()});
    }
    return strokes;
}

// The bar is clicked with the messages the mouse sends its child windows:
// on a display without a window manager the board's window comes up above
// the bar, though Windows keeps the bar on top.
struct ChildPoint
{
    HWND child;
    POINT pt;
};

ChildPoint OnChild(HWND bar, int id, int x, int y)
{
    return ChildPoint{::GetDlgItem(bar, id), POINT{x, y}};
}

// Posted messages reach a thread in the order they were posted, so the
// clicks take effect one after the other; a pop-up shown by a later press
// follows them all.
void Press(const ChildPoint& at)
{
    ::PostMessageW(at.child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.pt.x, at.pt.y));
}

void Click(const ChildPoint& at)
{
    ::PostMessageW(at.child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.pt.x, at.pt.y));
    ::PostMessageW(at.child, WM_LBUTTONUP, 0, MAKELPARAM(at.pt.x, at.pt.y));
}

// A visible window of the process that is neither the frame nor a bar:
// the pop-up just opened. (The shapes-and-gallery bar shows again a moment
// after a drawing took the desktop's picture.)
HWND PopupOf(const QuorvinProcess& quorvin, const std::vector<HWND>& before)
{
    HWND popup = nullptr;
    WaitUntil([&] {
        for (HWND hwnd : quorvin.VisibleWindows())
            if (std::find(before.begin(), before.end(), hwnd) == before.end() && !QuorvinProcess::IsShapesBar(hwnd))
                popup = hwnd;
        return popup != nullptr;
    });
    return popup;
}

// The centre of colour cell n: square cells of the bar's height in one row
// of nine, centred.
ChildPoint ColourCell(HWND bar, int n)
{
    RECT rc = {};
    ::GetClientRect(::GetDlgItem(bar, QuorvinProcess::kColourBarId), &rc);
    const int side = std::min(static_cast<int>(rc.right / 9), static_cast<int>(rc.bottom));
    const int left = (rc.right - 9 * side) / 2, top = (rc.bottom - side) / 2;
    return OnChild(bar, QuorvinProcess::kColourBarId, left + n * side + side / 2, top + side / 2);
}

class QuorvinDrawBar : public InstalledQuorvin
{
};

TEST_F(QuorvinDrawBar, RedAndWidthEightChosenOnTheBarReachTheStroke)
{
    const CString profile = folder.Path(L"Default.qvx");
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    HWND bar = quorvin.WaitForDrawToolBar();
    ASSERT_NE(nullptr, bar) << "the drawing tool bar shows at start";
    ::PostMessageW(frame, WM_COMMAND, kWhiteboard, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(frame); }));
    // The bar stays up once the board has come up.
    ASSERT_TRUE(RoundTrip(frame));
    ASSERT_TRUE(::IsWindowVisible(bar));
    HWND view = ::GetDlgItem(frame, 0xE900);
    ASSERT_NE(nullptr, view);
    RECT board = {};
    ::GetClientRect(view, &board);
    const int x0 = board.right / 4, x1 = board.right / 2, y1 = board.bottom / 2;

    // The pencil (fifth item, after the separator); green, then red; then
    // width 8 from the width pop-up opened by pressing its button: the
    // pop-up starts at 3, and 4, 6, 8 follow.
    Click(OnChild(bar, kDrawToolsBar, 1 + 23 + 23 + 8 + 23 + 11, 12));
    Click(ColourCell(bar, 4));
    Click(ColourCell(bar, 1));
    // The desk bar and its balloon may show beside the bar: the pop-up is
    // the window the press adds.
    const std::vector<HWND> before = quorvin.VisibleWindows();
    Press(OnChild(bar, kLineFormatBar, 1 + 17, 12));
    HWND widths = PopupOf(quorvin, before);
    ASSERT_NE(nullptr, widths) << "no width pop-up";
    for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
        ::PostMessageW(widths, WM_KEYDOWN, key, 1);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(widths); })) << "the pick closes the pop-up";
    ASSERT_TRUE(PostStroke(view, x0, x1, y1, true)) << "the view took no stroke";

    EXPECT_TRUE(QuorvinProcess::SaveProfile(frame, profile));
    EXPECT_EQ(0u, quorvin.Exit(frame));

    const std::vector<Ink> strokes = StrokesOnTheBoard(profile);
    ASSERT_EQ(1u, strokes.size());
    EXPECT_EQ(RGB(255, 0, 0), strokes[0].colour);
    EXPECT_EQ(8, strokes[0].width) << "new options draw 3 wide";
}

} // namespace
