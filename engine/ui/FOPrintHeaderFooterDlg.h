// The Header and Footer dialog: the six texts printed above and below each
// page, their font and colour, and the page setup. Each text field has a
// ">" button dropping the insert codes (page number, date, file name ...).
// A page setup chosen here is kept until the caller takes it after OK, so
// Cancel leaves the page as it was.
#pragma once

#include "engine/ui/FODropColorButton.h"
#include "engine/ui/FODropMenuButton.h"
#include "engine/ui/FOFontRecord.h"
#include "engine/ui/FOPageSetupDialog.h"
#include "framework/Dialog.h"

#include <memory>

class CFODataModel;

class CFOPrintHeaderFooterDlg : public CDialog, public CFOInsertTargetHost
{
    DECLARE_DYNAMIC(CFOPrintHeaderFooterDlg)
public:
    explicit CFOPrintHeaderFooterDlg(CWnd* pParent = NULL);
    ~CFOPrintHeaderFooterDlg() override;

    void SetFontInfo(const FO_FONT& font);
    void GetFontInfo(FO_FONT& font) const;
    void SetInsertTarget(HWND hEdit) override { m_hInsertTarget = hEdit; }
    HWND GetInsertTarget() const { return m_hInsertTarget; }
    // The page setup chosen through "&Page Setup...", or null.
    CFOPageSetupDialog* GetPageSetup() const { return m_pPageSetup.get(); }
    // The paper as the page-size text shows it, "210 x 297 mm" for a paper
    // of 2100 x 2970 tenths of a millimetre.
    static CString PageSizeText(const CSize& sizeTenthsMM);
    // The paper of the page's printer settings in tenths of a millimetre.
    static CSize PaperTenthsMM(CFODataModel* pModel);

    CString m_strHeader[3]; // left, centre, right
    CString m_strFooter[3];
    LOGFONTW m_logFont;
    COLORREF m_crText;
    CFODataModel* m_pModel; // not owned
    BOOL m_bPageSetupChanged;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Runs the page setup dialog; TRUE on OK. Tests replace it.
    virtual INT_PTR RunPageSetup(CFOPageSetupDialog& dlg);
    virtual BOOL AskFont(LOGFONTW& lf, COLORREF& cr);
    void ShowFontText();
    void ShowPageSize(const CSize& sizeTenthsMM);
    afx_msg void OnChooseFont();
    afx_msg void OnPageSetup();
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);

    CFODropMenuButton m_drops[6];
    CFODropColorButton m_btnColor;
    HWND m_hInsertTarget;
    std::unique_ptr<CFOPageSetupDialog> m_pPageSetup;

    DECLARE_MESSAGE_MAP()
};
