// The Shapes dialog lists every shape of the page by caption and name and
// lets the user delete one (an undoable step), select it in the view, or
// open the view's property dialogs for it; double-clicking a group or
// composite opens the "Properties" dialog over its children, which does
// the same for them (without Delete).
#pragma once

#include "engine/ui/FOBaseGridListCtrl.h"
#include "engine/base/FOCompList.h"
#include "framework/Dialog.h"

class CFODataModel;

// What the Shapes dialogs ask of the view that opened them: its property
// dialogs for one shape, and making a shape its only selection.
class CFOShapeDialogHost
{
public:
    virtual ~CFOShapeDialogHost() = default;
    virtual void EditTextProperties(CFODrawShape* pShape) = 0;
    virtual void EditProtection(CFODrawShape* pShape) = 0;
    virtual void EditLineProperties(CFODrawShape* pShape) = 0;
    virtual void EditFillProperties(CFODrawShape* pShape) = 0;
    virtual void EditShadow(CFODrawShape* pShape) = 0;
    virtual void EditEvent(CFODrawShape* pShape) = 0;
    virtual void EditBullets(CFODrawShape* pShape) = 0;
    virtual void SelectOnly(CFODrawShape* pShape) = 0;
};

class CFOShapeActorDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOShapeActorDlg)
public:
    explicit CFOShapeActorDlg(CWnd* pParent = NULL);

    CFODataModel* m_pModel; // not owned
    CFOShapeDialogHost* m_pView; // not owned; null: the property buttons do nothing

    CFOBaseGridListCtrl& GetList() { return m_list; }
    // The caption a row shows: " + " after a group's or composite's.
    static CString RowCaption(CFODrawShape* pShape);

protected:
    CFOShapeActorDlg(UINT nTemplate, CWnd* pParent);
    // The shapes the list shows.
    virtual void CollectShapes(CFOCompList& shapes) const;
    // A double click on a shape that is no group: select it and close.
    virtual void OnPlainDoubleClick(CFODrawShape* pShape);
    virtual void Layout(int cx, int cy);

    BOOL OnInitDialog() override;
    void FillRows();
    void RefreshRow(int nRow);
    // The selected row's shape when at most one row is selected; else null.
    CFODrawShape* SingleSelection(int& nRow) const;
    // Runs the property action for the selected row, then selects it again.
    void ForSelected(void (CFOShapeDialogHost::*pfnAction)(CFODrawShape*), BOOL bRefresh);

    afx_msg void OnDelete();
    afx_msg void OnText();
    afx_msg void OnProtect();
    afx_msg void OnLine();
    afx_msg void OnFill();
    afx_msg void OnShadow();
    afx_msg void OnEvent();
    afx_msg void OnBullets();
    afx_msg void OnCustom();
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // While a frame edge is dragged the window keeps 30 x 10 dialog base units.
    afx_msg void OnSizing(UINT nSide, LPRECT pRect);

    CFOBaseGridListCtrl m_list;
    BOOL m_bInitialised;
    const UINT m_nTemplate;

    DECLARE_MESSAGE_MAP()
};

class CFOGroupShapePropDlg : public CFOShapeActorDlg
{
    DECLARE_DYNAMIC(CFOGroupShapePropDlg)
public:
    explicit CFOGroupShapePropDlg(CWnd* pParent = NULL);

    CFODrawShape* m_pGroup; // the group or composite whose children are listed

protected:
    void CollectShapes(CFOCompList& shapes) const override;
    void OnPlainDoubleClick(CFODrawShape* pShape) override;
    void Layout(int cx, int cy) override;
};
