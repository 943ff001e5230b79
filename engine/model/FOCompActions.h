// Putting shapes on a page and taking them off, one or a list at a time.
// The actions hold references on their shapes, so undo brings back the very
// objects that were removed.
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/model/FOShapeAction.h"

class CFOAddCompAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOAddCompAction)
public:
    CFOAddCompAction(CFODataModel* pModel, CFODrawShape* pShape);
    ~CFOAddCompAction() override;

    int GetType() const override { return FO_ACTION_ADD_COMP; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;
};

class CFORemoveCompAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFORemoveCompAction)
public:
    CFORemoveCompAction(CFODataModel* pModel, CFODrawShape* pShape);
    ~CFORemoveCompAction() override;

    int GetType() const override { return FO_ACTION_REMOVE_COMP; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // FALSE when the shape is not on the page.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;
};

// The list of the two multi-shape actions; the list holds one reference per
// shape.
class CFOCompsAction : public CFOAction
{
    DECLARE_DYNAMIC(CFOCompsAction)
public:
    // The list is copied with a reference per shape.
    CFOCompsAction(CFODataModel* pModel, const CFOCompList& shapes);
    ~CFOCompsAction() override;

    virtual CFOTypedShapeObList<CFODrawShape*>* GetShapeList() { return &m_shapes; }
    // Unless that very shape is listed already.
    virtual void AddShape(CFODrawShape* pShape);
    virtual void AddShapes(const CFOCompList& shapes);
    virtual void RemoveShape(CFODrawShape* pShape);
    virtual void RemoveAllShapes();

protected:
    CFOTypedShapeObList<CFODrawShape*> m_shapes;
};

class CFOAddCompsAction : public CFOCompsAction
{
    DECLARE_DYNAMIC(CFOAddCompsAction)
public:
    CFOAddCompsAction(CFODataModel* pModel, const CFOCompList& shapes);
    ~CFOAddCompsAction() override;

    int GetType() const override { return FO_ACTION_ADD_COMPS; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // FALSE when no shape was added.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // Set on the undo of a removal: the shapes come back under their own
    // names (unless another shape took one meanwhile) instead of new ones.
    void SetKeepNames(BOOL bKeep) { m_bKeepNames = bKeep; }
    BOOL GetKeepNames() const { return m_bKeepNames; }

protected:
    BOOL m_bKeepNames;
};

class CFORemoveCompsAction : public CFOCompsAction
{
    DECLARE_DYNAMIC(CFORemoveCompsAction)
public:
    CFORemoveCompsAction(CFODataModel* pModel, const CFOCompList& shapes);
    ~CFORemoveCompsAction() override;

    int GetType() const override { return FO_ACTION_REMOVE_COMPS; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // FALSE when no shape was removed.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;
};
