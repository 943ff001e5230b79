/*
 * Shows a speech-bubble window whose tail points at an anchor, sized to its text and closed by a
 * timer, a click, a key or mouse movement. Create stores the options and makes the window,
 * PositionWindow measures the content and cuts the bubble's outline, and ShowBalloon shows it and
 * starts the timer. The same routines measure and paint, so that both use one layout. Thread hooks
 * find their balloons through shared lists and either post WM_CLOSE or move the balloon with its
 * anchor. Those closings end in Hide, which destroys the window, after which the object may delete
 * itself.
 */
#include "whiteboard/app/BalloonHelp.h"

#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "framework/WinApp.h"

#include "framework/WinThread.h"

#include <algorithm>
#include <cstdlib>
#include <shellapi.h>
#include <vector>

namespace {

const UINT_PTR kTimerClose = 1;
const int kBorder = 8;       // non-client band on every side
const int kTailHeight = 20;  // the tail's extra band
const int kGap = 8;          // between header items, and header to message
const int kCornerEllipse = 24;
const DWORD kFadeMs = 200;

const wchar_t kClassShadow[] = L"BalloonHelpClassDS";
const wchar_t kClassPlain[] = L"BalloonHelpClass";

// Registers both classes once per process; FALSE for a class that failed.
bool RegisterBalloonClass(LPCWSTR name, UINT style)
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    // A class already registered under this name is accepted as it is; its style is not compared.
    if (::GetClassInfoExW(AfxGetInstanceHandle(), name, &wc))
        return true;
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    return ::RegisterClassExW(&wc) != 0;
}

} // namespace

// The three hooks of the creating thread. Each hook is installed once while
// any balloon wants it and hands every message to those balloons, then on.
struct BalloonHooks
{
    // The balloons are listed, not owned: one that dies must have been removed first, or the next
    // message would call a dead object.
    struct Hook
    {
        HHOOK handle = nullptr;
        std::vector<CBalloonHelp*> balloons;
    };
    // Hook callbacks get no context argument, so they find their balloons through these
    // function-local statics. Nothing locks the lists, so balloons belong on one thread.
    static Hook& Keyboard()
    {
        static Hook hook;
        return hook;
    }
    static Hook& Mouse()
    {
        static Hook hook;
        return hook;
    }
    static Hook& AnchorMoves()
    {
        static Hook hook;
        return hook;
    }

    static void Add(Hook& hook, int kind, HOOKPROC proc, CBalloonHelp* balloon)
    {
        // Adding a balloon twice changes nothing, so SetAnchorPoint can call this each time the
        // anchor changes.
        if (std::find(hook.balloons.begin(), hook.balloons.end(), balloon) != hook.balloons.end())
            return;
        // If the hook can't be installed the handle stays null and the balloon is listed all the
        // same; the next balloon added tries again.
        if (!hook.handle)
            hook.handle = ::SetWindowsHookExW(kind, proc, nullptr, ::GetCurrentThreadId());
        hook.balloons.push_back(balloon);
    }
    static void Remove(Hook& hook, CBalloonHelp* balloon)
    {
        // Removing a balloon that is not listed does nothing, so OnDestroy and the destructor can
        // both call this.
        hook.balloons.erase(std::remove(hook.balloons.begin(), hook.balloons.end(), balloon), hook.balloons.end());
        if (hook.balloons.empty() && hook.handle) {
            ::UnhookWindowsHookEx(hook.handle);
            // Null marks the hook as gone, so that the next Add installs it afresh.
            hook.handle = nullptr;
        }
    }
    // Calls fn for each balloon still listed when its turn comes (a balloon
    // may close, and leave the list, while another is served).
    template<class F>
    static void ForEach(Hook& hook, F fn)
    {
        // The loop walks a copy because fn may change the list and invalidate its iterators. A
        // balloon added meanwhile is first served by the next message.
        const std::vector<CBalloonHelp*> balloons = hook.balloons;
        for (CBalloonHelp* balloon : balloons)
            if (std::find(hook.balloons.begin(), hook.balloons.end(), balloon) != hook.balloons.end())
                fn(balloon);
    }

    static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam)
    {
        // The handle is read before any balloon is served: serving one may remove the last
        // balloon, which sets the shared handle to null.
        const HHOOK self = Keyboard().handle;
        // Bit 31 clear: a key goes down.
        if (code == HC_ACTION && !(lParam & 0x80000000))
            ForEach(Keyboard(), [](CBalloonHelp* b) { b->OnKeyboardHook(); });
        return ::CallNextHookEx(self, code, wParam, lParam);
    }
    static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam)
    {
        const HHOOK self = Mouse().handle;
        if (code == HC_ACTION && lParam) {
            const MOUSEHOOKSTRUCT* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
            const UINT message = static_cast<UINT>(wParam);
            const POINT pt = info->pt;
            ForEach(Mouse(), [&](CBalloonHelp* b) { b->OnMouseHook(message, pt); });
        }
        return ::CallNextHookEx(self, code, wParam, lParam);
    }
    static LRESULT CALLBACK CallWndRetProc(int code, WPARAM wParam, LPARAM lParam)
    {
        const HHOOK self = AnchorMoves().handle;
        if (code == HC_ACTION && lParam) {
            const CWPRETSTRUCT* info = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
            // This hook runs after the window has handled the message, so the anchor window
            // already stands at its new place when its point is converted to screen coordinates.
            if (info->message == WM_MOVE) {
                const HWND hwnd = info->hwnd;
                ForEach(AnchorMoves(), [&](CBalloonHelp* b) { b->OnAnchorMoved(hwnd); });
            }
        }
        return ::CallNextHookEx(self, code, wParam, lParam);
    }
};

BEGIN_MESSAGE_MAP(CBalloonHelp, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_PRINT, &CBalloonHelp::OnPrint)
    ON_MESSAGE(WM_PRINTCLIENT, &CBalloonHelp::OnPrintClient)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBalloonHelp::CBalloonHelp()
    : m_unOptions(0),
      m_unTimeout(0),
      m_unTimerClose(0),
      m_ptAnchor(0, 0),
      m_hwndAnchor(nullptr),
      m_crBackground(::GetSysColor(COLOR_INFOBK)),
      m_crForeground(::GetSysColor(COLOR_INFOTEXT)),
      m_screenRect(0, 0, 0, 0),
      m_nCloseState(0),
      m_ptMouseOrig(0, 0),
      m_nHoverDistance(3),
      m_bKeyboardHook(FALSE),
      m_bMouseHook(FALSE),
      m_bAnchorHook(FALSE),
      m_fnAnimateWindow(nullptr)
{
    // Looked up at run time. When the function is not found the pointer stays null, and Create
    // then turns both fades off.
    if (HMODULE user = ::GetModuleHandleW(L"USER32.DLL"))
        m_fnAnimateWindow = reinterpret_cast<AnimateWindowFn>(
            reinterpret_cast<void*>(::GetProcAddress(user, "AnimateWindow")));
    // The hover width is how far the mouse may stray before a balloon that closes on movement
    // goes. If the system gives no usable value, the 3 pixels set above remain.
    UINT hover = 0;
    if (::SystemParametersInfoW(SPI_GETMOUSEHOVERWIDTH, 0, &hover, 0) && hover >= 1)
        m_nHoverDistance = static_cast<int>(hover);
}

CBalloonHelp::~CBalloonHelp()
{
    // The hooks must not outlive the object they call.
    BalloonHooks::Remove(BalloonHooks::Keyboard(), this);
    BalloonHooks::Remove(BalloonHooks::Mouse(), this);
    BalloonHooks::Remove(BalloonHooks::AnchorMoves(), this);
}

BOOL CBalloonHelp::Create(const CString& strTitle, const CString& strContent, const CPoint& ptAnchor,
                          UINT unOptions, CWnd* pParentWnd, const CString& strURL, UINT unTimeout, HICON hIcon)
{
    m_strContent = strContent;
    // Before the window exists, SetAnchorPoint and SetIcon only store their values, and the single
    // PositionWindow call further down lays everything out.
    SetAnchorPoint(ptAnchor, pParentWnd);
    m_unOptions = unOptions;
    m_strURL = strURL;
    m_unTimeout = unTimeout;
    if (hIcon)
        SetIcon(hIcon);

    // The owner is the top-level window above the parent, since a parent may be a child control,
    // or else the main window. With neither, no balloon is made.
    HWND owner = nullptr;
    if (pParentWnd && pParentWnd->GetSafeHwnd())
        owner = ::GetAncestor(pParentWnd->GetSafeHwnd(), GA_ROOT);
    if (!owner)
        owner = AfxGetMainWnd()->GetSafeHwnd();
    if (!owner)
        return FALSE;

    // The fonts are made on the first Create and kept, so a later Create on the same object uses
    // them again.
    if (!m_fontContent.GetSafeHandle()) {
        LOGFONT lf = {};
        if (!::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf) || !m_fontContent.CreateFontIndirect(&lf))
            return FALSE;
    }
    if (!m_fontTitle.GetSafeHandle()) {
        LOGFONT lf = {};
        m_fontContent.GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        if (!m_fontTitle.CreateFontIndirect(&lf))
            return FALSE;
    }

    // The static initialisers run on the first Create only, and their results hold for the rest of
    // the process.
    static const bool shadowClass = RegisterBalloonClass(kClassShadow, CS_DROPSHADOW | CS_SAVEBITS | CS_DBLCLKS);
    static const bool plainClass = RegisterBalloonClass(kClassPlain, CS_SAVEBITS | CS_DBLCLKS);
    (void)plainClass;
    const LPCWSTR className = (m_unOptions & unDISABLE_XP_SHADOW) || !shadowClass ? kClassPlain : kClassShadow;

    // Both settings start as FALSE, so a failed query counts as "no fade". A fade needs both
    // settings on and AnimateWindow present; otherwise both disable bits are set, and ShowBalloon
    // and Hide test only those and the pointer.
    BOOL animation = FALSE, fade = FALSE;
    ::SystemParametersInfoW(SPI_GETTOOLTIPANIMATION, 0, &animation, 0);
    ::SystemParametersInfoW(SPI_GETTOOLTIPFADE, 0, &fade, 0);
    if (!animation || !fade || !m_fnAnimateWindow)
        m_unOptions |= unDISABLE_FADEIN | unDISABLE_FADEOUT;

    const DWORD exStyle = WS_EX_TOOLWINDOW | ((m_unOptions & unSHOW_TOPMOST) ? WS_EX_TOPMOST : 0);
    // The 10 by 10 size is provisional. DrawHeader reads the title from the window's text, so the
    // real size can only be measured once the window exists.
    if (!CreateEx(exStyle, className, strTitle, WS_POPUP, 0, 0, 10, 10, owner, nullptr))
        return FALSE;

    PositionWindow();

    // The pointer's present place becomes the origin from which OnMouseHook measures movement, so
    // a slight tremble after the balloon appears does not close it.
    if (m_unOptions & unCLOSE_ON_ANY_MOUSE) {
        ::GetCursorPos(&m_ptMouseOrig);
        BalloonHooks::Add(BalloonHooks::Mouse(), WH_MOUSE, &BalloonHooks::MouseProc, this);
        m_bMouseHook = TRUE;
    }
    // A balloon closed by a button going up sees the release through the
    // mouse hook; it never takes the capture, which would send the press
    // meant for the window under the pointer (the board's first stroke) to
    // the balloon instead.
    if (m_unOptions & unCLOSE_ON_KEYPRESS) {
        BalloonHooks::Add(BalloonHooks::Keyboard(), WH_KEYBOARD, &BalloonHooks::KeyboardProc, this);
        m_bKeyboardHook = TRUE;
    }

    ShowBalloon();
    return TRUE;
}

void CBalloonHelp::SetIcon(HICON hIcon)
{
    // The old image goes first, so a null or unreadable icon leaves the list empty and DrawHeader
    // reserves no room for one.
    m_ilIcon.DeleteImageList();
    ICONINFO info = {};
    if (hIcon && ::GetIconInfo(hIcon, &info)) {
        BITMAP bm = {};
        ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
        // A monochrome icon has no colour bitmap, and its mask holds two halves one above the
        // other: a mask 64 high belongs to an icon 32 high.
        const int height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
        if (m_ilIcon.Create(bm.bmWidth, height, ILC_COLOR24 | ILC_MASK, 1, 0)) {
            if (info.hbmColor)
                m_ilIcon.Add(CBitmap::FromHandle(info.hbmColor), CBitmap::FromHandle(info.hbmMask));
            else
                m_ilIcon.Add(hIcon);
        }
        // GetIconInfo creates both bitmaps for its caller, so they must be deleted here or each
        // call would leak them. The icon itself is not destroyed.
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
    }
    if (m_hWnd)
        PositionWindow();
}

void CBalloonHelp::SetAnchorPoint(CPoint ptAnchor, CWnd* pWndAnchor)
{
    // With an anchor window the point is in that window's client coordinates, without one in
    // screen coordinates. It is stored unconverted, so AnchorOnScreen gives the right place after
    // the window has moved.
    m_ptAnchor = ptAnchor;
    m_hwndAnchor = pWndAnchor ? pWndAnchor->GetSafeHwnd() : nullptr;
    if (m_hwndAnchor) {
        BalloonHooks::Add(BalloonHooks::AnchorMoves(), WH_CALLWNDPROCRET, &BalloonHooks::CallWndRetProc, this);
        m_bAnchorHook = TRUE;
    } else if (m_bAnchorHook) {
        // A bare screen point has no window to follow, so the balloon leaves the hook's list.
        BalloonHooks::Remove(BalloonHooks::AnchorMoves(), this);
        m_bAnchorHook = FALSE;
    }
    if (m_hWnd)
        PositionWindow();
}

void CBalloonHelp::SetTimeout(UINT unTimeout)
{
    m_unTimeout = unTimeout;
    // Without a window only the value is kept; ShowBalloon starts the timer from it later.
    if (!m_hWnd)
        return;
    // Setting a timer under the same id replaces the running one, so the count starts again from
    // now. Zero stops it, and the balloon then stays until something else closes it.
    if (unTimeout)
        m_unTimerClose = CWnd::SetTimer(kTimerClose, unTimeout);
    else {
        KillTimer(kTimerClose);
        m_unTimerClose = 0;
    }
}

void CBalloonHelp::Hide()
{
    if (!m_hWnd)
        return;
    // With delayed closing the first request does not close. It clears the delay and mouse bits
    // and starts the timer, and the next request closes: with a timeout of 3000, a click leaves
    // the balloon up for three more seconds. With a timeout of 0 no timer starts, and the balloon
    // waits for another request.
    if (m_unOptions & unDELAY_CLOSE) {
        m_unOptions &= ~(unCLOSE_ON_ANY_MOUSE | unDELAY_CLOSE);
        SetTimeout(m_unTimeout);
        return;
    }
    if (!(m_unOptions & unDISABLE_FADEOUT) && m_fnAnimateWindow)
        m_fnAnimateWindow(m_hWnd, kFadeMs, AW_HIDE | AW_BLEND);
    else
        ShowWindow(SW_HIDE);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // No member may be touched after this call: destroying the window leads to PostNcDestroy,
    // which may delete the object. Callers of Hide return straight away for the same reason.
    DestroyWindow();
}

void CBalloonHelp::ShowBalloon()
{
    // AW_BLEND without AW_HIDE fades the window in; Hide adds AW_HIDE for the way out.
    if (!(m_unOptions & unDISABLE_FADEIN) && m_fnAnimateWindow)
        m_fnAnimateWindow(m_hWnd, kFadeMs, AW_BLEND);
    else
        ShowWindow(SW_SHOWNOACTIVATE);
    // The window may be shown already even when the animation failed.
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
    // With delayed closing the timer is not started here but by the first close request, in Hide.
    if (!(m_unOptions & unDELAY_CLOSE) && m_unTimeout)
        SetTimeout(m_unTimeout);
}

CRect CBalloonHelp::GetScreenArea()
{
    // The work area of the anchor's monitor is looked up once and kept, so wrapping, placing and
    // the choice of the tail's side all use the same rectangle. An anchor off every monitor gets
    // the nearest one.
    if (m_screenRect.IsRectEmpty()) {
        MONITORINFO info = {};
        info.cbSize = sizeof info;
        if (::GetMonitorInfoW(::MonitorFromPoint(AnchorOnScreen(), MONITOR_DEFAULTTONEAREST), &info))
            m_screenRect = info.rcWork;
        else
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_screenRect, 0);
    }
    return m_screenRect;
}

CPoint CBalloonHelp::AnchorOnScreen() const
{
    CPoint pt = m_ptAnchor;
    if (m_hwndAnchor && ::IsWindow(m_hwndAnchor))
        ::ClientToScreen(m_hwndAnchor, &pt);
    return pt;
}

BOOL CBalloonHelp::IsUpperHalf()
{
    const CRect area = GetScreenArea();
    // An anchor in the upper half gets the balloon below it, with the tail on top. For an area
    // from 0 to 1040, y 519 counts as upper and 520 as lower. PositionWindow and OnNcCalcSize both
    // ask here, and must agree on where the tail's band lies.
    return AnchorOnScreen().y < area.top + area.Height() / 2;
}

CRect CBalloonHelp::CloseButtonRect() const
{
    // This is the corner where DrawHeader paints the button. The two must change together, or
    // clicks would miss the picture.
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const int cx = ::GetSystemMetrics(SM_CXSIZE);
    const int cy = ::GetSystemMetrics(SM_CYSIZE);
    return CRect(client.right - cx, client.top, client.right, client.top + cy);
}

// Lays icon, title and close button out in one row and returns its size, drawing only when bDraw
// is set. Widths and gaps add up while the tallest item sets the height: a 32 by 32 icon, a 20 by
// 20 button and a 100 by 16 title give 32 + 8 + 20 + 8 + 100 = 168 by 32. Meanwhile client shrinks
// from both sides to the space left for the title.
CSize CBalloonHelp::DrawHeader(CDC* pDC, BOOL bDraw)
{
    CSize size(0, 0);
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);

    if (m_ilIcon.GetSafeHandle()) {
        IMAGEINFO info = {};
        m_ilIcon.GetImageInfo(0, &info);
        const CRect image(info.rcImage);
        size.cx += image.Width();
        size.cy = std::max<LONG>(size.cy, image.Height());
        if (bDraw)
            m_ilIcon.Draw(pDC, 0, client.TopLeft(), ILD_NORMAL);
        client.left += image.Width();
    }

    if (m_unOptions & unSHOW_CLOSE_BUTTON) {
        if (size.cx > 0)
            size.cx += kGap;
        const int cx = ::GetSystemMetrics(SM_CXSIZE);
        const int cy = ::GetSystemMetrics(SM_CYSIZE);
        size.cx += cx;
        size.cy = std::max(size.cy, (LONG)cy);
        if (bDraw) {
            CRect button(client.right - cx, client.top, client.right, client.top + cy);
            UINT state = DFCS_CAPTIONCLOSE | DFCS_FLAT;
            // The close state is 0 at rest, 1 with the pointer over the button and 2 while it is
            // pressed.
            if (m_nCloseState == 1)
                state |= DFCS_HOT;
            else if (m_nCloseState == 2)
                state |= DFCS_PUSHED;
            ::DrawFrameControl(pDC->GetSafeHdc(), &button, DFC_CAPTION, state);
        }
        client.right -= cx;
    }

    CString title;
    if (m_hWnd)
        GetWindowText(title);
    if (!title.IsEmpty()) {
        HGDIOBJ old = ::SelectObject(pDC->GetSafeHdc(), (HFONT)m_fontTitle);
        if (size.cx > 0)
            size.cx += kGap;
        CRect measure(0, 0, 0, 0);
        ::DrawTextW(pDC->GetSafeHdc(), title, title.GetLength(), &measure,
                    DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        size.cx += measure.Width();
        size.cy = std::max<LONG>(size.cy, measure.Height());
        if (bDraw) {
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(m_crForeground);
            ::DrawTextW(pDC->GetSafeHdc(), title, title.GetLength(), &client,
                        DT_CENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        }
        ::SelectObject(pDC->GetSafeHdc(), old);
    }
    return size;
}

CSize CBalloonHelp::DrawContent(CDC* pDC, int nTop, BOOL bDraw)
{
    if (m_strContent.IsEmpty())
        return CSize(0, 0);
    // A single tab anywhere turns the whole text into a table of keys and meanings.
    if (m_strContent.Find(L'\t') >= 0)
        return DrawColumns(pDC, nTop, bDraw);
    // Text wraps at half the screen area's width, so an area 1920 wide wraps at 960. The rectangle
    // starts with no height; the measuring call sets it, and the drawing call needs it, since
    // DrawText clips to its rectangle.
    CRect text(0, nTop, GetScreenArea().Width() / 2, nTop);
    HGDIOBJ old = ::SelectObject(pDC->GetSafeHdc(), (HFONT)m_fontContent);
    const UINT format = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    ::DrawTextW(pDC->GetSafeHdc(), m_strContent, m_strContent.GetLength(), &text, format | DT_CALCRECT);
    if (bDraw) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_crForeground);
        ::DrawTextW(pDC->GetSafeHdc(), m_strContent, m_strContent.GetLength(), &text, format);
    }
    ::SelectObject(pDC->GetSafeHdc(), old);
    return text.Size();
}

// Tab stops fall every eight average characters: with a proportional font a
// key a little wider than another jumps to the next stop, and the meanings
// stand in no column. The keys get a column as wide as the widest of them;
// a run of tabs is one separator.
CSize CBalloonHelp::DrawColumns(CDC* pDC, int nTop, BOOL bDraw)
{
    HDC hDC = pDC->GetSafeHdc();
    HGDIOBJ old = ::SelectObject(hDC, (HFONT)m_fontContent);
    struct Row
    {
        CString key, meaning;
    };
    std::vector<Row> rows;
    // Splits the text at newlines. For "a\tb\nc", of length 5, the rows start at 0 and 4, and
    // start then becomes 6 and ends the loop. Because of the <=, a final newline yields one more,
    // empty row.
    for (int start = 0; start <= m_strContent.GetLength();) {
        int end = m_strContent.Find(L'\n', start);
        if (end < 0)
            end = m_strContent.GetLength();
        const CString line = m_strContent.Mid(start, end - start);
        Row row;
        const int tab = line.Find(L'\t');
        // A line without a tab is all key and has no meaning. "Ctrl+Z\t\tUndo" gives the key
        // "Ctrl+Z" and, with both tabs skipped, the meaning "Undo".
        row.key = tab < 0 ? line : line.Left(tab);
        int after = tab < 0 ? line.GetLength() : tab;
        while (after < line.GetLength() && line[after] == L'\t')
            ++after;
        row.meaning = line.Mid(after);
        rows.push_back(row);
        start = end + 1;
    }
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hDC, &tm);
    int keyWidth = 0;
    for (const Row& row : rows) {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32W(hDC, row.key, row.key.GetLength(), &extent);
        keyWidth = std::max(keyWidth, static_cast<int>(extent.cx));
    }
    const int column = keyWidth + 2 * tm.tmAveCharWidth;
    // Key and meaning together fill half the screen area. With an area 1920 wide, keys up to 90
    // and an average character of 6, the column is 102 and the meanings wrap at 858. The floor of
    // 20 characters, here 120, keeps very long keys from squeezing the meanings to nothing.
    const int meaningWidth = std::max(GetScreenArea().Width() / 2 - column, 20 * static_cast<int>(tm.tmAveCharWidth));
    const UINT format = DT_WORDBREAK | DT_NOPREFIX;
    if (bDraw) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_crForeground);
    }
    int width = 0, y = nTop;
    for (const Row& row : rows) {
        CRect meaning(column, y, column + meaningWidth, y);
        if (!row.meaning.IsEmpty())
            ::DrawTextW(hDC, row.meaning, row.meaning.GetLength(), &meaning, format | DT_CALCRECT);
        // A row is at least one text line high, so a row with no meaning still has room for its
        // key, and an empty line stays visible as a gap.
        const int height = std::max(static_cast<int>(meaning.Height()), static_cast<int>(tm.tmHeight));
        if (bDraw) {
            CRect key(0, y, column, y + height);
            ::DrawTextW(hDC, row.key, row.key.GetLength(), &key, DT_SINGLELINE | DT_NOPREFIX);
            if (!row.meaning.IsEmpty())
                ::DrawTextW(hDC, row.meaning, row.meaning.GetLength(), &meaning, format);
        }
        // A row without a meaning counts only as wide as the widest key, leaving out the gap
        // between the columns.
        width = std::max(width, row.meaning.IsEmpty() ? keyWidth : static_cast<int>(meaning.right));
        y += height;
    }
    ::SelectObject(hDC, old);
    // y began at nTop, so the difference is the height of the rows alone, as CalcWindowSize
    // expects when it adds the header itself.
    return CSize(width, y - nTop);
}

CSize CBalloonHelp::CalcWindowSize()
{
    CClientDC dc(this);
    const CSize header = DrawHeader(&dc, FALSE);
    // The content starts one gap below the header, exactly as DrawClient places it. If they
    // differed, the window would be too small or too large for its text.
    const CSize content = DrawContent(&dc, header.cy + kGap, FALSE);
    // The border counts on both sides, the tail's band once. A header of 168 by 32 over content of
    // 300 by 60 gives a window of 316 by 136.
    return CSize(std::max(header.cx, content.cx) + 2 * kBorder,
                 header.cy + content.cy + kGap + 2 * kBorder + kTailHeight);
}

void CBalloonHelp::PositionWindow()
{
    if (!m_hWnd)
        return;
    const CSize size = CalcWindowSize();
    const int W = size.cx;
    const int H = size.cy;
    const CRect area = GetScreenArea();
    const CPoint anchor = AnchorOnScreen();
    const bool upper = IsUpperHalf() != FALSE;
    const bool right = anchor.x >= area.left + area.Width() / 2;

    // The tail's base is 20 wide and its tip stands straight above or below corner b. For W = 316,
    // d is 74: an anchor in the left half gets a base from 74 to 94 with the tip at 74, one in the
    // right half a base from 222 to 242 with the tip at 242, so the body reaches towards the
    // middle of the screen.
    const int d = (W - 20) / 4;
    const int a = right ? 3 * d : d + 20;
    const int b = right ? 3 * d + 20 : d;
    CRect body;
    POINT tail[3];
    // The body leaves the tail's band free, while the base of the tail reaches just inside the
    // body, so the two shapes join without a seam.
    if (upper) {
        body.SetRect(0, kTailHeight, W, H);
        tail[0] = {a, 21};
        tail[1] = {b, 21};
        tail[2] = {b, 1};
    } else {
        body.SetRect(0, 0, W, H - kTailHeight);
        tail[0] = {a, H - 22};
        tail[1] = {b, H - 22};
        tail[2] = {b, H - 2};
    }
    // Keeps the tail 8 pixels from either side of a narrow balloon: for W = 40, d is 5 and a tip
    // at 5 moves to 8.
    for (POINT& p : tail)
        p.x = std::min(std::max(p.x, (LONG)8), (LONG)(W - 8));

    // Puts the window where the tip of the tail meets the anchor.
    int left = anchor.x - tail[2].x;
    int top = anchor.y - tail[2].y;
    // Kept on the screen area; the tip follows a sideways push so that it
    // still touches the anchor.
    if (left < area.left) {
        // With the anchor at x 30, the tip at 74 and the area starting at 0, left would be -44.
        // The window moves to 0 and the tip to 74 - 44 = 30, still on the anchor.
        tail[2].x -= area.left - left;
        left = area.left;
    } else if (left + W >= area.right) {
        const int shift = left + W - area.right;
        tail[2].x += shift;
        left -= shift;
    }
    // Only the body has to stay inside the area, so the window may overhang it at the top or
    // bottom by the height of the tail's band.
    if (top + kTailHeight < area.top)
        top += area.top - (top + kTailHeight);
    else if (top + H - kTailHeight >= area.bottom)
        top = area.bottom - H + kTailHeight;

    CRgn region, round;
    region.CreatePolygonRgn(tail, 3, ALTERNATE);
    round.CreateRoundRectRgn(body.left, body.top, body.right, body.bottom, kCornerEllipse, kCornerEllipse);
    region.CombineRgn(&region, &round, RGN_OR);

    // The tail's band may have changed sides: the frame is computed again.
    SetWindowPos(nullptr, left, top, W, H, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The region is replaced and the window repainted only when the shape has changed, so a
    // balloon that merely follows its anchor window moves without flicker.
    if (!m_rgnComplete.GetSafeHandle() || !m_rgnComplete.EqualRgn(&region)) {
        if (!m_rgnComplete.GetSafeHandle())
            m_rgnComplete.CreateRectRgn(0, 0, 0, 0);
        // This copy stays with the object: DrawNonClient traces the outline along it, and the next
        // call compares against it.
        m_rgnComplete.CopyRgn(&region);
        // The window owns the region it is given: hand it a copy.
        HRGN given = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(given, region, nullptr, RGN_COPY);
        ::SetWindowRgn(m_hWnd, given, TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME);
    }
}

void CBalloonHelp::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    // The rectangle comes in as the whole window and goes out as the client area. What is taken
    // off must equal what CalcWindowSize added: 316 by 136 leaves 300 by 100, which is the header,
    // the gap and the content.
    RECT& r = lpncsp->rgrc[0];
    ::InflateRect(&r, -kBorder, -kBorder);
    if (IsUpperHalf())
        r.top += kTailHeight;
    else
        r.bottom -= kTailHeight;
}

LRESULT CBalloonHelp::OnNcHitTest(CPoint /*point*/)
{
    // Border and tail count as client area too, so clicks on them arrive as ordinary client
    // messages, with points that may lie outside the client rectangle.
    return HTCLIENT;
}

BOOL CBalloonHelp::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, m_crBackground);
    return TRUE;
}

void CBalloonHelp::DrawNonClient(CDC* pDC)
{
    CRect window, client;
    GetWindowRect(&window);
    ScreenToClient(&window);
    GetClientRect(&client);
    // Shifts both rectangles to window coordinates, where the window's corner is 0, 0. With the
    // tail on top the window starts at -8, -28 in client coordinates, so the client area moves to
    // 8, 28. The client goes first because the next line resets window's own offset to zero.
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);

    HDC dc = pDC->GetSafeHdc();
    // The client area is cut out for the fill only, so that text already painted survives;
    // restoring the context lifts the clipping before the outline is drawn.
    const int saved = ::SaveDC(dc);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    HBRUSH background = ::CreateSolidBrush(m_crBackground);
    ::FillRect(dc, &window, background);
    ::DeleteObject(background);
    ::RestoreDC(dc, saved);

    if (!m_rgnComplete.GetSafeHandle())
        return;
    if (m_unOptions & unSHOW_INNER_SHADOW) {
        // Lightens the background: a channel of 255 stays 255, and 0 becomes 170.
        const COLORREF light =
            RGB(GetRValue(m_crBackground) / 3 + 170, GetGValue(m_crBackground) / 3 + 170,
                GetBValue(m_crBackground) / 3 + 170);
        // Mixes one third of the text colour with two thirds of the background: black on white
        // gives 170 in each channel.
        const COLORREF middle = RGB(GetRValue(m_crForeground) / 3 + 2 * (GetRValue(m_crBackground) / 3),
                                    GetGValue(m_crForeground) / 3 + 2 * (GetGValue(m_crBackground) / 3),
                                    GetBValue(m_crForeground) / 3 + 2 * (GetBValue(m_crBackground) / 3));
        HBRUSH lightBrush = ::CreateSolidBrush(light);
        HBRUSH middleBrush = ::CreateSolidBrush(middle);
        // The light edge is drawn one pixel to the lower right, the darker one a pixel to the
        // upper left. The shifts of 1, -2 and 1 add up to nothing, so the stored region ends where
        // it began, as the outline and PositionWindow's comparison need.
        m_rgnComplete.OffsetRgn(1, 1);
        ::FrameRgn(dc, m_rgnComplete, lightBrush, 2, 2);
        m_rgnComplete.OffsetRgn(-2, -2);
        ::FrameRgn(dc, m_rgnComplete, middleBrush, 2, 2);
        m_rgnComplete.OffsetRgn(1, 1);
        ::DeleteObject(lightBrush);
        ::DeleteObject(middleBrush);
    }
    // Drawn last, so that the outline lies over the shading.
    HBRUSH outline = ::CreateSolidBrush(m_crForeground);
    ::FrameRgn(dc, m_rgnComplete, outline, 1, 1);
    ::DeleteObject(outline);
}

void CBalloonHelp::DrawClient(CDC* pDC)
{
    const CSize header = DrawHeader(pDC, TRUE);
    DrawContent(pDC, header.cy + kGap, TRUE);
}

void CBalloonHelp::OnNcPaint()
{
    CWindowDC dc(this);
    DrawNonClient(&dc);
}

void CBalloonHelp::OnPaint()
{
    CPaintDC dc(this);
    DrawClient(&dc);
}

// AnimateWindow has the window draw itself through WM_PRINT during a fade, so the frame and the
// client area must both be able to paint into a context handed to them.
LRESULT CBalloonHelp::OnPrint(WPARAM wParam, LPARAM lParam)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (lParam & PRF_NONCLIENT)
        DrawNonClient(pDC);
    if (lParam & (PRF_CLIENT | PRF_ERASEBKGND))
        OnPrintClient(wParam, lParam);
    return 0;
}

LRESULT CBalloonHelp::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (lParam & PRF_ERASEBKGND)
        OnEraseBkgnd(pDC);
    if (lParam & PRF_CLIENT)
        DrawClient(pDC);
    return 0;
}

void CBalloonHelp::SetCloseState(int state)
{
    // Mouse movement calls this constantly; leaving early spares a repaint of the button when
    // nothing has changed.
    if (m_nCloseState == state)
        return;
    m_nCloseState = state;
    CRect button = CloseButtonRect();
    InvalidateRect(&button);
}

void CBalloonHelp::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_unOptions & unSHOW_CLOSE_BUTTON) {
        const bool over = CloseButtonRect().PtInRect(point) != FALSE;
        // A pressed button stays pressed until the release, even while the pointer wanders off it.
        if (m_nCloseState != 2)
            SetCloseState(over ? 1 : 0);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CBalloonHelp::OnLButtonDown(UINT nFlags, CPoint point)
{
    if ((m_unOptions & unSHOW_CLOSE_BUTTON) && CloseButtonRect().PtInRect(point)) {
        SetCloseState(2);
        // The capture brings the release here even when it happens outside the balloon; otherwise
        // the button could stay drawn as pressed.
        SetCapture();
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CBalloonHelp::OnLButtonUp(UINT nFlags, CPoint point)
{
    if ((m_unOptions & unSHOW_CLOSE_BUTTON) && m_nCloseState == 2) {
        SetCloseState(0);
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        // Letting go away from the button cancels the press. The state and capture are already
        // reset, because Hide may delete this object.
        if (CloseButtonRect().PtInRect(point))
            Hide();
        return;
    }
    CRect client;
    GetClientRect(&client);
    // With a link set, releasing the left button anywhere in the client area opens it and closes
    // the balloon; without one the click gets the default handling.
    if (!m_strURL.IsEmpty() && client.PtInRect(point)) {
        ::ShellExecuteW(nullptr, nullptr, m_strURL, nullptr, nullptr, SW_SHOWNORMAL);
        Hide();
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CBalloonHelp::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerClose) {
        Hide();
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

void CBalloonHelp::OnClose()
{
    // Closing goes through Hide rather than straight to destruction, so the delay and the fade
    // also apply to the WM_CLOSE messages the hooks post.
    Hide();
}

void CBalloonHelp::OnDestroy()
{
    // The hooks are dropped with the window and not only in the destructor, since the object may
    // outlive its window.
    BalloonHooks::Remove(BalloonHooks::Keyboard(), this);
    BalloonHooks::Remove(BalloonHooks::Mouse(), this);
    BalloonHooks::Remove(BalloonHooks::AnchorMoves(), this);
    m_bKeyboardHook = m_bMouseHook = m_bAnchorHook = FALSE;
    if (m_unTimerClose)
        KillTimer(kTimerClose);
    m_unTimerClose = 0;
    CWnd::OnDestroy();
}

void CBalloonHelp::PostNcDestroy()
{
    // The window is finished with the object by now, so it can be deleted. An object with this
    // option must have been made with new, and its owner must not use or delete it after closing.
    if (m_unOptions & unDELETE_THIS_ON_CLOSE)
        delete this;
}

// Runs inside the hook for the thread's mouse messages. It only posts WM_CLOSE, so that the
// balloon is destroyed, and perhaps deleted, after the hook has returned.
void CBalloonHelp::OnMouseHook(UINT message, POINT pt)
{
    if (!m_hWnd)
        return;
    UINT bit = 0;
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        // Movement counts on each axis by itself and must exceed the distance: with 3 pixels and
        // an origin at x 100, 103 keeps the balloon and 104 closes it.
        if ((m_unOptions & unCLOSE_ON_MOUSE_MOVE)
            && (std::abs(pt.x - m_ptMouseOrig.x) > m_nHoverDistance
                || std::abs(pt.y - m_ptMouseOrig.y) > m_nHoverDistance))
            PostMessage(WM_CLOSE);
        return;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        bit = unCLOSE_ON_LBUTTON_UP;
        break;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP:
        bit = unCLOSE_ON_MBUTTON_UP;
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        bit = unCLOSE_ON_RBUTTON_UP;
        break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        bit = unCLOSE_ON_LBUTTON_DOWN;
        break;
    case WM_MBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        bit = unCLOSE_ON_MBUTTON_DOWN;
        break;
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        bit = unCLOSE_ON_RBUTTON_DOWN;
        break;
    default:
        return;
    }
    // The options are read afresh for each message: once Hide has cleared the mouse bits for a
    // delayed close, further clicks no longer cut the delay short.
    if (m_unOptions & bit)
        PostMessage(WM_CLOSE);
}

void CBalloonHelp::OnKeyboardHook()
{
    if (m_hWnd)
        PostMessage(WM_CLOSE);
}

void CBalloonHelp::OnAnchorMoved(HWND hwnd)
{
    // The hook reports every window of the thread that moves, including the balloon when
    // PositionWindow moves it; only the anchor window's own move counts, or placing the balloon
    // would trigger itself again.
    if (m_hWnd && hwnd == m_hwndAnchor)
        PositionWindow();
}
