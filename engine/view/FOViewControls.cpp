// The page view's window controls: the shapes that hold a child window
// attach it while their page is shown in the view and detach it when the
// page goes or the shape leaves the page; the table tool asks the table's
// size before it places one.
#include "engine/view/FOViewControls.h"

#include "engine/controls/FOGridShape.h"
#include "engine/controls/FOTableSetDlg.h"
#include "engine/controls/FOWndControlShape.h"
#include "engine/model/FOActionMacro.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOContainerShape.h"
#include "engine/view/FODrawView.h"

// Keeps child windows in step with the shapes that hold them, either from a list of shapes or from
// an action. An action is first flattened into ordered steps, and each step is then replayed as a
// list of one shape. For every listed shape the shape itself is handled first, then whatever it
// contains. The calls per shape go out through m_view, so the view's own methods of the same names
// take part in the walk. The view reference is the sole state held, so the view must outlive this
// object.
CFOViewControls::CFOViewControls(CFODrawView& view) : m_view(view) {}

void CFOViewControls::AttachControlShape(CFODrawShape* pShape)
{
    // Any other kind of shape, or null, fails the cast and is passed over, so callers need not
    // test first.
    if (CFOWndControlShape* pControl = dynamic_cast<CFOWndControlShape*>(pShape))
        pControl->AttachWindow(&m_view);
}

void CFOViewControls::DetachControlShape(CFODrawShape* pShape)
{
    if (CFOWndControlShape* pControl = dynamic_cast<CFOWndControlShape*>(pShape))
        pControl->DetachWindow();
}

// Covers only what the container holds; the caller handles the container itself with
// AttachControlShape. A shape that is no container ends the recursion.
void CFOViewControls::AttachControlsIn(CFODrawShape* pShape)
{
    CFOContainerShape* pContainer = dynamic_cast<CFOContainerShape*>(pShape);
    if (!pContainer)
        return;
    for (POSITION pos = pContainer->GetChildren().GetHeadPosition(); pos;)
    {
        CFODrawShape* pChild = pContainer->GetChildren().GetNext(pos);
        m_view.AttachControlShape(pChild);
        m_view.AttachControlsIn(pChild);
    }
}

void CFOViewControls::DetachControlsIn(CFODrawShape* pShape)
{
    CFOContainerShape* pContainer = dynamic_cast<CFOContainerShape*>(pShape);
    if (!pContainer)
        return;
    for (POSITION pos = pContainer->GetChildren().GetHeadPosition(); pos;)
    {
        // GetNext also advances pos, so the loop has already moved on before the child is
        // detached.
        CFODrawShape* pChild = pContainer->GetChildren().GetNext(pos);
        m_view.DetachControlShape(pChild);
        m_view.DetachControlsIn(pChild);
    }
}

void CFOViewControls::AttachControlsOfList(const CFOCompList& shapes, BOOL bAttach)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        // Entries that are not CFODrawShape are skipped.
        CFODrawShape* pShape = dynamic_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape)
            continue;
        if (bAttach)
        {
            m_view.AttachControlShape(pShape);
            m_view.AttachControlsIn(pShape);
        }
        else
        {
            m_view.DetachControlShape(pShape);
            m_view.DetachControlsIn(pShape);
        }
    }
}

void CFOViewControls::FollowControls(const CFOBaseAction* pAction)
{
    // All steps are gathered before any window is touched, so the action's lists are not being
    // walked while windows attach or detach.
    Steps steps;
    CollectSteps(pAction, steps);
    for (const auto& step : steps)
    {
        CFOCompList one;
        one.AddTail(step.first);
        AttachControlsOfList(one, step.second);
    }
}

// Appends without clearing, which lets the recursion share one list. A macro of add A, an inner
// macro removing B, then add C gives (A, TRUE), (B, FALSE), (C, TRUE).
void CFOViewControls::CollectSteps(const CFOBaseAction* pAction, Steps& steps)
{
    if (!pAction)
        return;
    switch (pAction->GetType())
    {
    case FO_ACTION_ADD_COMP:
    case FO_ACTION_REMOVE_COMP:
        // The type picks the direction, while the cast must also succeed for a step to be added.
        if (const CFOShapeAction* pOne = dynamic_cast<const CFOShapeAction*>(pAction))
            if (pOne->GetShape())
                steps.emplace_back(pOne->GetShape(), pAction->GetType() == FO_ACTION_ADD_COMP);
        break;
    case FO_ACTION_ADD_COMPS:
    case FO_ACTION_REMOVE_COMPS:
        // The const_cast lets GetShapeList be called through a non-const pointer; the list is only
        // read here.
        if (CFOCompsAction* pMany = dynamic_cast<CFOCompsAction*>(const_cast<CFOBaseAction*>(pAction)))
            for (POSITION pos = pMany->GetShapeList()->GetHeadPosition(); pos;)
                if (CFODrawShape* pShape = dynamic_cast<CFODrawShape*>(pMany->GetShapeList()->GetNext(pos)))
                    steps.emplace_back(pShape, pAction->GetType() == FO_ACTION_ADD_COMPS);
        break;
    case FO_ACTION_DIRECT_MACRO:
        if (const CFOBaseActionMacro* pMacro = dynamic_cast<const CFOBaseActionMacro*>(pAction))
            for (POSITION pos = pMacro->GetActions().GetHeadPosition(); pos;)
                CollectSteps(pMacro->GetActions().GetNext(pos), steps);
        break;
    default:
        break;
    }
}

void CFOViewControls::CreateTableShape(int nType, const CRect& rc)
{
    CFOTableSetDlg dlg(&m_view);
    // Cancelling the dialog, or having no model, places nothing.
    if (dlg.DoModal() != IDOK || !m_view.m_pModel)
        return;
    int nRows = dlg.m_nRows, nColumns = dlg.m_nColumns;
    int nRowHeader = dlg.m_bRowHeader, nColumnHeader = dlg.m_bColumnHeader, nGridLines = dlg.m_bGridLine;
    m_view.m_pModel->CreateGrid(nType, rc, nRows, nColumns, nRowHeader, nColumnHeader, nGridLines);
}
