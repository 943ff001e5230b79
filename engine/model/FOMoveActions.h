// Moving one shape or several by an offset. Undo moves them back by the
// opposite offset; a group move records the offset that was really applied
// after keeping the shapes on the canvas, so undo returns them exactly.
#pragma once

#include "engine/model/FOCompActions.h"
#include "engine/model/FOShapeAction.h"

class CFOMoveCompAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOMoveCompAction)
public:
    CFOMoveCompAction(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy);
    ~CFOMoveCompAction() override;

    int GetType() const override { return FO_ACTION_MOVE_COMP; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // FALSE when the shape is not on the page.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    int GetDx() const { return m_nDx; }
    int GetDy() const { return m_nDy; }
    // The align and spacing macros fill in the offset they computed.
    void SetOffset(int dx, int dy)
    {
        m_nDx = dx;
        m_nDy = dy;
    }

protected:
    int m_nDx;
    int m_nDy;
};

class CFOMoveCompsAction : public CFOCompsAction
{
    DECLARE_DYNAMIC(CFOMoveCompsAction)
public:
    CFOMoveCompsAction(CFODataModel* pModel, const CFOCompList& shapes, int dx, int dy);
    ~CFOMoveCompsAction() override;

    int GetType() const override { return FO_ACTION_MOVE_COMPS; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // The offset is cut to keep the shapes on the canvas and remembered so;
    // FALSE when nothing moved.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    int GetDx() const { return m_nDx; }
    int GetDy() const { return m_nDy; }

protected:
    int m_nDx;
    int m_nDy;
};
