// What the line-type and line-width host windows share: the window paints
// its picker control through a back buffer, hands it the mouse (while it
// holds the capture) and the keys, and posts the control's notifications on
// to its owner with its cookie. As a pop-up it also draws a frame and a drop
// shadow. The control's own type is known only to CFOLinePickerWndT below.
#pragma once

#include "engine/shapes/FOShadowBuffer.h"
#include "engine/ui/FOPickerHost.h"
#include "framework/Wnd.h"

class CFOLinePickerWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOLinePickerWnd)
public:
    ~CFOLinePickerWnd() override;

    CWnd* GetOwnerWnd() const { return m_pOwner; }
    // The lParam of every notification to the owner (-1 until set).
    int m_nCookie;

protected:
    // nNotifyBase: the control's chosen message; cancelled and custom follow it.
    explicit CFOLinePickerWnd(UINT nNotifyBase);

    // Always a visible pop-up over the owner. A tool window also keeps the
    // owner's top-level window's caption active while it is made.
    BOOL CreateHost(int left, int top, int right, int bottom, CWnd* pOwner, int nValue, BOOL bPopup,
                    BOOL bToolWindow);

    // The calls the host makes on its control; each does nothing without one.
    virtual void MakeControl(int nValue, const CRect& rc, BOOL bPopup) = 0;
    virtual void PaintControl() = 0;
    virtual void RefitControl() = 0;
    virtual void ControlMouseMove(UINT nFlags, CPoint point) = 0;
    virtual void ControlLButtonUp(UINT nFlags, CPoint point) = 0;
    virtual void ControlKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    // The control's notifications go on to the owner with the cookie; the
    // host's own message map routes the three messages here.
    afx_msg LRESULT OnChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCancelled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCustom(WPARAM wParam, LPARAM lParam);
    void Relay(UINT nMessage, WPARAM wParam);

    const UINT m_nNotifyBase;
    BOOL m_bFirstPaint;
    BOOL m_bPopup;
    CFOShadowBuffer m_shadow;
    CWnd* m_pOwner; // not owned

    DECLARE_MESSAGE_MAP()
};

// The host of one kind of control, which it owns.
template <class TControl>
class CFOLinePickerWndT : public CFOLinePickerWnd
{
public:
    ~CFOLinePickerWndT() override
    {
        delete m_pControl;
        m_pControl = nullptr;
    }

    TControl* GetControl() const { return m_pControl; }

protected:
    explicit CFOLinePickerWndT(UINT nNotifyBase) : CFOLinePickerWnd(nNotifyBase), m_pControl(nullptr) {}

    void MakeControl(int nValue, const CRect& rc, BOOL bPopup) override
    {
        m_pControl = new TControl;
        m_pControl->Create(this, nValue, rc, bPopup);
    }
    void PaintControl() override { FOPaintPickerHost(this, m_pControl, m_bPopup, m_bFirstPaint, m_shadow); }
    // A window control is laid out afresh for the new size; a pop-up's keeps
    // the rectangle it was made with.
    void RefitControl() override
    {
        if (m_pControl == nullptr)
            return;
        if (!m_bPopup)
        {
            CRect rc;
            GetClientRect(&rc);
            m_pControl->Create(this, m_pControl->GetCurrentValue(), rc, FALSE);
        }
        else
            m_pControl->UpdateLayout();
    }
    void ControlMouseMove(UINT nFlags, CPoint point) override
    {
        if (m_pControl)
            m_pControl->OnMouseMove(nFlags, point.x, point.y);
    }
    void ControlLButtonUp(UINT nFlags, CPoint point) override
    {
        if (m_pControl)
            m_pControl->OnLButtonUp(nFlags, point.x, point.y);
    }
    void ControlKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        if (m_pControl)
            m_pControl->OnKeyDown(nChar, nRepCnt, nFlags);
    }

    TControl* m_pControl; // owned
};
