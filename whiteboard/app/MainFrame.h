// The whiteboard's main frame. Hidden most of the time: it shows the page
// view for screen drawing (a borderless pop-up over the working monitor) and
// for whiteboard pages (a normal window, or full screen). It owns the tray
// icon and its menu, answers a second start's search, and routes the
// program's commands, which arrive alike from its menus, the tray menu, the
// desk bar and the drawing tool bar.
#pragma once

#include "framework/FrameWnd.h"
#include "framework/Map.h"
#include "framework/Menu.h"
#include "whiteboard/app/AppLinks.h"

#include <shellapi.h>

#include <functional>
#include <thread>

class CSkelvinDoc;
class CFOMultiPageView;

// The tray icon's id and callback message.
const UINT kTrayIconId = 112;
const UINT WM_TRAY_NOTIFY = 1134;

class CMainFrame : public CFrameWnd, public IMainFrameLink
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The drawing tool bar and the tray icon, once the desk bar exists.
    void CreateToolbarAndTrayIcon();
    // The page view's display mode changed: page 1000 takes the screen
    // layout, any other page the board layout.
    void LayoutForPage(int nPageId) override;
    void ApplyLayout(BOOL bBoard);
    // The page combo lists "1" .. page count - 1 (when bRefill) and selects
    // the current page's entry.
    void UpdatePageCombo(BOOL bRefill) override;
    // Rebuilds the "Work on Monitor" sub-menu at nPos of pMenu: the primary
    // monitor as 34108, the others from 34109 on.
    void FillMonitorMenu(CMenu* pMenu, int nPos) override;
    // The monitor a command of the "Work on Monitor" menu stands for.
    HMONITOR MonitorOfCommand(UINT nID) const;
    CMenu& GetMainMenu() { return m_menuMain; }
    HWND GetPageCombo() const { return m_hPageCombo; }

    // Starts the update check on its worker thread with this frame as the
    // owner of its messages.
    void UpdateCheckStart();

    // The prompt of a command in the status bar: its language string up to
    // the first line break.
    void GetMessageString(UINT nID, CString& rMessage) const override;
    // Start, New and Open never show the frame: the layouts do.
    void ActivateFrame(int nCmdShow = -1) override;

    CSkelvinDoc* GetDocument() override;
    CFOMultiPageView* GetPageView() const;

    afx_msg void OnLeaveDrawing() override;

    // What the tools controller and the page view ask of the frame.
    HWND GetFrameWnd() const override { return m_hWnd; }
    HWND GetDrawToolBarWnd() const override;
    void ShowFormatBar(BOOL show, POINT at, const CString& face, int size) override;
    HMENU GetPopupMenu(int nPos) override;
    BOOL IsFullScreenBoard() const override { return m_bFullScreen; }
    void ToggleFullScreen() override { OnFullScreen(); }

    // The shapes-and-gallery bar: a window of its own, so it is also the
    // frame it floats in.
    HWND GetShapesBarWnd() const override;
    HWND GetShapesBarFloatingFrame() const override { return GetShapesBarWnd(); }
    void ShowShapesBar(BOOL bShow) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnInstanceSearch(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpenFileHandedOver(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOpenPendingFile(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2);
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateNotice(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorBar(WPARAM wParam, LPARAM lParam);

    afx_msg void OnShowDrawToolBar();
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnColourGrid(UINT nID);
    afx_msg void OnShapesBar();
    afx_msg void OnUpdateShapesBar(CCmdUI* pCmdUI);
    afx_msg void OnTransparencySlider();
    afx_msg void OnScreenDraw();
    afx_msg void OnToolCommand(UINT nID);
    afx_msg void OnDrawToolBarCommand(UINT nID);
    afx_msg void OnPointerCommand(UINT nID);
    afx_msg void OnShowDeskBar();
    afx_msg void OnPreferences();
    afx_msg void OnNextPage();
    afx_msg void OnPreviousPage();
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePreviousPage(CCmdUI* pCmdUI);
    afx_msg void OnAddPage();
    afx_msg void OnRemovePage();
    afx_msg void OnUpdateRemovePage(CCmdUI* pCmdUI);
    afx_msg void OnPageBackground();
    afx_msg void OnPageComboChoice();
    afx_msg void OnPageComboClosed();
    afx_msg void OnFullScreen();
    afx_msg void OnUpdateFullScreen(CCmdUI* pCmdUI);
    afx_msg void OnWorkOnMonitor(UINT nID);
    afx_msg void OnUpdateWorkOnMonitor(CCmdUI* pCmdUI);
    afx_msg void OnHelp();
    afx_msg void OnAppAbout();
    afx_msg void OnExport();
    afx_msg void OnUpdateExport(CCmdUI* pCmdUI);
    afx_msg void OnSaveToBoard();
    afx_msg void OnUpdateSaveToBoard(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMagnifier(CCmdUI* pCmdUI);
    afx_msg void OnCheckUpgrade();
    afx_msg void OnWebPage();
    // A newer version found: the "New Version Available!" dialog.
    afx_msg LRESULT OnUpdateVersion(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarDeactive(WPARAM wParam, LPARAM lParam);
    // A tool bar loaded its buttons (wParam: its resource).
    afx_msg LRESULT OnResetToolbar(WPARAM wParam, LPARAM lParam);

    // The page becomes current in the manager and for the tools controller.
    void MakeCurrent(int nPageId);
    // When the frame shows, the view lays its scroll bars out again.
    void RefreshViewLayout();
    // Runs a change of the page shown, then the layout for the new page,
    // rendering the view once for both.
    void ChangePage(const std::function<void()>& change);
    void StorePlacement();
    // Makes the shapes-and-gallery bar near the working monitor's right
    // edge and fills it; FALSE when it could not be made.
    BOOL CreateShapesBar();
    // Keeps whether the bar shows for the next start and closes it.
    void CloseShapesBar();
    void ShowPageBar(BOOL bShow);
    // Puts the windowed board's menu bar on the frame or takes it off.
    void ShowMenuBar(BOOL bShow);
    void AddTrayIcon();
    void RemoveTrayIcon();
    // The tray's right-button menu at the cursor.
    void ShowTrayMenu();

    CMenu m_menuMain;
    CMap<UINT, UINT, HMONITOR, HMONITOR> m_monitorCommands;
    HWND m_hPageCombo;
    HWND m_hStatusBar;
    HMENU m_hMenuBar; // the windowed board's menu bar while the frame shows without it
    NOTIFYICONDATAW m_trayIcon;
    BOOL m_bTrayIcon; // read only once m_trayAdder has ended
    std::thread m_trayAdder;
    int m_bFullScreen;
    int m_bManualUpdate;
    WINDOWPLACEMENT m_placement;
    CString m_strPendingFile;

    DECLARE_MESSAGE_MAP()
};
