// A list of same-sized images over a common-controls image list, owned and
// destroyed with the object.
#pragma once

#include "framework/Types.h"
#include "framework/GdiObjects.h"
#include "framework/Object.h"
#include <commctrl.h>
// shellapi.h makes ExtractIcon a macro (ExtractIconW). Seeing it here too means
// every file that uses this class names the member alike.
#include <shellapi.h>

class CDC;

class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    ~CImageList() override; // destroys an owned list

    HIMAGELIST m_hImageList = nullptr;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const
    {
        const CImageList* self = qvfw::Launder(this);
        return self != nullptr ? self->m_hImageList : nullptr;
    }
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    // nFlags are the ILC_ flags (colour depth, ILC_MASK).
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // Cuts a bitmap resource of the resource handle's module into images cx
    // wide; crMask marks the transparent colour (CLR_NONE for none).
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);

    int GetImageCount() const;
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
    // Returns the previous one; CLR_NONE draws transparently.
    COLORREF SetBkColor(COLORREF cr);

    // Each returns the index of the first new image, or -1.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    int Replace(int nImage, HICON hIcon);
    // -1 removes all images.
    BOOL Remove(int nImage);

    // nStyle: ILD_NORMAL, ILD_TRANSPARENT, ILD_MASK ...
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    // A new icon the caller destroys (DestroyIcon).
    HICON ExtractIcon(int nImage);
};
