// The tip dialog that tells the presenter how to leave drawing mode: a
// white panel with a header picture and the tip's caption, the tip text and
// a "Do not prompt again" box. Only the Close button reads the box; closing
// by the title bar leaves the flag as it was.
#pragma once

#include "framework/Dialog.h"

class CDlgTips : public CDialog
{
public:
    explicit CDlgTips(CWnd* pParent = NULL);

    CString m_strTip;
    CString m_strCaption;
    // 1 when the presenter asked not to see the tip again.
    int m_nDontPrompt;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
