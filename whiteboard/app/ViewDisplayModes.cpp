#include "whiteboard/app/ViewDisplayModes.h"

#include "foundation/Guarded.h"
#include "foundation/PumpMessages.h"
#include "framework/Wnd.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/WindowSnapshot.h"

#include <algorithm>

namespace {

// Hides a visible floating window of the program before the picture.
void HideForPicture(HWND hWnd, BOOL bVisible)
{
    if (!bVisible)
        return;
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    ::ShowWindow(hWnd, SW_HIDE);
    // What lay under it paints again before the picture.
    ::RedrawWindow(nullptr, &rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

} // namespace

CViewDisplayModes::Steps CViewDisplayModes::Plan(int from, int to, BOOL frozen, BOOL screenPage)
{
    Steps steps = {FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FrozenKept};
    if (to == DisplayHidden)
    {
        steps.hideFrame = TRUE;
        steps.unlayer = from == DisplayOverlay;
        steps.disarm = TRUE;
        return steps;
    }
    if (to == DisplayOverlay)
    {
        steps.disarm = TRUE;
        steps.frozen = FrozenOff;
        steps.layer = from == DisplayDrawing || from == DisplayZoom;
        return steps;
    }
    steps.hideFrameFirst = from == DisplayOverlay;
    steps.unlayer = TRUE;
    // Zoom keeps the picture it magnifies, and so does drawing on it.
    if (from == DisplayZoom || (from == DisplayDrawing && frozen))
        return steps;
    if (screenPage)
    {
        steps.hideFrameFirst = TRUE;
        steps.photograph = TRUE;
        steps.frozen = FrozenOn;
    }
    else
        steps.frozen = FrozenOff;
    return steps;
}

CViewDisplayModes::CViewDisplayModes()
    : m_nMode(DisplayHidden), m_bFrozen(FALSE), m_bTipQueued(FALSE), m_pScreen(nullptr)
{
}

CViewDisplayModes::~CViewDisplayModes()
{
    delete m_pScreen;
}

int CViewDisplayModes::Begin(int mode)
{
    const int before = m_nMode;
    m_nMode = mode;
    return before;
}

void CViewDisplayModes::End(BOOL succeeded, int modeBefore)
{
    if (!succeeded)
        m_nMode = modeBefore;
}

BOOL CViewDisplayModes::QueueTip()
{
    if (m_bTipQueued)
        return FALSE;
    m_bTipQueued = TRUE;
    return TRUE;
}

HDC CViewDisplayModes::ScreenDC() const
{
    return m_pScreen ? m_pScreen->GetSafeHdc() : nullptr;
}

void CViewDisplayModes::PhotographDesktop()
{
    Guarded(L"", L"XSaveScreen", [&] {
        // The program's own floating windows stay out of the picture: a desk
        // bar or tool bar frozen into the screen page would sit under the
        // drawing for good.
        HWND hDeskBar = g_pDeskBarLink->GetDeskBarWnd();
        HWND hToolbar = g_pDrawToolBarLink->GetHwnd();
        HWND hKeyboard = g_pToolsLink->GetKeyboardWnd();
        const BOOL bDeskBar = hDeskBar && ::IsWindowVisible(hDeskBar);
        const BOOL bToolbar = hToolbar && ::IsWindowVisible(hToolbar);
        const BOOL bKeyboard = hKeyboard && ::IsWindowVisible(hKeyboard);
        HWND hShapes = g_pMainFrameLink->GetShapesBarWnd();
        const BOOL bShapes = hShapes && ::IsWindowVisible(hShapes);
        HideForPicture(hDeskBar, bDeskBar);
        HideForPicture(hKeyboard, bKeyboard);
        if (bToolbar)
            ::ShowWindow(hToolbar, SW_HIDE);
        if (bShapes)
            g_pMainFrameLink->ShowShapesBar(FALSE);
        // The screen catches up meanwhile; a click or key that comes now
        // waits for the switch that asked for the picture to end.
        if (bDeskBar || bToolbar || bKeyboard || bShapes)
            PumpPaintMessages(60);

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

BYTE CViewDisplayModes::OverlayAlpha(int transparency)
{
    const int alpha = 255 - static_cast<int>(transparency * 2.55);
    return static_cast<BYTE>(std::max(0, std::min(255, alpha)));
}

void CViewDisplayModes::SetFrameLayered(HWND hFrame, BOOL layered, BYTE alpha)
{
    if (!hFrame)
        return;
    const LONG_PTR ex = ::GetWindowLongPtrW(hFrame, GWL_EXSTYLE);
    // The drawings kept over the live desktop take no clicks: the presenter
    // goes on working with the windows beneath, the desk bar and the tray.
    // A colour key alone does not let clicks through everywhere (not on
    // every display system), the click-through style does.
    if (layered)
    {
        if (!(ex & WS_EX_LAYERED))
        {
            ::SetWindowLongPtrW(hFrame, GWL_EXSTYLE, ex | WS_EX_LAYERED | WS_EX_TRANSPARENT);
            ::SetLayeredWindowAttributes(hFrame, kScreenKeyColour, alpha, LWA_COLORKEY | LWA_ALPHA);
        }
    }
    else if (ex & WS_EX_LAYERED)
    {
        ::SetWindowLongPtrW(hFrame, GWL_EXSTYLE, ex & ~(WS_EX_LAYERED | WS_EX_TRANSPARENT));
        // The frame has no region of its own. Clearing it also drops the
        // outline Wine's X driver cut from the colour key: when the layering
        // ends while the frame is hidden, the driver keeps that outline, and
        // the next board would show only where the drawings stood.
        ::SetWindowRgn(hFrame, nullptr, FALSE);
    }
}

BOOL CViewDisplayModes::EdgePush(int& pos, LONG& scroll, int size, int maxScroll, double zoom)
{
    if (pos < 50 && scroll > 0)
    {
        scroll -= static_cast<int>(zoom * 4 * (50 - pos));
        pos = 50;
        return TRUE;
    }
    if (pos > size - 50 && scroll < maxScroll)
    {
        scroll += static_cast<int>(zoom * 4 * (pos - (size - 50)));
        pos = size - 50;
        return TRUE;
    }
    return FALSE;
}
