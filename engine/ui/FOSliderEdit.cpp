/*
 * Keeps one number in step between an edit box, a button drawn in its frame and a popup slider.
 * The box's WindowProc reserves the button strip, turns clicks and keys into OpenSlider, and takes
 * back typed text that is not a number in range. The slider reports each change and its closing to
 * the box, which updates its own state and passes the message on to its parent with its control
 * id. m_nValue holds the last accepted number, and m_bShowing marks text written by the code, so
 * that it is not taken for typing.
 */
#include "engine/ui/FOSliderEdit.h"

#include "framework/DC.h"
#include "framework/String.h"

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <cwctype>
#include <cwchar>

IMPLEMENT_DYNAMIC(CFOSliderEdit, CEdit)
IMPLEMENT_DYNAMIC(CFOPopupSliderWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOSliderEdit, CEdit)
    ON_CONTROL_REFLECT(EN_UPDATE, &CFOSliderEdit::OnTextUpdate)
END_MESSAGE_MAP()

namespace {
// The text as a whole decimal number (an optional sign, then digits).
bool ParseNumber(const CString& s, int& n)
{
    const wchar_t* p = s;
    if (*p == 0)
        return false;
    wchar_t* end = nullptr;
    // An overflowing number is pinned to the limit of long, so with a range of 0 to 100 the text
    // 99999999999 counts as too large, not as unreadable.
    const long v = std::wcstol(p, &end, 10);
    // The scan must end at the terminator: "12a" stops at the a and fails, and a lone sign has no
    // digits, so end stays at p.
    if (end == p || *end != 0 || v < INT_MIN || v > INT_MAX)
        return false;
    // wcstol also takes leading blanks; a typed number has none.
    if (std::iswspace(*p))
        return false;
    // n is written only on success; OpenSlider relies on this to keep its fallback number.
    n = static_cast<int>(v);
    return true;
}
} // namespace

// --- the edit box ---

CFOSliderEdit::CFOSliderEdit()
    : m_nMin(0), m_nMax(100), m_bTracking(FALSE), m_nValue(0), m_nButtonState(0), m_rcButton(0, 0, 0, 0),
      m_bShowing(FALSE), m_pSlider(nullptr)
{
}

BOOL CFOSliderEdit::Attach(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr || ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID)) == nullptr)
        return FALSE;
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    // The control laid out its frame before it was subclassed, so it has to do so again to make
    // room for the button.
    RecalcFrame();
    return TRUE;
}

BOOL CFOSliderEdit::Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    if (!CreateEx(dwExStyle, L"EDIT", L"", dwStyle, rect, pParent, nID))
        return FALSE;
    RecalcFrame();
    if (pParent)
        SendMessage(WM_SETFONT, pParent->SendMessage(WM_GETFONT), TRUE);
    return TRUE;
}

void CFOSliderEdit::RecalcFrame()
{
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, the one place where m_rcButton is worked
    // out; position, size and order stay as they are.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFOSliderEdit::SetValue(int nValue)
{
    if (nValue < m_nMin || nValue > m_nMax)
        return;
    m_nValue = nValue;
    ShowValue(nValue);
}

void CFOSliderEdit::ShowValue(int nValue)
{
    CString s;
    s.Format(L"%d", nValue);
    // SetWindowText raises EN_UPDATE before it returns, and the flag makes OnTextUpdate ignore it.
    // Without it the parent would be told of numbers it set itself.
    m_bShowing = TRUE;
    SetWindowText(s);
    m_bShowing = FALSE;
}

void CFOSliderEdit::OnInvalidInput()
{
    ::MessageBeep(MB_OK);
}

void CFOSliderEdit::PaintButton(int nState)
{
    // The state is kept even when nothing can be drawn yet, since the next WM_NCPAINT draws from
    // it.
    m_nButtonState = nState;
    if (m_hWnd == nullptr || m_rcButton.IsRectEmpty())
        return;
    // The button lies outside the client area, so it needs a window DC, whose origin matches the
    // window coordinates of m_rcButton.
    CWindowDC dc(this);
    CRect rc = m_rcButton;
    UINT nFlags = DFCS_SCROLLDOWN;
    if (nState == 1)
        nFlags |= DFCS_PUSHED;
    if (nState == 2 || !IsWindowEnabled())
        nFlags |= DFCS_INACTIVE;
    dc.DrawFrameControl(&rc, DFC_SCROLL, nFlags);
}

BOOL CFOSliderEdit::IsOverButton(CPoint ptScreen) const
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rc = m_rcButton;
    rc.OffsetRect(rcWindow.TopLeft());
    return rc.PtInRect(ptScreen);
}

// Runs on each EN_UPDATE, while the typed key is still being handled in WM_CHAR. A number in range
// is stored and sent to the parent at once; unreadable text, such as a lone sign, is passed over
// in silence, and WM_CHAR decides whether it may stay.
void CFOSliderEdit::OnTextUpdate()
{
    if (m_bShowing)
        return;
    CString s;
    GetWindowText(s);
    int n = 0;
    if (!ParseNumber(s, n))
        return;
    if (n < m_nMin || n > m_nMax)
    {
        OnInvalidInput();
        return;
    }
    m_nValue = n;
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(FO_MSG_SLIDER_CHANGED, static_cast<WPARAM>(n), GetDlgCtrlID());
}

void CFOSliderEdit::OpenSlider()
{
    if (m_pSlider)
        return;
    CString s;
    GetWindowText(s);
    // Text that does not parse leaves n at the last accepted number.
    int n = m_nValue;
    ParseNumber(s, n);
    // With a range of 0 to 100, a text of 150 opens the slider at 100 and the box is rewritten to
    // match.
    const int nClamped = std::min(std::max(n, m_nMin), m_nMax);
    m_nValue = nClamped;
    if (nClamped != n)
        ShowValue(nClamped);
    PaintButton(1);
    CRect rc;
    GetWindowRect(&rc);
    CFOPopupSliderWnd* pSlider = new CFOPopupSliderWnd;
    // Set before Create, which moves focus and capture, so that a request arriving meanwhile finds
    // the slider already open.
    m_pSlider = pSlider;
    if (!pSlider->Create(this, CPoint(rc.right, rc.bottom), m_nValue, m_nMin, m_nMax))
    {
        delete pSlider;
        m_pSlider = nullptr;
        PaintButton(0);
    }
}

LRESULT CFOSliderEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCCALCSIZE:
    {
        RECT* pRect = reinterpret_cast<RECT*>(lParam); // the first rectangle either way
        // Copied before the base class overwrites the rectangle with the client area; the window's
        // corner is needed below to get window coordinates.
        const CRect rcWindow = *pRect;
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
        // The button takes the right end of the client area. With the window at left 100, a client
        // right edge of 298 and a scroll bar width of 17, it spans 281 to 298, kept as 181 to 198,
        // and the client area then ends at 281.
        CRect rc(pRect->right - cx, pRect->top, pRect->right, pRect->bottom);
        rc.NormalizeRect();
        rc.OffsetRect(-rcWindow.left, -rcWindow.top);
        m_rcButton = rc;
        pRect->right -= cx;
        return lResult;
    }
    case WM_NCPAINT:
    {
        // The base class draws the frame first, or it would paint over the button.
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        PaintButton(m_nButtonState);
        return lResult;
    }
    case WM_ENABLE:
    {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        PaintButton(wParam ? 0 : 2);
        return lResult;
    }
    case WM_MOVE:
    case WM_SIZE:
    {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE)
            RecalcFrame();
        return lResult;
    }
    case WM_NCHITTEST:
    {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        // The casts to short keep the sign: screen coordinates are negative on a monitor left of
        // or above the primary one.
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        // The strip cut from the client area belongs to no known part of the frame. Calling it a
        // border makes Windows send WM_NCLBUTTONDOWN for a press there.
        if (lResult == HTNOWHERE && IsOverButton(pt))
            return HTBORDER;
        return lResult;
    }
    case WM_NCLBUTTONDOWN:
    {
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (IsOverButton(pt))
        {
            // With the capture, the moves and the release arrive as client messages wherever the
            // pointer goes, which is why those cases convert to screen coordinates before testing
            // the button.
            SetCapture();
            m_bTracking = TRUE;
            SetFocus();
            PaintButton(1);
            return 0;
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (m_bTracking)
        {
            CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            ClientToScreen(&pt);
            const int nState = IsOverButton(pt) ? 1 : 0;
            // Redraws only when the pointer crosses the button's edge, not at each move.
            if (nState != m_nButtonState)
                PaintButton(nState);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (m_bTracking)
        {
            CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            ClientToScreen(&pt);
            ::ReleaseCapture();
            // Tracking and capture end before OpenSlider, because the slider takes the capture for
            // itself and must not lose it again here.
            m_bTracking = FALSE;
            PaintButton(0);
            if (IsOverButton(pt))
                OpenSlider();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    {
        CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ClientToScreen(&pt);
        if (IsOverButton(pt))
        {
            OpenSlider();
            return 0;
        }
        break;
    }
    case WM_CANCELMODE:
        if (m_bTracking)
        {
            ::ReleaseCapture();
            m_bTracking = FALSE;
            if (m_nButtonState == 1)
            {
                PaintButton(0);
                if (CWnd* pParent = GetParent())
                {
                    CRect rc;
                    GetWindowRect(&rc);
                    pParent->ScreenToClient(&rc);
                    pParent->RedrawWindow(&rc, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
                }
            }
        }
        break;
    case WM_KEYDOWN:
    {
        const bool bCtrl = ::GetKeyState(VK_CONTROL) < 0;
        // Alt+F4 comes as WM_SYSKEYDOWN, so it does not open the slider and keeps its usual
        // meaning.
        if (wParam == VK_F4 || (bCtrl && (wParam == VK_OEM_PERIOD || wParam == VK_DECIMAL)))
        {
            OpenSlider();
            return 0;
        }
        break;
    }
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN)
        {
            OpenSlider();
            return 0;
        }
        break;
    case WM_CHAR:
    {
        // A space is swallowed before the edit control sees it, so it cannot replace the selected
        // number.
        if (wParam == VK_SPACE)
            return 0;
        // Read before the base class runs, since OnTextUpdate may change m_nValue during that
        // call. With a maximum of 100, typing 150 stores 1, then 15; the last 0 is refused and 15
        // comes back.
        const int nOld = m_nValue;
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        CString s;
        GetWindowText(s);
        int n = 0;
        if (s == L"+" || s == L"-" || (ParseNumber(s, n) && n >= m_nMin && n <= m_nMax))
            return lResult;
        // Not a number or out of range: the last good number comes back and
        // the rest of what was typed is dropped.
        m_nValue = nOld;
        ShowValue(nOld);
        SetSel(0, -1);
        SendMessage(EM_SCROLLCARET);
        MSG msg;
        // The whole number is now selected, so characters still queued from fast typing would
        // replace it.
        while (::PeekMessageW(&msg, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE))
        {
        }
        return lResult;
    }
    case WM_SETFOCUS:
    {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        SetSel(0, -1);
        SendMessage(EM_SCROLLCARET);
        return lResult;
    }
    case FO_MSG_SLIDER_CHANGED:
        // Stored before the parent is told, so that GetValue already gives the new number in the
        // parent's handler.
        m_nValue = static_cast<int>(wParam);
        ShowValue(m_nValue);
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(FO_MSG_SLIDER_CHANGED, wParam, GetDlgCtrlID());
        return 0;
    case FO_MSG_SLIDER_CLOSED:
        // Cleared before the parent is told and before the slider deletes itself, so no pointer to
        // it is left behind.
        m_pSlider = nullptr;
        PaintButton(0);
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(FO_MSG_SLIDER_CLOSED, wParam, GetDlgCtrlID());
        return 0;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

// --- the slider ---

CFOPopupSliderWnd::CFOPopupSliderWnd()
    : m_nStep(1), m_pOwner(nullptr), m_nThumb(0), m_nValue(0), m_nMin(0), m_nMax(0), m_hBlackPen(nullptr),
      m_hGreyPen(nullptr), m_bClosing(FALSE)
{
}

int CFOPopupSliderWnd::ThumbOffset(int nValue, int nMin, int nMax)
{
    const int nRange = std::abs(nMax - nMin);
    if (nRange == 0)
        return 0; // an empty range has its thumb at the start
    // The thumb travels 126 pixels, from x 12 to 138: in a range of 0 to 100 the value 50 gives 50
    // * 126 / 100 = 63. The product is taken in long long so that large values do not overflow it.
    return static_cast<int>(static_cast<long long>(nValue - nMin) * 126 / nRange);
}

BOOL CFOPopupSliderWnd::Create(CFOSliderEdit* pOwner, CPoint ptTopRight, int nValue, int nMin, int nMax)
{
    // The fields and pens are set before CreateEx because the window is created visible and may
    // paint from them straight away.
    m_pOwner = pOwner;
    m_nMin = nMin;
    m_nMax = nMax;
    m_nValue = std::min(std::max(nValue, std::min(nMin, nMax)), std::max(nMin, nMax));
    m_nThumb = ThumbOffset(m_nValue, nMin, nMax);
    m_hBlackPen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_hGreyPen = ::CreatePen(PS_SOLID, 1, RGB(102, 102, 102));
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC | CS_HREDRAW | CS_VREDRAW,
                                            ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, lpszClass, L"", WS_POPUP | WS_VISIBLE, ptTopRight.x - 150,
                  ptTopRight.y, 150, 20, nullptr, nullptr))
    {
        ::DeleteObject(m_hBlackPen);
        ::DeleteObject(m_hGreyPen);
        m_hBlackPen = m_hGreyPen = nullptr;
        return FALSE;
    }
    SetCapture();
    SetFocus();
    return TRUE;
}

void CFOPopupSliderWnd::PostNcDestroy()
{
    // The window's last message has passed, so the object goes with it; it must therefore be made
    // with new and not be used afterwards.
    delete this;
}

void CFOPopupSliderWnd::Paint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CRect rc;
    GetClientRect(&rc);
    HDC hMem = ::CreateCompatibleDC(hdc);
    HBITMAP hBitmap = hMem ? ::CreateCompatibleBitmap(hdc, rc.Width(), rc.Height()) : nullptr;
    // Drawing goes to a bitmap to avoid flicker, or straight to the window if the bitmap cannot be
    // made.
    HDC hDraw = hBitmap ? hMem : hdc;
    HGDIOBJ hOldBitmap = hBitmap ? ::SelectObject(hMem, hBitmap) : nullptr;
    ::FillRect(hDraw, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // The old pen is put back after drawing: the class has its own DC, which keeps its selections
    // between paints, and Close deletes these pens.
    HGDIOBJ hOldPen = ::SelectObject(hDraw, m_hGreyPen);
    ::MoveToEx(hDraw, 12, 6, nullptr);
    ::LineTo(hDraw, 138, 6);
    ::SelectObject(hDraw, m_hBlackPen);
    ::MoveToEx(hDraw, 12, 7, nullptr);
    ::LineTo(hDraw, 138, 7);
    // The tip of the thumb is at t + 12, so offsets 0 and 126 point at the two ends of the groove.
    const int t = m_nThumb;
    // A grey open triangle under a black closed one: the thumb's shadow.
    const POINT grey[] = { { t + 8, 15 }, { t + 18, 15 }, { t + 13, 9 } };
    ::SelectObject(hDraw, m_hGreyPen);
    ::Polyline(hDraw, grey, 3);
    const POINT black[] = { { t + 7, 14 }, { t + 17, 14 }, { t + 12, 8 }, { t + 7, 14 } };
    ::SelectObject(hDraw, m_hBlackPen);
    ::Polyline(hDraw, black, 4);
    ::SelectObject(hDraw, hOldPen);
    CRect rcEdge = rc;
    ::DrawEdge(hDraw, &rcEdge, EDGE_RAISED, BF_RECT);
    if (hBitmap)
    {
        ::BitBlt(hdc, 0, 0, rc.Width(), rc.Height(), hMem, 0, 0, SRCCOPY);
        ::SelectObject(hMem, hOldBitmap);
        ::DeleteObject(hBitmap);
    }
    if (hMem)
        ::DeleteDC(hMem);
    ::EndPaint(m_hWnd, &ps);
    // Takes the capture again in case it was lost, but not while closing, when Close has to give
    // it up.
    if (!m_bClosing)
        SetCapture();
}

// Redraws at once, then tells the box and waits for its answer. The old value is not compared, so
// an arrow key at the end of the range reports the same number again.
void CFOPopupSliderWnd::SetValueAndTell(int nValue, int nThumb)
{
    m_nValue = nValue;
    m_nThumb = nThumb;
    Invalidate(FALSE);
    UpdateWindow();
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->SendMessage(FO_MSG_SLIDER_CHANGED, static_cast<WPARAM>(nValue), 0);
}

void CFOPopupSliderWnd::Close()
{
    if (m_bClosing)
        return;
    // Set first, since giving up the capture, telling the box and destroying the window can all
    // lead back here.
    m_bClosing = TRUE;
    ::DeleteObject(m_hBlackPen);
    ::DeleteObject(m_hGreyPen);
    m_hBlackPen = m_hGreyPen = nullptr;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->SendMessage(FO_MSG_SLIDER_CLOSED, static_cast<WPARAM>(m_nValue), 0);
    // PostNcDestroy deletes the object during this call, so nothing may follow it.
    DestroyWindow();
}

LRESULT CFOPopupSliderWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON)
        {
            const int x = static_cast<short>(LOWORD(lParam));
            // Under capture x may lie outside the window, even below zero, so the offset is held
            // to the groove.
            const int nThumb = std::min(std::max(x - 12, 0), 126);
            // The reverse of ThumbOffset: x 75 gives offset 63 and, for 0 to 100, the value 50.
            // The offset is passed as dragged: in a range of 0 to 10, offset 20 means 1, and
            // working it out from 1 would pull the thumb back to 12.
            SetValueAndTell(m_nMin + std::abs(m_nMax - m_nMin) * nThumb / 126, nThumb);
            if (!m_bClosing)
                SetCapture();
        }
        return 0;
    case WM_KEYDOWN:
        switch (wParam)
        {
        case VK_LEFT:
        case VK_DOWN:
        case VK_RIGHT:
        case VK_UP:
        {
            const int nDelta = (wParam == VK_LEFT || wParam == VK_DOWN) ? -m_nStep : m_nStep;
            const int nLow = std::min(m_nMin, m_nMax), nHigh = std::max(m_nMin, m_nMax);
            const int nValue = std::min(std::max(m_nValue + nDelta, nLow), nHigh);
            SetValueAndTell(nValue, ThumbOffset(nValue, m_nMin, m_nMax));
            return 0;
        }
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_SPACE:
            Close();
            return 0;
        default:
            break;
        }
        break;
    case WM_LBUTTONUP:
        Close();
        return 0;
    case WM_ACTIVATEAPP:
        if (!wParam)
            Close();
        break;
    case WM_KILLFOCUS:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        break;
    case WM_NCDESTROY:
        // Frees the pens when the window goes without Close, which sets them to null after
        // deleting them.
        if (m_hBlackPen)
            ::DeleteObject(m_hBlackPen);
        if (m_hGreyPen)
            ::DeleteObject(m_hGreyPen);
        m_hBlackPen = m_hGreyPen = nullptr;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
