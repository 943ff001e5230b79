// Snapshots of a window, or of the working monitor, into a memory device
// context. The snapshot's bitmap belongs to its device context and goes
// with it: deleting the device context object releases both.
#pragma once

#include "framework/DC.h"

class CWnd;

class CSnapshotDC : public CDC
{
public:
    CSnapshotDC() = default;
    ~CSnapshotDC() override;

    // Selects the bitmap into this memory DC and takes it over.
    BOOL AdoptBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const { return m_hBitmap; }

private:
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
};

// Copies pSource (of the primary working monitor, or of a window) or the
// working monitor's own display into pTarget, which must not hold a device
// context yet. FALSE on failure, logged.
BOOL XDC2MemDC(CDC* pSource, CSnapshotDC* pTarget);
// A snapshot of the window as a new device context object (the caller
// deletes it), or null for no window.
CSnapshotDC* CreateMemDCFromWnd(CWnd* pWnd);
