// The presenter's main road through the real Quorvin, with real input on the
// X display: from a first start, the Whiteboard command shows a board page;
// the key P arms the pen, the mouse draws a stroke, Ctrl+S and Exit keep it, and
// the next start reads it back and shows it.
#include "StartedQuorvin.h"
#include "RootScreenshot.h"
#include "XInput.h"
#include "XPointer.h"

#include "ScratchFolder.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const UINT kWhiteboard = 34069;

bool Exists(const CString& path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// The view the frame shows: its pane child.
HWND ViewOf(HWND frame)
{
    return ::GetDlgItem(frame, 0xE900);
}

// Waits until the frame shows with its view.
bool WaitShown(HWND frame)
{
    for (int i = 0; i < 200; ++i) {
        HWND view = ViewOf(frame);
        if (::IsWindowVisible(frame) && view && ::IsWindowVisible(view))
            return true;
        ::Sleep(50);
    }
    return false;
}

// Pixels of the drawn row (it wavers by one pixel: two rows) that carry ink.
int InkedAlong(const Screenshot& shot, const RECT& drawn)
{
    return std::max(shot.InkedOnRow(drawn.left + 5, drawn.right - 5, drawn.top),
                    shot.InkedOnRow(drawn.left + 5, drawn.right - 5, drawn.top + 1));
}

// The drawn row carries the stroke, the board above and below it is white.
// xdotool drags beside the test: this waits until the stroke shows.
void ExpectStrokeShown(const RECT& drawn, const char* when)
{
    Screenshot shot;
    const int length = drawn.right - drawn.left - 10;
    EXPECT_TRUE(WaitUntil([&] { return shot.Take() && InkedAlong(shot, drawn) > length / 2; }))
        << "the stroke is not shown " << when;
    EXPECT_EQ(0, shot.InkedOnRow(drawn.left + 5, drawn.right - 5, drawn.top - 40)) << "no white board " << when;
    EXPECT_EQ(0, shot.InkedOnRow(drawn.left + 5, drawn.right - 5, drawn.top + 40)) << "no white board " << when;
}

struct StoredStroke
{
    int strokes = 0;
    std::vector<POINT> points;
    COLORREF colour = 0;
    int width = 0;
};

// The strokes of board page 1001 as the document classes read them.
StoredStroke ReadStroke(const CString& path)
{
    StoredStroke stored;
    CSkelvinDoc doc;
    if (!doc.OnOpenDocument(path))
        return stored;
    CFOMultiPageModel* board = doc.GetManager()->FindPageById(1001);
    if (!board)
        return stored;
    for (POSITION pos = board->GetShapes().GetHeadPosition(); pos;) {
        CFOFreeLineShape* line = dynamic_cast<CFOFreeLineShape*>(board->GetShapes().GetNext(pos));
        if (!line)
            continue;
        ++stored.strokes;
        stored.points.clear();
        for (int p = 0; p < line->GetPointCount(); ++p)
            stored.points.push_back(line->GetPoint(p));
        if (const CFOCompProperties* record = line->GetDefaultProperty()) {
            stored.colour = record->GetPenColor();
            stored.width = record->GetPenWidth();
        }
    }
    return stored;
}

// The left button dragged from x0 to x1 along y, wavering by one pixel.
bool DragStroke(int x0, int x1, int y)
{
    std::wstring stroke = L"mousedown 1";
    for (int x = x0; x <= x1; x += 10)
        stroke += L" mousemove " + Num(x) + L" " + Num(y + ((x - x0) / 10 % 2)) + L" sleep 0.02";
    stroke += L" mouseup 1";
    return Xdotool(L"mousemove " + Num(x0) + L" " + Num(y) + L" " + stroke);
}

class QuorvinRoad : public InstalledQuorvin
{
};

} // namespace

TEST_F(QuorvinRoad, PenStrokeSavedAndShownAgainAfterARestart)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for real input on the X display";
    RECT drawn = {};
    {
        QuorvinProcess quorvin;
        HWND frame = nullptr;
        ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
        ASSERT_FALSE(Exists(Profile()));

        // The tray menu's Whiteboard command: the first board page shows.
        ::PostMessageW(frame, WM_COMMAND, kWhiteboard, 0);
        ASSERT_TRUE(WaitShown(frame)) << "no board shown";
        HWND view = ViewOf(frame);
        RECT rc = {};
        ::GetWindowRect(view, &rc);
        const int x0 = rc.left + (rc.right - rc.left) / 4;
        const int x1 = rc.left + (rc.right - rc.left) / 2;
        const int y = rc.top + (rc.bottom - rc.top) / 2;
        drawn = RECT{x0, y, x1, y};

        // P with the pointer over the board arms the pen; the left button
        // drags a stroke.
        ASSERT_TRUE(ArmPenWithP(x0, y)) << "P did not arm the pen";
        ASSERT_TRUE(DragStroke(x0, x1, y));
        ExpectStrokeShown(drawn, "as drawn");
        EXPECT_TRUE(quorvin.WaitForDragEnd()) << "the drag did not end";

        // Ctrl+S over the board saves, then Exit from the tray menu.
        ASSERT_TRUE(Xdotool(L"key ctrl+s"));
        for (int i = 0; i < 100 && !Exists(Profile()); ++i)
            ::Sleep(50);
        EXPECT_TRUE(Exists(Profile())) << "Save wrote nothing";
        EXPECT_EQ(1, ReadStroke(Profile()).strokes) << "Save left the stroke out";
        EXPECT_EQ(0u, quorvin.Exit(frame));
    }

    // The stroke as stored: a free line along the dragged path, in the pen's
    // colour and width, shown in that colour.
    const StoredStroke stored = ReadStroke(Profile());
    ASSERT_EQ(1, stored.strokes);
    ASSERT_GE(stored.points.size(), 2u);
    int left = stored.points.front().x, right = left;
    for (const POINT& pt : stored.points) {
        left = std::min(left, static_cast<int>(pt.x));
        right = std::max(right, static_cast<int>(pt.x));
    }
    EXPECT_NEAR(drawn.right - drawn.left, right - left, 12);
    EXPECT_GT(stored.width, 0);
    EXPECT_NE(RGB(255, 255, 255), stored.colour);

    // The next start shows the stroke on the board again.
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    ::PostMessageW(frame, WM_COMMAND, kWhiteboard, 0);
    ASSERT_TRUE(WaitShown(frame));
    ExpectStrokeShown(drawn, "after the restart");
    // A second stroke, and Exit alone keeps it with the first.
    const int y2 = drawn.top + 60;
    ASSERT_TRUE(ArmPenWithP(drawn.left, y2)) << "P did not arm the pen after the restart";
    ASSERT_TRUE(DragStroke(drawn.left, drawn.right, y2));
    ExpectStrokeShown(RECT{drawn.left, y2, drawn.right, y2}, "as drawn after the restart");
    EXPECT_TRUE(quorvin.WaitForDragEnd()) << "the drag did not end";
    EXPECT_EQ(0u, quorvin.Exit(frame));
    EXPECT_EQ(2, ReadStroke(Profile()).strokes);
}
