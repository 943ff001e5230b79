/*
 * An owner-drawn static control whose setters store a colour or load a picture and redraw at once.
 * They choose the mode through m_bShowPicture, and DrawItem does all the painting from it,
 * background first.
 */
#include "pointer/settings/ColorSwatch.h"

BEGIN_MESSAGE_MAP(CPictureCtrl, CStatic)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPictureCtrl::CPictureCtrl() : m_crColor(RGB(255, 255, 255)), m_bShowPicture(FALSE) {}

CPictureCtrl::~CPictureCtrl()
{
    m_image.Destroy();
}

void CPictureCtrl::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // The type bits hold a single value, not flags, so they are cleared before owner drawing is
    // set.
    ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
}

void CPictureCtrl::Redraw()
{
    if (GetSafeHwnd())
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CPictureCtrl::SetColor(COLORREF colour)
{
    m_crColor = colour;
    m_bShowPicture = FALSE;
    Redraw();
}

void CPictureCtrl::SetImageFile(LPCWSTR path)
{
    m_strImageFile = path ? path : L"";
    m_bShowPicture = TRUE;
    // Unloaded first, so that a failed load or a name without a dot does not leave the former
    // picture showing.
    m_image.Destroy();
    const int dot = m_strImageFile.ReverseFind(L'.');
    if (dot >= 0) {
        const CString extension = m_strImageFile.Mid(dot + 1);
        m_image.Load(m_strImageFile, CxImage::GetTypeIdFromName(extension));
    }
    Redraw();
}

BOOL CPictureCtrl::OnEraseBkgnd(CDC*)
{
    // Everything is painted by the item drawing.
    return TRUE;
}

void CPictureCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    HDC dc = drawItem->hDC;
    CRect client;
    GetClientRect(&client);
    // The parent's background under the control first.
    HWND parent = ::GetParent(m_hWnd);
    if (parent) {
        // For a control at (30, 40) the window origin moves by (30, 40), so the parent's
        // background lands in place; the old origin is restored afterwards.
        POINT origin = {0, 0};
        ::MapWindowPoints(m_hWnd, parent, &origin, 1);
        POINT old;
        ::OffsetWindowOrgEx(dc, origin.x, origin.y, &old);
        ::SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ::SetWindowOrgEx(dc, old.x, old.y, nullptr);
    }
    if (m_bShowPicture) {
        if (m_image.IsValid())
            m_image.Draw(dc, client);
        return;
    }
    HBRUSH brush = ::CreateSolidBrush(m_crColor);
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
}
