// The engine's picture with loaders for the program's bitmap and icon
// resources and for icon files. Icons are drawn over a background colour,
// so the image holds no transparency of its own.
#pragma once

#include "engine/base/FOBitmap.h"

class CFOImageIcon : public CFOBitmap
{
    DECLARE_SERIAL(CFOImageIcon)
public:
    CFOImageIcon();
    ~CFOImageIcon() override;

    // The bitmap resource of that name in the program's resources.
    virtual BOOL LoadBitmapResource(LPCTSTR lpszResourceName);
    // The first image of the icon group resource nIconId.
    virtual BOOL LoadIconResource(UINT nIconId, COLORREF crBackground);
    // The first image of an icon file. A cursor file, a damaged directory or
    // an image without a bitmap header is refused.
    virtual BOOL LoadIconFile(LPCTSTR lpszPathName, COLORREF crBackground);

    // An icon image (bitmap header, colour rows, mask rows) as found in an
    // icon file or resource, checked against its size and drawn over the
    // background; FALSE when it is damaged.
    BOOL LoadIconImage(const BYTE* pImage, DWORD nSize, COLORREF crBackground, LPCWSTR pszMethod);
};
