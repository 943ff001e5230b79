// The page view's display modes: hidden, the overlay over the live desktop,
// drawing on a frozen picture of the desktop, and zoom; the desktop capture,
// the screen page's background and the edge scrolling of a magnified screen.
#include "whiteboard/app/SkelvinView.h"

#include "engine/model/FOFormProperties.h"
#include "engine/model/FOMultiPageModel.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/DlgTips.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/app/ToolCursors.h"
#include "whiteboard/res/SkelvinViewRes.h"

namespace {

const wchar_t kLeaveDrawingTip[] =
    L"1. Press Escape key to switch to select mode, press Escape again to clear all and exit. \n"
    L"2. Or press right mouse button to exit but drawings remained.\n"
    L"3. Or press the Screen Drawing Toggle Hotkey (Default Alt+2).\n"
    L"4. Or click the Windows/Drawing button on the tool box.";

// How to leave drawing mode, told once a run until the presenter asks not
// to be told again.
void ShowLeaveDrawingTip(CWnd* pParent, CSkelvinOption& options)
{
    CDlgTips dialog(pParent);
    dialog.m_strTip = LangGetTextEx(L"161", kLeaveDrawingTip);
    dialog.m_strCaption = LangGetText(L"162", L"How to Exit Drawing Mode?");
    dialog.DoModal();
    if (dialog.m_nDontPrompt)
        options.DisableTip(TipLeaveDrawing);
}
CSkelvinOption& Options()
{
    return CCoreVantor::GetInstance().m_option;
}

BYTE OverlayAlpha()
{
    return CViewDisplayModes::OverlayAlpha(Options().m_nTransparency);
}

void HideFormatBarOfFrame()
{
    g_pMainFrameLink->ShowFormatBar(FALSE, POINT{0, 0}, CString(), 0);
}
}

void CSkelvinView::SetFrameLayered(BOOL layered)
{
    CWnd* pFrame = GetFrameWnd();
    CViewDisplayModes::SetFrameLayered(pFrame ? pFrame->m_hWnd : nullptr, layered, OverlayAlpha());
}

BOOL CSkelvinView::bSwitchState(int mode, BOOL armTool, int zoomKind)
{
    // Nothing here lets a click or key through before the switch ends (the
    // desktop's picture lets only paints through), so the next input finds
    // the view in the mode asked for.
    // Zoom that keeps the tool is drawing on the magnified screen: the switch
    // ends in drawing mode, where the tool is armed here and re-arms itself
    // after each shape, never asking the tools controller back.
    const BOOL zoomToDraw = mode == DisplayZoom && armTool;
    if (zoomToDraw)
        mode = DisplayDrawing;
    const int oldMode = m_modes.Begin(mode);
    const BOOL ok =
        Guarded(L"", L"bSwitchState", FALSE, [&] { return SwitchMode(oldMode, mode, zoomToDraw, zoomKind); });
    m_modes.End(ok, oldMode);
    return ok;
}

BOOL CSkelvinView::SwitchMode(int oldMode, int mode, BOOL zoomToDraw, int zoomKind)
{
    CSkelvinOption& options = Options();
    SetDrawOverShapes(options.m_bDrawOverShapes);
    SetInkLayerState(InkLayerOff);
    HideCollectionWindow();
    CWnd* pFrame = GetFrameWnd();
    const CViewDisplayModes::Steps steps = CViewDisplayModes::Plan(oldMode, mode, m_modes.IsFrozen(), IsScreenPage());

    if (steps.hideFrame || steps.disarm)
        HideFormatBarOfFrame();
    if (steps.frozen == CViewDisplayModes::FrozenOff)
        m_modes.SetFrozen(FALSE);
    if (steps.hideFrame && pFrame)
        pFrame->ShowWindow(SW_HIDE);
    if (steps.hideFrameFirst && pFrame)
        pFrame->ShowWindow(SW_HIDE);
    if (steps.unlayer)
        SetFrameLayered(FALSE);
    if (steps.disarm)
    {
        m_tools.m_nCreateType = 0;
        m_input.m_nState = FO_STATE_IDLE;
        m_boardTools.ShowCursor(FALSE);
    }
    if (mode == DisplayHidden)
    {
        SetSystemCursor(IDC_ARROW);
        SetZoomPercent(100, TRUE);
        return TRUE;
    }
    if (mode == DisplayOverlay)
    {
        if (GetZoomScale() > 1.0)
            RunViewCommand(ID_ZOOM100);
        SetSystemCursor(IDC_ARROW);
        if (steps.layer)
        {
            if (IsScreenPage())
                SetScreenBackground(1, kScreenKeyColour, CString());
            SetFrameLayered(TRUE);
        }
    }
    else
    {
        if (steps.photograph)
            XSaveScreen();
        if (steps.frozen == CViewDisplayModes::FrozenOn)
            m_modes.SetFrozen(TRUE);
        if (m_pModel)
            m_pModel->SetShowPorts(FALSE);
    }

    const CFOMultiPageModel* pPage = dynamic_cast<CFOMultiPageModel*>(m_pModel);
    g_pMainFrameLink->LayoutForPage(pPage ? pPage->GetPageId() : 0);
    if (pFrame)
    {
        pFrame->ShowWindow(SW_SHOW);
        pFrame->SetForegroundWindow();
    }

    if (zoomToDraw)
    {
        if (GetZoomScale() <= 2.0)
            SetZoomPercent(200, TRUE);
        RearmCurrentTool();
    }
    else if (mode == DisplayZoom && zoomKind == 0)
        EnterZoomPan();
    else if (mode == DisplayZoom && zoomKind == 1)
        OnZoomRect();
    if (mode == DisplayOverlay)
        SetInkLayerState(InkLayerSelect);
    // The tip's box waits for its own turn: a box shown from here would
    // handle the clicks and keys that follow inside the switch.
    if (mode == DisplayDrawing && IsScreenPage() && m_modes.QueueTip())
        PostMessage(kLeaveDrawingTipMessage);
    RedrawBackBuffer(TRUE, 0);
    UpdateWindow();
    return TRUE;
}

LRESULT CSkelvinView::OnLeaveDrawingTip(WPARAM, LPARAM)
{
    m_modes.TipHandled();
    CSkelvinOption& options = Options();
    if (m_modes.Mode() == DisplayDrawing && IsScreenPage() && options.CanShowTip(TipLeaveDrawing))
        ShowLeaveDrawingTip(this, options);
    return 0;
}

void CSkelvinView::EnterZoomPan()
{
    if (m_input.m_nState == ZoomPanState)
        return;
    SetInkLayerState(InkLayerOff);
    HideCollectionWindow();
    DestroyCustomCursor();
    m_input.m_nState = ZoomPanState;
    m_boardTools.AdoptCursor(MakeZoomPanCursor());
    ApplyCustomCursor();
}

void CSkelvinView::HideCollectionWindow()
{
    if (m_wndCollect.GetSafeHwnd() && m_wndCollect.IsWindowVisible())
        m_wndCollect.ShowWindow(SW_HIDE);
}

void CSkelvinView::ZoomIn()
{
    Guarded(L"", L"ZoomIn", [&] {
        if (m_wndCollect.GetSafeHwnd() && m_wndCollect.IsWindowVisible())
        {
            // Whatever lies under the collection window and the frame is
            // what the magnified screen page shows.
            CWnd* pFrame = GetFrameWnd();
            m_wndCollect.ShowWindow(SW_HIDE);
            if (pFrame)
                pFrame->ShowWindow(SW_HIDE);
            SetFrameLayered(FALSE);
            XSaveScreen();
            m_modes.SetFrozen(TRUE);
            if (pFrame)
                pFrame->ShowWindow(SW_SHOW);
        }
        CFOMultiPageView::ZoomIn();
    });
}

void CSkelvinView::XSaveScreen()
{
    m_modes.PhotographDesktop();
}

BOOL CSkelvinView::SetScreenBackground(int kind, COLORREF colour, const CString& path)
{
    if (kind == 1 && m_pModel)
        if (CFOFormProperties* pForm = m_pModel->GetFormProperties())
            pForm->SetPageColor(colour);
    if (kind == 3)
        XSaveScreen();
    if (CExtDataModel* pPage = GetExtPage())
    {
        if (OBackShape* pBack = pPage->GetBack())
            pBack->SetBackImage(kind, path);
        pPage->NotifyObservers(FO_HINT_RESET_CONTENT, nullptr);
    }
    return TRUE;
}

void CSkelvinView::ApplyTransparency()
{
    CWnd* pFrame = GetFrameWnd();
    if (pFrame && IsFrameVisible() && IsScreenPage() && !m_modes.IsFrozen())
        ::SetLayeredWindowAttributes(pFrame->m_hWnd, kScreenKeyColour, OverlayAlpha(), LWA_COLORKEY | LWA_ALPHA);
    RedrawBackBuffer(TRUE, 0);
    UpdateWindow();
}

BOOL CSkelvinView::HasDrawings()
{
    return HasVisibleShape() || HasChangedInk() ? 1 : 0;
}

void CSkelvinView::EndScreenDrawing()
{
    if (!IsScreenPage())
        return;
    ClearAll();
    OnDrawingClose();
}

void CSkelvinView::OnDrawingClose()
{
    g_pMainFrameLink->OnLeaveDrawing();
    g_pToolsLink->ResetTool();
}

void CSkelvinView::OnReturn()
{
    if (IsScreenPage())
        bSwitchState(DisplayOverlay, FALSE, 0);
}

// A presenter pans a magnified screen by pushing the pointer against an edge
// of the monitor, faster the deeper into the 50-pixel band.
void CSkelvinView::EdgeScroll()
{
    if (GetZoomScale() <= 1.0 || IsPanToolArmed())
        return;
    if (!IsScreenPage() && !g_pMainFrameLink->IsFullScreenBoard())
        return;
    const RECT rcMonitor = WorkingMonitor();
    const int W = rcMonitor.right - rcMonitor.left, H = rcMonitor.bottom - rcMonitor.top;
    POINT cursor;
    if (!::GetCursorPos(&cursor))
        return;
    int x = cursor.x - rcMonitor.left, y = cursor.y - rcMonitor.top;
    CPoint scroll = GetScrollPosition();
    const int maxX = static_cast<int>(W * GetZoomScale() - W), maxY = static_cast<int>(H * GetZoomScale() - H);
    const BOOL bMovedX = CViewDisplayModes::EdgePush(x, scroll.x, W, maxX, GetZoomScale());
    const BOOL bMovedY = CViewDisplayModes::EdgePush(y, scroll.y, H, maxY, GetZoomScale());
    const BOOL bMoved = bMovedX || bMovedY;
    if (!bMoved)
        return;
    scroll.x = std::max(0, std::min(static_cast<int>(scroll.x), maxX));
    scroll.y = std::max(0, std::min(static_cast<int>(scroll.y), maxY));
    ClampScrollPosition(scroll);
    ScrollToDevicePoint(scroll.x, scroll.y, TRUE);
    ::SetCursorPos(rcMonitor.left + x, rcMonitor.top + y);
}

void CSkelvinView::OnMouseMove(UINT nFlags, CPoint point)
{
    CFOMultiPageView::OnMouseMove(nFlags, point);
    EdgeScroll();
}
