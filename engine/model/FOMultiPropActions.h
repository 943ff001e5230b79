// Property changes as one step: one typed child per property of the page, or
// per shape and property. Adding leaves out what already has the value, and
// a change on a group or composite reaches every member at any depth.
#pragma once

#include "engine/model/FOActionMacro.h"
#include "engine/base/FOCompList.h"
#include "engine/base/FOValue.h"

class CFODrawShape;

class CFOMultiModelPropAction : public CFOActionMacro
{
    DECLARE_DYNAMIC(CFOMultiModelPropAction)
public:
    explicit CFOMultiModelPropAction(CFODataModel* pModel);
    ~CFOMultiModelPropAction() override;

    int GetType() const override { return FO_ACTION_MULTI_MODEL_PROP; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // Every child in order; TRUE even without children, so a change that
    // altered nothing is still a step.
    BOOL Execute() override;

    // A child for the value's tag unless the page already has the value.
    virtual void AddProperty(const FO_VALUE& value, int nPropId);
    virtual void AddBoolProperty(const BOOL& bValue, int nPropId);
    virtual void AddIntProperty(const int& nValue, int nPropId);
    virtual void AddLongProperty(const int& nValue, int nPropId);
    virtual void AddStringProperty(const CString& strValue, int nPropId);
    virtual void AddFloatProperty(const float& fValue, int nPropId);
    virtual void AddDoubleProperty(const double& dValue, int nPropId);
    virtual void AddDWordProperty(const DWORD& dwValue, int nPropId);
    virtual void AddDateTimeProperty(const COleDateTime& dtValue, int nPropId);
    virtual void AddColorProperty(const COLORREF& crValue, int nPropId);

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
};

class CFOMultiShapePropAction : public CFOActionMacro
{
    DECLARE_DYNAMIC(CFOMultiShapePropAction)
public:
    explicit CFOMultiShapePropAction(CFODataModel* pModel);
    ~CFOMultiShapePropAction() override;

    int GetType() const override { return FO_ACTION_MULTI_SHAPE_PROP; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // Members of composites, grids and groups first, then the shape itself:
    // a child and a list entry for each that lacks the value.
    virtual void AddShapeProperty(CFODrawShape* pShape, const FO_VALUE& value, int nPropId);
    virtual void AddShapeBoolProperty(CFODrawShape* pShape, const BOOL& bValue, int nPropId);
    virtual void AddShapeIntProperty(CFODrawShape* pShape, const int& nValue, int nPropId);
    virtual void AddShapeLongProperty(CFODrawShape* pShape, const int& nValue, int nPropId);
    virtual void AddShapeStringProperty(CFODrawShape* pShape, const CString& strValue, int nPropId);
    virtual void AddShapeFloatProperty(CFODrawShape* pShape, const float& fValue, int nPropId);
    virtual void AddShapeDoubleProperty(CFODrawShape* pShape, const double& dValue, int nPropId);
    virtual void AddShapeDWordProperty(CFODrawShape* pShape, const DWORD& dwValue, int nPropId);
    virtual void AddShapeDateTimeProperty(CFODrawShape* pShape, const COleDateTime& dtValue, int nPropId);
    virtual void AddShapeColorProperty(CFODrawShape* pShape, const COLORREF& crValue, int nPropId);
    virtual void AddShapesProperty(const CFOCompList& shapes, const FO_VALUE& value, int nPropId);
    virtual void AddShapesBoolProperty(const CFOCompList& shapes, const BOOL& bValue, int nPropId);
    virtual void AddShapesIntProperty(const CFOCompList& shapes, const int& nValue, int nPropId);
    virtual void AddShapesLongProperty(const CFOCompList& shapes, const int& nValue, int nPropId);
    virtual void AddShapesStringProperty(const CFOCompList& shapes, const CString& strValue, int nPropId);
    virtual void AddShapesFloatProperty(const CFOCompList& shapes, const float& fValue, int nPropId);
    virtual void AddShapesDoubleProperty(const CFOCompList& shapes, const double& dValue, int nPropId);
    virtual void AddShapesDWordProperty(const CFOCompList& shapes, const DWORD& dwValue, int nPropId);
    virtual void AddShapesDateTimeProperty(const CFOCompList& shapes, const COleDateTime& dtValue, int nPropId);
    virtual void AddShapesColorProperty(const CFOCompList& shapes, const COLORREF& crValue, int nPropId);

    // The shape each child changes, in the children's order.
    const CFOTypedShapeObList<CFODrawShape*>& GetShapeList() const { return m_shapes; }

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
    // The pairs (child, shape) from the tails (inverse) or the heads.
    CFOBaseAction* Rebuild(BOOL bUndo) const;

    CFOTypedShapeObList<CFODrawShape*> m_shapes;
};

// An FO_VALUE of one tag.
FO_VALUE FOMakeBoolValue(BOOL b);
FO_VALUE FOMakeStringValue(const CString& s);
FO_VALUE FOMakeIntValue(int n);
FO_VALUE FOMakeFloatValue(float f);
FO_VALUE FOMakeDoubleValue(double d);
FO_VALUE FOMakeDWordValue(DWORD dw);
FO_VALUE FOMakeDateTimeValue(const COleDateTime& dt);
FO_VALUE FOMakeColorValue(COLORREF cr);
