/*
 * Shows palette colours as a centred grid of square cells and reports a click to the owner as a
 * command. Create fills m_colors, and AdjustLayout derives m_cells from it with the same indexes,
 * so cell i has colour i. Painting, hit testing and tool tips all work from m_cells, which is why
 * a change of size or column count must go through AdjustLayout. Colour names sit in one map
 * shared by the bars, outside any window.
 */
#include "framework/BCGPColorBar.h"

#include "framework/WinApp.h"

#include <algorithm>
#include <map>

namespace {

std::map<COLORREF, CString>& ColorNames()
{
    // Built on the first call, so names can be registered during static initialisation whatever
    // the order of the source files.
    static std::map<COLORREF, CString> names;
    return names;
}

} // namespace

IMPLEMENT_DYNAMIC(CBCGPColorBar, CWnd)

CBCGPColorBar::CBCGPColorBar() : m_colorSelected(CLR_INVALID), m_nColumns(1), m_nHorzMargin(4), m_nVertMargin(4) {}

CBCGPColorBar::~CBCGPColorBar()
{
    // The window goes while m_cells and m_toolTip still exist, because messages sent during its
    // destruction can still use them.
    if (m_hWnd)
        DestroyWindow();
}

void CBCGPColorBar::PostNcDestroy()
{
    // The bar object belongs to its host.
}

void CBCGPColorBar::SetColorName(COLORREF color, const CString& strName)
{
    // A second name for the same colour replaces the first. Tips already made are not touched
    // here; UpdateToolTips looks the names up again.
    ColorNames()[color] = strName;
}

BOOL CBCGPColorBar::GetColorName(COLORREF color, CString& strName)
{
    // Uses find rather than [], which would add an empty name for each colour asked about. strName
    // stays as it was when FALSE is returned.
    const auto it = ColorNames().find(color);
    if (it == ColorNames().end())
        return FALSE;
    strName = it->second;
    return TRUE;
}

BOOL CBCGPColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                           const RECT& rect)
{
    m_colors.clear();
    if (pPalette && pPalette->GetSafeHandle()) {
        const int nCount = pPalette->GetEntryCount();
        std::vector<PALETTEENTRY> entries(static_cast<size_t>(std::max(nCount, 0)));
        if (nCount > 0)
            pPalette->GetPaletteEntries(0, static_cast<UINT>(nCount), entries.data());
        for (const PALETTEENTRY& entry : entries)
            m_colors.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    }
    // At least one column, since AdjustLayout divides by this number.
    m_nColumns = std::max(1, nColumns);
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CWnd::CreateEx(0, lpszClass, L"", dwStyle | WS_CHILD | WS_VISIBLE, rect, pParentWnd, nID))
        return FALSE;
    AdjustLayout();
    return TRUE;
}

void CBCGPColorBar::MakeToolTipOnFirstMouse(UINT message)
{
    // After one failed attempt the flag stops further ones, so the bar does not retry on each
    // mouse move.
    if (m_bToolTipFailed || m_toolTip.m_hWnd != nullptr || message < WM_MOUSEFIRST || message > WM_MOUSELAST)
        return;
    // A colour bar's tips show whichever window is active, as a tool bar's.
    if (!m_toolTip.Create(this, TTS_ALWAYSTIP)) {
        m_bToolTipFailed = TRUE;
        return;
    }
    m_toolTip.Activate(TRUE);
    UpdateToolTips();
}

void CBCGPColorBar::SetColumnsNumber(int nColumns)
{
    m_nColumns = std::max(1, nColumns);
    AdjustLayout();
}

void CBCGPColorBar::AdjustLayout()
{
    // Cleared before the early return, so a bar without a window or colours has no cells to hit or
    // paint.
    m_cells.clear();
    if (m_hWnd == nullptr || m_colors.empty())
        return;
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(m_nHorzMargin, m_nVertMargin);
    const int nCount = GetCellCount();
    const int nColumns = std::min(m_nColumns, nCount);
    const int nRows = (nCount + nColumns - 1) / nColumns;
    // Ten colours in 4 columns over 100 x 60 pixels give (10 + 3) / 4 = 3 rows and a side of
    // min(25, 20) = 20. The grid is then 80 wide and starts 10 pixels in. The side never falls
    // below 1, so in a tiny bar the grid may be larger than the client area.
    const int side = std::max(1, static_cast<int>(std::min(client.Width() / nColumns, client.Height() / nRows)));
    const int left = client.left + (client.Width() - side * nColumns) / 2;
    const int top = client.top + (client.Height() - side * nRows) / 2;
    for (int i = 0; i < nCount; ++i) {
        const int x = left + (i % nColumns) * side, y = top + (i / nColumns) * side;
        m_cells.emplace_back(x, y, x + side, y + side);
    }
    UpdateToolTips();
    Invalidate();
}

void CBCGPColorBar::UpdateToolTips()
{
    if (m_toolTip.m_hWnd == nullptr)
        return;
    // Old tools carry old rectangles and names, so they are removed before new ones are added. Ids
    // are the cell index plus 1, and colours without a name get no tool.
    for (int i = 0; i < GetCellCount(); ++i)
        m_toolTip.DelTool(this, static_cast<UINT_PTR>(i + 1));
    for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
        CString name;
        if (GetColorName(m_colors[static_cast<size_t>(i)], name))
            m_toolTip.AddTool(this, name, &m_cells[static_cast<size_t>(i)], static_cast<UINT_PTR>(i + 1));
    }
}

CRect CBCGPColorBar::GetCellRect(int nIndex) const
{
    return nIndex >= 0 && nIndex < static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(nIndex)] : CRect();
}

int CBCGPColorBar::HitTest(CPoint point) const
{
    // PtInRect leaves out the right and bottom edges, so a point on the border of two cells
    // belongs to just one of them. Points in the margins give -1.
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

void CBCGPColorBar::SetColor(COLORREF color)
{
    // Sends no command to the owner; that is left to Select. A colour that no cell has is still
    // stored and returned by GetColor.
    if (m_colorSelected == color)
        return;
    m_colorSelected = color;
    if (m_hWnd)
        Invalidate();
}

void CBCGPColorBar::Select(int nIndex)
{
    // Also catches the -1 that HitTest gives for a click beside the cells.
    if (nIndex < 0 || nIndex >= GetCellCount())
        return;
    // The colour is set before the command goes out, so the owner's handler can read it with
    // GetColor. A click on the colour already selected still sends the command.
    SetColor(m_colors[static_cast<size_t>(nIndex)]);
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner)
        pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), 0);
}

void CBCGPColorBar::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    ::FillRect(hdc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    for (size_t i = 0; i < m_cells.size(); ++i) {
        CRect cell = m_cells[i];
        // Compared by colour, not by index: if the palette holds a colour twice, both cells are
        // marked.
        const BOOL bSelected = m_colors[i] == m_colorSelected;
        if (bSelected) {
            ::FillRect(hdc, &cell, ::GetSysColorBrush(COLOR_3DLIGHT));
            ::DrawEdge(hdc, &cell, BDR_SUNKENOUTER, BF_RECT);
        }
        // Works on the copy, leaving m_cells intact for hit testing. A 20-pixel cell keeps a
        // 14-pixel swatch, and the rim shows the selection.
        cell.DeflateRect(3, 3);
        HBRUSH hBrush = ::CreateSolidBrush(m_colors[i]);
        ::FillRect(hdc, &cell, hBrush);
        ::DeleteObject(hBrush);
        ::FrameRect(hdc, &cell, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    }
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CBCGPColorBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Comes before the relay so that the message that creates the tip window is also passed on to
    // it.
    MakeToolTipOnFirstMouse(message);
    m_toolTip.RelayMouseMessage(m_hWnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // OnPaint fills the whole client area itself; erasing first would only add flicker.
        return 1;
    case WM_SIZE:
        AdjustLayout();
        break;
    case WM_LBUTTONUP:
        // The casts to short keep the sign of coordinates left of or above the client area.
        Select(HitTest(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
