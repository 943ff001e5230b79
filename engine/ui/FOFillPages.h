// The Pattern, Gradient and Texture pages of the Fill Effects and Shadow
// dialogs. Each page shows one picker over a hidden static of its template
// (the Pattern and Gradient pages also two colour buttons) and passes every
// choice on to its dialog, which keeps the fill value and the sample.
#pragma once

#include "engine/ui/FODropColorButton.h"
#include "framework/PropertyPage.h"

class CFOFillDlgBase;
class CFOPickerWnd;

// The Pattern and Gradient pages: a picker whose cells paint in the fill
// and pattern colours, and the two colour buttons.
class CFOFillColorPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CFOFillColorPage)
public:
    ~CFOFillColorPage() override;

    CFOFillDlgBase* m_pDlg; // not owned
    COLORREF m_crFill;
    COLORREF m_crPattern;
    int m_nValue; // the picker's value: fill type (Pattern) or index (Gradient)

    // The fill type the page's value stands for.
    int GetFillType() const { return m_nValue + m_nTypeOffset; }
    CFOPickerWnd* GetPicker() const { return m_pPicker; }
    CFODropColorButton& GetBackButton() { return m_btnBack; }
    CFODropColorButton& GetPatternButton() { return m_btnPattern; }
    // The cells paint in these colours from now on.
    virtual void SetPickerColors(COLORREF crFill, COLORREF crPattern) = 0;

    BOOL OnSetActive() override;

protected:
    CFOFillColorPage(UINT nTemplate, UINT nPickerArea, UINT nNotifyBase, int nTypeOffset, int nMaxValue);
    virtual CFOPickerWnd* NewPicker() const = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPickCancelled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);

    // The picker's value becomes the page's and goes to the sample and the
    // dialog.
    void TakePickerValue();

    CFOPickerWnd* m_pPicker; // owned
    CFODropColorButton m_btnBack;
    CFODropColorButton m_btnPattern;
    const UINT m_nPickerArea;
    const UINT m_nNotifyBase;
    const int m_nTypeOffset;
    const int m_nMaxValue;

    DECLARE_MESSAGE_MAP()
};

// The Texture page: the texture picker alone.
class CFOFillTexturePage : public CPropertyPage
{
    DECLARE_DYNAMIC(CFOFillTexturePage)
public:
    CFOFillTexturePage();
    ~CFOFillTexturePage() override;

    CFOFillDlgBase* m_pDlg; // not owned
    int m_nValue;           // texture index 0-29
    CFOPickerWnd* GetPicker() const { return m_pPicker; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPickCancelled(WPARAM wParam, LPARAM lParam);

    CFOPickerWnd* m_pPicker; // owned

    DECLARE_MESSAGE_MAP()
};

class CFOFillEffectPage0 : public CFOFillColorPage
{
public:
    CFOFillEffectPage0();
    void SetPickerColors(COLORREF crFill, COLORREF crPattern) override;

protected:
    CFOPickerWnd* NewPicker() const override;
};

class CFOFillEffectPage1 : public CFOFillColorPage
{
public:
    CFOFillEffectPage1();
    void SetPickerColors(COLORREF crFill, COLORREF crPattern) override;

protected:
    CFOPickerWnd* NewPicker() const override;
};

class CFOFillEffectPage2 : public CFOFillTexturePage
{
};

// The shadow dialog's pages: the same pages writing the shadow's fill.
class CFOFillShadowPage0 : public CFOFillEffectPage0
{
};
class CFOFillShadowPage1 : public CFOFillEffectPage1
{
};
class CFOFillShadowPage2 : public CFOFillTexturePage
{
};
