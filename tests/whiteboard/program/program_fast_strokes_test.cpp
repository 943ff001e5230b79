// The real Quorvin with real input on the X display, drawn faster than any
// hand on a board that already holds thousands of strokes: a grid of short
// pen strokes sent in bursts, with no pause between a release and the next
// press. Every stroke must come out as a
// stroke of its own, on its own row, none joined to the next and none lost,
// and the program must still answer its menus afterwards.
#include "QuorvinProcess.h"
#include "RootScreenshot.h"
#include "StartedQuorvin.h"
#include "XInput.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FOMultiPageModel.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int kStrokeLength = 40;
const int kColumnStep = 70;
const int kRowStep = 22;
// Strokes already on the board: their number must not slow a new one down.
const int kOnTheBoard = 2000;

// The strokes of board page 1001 as the document classes read them back;
// false while the file is missing or cannot be read yet.
bool ReadStrokes(const CString& path, std::vector<CRect>& bounds)
{
    bounds.clear();
    CSkelvinDoc doc;
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES || !doc.OnOpenDocument(path))
        return false;
    CFOMultiPageModel* board = doc.GetManager()->FindPageById(1001);
    if (!board)
        return false;
    for (POSITION pos = board->GetShapes().GetHeadPosition(); pos;)
        if (CFOFreeLineShape* line = dynamic_cast<CFOFreeLineShape*>(board->GetShapes().GetNext(pos))) {
            CRect rc(line->GetPoint(0), line->GetPoint(0));
            for (int p = 1; p < line->GetPointCount(); ++p) {
                const CPoint pt = line->GetPoint(p);
                rc.UnionRect(rc, CRect(pt.x, pt.y, pt.x + 1, pt.y + 1));
            }
            bounds.push_back(rc);
        }
    return true;
}

// A profile whose first board page holds count strokes in a band below
// where the test draws.
bool WriteCrowdedProfile(const CString& path, int count)
{
    CSkelvinDoc doc;
    if (!doc.OnNewDocument())
        return false;
    CFOMultiPageModel* board = doc.GetManager()->FindPageById(1001);
    if (!board)
        return false;
    for (int i = 0; i < count; ++i) {
        POINT pts[12];
        const int x = (i % 40) * 22, y = 700 + (i / 40) % 60 * 4;
        for (int k = 0; k < 12; ++k)
            pts[k] = {x + k * 2, y + (k * 7 + i) % 5};
        CFOFreeLineShape* stroke = new CFOFreeLineShape;
        stroke->AddRef();
        stroke->SetPointArray(pts, 12);
        board->InsertShape(stroke);
        stroke->Release();
    }
    return doc.OnSaveDocument(path) != FALSE;
}

class QuorvinFastStrokes : public StartedQuorvinXBoard
{
protected:
    void PrepareFolder() override { ASSERT_TRUE(WriteCrowdedProfile(Profile(), kOnTheBoard)); }
};

} // namespace

TEST_F(QuorvinFastStrokes, EveryStrokeOfABurstStaysAStrokeOfItsOwn)
{
    const CString profile = Profile();
    // The board is read: the profile comes back with the save at the end.
    ASSERT_TRUE(::DeleteFileW(profile));
    RECT rc = {};
    ::GetWindowRect(view, &rc);

    // The grid fills the middle of the board, whatever the screen's size.
    const int left = rc.left + (rc.right - rc.left) / 6, top = rc.top + (rc.bottom - rc.top) / 6;
    const int columns = (rc.right - rc.left) * 2 / 3 / kColumnStep;
    const int rows = std::min(12, static_cast<int>((rc.bottom - rc.top) * 2 / 3 / kRowStep));
    ASSERT_GE(columns * rows, 60) << "the board is too small for the burst";
    // P arms the pen; a first stroke above the grid shows when it has.
    const int probeY = top - kRowStep;
    ASSERT_TRUE(Xdotool(L"mousemove " + Num(left) + L" " + Num(probeY)));
    ASSERT_TRUE(Xdotool(L"key p"));
    ASSERT_TRUE(Xdotool(L"mousedown 1 mousemove " + Num(left + kStrokeLength / 2) + L" " + Num(probeY) +
                        L" mousemove " + Num(left + kStrokeLength) + L" " + Num(probeY) + L" mouseup 1"));
    Screenshot shot;
    ASSERT_TRUE(WaitUntil([&] {
        return shot.Take() && shot.InkedOnRow(left + 5, left + kStrokeLength - 5, probeY) > kStrokeLength / 2;
    })) << "the pen drew nothing";

    // Each row goes as one burst, with no pause between a release and the
    // next press (a command line holds no more than a row); Ctrl+S after the
    // last saves once the program has handled every stroke before it, as
    // input is handled in the order it came.
    for (int row = 0; row < rows; ++row) {
        std::wstring burst;
        for (int column = 0; column < columns; ++column) {
            const int x = left + column * kColumnStep, y = top + row * kRowStep;
            burst += L" mousemove " + Num(x) + L" " + Num(y) + L" mousedown 1";
            for (int step = 1; step <= 4; ++step)
                burst += L" mousemove " + Num(x + step * kStrokeLength / 4) + L" " + Num(y + step % 2);
            burst += L" mouseup 1";
        }
        if (row == rows - 1)
            burst += L" key ctrl+s";
        ASSERT_TRUE(Xdotool(burst.substr(1))) << "row " << row;
    }
    const int sent = rows * columns + 1;

    std::vector<CRect> strokes;
    const bool all = WaitUntil([&] { return ReadStrokes(profile, strokes); }, 60000);
    ASSERT_TRUE(all) << "no save after the burst";
    EXPECT_EQ(kOnTheBoard + sent, static_cast<int>(strokes.size()));
    // None joined to another: each lies on one row, as long as it was drawn.
    int joined = 0;
    for (const CRect& stroke : strokes)
        if (stroke.Height() > kRowStep / 2 || stroke.Width() > kStrokeLength + kColumnStep / 2)
            ++joined;
    EXPECT_EQ(0, joined) << "strokes that span more than the one drawn";

    // The menus still answer: Exit ends the program at once.
    EXPECT_EQ(0u, quorvin.Exit(frame));
}
