/*
 * Groups actions into one step that runs, reverses and repeats as a whole, and works out what a
 * view must repaint afterwards. The base class owns the child list and builds the inverse and
 * repeat by asking each child for its own and adding the results to a macro from CreateEmptyMacro.
 * The middle class adds the model and the rectangle and layout questions. The direct macro lets
 * callers fill the list and answers DescribeChange from those questions.
 */
#include "engine/model/FOActionMacro.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFOBaseActionMacro, CFOBaseAction)
IMPLEMENT_DYNAMIC(CFOActionMacro, CFOBaseActionMacro)
IMPLEMENT_DYNAMIC(CFODirectActionMacro, CFOActionMacro)

// --- CFOBaseActionMacro ---

CFOBaseActionMacro::CFOBaseActionMacro() : m_actions(10)
{
}

CFOBaseActionMacro::~CFOBaseActionMacro()
{
    DeleteAllActions();
}

void CFOBaseActionMacro::DeleteAllActions()
{
    // Each child is taken off the list before it is deleted, so the list ends up empty and can be
    // filled again.
    while (!m_actions.IsEmpty())
        delete m_actions.RemoveHead();
}

BOOL CFOBaseActionMacro::Execute()
{
    if (m_actions.IsEmpty())
        return FALSE;
    // The children's own results are not looked at: one that returns FALSE neither stops the rest
    // nor changes the TRUE returned here.
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        m_actions.GetNext(pos)->Execute();
    return TRUE;
}

CFOBaseAction* CFOBaseActionMacro::GetUndoAction() const
{
    CFOBaseActionMacro* pMacro = CreateEmptyMacro();
    // Walking from the tail while appending at the tail reverses the order: children A, B, C give
    // the inverses of C, B, A. A child without an inverse is passed over, so the new macro may
    // hold fewer children, or none, but is still returned.
    for (POSITION pos = m_actions.GetTailPosition(); pos;)
        if (CFOBaseAction* pChild = m_actions.GetPrev(pos))
            if (CFOBaseAction* pInverse = pChild->GetUndoAction())
                pMacro->m_actions.AddTail(pInverse);
    return pMacro;
}

CFOBaseAction* CFOBaseActionMacro::GetRedoAction() const
{
    CFOBaseActionMacro* pMacro = CreateEmptyMacro();
    // Goes from the head, so the repeats keep the children's order; a child that offers no repeat
    // is left out.
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        if (CFOBaseAction* pChild = m_actions.GetNext(pos))
            if (CFOBaseAction* pRepeat = pChild->GetRedoAction())
                pMacro->m_actions.AddTail(pRepeat);
    return pMacro;
}

// --- CFOActionMacro ---

CFOActionMacro::CFOActionMacro(CFODataModel* pModel) : m_rcUpdate(0, 0, 0, 0), m_pModel(pModel)
{
}

CFOActionMacro::~CFOActionMacro()
{
}

void CFOActionMacro::SetUpdateRect(const CRect& rc)
{
    m_rcUpdate = m_pModel ? FOUnion(m_pModel->GetLinksBounds(), rc) : rc;
}

BOOL CFOActionMacro::HasLayoutAction() const
{
    // Matched by name along each child's class chain, so the test also
    // knows the layout actions' subclasses.
    static const char* const kLayoutClasses[] = {
        "CFOAlignAction", "CFOFormSizeAction", "CFOMoveCompAction", "CFOMoveCompsAction", "CFORotateAction",
        "CFOScaleExtendAction", "CFOScaleAction", "CFOSizeAction", "CFOSizeSpotAction", "CFOSpacingAction",
    };
    // These names are compared as text, so renaming a listed class without changing the table ends
    // the match with no compile error.
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
    {
        const CFOBaseAction* pChild = m_actions.GetNext(pos);
        if (!pChild)
            continue;
        for (const CRuntimeClass* pClass = pChild->GetRuntimeClass(); pClass; pClass = pClass->m_pBaseClass)
            for (const char* name : kLayoutClasses)
                if (std::strcmp(pClass->m_lpszClassName, name) == 0)
                    return TRUE;
    }
    return FALSE;
}

void CFOActionMacro::GetUpdateRect(CRect& rc) const
{
    rc.SetRectEmpty();
    BOOL bFirst = TRUE;
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
    {
        const CFOBaseAction* pChild = m_actions.GetNext(pos);
        CRect rcChild(0, 0, 0, 0);
        // Nested macros are asked in turn, so their children count too. A child of any other kind
        // contributes the zero rectangle.
        if (const CFOAction* pAction = dynamic_cast<const CFOAction*>(pChild))
            rcChild = pAction->GetUpdateRect();
        else if (const CFOActionMacro* pMacro = dynamic_cast<const CFOActionMacro*>(pChild))
            pMacro->GetUpdateRect(rcChild);
        // The first child's rectangle replaces the empty start instead of being united with it.
        // Children at (10, 10, 20, 20) and (30, 5, 40, 15) then give (10, 5, 40, 20).
        rc = bFirst ? rcChild : FOUnion(rc, rcChild);
        bFirst = FALSE;
    }
    if (m_pModel)
        rc = FOUnion(rc, m_pModel->GetLinksBounds());
}

// --- CFODirectActionMacro ---

CFODirectActionMacro::CFODirectActionMacro(CFODataModel* pModel) : CFOActionMacro(pModel), m_bLayout(FALSE)
{
}

CFODirectActionMacro::~CFODirectActionMacro()
{
}

CFOBaseActionMacro* CFODirectActionMacro::CreateEmptyMacro() const
{
    // The new macro starts with m_bLayout FALSE and finds the answer from its own children.
    return new CFODirectActionMacro(m_pModel);
}

void CFODirectActionMacro::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_MACRO);
}

void CFODirectActionMacro::AddAction(CFOBaseAction* pAction)
{
    // The same pointer held twice would be deleted twice by DeleteAllActions, hence the search.
    if (pAction && !m_actions.Find(pAction))
        m_actions.AddTail(pAction);
}

void CFODirectActionMacro::AddActions(const CFOActionList& actions)
{
    // The given list is only read and still holds the pointers afterwards, so its owner must not
    // delete the actions.
    for (POSITION pos = actions.GetHeadPosition(); pos;)
        m_actions.AddTail(actions.GetNext(pos));
}

void CFODirectActionMacro::RemoveAllActions()
{
    DeleteAllActions();
}

BOOL CFODirectActionMacro::HasLayoutAction()
{
    // Only TRUE is kept. A FALSE answer is worked out again at the next call, so a layout action
    // added in between is noticed.
    if (!m_bLayout)
        m_bLayout = CFOActionMacro::HasLayoutAction();
    return m_bLayout;
}

// --- what the views follow ---

// Nothing stays selected (a deletion arrives as such a macro), so the
// form's size handle shows again. A macro that moved or sized shapes
// repaints the whole view, since its children's rectangles were recorded
// before the shapes moved.
void CFODirectActionMacro::DescribeChange(CFOActionChange& change) const
{
    change.m_selection = CFOActionChange::kClearSelection;
    change.m_formHandle = CFOActionChange::kFormHandleAlways;
    // Whatever the children name is repainted too: the shapes a deletion
    // took away, or those its undo brought back.
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        if (const CFOBaseAction* pChild = m_actions.GetNext(pos))
        {
            // Each child describes itself into a fresh object, of which only the two shape lists
            // are used. Its selection mode, repaint kind and rectangle are dropped, so a child
            // cannot override what the macro has set.
            CFOActionChange child;
            pChild->DescribeChange(child);
            change.RepaintShapes(child.Selected());
            change.RepaintShapes(child.Repainted());
        }
    // This method is const, so it cannot call the class's own HasLayoutAction, which writes
    // m_bLayout. It reads the kept answer first and otherwise asks the base class without storing
    // the result.
    if (m_bLayout || CFOActionMacro::HasLayoutAction())
        change.SetRepaint(CFOActionChange::kRepaintWholeView);
    else
    {
        CRect rc;
        GetUpdateRect(rc);
        // The links flag keeps its FALSE default; with a model set, GetUpdateRect has already
        // added the links' bounds to rc.
        change.SetRepaint(CFOActionChange::kRepaintRecorded, rc);
    }
}
