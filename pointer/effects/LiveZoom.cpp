/*
 * Puts the zoom commands, options and mouse events in front of the host window, which does the
 * magnifying. Create must succeed first: it sets m_bAvailable, without which the zoom does not
 * open. Most calls then pass IsRunning and end in the host's SetZoom, where -1 means "leave this
 * value as it is".
 */
#include "pointer/effects/LiveZoom.h"

#include "pointer/app/TessalyMain.h"
#include "pointer/app/TessalyOption.h"
#include "pointer/effects/EffectSupport.h"

CLiveZoomImplement::CLiveZoomImplement() : m_bAvailable(FALSE) {}

BOOL CLiveZoomImplement::Create()
{
    // The zoom draws from the screen: it is available when a pixel of the
    // screen can be read.
    HDC display = ::GetDC(nullptr);
    HDC memory = display ? ::CreateCompatibleDC(display) : nullptr;
    HBITMAP bitmap = display ? ::CreateCompatibleBitmap(display, 1, 1) : nullptr;
    BOOL ok = FALSE;
    // Copying one pixel is the test itself. The old bitmap is selected back before the clean-up,
    // since a bitmap still selected into a device context cannot be deleted.
    if (memory && bitmap) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ok = ::BitBlt(memory, 0, 0, 1, 1, display, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
    }
    if (bitmap)
        ::DeleteObject(bitmap);
    if (memory)
        ::DeleteDC(memory);
    if (display)
        ::ReleaseDC(nullptr, display);
    m_bAvailable = ok;
    return m_bAvailable;
}

void CLiveZoomImplement::Destroy()
{
    if (m_bAvailable)
        m_host.CloseOnRequest();
}

BOOL CLiveZoomImplement::IsRunning()
{
    return m_bAvailable && effects::IsLiveZoomOn() && m_host.IsOpen();
}

// Keeps the current level and mode, but SetZoom still places the window anew and reads the
// inversion option again. A changed level option is taken up by ApplyZoomLevel.
void CLiveZoomImplement::ApplyOptions()
{
    if (IsRunning())
        m_host.SetZoom(-1, -1);
}

BOOL CLiveZoomImplement::Activate(BOOL on)
{
    return ActivateMode(effects::Option().m_nZoomMode, on);
}

BOOL CLiveZoomImplement::ActivateMode(int mode, BOOL on)
{
    if (!m_bAvailable)
        return FALSE;
    if (!on) {
        m_host.CloseOnRequest();
        return TRUE;
    }
    // With the zoom already open, Create keeps the window and only sets level and mode.
    return m_host.Create(effects::Option().m_nZoomLevel, mode);
}

void CLiveZoomImplement::OnMouseMove(int, int, int)
{
    if (IsRunning())
        m_host.OnCursorMove();
}

BOOL CLiveZoomImplement::IsZoomModifierHeld(int flags)
{
    // The flags hold Ctrl and Shift as they were when the wheel turned; the
    // keys' state now may already be later than that.
    switch (effects::Option().m_nZoomWheelKey) {
    case 1: return (flags & MK_CONTROL) != 0 || ::GetAsyncKeyState(VK_CONTROL) < 0;
    case 2: return ::GetAsyncKeyState(VK_MENU) < 0;
    case 3: return (flags & MK_SHIFT) != 0 || ::GetAsyncKeyState(VK_SHIFT) < 0;
    case 4: return (flags & MK_LBUTTON) != 0;
    case 5: return ::GetAsyncKeyState(VK_LWIN) < 0 || ::GetAsyncKeyState(VK_RWIN) < 0;
    default: return FALSE;
    }
}

// Wheel zooming works in mode 0 only. The cast reads the low 16 bits as signed, so 65416 counts as
// -120 and zooms out.
void CLiveZoomImplement::OnMouseWheel(int flags, int delta, int, int)
{
    if (!IsRunning() || m_host.GetMode() != 0 || !IsZoomModifierHeld(flags))
        return;
    const int level = m_host.GetLevel();
    // One step per wheel event, whatever its size.
    if (static_cast<short>(delta) > 0)
        m_host.SetZoom(level + 50 > 1000 ? 1000 : level + 50, -1);
    else
        m_host.SetZoom(level - 50 < 100 ? 100 : level - 50, -1);
}

void CLiveZoomImplement::MoveToMonitor(const RECT&)
{
    if (IsRunning())
        m_host.SetZoom(-1, -1);
}

void CLiveZoomImplement::ChangeMode(int mode)
{
    if (IsRunning())
        m_host.SetZoom(-1, mode);
}

void CLiveZoomImplement::SetZoomLevel(int level)
{
    if (IsRunning())
        m_host.SetZoom(level, -1);
}

// Steps stop at the limits: from 980 up gives 1000, from 120 down gives 100.
void CLiveZoomImplement::StepZoom(BOOL in)
{
    if (!IsRunning())
        return;
    const int level = m_host.GetLevel();
    if (in)
        m_host.SetZoom(level + 50 > 1000 ? 1000 : level + 50, -1);
    else
        m_host.SetZoom(level >= 150 ? level - 50 : 100, -1);
}

// Unlike ChangeMode, this also announces the change through the main object.
void CLiveZoomImplement::SetMode(int mode)
{
    if (!m_bAvailable)
        return;
    ChangeMode(mode);
    if (g_pTessalyMain)
        g_pTessalyMain->FireStateChanged();
}

void CLiveZoomImplement::ApplyZoomLevel()
{
    if (IsRunning())
        m_host.SetZoom(effects::Option().m_nZoomLevel, -1);
}

void CLiveZoomImplement::ApplyInversion()
{
    if (IsRunning())
        m_host.ApplyColorEffect();
}
