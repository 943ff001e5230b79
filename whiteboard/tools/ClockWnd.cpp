/*
 * Runs the meeting timer's display on a layered popup the size of the working monitor. Create
 * makes the window and its font, vRestart sets the counter and starts a one-second timer, and on
 * each tick TimerTick works on m_nCounter and m_bExpired before the text area is marked for
 * repainting. OnEraseBkgnd then draws the background and OnPaint the text over it, recording the
 * text's rectangle for the next tick. vStop gives up the picture and font and closes the window,
 * so another run needs Create again before vRestart.
 */
#include "whiteboard/tools/ClockWnd.h"

#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "imaging/Image.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/MeetingData.h"
#include "whiteboard/app/PictureFiles.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/res/TimerRes.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/TimerFace.h"
#include "whiteboard/tools/ToolsClock.h"
#include "whiteboard/tools/ToolsPeers.h"

namespace {

const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
// Serves both as the fill behind the digits and as the colour key that makes that fill vanish; if
// the two differed, the background would stay visible.
const COLORREF kWhite = RGB(255, 255, 255);
const int kClockMenu = 7;

// The layered-window call, looked up each time: older systems lack it.
BOOL SetLayered(HWND hWnd, COLORREF key, BYTE alpha, DWORD flags)
{
    using SetAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    // GetModuleHandleW adds no reference to the library, so there is nothing to free afterwards.
    HMODULE user = ::GetModuleHandleW(L"User32.DLL");
    auto fn = user ? reinterpret_cast<SetAttributes>(
                         reinterpret_cast<void*>(::GetProcAddress(user, "SetLayeredWindowAttributes")))
                   : nullptr;
    return fn && ::IsWindow(hWnd) ? fn(hWnd, key, alpha, flags) : FALSE;
}

void FillSolid(HDC hDC, const RECT& rc, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(hDC, &rc, brush);
    ::DeleteObject(brush);
}

__time64_t NowValue()
{
    SYSTEMTIME now = {};
    ToolsLocalTime(&now);
    return TimeValueFromLocal(now);
}

// The pane is reached through the desk bar, and only while it is open.
IDeskBarLink* OpenDeskBar()
{
    // Null while the bar is closed, so callers test the result before they use it.
    return ToolsDeskBarOpen() ? static_cast<IDeskBarLink*>(g_pDeskBarLink) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CClockWnd, CToolWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_DISPLAYCHANGE()
    ON_COMMAND(ID_CLOCK_STOP_TIMING, &CClockWnd::OnStopTiming)
    ON_COMMAND(ID_CLOCK_HIDE_CONTINUE, &CClockWnd::OnHideAndContinue)
    ON_COMMAND(ID_CLOCK_RESET, &CClockWnd::OnReset)
END_MESSAGE_MAP()

CClockWnd::CClockWnd()
    : m_hFont(nullptr), m_nCounter(0), m_bExpired(FALSE), m_rcText{0, 0, 0, 0}, m_crShown(kBlue)
{
}

// The window goes first, while the object can still answer its messages; the font it paints with
// is freed after that.
CClockWnd::~CClockWnd()
{
    if (HasWindow())
        DestroyWindow();
    FreeFont();
}

// The reference points into the active document, or to a shared default record when there is none.
// Callers fetch it again for each use, since a stored one would not follow a change of document.
const CBeginMeetingData& CClockWnd::Settings()
{
    static const CBeginMeetingData s_defaults;
    CSkelvinDoc* pDoc = ToolsDocument();
    return pDoc ? pDoc->m_meeting : s_defaults;
}

// Clearing the handle makes a second call harmless; Create, vStop and the destructor all rely on
// that.
void CClockWnd::FreeFont()
{
    if (m_hFont)
        ::DeleteObject(m_hFont);
    m_hFont = nullptr;
}

BOOL CClockWnd::Create()
{
    return Guarded(L"CClockWnd", L"Create", FALSE, [&] {
        if (HasWindow())
            return TRUE;
        ::SetRectEmpty(&m_rcText);
        LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
        int cx = 0;
        int cy = 0;
        g_ControlCenter.GetWorkMonitorSize(&cx, &cy);
        if (!CreateEx(0, cls, L"", WS_POPUP, 0, 0, cx, cy, nullptr, nullptr))
            return FALSE;
        g_ControlCenter.CenterOnWorkMonitor(GetSafeHwnd());
        // The extended style starts at 0, so the exclusive-or below switches WS_EX_LAYERED on. Run
        // a second time on the same window it would switch it off, which the HasWindow test above
        // prevents.
        if (CCoreVantor::GetInstance().m_option.m_bTopmost)
            ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SetWindowLongPtrW(GetSafeHwnd(), GWL_EXSTYLE,
                            ::GetWindowLongPtrW(GetSafeHwnd(), GWL_EXSTYLE) ^ WS_EX_LAYERED);
        FreeFont();
        LOGFONTW lf = {};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        HDC screen = ::GetDC(nullptr);
        // 80 points in pixels of the screen's resolution: at 96 dpi, 80 * 96 / 72 rounds to 107.
        // The minus sign asks for character height rather than cell height.
        lf.lfHeight = -::MulDiv(80, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
        ::ReleaseDC(nullptr, screen);
        // Zero lets the font mapper choose the width that suits the new height.
        lf.lfWidth = 0;
        m_hFont = ::CreateFontIndirectW(&lf);
        return TRUE;
    });
}

void CClockWnd::vRestart()
{
    Guarded(L"CClockWnd", L"vRestart", [&] {
        m_bExpired = FALSE;
        // Applied before the window is shown, because a layered window stays invisible until its
        // attributes have been set.
        vUpdateData();
        m_nCounter = TimerStartCounter(Settings());
        if (!HasWindow())
            return;
        // Setting a timer under the same identifier replaces the running one, so a restart does
        // not make the count tick twice as fast.
        SetTimer(kTickTimer, 1000, nullptr);
        ShowWindow(SW_SHOW);
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    });
}

void CClockWnd::vUpdateData()
{
    Guarded(L"CClockWnd", L"vUpdateData", [&] {
        if (!HasWindow())
            return;
        const CBeginMeetingData& data = Settings();
        const BYTE alpha = AlphaFromTransparency(data.m_nTransparency);
        if (!data.m_bShowBackground) {
            // The white background vanishes: only the digits float.
            SetLayered(GetSafeHwnd(), kWhite, alpha, LWA_COLORKEY);
            return;
        }
        SetLayered(GetSafeHwnd(), 0, alpha, LWA_ALPHA);
        // A changed path drops the loaded picture; the erase that follows the invalidation loads
        // the new one in DrawBackground.
        if (data.m_nBackgroundKind == 1 && data.m_strBackground != m_strPicturePath) {
            m_pPicture.reset();
            m_strPicturePath = data.m_strBackground;
            ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
        }
    });
}

void CClockWnd::vStop()
{
    Guarded(L"CClockWnd", L"vStop", [&] {
        if (!HasWindow())
            return;
        // Everything that needs the window handle, such as killing the timer and hiding, comes
        // before WM_CLOSE at the end.
        m_pPicture.reset();
        m_strPicturePath.Empty();
        FreeFont();
        KillTimer(kTickTimer);
        ShowWindow(SW_HIDE);
        g_ControlCenter.ResetTool();
        if (IDeskBarLink* pBar = OpenDeskBar())
            pBar->SetStartCaption(TRUE);
        SendMessage(WM_CLOSE);
    });
}

void CClockWnd::DrawBackground(HDC hDC, const RECT& client)
{
    const CBeginMeetingData& data = Settings();
    if (!data.m_bShowBackground) {
        FillSolid(hDC, client, kWhite);
        return;
    }
    if (data.m_nBackgroundKind != 1) {
        // Black under a constant alpha: the desktop shows through darkened.
        FillSolid(hDC, client, RGB(0, 0, 0));
        return;
    }
    // Loaded on first use and kept, so the file is not read again on each tick. While the file
    // does not exist the pointer stays null, and each erase looks for it again.
    if (!m_pPicture) {
        m_strPicturePath = data.m_strBackground;
        if (!IsExistingFile(m_strPicturePath)) {
            FillSolid(hDC, client, RGB(0, 0, 0));
            return;
        }
        auto picture = std::make_unique<CxImage>();
        LoadImageFile(m_strPicturePath, *picture);
        m_pPicture = std::move(picture);
    }
    if (data.m_bStretchBackground) {
        m_pPicture->Draw(hDC, client, nullptr, true);
        return;
    }
    // Unstretched, the picture is centred on black: 800 x 600 on a 1920 x 1080 client goes to x =
    // 560, y = 240. A side longer than the client starts at 0 and is cut at the far edge.
    FillSolid(hDC, client, RGB(0, 0, 0));
    if (!m_pPicture->IsValid())
        return;
    const long w = static_cast<long>(m_pPicture->GetWidth());
    const long h = static_cast<long>(m_pPicture->GetHeight());
    const long cw = client.right - client.left;
    const long ch = client.bottom - client.top;
    const long x = w > cw ? 0 : (cw - w) / 2;
    const long y = h > ch ? 0 : (ch - h) / 2;
    m_pPicture->Draw(hDC, x, y, w, h, &client);
}

BOOL CClockWnd::OnEraseBkgnd(CDC* pDC)
{
    RECT client;
    ::GetClientRect(GetSafeHwnd(), &client);
    DrawBackground(pDC->GetSafeHdc(), client);
    // TRUE tells the system that the background is done, so it does not erase with a class brush.
    return TRUE;
}

CString CClockWnd::CurrentText() const
{
    SYSTEMTIME now = {};
    ToolsLocalTime(&now);
    return TimerText(Settings(), m_nCounter, m_bExpired, now);
}

// Measures with the display font, then puts the old font back; OnPaint therefore has to select the
// font again before it draws.
RECT CClockWnd::TextRectFor(HDC hDC, const CString& text) const
{
    HGDIOBJ old = m_hFont ? ::SelectObject(hDC, m_hFont) : nullptr;
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32W(hDC, text, text.GetLength(), &extent);
    if (old)
        ::SelectObject(hDC, old);
    RECT client;
    ::GetClientRect(GetSafeHwnd(), &client);
    const SIZE area = {client.right - client.left, client.bottom - client.top};
    const POINT at = TimerTextOrigin(Settings().m_nPosition, area, extent);
    return RECT{at.x, at.y, at.x + extent.cx, at.y + extent.cy};
}

void CClockWnd::OnPaint()
{
    // Constructed outside the guard, so the update region is validated even if the drawing below
    // fails. Otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    Guarded(L"CClockWnd", L"OnPaint", [&] {
        HDC hDC = dc.GetSafeHdc();
        ::SetBkMode(hDC, TRANSPARENT);
        m_crShown = m_bExpired ? kRed : kBlue;
        ::SetTextColor(hDC, m_crShown);
        m_strShown = CurrentText();
        m_rcText = TextRectFor(hDC, m_strShown);
        HGDIOBJ old = m_hFont ? ::SelectObject(hDC, m_hFont) : nullptr;
        ::TextOutW(hDC, m_rcText.left, m_rcText.top, m_strShown, m_strShown.GetLength());
        if (old)
            ::SelectObject(hDC, old);
    });
}

void CClockWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTickTimer) {
        CToolWnd::OnTimer(nIDEvent);
        return;
    }
    Guarded(L"CClockWnd", L"OnTimer", [&] {
        // A TRUE result is passed to the controller, which pauses the music if the document's
        // timer record asks for it.
        if (TimerTick(Settings(), NowValue(), m_nCounter, m_bExpired))
            g_ControlCenter.OnCountDownExpired();
        // The last text's place, and the next text's (it may be wider, as
        // "-00:01" after "00:00"), so that nothing of either is left out.
        RECT next = m_rcText;
        if (HDC hDC = ::GetDC(GetSafeHwnd())) {
            next = TextRectFor(hDC, CurrentText());
            ::ReleaseDC(GetSafeHwnd(), hDC);
        }
        ::InvalidateRect(GetSafeHwnd(), &m_rcText, TRUE);
        ::InvalidateRect(GetSafeHwnd(), &next, TRUE);
    });
}

void CClockWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // vStop closes this very window, so the handler returns at once without passing the key on.
    if (nChar == VK_ESCAPE) {
        vStop();
        return;
    }
    CToolWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CClockWnd::OnLButtonDblClk(UINT, CPoint)
{
    OnHideAndContinue();
}

void CClockWnd::OnRButtonUp(UINT, CPoint)
{
    TrackFramePopup(kClockMenu);
}

void CClockWnd::OnDisplayChange(UINT, int, int)
{
    g_ControlCenter.CenterOnWorkMonitor(GetSafeHwnd());
}

// Stopping and resetting both go through the desk bar; with the bar closed these commands do
// nothing.
void CClockWnd::OnStopTiming()
{
    if (IDeskBarLink* pBar = OpenDeskBar())
        pBar->OnBreak();
}

// The window and its counter survive, so bStartCountDown later finds it hidden and shows it again
// instead of restarting the count.
void CClockWnd::OnHideAndContinue()
{
    // Timer 200 goes on: the count continues while hidden.
    ShowWindow(SW_HIDE);
    if (IDeskBarLink* pBar = OpenDeskBar())
        pBar->SetStartCaption(FALSE);
}

void CClockWnd::OnReset()
{
    if (IDeskBarLink* pBar = OpenDeskBar())
        pBar->OnStart();
}
