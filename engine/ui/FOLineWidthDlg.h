// The "Custom" dialog in which the user types a line width the list does
// not offer: 0 to 100 pixels, with an up-down control beside the edit box.
#pragma once

#include "framework/CommonControls.h"
#include "framework/Dialog.h"

class CFOLineWidthDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOLineWidthDlg)
public:
    explicit CFOLineWidthDlg(CWnd* pParent = NULL);

    CSpinButtonCtrl m_spin;
    int m_nWidth; // set before DoModal, read after IDOK

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
