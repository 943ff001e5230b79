// The engine's shared drawing data: system colours and the tints made from
// them, metrics, user-interface fonts, the halftone palette, the built-in
// 8x8 fill patterns, textures, a few brushes and pens, default texts and the
// engine-wide switches. Built during static initialisation, completed by
// FOInit at application start-up (what needs the program's resources),
// refreshed when the system colours change and torn down at exit, when it
// also frees the pen and brush caches.
#pragma once

#include "framework/GdiObjects.h"
#include "framework/ImageList.h"
#include "framework/String.h"

enum
{
    FO_TEXTURE_COUNT = 30,
    FO_PATTERN_COUNT = 41,
};

// Engine-wide defaults: the font of shapes, the caption of new shapes and
// the font of form captions.
constexpr LPCWSTR FO_DEFAULT_FONT_FACE = L"Tahoma";
constexpr LPCWSTR FO_DEFAULT_CAPTION = L"Caption";
constexpr LPCWSTR FO_SECOND_FONT_FACE = L"Times New Roman";

class DiagramGlobals
{
public:
    DiagramGlobals();
    ~DiagramGlobals();
    DiagramGlobals(const DiagramGlobals&) = delete;
    DiagramGlobals& operator=(const DiagramGlobals&) = delete;

    // Loads the resources once; later calls do nothing.
    void Initialize();
    // Colours, colour depth, tints and palette again from the system.
    void UpdateSysColors();
    // The shadow pen in the current button-shadow colour.
    void CreateShadowPen();
    // The two stripe brushes, made again.
    void CreateLineBrushes();

    // Pattern 0-40, made on first use and kept; null for any other index.
    CBitmap* GetPatternBitmap(int nIndex);
    // Texture 0-29, loaded from the resources Initialize found on first use;
    // null for any other index.
    CBitmap* GetTextureBitmap(int nIndex);

    // Each channel (3 window + info background) / 4.
    static COLORREF MakeInfoTint(COLORREF crWindow, COLORREF crInfoBk);
    // Red x 0.73, green x 0.76, blue x 0.89, each rounded down.
    static COLORREF MakeDarkFace(COLORREF crFace);

    // System colours.
    COLORREF clrBtnFace, clrBtnHilite, clrBtnShadow, clrBtnText;
    COLORREF clr3DDkShadow, clr3DLight;
    COLORREF clr3DShadow, clr3DHilite, clr3DFace; // second copies of the button colours
    COLORREF clrActiveCaption, clrInactiveCaption, clrInactiveCaptionText;
    COLORREF clrDesktop, clrAppWorkspace, clrWindowFrame;
    COLORREF clrHilite, clrWindowText, clrGrayText, clrHiliteText;
    // Tints: the menu background (window colour three parts, info background
    // one) and the darker face of selections.
    COLORREF clrInfoTint, clrDarkFace;
    // The button colours as they were when the program started; records take
    // their defaults from them.
    COLORREF clrStartBtnShadow, clrStartBtnFace;
    int nBitsPerPixel;

    // Metrics.
    int cxEdge, cyEdge, cxBorder, cxScreen, cyScreen, cxVScroll, cxFrame, cyFrame;

    CPalette palette; // 252-entry halftone palette

    CFont fontMenu, fontBoldMenu, fontVertical, fontSmallMenu;

    OSVERSIONINFOW osVersion;
    BOOL bWin32s, bWin9x, bWin98, bWin98OrLater, bWinNT, bWinNT4, bWin2000, bWinXP;
    CString strOSText;

    CBitmap bmpExtra;        // bitmap 28037
    CImageList ilLineEnds;   // bitmap 28072: one 20-pixel picture per line end
    CBrush brushHorzStripe, brushVertStripe, brushBlack;
    CPen penShadow, penDotted;
    CString strDefaultTitle, strToolBoxItemText;

    BOOL bInitialized;
    BOOL bCreatingPopup; // set while a picker control creates its pop-up
    BOOL bFlatLook;
    int nDimExtension;   // extension lines of a new dimension line
    CPoint ptLinkLabelOffset;
    // Whether a port in the exact middle of its shape counts as a centre port
    // (links then end at the shape's outline). Off: every link ends on its
    // ports' positions.
    BOOL bCentrePort;
    HCURSOR hArrowCursor;

private:
    void ReadVersion();
    void CreateFonts();
    void ReadMetrics();
    void CreatePalette();

    CBitmap* m_pPatterns[FO_PATTERN_COUNT];
    // Thirty bitmaps are a good part of the start, and most runs draw none.
    CBitmap m_bmpTextures[FO_TEXTURE_COUNT];
    HINSTANCE m_hTextureModule;
};

// The program's shared drawing data.
DiagramGlobals& FOGetGlobals();

// Completes the shared data (DiagramGlobals::Initialize); the application
// calls it once at start-up, before any engine window exists.
void FOInit();

// Pattern bitmap 0-40 of the shared data.
CBitmap* FOGetPatternBitmap(int nIndex);

BOOL FOIsCreatingPopup();
