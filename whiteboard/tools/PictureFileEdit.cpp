/*
 * Adds a browse button to an edit box by taking a strip off the right of its client area and
 * treating it as part of the frame. WindowProc reserves the strip, paints it and turns presses on
 * it into OnBrowse, all using GetBrowseButtonRect. Until EnableFileBrowseButton is called,
 * messages go straight to the plain edit.
 */
#include "whiteboard/tools/PictureFileEdit.h"

#include "whiteboard/tools/BmpDialog.h"

#include <algorithm>

namespace {
const int kMaxNameChars = 256;
} // namespace

CPictureFileEdit::CPictureFileEdit() : m_mode(BrowseNone), m_nButtonWidth(0)
{
}

void CPictureFileEdit::EnableFileBrowseButton(LPCWSTR lpszDefExt, LPCWSTR lpszFilter)
{
    m_mode = BrowseFile;
    m_strDefExt = lpszDefExt ? lpszDefExt : L"";
    m_strFilter = lpszFilter ? lpszFilter : L"";
    m_nButtonWidth = ::GetSystemMetrics(SM_CXVSCROLL) + 2;
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, so an existing window gives up
    // the strip at once. The mode and width must be set before this.
    if (GetSafeHwnd())
        ::SetWindowPos(GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT CPictureFileEdit::GetBrowseButtonRect() const
{
    RECT button = {0, 0, 0, 0};
    if (m_mode == BrowseNone || !GetSafeHwnd())
        return button;
    RECT client;
    ::GetClientRect(GetSafeHwnd(), &client);
    ::MapWindowPoints(GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    // The button starts where the narrowed client area ends, so this holds only after
    // WM_NCCALCSIZE has reserved the strip.
    button = RECT{client.right, client.top, client.right + m_nButtonWidth, client.bottom};
    return button;
}

void CPictureFileEdit::DrawBrowseButton()
{
    RECT button = GetBrowseButtonRect();
    if (::IsRectEmpty(&button))
        return;
    RECT window;
    ::GetWindowRect(GetSafeHwnd(), &window);
    ::OffsetRect(&button, -window.left, -window.top);
    // A window DC has its origin at the window's corner, frame included, hence the shift above: a
    // button at screen x 300 in a window at x 100 is drawn at x 200.
    HDC hDC = ::GetWindowDC(GetSafeHwnd());
    if (!hDC)
        return;
    ::FillRect(hDC, &button, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(hDC, &button, EDGE_RAISED, BF_RECT);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, ::GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ old = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextW(hDC, L"...", 3, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(hDC, old);
    ::ReleaseDC(GetSafeHwnd(), hDC);
}

CString CPictureFileEdit::InitialFileName(const CString& text)
{
    if (text.IsEmpty())
        return text;
    // ReverseFind gives -1 when there is no separator, so Mid(0) then takes the whole text.
    const int slash = std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/'));
    CString name = text.Mid(slash + 1);
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0)
        name = name.Left(dot);
    name = name.Left(kMaxNameChars);
    name.Trim();
    // The shortened name only serves the test; the full text is returned. "C:\pics\a.png" leaves
    // "a" and is kept, while "C:\pics\" and ".png" leave nothing and give an empty string.
    return name.IsEmpty() ? CString() : text;
}

void CPictureFileEdit::OnBrowse()
{
    if (m_mode != BrowseFile)
        return;
    CString text;
    GetWindowText(text);
    const CString initial = InitialFileName(text);
    CBmpDialog dialog(TRUE, m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strDefExt),
                      initial.IsEmpty() ? nullptr : static_cast<LPCWSTR>(initial), 0,
                      m_strFilter.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strFilter), nullptr);
    if (dialog.DoModal() == IDOK) {
        const CString chosen = dialog.GetPathName();
        if (chosen != text) {
            // Setting the text tells the parent (EN_CHANGE) that it changed.
            SetWindowText(chosen);
            // Setting the text by program leaves the edit marked unmodified, so the flag has to be
            // set afterwards.
            SetModify(TRUE);
        }
    }
    if (CWnd* pParent = GetParent())
        ::RedrawWindow(pParent->GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    SetFocus();
}

LRESULT CPictureFileEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_mode == BrowseNone)
        return CEdit::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_NCCALCSIZE: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        // Whether wParam is TRUE or FALSE, the data at lParam begins with the proposed rectangle,
        // so one cast serves both. The max keeps the width from going negative in a very narrow
        // edit.
        RECT* pRect = reinterpret_cast<RECT*>(lParam);
        pRect->right = std::max(pRect->left, pRect->right - m_nButtonWidth);
        return result;
    }
    case WM_NCPAINT: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        DrawBrowseButton();
        return result;
    }
    case WM_NCHITTEST: {
        // The coordinates are signed: on a monitor left of the primary one, 0xFF38 must read as
        // -200, not 65336.
        const POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const RECT button = GetBrowseButtonRect();
        if (::PtInRect(&button, pt))
            return HTBORDER;
        break;
    }
    case WM_NCLBUTTONDOWN: {
        const POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const RECT button = GetBrowseButtonRect();
        if (::PtInRect(&button, pt) && IsWindowEnabled()) {
            OnBrowse();
            return 0;
        }
        break;
    }
    case WM_ENABLE: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        // Redrawn because the dots turn grey when the edit is disabled.
        DrawBrowseButton();
        return result;
    }
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
