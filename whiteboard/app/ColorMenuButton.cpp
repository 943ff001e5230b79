/*
 * Swaps a menu command for a sub-menu of colour swatches and remembers which colour was picked for
 * that command. Replace builds the grid and records the command; the owner then routes its measure
 * and draw messages to MeasureItem and DrawItem, and the chosen item to OnColourCommand, which
 * stores the colour for GetColor. Only one grid command is recorded at a time, so a pick counts
 * for the command of the last successful Replace.
 */
#include "whiteboard/app/ColorMenuButton.h"

#include <commdlg.h>

#include <map>
#include <vector>

namespace {

// The colours with the names they go by (a plain menu shows no tips).
struct PaletteEntry
{
    COLORREF colour; // 0x00BBGGRR
    const wchar_t* name;
};

// An entry's index is its place in the grid read row by row, so index 8, Dark Red, starts the
// second row. Red is the low byte: Brown, 0x002AA5, is red 0xA5, green 0x2A, blue 0.
const PaletteEntry kPalette[CColorMenuButton::kColourCount] = {
    {0x000000, L"Black"},      {0x002AA5, L"Brown"},        {0x404000, L"Dark Olive Green"},
    {0x005500, L"Dark Green"}, {0x5E0000, L"Dark Teal"},    {0x8B0000, L"Dark Blue"},
    {0x82004B, L"Indigo"},     {0x282828, L"Gray-80%"},     {0x00008B, L"Dark Red"},
    {0x2068FF, L"Orange"},     {0x008B8B, L"Dark Yellow"},  {0x009300, L"Green"},
    {0x8E8E38, L"Teal"},       {0xFF0000, L"Blue"},         {0xC07B7B, L"Blue-Gray"},
    {0x666666, L"Gray-50%"},   {0x0000FF, L"Red"},          {0x5BADFF, L"Light Orange"},
    {0x32CD32, L"Lime"},       {0x71B33C, L"Sea Green"},    {0xCCCC33, L"Aqua"},
    {0xC09E7D, L"Light Blue"}, {0x800080, L"Violet"},       {0x7F7F7F, L"Gray-40%"},
    {0xCBC0FF, L"Pink"},       {0x00D7FF, L"Gold"},         {0x00FFFF, L"Yellow"},
    {0x00FF00, L"Bright Green"}, {0xFFFF00, L"Turquoise"},  {0xFFCC00, L"Sky Blue"},
    {0x6680EA, L"Plum"},       {0xC0C0C0, L"Gray-25%"},     {0xE1E4FF, L"Rose"},
    {0x99FEFF, L"Tan"},        {0xE0FFFF, L"Light Yellow"}, {0xCCFFCC, L"Light Green "},
    {0xFFFFCC, L"Light Turquoise"}, {0xFFCC99, L"Pale Blue"}, {0xFF99CC, L"Lavender"},
    {0xFFFFFF, L"White"},
};

// A swatch cell of the grid, in pixels.
const int kCell = 18;

// The colour chosen last for each command, and the command of the grid
// shown last.
std::map<UINT, COLORREF>& ChosenColours()
{
    static std::map<UINT, COLORREF> chosen;
    return chosen;
}
UINT g_nGridCommand = 0;

BOOL IsGridItem(UINT nId)
{
    // Holds from 34900 to 34939; 34940, "More Colors...", is left out because the system draws it
    // as plain text.
    return nId >= CColorMenuButton::kFirstColourId && nId < CColorMenuButton::kMoreColoursId;
}

// The grid as a pop-up: eight columns of five rows, read row by row, and
// "More Colors..." under the last column.
HMENU MakeGrid()
{
    HMENU hGrid = ::CreatePopupMenu();
    if (hGrid == nullptr)
        return nullptr;
    const int rows = CColorMenuButton::kColourCount / CColorMenuButton::kColumns;
    // A menu fills downwards, so the columns are the outer loop and the first row of each later
    // column breaks the menu. Column 2, row 3 gives index 3 * 8 + 2 = 26, Yellow, with the command
    // 34926.
    for (int column = 0; column < CColorMenuButton::kColumns; ++column)
        for (int row = 0; row < rows; ++row) {
            const int index = row * CColorMenuButton::kColumns + column;
            UINT flags = MF_OWNERDRAW;
            if (row == 0 && column > 0)
                flags |= MF_MENUBREAK;
            ::AppendMenuW(hGrid, flags, CColorMenuButton::kFirstColourId + index,
                          reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(index)));
        }
    ::AppendMenuW(hGrid, MF_STRING, CColorMenuButton::kMoreColoursId, L"More Colors...");
    return hGrid;
}

BOOL ReplaceIn(HMENU hMenu, UINT nCommand)
{
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        // Sub-menus are searched in depth at their place in the order, and the search ends at the
        // first item replaced, so a later item with the same command stays as it is.
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            if (ReplaceIn(hSub, nCommand))
                return TRUE;
            continue;
        }
        if (::GetMenuItemID(hMenu, i) != nCommand)
            continue;
        HMENU hGrid = MakeGrid();
        if (hGrid == nullptr)
            return FALSE;
        // Once attached, the grid belongs to the menu and is destroyed with it; until then it must
        // be destroyed here.
        if (!::ModifyMenuW(hMenu, static_cast<UINT>(i), MF_BYPOSITION | MF_POPUP | MF_STRING,
                           reinterpret_cast<UINT_PTR>(hGrid), L"Color...")) {
            ::DestroyMenu(hGrid);
            return FALSE;
        }
        return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL CColorMenuButton::Replace(HMENU hMenu, UINT nCommand)
{
    if (hMenu == nullptr || !ReplaceIn(hMenu, nCommand))
        return FALSE;
    // Set only after a success, so a failed call leaves the earlier grid's command in force.
    g_nGridCommand = nCommand;
    return TRUE;
}

COLORREF CColorMenuButton::GetColor(UINT nCommand)
{
    // Uses find, not operator[], which would add an entry of 0 and make black look chosen.
    auto found = ChosenColours().find(nCommand);
    return found == ChosenColours().end() ? CLR_INVALID : found->second;
}

BOOL CColorMenuButton::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (pMeasure == nullptr || pMeasure->CtlType != ODT_MENU || !IsGridItem(pMeasure->itemID))
        return FALSE;
    pMeasure->itemWidth = kCell;
    pMeasure->itemHeight = kCell;
    return TRUE;
}

BOOL CColorMenuButton::DrawItem(const DRAWITEMSTRUCT* pDraw)
{
    if (pDraw == nullptr || pDraw->CtlType != ODT_MENU || !IsGridItem(pDraw->itemID))
        return FALSE;
    const int index = static_cast<int>(pDraw->itemID - kFirstColourId);
    HDC hdc = pDraw->hDC;
    RECT rc = pDraw->rcItem;
    const BOOL bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    ::FillRect(hdc, &rc, ::GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_MENU));
    HPALETTE hOldPalette = ::SelectPalette(hdc, GetPalette(), TRUE);
    ::RealizePalette(hdc);
    ::InflateRect(&rc, -3, -3);
    // The inset of 3 pixels leaves the background showing round the swatch, which is how the
    // selection is seen. Only this brush is destroyed, as the system colour brushes belong to
    // Windows.
    HBRUSH hBrush = ::CreateSolidBrush(PaletteColour(index));
    ::FillRect(hdc, &rc, hBrush);
    ::DeleteObject(hBrush);
    ::FrameRect(hdc, &rc, ::GetSysColorBrush(COLOR_BTNSHADOW));
    if (hOldPalette)
        ::SelectPalette(hdc, hOldPalette, TRUE);
    return TRUE;
}

UINT CColorMenuButton::OnColourCommand(UINT nId, HWND hOwner)
{
    if (g_nGridCommand == 0)
        return 0;
    COLORREF colour = CLR_INVALID;
    if (IsGridItem(nId)) {
        colour = PaletteColour(static_cast<int>(nId - kFirstColourId));
    } else if (nId == kMoreColoursId) {
        // Static so the dialog's sixteen custom colours last from one opening to the next.
        static COLORREF custom[16] = {};
        CHOOSECOLORW cc = {};
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = hOwner;
        cc.lpCustColors = custom;
        cc.Flags = CC_ANYCOLOR;
        const COLORREF last = GetColor(g_nGridCommand);
        if (last != CLR_INVALID) {
            cc.rgbResult = last;
            cc.Flags |= CC_RGBINIT;
        }
        // Cancelling and a failure both end here, with the earlier colour kept and no command to
        // run.
        if (!::ChooseColorW(&cc))
            return 0;
        colour = cc.rgbResult;
    } else {
        return 0;
    }
    ChosenColours()[g_nGridCommand] = colour;
    return g_nGridCommand;
}

COLORREF CColorMenuButton::PaletteColour(int nIndex)
{
    return nIndex >= 0 && nIndex < kColourCount ? kPalette[nIndex].colour : CLR_INVALID;
}

HPALETTE CColorMenuButton::GetPalette()
{
    static HPALETTE hPalette = [] {
        // LOGPALETTE already holds one entry, so room is added for the other 39.
        std::vector<BYTE> block(sizeof(LOGPALETTE) + (kColourCount - 1) * sizeof(PALETTEENTRY));
        LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
        pLog->palVersion = 0x300;
        pLog->palNumEntries = kColourCount;
        for (int i = 0; i < kColourCount; ++i)
            pLog->palPalEntry[i] = {GetRValue(kPalette[i].colour), GetGValue(kPalette[i].colour),
                                    GetBValue(kPalette[i].colour), 0};
        return ::CreatePalette(pLog);
    }();
    return hPalette;
}
