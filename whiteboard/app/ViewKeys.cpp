/*
 * Tracks Ctrl, Shift and the last other key pressed for the view, and holds the tables that turn
 * keys into tools, colours and pen widths. KeyDown stores a key with the modifiers of that moment,
 * KeyUp hands them back, and LoseFocus clears both so that the keyboard's state counts again. The
 * tables are static and touch none of this state.
 */
#include "whiteboard/app/ViewKeys.h"

#include "whiteboard/app/ViewTools.h"

#include <algorithm>

CViewKeys::CViewKeys()
    : m_bCtrlHeld(FALSE), m_bShiftHeld(FALSE), m_bCtrlSeen(FALSE), m_bShiftSeen(FALSE), m_nDownKey(0),
      m_bDownCtrl(FALSE), m_bDownShift(FALSE), m_bInRightClick(FALSE), m_bMenuShown(FALSE)
{
}

void CViewKeys::KeyDown(UINT nChar, BOOL ctrlNow, BOOL shiftNow)
{
    if (nChar == VK_CONTROL)
        m_bCtrlHeld = m_bCtrlSeen = TRUE;
    else if (nChar == VK_SHIFT)
        m_bShiftHeld = m_bShiftSeen = TRUE;
    else if (nChar != VK_MENU)
    {
        // There is one slot: with E down and then R down before E is up, E's release no longer
        // matches and gets the modifiers of its release instead.
        m_nDownKey = nChar;
        m_bDownCtrl = Ctrl(ctrlNow);
        m_bDownShift = Shift(shiftNow);
    }
}

CViewKeys::Modifiers CViewKeys::KeyUp(UINT nChar, BOOL ctrlNow, BOOL shiftNow)
{
    if (nChar == VK_CONTROL)
    {
        m_bCtrlHeld = FALSE;
        m_bCtrlSeen = TRUE;
    }
    else if (nChar == VK_SHIFT)
    {
        m_bShiftHeld = FALSE;
        m_bShiftSeen = TRUE;
    }
    // Ctrl, Shift and Alt are never stored by KeyDown, so their own key-ups go to the second
    // branch and see the flags just updated above.
    const BOOL bSeenDown = nChar == m_nDownKey;
    const Modifiers modifiers = {bSeenDown ? m_bDownCtrl : Ctrl(ctrlNow), bSeenDown ? m_bDownShift : Shift(shiftNow)};
    if (bSeenDown)
        m_nDownKey = 0;
    return modifiers;
}

void CViewKeys::LoseFocus()
{
    m_bCtrlHeld = m_bShiftHeld = m_bCtrlSeen = m_bShiftSeen = FALSE;
    m_nDownKey = 0;
}

int CViewKeys::ToolOfKey(UINT nChar, BOOL shift)
{
    switch (nChar)
    {
    case 'L': return DrawToolLine;
    case 'O': return DrawToolPolyline;
    case 'P': return DrawToolPen;
    case 'G': return DrawToolRecognition;
    case 'B': return DrawToolBrush;
    case 'T': return DrawToolText;
    case 'E': return shift ? DrawToolSolidEllipse : DrawToolEllipse;
    case 'R': return shift ? DrawToolSolidRectangle : DrawToolRectangle;
    default: return 0;
    }
}

int CViewKeys::ColourOfCtrlKey(UINT nChar)
{
    static const struct { UINT key; int colour; } kColourKeys[] = {
        {'R', 0}, {'O', 1}, {'W', 2}, {'G', 3}, {'N', 4}, {'B', 5}, {'P', 6}, {'L', 7},
    };
    for (const auto& entry : kColourKeys)
        if (entry.key == nChar)
            return entry.colour;
    return -1;
}

int CViewKeys::NextToolInRound(int current)
{
    static const int kRound[] = {DrawToolLine, DrawToolPolyline, DrawToolPen, DrawToolRecognition,
                                 DrawToolBrush, DrawToolText, DrawToolImage, DrawToolRectangle,
                                 DrawToolEllipse, DrawToolSolidRectangle, DrawToolSolidEllipse};
    const int count = static_cast<int>(sizeof(kRound) / sizeof(kRound[0]));
    // The round wraps by the remainder: the solid ellipse, at position 10 of 11, gives (10 + 1) %
    // 11 = 0, the line.
    for (int i = 0; i < count; ++i)
        if (kRound[i] == current)
            return kRound[(i + 1) % count];
    return DrawToolLine;
}

int CViewKeys::StepPenWidth(int width, BOOL up)
{
    return up ? std::min(30, width + 1) : std::max(1, width - 1);
}
