// What owner-drawn controls need from the system, read once: system colours
// and a few tints of them, metrics, fonts made from the menu font, a
// halftone palette, line brushes and the system's version. One object for
// the process, g_SystemData, built during static initialisation.
#pragma once

#include "framework/GdiObjects.h"
#include "framework/String.h"

class SystemData
{
public:
    SystemData();
    SystemData(const SystemData&) = delete;
    SystemData& operator=(const SystemData&) = delete;

    // (Re)makes the two line brushes from 8 x 8 monochrome patterns:
    // horizontal lines on every other row, vertical lines on every other
    // column.
    void CreateLineBrushes();

    // Fills the version record, the system flags and the version text from
    // a version record such as GetVersionEx gives.
    void SetVersion(const OSVERSIONINFOEXW& version);

    COLORREF clrBtnFace;
    COLORREF clrBtnHilite;
    COLORREF clrBtnShadow;
    COLORREF clrBtnText;
    COLORREF clrBtnDkShadow;
    COLORREF clrBtnShadow2;
    COLORREF clrBtnHilite2;
    COLORREF clrBtnLight;
    COLORREF clrBtnFace2;
    COLORREF clrActiveCaption;
    COLORREF clrInactiveCaption;
    COLORREF clrInactiveCaptionText;
    COLORREF clrDesktop;
    COLORREF clrAppWorkspace;

    CFont fontRegular; // the menu font
    CFont fontVert;    // "Arial" running top to bottom
    CFont fontBold;
    CFont fontSmall;   // height 7

    COLORREF clrWindowFrame;
    COLORREF clrHilite;
    COLORREF clrWindowText;
    COLORREF clrGrayText;
    COLORREF clrTextHilite;
    COLORREF clrMarker;      // pure blue
    COLORREF clrLightTint1;  // RGB(228, 228, 232)
    COLORREF clrLightTint2;  // RGB(239, 239, 241)
    COLORREF clrLightTint3;  // RGB(233, 233, 233)

    int cxEdge;
    int cyEdge;
    int cxBorder;
    int cxScreen;
    int cyScreen;
    int cxVScroll;
    int cxFrame;
    int cyFrame;

    CString strVersion; // "Windows NT v.6.1 (build 7601) Service Pack 1"
    OSVERSIONINFOEXW osVersion;
    BOOL bWin32s;
    BOOL bWin9x;
    BOOL bWin98;
    BOOL bNewerThanWin95;
    BOOL bWinNT;
    BOOL bWinNT4;
    BOOL bWin2000;
    BOOL bWinXP;

    int nBitsPerPixel;
    COLORREF clrInfoTint; // a quarter of the way from the window colour to the tool-tip colour
    COLORREF clrFaceTint; // the button face darkened, bluish
    CPalette palHalftone; // 7 red x 6 green x 6 blue levels, red outermost

    CBrush brHorzLines;
    CBrush brVertLines;

private:
    void UpdateColors();
    void UpdateFonts();
    void UpdateMetrics();
    void CreateHalftonePalette();
};

extern SystemData g_SystemData;
