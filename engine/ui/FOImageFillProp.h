// The Image dialog: whether one colour of a picture shape is drawn
// transparent, and which. The colour comes from the colour drop button (the
// engine's palette and colour dialog) or is picked from anywhere on the
// screen by dragging the eyedropper out of its holder. The caller presets
// the two members, runs the dialog and reads them back after OK.
#pragma once

#include "engine/ui/FODropColorButton.h"
#include "engine/ui/FOEyedropper.h"
#include "framework/Dialog.h"

class CFOImageFillProp : public CDialog
{
public:
    explicit CFOImageFillProp(CWnd* pParent = nullptr);
    ~CFOImageFillProp() override;

    BOOL m_bTransparent;
    COLORREF m_crTransparent;

    BOOL IsPicking() const { return m_dropper.IsPicking(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Esc while the eyedropper is dragged ends the drag, not the dialog.
    void OnCancel() override;

    afx_msg void OnTransparent();
    afx_msg LRESULT OnColorNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    // The colour button enabled and the eyedropper shown exactly while
    // "Transparent" is on.
    void ShowTransparentControls();

    CFOEyedropper m_dropper;
    CFODropColorButton m_btnColor;
    // What the button was last given: a colour the member took meanwhile
    // is not overwritten by the button's older one.
    COLORREF m_crShown;
};
