// The two "Page Setting" dialogs: CFOPagePropDlg for an ordinary page
// (caption, page colour, page background colour and a fill), CFOFormPropDlg
// for a page in form mode (caption, window-style flags, the form's font
// and a fill). The fill is a single colour or, through the Fill Effects
// dialog, any fill; a page is never hollow.
#pragma once

#include "engine/ui/FODropColorButton.h"
#include "engine/ui/FOFillSampleButton.h"
#include "engine/ui/FOFontRecord.h"
#include "framework/Dialog.h"

class CFOPageFillDlgBase : public CDialog
{
    DECLARE_DYNAMIC(CFOPageFillDlgBase)
public:
    CString m_strCaption;
    COLORREF m_crFill; // the page or form colour
    COLORREF m_crPattern;
    int m_nFillType;
    CString m_strInitCaption;
    COLORREF m_crInitFill;
    COLORREF m_crInitPattern;
    int m_nInitFillType;
    BOOL m_bChanged;

protected:
    CFOPageFillDlgBase(UINT nTemplate, UINT nColorButton, CWnd* pParent);
    virtual BOOL IsChanged() const;
    // The Fill Effects dialog on the three fill values; TRUE on OK. Tests
    // replace it.
    virtual BOOL AskFillEffects(COLORREF& crFill, COLORREF& crPattern, int& nFillType);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateSample();
    afx_msg void OnSingleColor();
    afx_msg void OnFillEffectsRadio();
    afx_msg void OnFillEffects();
    afx_msg LRESULT OnColorNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);

    const UINT m_nTemplate;
    const UINT m_nColorButton;
    CFODropColorButton m_btnColor;
    CFOFillSampleButton m_sample;

    DECLARE_MESSAGE_MAP()
};

class CFOPagePropDlg : public CFOPageFillDlgBase
{
    DECLARE_DYNAMIC(CFOPagePropDlg)
public:
    explicit CFOPagePropDlg(CWnd* pParent = NULL);

    COLORREF m_crBack; // around the page
    COLORREF m_crInitBack;

protected:
    BOOL IsChanged() const override;
    void DoDataExchange(CDataExchange* pDX) override;

    CFODropColorButton m_btnBack;
};

class CFOFormPropDlg : public CFOPageFillDlgBase
{
    DECLARE_DYNAMIC(CFOFormPropDlg)
public:
    explicit CFOFormPropDlg(CWnd* pParent = NULL);

    // The font and its initial copy, through the screen's resolution.
    void SetFontInfo(const FO_FONT& font);
    void GetFontInfo(FO_FONT& font) const;

    BOOL m_bCloseBox;
    BOOL m_bHelpBox;
    BOOL m_bMaxBox;
    BOOL m_bMinBox;
    BOOL m_bTitleBar;
    BOOL m_b3DBorder;
    BOOL m_bIcon;
    BOOL m_bInitCloseBox;
    BOOL m_bInitHelpBox;
    BOOL m_bInitMaxBox;
    BOOL m_bInitMinBox;
    BOOL m_bInitTitleBar;
    BOOL m_bInit3DBorder;
    BOOL m_bInitIcon;
    LOGFONTW m_logFont;
    COLORREF m_crFont;
    COLORREF m_crInitFont;
    FO_FONT m_initFont;

    // The screen's vertical pixels per inch.
    static int ScreenResolution();

protected:
    BOOL IsChanged() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The system font dialog on the LOGFONT and colour; TRUE on OK. Tests
    // replace it.
    virtual BOOL AskFont(LOGFONTW& lf, COLORREF& cr);
    void ShowFontTexts();
    afx_msg void OnFont();

    DECLARE_MESSAGE_MAP()
};
