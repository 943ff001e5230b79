// The page view's display modes: hidden, the overlay over the live desktop,
// drawing on a frozen picture of the desktop, and zoom; the desktop capture,
// the screen page's background and the edge scrolling of a magnified screen.
#include "whiteboard/app/SkelvinView.h"

#include "engine/model/FOFormProperties.h"
#include "engine/model/FOMultiPageModel.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "foundation/PumpMessages.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/DlgTips.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/app/WindowSnapshot.h"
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
    const int alpha = 255 - static_cast<int>(Options().m_nTransparency * 2.55);
    return static_cast<BYTE>(std::max(0, std::min(255, alpha)));
}

void HideFormatBarOfFrame()
{
    if (g_pMainFrameLink)
        g_pMainFrameLink->ShowFormatBar(FALSE, POINT{0, 0}, CString(), 0);
}
}

void CSkelvinView::SetFrameLayered(BOOL layered)
{
    CWnd* pFrame = GetFrameWnd();
    if (!pFrame)
        return;
    const LONG_PTR ex = ::GetWindowLongPtrW(pFrame->m_hWnd, GWL_EXSTYLE);
    // The drawings kept over the live desktop take no clicks: the presenter
    // goes on working with the windows beneath, the desk bar and the tray.
    // A colour key alone does not let clicks through everywhere (not on
    // every display system), the click-through style does.
    if (layered)
    {
        if (!(ex & WS_EX_LAYERED))
        {
            ::SetWindowLongPtrW(pFrame->m_hWnd, GWL_EXSTYLE, ex | WS_EX_LAYERED | WS_EX_TRANSPARENT);
            ::SetLayeredWindowAttributes(pFrame->m_hWnd, kScreenKeyColour, OverlayAlpha(), LWA_COLORKEY | LWA_ALPHA);
        }
    }
    else if (ex & WS_EX_LAYERED)
    {
        ::SetWindowLongPtrW(pFrame->m_hWnd, GWL_EXSTYLE, ex & ~(WS_EX_LAYERED | WS_EX_TRANSPARENT));
        // The frame has no region of its own. Clearing it also drops the
        // outline Wine's X driver cut from the colour key: when the layering
        // ends while the frame is hidden, the driver keeps that outline, and
        // the next board would show only where the drawings stood.
        ::SetWindowRgn(pFrame->m_hWnd, nullptr, FALSE);
    }
}

BOOL CSkelvinView::bSwitchState(int mode, BOOL armTool, int zoomKind)
{
    return Guarded(L"", L"bSwitchState", FALSE, [&]() -> BOOL {
        CSkelvinOption& options = Options();
        SetDrawOverShapes(options.m_bDrawOverShapes);
        const int oldMode = m_nDisplayMode;
        m_nDisplayMode = mode;
        SetInkLayerState(InkLayerOff);
        HideCollectionWindow();
        CWnd* pFrame = GetFrameWnd();

        if (mode == DisplayHidden)
        {
            HideFormatBarOfFrame();
            if (pFrame)
                pFrame->ShowWindow(SW_HIDE);
            if (oldMode == DisplayOverlay)
                SetFrameLayered(FALSE);
            m_tools.m_nCreateType = 0;
            m_input.m_nState = FO_STATE_IDLE;
            m_bCustomCursor = 0;
            SetSystemCursor(IDC_ARROW);
            SetZoomPercent(100, TRUE);
            return TRUE;
        }
        if (mode == DisplayOverlay)
        {
            HideFormatBarOfFrame();
            m_bScreenFrozen = 0;
            m_tools.m_nCreateType = 0;
            m_input.m_nState = FO_STATE_IDLE;
            m_bCustomCursor = 0;
            if (m_dZoom > 1.0)
                RunViewCommand(ID_ZOOM100);
            SetSystemCursor(IDC_ARROW);
            if (oldMode == DisplayDrawing || oldMode == DisplayZoom)
            {
                m_bScreenFrozen = 0;
                if (IsScreenPage())
                    SetScreenBackground(1, kScreenKeyColour, CString());
                SetFrameLayered(TRUE);
            }
        }
        else
        {
            if (oldMode == DisplayOverlay && pFrame)
                pFrame->ShowWindow(SW_HIDE);
            SetFrameLayered(FALSE);
            if (!(oldMode == DisplayZoom || (oldMode == DisplayDrawing && m_bScreenFrozen)))
            {
                if (IsScreenPage())
                {
                    if (pFrame)
                        pFrame->ShowWindow(SW_HIDE);
                    XSaveScreen();
                    m_bScreenFrozen = 1;
                }
                else
                    m_bScreenFrozen = 0;
            }
            if (m_pModel)
                m_pModel->SetShowPorts(FALSE);
        }

        const CFOMultiPageModel* pPage = dynamic_cast<CFOMultiPageModel*>(m_pModel);
        if (g_pMainFrameLink)
            g_pMainFrameLink->LayoutForPage(pPage ? pPage->GetPageId() : 0);
        if (pFrame)
        {
            pFrame->ShowWindow(SW_SHOW);
            pFrame->SetForegroundWindow();
        }

        if (mode == DisplayZoom)
        {
            if (armTool)
            {
                if (m_dZoom <= 2.0)
                    SetZoomPercent(200, TRUE);
                RearmCurrentTool();
            }
            else if (zoomKind == 0)
                EnterZoomPan();
            else if (zoomKind == 1)
                OnZoomRect();
        }
        if (mode == DisplayOverlay)
            SetInkLayerState(InkLayerSelect);
        if (mode == DisplayDrawing && IsScreenPage() && options.CanShowTip(TipLeaveDrawing))
            ShowLeaveDrawingTip(this, options);
        RedrawBackBuffer(TRUE, 0);
        UpdateWindow();
        return TRUE;
    });
}

void CSkelvinView::EnterZoomPan()
{
    if (m_input.m_nState == ZoomPanState)
        return;
    SetInkLayerState(InkLayerOff);
    HideCollectionWindow();
    DestroyCustomCursor();
    m_input.m_nState = ZoomPanState;
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_ZOOM_PAN), IMAGE_BITMAP, 0, 0, 0));
    if (!hBitmap)
        return;
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    // White shows through: the mask is white where the picture is white.
    HDC hScreen = ::GetDC(nullptr);
    HDC hSrc = ::CreateCompatibleDC(hScreen);
    HDC hMask = ::CreateCompatibleDC(hScreen);
    HBITMAP hMaskBm = ::CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
    HGDIOBJ o1 = ::SelectObject(hSrc, hBitmap);
    HGDIOBJ o2 = ::SelectObject(hMask, hMaskBm);
    ::SetBkColor(hSrc, RGB(255, 255, 255));
    ::BitBlt(hMask, 0, 0, bm.bmWidth, bm.bmHeight, hSrc, 0, 0, SRCCOPY);
    // The colour picture must be black where it is transparent.
    ::BitBlt(hSrc, 0, 0, bm.bmWidth, bm.bmHeight, hMask, 0, 0, 0x00220326 /* DSna */);
    ::SelectObject(hSrc, o1);
    ::SelectObject(hMask, o2);
    ::DeleteDC(hSrc);
    ::DeleteDC(hMask);
    ::ReleaseDC(nullptr, hScreen);
    ICONINFO ii = {FALSE, 24, 24, hMaskBm, hBitmap};
    m_hCustomCursor = ::CreateIconIndirect(&ii);
    ::DeleteObject(hMaskBm);
    ::DeleteObject(hBitmap);
    if (m_hCustomCursor)
    {
        m_bCustomCursor = 1;
        ApplyCustomCursor();
    }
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
            m_bScreenFrozen = 1;
            if (pFrame)
                pFrame->ShowWindow(SW_SHOW);
        }
        CFOMultiPageView::ZoomIn();
    });
}

void CSkelvinView::XSaveScreen()
{
    Guarded(L"", L"XSaveScreen", [&] {
        // The program's own floating windows stay out of the picture: a desk
        // bar or tool bar frozen into the screen page would sit under the
        // drawing for good.
        HWND hDeskBar = g_pDeskBarLink ? g_pDeskBarLink->GetDeskBarWnd() : nullptr;
        HWND hToolbar = g_pDrawToolBarLink ? g_pDrawToolBarLink->GetHwnd() : nullptr;
        HWND hKeyboard = g_pToolsLink ? g_pToolsLink->GetKeyboardWnd() : nullptr;
        const BOOL bDeskBar = hDeskBar && ::IsWindowVisible(hDeskBar);
        const BOOL bToolbar = hToolbar && ::IsWindowVisible(hToolbar);
        const BOOL bKeyboard = hKeyboard && ::IsWindowVisible(hKeyboard);
        HWND hShapes = g_pMainFrameLink ? g_pMainFrameLink->GetShapesBarWnd() : nullptr;
        const BOOL bShapes = hShapes && ::IsWindowVisible(hShapes);
        HideForCapture(hDeskBar, bDeskBar);
        HideForCapture(hKeyboard, bKeyboard);
        if (bToolbar)
            ::ShowWindow(hToolbar, SW_HIDE);
        if (bShapes)
            g_pMainFrameLink->ShowShapesBar(FALSE);
        if (bDeskBar || bToolbar || bKeyboard || bShapes)
            PumpMessages(60);

        // A failed snapshot keeps the previous picture.
        if (CSnapshotDC* pSnapshot = CreateMemDCFromWnd(CWnd::GetDesktopWindow()))
        {
            delete m_pScreen;
            m_pScreen = pSnapshot;
        }

        if (bToolbar)
            ::ShowWindow(hToolbar, SW_SHOWNOACTIVATE);
        if (bDeskBar)
            ::ShowWindow(hDeskBar, SW_SHOWNOACTIVATE);
        // The frame shows the shapes bar again a moment later (its timer
        // 1), once the drawing has come up over the desktop.
        if (bShapes)
            if (HWND hFrame = g_pMainFrameLink->GetFrameWnd())
                ::SetTimer(hFrame, 1, 200, nullptr);
        if (bKeyboard)
        {
            ::ShowWindow(hKeyboard, SW_SHOWNOACTIVATE);
            ::SetWindowPos(hKeyboard, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        }
    });
}

void CSkelvinView::HideForCapture(HWND hWnd, BOOL bVisible)
{
    if (!bVisible)
        return;
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    ::ShowWindow(hWnd, SW_HIDE);
    // What lay under it paints again before the snapshot.
    ::RedrawWindow(nullptr, &rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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
    if (pFrame && IsFrameVisible() && IsScreenPage() && !m_bScreenFrozen)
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
    if (g_pMainFrameLink)
        g_pMainFrameLink->OnLeaveDrawing();
    else
        bSwitchState(DisplayHidden, FALSE, 0);
    if (g_pToolsLink)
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
    if (m_dZoom <= 1.0 || IsPanToolArmed())
        return;
    if (!IsScreenPage() && !(g_pMainFrameLink && g_pMainFrameLink->IsFullScreenBoard()))
        return;
    const RECT rcMonitor = WorkingMonitor();
    const int W = rcMonitor.right - rcMonitor.left, H = rcMonitor.bottom - rcMonitor.top;
    POINT cursor;
    if (!::GetCursorPos(&cursor))
        return;
    int x = cursor.x - rcMonitor.left, y = cursor.y - rcMonitor.top;
    CPoint scroll = GetScrollPosition();
    const int maxX = static_cast<int>(W * m_dZoom - W), maxY = static_cast<int>(H * m_dZoom - H);
    // One axis: the pointer in a band of 50 pixels at either end pushes the
    // scroll position that way and is put back at the band's inner edge.
    auto push = [&](int& pos, LONG& scrollPos, int size, int maxScroll) {
        if (pos < 50 && scrollPos > 0)
        {
            scrollPos -= static_cast<int>(m_dZoom * 4 * (50 - pos));
            pos = 50;
            return TRUE;
        }
        if (pos > size - 50 && scrollPos < maxScroll)
        {
            scrollPos += static_cast<int>(m_dZoom * 4 * (pos - (size - 50)));
            pos = size - 50;
            return TRUE;
        }
        return FALSE;
    };
    const BOOL bMovedX = push(x, scroll.x, W, maxX);
    const BOOL bMovedY = push(y, scroll.y, H, maxY);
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
