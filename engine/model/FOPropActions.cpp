#include "engine/model/FOPropActions.h"

#include "engine/model/FODataModel.h"

template<int Tag, int Code, UINT DescId, class Derived>
BOOL CFOModelValueAction<Tag, Code, DescId, Derived>::Execute()
{
    if (!m_pModel)
        return FALSE;
    // A property no record knows leaves the default member as the old value,
    // and the write back on undo is ignored the same way.
    FO_VALUE value;
    m_pModel->GetModelPropValue(value, m_nPropId);
    m_oldValue = Slot::Of(value);
    Slot::Of(value) = m_newValue;
    value.m_nValueType = Tag;
    m_pModel->SetModelPropValue(m_nPropId, value);
    return TRUE;
}

template<int Tag, int Code, UINT DescId, class Derived>
BOOL CFOShapeValueAction<Tag, Code, DescId, Derived>::Execute()
{
    if (!m_pModel || !m_pShape)
        return FALSE;
    FO_VALUE value = m_pModel->GetShapePropValue(m_pShape, m_nPropId);
    m_oldValue = Slot::Of(value);
    Slot::Of(value) = m_newValue;
    value.m_nValueType = Tag;
    m_pModel->SetShapePropValue(m_pShape, m_nPropId, value);
    return TRUE;
}

#define FO_IMPLEMENT_VALUE_ACTION(Class, Base, Tag, Code, DescId)                                                 \
    template class Base<Tag, Code, DescId, Class>;                                                                \
    IMPLEMENT_DYNAMIC(Class, CFOAction)

FO_IMPLEMENT_VALUE_ACTION(CFOModelBoolAction, CFOModelValueAction, FO_VALUE_BOOL, FO_ACTION_MODEL_BOOL,
                          IDS_FO_ACTION_BOOL)
FO_IMPLEMENT_VALUE_ACTION(CFOModelIntAction, CFOModelValueAction, FO_VALUE_INT, FO_ACTION_MODEL_INT,
                          IDS_FO_ACTION_INT)
FO_IMPLEMENT_VALUE_ACTION(CFOModelStringAction, CFOModelValueAction, FO_VALUE_STRING, FO_ACTION_MODEL_STRING,
                          IDS_FO_ACTION_STRING)
FO_IMPLEMENT_VALUE_ACTION(CFOModelFloatAction, CFOModelValueAction, FO_VALUE_FLOAT, FO_ACTION_MODEL_FLOAT,
                          IDS_FO_ACTION_FLOAT)
FO_IMPLEMENT_VALUE_ACTION(CFOModelDoubleAction, CFOModelValueAction, FO_VALUE_DOUBLE, FO_ACTION_MODEL_DOUBLE,
                          IDS_FO_ACTION_DOUBLE)
FO_IMPLEMENT_VALUE_ACTION(CFOModelDWordAction, CFOModelValueAction, FO_VALUE_DWORD, FO_ACTION_MODEL_DWORD,
                          IDS_FO_ACTION_DWORD)
FO_IMPLEMENT_VALUE_ACTION(CFOModelDateTimeAction, CFOModelValueAction, FO_VALUE_DATETIME,
                          FO_ACTION_MODEL_DATETIME, IDS_FO_ACTION_DATETIME)
FO_IMPLEMENT_VALUE_ACTION(CFOModelColorAction, CFOModelValueAction, FO_VALUE_COLOR, FO_ACTION_MODEL_COLOR,
                          IDS_FO_ACTION_COLOR)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeBoolAction, CFOShapeValueAction, FO_VALUE_BOOL, FO_ACTION_SHAPE_BOOL,
                          IDS_FO_ACTION_BOOL)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeIntAction, CFOShapeValueAction, FO_VALUE_INT, FO_ACTION_SHAPE_INT,
                          IDS_FO_ACTION_INT)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeStringAction, CFOShapeValueAction, FO_VALUE_STRING, FO_ACTION_SHAPE_STRING,
                          IDS_FO_ACTION_STRING)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeFloatAction, CFOShapeValueAction, FO_VALUE_FLOAT, FO_ACTION_SHAPE_FLOAT,
                          IDS_FO_ACTION_FLOAT)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeDoubleAction, CFOShapeValueAction, FO_VALUE_DOUBLE, FO_ACTION_SHAPE_DOUBLE,
                          IDS_FO_ACTION_DOUBLE)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeDWordAction, CFOShapeValueAction, FO_VALUE_DWORD, FO_ACTION_SHAPE_DWORD,
                          IDS_FO_ACTION_DWORD)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeDateTimeAction, CFOShapeValueAction, FO_VALUE_DATETIME,
                          FO_ACTION_SHAPE_DATETIME, IDS_FO_ACTION_DATETIME)
FO_IMPLEMENT_VALUE_ACTION(CFOShapeColorAction, CFOShapeValueAction, FO_VALUE_COLOR, FO_ACTION_SHAPE_COLOR,
                          IDS_FO_ACTION_COLOR)

#undef FO_IMPLEMENT_VALUE_ACTION

namespace {
template<class Action> Action* Filled(Action* p, const FO_VALUE& value, int nPropId)
{
    p->SetPropId(nPropId);
    p->SetNewValue(Action::Slot::Of(value));
    return p;
}
}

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
    default: return nullptr;
    }
}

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
