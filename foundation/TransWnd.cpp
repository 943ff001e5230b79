/*
 * Paints a framed window from one string split at newlines, translucent where the system offers
 * it. A first line that ends in a newline becomes a centred title on a coloured band; the other
 * lines are bulleted and wrapped. Transparency is set once at creation, while each paint lays out
 * the text anew and makes the window taller if it does not fit.
 */
#include "foundation/TransWnd.h"

#include "framework/DC.h"
#include "framework/GdiObjects.h"

BEGIN_MESSAGE_MAP(CTransWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTransWnd::CTransWnd()
    : m_strBullet(L"* "),
      m_clrTitleText(RGB(255, 255, 255)),
      m_clrText(RGB(0, 0, 0)),
      m_clrBackground(::GetSysColor(COLOR_INFOBK)),
      m_clrTitleBand(RGB(0, 0, 255))
{
}

int CTransWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The style has to come first: setting the alpha fails on a window that is not layered.
    ModifyStyleEx(0, WS_EX_LAYERED);
    // Looked up by name: systems before Windows 2000 do not have it.
    typedef BOOL(WINAPI * SetLayeredProc)(HWND, COLORREF, BYTE, DWORD);
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    SetLayeredProc setLayered =
        user32 ? reinterpret_cast<SetLayeredProc>(
                     reinterpret_cast<void*>(::GetProcAddress(user32, "SetLayeredWindowAttributes")))
               : nullptr;
    if (setLayered)
        setLayered(m_hWnd, 0, kAlpha, LWA_ALPHA);
    return 0;
}

void CTransWnd::OnPaint()
{
    CPaintDC dc(this);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);

    CRect rect;
    GetWindowRect(&rect);
    ScreenToClient(&rect);
    dc.FillSolidRect(&rect, m_clrBackground);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&rect, &black);

    int y = 2 * ::GetSystemMetrics(SM_CYBORDER);
    const int lineHeight = dc.GetTextExtent(CString(L"A")).cy;
    CString rest = m_strText;
    BOOL titleDrawn = FALSE;
    while (!rest.IsEmpty()) {
        const int lineBreak = rest.Find(L'\n');
        int step;
        // Text without a newline gets no title and is drawn as a bulleted line.
        if (lineBreak >= 0 && !titleDrawn) {
            CString title = rest.Left(lineBreak);
            dc.FillSolidRect(CRect(rect.left + 1, y - 1, rect.right - 2, y + lineHeight), m_clrTitleBand);
            dc.SetTextColor(m_clrTitleText);
            CRect line(rect.left, y, rect.right, y + lineHeight);
            dc.DrawText(title, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            step = lineHeight + 1;
            titleDrawn = TRUE;
        } else {
            CString text = lineBreak >= 0 ? rest.Left(lineBreak) : rest;
            dc.SetTextColor(m_clrText);
            CRect bullet(rect.left + 5, y, rect.right, y + lineHeight);
            dc.DrawText(m_strBullet, &bullet, DT_WORDBREAK | DT_CALCRECT);
            dc.DrawText(m_strBullet, &bullet, DT_WORDBREAK);
            CRect line(rect.left + bullet.Width(), y, rect.right - 5, y + lineHeight);
            // The first call only measures, fitting the rectangle to the wrapped text; its height
            // then becomes the step, so text wrapped onto two rows moves y by two.
            dc.DrawText(text, &line, DT_WORDBREAK | DT_CALCRECT);
            dc.DrawText(text, &line, DT_WORDBREAK);
            step = line.Height();
        }
        // Steps over the newline itself; one at the very end leaves nothing, so no empty bullet
        // follows.
        rest = lineBreak >= 0 ? rest.Mid(lineBreak + 1) : CString();
        y += step;
    }

    // Only ever grows the window. The repaint that follows finds the height equal to y, so the
    // resizing stops there.
    if (rect.Height() < y)
        SetWindowPos(nullptr, 0, 0, rect.Width(), y, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
