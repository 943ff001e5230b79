#include "whiteboard/deskbar/CustomToolTipCtrl.h"

#include "framework/DC.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/CustomToolTip.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCustomToolTipCtrl, CBCGPToolTipCtrl)

CCustomToolTipCtrl::CCustomToolTipCtrl() : m_nCurrID(0) {}

void CCustomToolTipCtrl::OnShow(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A tab's tool carries its own identifier; a tool that is a window (the
    // Main button) carries its handle, and its control identifier counts.
    const UINT_PTR idFrom = pNMHDR->idFrom;
    const HWND hTool = ::IsWindow(reinterpret_cast<HWND>(idFrom)) ? reinterpret_cast<HWND>(idFrom) : nullptr;
    m_nCurrID = CustomToolTipId(static_cast<UINT>(idFrom), hTool);
    SetDescription(CustomToolTipDescription(m_nCurrID));
    CBCGPToolTipCtrl::OnShow(pNMHDR, pResult);
}

CSize CCustomToolTipCtrl::GetIconSize()
{
    // Tools without a picture get no room for one.
    return CustomToolTipBitmap(m_nCurrID) != 0 ? CSize(kCustomToolTipIconSize, kCustomToolTipIconSize) : CSize(0, 0);
}

BOOL CCustomToolTipCtrl::OnDrawIcon(CDC* pDC, CRect rect)
{
    const UINT bitmap = CustomToolTipBitmap(m_nCurrID);
    if (bitmap == 0 || pDC == nullptr)
        return FALSE;
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    // A picture larger than the icon is shrunk to fit, keeping its shape; a
    // smaller one is centred.
    int cx = bm.bmWidth, cy = bm.bmHeight;
    if (cx > rect.Width() || cy > rect.Height()) {
        const double scale = std::min(double(rect.Width()) / cx, double(rect.Height()) / cy);
        cx = std::max(1, int(cx * scale));
        cy = std::max(1, int(cy * scale));
    }
    const int x = rect.left + (rect.Width() - cx) / 2;
    const int y = rect.top + (rect.Height() - cy) / 2;
    HDC hdc = pDC->GetSafeHdc();
    HDC mem = ::CreateCompatibleDC(hdc);
    HGDIOBJ old = ::SelectObject(mem, hBitmap);
    if (cx == bm.bmWidth && cy == bm.bmHeight) {
        ::BitBlt(hdc, x, y, cx, cy, mem, 0, 0, SRCCOPY);
    } else {
        ::SetStretchBltMode(hdc, HALFTONE);
        ::StretchBlt(hdc, x, y, cx, cy, mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    }
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::DeleteObject(hBitmap);
    return TRUE;
}
