// The live-zoom tool bar: a small top-most window whose tool bar "Standard"
// offers Zoom Out, Zoom In, Live Draw, Pointer, Menu and Close while live
// zoom runs; Zoom In, Pointer and Menu drop their menus down. It takes the main pane's place
// when the pane is clicked and gives it back when the cursor has stayed
// away for a while. It also carries the handlers and the enable and check
// rules of the program's effect commands.
#pragma once

#include "framework/BCGPToolBar.h"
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
    // The tool bar "Standard" (no window before the bar's own).
    CBCGPToolBar& GetBar() { return m_bar; }

    // The away test's timer period in milliseconds; tests shorten it.
    static UINT s_nAwayTimerMs;

    // Loads a menu of the bar's commands with their enable states and check
    // marks; the caller destroys it.
    static HMENU LoadCommandMenu(UINT menuId);

    // 1 until an update notice is announced in a balloon, then 3.
    int GetBalloonKind() const { return m_nBalloonKind; }
    BOOL IsManualCheck() const { return m_bManualCheck; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The bar asks here for its buttons' states, by the rules above.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void StepZoom(int delta);
    void CloseBar();
    void OnAwayTimer();
    void StoreRect();
    // The tool bar with its pictures and drop-downs, and the window sized
    // to hold it exactly.
    void CreateToolBar();
    // The notification-area icon's callback (icon 516 only).
    void OnTaskBarN(WPARAM iconId, LPARAM mouseMessage);
    void ShowTrayMenu();
    // A button's drop-down: the menu of the same identifier below the
    // button; the chosen command runs.
    void ShowDropDown(UINT buttonId);
    // Runs a command chosen from a menu: the bar's own, else Exit, which
    // belongs to the main window.
    void RunChosen(UINT id);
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
    CBCGPToolBar m_bar;
    int m_nBalloonKind;
    BOOL m_bManualCheck;
    BOOL m_bTrayIcon;            // icon 516 was added for a balloon
    CString m_strNoticeLink;     // the announced notice's link and id
    CString m_strNoticeID;
};
