// The Bullets dialog: the bullet drawn before a shape's text (types 0-7)
// and its colour.
#pragma once

#include "engine/ui/FOBulletTypePicker.h"
#include "engine/ui/FODropColorButton.h"
#include "framework/Dialog.h"

class CFOTextBulletDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOTextBulletDlg)
public:
    explicit CFOTextBulletDlg(CWnd* pParent = NULL);
    ~CFOTextBulletDlg() override;

    COLORREF m_crBullet;
    int m_nBulletType;
    // The caller sets these starting values before the dialog runs; the constructor only zeroes
    // them, and OnOK compares the result with them.
    COLORREF m_crInitBullet;
    int m_nInitBulletType;
    // Set on OK when the colour or the type differs from its starting value; Cancel leaves it as
    // it was.
    BOOL m_bChanged;

    CFOBulletTypeWnd* GetPicker() { return &m_picker; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg LRESULT OnPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPickCancelled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);

    // Created in OnInitDialog, so GetPickerControl is tested for null before that.
    CFOBulletTypeWnd m_picker;
    CFODropColorButton m_btnColor;

    DECLARE_MESSAGE_MAP()
};
