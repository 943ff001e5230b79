// One property of the page (model actions) or of one shape (shape actions)
// set to a new value. Execute remembers the old value, so the inverse is the
// same action with the old value as its new one. One class per value type,
// all from one template over the FO_VALUE tag.
#pragma once

#include "engine/model/FOActionText.h"
#include "engine/model/FOShapeAction.h"
#include "engine/model/FOValueSlot.h"

#include <type_traits>

// Base is CFOAction for a property of the page and CFOShapeAction for one of
// a shape; the action takes its base's constructor arguments.
template<class Base, int Tag, int Code, UINT DescId, class Derived>
class CFOValueAction : public Base
{
    // True when Base is CFOShapeAction itself or derives from it. Execute and Make branch on it at
    // compile time to decide whether a shape takes part.
    static constexpr bool kOnShape = std::is_base_of<CFOShapeAction, Base>::value;

public:
    // The slot ties the tag to one member of FO_VALUE: Of gives access to that member, type is its
    // C++ type and Default is the starting value.
    typedef FOValueSlot<Tag> Slot;
    typedef typename Slot::type value_type;

    using Base::Base;

    int GetType() const override { return Code; }
    void GetDescription(CString& strDesc) const override { strDesc = FOActionText(DescId); }
    BOOL Execute() override;
    // Useful only after Execute, which fills m_oldValue; before that the undo action would write
    // the slot's default. After a change from 3 to 7, undo is an action that sets 3 and redo is
    // one that sets 7.
    CFOBaseAction* GetUndoAction() const override { return Make(m_oldValue); }
    CFOBaseAction* GetRedoAction() const override { return Make(m_newValue); }

    void SetPropId(int nPropId) { m_nPropId = nPropId; }
    int GetPropId() const { return m_nPropId; }
    // Only stores the value, so it has to be called before Execute to have an effect on the
    // property.
    void SetNewValue(const value_type& value) { m_newValue = value; }
    const value_type& GetNewValue() const { return m_newValue; }
    const value_type& GetOldValue() const { return m_oldValue; }

protected:
    // Creates the most derived class, so an inverse has the same type, code and description as the
    // action it came from. The caller owns the result. Its old value is still the default, as it
    // reads its own when it is executed.
    Derived* Make(const value_type& value) const
    {
        Derived* p;
        // The constructor arguments differ by base. The shape variant takes its own reference on
        // the shape, so the new action keeps the shape alive even after this one is deleted.
        if constexpr (kOnShape)
            p = new Derived(this->m_pModel, this->m_pShape);
        else
            p = new Derived(this->m_pModel);
        p->m_nPropId = m_nPropId;
        // The value becomes the copy's new value whether it was the old or the new one here; that
        // alone separates undo from redo.
        p->m_newValue = value;
        return p;
    }

    // The initialisers stand here because the constructors are inherited from Base and know
    // nothing of these members.
    value_type m_newValue = Slot::Default();
    value_type m_oldValue = Slot::Default();
    // Must be set before Execute, which passes the id to the model without checking it.
    int m_nPropId = -1;
};

// Fixes the base, so that the class macro below can name page and shape variants with the same
// four arguments.
template<int Tag, int Code, UINT DescId, class Derived>
using CFOModelValueAction = CFOValueAction<CFOAction, Tag, Code, DescId, Derived>;
template<int Tag, int Code, UINT DescId, class Derived>
using CFOShapeValueAction = CFOValueAction<CFOShapeAction, Tag, Code, DescId, Derived>;

// Declares one concrete class, which passes itself as Derived so that Make can create it. The
// second using line brings the inherited constructors down one more level. Anything after the
// description id is pasted into the class body as extra public members.
#define FO_VALUE_ACTION_CLASS(Class, Base, Tag, Code, DescId, ...)                                                  \
    class Class : public Base<Tag, Code, DescId, Class>                                                             \
    {                                                                                                               \
        DECLARE_DYNAMIC(Class)                                                                                      \
    public:                                                                                                         \
        using Base<Tag, Code, DescId, Class>::Base;                                                                 \
        __VA_ARGS__                                                                                                 \
    };

FO_VALUE_ACTION_CLASS(CFOModelBoolAction, CFOModelValueAction, FO_VALUE_BOOL, FO_ACTION_MODEL_BOOL, IDS_FO_ACTION_BOOL)
FO_VALUE_ACTION_CLASS(CFOModelIntAction, CFOModelValueAction, FO_VALUE_INT, FO_ACTION_MODEL_INT, IDS_FO_ACTION_INT)
FO_VALUE_ACTION_CLASS(CFOModelStringAction, CFOModelValueAction, FO_VALUE_STRING, FO_ACTION_MODEL_STRING,
                      IDS_FO_ACTION_STRING,
                      void SetProperty(int nPropId, const CString& strValue) {
                          // Sets the id and the text in one call, with the same effect as
                          // SetPropId followed by SetNewValue; the old value stays untouched until
                          // Execute.
                          m_nPropId = nPropId;
                          m_newValue = strValue;
                      })
FO_VALUE_ACTION_CLASS(CFOModelFloatAction, CFOModelValueAction, FO_VALUE_FLOAT, FO_ACTION_MODEL_FLOAT,
                      IDS_FO_ACTION_FLOAT)
FO_VALUE_ACTION_CLASS(CFOModelDoubleAction, CFOModelValueAction, FO_VALUE_DOUBLE, FO_ACTION_MODEL_DOUBLE,
                      IDS_FO_ACTION_DOUBLE)
FO_VALUE_ACTION_CLASS(CFOModelDWordAction, CFOModelValueAction, FO_VALUE_DWORD, FO_ACTION_MODEL_DWORD,
                      IDS_FO_ACTION_DWORD)
FO_VALUE_ACTION_CLASS(CFOModelDateTimeAction, CFOModelValueAction, FO_VALUE_DATETIME, FO_ACTION_MODEL_DATETIME,
                      IDS_FO_ACTION_DATETIME)
FO_VALUE_ACTION_CLASS(CFOModelColorAction, CFOModelValueAction, FO_VALUE_COLOR, FO_ACTION_MODEL_COLOR,
                      IDS_FO_ACTION_COLOR)

FO_VALUE_ACTION_CLASS(CFOShapeBoolAction, CFOShapeValueAction, FO_VALUE_BOOL, FO_ACTION_SHAPE_BOOL, IDS_FO_ACTION_BOOL)
FO_VALUE_ACTION_CLASS(CFOShapeIntAction, CFOShapeValueAction, FO_VALUE_INT, FO_ACTION_SHAPE_INT, IDS_FO_ACTION_INT)
FO_VALUE_ACTION_CLASS(CFOShapeStringAction, CFOShapeValueAction, FO_VALUE_STRING, FO_ACTION_SHAPE_STRING,
                      IDS_FO_ACTION_STRING)
FO_VALUE_ACTION_CLASS(CFOShapeFloatAction, CFOShapeValueAction, FO_VALUE_FLOAT, FO_ACTION_SHAPE_FLOAT,
                      IDS_FO_ACTION_FLOAT)
FO_VALUE_ACTION_CLASS(CFOShapeDoubleAction, CFOShapeValueAction, FO_VALUE_DOUBLE, FO_ACTION_SHAPE_DOUBLE,
                      IDS_FO_ACTION_DOUBLE)
FO_VALUE_ACTION_CLASS(CFOShapeDWordAction, CFOShapeValueAction, FO_VALUE_DWORD, FO_ACTION_SHAPE_DWORD,
                      IDS_FO_ACTION_DWORD)
FO_VALUE_ACTION_CLASS(CFOShapeDateTimeAction, CFOShapeValueAction, FO_VALUE_DATETIME, FO_ACTION_SHAPE_DATETIME,
                      IDS_FO_ACTION_DATETIME)
FO_VALUE_ACTION_CLASS(CFOShapeColorAction, CFOShapeValueAction, FO_VALUE_COLOR, FO_ACTION_SHAPE_COLOR,
                      IDS_FO_ACTION_COLOR)

#undef FO_VALUE_ACTION_CLASS

// A new typed action for the value's tag with the id and the value as its new
// value; null for a tag outside 0-7.
CFOAction* FONewModelValueAction(CFODataModel* pModel, const FO_VALUE& value, int nPropId);
// The shape counterpart returns CFOShapeAction, so the caller can still reach the shape through
// GetShape and SetShape.
CFOShapeAction* FONewShapeValueAction(CFODataModel* pModel, CFODrawShape* pShape, const FO_VALUE& value,
                                      int nPropId);
