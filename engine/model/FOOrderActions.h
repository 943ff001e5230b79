// Changing where shapes sit in the drawing order: to the front, to the back,
// one place forward or backward. Each action remembers the place its shape
// had, so undo puts the shape back exactly there.
#pragma once

#include "engine/model/FOActionMacro.h"
#include "engine/base/FOCompList.h"
#include "engine/model/FOShapeAction.h"

enum FO_ORDER_KIND
{
    FO_ORDER_NONE = 0,
    FO_ORDER_BRING_TO_FRONT = 1,
    FO_ORDER_SEND_TO_BACK = 2,
    FO_ORDER_BRING_FORWARD = 3,
    FO_ORDER_SEND_BACKWARD = 4,
};

class CFOOrderSingleAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOOrderSingleAction)
public:
    CFOOrderSingleAction(CFODataModel* pModel, CFODrawShape* pShape);
    ~CFOOrderSingleAction() override;

    int GetType() const override { return FO_ACTION_ORDER_SINGLE; }
    // Names the kind; after Execute that is the opposite kind, the one its
    // undo performs.
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // Reorders by the kind, then the kind becomes its opposite. An action
    // with a place to restore puts the shape back there instead.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    void SetKind(int nKind) { m_nKind = nKind; }
    int GetKind() const { return m_nKind; }
    int GetExecutedKind() const { return m_nExecutedKind; }
    // The zero-based place the shape had before the last Execute; -1 before.
    int GetOldIndex() const { return m_nOldIndex; }

    static int OppositeKind(int nKind);

protected:
    int m_nKind;
    int m_nExecutedKind;
    int m_nOldIndex;
    int m_nRestoreIndex; // -1: reorder by the kind
};

class CFOOrderAction : public CFOActionMacro
{
    DECLARE_DYNAMIC(CFOOrderAction)
public:
    explicit CFOOrderAction(CFODataModel* pModel);
    ~CFOOrderAction() override;

    int GetType() const override { return FO_ACTION_ORDER; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // FALSE without children.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // Nothing for a null shape or one already listed.
    virtual void AddShape(CFODrawShape* pShape, int nKind);
    virtual void AddShapes(const CFOCompList& shapes, int nKind);

    const CFOTypedShapeObList<CFODrawShape*>& GetShapeList() const { return m_shapes; }

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
    CFOBaseAction* Rebuild(BOOL bUndo) const;

    CFOTypedShapeObList<CFODrawShape*> m_shapes;
};
