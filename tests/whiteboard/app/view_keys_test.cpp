// The view's keys without a window: which modifiers a key-up goes with, the
// right button's one menu, and the tables of the keys a presenter draws with.
#include "whiteboard/app/ViewKeys.h"

#include "whiteboard/app/ViewTools.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A key message: down or up, the key, and Ctrl and Shift as the keyboard
// holds them when the message is handled.
struct Key
{
    // True for a key going down, false for one coming up.
    bool down;
    UINT key;
    // Left out in a row, these say that the keyboard shows neither modifier held.
    BOOL ctrlNow = FALSE, shiftNow = FALSE;
};

} // namespace

TEST(ViewKeys, AKeyUpGoesWithTheModifiersItWentDownWith)
{
    const BOOL Y = TRUE, N = FALSE;
    // In the first row Ctrl is up before E is, yet E's key-up still reports Ctrl, because E went
    // down with it. Only the last key down is remembered this way: in the fifth row B went down
    // after A, so A's key-up gets the modifiers of the moment, which include Ctrl.
    const struct {
        const char* name;
        std::vector<Key> keys; // the last is the key-up read
        BOOL ctrl, shift;
    } cases[] = {
        {"Ctrl+E, Ctrl let go first", {{true, VK_CONTROL, Y}, {true, 'E', Y}, {false, VK_CONTROL}, {false, 'E'}}, Y, N},
        {"E, Ctrl pressed before E's release", {{true, 'E'}, {true, VK_CONTROL, Y}, {false, 'E', Y}}, N, N},
        {"Shift+R", {{true, VK_SHIFT, N, Y}, {true, 'R', N, Y}, {false, 'R', N, Y}}, N, Y},
        {"a key-up never seen going down: the modifiers now",
         {{true, VK_CONTROL, Y}, {false, 'Q', N}}, Y, N},
        {"not the last key down", {{true, 'A'}, {true, VK_CONTROL, Y}, {true, 'B', Y}, {false, 'A', Y}}, Y, N},
        {"no modifier message yet: the keyboard", {{false, 'E', Y, Y}}, Y, Y},
        {"Ctrl released in a key message, keyboard lagging", {{true, VK_CONTROL, Y}, {false, VK_CONTROL, Y}, {false, 'E', Y}}, N, N},
    };
    for (const auto& c : cases) {
        // New for each row, since remembered keys and modifiers would otherwise leak into the
        // next.
        CViewKeys keys;
        // Each key-up overwrites the result, so what is compared at the end belongs to the last
        // key of the row.
        CViewKeys::Modifiers got = {N, N};
        for (const Key& k : c.keys) {
            if (k.down)
                keys.KeyDown(k.key, k.ctrlNow, k.shiftNow);
            else
                got = keys.KeyUp(k.key, k.ctrlNow, k.shiftNow);
        }
        EXPECT_EQ(c.ctrl, got.ctrl) << c.name;
        EXPECT_EQ(c.shift, got.shift) << c.name;
    }
}

TEST(ViewKeys, KeysReleasedElsewhereAreForgotten)
{
    CViewKeys keys;
    keys.KeyDown(VK_CONTROL, TRUE, FALSE);
    keys.KeyDown('E', TRUE, FALSE);
    // The argument is what the keyboard says now. It is overruled here, because the key messages
    // seen so far have Ctrl down.
    EXPECT_TRUE(keys.Ctrl(FALSE));
    keys.LoseFocus();
    // Ctrl went up in another window: the keyboard says so.
    EXPECT_FALSE(keys.Ctrl(FALSE));
    // Without the forgetting, E would still be the last key down and its key-up would report the
    // Ctrl it went down with.
    const CViewKeys::Modifiers after = keys.KeyUp('E', FALSE, FALSE);
    EXPECT_FALSE(after.ctrl) << "the E pressed before the focus went keeps no Ctrl";
}

TEST(ViewKeys, OneRightClickShowsOneMenu)
{
    CViewKeys keys;
    keys.BeginRightClick();
    EXPECT_TRUE(keys.InRightClick());
    EXPECT_FALSE(keys.WasMenuShown());
    keys.MenuShown();
    EXPECT_TRUE(keys.WasMenuShown());
    keys.EndRightClick();
    EXPECT_FALSE(keys.InRightClick());
    // The menu mark of the first click must be gone once the second begins, or that click would
    // show no menu.
    keys.BeginRightClick();
    EXPECT_FALSE(keys.WasMenuShown()) << "the next click may show its menu";
}

TEST(ViewKeys, ToolAndColourKeys)
{
    // Shift picks the solid form for E and R and changes nothing for L. A result of 0 means that
    // the key chooses no tool.
    const struct { UINT key; BOOL shift; int tool; } tools[] = {
        {'L', FALSE, DrawToolLine}, {'O', FALSE, DrawToolPolyline}, {'P', FALSE, DrawToolPen},
        {'G', FALSE, DrawToolRecognition}, {'B', FALSE, DrawToolBrush}, {'T', FALSE, DrawToolText},
        {'E', FALSE, DrawToolEllipse}, {'E', TRUE, DrawToolSolidEllipse}, {'R', FALSE, DrawToolRectangle},
        {'R', TRUE, DrawToolSolidRectangle}, {'L', TRUE, DrawToolLine},
        // Commands of their own, and keys of nothing.
        {'H', FALSE, 0}, {'I', FALSE, 0}, {'M', FALSE, 0}, {'Z', FALSE, 0}, {'1', FALSE, 0},
    };
    for (const auto& c : tools)
        EXPECT_EQ(c.tool, CViewKeys::ToolOfKey(c.key, c.shift)) << char(c.key) << (c.shift ? " shift" : "");

    // With Ctrl the same letters choose colours: R is a rectangle alone but colour 0 here. As 0 is
    // a real colour, -1 stands for none.
    const struct { UINT key; int colour; } colours[] = {
        {'R', 0}, {'O', 1}, {'W', 2}, {'G', 3}, {'N', 4}, {'B', 5}, {'P', 6}, {'L', 7}, {'E', -1}, {'X', -1},
    };
    for (const auto& c : colours)
        EXPECT_EQ(c.colour, CViewKeys::ColourOfCtrlKey(c.key)) << char(c.key);
}

TEST(ViewKeys, RoundsOfToolsArrowStylesBrushesAndWidths)
{
    // The solid ellipse closes the round and leads back to the line. Select and no tool are
    // outside the round and enter it at the line as well.
    const struct { int current, next; } round[] = {
        {DrawToolLine, DrawToolPolyline}, {DrawToolPen, DrawToolRecognition}, {DrawToolText, DrawToolImage},
        {DrawToolImage, DrawToolRectangle}, {DrawToolSolidEllipse, DrawToolLine}, {DrawToolSelect, DrawToolLine},
        {DrawToolNone, DrawToolLine},
    };
    for (const auto& c : round)
        EXPECT_EQ(c.next, CViewKeys::NextToolInRound(c.current)) << c.current;

    // Styles run from 0 to 8; the last one wraps to 0, and so does a number beyond the range such
    // as 12.
    const struct { int style, next; } arrows[] = {{0, 1}, {7, 8}, {8, 0}, {12, 0}};
    for (const auto& c : arrows)
        EXPECT_EQ(c.next, CViewKeys::NextArrowStyle(c.style)) << c.style;
    // Kinds run from 1 to 4, so the wrap goes to 1, and 0, which is no kind, also leads to 1.
    const struct { int kind, next; } brushes[] = {{1, 2}, {3, 4}, {4, 1}, {0, 1}};
    for (const auto& c : brushes)
        EXPECT_EQ(c.next, CViewKeys::NextBrushKind(c.kind)) << c.kind;
    // The width stops at 30 and at 1 instead of wrapping; a width of 0 stepped down is brought up
    // to 1.
    const struct { int width; BOOL up; int next; } widths[] = {
        {3, TRUE, 4}, {30, TRUE, 30}, {3, FALSE, 2}, {1, FALSE, 1}, {0, FALSE, 1},
    };
    for (const auto& c : widths)
        EXPECT_EQ(c.next, CViewKeys::StepPenWidth(c.width, c.up)) << c.width << (c.up ? " up" : " down");
}
