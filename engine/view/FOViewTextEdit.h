// The page view's in-place text editor: a label's text edited in a child
// edit window over the shape, the shape resized to its text as it changes,
// and the text written back as one undoable change when the editing ends.
// The part holds the shape being edited (referenced while edited); the view's virtual
// steps (marks, repaints, cursors) are called through the view.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

class CDC;
class CFODrawShape;
class CFODrawView;
class CFOStaticShape;
class CWnd;

class CFOViewTextEdit
{
public:
    explicit CFOViewTextEdit(CFODrawView& view) : m_view(view) {}
    CFOViewTextEdit(const CFOViewTextEdit&) = delete;
    CFOViewTextEdit& operator=(const CFOViewTextEdit&) = delete;

    // The label strip of a shape of that rectangle, relative to its
    // top-left corner: 32 units high across the middle, an even width.
    static CRect LabelRect(const CRect& rcShape);

    // Ends any editing, then edits the shape's text; FALSE when the view
    // has no window or the shape cannot be edited.
    BOOL Start(CFOStaticShape* pShape);
    // Writes a changed text back (one undoable step), fits the shape to it
    // and goes back to idle with the arrow.
    void End();
    // The editor said it is done.
    void OnEditEnd(LRESULT* pResult);
    // The text changed: the shape fits it again.
    void OnEditChange();
    // The edit window's colours; null for other windows.
    HBRUSH CtlColor(CDC* pDC, CWnd* pWnd);
    // The shape whose text is being edited; null when none is.
    CFOStaticShape* GetEditShape() const { return m_pEditShape; }
    // The view goes away: the editing stops without writing back and the
    // shape is let go.
    void ReleaseShape();

private:
    CFODrawView& m_view;
    CFOStaticShape* m_pEditShape = nullptr; // referenced while edited
};
