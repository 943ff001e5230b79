/*
 * Makes a static text control act as a link by supplying font and colours when it paints and by
 * following the pointer with mouse capture. m_nState picks the text colour, and
 * m_nStateBeforeHover keeps the state to go back to once the pointer leaves. A click that opens
 * the target changes whichever of the two will show after hovering. The painting, mouse-move and
 * click handlers run inside Guarded, so their exceptions are logged and do not reach the message
 * dispatch.
 */
#include "foundation/HLinkCtrl.h"

#include "foundation/Guarded.h"
#include "foundation/ShellOpen.h"
#include "framework/DC.h"

BEGIN_MESSAGE_MAP(CHLinkCtrl, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CHLinkCtrl::CHLinkCtrl()
    : m_pfnClick(nullptr),
      m_hHandCursor(::LoadCursorW(nullptr, IDC_HAND)),
      m_crLink(RGB(0, 0, 255)),
      m_crVisited(RGB(128, 0, 128)),
      m_crHover(RGB(255, 0, 0)),
      m_nState(StateLink),
      m_nStateBeforeHover(StateLink)
{
}

void CHLinkCtrl::SetLinkText(LPCTSTR text)
{
    // Without a window the text is dropped, not kept for later, whereas the target and the colour
    // can be set at any time.
    if (m_hWnd)
        SetWindowText(text ? text : L"");
}

void CHLinkCtrl::SetLinkUrl(LPCTSTR target)
{
    m_strUrl = target ? target : L"";
}

void CHLinkCtrl::SetLinkColor(const COLORREF& color)
{
    m_crLink = color;
    if (m_hWnd) {
        // Without invalidating, a control already on screen would keep the old colour.
        Invalidate(TRUE);
        UpdateWindow();
    }
}

HBRUSH CHLinkCtrl::CtlColor(CDC* pDC, UINT /*nCtlColor*/)
{
    return Guarded(L"CHLinkCtrl", L"CtlColor", (HBRUSH) nullptr, [&]() -> HBRUSH {
        // A static only hears clicks with SS_NOTIFY.
        const DWORD style = GetStyle();
        if (!(style & SS_NOTIFY))
            ModifyStyle(0, SS_NOTIFY);
        // Icons, bitmaps and frames keep their own drawing; only text statics are links.
        const DWORD type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT)
            return nullptr;

        // Built once and then reused, so a font given to the control after the first painting does
        // not change the link's look.
        if (!m_fontUnderline.GetSafeHandle()) {
            HFONT font = (HFONT)SendMessage(WM_GETFONT);
            // A null answer means the control draws in the system font, so that one is used as the
            // model.
            if (!font)
                font = (HFONT)::GetStockObject(SYSTEM_FONT);
            LOGFONT lf = {};
            ::GetObjectW(font, sizeof(lf), &lf);
            lf.lfUnderline = TRUE;
            m_fontUnderline.CreateFontIndirect(&lf);
        }
        // The control draws its text after this handler returns, so the selected font has to be a
        // member; a local one would be destroyed too early.
        pDC->SelectObject(&m_fontUnderline);
        pDC->SetTextColor(m_nState == StateHover ? m_crHover : m_nState == StateVisited ? m_crVisited : m_crLink);
        // Transparent text and the hollow brush leave whatever is already behind the control
        // visible.
        pDC->SetBkMode(TRANSPARENT);
        return (HBRUSH)::GetStockObject(NULL_BRUSH);
    });
}

BOOL CHLinkCtrl::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    ::SetCursor(m_hHandCursor);
    // TRUE ends the cursor handling; otherwise default processing could put the arrow back.
    return TRUE;
}

void CHLinkCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    Guarded(L"CHLinkCtrl", L"OnMouseMove", [&] {
        // The capture lets the control see the pointer leave.
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point)) {
            if (m_nState != StateHover) {
                SetCapture();
                // Saved before it is overwritten: a visited link goes 1 to 2 on entry and back to
                // 1 on leaving. The check above keeps further moves inside from saving StateHover
                // itself.
                m_nStateBeforeHover = m_nState;
                m_nState = StateHover;
                Invalidate(TRUE);
            }
        } else if (m_nState == StateHover) {
            m_nState = m_nStateBeforeHover;
            Invalidate(TRUE);
            ::ReleaseCapture();
        }
        CStatic::OnMouseMove(nFlags, point);
    });
}

void CHLinkCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    Guarded(L"CHLinkCtrl", L"OnLButtonDown", [&] {
        BeginWaitCursor();
        CWnd* parent = GetParent();
        const BOOL opened = ShellOpen(parent ? parent->GetSafeHwnd() : nullptr, m_strUrl, ShellOpenInternetShortcut);
        if (m_pfnClick)
            m_pfnClick();
        EndWaitCursor();
        // A target that failed to open keeps the link's present colour, although the callback has
        // already run.
        if (!opened)
            return;
        // While the pointer is still over the link, leaving it shows the visited colour.
        if (m_nState == StateHover)
            m_nStateBeforeHover = StateVisited;
        else
            m_nState = StateVisited;
        Invalidate(TRUE);
    });
}
