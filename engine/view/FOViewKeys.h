// The page view's keyboard: in design mode the keys nudge, resize or align
// the selection, delete it, scroll by a page and refresh the mouse
// feedback when Ctrl or Shift changes; in run mode they go to the first
// selected shape. What a key asks for is worked out here without the
// window; the view keeps the framework's default handling of each key.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

class CFODrawShape;
class CFODrawView;

class CFOViewKeys
{
public:
    explicit CFOViewKeys(CFODrawView& view) : m_view(view) {}
    CFOViewKeys(const CFOViewKeys&) = delete;
    CFOViewKeys& operator=(const CFOViewKeys&) = delete;

    // --- what a key asks for ---
    // The factors Shift with an arrow scales a w x h shape by: one unit
    // narrower (left), wider (right), shorter (up) or taller (down). FALSE
    // when the side is too short to shrink or empty.
    static BOOL ScaleByKey(UINT nChar, double w, double h, double& sx, double& sy);
    // Shift with an arrow and nothing selected on a form: the form's right
    // (left, right) or bottom (up, down) edge one unit in, never over the
    // shapes' bounds, or out, up to the engine's limit. FALSE when the edge
    // cannot move.
    static BOOL FormRectByKey(UINT nChar, CRect& rc, const CRect& rcShapes);
    // The align command Ctrl with an arrow stands for.
    static UINT AlignCommandOf(UINT nChar);
    // The page-unit nudge of an arrow alone.
    static CSize NudgeOf(UINT nChar);
    // The scroll position Page Up or Down asks for (with Ctrl, across), a
    // window's size on from pt, before the view's clamps.
    static CPoint PageScrollTarget(const CPoint& pt, UINT nChar, BOOL bCtrl, const CSize& sizeWindow);

    // --- the keys ---
    // TRUE when the framework's default handling follows.
    BOOL KeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Ctrl or Shift went up: the mouse feedback follows (before the
    // default handling).
    void ModifierUp(UINT nChar, UINT nRepCnt);
    // After the default handling: run mode hands the key to the shape.
    void KeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void Char(UINT nChar, UINT nRepCnt, UINT nFlags);

private:
    // The mouse-move handling once more at the last pointer position, so
    // a band or cursor follows a modifier that went down or up.
    void RerunMouseMove();
    void ResizeByKey(UINT nChar);
    void ResizeFormByKey(UINT nChar);
    void ScrollPageByKey(UINT nChar, BOOL bCtrl);
    // The first selected shape in run mode, told its window; null otherwise.
    CFODrawShape* RunModeTarget();

    CFODrawView& m_view;
};
