// Several actions recorded as one undo step. The macro owns its children.
// Its inverse undoes the children last first; its repeat runs them again in
// order. Concrete macros carry their own members into the new macro by
// overriding CreateEmptyMacro and, where they pair children with shapes, the
// inverse and repeat themselves.
#pragma once

#include "engine/model/FOBaseAction.h"
#include "framework/List.h"

typedef CList<CFOBaseAction*, CFOBaseAction*> CFOActionList;

class CFOBaseActionMacro : public CFOBaseAction
{
    DECLARE_DYNAMIC(CFOBaseActionMacro)
public:
    CFOBaseActionMacro();
    ~CFOBaseActionMacro() override;

    int GetType() const override { return FO_ACTION_MACRO_BASE; }
    // FALSE without children; else every child in order, TRUE.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    virtual CFOActionList* GetActionList() { return &m_actions; }
    const CFOActionList& GetActions() const { return m_actions; }

protected:
    // A new macro of this class with this one's members but no children.
    virtual CFOBaseActionMacro* CreateEmptyMacro() const = 0;
    // Deletes every child, from the head.
    void DeleteAllActions();

    CFOActionList m_actions;
};

class CFOActionMacro : public CFOBaseActionMacro
{
    DECLARE_DYNAMIC(CFOActionMacro)
public:
    explicit CFOActionMacro(CFODataModel* pModel);
    ~CFOActionMacro() override;

    virtual void SetModel(CFODataModel* pModel) { m_pModel = pModel; }
    virtual CFODataModel* GetModel() const { return m_pModel; }

    // rc united with the bounds of the page's links.
    void SetUpdateRect(const CRect& rc);
    // Whether a child moves, sizes, aligns, spaces or rotates shapes.
    BOOL HasLayoutAction() const;
    // The children's update rectangles and the page's links, united.
    void GetUpdateRect(CRect& rc) const;

    CRect m_rcUpdate;

protected:
    CFODataModel* m_pModel; // not referenced
};

// A macro that callers fill with any actions (deleting a selection: link
// breaks and the removal of the shapes in one step).
class CFODirectActionMacro : public CFOActionMacro
{
    DECLARE_DYNAMIC(CFODirectActionMacro)
public:
    explicit CFODirectActionMacro(CFODataModel* pModel);
    ~CFODirectActionMacro() override;

    int GetType() const override { return FO_ACTION_DIRECT_MACRO; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;

    // Appends the action unless that very pointer is a child already; the
    // macro takes it over.
    virtual void AddAction(CFOBaseAction* pAction);
    // Appends every action of the list in order and takes them over.
    virtual void AddActions(const CFOActionList& actions);
    virtual void RemoveAllActions();

    // Remembers a TRUE answer.
    BOOL HasLayoutAction();

protected:
    CFOBaseActionMacro* CreateEmptyMacro() const override;

    BOOL m_bLayout;
};
