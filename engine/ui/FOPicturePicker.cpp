/*
 * Lays out picture cells in a near-square grid and runs the window that reports the user's choice.
 * Derived controls add cells with AddCell, LayOutGrid then sizes the grid from their count, and
 * UpdateLayout and LayoutCells place them. The host makes its control through EnsureControl before
 * the window exists, and Create attaches it. WindowProc forwards three notifications to the owner
 * and hides a pop-up on the way. A cell's index ties together its value, its slot in m_cells and
 * its path in m_paths.
 */
#include "engine/ui/FOPicturePicker.h"

#include "framework/DC.h"
#include "framework/WinApp.h"

#include <cmath>

namespace {

// LayOutGrid adds the margin and UpdateLayout takes it off again, so both must use the same value
// or the cells no longer fit the control.
const int kMargin = 8;
const int kBand = 10;

} // namespace

// --- control ---

IMPLEMENT_DYNAMIC(CFOPicturePickerControl, CFOPickerControl)

CFOPicturePickerControl::CFOPicturePickerControl(UINT nNotifyBase, UINT nCustomText)
    : CFOPickerControl(nNotifyBase, 3, 3, kMargin, FALSE, nCustomText), m_cxCell(0), m_cyCell(0)
{
    m_bMenuFont = FALSE;
}

CFOPicturePickerControl::~CFOPicturePickerControl() = default;

void CFOPicturePickerControl::AddCell(std::unique_ptr<CFOPickerCell> pCell, const CString& strPath)
{
    // Taken before push_back, so the new cell's value equals its slot in m_cells and its key in
    // m_paths.
    const int nIndex = GetCellCount();
    m_paths[nIndex] = strPath;
    pCell->m_nValue = nIndex;
    m_cells.push_back(std::move(pCell));
}

void CFOPicturePickerControl::LayOutGrid(int cxCell, int cyCell, BOOL bPopupBand)
{
    m_cxCell = cxCell;
    m_cyCell = cyCell;
    const int nCount = GetCellCount();
    if (nCount > 0) {
        // Rounding the root up makes the grid at least as wide as it is high: 5 cells give 3
        // columns and (5 + 2) / 3 = 2 rows. With cells of 40 x 30 and the band, the control is 16
        // + 120 = 136 wide and 16 + 60 + 10 = 86 high. Cells added later need another call.
        m_nColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nCount))));
        m_nRows = (nCount + m_nColumns - 1) / m_nColumns;
        m_rcControl.SetRect(0, 0, 2 * kMargin + m_nColumns * cxCell,
                            2 * kMargin + m_nRows * cyCell + (bPopupBand ? kBand : 0));
    }
    m_nCurrent = 0;
}

CString CFOPicturePickerControl::GetPath(int nIndex) const
{
    const auto it = m_paths.find(nIndex);
    return it == m_paths.end() ? CString() : it->second;
}

CString CFOPicturePickerControl::GetSelectedPath() const
{
    return GetPath(m_nCurrent);
}

void CFOPicturePickerControl::UpdateLayout()
{
    InitCellValues();
    m_rcCustom.SetRectEmpty();
    CRect area = m_rcControl;
    area.DeflateRect(kMargin, kMargin);
    // Must agree with the bPopupBand given to LayOutGrid, which reserved this height.
    if (m_bPopup)
        area.top += kBand;
    LayoutCells(area.left, area.top, area.right, area.bottom);
}

void CFOPicturePickerControl::LayoutCells(int left, int top, int right, int bottom)
{
    m_rcCellArea.SetRect(left, top, right, bottom);
    for (int i = 0; i < GetCellCount(); ++i) {
        // Cells fill row by row. With 3 columns of 40 x 30 cells and the area starting at (8, 18),
        // cell 4 is in column 1, row 1, at (48, 48).
        const int x = left + (i % m_nColumns) * m_cxCell, y = top + (i / m_nColumns) * m_cyCell;
        m_cells[static_cast<size_t>(i)]->m_rect.SetRect(x, y, x + m_cxCell, y + m_cyCell);
    }
}

int CFOPicturePickerControl::ArrowTarget(UINT nChar, int nIndex) const
{
    if (nChar == VK_LEFT && nIndex == 0)
        return 0;
    return CFOPickerControl::ArrowTarget(nChar, nIndex);
}

void CFOPicturePickerControl::DrawBackground(CDC* pDC)
{
    CRect rc = m_rcControl;
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    // The strip covers 7 pixels, from 4 to 11 below the top edge, and so stays above the first
    // row, which starts at 18 in a pop-up.
    if (m_bPopup) {
        // The band a pop-up shows at its top.
        CRect band(rc.left + kMargin, rc.top + 4, rc.right - kMargin, rc.top + 11);
        pDC->FillSolidRect(&band, ::GetSysColor(COLOR_INACTIVECAPTION));
    }
}

// --- host ---

IMPLEMENT_DYNAMIC(CFOPicturePickerWnd, CFOPickerWnd)

CFOPicturePickerWnd::CFOPicturePickerWnd(UINT nNotifyBase, LPCTSTR pszChildName)
    : CFOPickerWnd(nNotifyBase, pszChildName), m_nPickerId(-1)
{
}

CFOPickerControl* CFOPicturePickerWnd::EnsureControl()
{
    if (m_pControl == nullptr)
        m_pControl = MakeControl();
    return m_pControl;
}

BOOL CFOPicturePickerWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pOwner, int nPickerId, int nSelected,
                                 BOOL bPopup)
{
    EnsureControl();
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    // WS_POPUP and WS_CHILD exclude each other, so the child bit is removed for a pop-up even if
    // the caller passed it.
    const DWORD dwWindow = bPopup ? (dwStyle | WS_POPUP) & ~WS_CHILD : dwStyle | WS_CHILD;
    if (!CWnd::CreateEx(0, lpszClass, L"", dwWindow, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // Set only once the window exists; after a failed creation the owner, id and hide flag keep
    // their earlier values.
    m_pOwner = pOwner;
    m_nPickerId = nPickerId;
    m_bHideOnDeactivate = bPopup;
    AttachControl(nSelected, bPopup);
    return TRUE;
}

BOOL CFOPicturePickerWnd::CreatePopupPicker(DWORD dwStyle, int nPickerId, const RECT& rect, CWnd* pOwner,
                                            int nSelected)
{
    if (!Create(dwStyle | WS_POPUP, rect, pOwner, nPickerId, nSelected, TRUE))
        return FALSE;
    SetFocus();
    return TRUE;
}

LRESULT CFOPicturePickerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message < m_nNotifyBase || message > m_nNotifyBase + 2)
        return CFOPickerWnd::WindowProc(message, wParam, lParam);
    // The pop-up state and the owner's handle are read before anything is sent, and no member is
    // read after the send returns.
    const BOOL bPopup = m_pControl && m_pControl->IsPopup();
    HWND hOwner = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr;
    if (message == m_nNotifyBase) {
        // The owner reads the choice from a picker that is already hidden.
        if (bPopup)
            ShowWindow(SW_HIDE);
        if (hOwner)
            ::SendMessageW(hOwner, message, wParam, static_cast<LPARAM>(m_nPickerId));
        return 0;
    }
    // Posted, so the owner handles it after this call has returned and a pop-up is hidden. Without
    // an owner the message is dropped, but the pop-up still hides.
    if (hOwner)
        ::PostMessageW(hOwner, message, wParam, static_cast<LPARAM>(m_nPickerId));
    if (bPopup)
        ShowWindow(SW_HIDE);
    return 0;
}
