// The view's side of window-control shapes and tables: the shapes that hold
// a child window attach it while their page is shown here and detach it
// when the page goes or the shape leaves the page; the table tool asks the
// table's size before it places one.
#include "engine/view/FODrawView.h"

#include "engine/controls/FOGridShape.h"
#include "engine/controls/FOTableSetDlg.h"
#include "engine/controls/FOWndControlShape.h"
#include "engine/model/FOActionMacro.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOContainerShape.h"

// Keeps the child windows of control shapes in step with the shapes on the page. FollowControls
// reads an action, collects the shapes it adds or removes and passes them to AttachControlsOfList,
// which treats each shape and then everything nested in it. Shapes that are not window controls
// pass through without effect. CreateTableShape stands apart: it asks for a table's layout and has
// the model build the grid.
void CFODrawView::AttachControlShape(CFODrawShape* pShape)
{
    if (CFOWndControlShape* pControl = dynamic_cast<CFOWndControlShape*>(pShape))
        pControl->AttachWindow(this);
}

// The cast yields null for a null pointer or another kind of shape, so callers need not test the
// type first.
void CFODrawView::DetachControlShape(CFODrawShape* pShape)
{
    if (CFOWndControlShape* pControl = dynamic_cast<CFOWndControlShape*>(pShape))
        pControl->DetachWindow();
}

// Walks the children only; the caller must attach pShape itself, as AttachControlsOfList does.
void CFODrawView::AttachControlsIn(CFODrawShape* pShape)
{
    CFOContainerShape* pContainer = dynamic_cast<CFOContainerShape*>(pShape);
    if (!pContainer)
        return;
    for (POSITION pos = pContainer->GetChildren().GetHeadPosition(); pos;)
    {
        CFODrawShape* pChild = pContainer->GetChildren().GetNext(pos);
        AttachControlShape(pChild);
        // Recursion reaches controls in groups within groups and ends at a child that is no
        // container.
        AttachControlsIn(pChild);
    }
}

// Mirrors AttachControlsIn and has to visit the same shapes, or a nested control would keep its
// window after its container has gone.
void CFODrawView::DetachControlsIn(CFODrawShape* pShape)
{
    CFOContainerShape* pContainer = dynamic_cast<CFOContainerShape*>(pShape);
    if (!pContainer)
        return;
    for (POSITION pos = pContainer->GetChildren().GetHeadPosition(); pos;)
    {
        CFODrawShape* pChild = pContainer->GetChildren().GetNext(pos);
        DetachControlShape(pChild);
        DetachControlsIn(pChild);
    }
}

void CFODrawView::AttachControlsOfList(const CFOCompList& shapes, BOOL bAttach)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        // GetNext has already moved pos on, so skipping an entry that is no CFODrawShape cannot
        // stall the loop.
        CFODrawShape* pShape = dynamic_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape)
            continue;
        if (bAttach)
        {
            AttachControlShape(pShape);
            AttachControlsIn(pShape);
        }
        else
        {
            DetachControlShape(pShape);
            DetachControlsIn(pShape);
        }
    }
}

// The action's type alone decides between attaching and detaching. A null action or a type not
// listed changes nothing.
void CFODrawView::FollowControls(const CFOBaseAction* pAction)
{
    if (!pAction)
        return;
    switch (pAction->GetType())
    {
    case FO_ACTION_ADD_COMP:
    case FO_ACTION_REMOVE_COMP:
        if (const CFOShapeAction* pOne = dynamic_cast<const CFOShapeAction*>(pAction))
        {
            // Wrapping the single shape in a list lets it take the same path as many shapes;
            // without a shape the list stays empty and nothing happens.
            CFOCompList one;
            if (pOne->GetShape())
                one.AddTail(pOne->GetShape());
            AttachControlsOfList(one, pAction->GetType() == FO_ACTION_ADD_COMP);
        }
        break;
    case FO_ACTION_ADD_COMPS:
    case FO_ACTION_REMOVE_COMPS:
        // The const_cast serves only to reach the list, which AttachControlsOfList takes as const.
        if (CFOCompsAction* pMany = dynamic_cast<CFOCompsAction*>(const_cast<CFOBaseAction*>(pAction)))
            AttachControlsOfList(*pMany->GetShapeList(), pAction->GetType() == FO_ACTION_ADD_COMPS);
        break;
    // Members are followed in list order, so a macro that adds shape A and then removes shape B
    // attaches A's controls before it detaches B's.
    case FO_ACTION_DIRECT_MACRO:
        if (const CFOBaseActionMacro* pMacro = dynamic_cast<const CFOBaseActionMacro*>(pAction))
            for (POSITION pos = pMacro->GetActions().GetHeadPosition(); pos;)
                FollowControls(pMacro->GetActions().GetNext(pos));
        break;
    default:
        break;
    }
}

void CFODrawView::CreateTableShape(int nType, const CRect& rc)
{
    CFOTableSetDlg dlg(this);
    // The model is tested after the dialog closes, just before it is used; cancelling leaves the
    // page untouched.
    if (dlg.DoModal() != IDOK || !m_pModel)
        return;
    int nRows = dlg.m_nRows, nColumns = dlg.m_nColumns;
    int nRowHeader = dlg.m_bRowHeader, nColumnHeader = dlg.m_bColumnHeader, nGridLines = dlg.m_bGridLine;
    m_pModel->CreateGrid(nType, rc, nRows, nColumns, nRowHeader, nColumnHeader, nGridLines);
}
