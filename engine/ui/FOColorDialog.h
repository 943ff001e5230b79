// The engine's "More Colors" dialog: a colour is picked from the honeycomb,
// from the screen with the eyedropper or from the system colour dialog,
// shown as RGB and hexadecimal text and compared with the colour the dialog
// was opened on. On screens of fewer than 256 colours the system colour
// dialog stands in for it. Set m_crColor before DoModal, read it after IDOK.
#pragma once

#include "engine/ui/FODropPaletteWnd.h"
#include "engine/ui/FOEyedropper.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"

// The two-colour sample: the colour being picked above the colour the
// dialog was opened on.
class CFOColorButton : public CButton
{
    DECLARE_DYNAMIC(CFOColorButton)
public:
    CFOColorButton();

    // Subclasses the dialog's button; FALSE when it cannot.
    BOOL Attach(UINT nID, CWnd* pParent, COLORREF crNew, COLORREF crCurrent);
    void SetNewColor(COLORREF cr);
    COLORREF GetNewColor() const { return m_crNew; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual void DrawFrame(CDC* pDC, int left, int top, int right, int bottom);
    virtual void DrawSwatches(CDC* pDC, int left, int top, int right, int bottom, COLORREF crNew);

protected:
    afx_msg LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);

    COLORREF m_crCurrent;
    COLORREF m_crNew;

    DECLARE_MESSAGE_MAP()
};

class CFOColorDialog : public CDialog
{
    DECLARE_DYNAMIC(CFOColorDialog)
public:
    explicit CFOColorDialog(CWnd* pParent = nullptr);
    ~CFOColorDialog() override;

    COLORREF m_crColor;

    BOOL IsPicking() const { return m_dropper.IsPicking(); }
    CFODropPaletteWnd& GetHoneycomb() { return m_honeycomb; }
    CFOColorButton& GetSample() { return m_sample; }

    virtual void CreateColorPalette();
    // Ends an eyedropper drag.
    virtual void StopPicking();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Esc while the eyedropper is dragged ends the drag, not the dialog.
    void OnCancel() override;
    // The system colour dialog on cr; TRUE with its colour on OK.
    virtual BOOL RunSystemColorDialog(COLORREF& cr);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnDestroy();
    afx_msg void OnCustom();
    afx_msg LRESULT OnHoneycombColor(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);

    // The colour becomes cr: the sample's upper half and both texts.
    void ShowColor(COLORREF cr);
    void RealizePalette();

    CFOEyedropper m_dropper;
    CFODropPaletteWnd m_honeycomb;
    CFOColorButton m_sample;
    HPALETTE m_hPalette;

    DECLARE_MESSAGE_MAP()
};
