/*
 * Changes the page by building actions and handing them to Do, which takes ownership of each.
 * Property changes return a plain pointer to the action once Do has accepted it, or null if it has
 * not. The typed forms only pack their value into an FO_VALUE and forward to ChangeModelProperty
 * or ChangeShapesProperty. The two New methods return an empty action that has not been run.
 */
#include "engine/model/FODataModel.h"

#include "engine/model/FOActionMacro.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FOLinkActions.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"

#include <memory>

void CFODataModel::AddShape(CFODrawShape* pShape)
{
    if (!pShape)
        return;
    // The number is set outside the action, so the shape already carries it when the action runs.
    SetTabOrderOf(pShape, GetMaxTabOrder() + 1);
    Do(std::make_unique<CFOAddCompAction>(this, pShape));
    SetModifiedFlag(TRUE);
}

// Builds one macro for the whole page, so the deletion goes through Do as a single step. Links get
// an action each, and the remaining shapes share one that is added after them. With two links and
// three other shapes, one of them marked no-delete, the macro holds two link actions and one
// action for two shapes.
void CFODataModel::DeleteAllShapes()
{
    if (m_shapes.IsEmpty())
        return;
    std::unique_ptr<CFODirectActionMacro> pMacro(new CFODirectActionMacro(this));
    CFOCompList others(m_shapes.GetCount());
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        // Only a record can protect a shape; one without a record is deleted.
        const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
        if (pRecord && pRecord->IsNoDelete())
            continue;
        if (IFOLinkEnds* pLink = FOAsLink(pShape))
        {
            CFORemoveLinkAction* pRemove = new CFORemoveLinkAction(this, pShape);
            // Both ports are noted while the link still has them, before any action in the macro
            // has run.
            pRemove->SetFromPort(pLink->GetFromPort());
            pRemove->SetToPort(pLink->GetToPort());
            pMacro->AddAction(pRemove);
        }
        else
        {
            others.AddTail(pShape);
        }
    }
    if (!others.IsEmpty())
        pMacro->AddAction(new CFORemoveCompsAction(this, others));
    // When every shape is protected the macro is dropped here, and Do is not given an empty step.
    if (pMacro->GetActions().IsEmpty())
        return;
    Do(std::move(pMacro));
}

// The action is neither filled nor run: the caller owns it, adds the properties and passes it on.
CFOMultiModelPropAction* CFODataModel::NewModelPropAction()
{
    return new CFOMultiModelPropAction(this);
}

CFOMultiModelPropAction* CFODataModel::ChangeModelProperty(const FO_VALUE& value, int nPropId)
{
    std::unique_ptr<CFOMultiModelPropAction> pAction(new CFOMultiModelPropAction(this));
    pAction->AddProperty(value, nPropId);
    // Taken before the move, which leaves pAction empty.
    CFOMultiModelPropAction* pKept = pAction.get();
    // If Do fails the action may already be destroyed, so the pointer is returned only on success.
    // Callers must not delete it, since ownership went to Do.
    CFOMultiModelPropAction* pRecorded = Do(std::move(pAction)) ? pKept : nullptr;
    // Set whether or not Do accepted the action.
    SetModifiedFlag(TRUE);
    return pRecorded;
}

// As with NewModelPropAction, the caller owns the action until it is handed on.
CFOMultiShapePropAction* CFODataModel::NewShapesPropAction()
{
    return new CFOMultiShapePropAction(this);
}

// One action covers the whole list, so the change to all its shapes is run together. The returned
// pointer follows the same rules as in ChangeModelProperty.
CFOMultiShapePropAction* CFODataModel::ChangeShapesProperty(const CFOCompList& shapes, const FO_VALUE& value,
                                                           int nPropId)
{
    std::unique_ptr<CFOMultiShapePropAction> pAction(new CFOMultiShapePropAction(this));
    pAction->AddShapesProperty(shapes, value, nPropId);
    CFOMultiShapePropAction* pKept = pAction.get();
    CFOMultiShapePropAction* pRecorded = Do(std::move(pAction)) ? pKept : nullptr;
    SetModifiedFlag(TRUE);
    return pRecorded;
}

// --- typed forms ---

CFOMultiModelPropAction* CFODataModel::ChangeModelBoolProperty(const BOOL& bValue, int nPropId)
{
    // BOOL is a plain int to the compiler, so calling the Int form for a flag would compile but
    // pack the value as an integer.
    return ChangeModelProperty(FOMakeBoolValue(bValue), nPropId);
}

CFOMultiModelPropAction* CFODataModel::ChangeModelStringProperty(const CString& strValue, int nPropId)
{
    return ChangeModelProperty(FOMakeStringValue(strValue), nPropId);
}

CFOMultiModelPropAction* CFODataModel::ChangeModelIntProperty(const int& nValue, int nPropId)
{
    return ChangeModelProperty(FOMakeIntValue(nValue), nPropId);
}

// Takes an int and packs it exactly as the Int form does, so the two are interchangeable.
CFOMultiModelPropAction* CFODataModel::ChangeModelLongProperty(const int& nValue, int nPropId)
{
    return ChangeModelProperty(FOMakeIntValue(nValue), nPropId);
}

// A double passed here is narrowed to float before it is packed; the Double form keeps its
// precision.
CFOMultiModelPropAction* CFODataModel::ChangeModelFloatProperty(const float& fValue, int nPropId)
{
    return ChangeModelProperty(FOMakeFloatValue(fValue), nPropId);
}

CFOMultiModelPropAction* CFODataModel::ChangeModelDoubleProperty(const double& dValue, int nPropId)
{
    return ChangeModelProperty(FOMakeDoubleValue(dValue), nPropId);
}

CFOMultiModelPropAction* CFODataModel::ChangeModelDateTimeProperty(const COleDateTime& dtValue, int nPropId)
{
    return ChangeModelProperty(FOMakeDateTimeValue(dtValue), nPropId);
}

// COLORREF and DWORD are the same type on Windows, so the method chosen, not the argument, decides
// whether the value is packed as a colour or as a DWORD.
CFOMultiModelPropAction* CFODataModel::ChangeModelColorProperty(const COLORREF& crValue, int nPropId)
{
    return ChangeModelProperty(FOMakeColorValue(crValue), nPropId);
}

CFOMultiModelPropAction* CFODataModel::ChangeModelDWordProperty(const DWORD& dwValue, int nPropId)
{
    return ChangeModelProperty(FOMakeDWordValue(dwValue), nPropId);
}

CFOMultiShapePropAction* CFODataModel::ChangeShapesBoolProperty(const CFOCompList& shapes, const BOOL& bValue,
                                                               int nPropId)
{
    return ChangeShapesProperty(shapes, FOMakeBoolValue(bValue), nPropId);
}

CFOMultiShapePropAction* CFODataModel::ChangeShapesStringProperty(const CFOCompList& shapes,
                                                                 const CString& strValue, int nPropId)
{
    return ChangeShapesProperty(shapes, FOMakeStringValue(strValue), nPropId);
}

CFOMultiShapePropAction* CFODataModel::ChangeShapesIntProperty(const CFOCompList& shapes, const int& nValue,
                                                              int nPropId)
{
    return ChangeShapesProperty(shapes, FOMakeIntValue(nValue), nPropId);
}

// Same packing as the Int form for shapes; there is no separate long value.
CFOMultiShapePropAction* CFODataModel::ChangeShapesLongProperty(const CFOCompList& shapes, const int& nValue,
                                                               int nPropId)
{
    return ChangeShapesProperty(shapes, FOMakeIntValue(nValue), nPropId);
}

// Narrows a double argument, just as the float form for the model does.
CFOMultiShapePropAction* CFODataModel::ChangeShapesFloatProperty(const CFOCompList& shapes, const float& fValue,
                                                                int nPropId)
{
    return ChangeShapesProperty(shapes, FOMakeFloatValue(fValue), nPropId);
}

CFOMultiShapePropAction* CFODataModel::ChangeShapesDoubleProperty(const CFOCompList& shapes, const double& dValue,
                                                                 int nPropId)
{
    return ChangeShapesProperty(shapes, FOMakeDoubleValue(dValue), nPropId);
}

CFOMultiShapePropAction* CFODataModel::ChangeShapesDateTimeProperty(const CFOCompList& shapes,
                                                                   const COleDateTime& dtValue, int nPropId)
{
    return ChangeShapesProperty(shapes, FOMakeDateTimeValue(dtValue), nPropId);
}

// The compiler cannot tell this from the DWord form by its arguments, so the caller must pick the
// one that fits the property.
CFOMultiShapePropAction* CFODataModel::ChangeShapesColorProperty(const CFOCompList& shapes,
                                                                const COLORREF& crValue, int nPropId)
{
    return ChangeShapesProperty(shapes, FOMakeColorValue(crValue), nPropId);
}

CFOMultiShapePropAction* CFODataModel::ChangeShapesDWordProperty(const CFOCompList& shapes, const DWORD& dwValue,
                                                                int nPropId)
{
    return ChangeShapesProperty(shapes, FOMakeDWordValue(dwValue), nPropId);
}
