// A flat picture button for surfaces that draw their own background: only
// its picture (flush with its top-left corner) and its text show; no border,
// no focus rectangle, no margins. Clicks reach the parent as BN_CLICKED.
#pragma once

#include "framework/StdControls.h"

class CGlassButton : public CButton
{
public:
    CGlassButton();
    ~CGlassButton() override;

    // A visible child at (x, y) showing the bitmap resource, sized to the
    // picture, with the hand cursor and a tool tip (none when tip is empty).
    BOOL CreatePictureButton(CWnd* pParent, UINT nID, int x, int y, UINT nBitmapId, LPCWSTR tip);
    HBITMAP GetPicture() const { return m_hPicture; }
    // The tip's window; null until the pointer first came over the button.
    HWND GetTipWnd() const { return m_hTip; }
    void DestroyButton();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL MakeTip();

    HBITMAP m_hPicture;
    HWND m_hTip;
    CString m_strTip;
};
