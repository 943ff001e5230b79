/*
 * Gathers property changes into one macro, either for the model itself or for many shapes, so that
 * they run and are undone together. The typed methods wrap their value in a tagged FO_VALUE and
 * pass it to AddProperty or AddShapeProperty, which skip values already in place and queue a child
 * action for the rest. Adding changes nothing yet; Execute runs the queue. The shape macro keeps a
 * list of shapes in step with its list of actions, and undo, redo and the description for the
 * views depend on that pairing.
 */
#include "engine/model/FOMultiPropActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOPairedSteps.h"
#include "engine/model/FOPropActions.h"
#include "engine/base/FOShapeKinds.h"
#include "engine/model/FOValueSlot.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"

IMPLEMENT_DYNAMIC(CFOMultiModelPropAction, CFOActionMacro)
IMPLEMENT_DYNAMIC(CFOMultiShapePropAction, CFOActionMacro)

namespace {
// The slot table knows which member each tag names, for all eight tags.
template<int Tag> FO_VALUE MakeTagged(const typename FOValueSlot<Tag>::type& x)
{
    FO_VALUE v;
    v.m_nValueType = Tag;
    FOValueSlot<Tag>::Of(v) = x;
    return v;
}
}

FO_VALUE FOMakeBoolValue(BOOL b) { return MakeTagged<FO_VALUE_BOOL>(b); }
FO_VALUE FOMakeStringValue(const CString& s) { return MakeTagged<FO_VALUE_STRING>(s); }
FO_VALUE FOMakeIntValue(int n) { return MakeTagged<FO_VALUE_INT>(n); }
FO_VALUE FOMakeFloatValue(float f) { return MakeTagged<FO_VALUE_FLOAT>(f); }
FO_VALUE FOMakeDoubleValue(double d) { return MakeTagged<FO_VALUE_DOUBLE>(d); }
FO_VALUE FOMakeDWordValue(DWORD dw) { return MakeTagged<FO_VALUE_DWORD>(dw); }
FO_VALUE FOMakeDateTimeValue(const COleDateTime& dt) { return MakeTagged<FO_VALUE_DATETIME>(dt); }
// A colour holds the same bits as a DWORD value but carries its own tag, so the two makers are not
// interchangeable.
FO_VALUE FOMakeColorValue(COLORREF cr) { return MakeTagged<FO_VALUE_COLOR>(cr); }

// --- CFOMultiModelPropAction ---

CFOMultiModelPropAction::CFOMultiModelPropAction(CFODataModel* pModel) : CFOActionMacro(pModel)
{
}

CFOMultiModelPropAction::~CFOMultiModelPropAction()
{
}

// Same class and model, but no steps: the queued actions are not copied.
CFOBaseActionMacro* CFOMultiModelPropAction::CreateEmptyMacro() const
{
    return new CFOMultiModelPropAction(m_pModel);
}

void CFOMultiModelPropAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_SHAPE_PROPERTY);
}

// Steps run in the order they were added. The result of a single step is not looked at, so the
// macro reports TRUE even if one of them fails or the queue is empty.
BOOL CFOMultiModelPropAction::Execute()
{
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        m_actions.GetNext(pos)->Execute();
    return TRUE;
}

// The comparison reads the model, not the steps already queued, so each property should be given
// once, with its final value.
void CFOMultiModelPropAction::AddProperty(const FO_VALUE& value, int nPropId)
{
    if (!m_pModel)
        return;
    FO_VALUE current;
    // A property the model cannot report is not taken as equal; the factory below then decides
    // whether there is an action for it.
    if (m_pModel->GetModelPropValue(current, nPropId) && value == current)
        return;
    // A null child means no action for this value, and nothing is queued.
    if (CFOAction* pChild = FONewModelValueAction(m_pModel, value, nPropId))
        m_actions.AddTail(pChild);
}

void CFOMultiModelPropAction::AddBoolProperty(const BOOL& bValue, int nPropId)
{
    AddProperty(FOMakeBoolValue(bValue), nPropId);
}

void CFOMultiModelPropAction::AddIntProperty(const int& nValue, int nPropId)
{
    AddProperty(FOMakeIntValue(nValue), nPropId);
}

// Long values are stored under the int tag, just like AddIntProperty; there is no separate tag for
// them here.
void CFOMultiModelPropAction::AddLongProperty(const int& nValue, int nPropId)
{
    AddProperty(FOMakeIntValue(nValue), nPropId);
}

void CFOMultiModelPropAction::AddStringProperty(const CString& strValue, int nPropId)
{
    AddProperty(FOMakeStringValue(strValue), nPropId);
}

void CFOMultiModelPropAction::AddFloatProperty(const float& fValue, int nPropId)
{
    AddProperty(FOMakeFloatValue(fValue), nPropId);
}

void CFOMultiModelPropAction::AddDoubleProperty(const double& dValue, int nPropId)
{
    AddProperty(FOMakeDoubleValue(dValue), nPropId);
}

void CFOMultiModelPropAction::AddDWordProperty(const DWORD& dwValue, int nPropId)
{
    AddProperty(FOMakeDWordValue(dwValue), nPropId);
}

void CFOMultiModelPropAction::AddDateTimeProperty(const COleDateTime& dtValue, int nPropId)
{
    AddProperty(FOMakeDateTimeValue(dtValue), nPropId);
}

void CFOMultiModelPropAction::AddColorProperty(const COLORREF& crValue, int nPropId)
{
    AddProperty(FOMakeColorValue(crValue), nPropId);
}

// --- CFOMultiShapePropAction ---

CFOMultiShapePropAction::CFOMultiShapePropAction(CFODataModel* pModel) : CFOActionMacro(pModel), m_shapes(10)
{
}

CFOMultiShapePropAction::~CFOMultiShapePropAction()
{
}

CFOBaseActionMacro* CFOMultiShapePropAction::CreateEmptyMacro() const
{
    return new CFOMultiShapePropAction(m_pModel);
}

void CFOMultiShapePropAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_SHAPE_PROPERTY);
}

// Without shapes there are no steps either, as AddShapeProperty fills both lists together. The
// macro still answers TRUE.
BOOL CFOMultiShapePropAction::Execute()
{
    if (!m_shapes.IsEmpty())
    {
        // Measured before the steps run, so the area covers the shapes as they looked before the
        // change.
        SetUpdateRect(CFOAction::GetShapesBoundRect(m_shapes));
        for (POSITION pos = m_actions.GetHeadPosition(); pos;)
            m_actions.GetNext(pos)->Execute();
    }
    return TRUE;
}

// The macro is made by its concrete class, not by CreateEmptyMacro, because the shape list has to
// be filled too and the base pointer does not offer it. This macro's own lists are left as they
// are.
CFOBaseAction* CFOMultiShapePropAction::Rebuild(BOOL bUndo) const
{
    CFOMultiShapePropAction* pMacro = new CFOMultiShapePropAction(m_pModel);
    // Actions and shapes go in together so that the new macro's lists are paired again; bUndo
    // chooses between the reverse and the repeat of the steps.
    FOAppendPairedSteps(m_actions, m_shapes, bUndo, pMacro->m_actions, pMacro->m_shapes);
    return pMacro;
}

CFOBaseAction* CFOMultiShapePropAction::GetUndoAction() const
{
    return Rebuild(TRUE);
}

CFOBaseAction* CFOMultiShapePropAction::GetRedoAction() const
{
    return Rebuild(FALSE);
}

// Contents come before their container, at any depth. For a group of A and B where only A already
// has the value, B is queued first and then the group itself, if its own value differs. Every
// shape is judged alone, so a container that already has the value does not keep its members from
// being changed.
void CFOMultiShapePropAction::AddShapeProperty(CFODrawShape* pShape, const FO_VALUE& value, int nPropId)
{
    if (!pShape)
        return;
    if (CFOCompositeShape* pComposite = dynamic_cast<CFOCompositeShape*>(pShape))
        for (POSITION pos = pComposite->GetChildren().GetHeadPosition(); pos;)
            AddShapeProperty(pComposite->GetChildren().GetNext(pos), value, nPropId);
    // Grid cells are reached by index through the grid interface; a null cell is dropped by the
    // check at the top of the call.
    if (IFOGridCells* pGrid = FOAsGrid(pShape))
        for (int i = 0; i < pGrid->GetCellCount(); ++i)
            AddShapeProperty(pGrid->GetCell(i), value, nPropId);
    if (CFOGroupShape* pGroup = dynamic_cast<CFOGroupShape*>(pShape))
        for (POSITION pos = pGroup->GetChildren().GetHeadPosition(); pos;)
            AddShapeProperty(pGroup->GetChildren().GetNext(pos), value, nPropId);

    FO_VALUE current;
    // Skipping unchanged shapes keeps them out of m_shapes as well, so they add nothing to the
    // update area and are not selected afterwards.
    if (pShape->GetPropValue(current, nPropId) && value == current)
        return;
    // Both lists grow together or not at all. Adding to only one would pair later actions with the
    // wrong shapes when undo is built.
    if (CFOShapeAction* pChild = FONewShapeValueAction(m_pModel, pShape, value, nPropId))
    {
        m_actions.AddTail(pChild);
        m_shapes.AddTail(pShape);
    }
}

void CFOMultiShapePropAction::AddShapeBoolProperty(CFODrawShape* pShape, const BOOL& bValue, int nPropId)
{
    AddShapeProperty(pShape, FOMakeBoolValue(bValue), nPropId);
}

void CFOMultiShapePropAction::AddShapeIntProperty(CFODrawShape* pShape, const int& nValue, int nPropId)
{
    AddShapeProperty(pShape, FOMakeIntValue(nValue), nPropId);
}

// Goes in under the int tag, as for the model macro.
void CFOMultiShapePropAction::AddShapeLongProperty(CFODrawShape* pShape, const int& nValue, int nPropId)
{
    AddShapeProperty(pShape, FOMakeIntValue(nValue), nPropId);
}

void CFOMultiShapePropAction::AddShapeStringProperty(CFODrawShape* pShape, const CString& strValue, int nPropId)
{
    AddShapeProperty(pShape, FOMakeStringValue(strValue), nPropId);
}

void CFOMultiShapePropAction::AddShapeFloatProperty(CFODrawShape* pShape, const float& fValue, int nPropId)
{
    AddShapeProperty(pShape, FOMakeFloatValue(fValue), nPropId);
}

void CFOMultiShapePropAction::AddShapeDoubleProperty(CFODrawShape* pShape, const double& dValue, int nPropId)
{
    AddShapeProperty(pShape, FOMakeDoubleValue(dValue), nPropId);
}

void CFOMultiShapePropAction::AddShapeDWordProperty(CFODrawShape* pShape, const DWORD& dwValue, int nPropId)
{
    AddShapeProperty(pShape, FOMakeDWordValue(dwValue), nPropId);
}

void CFOMultiShapePropAction::AddShapeDateTimeProperty(CFODrawShape* pShape, const COleDateTime& dtValue,
                                                       int nPropId)
{
    AddShapeProperty(pShape, FOMakeDateTimeValue(dtValue), nPropId);
}

void CFOMultiShapePropAction::AddShapeColorProperty(CFODrawShape* pShape, const COLORREF& crValue, int nPropId)
{
    AddShapeProperty(pShape, FOMakeColorValue(crValue), nPropId);
}

// A shape that is listed along with its container is visited twice. Nothing runs between the
// visits, so the second one compares with the same old value as the first.
void CFOMultiShapePropAction::AddShapesProperty(const CFOCompList& shapes, const FO_VALUE& value, int nPropId)
{
    // The list hands out its items by a base type; the cast relies on every entry being a
    // CFODrawShape.
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        AddShapeProperty(static_cast<CFODrawShape*>(shapes.GetNext(pos)), value, nPropId);
}

void CFOMultiShapePropAction::AddShapesBoolProperty(const CFOCompList& shapes, const BOOL& bValue, int nPropId)
{
    AddShapesProperty(shapes, FOMakeBoolValue(bValue), nPropId);
}

void CFOMultiShapePropAction::AddShapesIntProperty(const CFOCompList& shapes, const int& nValue, int nPropId)
{
    AddShapesProperty(shapes, FOMakeIntValue(nValue), nPropId);
}

void CFOMultiShapePropAction::AddShapesLongProperty(const CFOCompList& shapes, const int& nValue, int nPropId)
{
    AddShapesProperty(shapes, FOMakeIntValue(nValue), nPropId);
}

void CFOMultiShapePropAction::AddShapesStringProperty(const CFOCompList& shapes, const CString& strValue,
                                                      int nPropId)
{
    AddShapesProperty(shapes, FOMakeStringValue(strValue), nPropId);
}

void CFOMultiShapePropAction::AddShapesFloatProperty(const CFOCompList& shapes, const float& fValue, int nPropId)
{
    AddShapesProperty(shapes, FOMakeFloatValue(fValue), nPropId);
}

void CFOMultiShapePropAction::AddShapesDoubleProperty(const CFOCompList& shapes, const double& dValue,
                                                      int nPropId)
{
    AddShapesProperty(shapes, FOMakeDoubleValue(dValue), nPropId);
}

void CFOMultiShapePropAction::AddShapesDWordProperty(const CFOCompList& shapes, const DWORD& dwValue, int nPropId)
{
    AddShapesProperty(shapes, FOMakeDWordValue(dwValue), nPropId);
}

void CFOMultiShapePropAction::AddShapesDateTimeProperty(const CFOCompList& shapes, const COleDateTime& dtValue,
                                                        int nPropId)
{
    AddShapesProperty(shapes, FOMakeDateTimeValue(dtValue), nPropId);
}

void CFOMultiShapePropAction::AddShapesColorProperty(const CFOCompList& shapes, const COLORREF& crValue,
                                                     int nPropId)
{
    AddShapesProperty(shapes, FOMakeColorValue(crValue), nPropId);
}

// --- what the views follow ---

void CFOMultiModelPropAction::DescribeChange(CFOActionChange& change) const
{
    // A model property belongs to no single shape, so there is no smaller area to name.
    change.SetRepaint(CFOActionChange::kRepaintWholeView);
}

// With containers among the shapes, members changed inside a container are
// repainted but not selected: only shapes of the page itself are.
void CFOMultiShapePropAction::DescribeChange(CFOActionChange& change) const
{
    // The whole list is searched before any shape is selected, because members stand ahead of
    // their container and the container may come last.
    BOOL bContainers = FALSE;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        // The call names the base list's GetNext to get the item as FOIUnknown, the type the
        // container tests start from.
        FOIUnknown* pItem = m_shapes.CFOCompList::GetNext(pos);
        if (dynamic_cast<CFOCompositeShape*>(pItem) || dynamic_cast<CFOGroupShape*>(pItem) || FOAsGrid(pItem))
            bContainers = TRUE;
    }
    // A selection mode that has already been chosen is respected; only the keep setting is
    // replaced.
    if (change.m_selection == CFOActionChange::kKeepSelection)
        change.m_selection = CFOActionChange::kSelectShapes;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        // GetShapeIndex is used as the test for a shape of the page itself. With a group and its
        // member B both changed, the group has an index and is selected, while B gives a negative
        // one and is only repainted. Without a model no shape passes the test once containers are
        // present.
        if (!bContainers || (m_pModel && m_pModel->GetShapeIndex(pShape) >= 0))
            change.SelectShape(pShape);
        else
            change.RepaintShape(pShape);
    }
    // Uses the area measured in Execute, so it is meaningful only after the macro has run.
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}
