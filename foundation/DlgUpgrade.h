// The "New Version Available!" dialog: shows what the update check found,
// with links to the upgrade and to the release history, or, in notice mode,
// the maker's notice alone. The owner fills the fields before showing it and
// reads the skip flag afterwards.
#pragma once

#include "foundation/DlgUpgradeIds.h"
#include "foundation/HLinkCtrl.h"
#include "foundation/SkinDialog.h"

class CDlgUpgrade : public CSkinDialog
{
public:
    enum { IDD = IDD_UPGRADE };

    explicit CDlgUpgrade(CWnd* parent = nullptr);
    ~CDlgUpgrade() override;

    // The dialog that is open now, for the links' click callback; null when none.
    static CDlgUpgrade* s_pCurrent;

    CString m_strProductName;
    CString m_strUpgradeLink;    // only http and https addresses are opened
    CString m_strHistoryLink;    // likewise
    CString m_strLinkText;       // shown by the upgrade link
    CString m_strFeeText;        // appended to the description
    HBITMAP m_hBitmap;           // wins over the icon when both are given
    HICON m_hIcon;
    BOOL m_bNoticeMode;
    CString m_strNoticeText;
    BOOL m_bCloseOnLink;         // following a link ends the dialog with IDYES
    BOOL m_bSkip;                // set by "Skip Version"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSkipVersion();
    afx_msg void OnUpdateNow();
    afx_msg void OnCloseButton();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static void OnLinkClicked();
    void ShowWebLink(CHLinkCtrl& link, const CString& address);

    CHLinkCtrl m_linkUpgrade;
    CHLinkCtrl m_linkHistory;
};
