/*
 * Opens a popup menu beside the button and sends the chosen command to the button's parent.
 * Keyboard and mouse both lead to DropMenu, but only the mouse path first tells the parent which
 * field receives the insertion. Attach has to supply the menu and target before either can work.
 */
#include "engine/ui/FODropMenuButton.h"

#include "framework/ResourceHandle.h"

IMPLEMENT_DYNAMIC(CFODropMenuButton, CButton)

BEGIN_MESSAGE_MAP(CFODropMenuButton, CButton)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CFODropMenuButton::CFODropMenuButton()
    : m_nMenuId(0), m_nSubMenu(0), m_hTarget(nullptr), m_bTopRight(TRUE),
      m_hArrowBrush(::CreateSolidBrush(RGB(0, 0, 0)))
{
}

CFODropMenuButton::~CFODropMenuButton()
{
    ::DeleteObject(m_hArrowBrush);
}

BOOL CFODropMenuButton::Attach(UINT nID, CWnd* pParent, UINT nMenuId, HWND hTargetEdit, int nSubMenu, BOOL bTopRight)
{
    // The settings are stored only after both checks, so a failed Attach leaves the button's
    // fields unchanged.
    if (pParent == nullptr || ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID)) == nullptr)
        return FALSE;
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    m_nMenuId = nMenuId;
    m_hTarget = hTargetEdit;
    m_nSubMenu = nSubMenu;
    m_bTopRight = bTopRight;
    return TRUE;
}

UINT CFODropMenuButton::OnGetDlgCode()
{
    // Without this flag the dialog would use the arrow keys to move the focus, and Down would not
    // reach OnKeyDown.
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS;
}

void CFODropMenuButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE || nChar == VK_DOWN) {
        DropMenu();
        return;
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CFODropMenuButton::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE) {
        DropMenu();
        return;
    }
    CButton::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CFODropMenuButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The mouse, not the keyboard, picks the field the codes go into.
    if (CFOInsertTargetHost* pHost = dynamic_cast<CFOInsertTargetHost*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
        pHost->SetInsertTarget(m_hTarget);
    CRect rc;
    GetClientRect(&rc);
    if (!rc.PtInRect(point)) {
        CButton::OnLButtonUp(nFlags, point);
        return;
    }
    // A release inside the button is not passed to CButton, so the pressed look and the capture
    // are set and cleared here, around the menu.
    SetState(TRUE);
    SetCapture();
    DropMenu();
    // The menu may have taken the capture meanwhile; it is released only if this button still
    // holds it.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    SetState(FALSE);
}

void CFODropMenuButton::DropMenu()
{
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nMenuId));
    if (hMenu == nullptr)
        return;
    // An index without a submenu gives null; tracking is then skipped, but the loaded menu is
    // still destroyed below.
    HMENU hPopup = ::GetSubMenu(hMenu, m_nSubMenu);
    if (hPopup != nullptr) {
        CRect rc;
        GetWindowRect(&rc);
        // For a button from (100, 50) to (120, 70) the menu opens at (120, 50) to the right, or at
        // (100, 70) below.
        const int x = m_bTopRight ? rc.right : rc.left;
        const int y = m_bTopRight ? rc.top : rc.bottom;
        HWND hOwner = ::GetParent(m_hWnd);
        // With TPM_RETURNCMD the choice is returned instead of being posted, and 0 means none was
        // made. The command is then sent below, so the parent has handled it before DropMenu
        // returns.
        const UINT nCommand = ::TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, x, y, 0,
                                               hOwner, nullptr);
        if (nCommand != 0) {
            // The click that chose the item is not the button's.
            MSG msg;
            ::PeekMessageW(&msg, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
            ::SendMessageW(hOwner, WM_COMMAND, nCommand, 0);
        }
    }
    ::DestroyMenu(hMenu);
    Invalidate();
}

void CFODropMenuButton::DrawItem(LPDRAWITEMSTRUCT pDraw)
{
    HDC hdc = pDraw->hDC;
    RECT rc = pDraw->rcItem;
    const BOOL bPressed = (pDraw->itemState & ODS_SELECTED) != 0;
    ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(hdc, &rc, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // A right-pointing triangle, 3 wide and 6 high, its tip 5 from the right.
    const int nShift = bPressed ? 1 : 0;
    // In a 20 by 20 button the tip is at (15, 10) and the other corners at (12, 7) and (12, 13).
    // Pressing moves all three by one pixel right and down.
    const int xTip = rc.right - 5 + nShift;
    const int yMid = (rc.top + rc.bottom) / 2 + nShift;
    POINT pts[3] = {{xTip - 3, yMid - 3}, {xTip, yMid}, {xTip - 3, yMid + 3}};
    // Both brushes outlive this call: the system owns one and the destructor deletes the other, so
    // nothing is freed here.
    HBRUSH hBrush = (pDraw->itemState & ODS_DISABLED) ? ::GetSysColorBrush(COLOR_BTNSHADOW) : m_hArrowBrush;
    HGDIOBJ hOldBrush = ::SelectObject(hdc, hBrush);
    // The null pen leaves the triangle without an outline, in the brush's colour alone.
    HGDIOBJ hOldPen = ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
    ::Polygon(hdc, pts, 3);
    ::SelectObject(hdc, hOldPen);
    ::SelectObject(hdc, hOldBrush);
    if (pDraw->itemState & ODS_FOCUS) {
        RECT rcFocus = rc;
        ::InflateRect(&rcFocus, -1, -1);
        ::DrawFocusRect(hdc, &rcFocus);
    }
}
