/*
 * Shows a grid of bitmaps to choose from, each loaded from a resource or a file. The control keeps
 * the bitmap handles in one list and adds one cell for each; a cell finds its picture through the
 * number in m_nValue. bInit adds a folder's pictures and then lays out the grid, so pictures added
 * before it share that layout. The window class makes the control, and the pop-up class adds only
 * its own creation call.
 */
#include "whiteboard/deskbar/ImageTypePicker.h"

#include "engine/res/EngineRes.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/res/DrawToolBarRes.h"

namespace {

const int kCellInset = 2;

} // namespace

// --- cell ---

IMPLEMENT_DYNAMIC(CImageCellObj, CFOPickerCell)

CImageCellObj::CImageCellObj()
{
    m_bSelectsBrush = FALSE;
    m_crColor = RGB(0, 128, 128);
    m_nInset = kCellInset;
}

void CImageCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    // Without the picture list no number is in range, so only the background is drawn.
    static const std::vector<HBITMAP> none;
    Draw(pDC, none, bSelected);
}

void CImageCellObj::Draw(CDC* pDC, const std::vector<HBITMAP>& pictures, BOOL bSelected)
{
    PrepareDC(pDC);
    pDC->FillSolidRect(&m_rect, bSelected ? ::GetSysColor(COLOR_3DLIGHT) : ::GetSysColor(COLOR_BTNFACE));
    // With three pictures the numbers 0 to 2 are drawn; any other value leaves a plain cell.
    if (m_nValue >= 0 && m_nValue < static_cast<int>(pictures.size())) {
        HDC hdc = pDC->GetSafeHdc();
        HDC hMem = ::CreateCompatibleDC(hdc);
        BITMAP bm = {};
        ::GetObjectW(pictures[static_cast<size_t>(m_nValue)], sizeof bm, &bm);
        // A bitmap can be selected into only one DC at a time, so the old one is put back before
        // the memory DC goes. The copy uses the bitmap's own size and is not fitted to the cell.
        HGDIOBJ hOld = ::SelectObject(hMem, pictures[static_cast<size_t>(m_nValue)]);
        ::BitBlt(hdc, m_rect.left + m_nInset, m_rect.top + m_nInset, bm.bmWidth, bm.bmHeight, hMem, 0, 0, SRCCOPY);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
    }
    EndDraw(pDC);
}

// --- control ---

IMPLEMENT_DYNAMIC(CImageTypeControl, CFOPicturePickerControl)

CImageTypeControl::CImageTypeControl() : CFOPicturePickerControl(WM_IMAGETYPE_CHOSEN, IDS_FO_CUSTOM)
{
}

CImageTypeControl::~CImageTypeControl()
{
    for (HBITMAP hBitmap : m_pictures)
        ::DeleteObject(hBitmap);
}

// Takes over the handle, which the destructor deletes. Picture and cell are added together so that
// their numbers keep in step.
void CImageTypeControl::AddPicture(HBITMAP hBitmap, const CString& strPath)
{
    m_pictures.push_back(hBitmap);
    AddCell(std::make_unique<CImageCellObj>(), strPath);
}

BOOL CImageTypeControl::vAddImage(const CString& strPath)
{
    // Sizes of 0 without LR_DEFAULTSIZE load the picture at its actual size.
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(nullptr, strPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return FALSE;
    AddPicture(hBitmap, strPath);
    return TRUE;
}

BOOL CImageTypeControl::vAddImage(UINT nBitmapId)
{
    HBITMAP hBitmap = static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nBitmapId),
                                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return FALSE;
    AddPicture(hBitmap, CString());
    return TRUE;
}

BOOL CImageTypeControl::bInit(int cxCell, int cyCell, const CString& strFolder, BOOL bPopupBand)
{
    // An empty folder name skips the search. Files that do not load are passed over, and the
    // pictures come in the order the file system lists them.
    if (!strFolder.IsEmpty()) {
        CString pattern;
        pattern.Format(L"%s\\*.bmp", static_cast<LPCWSTR>(strFolder));
        WIN32_FIND_DATAW found = {};
        HANDLE hFind = ::FindFirstFileW(pattern, &found);
        if (hFind != INVALID_HANDLE_VALUE) {
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    vAddImage(strFolder + L"\\" + found.cFileName);
            } while (::FindNextFileW(hFind, &found));
            ::FindClose(hFind);
        }
    }
    LayOutGrid(cxCell, cyCell, bPopupBand);
    return TRUE;
}

void CImageTypeControl::DrawCell(CDC* pDC, int nIndex, BOOL bSelected)
{
    // The cast holds because AddPicture puts in only CImageCellObj cells.
    static_cast<CImageCellObj&>(GetCellAt(nIndex)).Draw(pDC, m_pictures, bSelected);
}

// --- host ---

IMPLEMENT_DYNAMIC(CImageTypeWnd, CFOPicturePickerWnd)

CImageTypeWnd::CImageTypeWnd() : CFOPicturePickerWnd(WM_IMAGETYPE_CHOSEN, L"ImageType")
{
}

CImageTypeControl* CImageTypeWnd::GetImageControl()
{
    // MakeControl creates a CImageTypeControl, which is what makes this cast valid.
    return static_cast<CImageTypeControl*>(EnsureControl());
}

IMPLEMENT_DYNAMIC(CPopupImageTypeWnd, CImageTypeWnd)

CPopupImageTypeWnd::CPopupImageTypeWnd() = default;

BOOL CPopupImageTypeWnd::Create(DWORD dwStyle, int nPickerId, const RECT& rect, CWnd* pOwner, int nSelected)
{
    return CreatePopupPicker(dwStyle, nPickerId, rect, pOwner, nSelected);
}
