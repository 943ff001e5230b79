// The Insert dialog, asked when a table is placed: columns (1-20), rows
// (1-40) and which of the header row, header column and grid lines show.
#pragma once

#include "framework/CommonControls.h"
#include "framework/Dialog.h"

class CFOTableSetDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOTableSetDlg)
public:
    explicit CFOTableSetDlg(CWnd* pParent = NULL);

    int m_nColumns;
    int m_nRows;
    BOOL m_bColumnHeader;
    BOOL m_bRowHeader;
    BOOL m_bGridLine;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CSpinButtonCtrl m_spinColumns;
    CSpinButtonCtrl m_spinRows;
};
