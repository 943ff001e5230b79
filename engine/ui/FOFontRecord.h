// One font as the view and the font dialogs exchange it.
#pragma once

#include "framework/String.h"

#include <windows.h>

struct FO_FONT
{
    CString m_strFaceName;
    int m_nHeight = 0;    // character height in logical units (positive)
    int m_nPointSize = 0; // size in points
    int m_nWeight = 400;  // 400 normal, 700 bold
    BOOL m_bItalic = FALSE;
    BOOL m_bUnderline = FALSE;
    BOOL m_bStrikeout = FALSE;
    COLORREF m_crColor = 0;
};

// Face, height, point size, weight and the three styles alike (the colour
// is not compared).
inline BOOL FOSameFont(const FO_FONT& a, const FO_FONT& b)
{
    return a.m_strFaceName == b.m_strFaceName && a.m_nHeight == b.m_nHeight && a.m_nPointSize == b.m_nPointSize &&
           a.m_nWeight == b.m_nWeight && a.m_bItalic == b.m_bItalic && a.m_bUnderline == b.m_bUnderline &&
           a.m_bStrikeout == b.m_bStrikeout;
}

// The font as a LOGFONT of the screen (height -points at its resolution),
// and back; the colour is not part of a LOGFONT and stays as it is.
void FOFontToLogFont(const FO_FONT& font, LOGFONTW& lf);
void FOLogFontToFont(const LOGFONTW& lf, FO_FONT& font);
// The screen's vertical pixels per inch.
int FOScreenResolution();
// The system font dialog on the LOGFONT and colour (screen fonts and
// effects); TRUE with both on OK.
BOOL FOChooseScreenFont(HWND hOwner, LOGFONTW& lf, COLORREF& cr);
