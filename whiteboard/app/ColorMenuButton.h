// The colour button of the program's pop-up menus: in the place of a
// command's item, a "Color..." sub-menu with a grid of forty colours in
// eight columns and "More Colors...". Choosing one remembers it as the
// colour of that command, and the owner then runs the command, which reads
// the colour back.
#pragma once

#include "framework/Types.h"

#include <windows.h>

class CColorMenuButton
{
public:
    static const int kColourCount = 40;
    static const int kColumns = 8;
    // The grid's colours and "More Colors...", a range of their own.
    static const UINT kFirstColourId = 34900;
    static const UINT kMoreColoursId = kFirstColourId + kColourCount;

    // Puts the grid in the place of the item nCommand of hMenu (or of one
    // of its sub-menus). FALSE when there is no such item.
    static BOOL Replace(HMENU hMenu, UINT nCommand);
    // The colour last chosen for the command; CLR_INVALID before any.
    static COLORREF GetColor(UINT nCommand);

    // The owner's measure and draw of the grid's items; FALSE for any other
    // item.
    static BOOL MeasureItem(MEASUREITEMSTRUCT* pMeasure);
    static BOOL DrawItem(const DRAWITEMSTRUCT* pDraw);
    // A command of the grid: the colour chosen (the system's colour dialog
    // for "More Colors...", owned by hOwner) becomes the grid command's
    // colour. The command to run then, 0 when nothing was chosen.
    static UINT OnColourCommand(UINT nId, HWND hOwner);

    // The palette's colours, row by row.
    static COLORREF PaletteColour(int nIndex);
    // A GDI palette of the forty colours, made once (for displays of 256
    // colours or fewer).
    static HPALETTE GetPalette();
};
