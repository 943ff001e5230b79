// The drop-down button every picker family offers to dialogs: an owner-drawn
// button drawn like a combo box, showing its value as a sample; a click, or
// Space or Down, drops the family's picker below it. The picker's
// notifications come back to the button, which sends its own to its notify
// window (the parent) with its control id as lParam: base chosen, base + 1
// cancelled, base + 3 when the value changed. Each drop-down makes a new
// pop-up; the button deletes it on the next notification, the next
// drop-down or in its destructor.
#pragma once

#include "engine/ui/FOPickerWnd.h"
#include "framework/StdControls.h"

class CDataExchange;

class CFODropPickerButton : public CButton
{
    DECLARE_DYNAMIC(CFODropPickerButton)
public:
    ~CFODropPickerButton() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    virtual int GetValue() const { return m_nValue; }
    // Stores the value without repainting.
    virtual void SetValue(int nValue) { m_nValue = nValue; }
    // The combo-box look, with the family's sample in it.
    virtual void DrawButton(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct);

    // Drops a new pop-up of the family below the button.
    void DropDown();
    // The parent becomes the notify window (unless one is set) and the
    // button takes the height of a combo box.
    void AdjustSize();

    CFOPickerWnd* GetPopup() const { return m_pPopup; }
    BOOL IsDropped() const { return m_bDropped; }
    BOOL IsPopupOpen() const { return m_bPopupOpen; }
    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }

    int m_nPopupWidth;  // client size of the pop-up
    int m_nPopupHeight;

protected:
    CFODropPickerButton(UINT nNotifyBase, int nValue, int cx, int cy);

    virtual CFOPickerWnd* MakePopup() = 0;
    // Draws the value in the sample area; the area shrunk by 2 is the clip
    // region. bHot: dropped or focused.
    virtual void DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled) = 0;
    // The picker's custom button was clicked with nValue current: by
    // default the value is taken and only a change is told.
    virtual void OnCustomPicked(int nValue);

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnClicked();

    // Sends nMessage (nValue, control id) to the notify window.
    void Tell(UINT nMessage, int nValue);
    // Takes the value the pop-up reported and deletes the pop-up.
    void ClosePopup(int nValue);

    const UINT m_nNotifyBase;
    CFOPickerWnd* m_pPopup; // owned
    BOOL m_bDropped;
    int m_nValue;
    CWnd* m_pNotifyWnd; // not owned
    BOOL m_bPopupOpen;
    UINT m_nArrowKind;  // DFCS_SCROLLCOMBOBOX or DFCS_SCROLLDOWN
    COLORREF m_crHot;   // fill of the sample area while hot; CLR_INVALID: the active caption

    DECLARE_MESSAGE_MAP()
};

// Dialog data exchange of a drop-down button's value with an integer. The
// control must be attached to its button object (DDX_Control) earlier in
// the same exchange; another control is left alone.
void AFXAPI DDX_FOPickerValue(CDataExchange* pDX, int nIDC, int& value);
