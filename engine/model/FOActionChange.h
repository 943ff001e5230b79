// What one executed, undone or redone action changed, told the way a view
// needs it to follow: which shapes become the selection, which further
// shapes need repainting, and how wide the repaint is. Every action class
// describes itself (CFOBaseAction::DescribeChange), so a view follows any
// action without knowing the action classes. Window-free.
#pragma once

#include "engine/base/FOCompList.h"
#include "framework/Geometry.h"

class CFODrawShape;

class CFOActionChange
{
public:
    enum Selection
    {
        kKeepSelection,  // the selection stays; nothing is repainted
        kSelectShapes,   // the visible ones among Selected() become it
        kSelectIfVisible, // the same, but only when one of them is visible
        kClearSelection,
    };
    enum Repaint
    {
        kRepaintNothing,
        kRepaintShapes,   // the old selection and every shape named
        kRepaintArea,     // their bounds with the recorded rectangle, and room for the marks
        kRepaintRecorded, // the recorded rectangle with the old selection's bounds
        kRepaintWholeView,
        kRepaintLayout,   // the page's size changed: scroll sizes and everything
    };
    enum FormHandle
    {
        kFormHandleUnchanged,
        kFormHandleIfWasEmpty, // repainted when nothing was selected before
        kFormHandleAlways,
    };

    CFOActionChange();
    CFOActionChange(const CFOActionChange&) = delete;
    CFOActionChange& operator=(const CFOActionChange&) = delete;

    void SelectShape(CFODrawShape* pShape);
    void SelectShapes(const CFOCompList& shapes);
    void RepaintShape(CFODrawShape* pShape);
    void RepaintShapes(const CFOCompList& shapes);
    void SetRepaint(Repaint kind, const CRect& rcRecorded = CRect(0, 0, 0, 0), BOOL bLinks = FALSE);
    // Shapes put on the page (name them with SelectShape): their places and
    // the form's size handle if nothing was selected before.
    void SetAddition();
    // Shapes taken off the page (name them with RepaintShape): nothing stays
    // selected, so the form's size handle shows again.
    void SetRemoval();

    Selection m_selection;
    Repaint m_repaint;
    FormHandle m_formHandle;
    // A primary shape is chosen among the new selection.
    BOOL m_bPrimary;
    // The bounds of the page's links join the area (their ends moved).
    BOOL m_bLinks;
    CRect m_rcRecorded;
    const CFOCompList& Selected() const { return m_select; }
    const CFOCompList& Repainted() const { return m_repaintOnly; }

private:
    CFOCompList m_select;
    CFOCompList m_repaintOnly;
};
