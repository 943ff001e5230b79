/*
 * Builds the engine's shared drawing data in two stages. The constructor, run during static
 * initialisation, reads what the system alone can give: version, fonts, metrics, colours, tints
 * and palette. Initialize later adds what needs the program's resources and sets bInitialized,
 * without which GetTextureBitmap loads nothing. Pattern and texture bitmaps are made on request
 * and stay owned by the object. UpdateSysColors can run again later, but the shadow pen is built
 * from the stored colour and has to be made again after it.
 */
#include "engine/base/DiagramGlobals.h"

#include "engine/base/FOBrushCache.h"
#include "engine/base/FOPenCache.h"
#include "engine/res/EngineRes.h"
#include "foundation/UiLanguage.h"
#include "framework/ResourceHandle.h"

#include <cstdlib>
#include <ctime>
#include <vector>

namespace {
// Rows of the built-in 8x8 patterns, top row first, leftmost pixel in the
// most significant bit.
const BYTE kPatterns[FO_PATTERN_COUNT][8] = {
    { 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11 }, { 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA },
    { 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE }, { 0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF },
    { 0xFF, 0xFF, 0xEE, 0xFF, 0xFF, 0xFF, 0xBB, 0xFF }, { 0xFB, 0xFF, 0xBF, 0xFF, 0xFA, 0xFF, 0xAF, 0xFF },
    { 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00 }, { 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC },
    { 0x55, 0xCC, 0x99, 0x44, 0x55, 0xCC, 0x99, 0x44 }, { 0x44, 0x99, 0xCC, 0x55, 0x44, 0x99, 0xCC, 0x55 },
    { 0x55, 0x55, 0x99, 0x99, 0x55, 0x55, 0x99, 0x99 }, { 0x55, 0x00, 0x99, 0x00, 0x55, 0x00, 0x99, 0x00 },
    { 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF }, { 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD },
    { 0xEE, 0xDD, 0xBB, 0x77, 0xEE, 0xDD, 0xBB, 0x77 }, { 0x77, 0xBB, 0xDD, 0xEE, 0x77, 0xBB, 0xDD, 0xEE },
    { 0xEE, 0x00, 0xEE, 0xEE, 0xEE, 0x00, 0xEE, 0xEE }, { 0xEE, 0x55, 0xBB, 0x55, 0xEE, 0xBB, 0x55, 0xEE },
    { 0x88, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, { 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF },
    { 0xFE, 0xFF, 0xFB, 0xFF, 0xEF, 0xFF, 0xBF, 0xFF }, { 0xF7, 0xFF, 0xFD, 0xFF, 0x7F, 0xFF, 0xDF, 0xFF },
    { 0x88, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF }, { 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF },
    { 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE }, { 0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F },
    { 0xF7, 0xFB, 0xFD, 0xFE, 0x7F, 0xBF, 0xDF, 0xEF }, { 0x00, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE },
    { 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, { 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3 },
    { 0xF3, 0xF9, 0xFC, 0x7E, 0x3F, 0x9F, 0xCF, 0xE7 }, { 0xE7, 0xCF, 0x9F, 0x3F, 0x7E, 0xFC, 0xF9, 0xF3 },
    { 0x00, 0x00, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3, 0xF3 }, { 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11 },
    { 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55 }, { 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1 },
    { 0x51, 0x51, 0x51, 0x51, 0x51, 0x51, 0x51, 0x51 }, { 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF },
    { 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF }, { 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF },
    { 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF },
};

// A monochrome 8x8 bitmap; its rows are 16-bit words with the pattern byte
// in front.
BOOL CreateMonoBitmap(CBitmap& bitmap, const BYTE rows[8])
{
    // Bitmap rows are word-aligned, so each 8-pixel row needs a second, unused byte. On a
    // little-endian machine 0x44 becomes the word 0x0044, which lies in memory as 44 00, with the
    // pattern byte first.
    WORD words[8];
    for (int i = 0; i < 8; ++i)
        words[i] = rows[i];
    return bitmap.CreateBitmap(8, 8, 1, 1, words);
}

// Made during static initialisation, before the application starts (or on
// first use, should another file's static initialisation need it sooner).
DiagramGlobals& g_forceConstruction = FOGetGlobals();
}

CBitmap* FOGetPatternBitmap(int nIndex)
{
    return FOGetGlobals().GetPatternBitmap(nIndex);
}

BOOL FOIsCreatingPopup()
{
    return FOGetGlobals().bCreatingPopup;
}

DiagramGlobals::DiagramGlobals()
    : clrBtnFace(0), clrBtnHilite(0), clrBtnShadow(0), clrBtnText(0), clr3DDkShadow(0), clr3DLight(0),
      clr3DShadow(0), clr3DHilite(0), clr3DFace(0), clrActiveCaption(0), clrInactiveCaption(0),
      clrInactiveCaptionText(0), clrDesktop(0), clrAppWorkspace(0), clrWindowFrame(0), clrHilite(0),
      clrWindowText(0), clrGrayText(0), clrHiliteText(0), clrInfoTint(0), clrDarkFace(0),
      clrStartBtnShadow(0), clrStartBtnFace(0), nBitsPerPixel(0), cxEdge(0), cyEdge(0), cxBorder(0),
      cxScreen(0), cyScreen(0), cxVScroll(0), cxFrame(0), cyFrame(0), osVersion(),
      bWin32s(FALSE), bWin9x(FALSE), bWin98(FALSE), bWin98OrLater(FALSE), bWinNT(FALSE), bWinNT4(FALSE),
      bWin2000(FALSE), bWinXP(FALSE), bInitialized(FALSE), bCreatingPopup(FALSE), bFlatLook(TRUE),
      nDimExtension(6), bCentrePort(FALSE), hArrowCursor(nullptr), m_pPatterns(),
      m_hTextureModule(nullptr)
{
    ReadVersion();
    CreateFonts();
    ReadMetrics();
    UpdateSysColors();
    // Taken after UpdateSysColors has filled the button colours, and not touched by later
    // refreshes, so these two keep their start-up values.
    clrStartBtnShadow = clrBtnShadow;
    clrStartBtnFace = clrBtnFace;
    hArrowCursor = ::LoadCursor(nullptr, IDC_ARROW);
}

DiagramGlobals::~DiagramGlobals()
{
    // Only the caches and the pattern bitmaps need freeing by hand; the textures, fonts, brushes
    // and pens are members and are destroyed after this body.
    FOFreePenCache();
    FOFreeBrushCache();
    for (CBitmap*& pPattern : m_pPatterns)
    {
        delete pPattern;
        pPattern = nullptr;
    }
}

void DiagramGlobals::ReadVersion()
{
    // The system fills the structure only when its size field is set beforehand.
    osVersion.dwOSVersionInfoSize = sizeof(osVersion);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExW(&osVersion);
#pragma GCC diagnostic pop
    CString name;
    const DWORD major = osVersion.dwMajorVersion;
    const DWORD minor = osVersion.dwMinorVersion;
    switch (osVersion.dwPlatformId)
    {
    case VER_PLATFORM_WIN32s:
        bWin32s = TRUE;
        name = L"Win32s";
        break;
    case VER_PLATFORM_WIN32_WINDOWS:
        bWin9x = TRUE;
        // Version 4.0 is Windows 95. Both 4.10 and 4.90 pass this test with major 4 and so also
        // set bWin98; a higher major sets bWin98OrLater alone.
        bWin98OrLater = major > 4 || (major == 4 && minor != 0);
        if (!bWin98OrLater)
            name = L"Windows 95";
        else if (major == 4)
        {
            bWin98 = TRUE;
            name = L"Windows 98";
        }
        else
            name = L"Windows 98 or later";
        break;
    case VER_PLATFORM_WIN32_NT:
        bWinNT = TRUE;
        if (major == 5 && minor == 1)
        {
            bWinXP = TRUE;
            name = L"Windows XP";
        }
        else if (major == 5 && minor == 0)
        {
            bWin2000 = TRUE;
            name = L"Windows 2000";
        }
        else
        {
            // Every other NT version ends here, so 4.0 sets bWinNT4, while 6.x sets no flag beyond
            // bWinNT and is named plainly "Windows NT".
            bWinNT4 = major == 4;
            name = L"Windows NT";
        }
        break;
    default:
        break;
    }
    // For example "Windows XP v.5.1 (build 2600) Service Pack 3". On an unknown platform the name
    // is empty and the text starts with the blank before "v.".
    strOSText.Format(L"%s v.%lu.%lu (build %lu) %s", name, major, minor,
                     osVersion.dwBuildNumber, osVersion.szCSDVersion);
}

void DiagramGlobals::CreateFonts()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);

    // The user's menu font is the model for the menu, small and bold fonts, and lends its height,
    // weight and slant to the vertical one.
    LOGFONTW lf = metrics.lfMenuFont;
    HDC screen = ::GetDC(nullptr);
    if (screen)
    {
        // The character set follows the font selected in the screen's device context, not the one
        // recorded in the menu font. It is set before the copies below are taken, so the small and
        // bold fonts share it.
        lf.lfCharSet = static_cast<BYTE>(::GetTextCharset(screen));
        ::ReleaseDC(nullptr, screen);
    }
    fontMenu.CreateFontIndirect(&lf);

    LOGFONTW smallMenu = lf;
    // A positive height is the height of the whole character cell, a negative one that of the
    // characters alone.
    smallMenu.lfHeight = 7;
    fontSmallMenu.CreateFontIndirect(&smallMenu);

    LOGFONTW bold = lf;
    bold.lfWeight = FW_BOLD;
    bold.lfUnderline = FALSE;
    fontBoldMenu.CreateFontIndirect(&bold);

    LOGFONTW vertical = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(vertical), &vertical);
    // Size and weight match the menu font, but the face is replaced: rotated text needs a scalable
    // font, and the stock font's face may not be one.
    vertical.lfHeight = lf.lfHeight;
    vertical.lfWeight = lf.lfWeight;
    vertical.lfItalic = lf.lfItalic;
    lstrcpynW(vertical.lfFaceName, L"Arial", LF_FACESIZE);
    // Escapement counts tenths of a degree anticlockwise, so 2700 is 270 degrees and the line of
    // text runs downwards.
    vertical.lfEscapement = 2700;
    vertical.lfOrientation = 900;
    fontVertical.CreateFontIndirect(&vertical);
}

void DiagramGlobals::ReadMetrics()
{
    // Read once, by the constructor; UpdateSysColors does not repeat these.
    cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    cxFrame = ::GetSystemMetrics(SM_CXFRAME);
    cyFrame = ::GetSystemMetrics(SM_CYFRAME);
}

void DiagramGlobals::UpdateSysColors()
{
    HDC screen = ::GetDC(nullptr);
    if (screen)
    {
        nBitsPerPixel = ::GetDeviceCaps(screen, BITSPIXEL);
        ::ReleaseDC(nullptr, screen);
    }

    clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    clrBtnHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    clr3DDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    clr3DLight = ::GetSysColor(COLOR_3DLIGHT);
    // Copies of values read just above, so they have to follow them.
    clr3DShadow = clrBtnShadow;
    clr3DHilite = clrBtnHilite;
    clr3DFace = clrBtnFace;
    clrActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
    clrInactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
    clrInactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    clrDesktop = ::GetSysColor(COLOR_DESKTOP);
    clrAppWorkspace = ::GetSysColor(COLOR_APPWORKSPACE);
    clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    clrHilite = ::GetSysColor(COLOR_HIGHLIGHT);
    clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    clrGrayText = ::GetSysColor(COLOR_GRAYTEXT);
    clrHiliteText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);

    // Both tints are derived from system colours and are therefore computed on each refresh.
    clrInfoTint = MakeInfoTint(::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_INFOBK));
    clrDarkFace = MakeDarkFace(clrBtnFace);

    CreatePalette();
    // Seeds rand for the whole program, so each colour refresh also restarts its sequence.
    srand(static_cast<unsigned>(time(nullptr)));
}

COLORREF DiagramGlobals::MakeInfoTint(COLORREF crWindow, COLORREF crInfoBk)
{
    // Works channel by channel and rounds down. A white window with info background (255, 255,
    // 225) gives blue (3 * 255 + 225) / 4 = 247, so the tint is (255, 255, 247).
    return RGB((3 * GetRValue(crWindow) + GetRValue(crInfoBk)) / 4,
               (3 * GetGValue(crWindow) + GetGValue(crInfoBk)) / 4,
               (3 * GetBValue(crWindow) + GetBValue(crInfoBk)) / 4);
}

COLORREF DiagramGlobals::MakeDarkFace(COLORREF crFace)
{
    // Multiplies before dividing, because the integer division would otherwise lose the fraction.
    // A face of (240, 240, 240) gives (175, 182, 213), darker and slightly blue.
    return RGB(GetRValue(crFace) * 730 / 1000, GetGValue(crFace) * 760 / 1000, GetBValue(crFace) * 890 / 1000);
}

void DiagramGlobals::CreatePalette()
{
    // Red outermost in seven levels, green and blue in six each.
    const int kEntries = 7 * 6 * 6;
    // LOGPALETTE already contains one entry, hence one fewer is added for the 252 colours.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + (kEntries - 1) * sizeof(PALETTEENTRY));
    LOGPALETTE* pal = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = kEntries;
    PALETTEENTRY* entry = pal->palPalEntry;
    for (int r = 0; r < 7; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
            {
                // Levels are spread evenly from 0 to 255 and rounded down. Entry r * 36 + g * 6 +
                // b holds the colour, so r = 1, g = 2, b = 3 is entry 51 with (42, 102, 153);
                // entry 0 is black and entry 251 white.
                entry->peRed = static_cast<BYTE>(r * 255 / 6);
                entry->peGreen = static_cast<BYTE>(g * 255 / 5);
                entry->peBlue = static_cast<BYTE>(b * 255 / 5);
                entry->peFlags = 0;
                ++entry;
            }
    // A refresh comes here with the earlier palette still attached, which has to go before a new
    // one is created in the same object.
    palette.DeleteObject();
    palette.CreatePalette(pal);
}

void DiagramGlobals::Initialize()
{
    if (bInitialized)
        return;
    brushBlack.DeleteObject();
    // Set before the loading below, so the work is not repeated even if one of the resources fails
    // to load. From here on GetTextureBitmap may load as well.
    bInitialized = TRUE;

    // The textures come from the resources of now, when first drawn.
    m_hTextureModule = AfxGetResourceHandle();

    strDefaultTitle = LangLoadString(IDS_FO_DEFAULT_TITLE);
    strToolBoxItemText = LangLoadString(IDS_FO_TOOLBOX_ITEM_TEXT);

    brushBlack.CreateSolidBrush(RGB(0, 0, 0));
    penDotted.DeleteObject();
    // Width 0 means one pixel whatever the mapping mode; a plain pen draws dots only at that
    // width.
    penDotted.CreatePen(PS_DOT, 0, RGB(0, 255, 0));

    bmpExtra.DeleteObject();
    bmpExtra.LoadBitmap(IDB_FO_EXTRA);

    ilLineEnds.DeleteImageList();
    // Pictures are cut from the bitmap every 20 pixels, and white pixels become transparent.
    ilLineEnds.Create(IDB_FO_LINE_ENDS, 20, 0, RGB(255, 255, 255));
}

void DiagramGlobals::CreateShadowPen()
{
    penShadow.DeleteObject();
    // Uses the colour stored by the last UpdateSysColors, so after a colour change call that
    // first.
    penShadow.CreatePen(PS_SOLID, 1, clrBtnShadow);
}

void DiagramGlobals::CreateLineBrushes()
{
    // Alternate full and empty rows give horizontal lines; 0xAA in each row, binary 10101010,
    // gives vertical ones. The bitmaps are monochrome, so the colours come from the target device
    // context: 0 bits take its text colour and 1 bits its background colour.
    static const BYTE kHorz[8] = { 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00 };
    static const BYTE kVert[8] = { 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA };
    brushHorzStripe.DeleteObject();
    brushVertStripe.DeleteObject();
    CBitmap horz, vert;
    // A pattern brush keeps its own copy of the bitmap.
    if (CreateMonoBitmap(horz, kHorz))
        brushHorzStripe.CreatePatternBrush(&horz);
    if (CreateMonoBitmap(vert, kVert))
        brushVertStripe.CreatePatternBrush(&vert);
}

CBitmap* DiagramGlobals::GetPatternBitmap(int nIndex)
{
    if (nIndex < 0 || nIndex >= FO_PATTERN_COUNT)
        return nullptr;
    if (!m_pPatterns[nIndex])
    {
        CBitmap* pBitmap = new CBitmap;
        CreateMonoBitmap(*pBitmap, kPatterns[nIndex]);
        // The object keeps ownership and deletes the bitmap in its destructor; callers must not
        // delete it.
        m_pPatterns[nIndex] = pBitmap;
    }
    return m_pPatterns[nIndex];
}

CBitmap* DiagramGlobals::GetTextureBitmap(int nIndex)
{
    if (nIndex < 0 || nIndex >= FO_TEXTURE_COUNT)
        return nullptr;
    CBitmap& texture = m_bmpTextures[nIndex];
    // An empty handle means the texture has not been loaded. Before Initialize the caller gets a
    // pointer to an empty bitmap rather than null, so a non-null result does not prove there is a
    // picture.
    if (texture.GetSafeHandle() == nullptr && bInitialized)
    {
        // The resource ids form two runs: textures 0-23 count from the first id and 24-29 from the
        // second, so texture 26 is the second run's id plus 2.
        const UINT id = nIndex < 24 ? IDB_FO_TEXTURE_FIRST + nIndex : IDB_FO_TEXTURE_SECOND_RUN + (nIndex - 24);
        texture.Attach(::LoadBitmapW(m_hTextureModule, MAKEINTRESOURCEW(id)));
    }
    return &texture;
}
