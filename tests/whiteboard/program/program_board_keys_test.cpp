// The real Quorvin's board driven with real keys and mouse on the X display,
// at the pace xdotool types (keys a few milliseconds apart): a key with Ctrl
// does what it says, and a stroke taken back and given back again returns as
// it was drawn.
#include "QuorvinProcess.h"
#include "RootScreenshot.h"
#include "SavedStrokes.h"
#include "StartedQuorvin.h"
#include "XInput.h"
#include "XPointer.h"


#include <gtest/gtest.h>

namespace {

// Every shape of board page 1001 in the saved profile; -1 when it does not
// open.
int ShapesOnBoard(const CString& profile)
{
    CSkelvinDoc doc;
    if (!doc.OnOpenDocument(profile))
        return -1;
    CFOMultiPageModel* page = doc.GetManager()->FindPageById(1001);
    return page ? page->GetShapes().GetCount() : 0;
}

class QuorvinBoardKeys : public StartedQuorvinActiveBoard
{
protected:
    void SetUp() override
    {
        StartedQuorvinActiveBoard::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ::GetWindowRect(view, &board);
    }
    int X(int percent) const { return board.left + (board.right - board.left) * percent / 100; }
    int Y(int percent) const { return board.top + (board.bottom - board.top) * percent / 100; }
    // Ctrl+S over the board until the saved profile holds the expected count
    // of shapes (the mouse's last messages may still be on their way when
    // the keys come), or the count the last save wrote.
    int SavedShapes(int expected)
    {
        int saved = -2;
        WaitUntil(
            [&] {
                ::DeleteFileW(Profile());
                if (!XKey(L"ctrl+s") ||
                    !WaitUntil([&] { return ::GetFileAttributesW(Profile()) != INVALID_FILE_ATTRIBUTES; }, 5000))
                    return false;
                saved = ShapesOnBoard(Profile());
                return saved == expected;
            },
            10000);
        return saved;
    }

    RECT board = {};
};

} // namespace

TEST_F(QuorvinBoardKeys, CtrlEArmsTheEraserAndEAloneTheEllipse)
{
    ASSERT_TRUE(ArmPenWithP(X(20), Y(40)));
    ASSERT_TRUE(XDrag(X(20), Y(40), X(50), Y(40)));
    ASSERT_EQ(1, SavedShapes(1)) << "the stroke was not drawn";

    // Ctrl+E, then a drag across the stroke rubs it out.
    ASSERT_TRUE(XKey(L"ctrl+e"));
    ASSERT_TRUE(XDrag(X(35), Y(40) - 30, X(35), Y(40) + 30, 2));
    EXPECT_EQ(0, SavedShapes(0)) << "Ctrl+E did not arm the eraser";

    // E alone arms the ellipse: a drag draws one.
    ASSERT_TRUE(XKey(L"e"));
    ASSERT_TRUE(XDrag(X(20), Y(60), X(40), Y(75)));
    EXPECT_EQ(1, SavedShapes(1)) << "E did not draw an ellipse";
    EXPECT_EQ(0, StrokesOnPage(Profile()));
}

TEST_F(QuorvinBoardKeys, AStrokeUndoneAndRedoneComesBackAsItWasDrawn)
{
    const int x0 = X(20), x1 = X(50), y = Y(40);
    ASSERT_TRUE(ArmPenWithP(x0, y));
    ASSERT_TRUE(XDrag(x0, y, x1, y));
    // Away from the stroke, so that nothing of the pointer's lies on it.
    ASSERT_TRUE(XMove(X(70), Y(80)));

    // What the board shows around the stroke: as drawn, after Ctrl+Z, after
    // Ctrl+Y.
    const RECT around = {x0 - 20, y - 20, x1 + 20, y + 20};
    const auto inked = [&](const Screenshot& shot) {
        int n = 0;
        for (int row = around.top; row <= around.bottom; ++row)
            n += shot.InkedOnRow(around.left, around.right, row);
        return n;
    };
    const auto changedBetween = [&](const Screenshot& a, const Screenshot& b) {
        int changed = 0;
        for (int row = around.top; row <= around.bottom; ++row)
            for (int x = around.left; x <= around.right; ++x)
                if (a.At(x, row) != b.At(x, row))
                    ++changed;
        return changed;
    };
    // A picture is taken once the board shows the same twice running: the
    // stroke as finished, not while it is being painted.
    const auto settled = [&](Screenshot& shot, Screenshot& before) {
        return before.Take() && shot.Take() && changedBetween(before, shot) == 0;
    };
    Screenshot drawn, undone, redone, previous;
    ASSERT_TRUE(WaitUntil([&] { return settled(drawn, previous) && inked(drawn) > (x1 - x0) / 2; }))
        << "no stroke shown";
    ASSERT_TRUE(XKey(L"ctrl+z"));
    EXPECT_TRUE(WaitUntil([&] { return undone.Take() && inked(undone) == 0; })) << "Ctrl+Z left the stroke";
    ASSERT_TRUE(XKey(L"ctrl+y"));
    ASSERT_TRUE(WaitUntil([&] { return settled(redone, previous) && inked(redone) >= inked(drawn); }))
        << "Ctrl+Y brought nothing back";

    const int changed = changedBetween(drawn, redone);
    EXPECT_EQ(0, changed) << "the stroke came back looking otherwise than drawn (selected?)";
}
