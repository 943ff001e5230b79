// The magnifier: a small bordered window that follows the mouse and shows
// the screen around the pointer enlarged, drawn by stretching a copy of the
// screen (the platform has no magnification interface). While it is shown,
// mouse acceleration is off so the pointer moves evenly.
#pragma once

#include "whiteboard/tools/ToolWnd.h"

class CZoomWnd : public CToolWnd
{
public:
    CZoomWnd();
    ~CZoomWnd() override;

    BOOL Create() override;
    void SetActive(BOOL bActive);
    void SetZoomParams(int nSourceWidth, int nSourceHeight, int nPeriod, int nFactor);
    void Show(BOOL bShow);
    // Places the window beside the pointer and paints the enlarged area.
    void UpdateZoomWindow();

    BOOL IsActive() const { return m_bActive; }
    int GetPeriod() const { return m_nPeriod; }
    BOOL IsMouseOff() const { return m_bMouseOff; }
    // Where the last update took its source area from, screen coordinates.
    POINT GetSourceOrigin() const { return m_ptSource; }

    static const UINT_PTR kZoomTimer = 132;
    static BOOL s_bZoomVisible;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    DECLARE_MESSAGE_MAP()

private:
    void MouseOff();
    void RestoreMouse();
    void BuildPalette();
    // The virtual screen, read when the window is made and when the display
    // changes rather than on every frame.
    void ReadVirtualScreen();

    BOOL m_bActive;
    BOOL m_bMouseOffAllowed;
    BOOL m_bMouseOff;
    int m_savedMouse[3];
    HPALETTE m_hPalette;
    int m_nPeriod;
    int m_nSourceWidth;
    int m_nSourceHeight;
    int m_nFactor;
    POINT m_ptSource;
    RECT m_rcVirtual;
};
