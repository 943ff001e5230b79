// "Add URL": the web address and title of a new quick-launch entry.
#pragma once

#include "framework/Dialog.h"

class CDlgAddURL : public CDialog
{
public:
    explicit CDlgAddURL(CWnd* pParent = nullptr);

    CString m_strURL;   // "http://" at first
    CString m_strTitle; // empty at first

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
