// Resizing shapes by factors about one of the eight handles of their
// rectangles. The inverse scales by the reciprocals; where a factor is
// negative the shape flipped over the fixed point, so the inverse scales
// about the mirrored handle.
#pragma once

#include "engine/model/FOActionMacro.h"
#include "engine/base/FOCompList.h"
#include "engine/model/FOShapeAction.h"

class CFOScaleExtendAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOScaleExtendAction)
public:
    // A factor of 0 has no inverse: such an action refuses to run, so
    // nothing is recorded.
    CFOScaleExtendAction(CFODataModel* pModel, CFODrawShape* pShape, double sx, double sy, int nHandle);
    ~CFOScaleExtendAction() override;

    int GetType() const override { return FO_ACTION_SCALE_EXTEND; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    double GetXFactor() const { return m_dXFactor; }
    double GetYFactor() const { return m_dYFactor; }
    int GetHandle() const { return m_nHandle; }
    BOOL IsRefused() const { return m_dXFactor == 0.0 || m_dYFactor == 0.0; }

    // The handle that keeps the same page point fixed after a flip.
    static int MirroredHandle(int nHandle, double sx, double sy);

protected:
    double m_dXFactor;
    double m_dYFactor;
    int m_nHandle;
};

class CFOScaleAction : public CFOActionMacro
{
    DECLARE_DYNAMIC(CFOScaleAction)
public:
    explicit CFOScaleAction(CFODataModel* pModel);
    ~CFOScaleAction() override;

    int GetType() const override { return FO_ACTION_SCALE; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // FALSE when a zero factor was refused.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // A child per shape that is not a link; every shape is listed. A zero
    // factor adds nothing and makes the macro refuse to run.
    virtual void AddShapes(const CFOCompList& shapes, double sx, double sy, int nHandle);

    const CFOTypedShapeObList<CFODrawShape*>& GetShapeList() const { return m_shapes; }

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
    CFOBaseAction* Rebuild(BOOL bUndo) const;

    CFOTypedShapeObList<CFODrawShape*> m_shapes;
    BOOL m_bRefused;
};
