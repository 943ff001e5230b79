// A numeric edit box with a drop button in its own frame: the button, F4,
// Alt+Down or Ctrl+full stop open a small slider below the box that sets
// the number by dragging or with the arrow keys. Typing keeps the text a
// number within the range (a lone sign may stand while it is typed). The
// parent is sent 1337 (value, control id) when the number changes and 1338
// when the slider closes.
#pragma once

#include "framework/StdControls.h"

#define FO_MSG_SLIDER_CHANGED 1337
#define FO_MSG_SLIDER_CLOSED 1338

class CFOPopupSliderWnd;

class CFOSliderEdit : public CEdit
{
    DECLARE_DYNAMIC(CFOSliderEdit)
public:
    CFOSliderEdit();

    // Subclasses the dialog's edit control; FALSE when it is missing.
    BOOL Attach(UINT nID, CWnd* pParent);
    BOOL Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    // Ignored outside the range; else stored and shown.
    void SetValue(int nValue);
    int GetValue() const { return m_nValue; }
    // A typed number outside the range: a system beep.
    virtual void OnInvalidInput();
    // Opens the slider below the box for the number in it, clamped.
    void OpenSlider();

    CFOPopupSliderWnd* GetSlider() const { return m_pSlider; }
    CRect GetButtonRect() const { return m_rcButton; }
    int GetButtonState() const { return m_nButtonState; }

    int m_nMin;
    int m_nMax;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void RecalcFrame();
    // 0 normal, 1 pushed, 2 inactive (also while the window is disabled).
    void PaintButton(int nState);
    // Writes the number without telling the parent of it again.
    void ShowValue(int nValue);
    afx_msg void OnTextUpdate();
    // Whether the pointer (screen coordinates) is over the button.
    BOOL IsOverButton(CPoint ptScreen) const;

    BOOL m_bTracking;
    int m_nValue;
    int m_nButtonState;
    CRect m_rcButton; // window coordinates
    BOOL m_bShowing;
    CFOPopupSliderWnd* m_pSlider; // deletes itself; null while closed

    DECLARE_MESSAGE_MAP()
};

// The slider dropped by a slider edit box: 150 x 20 pixels, a groove from
// x 12 to 138 and a triangular thumb at offset 0-126. It holds the capture
// and the focus while open; a button release, Enter, Esc or Space, or the
// application losing activation close it. It deletes itself when closed.
class CFOPopupSliderWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOPopupSliderWnd)
public:
    CFOPopupSliderWnd();

    // The top-right corner of the window at pt (screen coordinates).
    BOOL Create(CFOSliderEdit* pOwner, CPoint ptTopRight, int nValue, int nMin, int nMax);

    int GetValue() const { return m_nValue; }
    int GetThumbOffset() const { return m_nThumb; }
    // Thumb offset of a value; 0 for an empty range.
    static int ThumbOffset(int nValue, int nMin, int nMax);

    int m_nStep;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    void Paint();
    void SetValueAndTell(int nValue, int nThumb);
    void Close();

    CFOSliderEdit* m_pOwner; // not owned
    int m_nThumb;
    int m_nValue;
    int m_nMin;
    int m_nMax;
    HPEN m_hBlackPen;
    HPEN m_hGreyPen;
    BOOL m_bClosing;
};
