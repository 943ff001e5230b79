// The view's command rules that need no window: which key messages become
// commands before any accelerator table sees them, how far a nudge moves
// the selection, and when an order command leaves a single shape alone.
#include "engine/model/FOOrderActions.h"
#include "engine/view/FOViewCommands.h"

#include <gtest/gtest.h>

TEST(CFOViewCommands, KeyMessagesThatBecomeCommands)
{
    struct Row
    {
        UINT nMessage;
        WPARAM nKey;
        BOOL bCtrl, bAlt, bShift;
        UINT nCommand;
    } rows[] = {
        {WM_KEYDOWN, 'A', TRUE, FALSE, FALSE, FO_CMD_EDIT_SELECT_ALL},
        {WM_KEYDOWN, 'C', TRUE, FALSE, FALSE, FO_CMD_EDIT_COPY},
        {WM_KEYDOWN, 'D', TRUE, FALSE, FALSE, FO_CMD_TAB_ORDER},
        {WM_KEYDOWN, 'V', TRUE, FALSE, FALSE, FO_CMD_EDIT_PASTE},
        {WM_KEYDOWN, 'X', TRUE, FALSE, FALSE, FO_CMD_EDIT_CUT},
        {WM_KEYDOWN, 'Y', TRUE, FALSE, FALSE, FO_CMD_EDIT_REDO},
        {WM_KEYDOWN, 'Z', TRUE, FALSE, TRUE, FO_CMD_EDIT_UNDO},  // Shift changes nothing with Ctrl
        {WM_KEYDOWN, 'Z', FALSE, FALSE, FALSE, 0},               // a plain letter is typing
        {WM_KEYDOWN, 'B', TRUE, FALSE, FALSE, 0},                // not one of the view's
        {WM_KEYUP, 'Z', TRUE, FALSE, FALSE, 0},                  // only the press
        {WM_SYSKEYDOWN, VK_BACK, FALSE, TRUE, FALSE, FO_CMD_EDIT_UNDO},
        {WM_SYSKEYDOWN, VK_BACK, FALSE, TRUE, TRUE, FO_CMD_EDIT_REDO},
        {WM_SYSKEYDOWN, VK_BACK, FALSE, FALSE, FALSE, 0},        // Alt no longer held
        {WM_KEYDOWN, VK_BACK, FALSE, TRUE, FALSE, 0},            // not a system key message
        {WM_SYSKEYDOWN, 'Z', TRUE, TRUE, FALSE, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.nCommand, CFOViewCommands::ShortcutCommand(r.nMessage, r.nKey, r.bCtrl, r.bAlt, r.bShift))
            << r.nMessage << " key " << r.nKey << " ctrl " << r.bCtrl << " alt " << r.bAlt << " shift " << r.bShift;
}

TEST(CFOViewCommands, NudgesMoveOneUnitOrSixWithShift)
{
    struct Row
    {
        UINT nId;
        BOOL bShift;
        CSize offset;
    } rows[] = {
        {FO_CMD_NUDGE_LEFT, FALSE, CSize(-1, 0)}, {FO_CMD_NUDGE_RIGHT, FALSE, CSize(1, 0)},
        {FO_CMD_NUDGE_UP, FALSE, CSize(0, -1)},   {FO_CMD_NUDGE_DOWN, FALSE, CSize(0, 1)},
        {FO_CMD_NUDGE_LEFT, TRUE, CSize(-6, 0)},  {FO_CMD_NUDGE_DOWN, TRUE, CSize(0, 6)},
        {FO_CMD_GRID, TRUE, CSize(0, 0)},
    };
    for (const Row& r : rows)
    {
        const CSize offset = CFOViewCommands::NudgeOffset(r.nId, r.bShift);
        EXPECT_EQ(r.offset.cx, offset.cx) << r.nId << " shift " << r.bShift;
        EXPECT_EQ(r.offset.cy, offset.cy) << r.nId << " shift " << r.bShift;
    }
}

TEST(CFOViewCommands, ASingleShapeAlreadyAtTheEndItWouldGoToStays)
{
    struct Row
    {
        int nOrder;
        int nIndex;
        int nCount;
        BOOL bStays;
    } rows[] = {
        {FO_ORDER_BRING_TO_FRONT, 2, 3, TRUE},  {FO_ORDER_BRING_FORWARD, 2, 3, TRUE},
        {FO_ORDER_BRING_TO_FRONT, 1, 3, FALSE}, {FO_ORDER_BRING_FORWARD, 0, 3, FALSE},
        {FO_ORDER_SEND_TO_BACK, 0, 3, TRUE},    {FO_ORDER_SEND_BACKWARD, 0, 3, TRUE},
        {FO_ORDER_SEND_TO_BACK, 2, 3, FALSE},   {FO_ORDER_SEND_BACKWARD, 1, 3, FALSE},
        {FO_ORDER_BRING_TO_FRONT, 0, 1, TRUE},  {FO_ORDER_SEND_TO_BACK, 0, 1, TRUE}, // the only shape
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.bStays, CFOViewCommands::OrderLeavesInPlace(r.nOrder, r.nIndex, r.nCount))
            << r.nOrder << " at " << r.nIndex << " of " << r.nCount;
}
