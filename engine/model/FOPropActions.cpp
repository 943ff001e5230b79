/*
 * Builds property changes from tagged values and carries them out. A factory picks the action
 * class by the value's tag, and Filled hands it the property id and the new value; the property
 * itself stays as it is until Execute runs. Execute reads the current value, keeps it for undo and
 * writes the new one back. The template's body is in this file, so a new value type needs its
 * class in the header, an instantiation here and a case in the factories.
 */
#include "engine/model/FOPropActions.h"

#include "engine/model/FODataModel.h"

template<class Base, int Tag, int Code, UINT DescId, class Derived>
BOOL CFOValueAction<Base, Tag, Code, DescId, Derived>::Execute()
{
    // The base is a template parameter, so its members are found only through this->; the bare
    // name would not compile.
    CFODataModel* pModel = this->m_pModel;
    if (!pModel)
        return FALSE;
    // A property no record knows leaves the default member as the old value,
    // and the write back on undo is ignored the same way.
    FO_VALUE value;
    // The branch is chosen at compile time, because a plain CFOAction base gives the page variants
    // no m_pShape to name.
    if constexpr (kOnShape)
    {
        if (!this->m_pShape)
            return FALSE;
        value = pModel->GetShapePropValue(this->m_pShape, m_nPropId);
    }
    else
        pModel->GetModelPropValue(value, m_nPropId);
    // The old value must be taken before the next line overwrites the same slot; GetUndoAction
    // hands it on. With 3 stored and 7 as the new value, m_oldValue becomes 3 and 7 is written.
    m_oldValue = Slot::Of(value);
    Slot::Of(value) = m_newValue;
    // The tag has to name the slot just filled; otherwise the value would go back with whatever
    // tag the read left in it.
    value.m_nValueType = Tag;
    if constexpr (kOnShape)
        pModel->SetShapePropValue(this->m_pShape, m_nPropId, value);
    else
        pModel->SetModelPropValue(m_nPropId, value);
    return TRUE;
}

// The explicit instantiation emits Execute for a class, which other source files need in order to
// link. Tag, code and description id must equal those in the header's declaration, or a different
// specialisation is instantiated.
#define FO_IMPLEMENT_VALUE_ACTION(Class, Base, Tag, Code, DescId)                                                 \
    template class CFOValueAction<Base, Tag, Code, DescId, Class>;                                                \
    IMPLEMENT_DYNAMIC(Class, CFOAction)

// The page and shape variants of a type share a description id but have separate action codes, so
// GetType tells them apart.
FO_IMPLEMENT_VALUE_ACTION(CFOModelBoolAction, CFOAction, FO_VALUE_BOOL, FO_ACTION_MODEL_BOOL,
                          IDS_FO_ACTION_BOOL)
FO_IMPLEMENT_VALUE_ACTION(CFOModelIntAction, CFOAction, FO_VALUE_INT, FO_ACTION_MODEL_INT,
                          IDS_FO_ACTION_INT)
FO_IMPLEMENT_VALUE_ACTION(CFOModelStringAction, CFOAction, FO_VALUE_STRING, FO_ACTION_MODEL_STRING,
                          IDS_FO_ACTION_STRING)
FO_IMPLEMENT_VALUE_ACTION(CFOModelFloatAction, CFOAction, FO_VALUE_FLOAT, FO_ACTION_MODEL_FLOAT,
                          IDS_FO_ACTION_FLOAT)
FO_IMPLEMENT_VALUE_ACTION(CFOModelDoubleAction, CFOAction, FO_VALUE_DOUBLE, FO_ACTION_MODEL_DOUBLE,
                          IDS_FO_ACTION_DOUBLE)
FO_IMPLEMENT_VALUE_ACTION(CFOModelDWordAction, CFOAction, FO_VALUE_DWORD, FO_ACTION_MODEL_DWORD,
                          IDS_FO_ACTION_DWORD)
FO_IMPLEMENT_VALUE_ACTION(CFOModelDateTimeAction, CFOAction, FO_VALUE_DATETIME,
                          FO_ACTION_MODEL_DATETIME, IDS_FO_ACTION_DATETIME)
FO_IMPLEMENT_VALUE_ACTION(CFOModelColorAction, CFOAction, FO_VALUE_COLOR, FO_ACTION_MODEL_COLOR,
                          IDS_FO_ACTION_COLOR)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeBoolAction, CFOShapeAction, FO_VALUE_BOOL, FO_ACTION_SHAPE_BOOL,
                          IDS_FO_ACTION_BOOL)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeIntAction, CFOShapeAction, FO_VALUE_INT, FO_ACTION_SHAPE_INT,
                          IDS_FO_ACTION_INT)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeStringAction, CFOShapeAction, FO_VALUE_STRING, FO_ACTION_SHAPE_STRING,
                          IDS_FO_ACTION_STRING)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeFloatAction, CFOShapeAction, FO_VALUE_FLOAT, FO_ACTION_SHAPE_FLOAT,
                          IDS_FO_ACTION_FLOAT)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeDoubleAction, CFOShapeAction, FO_VALUE_DOUBLE, FO_ACTION_SHAPE_DOUBLE,
                          IDS_FO_ACTION_DOUBLE)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeDWordAction, CFOShapeAction, FO_VALUE_DWORD, FO_ACTION_SHAPE_DWORD,
                          IDS_FO_ACTION_DWORD)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeDateTimeAction, CFOShapeAction, FO_VALUE_DATETIME,
                          FO_ACTION_SHAPE_DATETIME, IDS_FO_ACTION_DATETIME)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeColorAction, CFOShapeAction, FO_VALUE_COLOR, FO_ACTION_SHAPE_COLOR,
                          IDS_FO_ACTION_COLOR)

#undef FO_IMPLEMENT_VALUE_ACTION

namespace {
// Reads the slot that belongs to the action's class without looking at the tag, so the caller must
// already have matched the two. It returns the concrete type, which lets both factories use it.
template<class Action> Action* Filled(Action* p, const FO_VALUE& value, int nPropId)
{
    p->SetPropId(nPropId);
    p->SetNewValue(Action::Slot::Of(value));
    return p;
}
}

// The new action belongs to the caller and has not run yet. A null model is not refused here;
// Execute answers FALSE for it.
CFOAction* FONewModelValueAction(CFODataModel* pModel, const FO_VALUE& value, int nPropId)
{
    switch (value.m_nValueType)
    {
    case FO_VALUE_BOOL: return Filled(new CFOModelBoolAction(pModel), value, nPropId);
    case FO_VALUE_STRING: return Filled(new CFOModelStringAction(pModel), value, nPropId);
    case FO_VALUE_INT: return Filled(new CFOModelIntAction(pModel), value, nPropId);
    case FO_VALUE_FLOAT: return Filled(new CFOModelFloatAction(pModel), value, nPropId);
    case FO_VALUE_DOUBLE: return Filled(new CFOModelDoubleAction(pModel), value, nPropId);
    case FO_VALUE_DWORD: return Filled(new CFOModelDWordAction(pModel), value, nPropId);
    case FO_VALUE_DATETIME: return Filled(new CFOModelDateTimeAction(pModel), value, nPropId);
    case FO_VALUE_COLOR: return Filled(new CFOModelColorAction(pModel), value, nPropId);
    // Callers must test for null before they use the result.
    default: return nullptr;
    }
}

// The action takes its own reference on the shape through its base's constructor. With a null
// shape an action is still made, but its Execute returns FALSE.
CFOShapeAction* FONewShapeValueAction(CFODataModel* pModel, CFODrawShape* pShape, const FO_VALUE& value,
                                      int nPropId)
{
    switch (value.m_nValueType)
    {
    case FO_VALUE_BOOL: return Filled(new CFOShapeBoolAction(pModel, pShape), value, nPropId);
    case FO_VALUE_STRING: return Filled(new CFOShapeStringAction(pModel, pShape), value, nPropId);
    case FO_VALUE_INT: return Filled(new CFOShapeIntAction(pModel, pShape), value, nPropId);
    case FO_VALUE_FLOAT: return Filled(new CFOShapeFloatAction(pModel, pShape), value, nPropId);
    case FO_VALUE_DOUBLE: return Filled(new CFOShapeDoubleAction(pModel, pShape), value, nPropId);
    case FO_VALUE_DWORD: return Filled(new CFOShapeDWordAction(pModel, pShape), value, nPropId);
    case FO_VALUE_DATETIME: return Filled(new CFOShapeDateTimeAction(pModel, pShape), value, nPropId);
    case FO_VALUE_COLOR: return Filled(new CFOShapeColorAction(pModel, pShape), value, nPropId);
    default: return nullptr;
    }
}
