// The Grid dialog: the page grid's colour, whether it shows and snaps, its
// spacing (1-40 each way) and the view's glue-to-shape-handles switch.
#pragma once

#include "engine/ui/FODropColorButton.h"
#include "engine/ui/FOSliderEdit.h"
#include "framework/Dialog.h"

class CFOGridPropDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOGridPropDlg)
public:
    explicit CFOGridPropDlg(CWnd* pParent = NULL);

    int m_nHorzSpacing;
    int m_nVertSpacing;
    BOOL m_bGridVisible;
    BOOL m_bSnapToGrid;
    BOOL m_bGlueToHandles;
    COLORREF m_crGrid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);

    CFOSliderEdit m_editX;
    CFOSliderEdit m_editY;
    CFODropColorButton m_btnColor;

    DECLARE_MESSAGE_MAP()
};
