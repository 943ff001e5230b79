/*
 * Moves and stretches registered controls when their dialog changes size. Add records each
 * control's rectangle and, once, the parent's client size; Resize takes the difference from that
 * size and has PlaceOnAxis work out each axis separately. Anchored edges are computed from the
 * registered ones and not from the last result, so repeated resizing adds up no error.
 */
#include "foundation/DlgItemResizer.h"

#include "foundation/Guarded.h"
#include "framework/Wnd.h"

namespace {

RECT RectInClient(HWND window, HWND parent)
{
    // The rectangle comes in screen coordinates; mapping from a null window converts it, as two
    // points, to the parent's client area.
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

// One axis of a control: anchored at both ends it stretches by delta, at the
// far end alone it moves by delta, at the near end alone it stays where it
// was registered; not anchored on the axis, it stays where it is now.
// rNear/rFar hold the current edges on entry.
void PlaceOnAxis(UINT nFlags, UINT nNear, UINT nFar, LONG registeredNear, LONG registeredFar, int delta,
                 LONG& rNear, LONG& rFar)
{
    // Taken from the current edges, so a control resized since its registration keeps its new size
    // unless both ends are anchored.
    const LONG size = rFar - rNear;
    const UINT anchors = nFlags & (nNear | nFar);
    // Registered at 100 to 180 with delta 60: both anchors give 100 to 240, the far one alone 160
    // to 240, the near one alone 100 to 180.
    if (anchors == (nNear | nFar)) {
        rNear = registeredNear;
        rFar = registeredFar + delta;
    } else if (anchors == nFar) {
        rFar = registeredFar + delta;
        rNear = rFar - size;
    } else if (anchors == nNear) {
        rNear = registeredNear;
        rFar = rNear + size;
    }
}

} // namespace

void CDlgItemResizer::Add(HWND control, UINT flags)
{
    Guarded(L"CDlgItemResizer", L"Add", [&] {
        if (flags == 0 || !::IsWindow(control))
            return;
        HWND parent = ::GetParent(control);
        m_anchors.push_back(DlgItemAnchor{flags, control, RectInClient(control, parent)});
        // Later registrations are measured against this same size, so they belong before the
        // dialog is first resized.
        if (m_nRefWidth == 0 || m_nRefHeight == 0) {
            RECT client = {};
            ::GetClientRect(parent, &client);
            m_nRefWidth = client.right - client.left;
            m_nRefHeight = client.bottom - client.top;
        }
    });
}

void CDlgItemResizer::Add(CWnd* control, UINT flags)
{
    Add(control->GetSafeHwnd(), flags);
}

void CDlgItemResizer::Resize(HWND dialog)
{
    Guarded(L"CDlgItemResizer", L"Resize", [&] {
        if (m_anchors.empty() || !::IsWindow(dialog))
            return;
        // A minimised window has no client area, which would give large negative deltas.
        if (::GetWindowLongPtrW(dialog, GWL_STYLE) & WS_MINIMIZE)
            return;
        RECT client = {};
        ::GetClientRect(dialog, &client);
        const int dx = (client.right - client.left) - m_nRefWidth;
        const int dy = (client.bottom - client.top) - m_nRefHeight;

        for (const DlgItemAnchor& anchor : m_anchors) {
            // A control destroyed since its registration stays in the list and is passed over.
            if (!::IsWindow(anchor.hWnd))
                continue;
            const RECT current = RectInClient(anchor.hWnd, dialog);
            ::InvalidateRect(dialog, &current, TRUE);
            RECT target = current;
            PlaceOnAxis(anchor.nFlags, AnchorLeft, AnchorRight, anchor.rect.left, anchor.rect.right, dx, target.left,
                        target.right);
            PlaceOnAxis(anchor.nFlags, AnchorTop, AnchorBottom, anchor.rect.top, anchor.rect.bottom, dy, target.top,
                        target.bottom);

            if (anchor.nFlags & AnchorHideOutside) {
                RECT both;
                ::UnionRect(&both, &target, &client);
                // The union equals the client area only when the target adds nothing to it. A
                // control that would stick out by one pixel is hidden and not moved.
                if (!::EqualRect(&both, &client)) {
                    ::ShowWindow(anchor.hWnd, SW_HIDE);
                    continue;
                }
                // The control's own style bit is tested because IsWindowVisible also fails while a
                // parent is hidden.
                if (!(::GetWindowLongPtrW(anchor.hWnd, GWL_STYLE) & WS_VISIBLE))
                    ::ShowWindow(anchor.hWnd, SW_SHOWNORMAL);
            }
            ::MoveWindow(anchor.hWnd, target.left, target.top, target.right - target.left,
                         target.bottom - target.top, TRUE);
        }
    });
}

void CDlgItemResizer::Resize(CWnd* dialog)
{
    Resize(dialog->GetSafeHwnd());
}
