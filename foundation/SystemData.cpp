/*
 * Gathers system colours, metrics, fonts and version facts into one global object. The constructor
 * takes the version first, then fonts, metrics and colours, and the colour step ends by building
 * the halftone palette. CreateLineBrushes is not part of construction, so the line brushes hold
 * nothing until it is called. The values are snapshots and do not follow later changes to the
 * system's settings.
 */
#include "foundation/SystemData.h"

#include <cstdlib>
#include <ctime>
#include <vector>

// The construction order of globals across source files is not fixed, so constructors of other
// globals must not read this one.
SystemData g_SystemData;

SystemData::SystemData()
{
    OSVERSIONINFOEXW version = {};
    // The size tells the call that the longer, extended record is supplied.
    version.dwOSVersionInfoSize = sizeof(version);
    // Deprecated, but it is what reports the service pack text as well.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version));
#pragma GCC diagnostic pop
    SetVersion(version);
    UpdateFonts();
    UpdateMetrics();
    UpdateColors();
    // The time counts in seconds, so two runs started within the same second get the same rand
    // sequence.
    srand((unsigned)time(nullptr));
    clrLightTint1 = RGB(228, 228, 232);
    clrLightTint2 = RGB(239, 239, 241);
    clrLightTint3 = RGB(233, 233, 233);
}

void SystemData::SetVersion(const OSVERSIONINFOEXW& version)
{
    osVersion = version;
    // All flags are cleared first, so that a second call leaves none standing from the earlier
    // record.
    bWin32s = bWin9x = bWin98 = bNewerThanWin95 = bWinNT = bWinNT4 = bWin2000 = bWinXP = FALSE;
    CString name;
    switch (version.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        name = L"Win32s";
        bWin32s = TRUE;
        break;
    case VER_PLATFORM_WIN32_WINDOWS:
        bWin9x = TRUE;
        if (version.dwMajorVersion == 4 && version.dwMinorVersion == 0) {
            name = L"Windows 95";
        } else if (version.dwMajorVersion == 4) {
            // Any 4.x above 4.0 lands here, so 4.10 and 4.90 are both named Windows 98.
            name = L"Windows 98";
            bNewerThanWin95 = bWin98 = TRUE;
        } else {
            name = L"Windows 98 or later";
            bNewerThanWin95 = TRUE;
        }
        break;
    case VER_PLATFORM_WIN32_NT:
        // Versions without a branch below keep the general name: 6.1 gives "Windows NT" with
        // bWinNT as its only flag.
        bWinNT = TRUE;
        name = L"Windows NT";
        if (version.dwMajorVersion == 4) {
            bWinNT4 = TRUE;
        } else if (version.dwMajorVersion == 5 && version.dwMinorVersion == 0) {
            name = L"Windows 2000";
            bWin2000 = TRUE;
        } else if (version.dwMajorVersion == 5 && version.dwMinorVersion == 1) {
            name = L"Windows XP";
            bWinXP = TRUE;
        }
        break;
    }
    strVersion.Format(L"%s v.%lu.%lu (build %lu) %s", name.GetString(), version.dwMajorVersion,
                      version.dwMinorVersion, version.dwBuildNumber, version.szCSDVersion);
}

void SystemData::UpdateColors()
{
    clrBtnFace = GetSysColor(COLOR_BTNFACE);
    clrBtnHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    clrBtnText = GetSysColor(COLOR_BTNTEXT);
    clrBtnDkShadow = GetSysColor(COLOR_3DDKSHADOW);
    // The three colours ending in 2 read the same system entries as their namesakes, so both of a
    // pair are equal after this step.
    clrBtnShadow2 = GetSysColor(COLOR_BTNSHADOW);
    clrBtnHilite2 = GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBtnLight = GetSysColor(COLOR_3DLIGHT);
    clrBtnFace2 = GetSysColor(COLOR_BTNFACE);
    clrActiveCaption = GetSysColor(COLOR_ACTIVECAPTION);
    clrInactiveCaption = GetSysColor(COLOR_INACTIVECAPTION);
    clrInactiveCaptionText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    clrDesktop = GetSysColor(COLOR_BACKGROUND);
    clrAppWorkspace = GetSysColor(COLOR_APPWORKSPACE);
    clrWindowFrame = GetSysColor(COLOR_WINDOWFRAME);
    clrHilite = GetSysColor(COLOR_HIGHLIGHT);
    clrWindowText = GetSysColor(COLOR_WINDOWTEXT);
    clrGrayText = GetSysColor(COLOR_GRAYTEXT);
    clrTextHilite = GetSysColor(COLOR_HIGHLIGHTTEXT);
    clrMarker = RGB(0, 0, 255);

    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF info = GetSysColor(COLOR_INFOBK);
    // Three parts window to one part tool-tip in whole numbers: channels of 255 and 225 give 990 /
    // 4 = 247.
    clrInfoTint = RGB((3 * GetRValue(window) + GetRValue(info)) / 4,
                      (3 * GetGValue(window) + GetGValue(info)) / 4,
                      (3 * GetBValue(window) + GetBValue(info)) / 4);
    // Needs clrBtnFace from above. Red is cut most and blue least: 240, 240, 240 becomes 175, 182,
    // 213.
    clrFaceTint = RGB(GetRValue(clrBtnFace) * 73 / 100, GetGValue(clrBtnFace) * 76 / 100,
                      GetBValue(clrBtnFace) * 89 / 100);
    CreateHalftonePalette();
}

void SystemData::CreateHalftonePalette()
{
    const int reds = 7, greens = 6, blues = 6;
    const int count = reds * greens * blues;
    // LOGPALETTE ends in an array of one entry, and the others run on into the extra storage. That
    // leaves room for 253 entries where 252 are used.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = (WORD)count;
    PALETTEENTRY* entry = palette->palPalEntry;
    // This nesting puts levels r, g, b at index 36r + 6g + b, so 1, 2, 3 is entry 51. Code that
    // computes an index relies on the order.
    for (int r = 0; r < reds; ++r)
        for (int g = 0; g < greens; ++g)
            for (int b = 0; b < blues; ++b, ++entry) {
                // Dividing by one less than the number of levels makes the last exactly 255: reds
                // run 0, 42, 85, 127, 170, 212, 255, greens and blues in steps of 51.
                entry->peRed = (BYTE)(r * 255 / (reds - 1));
                entry->peGreen = (BYTE)(g * 255 / (greens - 1));
                entry->peBlue = (BYTE)(b * 255 / (blues - 1));
                entry->peFlags = 0;
            }
    palHalftone.DeleteObject();
    palHalftone.CreatePalette(palette);
}

void SystemData::UpdateFonts()
{
    fontRegular.DeleteObject();
    fontVert.DeleteObject();
    fontBold.DeleteObject();
    fontSmall.DeleteObject();

    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const LOGFONTW& menu = metrics.lfMenuFont;

    HDC screen = GetDC(nullptr);
    LOGFONTW lf = {};
    // The record starts zeroed, so copying one character less than the array holds keeps the name
    // terminated.
    wcsncpy(lf.lfFaceName, menu.lfFaceName, LF_FACESIZE - 1);
    lf.lfHeight = menu.lfHeight;
    lf.lfWeight = menu.lfWeight;
    lf.lfItalic = menu.lfItalic;
    // This is the character set of the font selected in the screen's device context, not that of
    // the menu font.
    lf.lfCharSet = (BYTE)GetTextCharset(screen);
    nBitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    fontRegular.CreateFontIndirect(&lf);

    LOGFONTW bold = lf;
    bold.lfWeight = FW_BOLD;
    bold.lfUnderline = FALSE;
    fontBold.CreateFontIndirect(&bold);

    LOGFONTW small = lf;
    // A positive height measures the whole character cell; a negative one, usual for menu fonts,
    // leaves out the internal leading.
    small.lfHeight = 7;
    fontSmall.CreateFontIndirect(&small);

    LOGFONTW vert = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(vert), &vert);
    wcscpy(vert.lfFaceName, L"Arial");
    vert.lfHeight = menu.lfHeight;
    vert.lfWeight = menu.lfWeight;
    vert.lfItalic = menu.lfItalic;
    // Tenths of a degree, counter-clockwise: 2700 sends the line downwards. In GDI's compatible
    // graphics mode the escapement sets the orientation as well.
    vert.lfEscapement = 2700;
    vert.lfOrientation = 900;
    fontVert.CreateFontIndirect(&vert);
}

void SystemData::UpdateMetrics()
{
    cxEdge = GetSystemMetrics(SM_CXEDGE);
    cyEdge = GetSystemMetrics(SM_CYEDGE);
    cxBorder = GetSystemMetrics(SM_CXBORDER);
    cxScreen = GetSystemMetrics(SM_CXSCREEN);
    cyScreen = GetSystemMetrics(SM_CYSCREEN);
    cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    cxFrame = GetSystemMetrics(SM_CXFRAME);
    cyFrame = GetSystemMetrics(SM_CYFRAME);
}

void SystemData::CreateLineBrushes()
{
    brHorzLines.DeleteObject();
    brVertLines.DeleteObject();
    // Monochrome bitmap rows are padded to whole words.
    const WORD horizontal[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    // 0xAA is 10101010, which sets every other column. The bits carry no colour: the brush takes
    // its two colours from the device context it paints on.
    const WORD vertical[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    CBitmap bitmap;
    if (bitmap.CreateBitmap(8, 8, 1, 1, horizontal))
        brHorzLines.CreatePatternBrush(&bitmap);
    // The brush keeps its own copy of the pattern, so the bitmap can go and the object be used
    // again.
    bitmap.DeleteObject();
    if (bitmap.CreateBitmap(8, 8, 1, 1, vertical))
        brVertLines.CreatePatternBrush(&bitmap);
}
