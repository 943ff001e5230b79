// The live-zoom tool bar: a small top-most window with Zoom Out, Zoom In,
// Live Draw and Close while live zoom runs. It takes the main pane's place
// when the pane is clicked and gives it back when the cursor has stayed
// away for a while. It also carries the handlers and the enable and check
// rules of the program's effect commands.
#pragma once

#include "framework/Dialog.h"
#include "framework/String.h"

class CMainPane;

class CDlgToolbar : public CDialog
{
public:
    CDlgToolbar();
    ~CDlgToolbar() override;

    BOOL CreateBar(CMainPane* pane);

    // The rules of a command's check mark and enable state; FALSE for a
    // command the bar does not know.
    static BOOL GetCommandState(UINT id, BOOL& enabled, BOOL& checked);
    // Runs one of the effect commands; FALSE for one it does not handle.
    BOOL RunCommand(UINT id);
    // The buttons take the commands' states.
    void UpdateButtons();

    // The away test's timer period in milliseconds; tests shorten it.
    static UINT s_nAwayTimerMs;

    // Loads a menu of the bar's commands with their enable states and check
    // marks; the caller destroys it.
    static HMENU LoadCommandMenu(UINT menuId);

    // The buttons' tool tips, one per button (null before the window exists).
    HWND GetToolTips() const { return m_hTips; }

    // 1 until an update notice is announced in a balloon, then 3.
    int GetBalloonKind() const { return m_nBalloonKind; }
    BOOL IsManualCheck() const { return m_bManualCheck; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void StepZoom(int delta);
    void CloseBar();
    void OnAwayTimer();
    void StoreRect();
    void CreateToolTips();
    // The notification-area icon's callback (icon 516 only).
    void OnTaskBarN(WPARAM iconId, LPARAM mouseMessage);
    void ShowTrayMenu();
    // A button's drop-down: the menu of the same identifier below the
    // button; the chosen command runs.
    void ShowDropDown(UINT buttonId);
    // Minimised, the window shows its icon in the middle of its client area.
    BOOL PaintIcon();
    void OpenWebPage(UINT stringId);

    // Update check (DlgToolbarUpdate.cpp): Check for Upgrade, the checker's
    // two result messages, the notice's balloon and its click.
    void CheckForUpgrade();
    void OnUpdateVersion();
    void OnUpdateNotice();
    void ShowNoticeBalloon(const CString& text);
    void OnBalloonClick();

    CMainPane* m_pPane;
    HICON m_hIcon;
    HWND m_hTips;
    int m_nBalloonKind;
    BOOL m_bManualCheck;
    BOOL m_bTrayIcon;            // icon 516 was added for a balloon
    CString m_strNoticeLink;     // the announced notice's link and id
    CString m_strNoticeID;
};
