/*
 * Collects what an action changed as a few modes and two shape lists. The Select and Repaint
 * methods add to the lists, while SetAddition, SetRemoval and SetRepaint overwrite modes, so for
 * those the last call wins.
 */
#include "engine/model/FOActionChange.h"

#include "engine/shapes/FODrawShape.h"

CFOActionChange::CFOActionChange()
    : m_selection(kKeepSelection), m_repaint(kRepaintNothing), m_formHandle(kFormHandleUnchanged), m_bPrimary(TRUE),
      m_bLinks(FALSE), m_rcRecorded(0, 0, 0, 0)
{
}

void CFOActionChange::SelectShape(CFODrawShape* pShape)
{
    // Only the initial mode is replaced; a mode chosen earlier, such as kSelectIfVisible, stays.
    // This happens even for a null shape, which then leaves an empty list to select.
    if (m_selection == kKeepSelection)
        m_selection = kSelectShapes;
    if (pShape)
        m_select.AddTail(pShape);
}

void CFOActionChange::SelectShapes(const CFOCompList& shapes)
{
    if (m_selection == kKeepSelection)
        m_selection = kSelectShapes;
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (FOIUnknown* p = shapes.GetNext(pos))
            m_select.AddTail(p);
}

void CFOActionChange::RepaintShape(CFODrawShape* pShape)
{
    if (pShape)
        m_repaintOnly.AddTail(pShape);
}

void CFOActionChange::RepaintShapes(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (FOIUnknown* p = shapes.GetNext(pos))
            m_repaintOnly.AddTail(p);
}

void CFOActionChange::SetAddition()
{
    m_repaint = kRepaintShapes;
    m_formHandle = kFormHandleIfWasEmpty;
}

void CFOActionChange::SetRemoval()
{
    m_selection = kClearSelection;
    m_repaint = kRepaintShapes;
    m_formHandle = kFormHandleAlways;
}

void CFOActionChange::SetRepaint(Repaint kind, const CRect& rcRecorded, BOOL bLinks)
{
    // The selection and form handle modes are left alone, so this can follow SetAddition or
    // SetRemoval to change just the repaint.
    m_repaint = kind;
    m_rcRecorded = rcRecorded;
    m_bLinks = bLinks;
}
