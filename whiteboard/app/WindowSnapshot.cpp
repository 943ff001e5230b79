/*
 * Copies a window's or monitor's pixels into a memory device context that owns its bitmap.
 * CreateMemDCFromWnd borrows the window's DC and passes it to XDC2MemDC, which picks the source
 * and size, builds the bitmap and gives both handles to the CSnapshotDC. The caller owns the
 * snapshot returned and deletes it; null means that no copy was made.
 */
#include "whiteboard/app/WindowSnapshot.h"

#include "foundation/Guarded.h"
#include "foundation/MonitorApi.h"
#include "foundation/Monitors.h"
#include "framework/Wnd.h"
#include "whiteboard/app/WorkMonitor.h"

CSnapshotDC::~CSnapshotDC()
{
    // Deselect before deleting: a bitmap still selected is not freed.
    if (m_hBitmap && GetSafeHdc()) {
        ::SelectObject(GetSafeHdc(), m_hOldBitmap);
        ::DeleteObject(m_hBitmap);
    }
    m_hBitmap = nullptr;
}

BOOL CSnapshotDC::AdoptBitmap(HBITMAP hBitmap)
{
    // One bitmap per object, and only once a DC is attached. On FALSE the caller still owns the
    // bitmap.
    if (GetSafeHdc() == nullptr || hBitmap == nullptr || m_hBitmap != nullptr)
        return FALSE;
    m_hOldBitmap = ::SelectObject(GetSafeHdc(), hBitmap);
    if (m_hOldBitmap == nullptr)
        return FALSE;
    m_hBitmap = hBitmap;
    return TRUE;
}

BOOL XDC2MemDC(CDC* pSource, CSnapshotDC* pTarget)
{
    if (pSource == nullptr || pSource->GetSafeHdc() == nullptr || pTarget == nullptr ||
        pTarget->GetSafeHdc() != nullptr)
        return FALSE;
    BOOL bDone = FALSE;
    Guarded(L"", L"XDC2MemDC", [&] {
        const CRect monitor = GetWorkMonitorRect();
        CSize size = monitor.Size();
        HDC hSource = pSource->GetSafeHdc();
        HDC hOwnSource = nullptr;
        const CMonitor working(MonitorApi().MonitorFromPoint(monitor.CenterPoint(), MONITOR_DEFAULTTONEAREST));
        // On the primary monitor the given DC is copied at its window's size, or at the monitor's
        // size when it belongs to no window. On another monitor a DC for that monitor replaces it,
        // and the monitor's size stays.
        if (working.IsPrimaryMonitor()) {
            if (HWND hWnd = ::WindowFromDC(hSource)) {
                CRect rc;
                ::GetWindowRect(hWnd, &rc);
                size = rc.Size();
            }
        } else {
            hOwnSource = working.CreateDC();
            // This leaves only the lambda; bDone is still FALSE, so the function reports failure.
            if (hOwnSource == nullptr)
                return;
            hSource = hOwnSource;
        }
        HDC hMem = ::CreateCompatibleDC(hSource);
        // The bitmap is made to match the source, as a new memory DC starts with a monochrome one
        // and would give a bitmap without colour.
        HBITMAP hBitmap = hMem ? ::CreateCompatibleBitmap(hSource, size.cx, size.cy) : nullptr;
        if (hBitmap && pTarget->Attach(hMem) && pTarget->AdoptBitmap(hBitmap)) {
            // The target owns both handles from here on, even if the copy fails.
            bDone = ::BitBlt(hMem, 0, 0, size.cx, size.cy, hSource, 0, 0, SRCCOPY | CAPTUREBLT) != FALSE;
        } else {
            if (hBitmap)
                ::DeleteObject(hBitmap);
            // Detached before DeleteDC, so that the target doesn't keep a handle that is gone.
            if (pTarget->GetSafeHdc() == hMem)
                pTarget->Detach();
            if (hMem)
                ::DeleteDC(hMem);
        }
        if (hOwnSource)
            ::DeleteDC(hOwnSource);
    });
    return bDone;
}

CSnapshotDC* CreateMemDCFromWnd(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    HDC hWindowDC = ::GetWindowDC(pWnd->GetSafeHwnd());
    if (hWindowDC == nullptr)
        return nullptr;
    CDC source;
    source.Attach(hWindowDC);
    CSnapshotDC* pSnapshot = new CSnapshotDC;
    if (!XDC2MemDC(&source, pSnapshot)) {
        delete pSnapshot;
        pSnapshot = nullptr;
    }
    // A DC from GetWindowDC must be released, not deleted, so it is taken from the wrapper before
    // the wrapper's destructor can delete it.
    source.Detach();
    ::ReleaseDC(pWnd->GetSafeHwnd(), hWindowDC);
    return pSnapshot;
}
