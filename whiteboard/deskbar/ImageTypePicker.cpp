#include "whiteboard/deskbar/ImageTypePicker.h"

#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"
#include "whiteboard/res/DrawToolBarRes.h"

#include <cmath>

namespace {

const int kMargin = 8;
const int kBand = 10;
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
    static const std::vector<HBITMAP> none;
    Draw(pDC, none, bSelected);
}

void CImageCellObj::Draw(CDC* pDC, const std::vector<HBITMAP>& pictures, BOOL bSelected)
{
    PrepareDC(pDC);
    pDC->FillSolidRect(&m_rect, bSelected ? ::GetSysColor(COLOR_3DLIGHT) : ::GetSysColor(COLOR_BTNFACE));
    if (m_nValue >= 0 && m_nValue < static_cast<int>(pictures.size())) {
        HDC hdc = pDC->GetSafeHdc();
        HDC hMem = ::CreateCompatibleDC(hdc);
        BITMAP bm = {};
        ::GetObjectW(pictures[static_cast<size_t>(m_nValue)], sizeof bm, &bm);
        HGDIOBJ hOld = ::SelectObject(hMem, pictures[static_cast<size_t>(m_nValue)]);
        ::BitBlt(hdc, m_rect.left + m_nInset, m_rect.top + m_nInset, bm.bmWidth, bm.bmHeight, hMem, 0, 0, SRCCOPY);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
    }
    EndDraw(pDC);
}

// --- control ---

IMPLEMENT_DYNAMIC(CImageTypeControl, CFOPickerControl)

CImageTypeControl::CImageTypeControl()
    : CFOPickerControl(WM_IMAGETYPE_CHOSEN, 3, 3, kMargin, FALSE, IDS_FO_CUSTOM), m_cxCell(0), m_cyCell(0)
{
    m_bMenuFont = FALSE;
}

CImageTypeControl::~CImageTypeControl()
{
    for (HBITMAP hBitmap : m_pictures)
        ::DeleteObject(hBitmap);
}

void CImageTypeControl::AddPicture(HBITMAP hBitmap, const CString& strPath)
{
    const int nIndex = static_cast<int>(m_pictures.size());
    m_pictures.push_back(hBitmap);
    m_paths[nIndex] = strPath;
    auto pCell = std::make_unique<CImageCellObj>();
    pCell->m_nValue = nIndex;
    m_cells.push_back(std::move(pCell));
}

BOOL CImageTypeControl::vAddImage(const CString& strPath)
{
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
    m_cxCell = cxCell;
    m_cyCell = cyCell;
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
    const int nCount = GetPictureCount();
    if (nCount > 0) {
        m_nColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nCount))));
        m_nRows = (nCount + m_nColumns - 1) / m_nColumns;
        m_rcControl.SetRect(0, 0, 2 * kMargin + m_nColumns * cxCell,
                            2 * kMargin + m_nRows * cyCell + (bPopupBand ? kBand : 0));
    }
    m_nCurrent = 0;
    return TRUE;
}

CString CImageTypeControl::GetSelectedPath() const
{
    const auto it = m_paths.find(m_nCurrent);
    return it == m_paths.end() ? CString() : it->second;
}

void CImageTypeControl::UpdateLayout()
{
    InitCellValues();
    m_rcCustom.SetRectEmpty();
    CRect area = m_rcControl;
    area.DeflateRect(kMargin, kMargin);
    if (m_bPopup)
        area.top += kBand;
    LayoutCells(area.left, area.top, area.right, area.bottom);
}

void CImageTypeControl::LayoutCells(int left, int top, int right, int bottom)
{
    (void)right;
    (void)bottom;
    m_rcCellArea.SetRect(left, top, right, bottom);
    for (int i = 0; i < GetCellCount(); ++i) {
        const int x = left + (i % m_nColumns) * m_cxCell, y = top + (i / m_nColumns) * m_cyCell;
        m_cells[static_cast<size_t>(i)]->m_rect.SetRect(x, y, x + m_cxCell, y + m_cyCell);
    }
}

int CImageTypeControl::ArrowTarget(UINT nChar, int nIndex) const
{
    if (nChar == VK_LEFT && nIndex == 0)
        return 0;
    return CFOPickerControl::ArrowTarget(nChar, nIndex);
}

void CImageTypeControl::DrawBackground(CDC* pDC)
{
    CRect rc = m_rcControl;
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    if (m_bPopup) {
        // The band a pop-up shows at its top.
        CRect band(rc.left + kMargin, rc.top + 4, rc.right - kMargin, rc.top + 11);
        pDC->FillSolidRect(&band, ::GetSysColor(COLOR_INACTIVECAPTION));
    }
}

void CImageTypeControl::DrawCell(CDC* pDC, int nIndex, BOOL bSelected)
{
    m_cells[static_cast<size_t>(nIndex)]->Draw(pDC, m_pictures, bSelected);
}

// --- host ---

IMPLEMENT_DYNAMIC(CImageTypeWnd, CFOPickerWnd)

CImageTypeWnd::CImageTypeWnd() : CFOPickerWndT<CImageTypeControl>(WM_IMAGETYPE_CHOSEN, L"ImageType"), m_nPickerId(-1)
{
}

CImageTypeControl* CImageTypeWnd::GetImageControl()
{
    if (m_pControl == nullptr)
        m_pControl = MakeControl();
    return GetControl();
}

BOOL CImageTypeWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pOwner, int nPickerId, int nSelected, BOOL bPopup)
{
    GetImageControl();
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    const DWORD dwWindow = bPopup ? (dwStyle | WS_POPUP) & ~WS_CHILD : dwStyle | WS_CHILD;
    if (!CWnd::CreateEx(0, lpszClass, L"", dwWindow, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    m_pOwner = pOwner;
    m_nPickerId = nPickerId;
    m_bHideOnDeactivate = bPopup;
    AttachControl(nSelected, bPopup);
    return TRUE;
}

LRESULT CImageTypeWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message < WM_IMAGETYPE_CHOSEN || message > WM_IMAGETYPE_CUSTOM)
        return CFOPickerWndT<CImageTypeControl>::WindowProc(message, wParam, lParam);
    const BOOL bPopup = m_pControl && m_pControl->IsPopup();
    HWND hOwner = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr;
    if (message == WM_IMAGETYPE_CHOSEN) {
        // The owner reads the choice from a picker that is already hidden.
        if (bPopup)
            ShowWindow(SW_HIDE);
        if (hOwner)
            ::SendMessageW(hOwner, message, wParam, static_cast<LPARAM>(m_nPickerId));
        return 0;
    }
    if (hOwner)
        ::PostMessageW(hOwner, message, wParam, static_cast<LPARAM>(m_nPickerId));
    if (bPopup)
        ShowWindow(SW_HIDE);
    return 0;
}

IMPLEMENT_DYNAMIC(CPopupImageTypeWnd, CImageTypeWnd)

CPopupImageTypeWnd::CPopupImageTypeWnd() = default;

BOOL CPopupImageTypeWnd::Create(DWORD dwStyle, int nPickerId, const RECT& rect, CWnd* pOwner, int nSelected)
{
    if (!CImageTypeWnd::Create(dwStyle | WS_POPUP, rect, pOwner, nPickerId, nSelected, TRUE))
        return FALSE;
    SetFocus();
    return TRUE;
}
