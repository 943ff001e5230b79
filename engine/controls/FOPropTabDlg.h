// The "Tab" dialog: adds, renames and removes the pages of a tab shape and
// chooses the side its tabs lie on. It works on the page list it is given;
// the tab shape gives it a copy and takes the copy over only after OK, so
// that Cancel leaves the shape as it was.
#pragma once

#include "engine/controls/FOTabSubObj.h"
#include "framework/Dialog.h"

class CFOPropTabDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOPropTabDlg)
public:
    explicit CFOPropTabDlg(CWnd* pParent = NULL);

    // 100 top, 101 left, 102 bottom, 103 right.
    int m_nOrientation;
    // The list being edited; must be set before the dialog runs.
    CFOTabPageList* m_pPages;

protected:
    BOOL OnInitDialog() override;
    // Every page in list order into the list box (which sorts by caption),
    // the page as the item's data.
    void FillPageList();
    // The list box item's page, or null.
    CFOTabSubObj* PageOfItem(int nItem) const;
    int AddItem(CFOTabSubObj* pPage);

    afx_msg void OnLeft();
    afx_msg void OnTop();
    afx_msg void OnRight();
    afx_msg void OnBottom();
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnRemove();
    afx_msg void OnDblClkList();

    DECLARE_MESSAGE_MAP()
};
