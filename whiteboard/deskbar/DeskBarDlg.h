// The base of the bars that live at a screen edge as shell application bars:
// a bar is registered with the shell, starts floating, hides at its edge as
// the edge's auto-hide bar (a thin strip stays on the screen) and slides
// back in when touched, activated or asked to.
#pragma once

#include "framework/Dialog.h"
#include "framework/Geometry.h"
#include "whiteboard/deskbar/DlgDropTarget.h"

#include <functional>
#include <vector>

// States of a bar: floating, not placed with the shell, or one of the shell's
// edges ABE_LEFT, ABE_TOP, ABE_RIGHT, ABE_BOTTOM.
enum AppBarEdge
{
    AppBarFloat = -2,
    AppBarNone = -1,
    AppBarLeft = 0,
    AppBarTop = 1,
    AppBarRight = 2,
    AppBarBottom = 3,
};

// Which states a drag may end in.
enum AppBarOptionFlags
{
    AppBarAllowLeftRight = 1,
    AppBarAllowTopBottom = 2,
    AppBarAllowFloat = 4,
};

const UINT_PTR kAppBarHideTimer = 100;
// Drives a slide one step a tick, so that the program keeps answering while
// a bar moves.
const UINT_PTR kAppBarSlideTimer = 101;
const UINT kAppBarSlideInterval = 5;

// The positions of one slide, each left-top corner of the window along the
// way before the last (which is the target itself): ten steps, forty on the
// bar's first slide; steps of less than a pixel become one-pixel steps.
std::vector<POINT> AppBarSlidePositions(const RECT& from, const RECT& to, BOOL bFirstSlide);

class CDeskBarDlg : public CDialog
{
    DECLARE_DYNAMIC(CDeskBarDlg)
public:
    CDeskBarDlg(UINT nIDTemplate, CWnd* pParent);
    ~CDeskBarDlg() override;

    void InitAppBar(int nLastEdge, BOOL bDocked);
    void AppBarDocking(BOOL bRegister);
    void SetState(int nNewState);
    // The state a drag or a dock request proposes, else the state.
    int GetState() const { return m_nProposedState != AppBarNone ? m_nProposedState : m_nState; }
    void SlideAutohideBar(BOOL bShow, BOOL bSlide);
    void RestoreBar();
    // Shows the bar with (or without) its task bar button. hWndInsertAfter,
    // when given, is the z-order band the bar joins while still hidden.
    void ShowInTaskBar(BOOL bShow, HWND hWndInsertAfter = nullptr);
    LRESULT OnAppBarCallbackMsg(WPARAM wParam, LPARAM lParam);
    void ShowOnDragEnter();

    int GetEdgeFromPoint(UINT uFlags, int x, int y);
    BOOL GetRect(int nEdge, LPRECT pRect);
    BOOL AdjustLocationForAutohide(BOOL bShow, LPRECT pRect);
    // Starts a slide to the target, the steps taken one a timer tick; the
    // window ends at the target and then runs pfnThen. A running slide is
    // finished first, so every slide reaches its end in the order asked.
    void SlideWindow(const RECT& target, std::function<void()> pfnThen = nullptr);
    BOOL IsSliding() const { return m_nSlideStep >= 0; }
    // Ends a running slide at once: at its target, its end work done.
    void FinishSlide();
    // One step of a slide: the window's corner to (x, y), then repainted.
    virtual void MoveSlideStep(int x, int y);
    void MimicState(UINT uChanged, UINT uState);
    UINT_PTR AppBarMessage(DWORD dwMessage, int nEdge, LPARAM lParam, LPRECT pRect = nullptr);

    // --- what the subclasses and the application set ---
    BOOL m_bDocked;
    BOOL m_bAutoHideArmed;
    int m_nStripWidth;
    int m_nStripHeight;
    BOOL m_bClickMode;
    HCURSOR m_hEdgeCursor[4]; // left, top, right, bottom
    BOOL m_bFirstSlide;
    CRect m_rcSaved;
    int m_nLastDockedEdge;
    BOOL m_bInTaskBar;
    BOOL m_bRegistered;
    BOOL m_bFirstDeactivationPending;
    UINT m_uCallbackMsg;
    UINT m_uLastShellState;
    int m_nState;
    BOOL m_bAutoHide;
    CRect m_rcFloat;
    UINT m_uOptionFlags;
    int m_nProposedState;
    BOOL m_bShown;

    // Set at the first hide of any bar in this run; docking off clears it.
    static BOOL s_bFirstHideNotified;

protected:
    virtual void OnAppBarStateChange(BOOL bProposed, int nState) { (void)bProposed; (void)nState; }
    virtual void ShowAutohideConflict();
    virtual void OnFullScreenApp(BOOL bOpening) { (void)bOpening; }
    virtual void OnPosChanged();
    virtual void OnShellStateChange(UINT uChanged, UINT uState) { MimicState(uChanged, uState); }
    virtual void OnWindowArrange(BOOL bBeginning) { (void)bBeginning; }
    virtual int GetScreenHeight();
    virtual void OnHiddenAtEdge(int nEdge) { (void)nEdge; }
    virtual void GetAllowedSideEdges(BOOL* pRight, BOOL* pLeft);
    virtual void UndockBar();

    BOOL ShouldAutoHide() const;

    afx_msg void OnEnterSizeMove();
    afx_msg LRESULT OnMoving(WPARAM wParam, LPARAM lParam);
    afx_msg void OnExitSizeMove();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnShellNotices(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void DeactivateToEdge(HWND hActivated);
    // ABM_ACTIVATE and ABM_WINDOWPOSCHANGED only tell the shell to look at
    // the bar again; each is a call into the shell's process. Those of one
    // burst of moves and activations go once, after it.
    void NoteShellNotice(DWORD dwMessage);
    void StepSlide();
    void StopSlide();

    std::vector<POINT> m_slideSteps;
    int m_nSlideStep; // the next step to take; -1 while no slide runs
    RECT m_rcSlideTarget;
    std::function<void()> m_pfnSlideThen;

    CDlgDropTarget m_dropTarget;
    UINT m_uPendingShellNotices = 0;
    // Set once the shell gave the bar an edge's auto-hide, cleared once it
    // gave it back: a bar that never held one has none to look for.
    BOOL m_bMayHoldAutoHideEdge = FALSE;
};
