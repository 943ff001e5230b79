// Screen capture onto a new board page: the working monitor copied by the
// program itself, a window picked or a region dragged by the capture library
// (Fennwick), which hands back a bitmap. The drawing tool bar and the
// shapes-and-gallery bar are taken off the screen while it is copied.
#pragma once

#include "foundation/TransWnd.h"

enum CaptureKind
{
    CaptureEntireScreen = 0,
    CaptureWindow = 1,
    CaptureRegion = 2,
};

class CWindowCapture : public CTransWnd
{
public:
    CWindowCapture() = default;
    ~CWindowCapture() override;

    // The one capture object, made on first use.
    static CWindowCapture& GetInstance();

    BOOL CaptureByKind(int nKind);
};

// A new bitmap of the screen rectangle (clipped to the virtual screen), or
// null for an empty one. Layered windows are included.
HBITMAP CaptureScreenRect(const RECT& rect);

// The capture library, bound by ordinal when first needed. Ordinal 1 lets
// the user pick a window (kind 1) or drag a region (kind 2) and returns a
// bitmap the caller owns, or null; ordinal 3 takes the product name.
// Null or FALSE while the library cannot be loaded.
HBITMAP FennwickCapture(int nKind);
BOOL FennwickSetProductName(LPCWSTR name);
// Where the library is loaded from: by default "Fennwick.dll" beside the
// program. Tests name another file; the loaded library is let go.
void SetFennwickPath(LPCWSTR path);
