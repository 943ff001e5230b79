// The whiteboard view's keys: the modifiers as the view's own key messages
// left them, the key each key-up goes with, the right button's one menu, and
// the tables of the keys a presenter draws with (a key per tool and colour,
// the space bar's round of tools, Tab's arrow styles and brush nibs).
#pragma once

#include "framework/Types.h"

class CViewKeys
{
public:
    CViewKeys();

    // Ctrl and Shift as the key messages left them; until the view has had
    // a message of that modifier since it got the focus, the keyboard's
    // state now (the argument) is all there is to go by.
    BOOL Ctrl(BOOL keyboardNow) const { return m_bCtrlSeen ? m_bCtrlHeld : keyboardNow; }
    BOOL Shift(BOOL keyboardNow) const { return m_bShiftSeen ? m_bShiftHeld : keyboardNow; }
    // A key went down; the other keys are noted with the modifiers held then.
    void KeyDown(UINT nChar, BOOL ctrlNow, BOOL shiftNow);
    // A key came up: the modifiers it goes with, those it went down with
    // when its key-down was the last one seen. Keys typed quickly (Ctrl+E
    // released a moment after the E) keep their modifier, and keep none
    // already released.
    struct Modifiers
    {
        BOOL ctrl, shift;
    };
    Modifiers KeyUp(UINT nChar, BOOL ctrlNow, BOOL shiftNow);
    // Keys released elsewhere send the view no key-up.
    void LoseFocus();

    // The window's default handling of the right button's release also asks
    // for the context menu: one click shows one menu.
    void BeginRightClick() { m_bInRightClick = TRUE; m_bMenuShown = FALSE; }
    void EndRightClick() { m_bInRightClick = FALSE; }
    BOOL InRightClick() const { return m_bInRightClick; }
    void MenuShown() { m_bMenuShown = TRUE; }
    BOOL WasMenuShown() const { return m_bMenuShown; }

    // The drawing tool of a plain key (Shift for the solid shapes); 0 for
    // none.
    static int ToolOfKey(UINT nChar, BOOL shift);
    // The colour-table position of a key held with Ctrl; -1 for none.
    static int ColourOfCtrlKey(UINT nChar);
    // The tool after current in the space bar's round (the line for a tool
    // outside it).
    static int NextToolInRound(int current);
    static int NextArrowStyle(int style) { return style >= 8 ? 0 : style + 1; }
    static int NextBrushKind(int kind) { return kind >= 4 ? 1 : kind + 1; }
    // The pen width one step up or down, within 1 to 30.
    static int StepPenWidth(int width, BOOL up);

private:
    BOOL m_bCtrlHeld;
    BOOL m_bShiftHeld;
    BOOL m_bCtrlSeen;
    BOOL m_bShiftSeen;
    UINT m_nDownKey;
    BOOL m_bDownCtrl;
    BOOL m_bDownShift;
    BOOL m_bInRightClick;
    BOOL m_bMenuShown;
};
