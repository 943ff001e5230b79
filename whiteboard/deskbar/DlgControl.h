// The desk bar: the presenter's main window at a screen edge. A title row
// (logo, title, edge buttons, minimise-to-tray, exit), a column of seven tabs
// beside the pane they show, and a bottom row with the Main menu button and
// the choice of the working monitor. It passes the commands of its menus to
// the tools controller, the main frame and the pointer pane.
#pragma once

#include "foundation/DlgItemResizer.h"
#include "framework/CommonControls.h"
#include "framework/GdiObjects.h"
#include "whiteboard/deskbar/BeginMeeting.h"
#include "whiteboard/deskbar/CustomToolTipCtrl.h"
#include "whiteboard/deskbar/DeskBarDlg.h"
#include "whiteboard/deskbar/DlgPointer.h"
#include "whiteboard/deskbar/MusicWnd.h"
#include "whiteboard/deskbar/NavPaneTab.h"
#include "whiteboard/deskbar/PgeMonitorSwitch.h"
#include "whiteboard/deskbar/SkinTab.h"
#include "whiteboard/deskbar/TasksWnd.h"
#include "whiteboard/deskbar/ToolsWnd.h"
#include "whiteboard/tools/GlassButton.h"

#include <memory>
#include <vector>

class CSkelvinDoc;

// The panes in tab order; the index is the one message 1124 carries.
enum DeskBarPane
{
    PaneTimer = 0,
    PaneHotKeys = 1,
    PaneNavigator = 2,
    PaneQuickLaunch = 3,
    PaneMusic = 4,
    PaneMonitorSwitch = 5,
    PanePointer = 6,
    PaneCount = 7,
};

const int kDeskBarMinWidth = 275;
const int kDeskBarMinHeight = 475;

class CDlgControl : public CDeskBarDlg
{
    DECLARE_DYNAMIC(CDlgControl)
public:
    explicit CDlgControl(CWnd* pParent = nullptr);
    ~CDlgControl() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void vLoadPanes(CSkelvinDoc* pDoc);
    void vSavePanes(CSkelvinDoc* pDoc);
    void FillMonitorCombo();
    void SelectWorkMonitor();

    // A pane's window, made now if it was not yet.
    HWND GetPane(int nIndex) { return EnsurePane(nIndex) ? m_hPanes[nIndex] : nullptr; }
    // Whether the pane's window exists, without making it.
    BOOL HasPane(int nIndex) const;
    // The pane shown now, -1 when none.
    int GetVisiblePane() const;
    CSkinTab& GetTabStrip() { return m_tabs; }
    // The panes, each made when first asked for.
    CToolsWnd& GetHotKeyPane() { EnsurePane(PaneHotKeys); return m_toolsWnd; }
    CPgeMonitorSwitch& GetMonitorSwitchPage() { EnsurePane(PaneMonitorSwitch); return m_pgeMonitorSwitch; }
    CBeginMeeting& GetTimerPane() { EnsurePane(PaneTimer); return m_beginMeeting; }
    CNavPaneTab& GetNavigatorPane() { EnsurePane(PaneNavigator); return m_navPane; }
    CTasksWnd& GetQuickLaunchPane() { EnsurePane(PaneQuickLaunch); return m_tasksWnd; }
    CMusicWnd& GetMusicPane() { EnsurePane(PaneMusic); return m_musicWnd; }
    // The page the navigator is to show; kept until the pane is made.
    void RefreshNavigator(int nPageId);
    BOOL IsInitialized() const { return m_bInitialized; }
    // The tips of the Main button and the tabs, and of the title row's
    // buttons; no windows until first needed.
    CCustomToolTipCtrl& GetToolTip() { return m_toolTip; }
    CBCGPToolTipCtrl& GetKitToolTip() { return m_kitToolTip; }

    // The registered app-bar callback message "MorvaneAppBarNotify".
    static UINT AppBarNotifyMessage();

protected:
    int GetScreenHeight() override;
    void OnHiddenAtEdge(int nEdge) override;
    void GetAllowedSideEdges(BOOL* pRight, BOOL* pLeft) override;

    void InitControls();
    BOOL MakeTips();
    // Whether the pointer over hWnd may want a tip: one of the tips' tools.
    BOOL IsTipTool(HWND hWnd) const;
    // Whether the window is the list of one of the panes.
    BOOL IsPaneList(HWND hWnd) const;
    BOOL CreatePanes();
    BOOL CreateDialogPane(CDialog& pane, UINT nTemplate, int nIndex, const CRect& rc);
    BOOL MakePane(int nIndex, const CRect& rc);
    BOOL EnsurePane(int nIndex);
    CRect PaneRect() const;
    void vAdjustLayout();
    void PlaceWindow();
    void ShowMainMenu(CPoint at, BOOL bAboveButton);
    void ForwardToFrame(UINT nID);
    void DockToEdge(int nEdge);
    HMONITOR WorkMonitor() const;

    afx_msg LRESULT OnAppBarNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectPane(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnAnswerNothing(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2);
    afx_msg void OnExitButton();
    afx_msg void OnToTray();
    afx_msg void OnMainButton();
    afx_msg void OnDockTop() { DockToEdge(AppBarTop); }
    afx_msg void OnDockBottom() { DockToEdge(AppBarBottom); }
    afx_msg void OnDockLeft() { DockToEdge(AppBarLeft); }
    afx_msg void OnDockRight() { DockToEdge(AppBarRight); }
    afx_msg void OnDrawCommand(UINT nID);
    afx_msg void OnMagnifier();
    afx_msg void OnBlankScreen();
    afx_msg void OnTimerCommand();
    afx_msg void OnFrameCommand(UINT nID);
    afx_msg void OnShapesBar();
    afx_msg void OnUpdateShapesBar(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFrameCommand(CCmdUI* pCmdUI);
    afx_msg void OnHelpContents();
    afx_msg void OnPointerEffect(UINT nID);
    afx_msg void OnMonitorSelChange();
    afx_msg void OnMonitorDropDown();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInitialized;
    CSkinTab m_tabs;
    CGlassButton m_btnLogo;
    CGlassButton m_btnToTray;
    CGlassButton m_btnExit;
    CGlassButton m_btnDockTop;
    CGlassButton m_btnDockBottom;
    CGlassButton m_btnDockLeft;
    CGlassButton m_btnDockRight;
    CGlassButton m_btnMain;
    CFont m_fontTitle;
    // Made when the pointer first comes over one of their tools (MakeTips).
    CCustomToolTipCtrl m_toolTip;
    CBCGPToolTipCtrl m_kitToolTip;
    CDlgItemResizer m_resizer;
    HICON m_hIcon;
    CToolsWnd m_toolsWnd;
    CPgeMonitorSwitch m_pgeMonitorSwitch;
    CDlgPointer m_dlgPointer;
    CBeginMeeting m_beginMeeting;
    CNavPaneTab m_navPane;
    CTasksWnd m_tasksWnd;
    CMusicWnd m_musicWnd;
    HWND m_hPanes[PaneCount];
    // The document the panes show, for a pane made after it was loaded.
    CSkelvinDoc* m_pPanesDoc;
    BOOL m_bPanesLoaded;
    int m_nNavigatorPage;
};

// The one desk bar while its window exists, else null.
extern CDlgControl* g_pDeskBar;
