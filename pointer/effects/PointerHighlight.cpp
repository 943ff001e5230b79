/*
 * Shows one of two overlays, the spotlight or the bitmap window, according to the pointer type and
 * on/off state that it asks for on each call. ShowCurrentPointer is the common path for new
 * options and activation: it hides the overlay not in use and redraws, places and shows the other.
 * Mouse moves then just reposition the current overlay.
 */
#include "pointer/effects/PointerHighlight.h"

#include "pointer/app/TessalyOption.h"
#include "pointer/effects/EffectSupport.h"

BOOL CPointerImplement::Create()
{
    const BOOL spotlight = m_spotlight.Create();
    const BOOL bitmap = m_bitmap.Create();
    // Both windows are tried before the results are combined, so a failed spotlight does not keep
    // the bitmap window from being made.
    return spotlight && bitmap;
}

void CPointerImplement::Destroy()
{
    if (m_spotlight.GetSafeHwnd())
        m_spotlight.DestroyWindow();
    if (m_bitmap.GetSafeHwnd())
        m_bitmap.DestroyWindow();
}

BOOL CPointerImplement::CurrentOverlayExists()
{
    const int type = effects::CurrentPointerType();
    return (type == PointerSpotlight ? m_spotlight.GetSafeHwnd() : m_bitmap.GetSafeHwnd()) != nullptr;
}

void CPointerImplement::ApplyOptions()
{
    if (CurrentOverlayExists())
        ShowCurrentPointer();
}

// The argument is ignored: ShowCurrentPointer reads the on/off state itself, so the state must be
// changed before this call.
BOOL CPointerImplement::Activate(BOOL)
{
    if (!CurrentOverlayExists())
        return FALSE;
    ShowCurrentPointer();
    return TRUE;
}

void CPointerImplement::ShowCurrentPointer()
{
    const BOOL on = effects::IsPointerOn();
    const int type = effects::CurrentPointerType();
    if (type == PointerSpotlight) {
        if (m_bitmap.GetSafeHwnd())
            m_bitmap.ShowWindow(SW_HIDE);
        if (on) {
            m_spotlight.ApplyLook();
            m_spotlight.ShowWindow(SW_SHOW);
        } else {
            m_spotlight.ShowWindow(SW_HIDE);
        }
        return;
    }
    if (m_spotlight.GetSafeHwnd())
        m_spotlight.ShowWindow(SW_HIDE);
    if (on && (type == PointerHighlight || type == PointerPicture)) {
        // The order matters: OnMouseMove places the window by the size and hot spot set here, and
        // showing it last avoids a flash at the old position.
        m_bitmap.UpdateBitmap(type);
        POINT cursor;
        ::GetCursorPos(&cursor);
        OnMouseMove(0, cursor.x, cursor.y);
        m_bitmap.ShowWindow(SW_SHOWNOACTIVATE);
    } else {
        m_bitmap.ShowWindow(SW_HIDE);
    }
}

void CPointerImplement::OnMouseMove(int, int x, int y)
{
    if (!effects::IsPointerOn() || !CurrentOverlayExists())
        return;
    const int type = effects::CurrentPointerType();
    if (type == PointerSpotlight) {
        m_spotlight.MoveSpot();
        return;
    }
    // The window is as large as its picture.
    int left, top;
    const int hotSpot = m_bitmap.GetHotSpot();
    if (type == PointerPicture && hotSpot >= 0) {
        // With the cursor at (100, 100), hot spot 4 puts the window at (96, 96); a centred 32 x 32
        // picture goes to (84, 84).
        left = x - hotSpot;
        top = y - hotSpot;
    } else {
        left = x - m_bitmap.GetBitmapWidth() / 2;
        top = y - m_bitmap.GetBitmapHeight() / 2;
    }
    HWND overlay = m_bitmap.GetSafeHwnd();
    // With SWP_NOZORDER the HWND_TOPMOST argument is ignored, so the window is raised only when it
    // is not on top already.
    const UINT keepOrder = effects::IsOnTop(overlay) ? SWP_NOZORDER : 0;
    ::SetWindowPos(overlay, HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | keepOrder);
}

void CPointerImplement::MoveToMonitor(const RECT&)
{
    m_spotlight.MoveToMonitor();
    if (effects::IsPointerOn() && effects::CurrentPointerType() == PointerSpotlight)
        m_spotlight.ApplyLook();
}

void CPointerImplement::ChangeSize(BOOL grow)
{
    CTessalyOption& option = effects::Option();
    const int step = grow ? 10 : -10;
    switch (effects::CurrentPointerType()) {
    case PointerSpotlight:
        option.m_nSpotlightWidth += step;
        option.m_nSpotlightHeight += step;
        break;
    case PointerHighlight:
        option.m_nHighlightWidth += step;
        option.m_nHighlightHeight += step;
        break;
    default:
        return;
    }
    // The new size is limited before it is applied, so repeated steps cannot draw an overlay from
    // unclamped values.
    option.ClampToMonitor();
    ApplyOptions();
}
