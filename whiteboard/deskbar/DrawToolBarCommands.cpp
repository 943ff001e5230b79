// The drawing tool bar's commands: tools go to the tools controller, view
// commands and pen settings to the active page view, and the keyboard focus
// goes back to the page view so that drawing can go on at once.
#include "whiteboard/deskbar/DrawToolBar.h"

#include "engine/ui/FOLineTypeWnd.h"
#include "engine/ui/FOLineWidthDlg.h"
#include "engine/ui/FOLineWidthWnd.h"
#include "framework/BCGPSliderButton.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/WorkMonitor.h"
#include "whiteboard/res/DrawToolBarRes.h"

namespace {

// The command ids of the tools run on from here, so id minus 32773 is the number that bDraw takes:
// 32773 gives 0, 32776 gives 3 (kLineTool) and 32780 gives 7 (kImageTool).
const UINT kFirstTool = 32773;
const int kLineTool = 3;
const int kImageTool = 7;
const int kBrushTool = 13;
const int kRecognitionTool = 17;
const int kShortcutKeysBalloon = 4;
const int kScreenPageId = 1000;

// Returns a reference to the shared option object, not a copy, so what a handler writes here is
// what later readers find.
CSkelvinOption& Options()
{
    return CCoreVantor::GetInstance().m_option;
}

} // namespace

void CDlgDrawtoolsBar::FocusView()
{
    if (HWND hView = g_pViewLink->GetViewWnd())
        ::SetFocus(hView);
}

// Sent as a menu choice would arrive (notification code 0, no control handle). SendMessage returns
// only when the view has finished, so callers can move the focus afterwards. Without a view the
// command is dropped.
void CDlgDrawtoolsBar::RunViewCommand(UINT nID)
{
    if (HWND hView = g_pViewLink->GetViewWnd())
        ::SendMessageW(hView, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

BOOL CDlgDrawtoolsBar::UpdateFromView(CCmdUI* pCmdUI)
{
    HWND hView = g_pViewLink->GetViewWnd();
    // FromHandlePermanent finds only a window object that already exists. The temporary one
    // FromHandle may make would not carry the view's own message map, so no update handler of the
    // view would be reached.
    CWnd* pView = hView ? CWnd::FromHandlePermanent(hView) : nullptr;
    return pView && pView->OnCmdMsg(pCmdUI->m_nID, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr);
}

BOOL CDlgDrawtoolsBar::IsFrameVisible() const
{
    HWND hFrame = g_pMainFrameLink->GetFrameWnd();
    return hFrame && ::IsWindowVisible(hFrame);
}

// --- tools ---

void CDlgDrawtoolsBar::OnDrawTool(UINT nID)
{
    // GetKeyState is negative while the key is down. This is set before the branches below, so
    // holding Ctrl counts for the image tool and the arrow picker as well.
    g_pToolsLink->SetKeepTool(::GetKeyState(VK_CONTROL) < 0);
    if (nID == 32780) {
        OnImageTool();
        return;
    }
    // The picker alone opens here. The line tool starts later, in OnArrowStylePicked, once a style
    // has been chosen.
    if (nID == 32776) {
        ShowArrowPicker();
        return;
    }
    g_pToolsLink->bDraw(static_cast<int>(nID - kFirstTool), FALSE);
    FocusView();
}

void CDlgDrawtoolsBar::OnZoom200()
{
    OnDrawTool(32775);
}

void CDlgDrawtoolsBar::OnLineTool()
{
    g_pToolsLink->bDraw(kLineTool, FALSE);
    FocusView();
}

void CDlgDrawtoolsBar::OnImageTool()
{
    // The tool is selected before the view gets its command. Unlike the other tool handlers, this
    // one does not move the focus to the view.
    g_pToolsLink->bDraw(kImageTool, FALSE);
    RunViewCommand(34062);
}

void CDlgDrawtoolsBar::OnRecognitionTool()
{
    g_pToolsLink->bDraw(kRecognitionTool, FALSE);
    FocusView();
}

void CDlgDrawtoolsBar::OnBrushKind(UINT nID)
{
    // The highlighter is kind 1 and the others count up from 2 in id order: ID_BRUSH_UPWARD gives
    // 2, the next id 3. Those ids must therefore stay consecutive. The kind is stored before the
    // brush tool starts.
    Options().m_nBrushKind = nID == ID_BRUSH_HIGHLIGHTER ? 1 : static_cast<int>(nID - ID_BRUSH_UPWARD) + 2;
    g_pToolsLink->bDraw(kBrushTool, FALSE);
    FocusView();
}

void CDlgDrawtoolsBar::OnViewCommand(UINT nID)
{
    RunViewCommand(nID);
    FocusView();
}

// Save to board and Export are answered by the main frame, which offers the
// view the command first: sent to the view alone they would reach no one.
void CDlgDrawtoolsBar::OnFrameCommand(UINT nID)
{
    if (HWND hFrame = g_pMainFrameLink->GetFrameWnd())
        ::SendMessageW(hFrame, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    FocusView();
}

void CDlgDrawtoolsBar::OnUndoRedo(UINT nID)
{
    // Undoing what cannot be seen would surprise the presenter.
    if (!IsFrameVisible())
        return;
    RunViewCommand(nID);
    FocusView();
}

// --- attention tools and modes ---

void CDlgDrawtoolsBar::OnMagnifier()
{
    g_pToolsLink->bOnZoom();
}

void CDlgDrawtoolsBar::OnBlankScreen()
{
    g_pToolsLink->bOnBlankScreen();
}

void CDlgDrawtoolsBar::OnScreenKeyboard()
{
    g_pToolsLink->OnScreenKeyboard();
}

void CDlgDrawtoolsBar::OnDesktopClock()
{
    g_pToolsLink->OnDesktopClock();
}

void CDlgDrawtoolsBar::OnArrowPoint()
{
    g_pToolsLink->OnArrowPoint();
}

void CDlgDrawtoolsBar::OnCapture(UINT nID)
{
    // 34075 gives kind 0, 34076 gives 1, and any other id routed here gives 2.
    const int nKind = nID == 34075 ? 0 : nID == 34076 ? 1 : 2;
    g_pToolsLink->OnCaptureScreen(nKind);
}

void CDlgDrawtoolsBar::OnWindowsDrawing()
{
    g_pToolsLink->OnWindowsDrawing();
}

void CDlgDrawtoolsBar::OnWhiteboard()
{
    g_pToolsLink->OnWhiteboard();
}

void CDlgDrawtoolsBar::OnShortcutKeys()
{
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    CCoreVantor::GetInstance().ShowBalloon(kShortcutKeysBalloon, cursor.x, cursor.y, TRUE, m_hWnd, 0);
}

void CDlgDrawtoolsBar::OnCloseBar()
{
    // The window is hidden, not destroyed, so its handle and its state, such as m_bAttentionTools,
    // last until it is shown again.
    ShowWindow(SW_HIDE);
}

void CDlgDrawtoolsBar::OnSwitchDisplayMode()
{
    ToggleOrientation();
}

void CDlgDrawtoolsBar::OnShowAttentionTools()
{
    // The flag changes first, then the layout is brought in line with it. OnUpdateAttentionTools
    // draws the check mark from the same flag.
    m_bAttentionTools = !m_bAttentionTools;
    ApplyAttentionTools();
}

void CDlgDrawtoolsBar::OnLockToolBox()
{
    Options().m_bLockToolBox = Options().m_bLockToolBox ? 0 : 1;
}

// --- colour, width, line type and arrow style ---

void CDlgDrawtoolsBar::OnColorBarCommand()
{
    OnColorBar();
}

// Reached from the bar's own command and also from outside through the link object.
void CDlgDrawtoolsBar::OnColorBar()
{
    const COLORREF colour = m_wndColorBar.GetColor();
    // With no valid colour in the bar, the pen and the selection stay as they are.
    if (colour == CLR_INVALID)
        return;
    // The calls below take no colour, so the option has to be stored before them.
    Options().m_clrPen = colour;
    g_pViewLink->ApplyPenSettings();
    g_pViewLink->ApplyColorToSelection();
    FocusView();
}

void CDlgDrawtoolsBar::SyncWithOptions()
{
    const int nSlider = m_wndFormat.CommandToIndex(ID_TRANSPARENCY_SLIDER);
    // The cast gives null for a missing button or one of another kind. The slider is then skipped
    // and the colour is still set.
    if (CBCGPSliderButton* pSlider = dynamic_cast<CBCGPSliderButton*>(m_wndFormat.GetButton(nSlider)))
        pSlider->SetValue(Options().m_nTransparency, FALSE);
    m_wndColorBar.SetColor(Options().m_clrPen);
}

void CDlgDrawtoolsBar::OnLineWidth()
{
    CRect rc;
    m_wndFormat.GetItemRect(m_wndFormat.CommandToIndex(ID_LINE_WIDTH), &rc);
    rc.OffsetRect(0, 1);
    m_wndFormat.ClientToScreen(&rc);
    // The pop-up is held in a member because it must outlive this call: the choice comes back as a
    // message to OnLineWidthPicked. Assigning a new one deletes the previous one.
    m_pLineWidthWnd = std::make_unique<CFOPopupLineWidthWnd>();
    // After a failed creation the pointer is cleared, so LineWidthPopup() returns null instead of
    // an object without a window.
    if (!m_pLineWidthWnd->CreatePopup(FO_POPUP_BELOW_ANCHOR, &rc, this, Options().m_nPenWidth, 150, 225,
                                      ID_LINE_WIDTH))
        m_pLineWidthWnd.reset();
}

void CDlgDrawtoolsBar::OnLineType()
{
    CRect rc;
    m_wndFormat.GetItemRect(m_wndFormat.CommandToIndex(ID_LINE_TYPE), &rc);
    rc.OffsetRect(0, 1);
    m_wndFormat.ClientToScreen(&rc);
    // Same ownership as the width pop-up: the member keeps it alive until the next opening
    // replaces it.
    m_pLineTypeWnd = std::make_unique<CFOPopupLineTypeWnd>();
    if (!m_pLineTypeWnd->CreatePopup(FO_POPUP_BELOW_ANCHOR, &rc, this, Options().m_nLineStyle, 150, 125,
                                     ID_LINE_TYPE))
        m_pLineTypeWnd.reset();
}

LRESULT CDlgDrawtoolsBar::OnLineWidthPicked(WPARAM wParam, LPARAM)
{
    // wParam carries the chosen width. It goes into the options first, since neither apply call is
    // given it.
    Options().m_nPenWidth = static_cast<int>(wParam);
    g_pViewLink->ApplyPenSettings();
    g_pViewLink->ApplyLineWidthToSelection();
    FocusView();
    return 0;
}

LRESULT CDlgDrawtoolsBar::OnLineTypePicked(WPARAM wParam, LPARAM)
{
    Options().m_nLineStyle = static_cast<int>(wParam);
    g_pViewLink->ApplyPenSettings();
    g_pViewLink->ApplyLineStyleToSelection();
    FocusView();
    return 0;
}

// wParam is the width the dialog starts with. Without a page view the dialog is not opened, and
// leaving it other than by OK changes nothing.
LRESULT CDlgDrawtoolsBar::OnCustomLineWidth(WPARAM wParam, LPARAM)
{
    if (!g_pViewLink->GetViewWnd())
        return 0;
    CFOLineWidthDlg dlg(this);
    dlg.m_nWidth = static_cast<int>(wParam);
    if (dlg.DoModal() != IDOK)
        return 0;
    Options().m_nPenWidth = dlg.m_nWidth;
    g_pViewLink->ApplyPenSettings();
    g_pViewLink->ApplyLineWidthToSelection();
    FocusView();
    return 0;
}

void CDlgDrawtoolsBar::ShowArrowPicker()
{
    // The picker's pop-up window is made the first time it is asked for:
    // until then the bar starts without it.
    if (m_wndArrowPicker.GetSafeHwnd() == nullptr &&
        !m_wndArrowPicker.Create(0, ARROW_STYLE_PICKER_ID, m_wndArrowPicker.GetImageControl()->GetControlRect(), this,
                                 Options().m_nArrowStyle))
        return;
    CRect picker;
    m_wndArrowPicker.GetWindowRect(&picker);
    CRect item;
    m_wndDrawTools.GetItemRect(3, &item);
    m_wndDrawTools.ClientToScreen(&item);
    int left = item.left;
    const CRect monitor = GetWorkMonitorRect();
    // Keeps the picker from running past the right edge. With the monitor ending at 1920, an item
    // at 1800 and a picker 200 wide, 2000 is too far, so left becomes 1720.
    if (left + picker.Width() > monitor.right)
        left = monitor.right - picker.Width();
    // The zero width and height are ignored because of SWP_NOSIZE; only the position and the
    // visibility change.
    m_wndArrowPicker.SetWindowPos(nullptr, left, item.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    m_wndArrowPicker.SetFocus();
}

LRESULT CDlgDrawtoolsBar::OnArrowStylePicked(WPARAM, LPARAM lParam)
{
    // Messages from a control with another id are ignored.
    if (lParam != ARROW_STYLE_PICKER_ID)
        return 0;
    CImageTypeControl* pControl = m_wndArrowPicker.GetImageControl();
    // -1 stands for no control, and any negative index ends the handler before an option is
    // touched.
    const int nIndex = pControl ? pControl->GetCurrentValue() : -1;
    if (nIndex < 0)
        return 0;
    Options().m_nArrowStyle = nIndex;
    // Choosing an arrow style also switches to the line tool. The focus, which ShowArrowPicker
    // gave to the picker, returns to the view at the end.
    g_pToolsLink->bDraw(kLineTool, FALSE);
    g_pViewLink->ApplyPenSettings();
    g_pViewLink->ApplyLineStyleToSelection();
    FocusView();
    return 0;
}

// --- button states ---

void CDlgDrawtoolsBar::OnUpdateToolWindow(CCmdUI* pCmdUI)
{
    BOOL bShown = FALSE;
    // Ids not listed keep bShown at FALSE, so their buttons are enabled but unchecked.
    switch (pCmdUI->m_nID) {
    case 32773: bShown = g_pToolsLink->HasSpotLightWindow(); break;
    case 32774: bShown = g_pToolsLink->HasCurtainWindow(); break;
    case 34064: bShown = g_pToolsLink->HasDesktopClockWindow(); break;
    case 34066: bShown = g_pToolsLink->HasArrowWindow(); break;
    default: break;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(bShown ? 1 : 0);
}

void CDlgDrawtoolsBar::OnUpdateMagnifier(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(g_pToolsLink->IsZoomOn() ? 1 : 0);
}

void CDlgDrawtoolsBar::OnUpdateWindowsDrawing(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsFrameVisible() ? 1 : 0);
}

void CDlgDrawtoolsBar::OnUpdateFrameVisible(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsFrameVisible());
    pCmdUI->SetCheck(0);
}

void CDlgDrawtoolsBar::OnUpdateAutoPan(CCmdUI* pCmdUI)
{
    // The view's handler runs first and may set the check mark. Enable comes after it, so the
    // frame's visibility has the last word on whether the button works.
    UpdateFromView(pCmdUI);
    pCmdUI->Enable(IsFrameVisible());
}

void CDlgDrawtoolsBar::OnUpdateSaveToBoard(CCmdUI* pCmdUI)
{
    const BOOL bScreenPage = g_pViewLink->GetDisplayMode() != 1 &&
                             g_pViewLink->GetCurrentPageId() == kScreenPageId;
    pCmdUI->Enable(bScreenPage);
    pCmdUI->SetCheck(0);
}

void CDlgDrawtoolsBar::OnUpdateUndoRedo(CCmdUI* pCmdUI)
{
    // Matches the test in OnUndoRedo, so the button is grey whenever a click would do nothing.
    if (!IsFrameVisible()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // When the view takes the update, the state it set stands; with no view or no handler the
    // button is greyed.
    if (!UpdateFromView(pCmdUI))
        pCmdUI->Enable(FALSE);
}

void CDlgDrawtoolsBar::OnUpdateAttentionTools(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bAttentionTools ? 1 : 0);
}

void CDlgDrawtoolsBar::OnUpdateLockToolBox(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(Options().m_bLockToolBox ? 1 : 0);
}

void CDlgDrawtoolsBar::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(0);
}
