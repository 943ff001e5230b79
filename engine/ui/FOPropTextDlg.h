// The text dialog ("General"): a shape's caption and name, its flat,
// visible and locked flags, the text alignment and the font with its
// colour. The caller sets each value and its initial copy (the font through
// SetFontInfo), runs the dialog and, after OK, writes back only when
// m_bChanged is set.
#pragma once

#include "engine/ui/FODropColorButton.h"
#include "engine/ui/FOFontNameCombo.h"
#include "engine/ui/FOFontRecord.h"
#include "framework/Dialog.h"

class CFOPropTextDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOPropTextDlg)
public:
    explicit CFOPropTextDlg(CWnd* pParent = NULL);

    // The font and its initial copy.
    void SetFontInfo(const FO_FONT& font);
    void GetFontInfo(FO_FONT& font) const;

    CString m_strCaption;
    CString m_strName;
    BOOL m_bFlat;
    BOOL m_bVisible;
    BOOL m_bLocked;
    int m_nHorzAlign; // 0-2; -1 checks no button
    int m_nVertAlign;
    BOOL m_bMultiLine;
    COLORREF m_crText;
    FO_FONT m_font;

    CString m_strInitCaption;
    CString m_strInitName;
    BOOL m_bInitFlat;
    BOOL m_bInitVisible;
    BOOL m_bInitLocked;
    int m_nInitHorzAlign;
    int m_nInitVertAlign;
    BOOL m_bInitMultiLine;
    COLORREF m_crInitText;
    FO_FONT m_initFont;

    BOOL m_bChanged;

    // The 25 sizes the size box offers.
    static const int* GetFontSizes(int* pCount);
    // A size text OK accepts: digits only, not empty, at most 1000.
    static BOOL ParseFontSize(const CString& strText, int& nSize);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnMultiLine();
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnStrikeout();
    afx_msg void OnUnderline();
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);

    void EnableVertAlign();

    CFODropColorButton m_btnColor;
    CFOFontNameCombo m_comboFont;

    DECLARE_MESSAGE_MAP()
};
