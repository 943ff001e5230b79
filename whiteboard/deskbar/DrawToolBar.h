// The floating drawing tool bar (dialog 303): five tool bars, the nine-colour
// bar, the transparency slider and the arrow-style picker. It is how the
// presenter picks a drawing tool, a pen colour, a width, a line type, an
// arrow style or a brush, and starts the attention tools. Its commands drive
// the tools controller and the page view through their links; the window
// stays on top and never closes on Esc or Enter. Like the desk bar it floats
// or docks at a screen edge, where it hides and slides back in.
#pragma once

#include "framework/BCGPColorBar.h"
#include "framework/GdiObjects.h"
#include "whiteboard/deskbar/DeskBarDlg.h"
#include "whiteboard/deskbar/DrawToolBars.h"
#include "whiteboard/deskbar/ImageTypePicker.h"

#include <memory>

class CFOPopupLineWidthWnd;
class CFOPopupLineTypeWnd;

// The colour bar of the drawing tool bar: the kit's bar as it is.
class CBCGPColorBar2 : public CBCGPColorBar
{
    DECLARE_DYNAMIC(CBCGPColorBar2)
};

class CDlgDrawtoolsBar : public CDeskBarDlg
{
    DECLARE_DYNCREATE(CDlgDrawtoolsBar)
public:
    enum { IDD = 303 };

    CDlgDrawtoolsBar();
    ~CDlgDrawtoolsBar() override;

    // The modeless window, owned by pParent (the main frame).
    BOOL Create(CWnd* pParent);

    BOOL CreateToolBars();
    BOOL CreateColorBar();
    // The transparency slider's tip, made when the pointer first comes over
    // the bar.
    void MakeSliderToolTip();
    void LayoutHorizontal();
    void LayoutVertical();
    void ApplyAttentionTools();
    void ToggleOrientation();
    // The transparency and pen colour as the options hold them now.
    void SyncWithOptions();
    void OnColorBar();

    // The height of the whole monitor that holds the bar.
    int GetScreenHeight() override;
    // The side edges the bar may dock at: both on one monitor; with more,
    // the left on the primary, the right on the rightmost, else neither.
    void GetAllowedSideEdges(BOOL* pRight, BOOL* pLeft) override;
    // The same as bits: 1 left, 2 right.
    int GetAllowedSideEdges() const;

    BOOL IsHorizontalForm() const;
    // Where the groups of tool bars end across the rows: before the
    // attention tools, and after them while they are shown.
    int GetGroupEnds(int* pEnds, int nMax, BOOL* pVertical) const;
    BOOL AttentionToolsShown() const { return m_bAttentionTools; }
    int GetFullExtent() const { return m_nFullExtent; }
    int GetNarrowExtent() const { return m_nNarrowExtent; }

    CDrawDropDownToolBar& DrawToolsBar() { return m_wndDrawTools; }
    CExtToolBar& BoardBar() { return m_wndBoard; }
    CFormatToolBar& FormatBar() { return m_wndFormat; }
    CTBIndicator1& AttentionBar1() { return m_wndAttention1; }
    CTBIndicator2& AttentionBar2() { return m_wndAttention2; }
    CBCGPColorBar2& ColorBar() { return m_wndColorBar; }
    CPopupImageTypeWnd& ArrowPicker() { return m_wndArrowPicker; }
    CFOPopupLineWidthWnd* LineWidthPopup() const { return m_pLineWidthWnd.get(); }
    CFOPopupLineTypeWnd* LineTypePopup() const { return m_pLineTypeWnd.get(); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    // What the bar does not handle goes on to the main frame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The window.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAppBarNotify(WPARAM wParam, LPARAM lParam);

    // The commands (DrawToolBarCommands.cpp).
    afx_msg void OnDrawTool(UINT nID);
    afx_msg void OnZoom200();
    afx_msg void OnLineTool();
    afx_msg void OnImageTool();
    afx_msg void OnRecognitionTool();
    afx_msg void OnBrushKind(UINT nID);
    afx_msg void OnViewCommand(UINT nID);
    afx_msg void OnFrameCommand(UINT nID);
    afx_msg void OnUndoRedo(UINT nID);
    afx_msg void OnMagnifier();
    afx_msg void OnBlankScreen();
    afx_msg void OnScreenKeyboard();
    afx_msg void OnDesktopClock();
    afx_msg void OnArrowPoint();
    afx_msg void OnCapture(UINT nID);
    afx_msg void OnWindowsDrawing();
    afx_msg void OnWhiteboard();
    afx_msg void OnShortcutKeys();
    afx_msg void OnCloseBar();
    afx_msg void OnSwitchDisplayMode();
    afx_msg void OnShowAttentionTools();
    afx_msg void OnLockToolBox();
    afx_msg void OnLineWidth();
    afx_msg void OnLineType();
    afx_msg void OnColorBarCommand();
    afx_msg LRESULT OnLineWidthPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLineTypePicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCustomLineWidth(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnArrowStylePicked(WPARAM wParam, LPARAM lParam);

    afx_msg void OnUpdateToolWindow(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMagnifier(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWindowsDrawing(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFrameVisible(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAutoPan(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSaveToBoard(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUndoRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAttentionTools(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLockToolBox(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);

    // The keyboard focus to the active page view, so drawing goes on.
    void FocusView();
    // The page view's own handler of a command.
    void RunViewCommand(UINT nID);
    // Whether the page view's update handler took the command.
    BOOL UpdateFromView(CCmdUI* pCmdUI);
    BOOL IsFrameVisible() const;
    void ShowArrowPicker();
    // Gives the window that client size with its right edge where it was,
    // inside the working monitor.
    void ResizeClientKeepingRightEdge(CSize client);

    CDrawDropDownToolBar m_wndDrawTools;
    CExtToolBar m_wndBoard;
    CFormatToolBar m_wndFormat;
    CTBIndicator1 m_wndAttention1;
    CTBIndicator2 m_wndAttention2;
    CBCGPColorBar2 m_wndColorBar;
    CToolTipCtrl m_toolTip;
    BOOL m_bToolTipTried = FALSE;
    CFont m_font;
    CPalette m_palette;
    CPopupImageTypeWnd m_wndArrowPicker;
    std::unique_ptr<CFOPopupLineWidthWnd> m_pLineWidthWnd;
    std::unique_ptr<CFOPopupLineTypeWnd> m_pLineTypeWnd;
    BOOL m_bAttentionTools;
    int m_nFullExtent;
    int m_nNarrowExtent;

    DECLARE_MESSAGE_MAP()
};

// The one drawing tool bar of the program (null until the frame made it).
CDlgDrawtoolsBar* GetDrawToolBar();
