// Turning shapes by an angle in tenths of a degree. A single turn happens
// about a stored centre; the macro turns each shape about the centre of its
// own rectangle. Undo turns back by the negative angle.
#pragma once

#include "engine/model/FOActionMacro.h"
#include "engine/base/FOCompList.h"
#include "engine/model/FOShapeAction.h"

class CFORotateExtendAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFORotateExtendAction)
public:
    CFORotateExtendAction(CFODataModel* pModel, CFODrawShape* pShape, int nAngle);
    ~CFORotateExtendAction() override;

    int GetType() const override { return FO_ACTION_ROTATE_EXTEND; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // FALSE for the angle 0.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    void SetCentre(double x, double y)
    {
        m_dCentreX = x;
        m_dCentreY = y;
    }
    int GetAngle() const { return m_nAngle; }
    double GetCentreX() const { return m_dCentreX; }
    double GetCentreY() const { return m_dCentreY; }

protected:
    int m_nAngle;
    double m_dCentreX;
    double m_dCentreY;
};

class CFORotateAction : public CFOActionMacro
{
    DECLARE_DYNAMIC(CFORotateAction)
public:
    explicit CFORotateAction(CFODataModel* pModel);
    ~CFORotateAction() override;

    int GetType() const override { return FO_ACTION_ROTATE; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // A child per shape that is not a link, about that shape's own centre;
    // every shape is listed.
    virtual void AddShapes(const CFOCompList& shapes, int nAngle);

    const CFOTypedShapeObList<CFODrawShape*>& GetShapeList() const { return m_shapes; }

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
    CFOBaseAction* Rebuild(BOOL bUndo) const;

    CFOTypedShapeObList<CFODrawShape*> m_shapes;
};
