// Grouping and ungrouping. The inverse of a grouping ungroups the very same
// group object, and its repeat groups into it again, so the group keeps its
// name, caption and properties across undo and redo.
#pragma once

#include "engine/model/FOActionMacro.h"
#include "engine/base/FOCompList.h"

class CFODrawShape;

class CFOGroupAction : public CFOAction
{
    DECLARE_DYNAMIC(CFOGroupAction)
public:
    explicit CFOGroupAction(CFODataModel* pModel);
    ~CFOGroupAction() override;

    int GetType() const override { return FO_ACTION_GROUP; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // Makes a group when there is none, then groups the shapes into it.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // The shapes to group.
    virtual CFOTypedShapeObList<CFODrawShape*>* GetShapeList() { return &m_shapes; }
    // Unless that very shape is listed already.
    virtual void AddShape(CFODrawShape* pShape);
    virtual void AddShapes(const CFOCompList& shapes);
    virtual void RemoveAllShapes();

    // References the new group, then releases the old one.
    void SetGroupShape(CFODrawShape* pGroup);
    CFODrawShape* GetGroupShape() const { return m_pGroup; }
    // The shapes the last Execute grouped.
    const CFOTypedShapeObList<CFODrawShape*>& GetGroupedShapes() const { return m_grouped; }

protected:
    CFOTypedShapeObList<CFODrawShape*> m_shapes;
    CFOTypedShapeObList<CFODrawShape*> m_grouped;
    CFODrawShape* m_pGroup;
};

class CFOUnGroupAction : public CFOAction
{
    DECLARE_DYNAMIC(CFOUnGroupAction)
public:
    explicit CFOUnGroupAction(CFODataModel* pModel);
    ~CFOUnGroupAction() override;

    int GetType() const override { return FO_ACTION_UNGROUP; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    virtual void AddShapes(const CFOCompList& shapes);
    virtual void AddShape(CFODrawShape* pShape);

    void SetGroupShape(CFODrawShape* pGroup);
    CFODrawShape* GetGroupShape() const { return m_pGroup; }
    // The members the last Execute put back on the page.
    const CFOTypedShapeObList<CFODrawShape*>& GetUngroupedShapes() const { return m_ungrouped; }

protected:
    CFOTypedShapeObList<CFODrawShape*> m_shapes;
    CFOTypedShapeObList<CFODrawShape*> m_ungrouped;
    CFODrawShape* m_pGroup;
};

// What grouping and ungrouping several selections at once share: every
// child runs, TRUE even without children; the inverse is the opposite macro
// holding the children's inverses, last first; the repeat holds the
// children's repeats in order.
class CFOMultiGroupingAction : public CFOActionMacro
{
public:
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

protected:
    explicit CFOMultiGroupingAction(CFODataModel* pModel) : CFOActionMacro(pModel) {}
    // A new empty macro of the opposite kind.
    virtual CFOActionMacro* CreateOppositeMacro() const = 0;
};

class CFOMultiGroupAction : public CFOMultiGroupingAction
{
    DECLARE_DYNAMIC(CFOMultiGroupAction)
public:
    explicit CFOMultiGroupAction(CFODataModel* pModel);
    ~CFOMultiGroupAction() override;

    int GetType() const override { return FO_ACTION_MULTI_GROUP; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;

    virtual void AddAction(CFOGroupAction* pAction);
    // Every child's group, children taken from the last.
    virtual void GetGroupShapes(CFOCompList& shapes) const;

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
    CFOActionMacro* CreateOppositeMacro() const override;
};

class CFOMultiUnGroupAction : public CFOMultiGroupingAction
{
    DECLARE_DYNAMIC(CFOMultiUnGroupAction)
public:
    explicit CFOMultiUnGroupAction(CFODataModel* pModel);
    ~CFOMultiUnGroupAction() override;

    int GetType() const override { return FO_ACTION_MULTI_UNGROUP; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;

    virtual void AddAction(CFOUnGroupAction* pAction);
    // Every child's ungrouped shapes, children taken from the last.
    virtual void GetUngroupedShapes(CFOCompList& shapes) const;

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;
    CFOActionMacro* CreateOppositeMacro() const override;
};
