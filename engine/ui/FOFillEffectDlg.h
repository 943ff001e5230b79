// The Fill Effects dialog (a shape's fill) and the Shadow dialog (a shape's
// shadow fill and offsets): a fill type with two colours, edited on the
// Pattern, Gradient and Texture pages of an embedded sheet, with a sample.
// The caller sets each value and its initial copy, runs the dialog and,
// after OK, writes back only when m_bChanged is set.
#pragma once

#include "engine/ui/FOFillPages.h"
#include "engine/ui/FOFillSampleButton.h"
#include "engine/ui/FOPropertySheetCtrl.h"
#include "framework/CommonControls.h"
#include "framework/Dialog.h"

class CFOFillDlgBase : public CDialog
{
    DECLARE_DYNAMIC(CFOFillDlgBase)
public:
    ~CFOFillDlgBase() override;

    COLORREF m_crPattern;
    COLORREF m_crFill;
    int m_nFillType;
    COLORREF m_crInitPattern;
    COLORREF m_crInitFill;
    int m_nInitFillType;
    BOOL m_bChanged;

    // A page chose a fill: the sample and the dialog take it (the colours
    // only when bColors).
    void TakeFill(int nFillType, BOOL bColors, COLORREF crFill, COLORREF crPattern);
    CFOPropertySheetCtrl* GetSheet() const { return m_pSheet; }
    CFOFillColorPage* GetPatternPage() const { return m_pPattern; }
    CFOFillColorPage* GetGradientPage() const { return m_pGradient; }
    CFOFillTexturePage* GetTexturePage() const { return m_pTexture; }
    CFOFillSampleButton& GetSample() { return m_sample; }
    // Whether any value differs from its initial copy.
    virtual BOOL IsChanged() const;

protected:
    CFOFillDlgBase(UINT nTemplate, UINT nSheetArea, CWnd* pParent);
    // The three pages of this dialog, made at initialisation.
    virtual void MakePages() = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);

    const UINT m_nTemplate;
    const UINT m_nSheetArea;
    CFOPropertySheetCtrl* m_pSheet; // owned
    CFOFillColorPage* m_pPattern;   // owned
    CFOFillColorPage* m_pGradient;  // owned
    CFOFillTexturePage* m_pTexture; // owned
    CFOFillSampleButton m_sample;

    DECLARE_MESSAGE_MAP()
};

class CFOFillEffectDlg : public CFOFillDlgBase
{
    DECLARE_DYNAMIC(CFOFillEffectDlg)
public:
    explicit CFOFillEffectDlg(CWnd* pParent = NULL);

protected:
    void MakePages() override;
    BOOL OnInitDialog() override;
};

class CFOPropShadowDlg : public CFOFillDlgBase
{
    DECLARE_DYNAMIC(CFOPropShadowDlg)
public:
    explicit CFOPropShadowDlg(CWnd* pParent = NULL);
    ~CFOPropShadowDlg() override;

    int m_nOffsetX; // -100 to 100
    int m_nOffsetY;
    int m_nInitOffsetX;
    int m_nInitOffsetY;

    BOOL IsChanged() const override;

protected:
    void MakePages() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CSpinButtonCtrl m_spinX;
    CSpinButtonCtrl m_spinY;
};
