// How a view follows one change of its page: from what the action says it
// changed (CFOActionChange) and the selection before it, the new selection
// and the one thing to repaint, worked out without a window so that each
// kind of change can be checked as a row of a table. The view then selects
// and invalidates exactly that.
#pragma once

#include "engine/model/FOActionChange.h"
#include "engine/base/FOCompList.h"
#include "framework/Geometry.h"

class CFODrawShape;

class CFOModelChange
{
public:
    enum Repaint
    {
        kNothing,
        kShapes,      // Shapes(): each one's rectangle with room for its marks
        kLogicalRect, // LogicalRect(), in page units
        kWholeView,
        kLayout,      // the scroll sizes, then the whole view
    };

    // rcLinks: the bounds of the page's links; sizeHandle: a selection
    // mark's size in pixels (the area keeps room for the marks).
    CFOModelChange(const CFOActionChange& change, const CFOCompList& selectionBefore, const CRect& rcLinks,
                   const CSize& sizeHandle);
    CFOModelChange(const CFOModelChange&) = delete;
    CFOModelChange& operator=(const CFOModelChange&) = delete;

    // Whether the selection is replaced by Selection().
    BOOL Reselects() const { return m_bReselect; }
    const CFOCompList& Selection() const { return m_selection; }
    // Whether a primary shape is to be chosen among the new selection.
    BOOL ChoosesPrimary() const { return m_bPrimary; }
    Repaint GetRepaint() const { return m_repaint; }
    const CFOCompList& Shapes() const { return m_shapes; }
    const CRect& LogicalRect() const { return m_rcLogical; }
    // Whether the form's size handle is to be repainted (it shows while
    // nothing is selected).
    BOOL RepaintsFormHandle() const { return m_bFormHandle; }

    static BOOL IsVisibleShape(const CFODrawShape* pShape);

private:
    BOOL m_bReselect;
    BOOL m_bPrimary;
    BOOL m_bFormHandle;
    Repaint m_repaint;
    CFOCompList m_selection;
    CFOCompList m_shapes;
    CRect m_rcLogical;
};
