// The main pane: a tiny top-most window with the program's icon shown while
// full-screen live zoom runs. It fades when the cursor is away and comes
// up when it is near; a click puts the live-zoom tool bar in its place.
#pragma once

#include "framework/CommonControls.h"
#include "framework/Dialog.h"
#include "pointer/app/DlgToolbar.h"

class CMainPane : public CDialog
{
public:
    static constexpr BYTE kFadedAlpha = 50;
    static constexpr BYTE kNearAlpha = 200;

    CMainPane();
    ~CMainPane() override;

    // Hidden, owned by nobody, from the position in the options.
    BOOL CreatePane();
    void SetNear(BOOL isNear);
    // Shows or hides the pane as full-screen zoom runs or not.
    void Follow(BOOL fullScreenZoomOn);
    CDlgToolbar& GetToolBar() { return m_toolBar; }

    // The corrected top-left corner of a stored tool-bar rectangle on a
    // virtual screen of width by height.
    static CPoint PlaceOnScreen(const CRect& stored, int width, int height);

    // TRUE while the cursor is within the window's rectangle grown by twice
    // the double-click size on each side.
    static BOOL IsCursorNear(HWND window);

    static UINT s_nNearTimerMs;

    // The tool bar takes the pane's place (a click on the pane, or on the
    // tool bar's notification icon).
    void ShowToolBar();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void OnNearTimer();

    CDlgToolbar m_toolBar;
    CToolTipCtrl m_toolTip;
    HICON m_hIcon;
};

// The one pane of the program, made and ended by the main window.
void CreateMainPane();
void DestroyMainPane();
CMainPane* GetMainPane();
