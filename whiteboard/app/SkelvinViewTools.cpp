// The page view's drawing tools: arming the engine from the options (shape
// type, mouse state, pen, default style, line ends and a cursor drawn in the
// pen colour), re-arming after each shape, the picture tool and clearing.
#include "whiteboard/app/SkelvinView.h"

#include "engine/lines/FOBaseEndObject.h"
#include "engine/lines/FOLineEndKinds.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOStaticShape.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/PictureFiles.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <cmath>
#include <map>
#include <vector>

namespace {
CSkelvinOption& Options()
{
    return CCoreVantor::GetInstance().m_option;
}

const COLORREF kColourTable[8] = {
    RGB(255, 0, 0), RGB(255, 165, 0), RGB(255, 255, 0), RGB(0, 255, 0),
    RGB(0, 255, 255), RGB(0, 0, 255), RGB(128, 0, 128), RGB(0, 0, 0),
};

BOOL HasDrive(const CString& path)
{
    return path.GetLength() >= 2 && path[1] == L':';
}

CString GalleryPath(const CString& name)
{
    if (HasDrive(name))
        return name;
    CString full;
    full.Format(L"%s\\%s", (LPCWSTR)Options().m_strGallery, (LPCWSTR)name);
    return full;
}

double DistanceToSegment(const CPoint& p, const CPoint& a, const CPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    const double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

BOOL FileExists(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A picture's alpha has no place in a cursor, and a 32-bit pixel matches the
// see-through colour only with its alpha byte clear.
void ClearAlpha(HBITMAP hBitmap)
{
    DIBSECTION ds = {};
    if (::GetObjectW(hBitmap, sizeof ds, &ds) != sizeof ds || ds.dsBm.bmBitsPixel != 32 || !ds.dsBm.bmBits)
        return;
    ::GdiFlush();
    BYTE* bits = static_cast<BYTE*>(ds.dsBm.bmBits);
    const size_t size = static_cast<size_t>(ds.dsBm.bmWidthBytes) * static_cast<size_t>(ds.dsBm.bmHeight);
    for (size_t i = 3; i < size; i += 4)
        bits[i] = 0;
}

// The layout of 32-bit pixels read or written rows from the top.
BITMAPINFO TopDown32(int w, int h)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// A cursor of the bitmap in which one colour shows through; null when the
// cursor cannot be made. The bitmap stays the caller's, and must not be
// selected into a device context.
// The colour picture carries its own alpha, opaque wherever the picture
// shows: a display that honours alpha in a cursor would otherwise take the
// zero alpha that plain drawing leaves for transparent, and show only what
// was drawn with alpha (the base icon) but not the pen's mark.
HCURSOR CursorFromBitmap(HBITMAP hBitmap, COLORREF transparent, int hotX, int hotY)
{
    BITMAP bm = {};
    if (!::GetObjectW(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    const int w = bm.bmWidth, h = bm.bmHeight;
    BITMAPINFO bi = TopDown32(w, h);
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
    HDC hScreen = ::GetDC(nullptr);
    const BOOL read = ::GetDIBits(hScreen, hBitmap, 0, h, pixels.data(), &bi, DIB_RGB_COLORS) == h;
    void* pBits = nullptr;
    HBITMAP hColour = read ? ::CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0) : nullptr;
    ::ReleaseDC(nullptr, hScreen);
    if (!hColour || !pBits)
    {
        if (hColour)
            ::DeleteObject(hColour);
        return nullptr;
    }
    // Monochrome rows are padded to whole 16-bit words; a set bit lets the
    // screen through.
    const int maskRow = (w + 15) / 16 * 2;
    std::vector<BYTE> mask(static_cast<size_t>(maskRow) * h, 0);
    const DWORD key = (GetRValue(transparent) << 16) | (GetGValue(transparent) << 8) | GetBValue(transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            DWORD& p = pixels[static_cast<size_t>(y) * w + x];
            if ((p & 0xFFFFFF) == key)
            {
                p = 0;
                mask[static_cast<size_t>(y) * maskRow + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            }
            else
                p |= 0xFF000000;
        }
    memcpy(pBits, pixels.data(), pixels.size() * sizeof(DWORD));
    HBITMAP hMask = ::CreateBitmap(w, h, 1, 1, mask.data());
    ICONINFO ii = {FALSE, static_cast<DWORD>(hotX), static_cast<DWORD>(hotY), hMask, hColour};
    HCURSOR hCursor = hMask ? ::CreateIconIndirect(&ii) : nullptr;
    if (hMask)
        ::DeleteObject(hMask);
    ::DeleteObject(hColour);
    return hCursor;
}

// Where a pointer picture points: its first shown pixel from the top, the
// leftmost of that row (the tip of an arrow leaning to the upper left). The
// picture's own alpha says what shows; a picture without alpha says it with
// its mask. (0, 0) when the picture cannot be read.
POINT PictureTip(HICON hIcon)
{
    POINT tip = {0, 0};
    ICONINFO info = {};
    if (!hIcon || !::GetIconInfo(hIcon, &info))
        return tip;
    BITMAP bm = {};
    HBITMAP hPicture = info.hbmColor ? info.hbmColor : info.hbmMask;
    if (::GetObjectW(hPicture, sizeof(bm), &bm) && bm.bmWidth > 0 && bm.bmHeight > 0)
    {
        const int w = bm.bmWidth, h = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
        BITMAPINFO bi = TopDown32(w, h);
        std::vector<DWORD> colour(static_cast<size_t>(w) * h, 0), mask(colour.size(), 0);
        HDC hScreen = ::GetDC(nullptr);
        const BOOL hasColour =
            info.hbmColor && ::GetDIBits(hScreen, info.hbmColor, 0, h, colour.data(), &bi, DIB_RGB_COLORS) == h;
        const BOOL hasMask = ::GetDIBits(hScreen, info.hbmMask, 0, h, mask.data(), &bi, DIB_RGB_COLORS) == h;
        ::ReleaseDC(nullptr, hScreen);
        BOOL alpha = FALSE;
        for (DWORD p : colour)
            alpha = alpha || (hasColour && (p >> 24) != 0);
        BOOL found = FALSE;
        for (int y = 0; y < h && !found; ++y)
            for (int x = 0; x < w && !found; ++x)
            {
                const size_t i = static_cast<size_t>(y) * w + x;
                const BOOL shown = alpha ? (colour[i] >> 24) != 0 : hasMask && (mask[i] & 0xFFFFFF) == 0;
                if (shown)
                {
                    tip = POINT{x, y};
                    found = TRUE;
                }
            }
    }
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return tip;
}

// Cursors made from gallery pictures, by full path, for the whole run.
std::map<CString, HCURSOR>& GalleryCursors()
{
    static std::map<CString, HCURSOR> s_cursors;
    return s_cursors;
}
}

COLORREF CSkelvinView::TableColour(int index)
{
    return kColourTable[(index % 8 + 8) % 8];
}

void CSkelvinView::ArrowStyleToLineEnds(int style, int& start, int& end)
{
    static const int kEnds[9][2] = {{0, 0}, {0, 13}, {0, 1}, {0, 3}, {0, 5}, {5, 5}, {13, 13}, {1, 1}, {11, 3}};
    if (style < 0 || style > 8)
        style = 0;
    start = kEnds[style][0];
    end = kEnds[style][1];
}

CFOBaseEndObject* CSkelvinView::CreateLineEndObject(int index)
{
    if (index <= 0 || index > 39)
        return nullptr;
    return FOCreateLineEnd(index);
}

DefaultShapeStyle CSkelvinView::BuildStyle(int index)
{
    CSkelvinOption& options = Options();
    if (options.m_nLineStyle < 0 || options.m_nLineStyle > 5)
        options.m_nLineStyle = 0;
    DefaultShapeStyle style;
    FOGetDefaultStyle(style);
    style.m_crPenColor = style.m_crFillColor = style.m_crTextColor = options.m_clrPen;
    style.m_nPenWidth = options.m_nPenWidth;
    style.m_nPenStyle = options.m_nLineStyle;
    style.m_nFillType = 0;
    ArrowStyleToLineEnds(options.m_nArrowStyle, style.m_nStartArrow, style.m_nEndArrow);
    style.m_nFontSize = options.m_nFontSize;
    style.m_strFaceName = options.m_strFontFace;
    switch (index)
    {
    case DrawToolPolyline:
    case DrawToolPen:
    case DrawToolRecognition:
        style.m_nStartArrow = style.m_nEndArrow = 0;
        break;
    case DrawToolSolidRectangle:
    case DrawToolSolidEllipse:
        style.m_nFillType = 1;
        style.m_nPenStyle = 0;
        break;
    case DrawToolBrush:
        style.m_nFillType = 1;
        style.m_nStartArrow = style.m_nEndArrow = 0;
        break;
    default: break;
    }
    return style;
}

void CSkelvinView::ReplaceToolPen(int index, const DefaultShapeStyle& style)
{
    if (m_penTool.GetSafeHandle())
        m_penTool.DeleteObject();
    if (index == DrawToolBrush)
    {
        m_penTool.CreatePen(PS_SOLID, 1, style.m_crPenColor);
        return;
    }
    // The live stroke is drawn as the finished one will be: its width in
    // page units at the view's zoom.
    static const int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};
    const int nStyle = style.m_nPenStyle >= 0 && style.m_nPenStyle <= 5 ? kStyles[style.m_nPenStyle] : PS_SOLID;
    const int nWidth = std::max(1, static_cast<int>(style.m_nPenWidth * m_dZoom + 0.5));
    m_nToolPenWidth = nWidth;
    if (nWidth > 1 && nStyle != PS_SOLID)
    {
        LOGBRUSH lb = {BS_SOLID, style.m_crPenColor, 0};
        m_penTool.Attach(::ExtCreatePen(PS_GEOMETRIC | nStyle | PS_ENDCAP_ROUND | PS_JOIN_ROUND, nWidth, &lb, 0,
                                        nullptr));
        return;
    }
    m_penTool.CreatePen(nStyle, nWidth, style.m_crPenColor);
}

void CSkelvinView::SaveArmedRecord()
{
    m_nSavedShapeType = m_nCreateType;
    m_nSavedMouseState = m_nMouseState;
    m_bSavedConstrain = m_bConstrainAlways;
    m_nSavedCursor = static_cast<UINT>(m_nCursorId);
}

void CSkelvinView::RearmSaved()
{
    m_nCreateType = m_nSavedShapeType;
    m_nMouseState = m_nSavedMouseState;
    m_bConstrainAlways = m_bSavedConstrain;
    if (m_hCustomCursor)
        m_bCustomCursor = 1;
    if (m_nSavedCursor == 0x7F00)
        SetSystemCursor(IDC_ARROW);
    else
        SetCursorById(m_nSavedCursor);
}

void CSkelvinView::EnterSelectMode()
{
    m_nCreateType = 0;
    m_nMouseState = FO_STATE_IDLE;
    m_bCustomCursor = 0;
    SetSystemCursor(IDC_ARROW);
    SetInkLayerState(InkLayerSelect);
}

void CSkelvinView::RearmCurrentTool()
{
    const int tool = m_nCurrentTool == DrawToolNone ? DrawToolPen : m_nCurrentTool;
    if (tool == DrawToolImage)
    {
        SelectNextGalleryImage();
        const CString& picture = Options().m_strPictureFile;
        if (!picture.IsEmpty())
        {
            m_strImagePath = picture;
            ArmImageTool(picture, TRUE);
        }
        return;
    }
    SelectDrawingTool(tool);
}

BOOL CSkelvinView::SelectDrawingTool(int index)
{
    if (m_nDisplayMode != DisplayDrawing)
        return g_pToolsLink->bDraw(index, FALSE);
    return ArmDrawingTool(index);
}

BOOL CSkelvinView::ArmDrawingTool(int index)
{
    if (index != DrawToolSelect)
        ++g_mapToolUse[index];
    DefaultShapeStyle style = BuildStyle(index);
    m_nCurrentTool = index;
    if (CSkelvinDoc* pDoc = dynamic_cast<CSkelvinDoc*>(GetDocument()))
        pDoc->m_nLastDrawTool = index;

    struct Arm
    {
        int index, type, state;
        UINT cursor;
        BOOL stored;
    };
    static const Arm kTable[] = {
        {DrawToolLine, 24, FO_STATE_LINE_ARMED, 28344, TRUE},
        {DrawToolPolyline, 26, FO_STATE_POLYLINE_ARMED, 28346, TRUE},
        {DrawToolPen, 37, FO_STATE_PEN_ARMED, 28285, FALSE},
        {DrawToolText, 2, FO_STATE_BOX_ARMED, 28309, TRUE},
        {DrawToolRectangle, 30, FO_STATE_BOX_ARMED, 28293, TRUE},
        {DrawToolEllipse, 23, FO_STATE_ELLIPSE_ARMED, 28322, TRUE},
        {DrawToolSolidRectangle, 30, FO_STATE_BOX_ARMED, 28293, TRUE},
        {DrawToolSolidEllipse, 23, FO_STATE_ELLIPSE_ARMED, 28322, TRUE},
        {DrawToolBrush, 43, FO_STATE_BRUSH_ARMED, 28285, FALSE},
        {DrawToolRecognition, 37, FO_STATE_RECOGNIZE_ARMED, 28285, FALSE},
    };
    const Arm* pArm = nullptr;
    for (const Arm& arm : kTable)
        if (arm.index == index)
            pArm = &arm;
    if (index == DrawToolSelect)
    {
        m_bConstrainAlways = FALSE;
        m_nCreateType = 0;
        m_nMouseState = FO_STATE_IDLE;
        OnCmdSelect();
        SetSystemCursor(IDC_ARROW);
    }
    else if (!pArm)
        return FALSE;
    else
    {
        m_bConstrainAlways = FALSE;
        int type = pArm->type;
        if (index == DrawToolLine && (style.m_nStartArrow || style.m_nEndArrow))
            type = 25;
        m_nCreateType = type;
        m_nMouseState = pArm->state;
        if (index == DrawToolBrush)
            SetBrushNibType(Options().m_nBrushKind);
        if (pArm->stored)
            SetToolCursor(pArm->cursor);
        else
            SetCursorById(pArm->cursor);
    }

    // With an ink layer the pen writes ink; the engine only shows the
    // tool's cursor meanwhile.
    if (index == DrawToolPen && SetInkLayerState(InkLayerPen))
    {
        m_nMouseState = FO_STATE_INK_ARMED;
        ApplyInkPenAttributes();
    }
    else if (index == DrawToolSelect)
        SetInkLayerState(InkLayerSelect);
    else
        SetInkLayerState(InkLayerOff);

    ReplaceToolPen(index, style);
    if (index == DrawToolBrush)
    {
        SetBrushNibSize(2 * Options().m_nPenWidth + 5);
        style.m_nPenWidth = 1;
        style.m_nPenStyle = 0;
    }
    SaveArmedRecord();
    FOSetDefaultStyle(style);
    SetLineEndsFromPen(index, style);
    BuildToolCursor(index, style);
    return TRUE;
}

void CSkelvinView::ApplyPenSettings()
{
    if (m_nCreateType == 0 || m_nCreateType == QV_TYPE_IMAGE || m_nCreateType == QV_TYPE_GALLERY_IMAGE)
        return;
    DefaultShapeStyle style = BuildStyle(m_nCurrentTool);
    if (m_nCurrentTool == DrawToolLine)
    {
        const int type = (style.m_nStartArrow || style.m_nEndArrow) ? 25 : 24;
        m_nCreateType = m_nSavedShapeType = type;
    }
    ReplaceToolPen(m_nCurrentTool, style);
    if (m_nCurrentTool == DrawToolBrush)
    {
        SetBrushNibType(Options().m_nBrushKind);
        SetBrushNibSize(2 * Options().m_nPenWidth + 5);
        style.m_nPenWidth = 1;
        style.m_nPenStyle = 0;
    }
    FOSetDefaultStyle(style);
    BuildToolCursor(m_nCurrentTool, style);
    SetLineEndsFromPen(m_nCurrentTool, style);
    ApplyInkPenAttributes();
}

void CSkelvinView::SetLineEndsFromPen(int index, const DefaultShapeStyle& style)
{
    (void)index;
    SetLineBandEnds(nullptr, nullptr);
    delete m_pBandStart;
    delete m_pBandEnd;
    m_pBandStart = CreateLineEndObject(style.m_nStartArrow);
    m_pBandEnd = CreateLineEndObject(style.m_nEndArrow);
    for (CFOBaseEndObject* pEnd : {m_pBandStart, m_pBandEnd})
    {
        if (!pEnd)
            continue;
        pEnd->m_nLength = 2 * style.m_nPenWidth + 6;
        pEnd->m_nWidth = style.m_nPenWidth + 5;
        pEnd->SetPenColor(style.m_crPenColor);
        pEnd->SetPenWidth(style.m_nPenWidth);
        pEnd->SetPenStyle(style.m_nPenStyle);
        pEnd->ReleaseBrush();
        pEnd->m_crBack = style.m_crPenColor;
    }
    SetLineBandEnds(m_pBandStart, m_pBandEnd);
}

void CSkelvinView::BuildToolCursor(int index, const DefaultShapeStyle& style)
{
    DestroyCustomCursor();
    if (index == DrawToolSelect)
    {
        SetSystemCursor(IDC_ARROW);
        return;
    }
    if (!m_hWnd)
        return;
    const BOOL bSmall = Options().m_bHideDrawingCursor != 0;
    const int size = bSmall ? 16 : 36;
    CClientDC viewDC(this);
    CDC dc;
    dc.CreateCompatibleDC(&viewDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&viewDC, size, size);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, size, size, RGB(255, 255, 255));
    const COLORREF colour = style.m_crPenColor;
    BOOL bDrawn = FALSE;
    // The ink starts where the pointer's picture points.
    const POINT tip = bSmall ? POINT{0, 0} : PictureTip(m_hBaseIcon);
    const int hotX = tip.x, hotY = tip.y;
    if (bSmall)
    {
        if ((index >= 3 && index <= 11) || index == 13 || index == 17)
        {
            const int d = std::max(6, std::min(15, style.m_nPenWidth + 1));
            CBrush brush(colour);
            CPen pen(PS_SOLID, 1, colour);
            CBrush* pOldBrush = dc.SelectObject(&brush);
            CPen* pOldPen = dc.SelectObject(&pen);
            dc.Ellipse(0, 0, d, d);
            dc.SelectObject(pOldBrush);
            dc.SelectObject(pOldPen);
            bDrawn = TRUE;
        }
    }
    else
    {
        if (m_hBaseIcon)
            ::DrawIconEx(dc.GetSafeHdc(), 0, 0, m_hBaseIcon, 24, 24, 0, nullptr, DI_NORMAL);
        static const int kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL};
        const int nStyle = style.m_nPenStyle >= 0 && style.m_nPenStyle <= 5 ? kStyles[style.m_nPenStyle] : PS_SOLID;
        CPen pen(nStyle, std::min(10, style.m_nPenWidth / 3 + 1), colour);
        CBrush fill(colour);
        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
        bDrawn = TRUE;
        switch (index)
        {
        case DrawToolLine:
        {
            dc.MoveTo(16, 31);
            dc.LineTo(31, 16);
            int start = 0, end = 0;
            ArrowStyleToLineEnds(Options().m_nArrowStyle, start, end);
            for (int k = 0; k < 2; ++k)
            {
                std::unique_ptr<CFOBaseEndObject> pEnd(CreateLineEndObject(k == 0 ? start : end));
                if (!pEnd)
                    continue;
                pEnd->m_nLength = 6;
                pEnd->m_nWidth = 5;
                pEnd->SetPenColor(colour);
                pEnd->m_crBack = colour;
                if (k == 0)
                    pEnd->SetEnds(POINT{16, 31}, POINT{31, 16});
                else
                    pEnd->SetEnds(POINT{31, 16}, POINT{16, 31});
                pEnd->Draw(&dc);
            }
            break;
        }
        case DrawToolPolyline:
        {
            const POINT pts[4] = {{16, 31}, {16, 16}, {26, 31}, {31, 16}};
            dc.Polyline(pts, 4);
            break;
        }
        case DrawToolPen:
        {
            dc.SelectObject(&fill);
            CPen outline(PS_SOLID, 1, colour);
            dc.SelectObject(&outline);
            dc.Ellipse(16, 16, style.m_nPenWidth + 17, style.m_nPenWidth + 17);
            dc.SelectObject(&pen);
            break;
        }
        case DrawToolText:
        {
            CFont font;
            const int height = -::MulDiv(16, dc.GetDeviceCaps(LOGPIXELSY), 72);
            font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
            CFont* pOldFont = dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(colour);
            dc.TextOut(16, 16, CString(L"A"));
            dc.SelectObject(pOldFont);
            break;
        }
        case DrawToolRectangle: dc.Rectangle(16, 16, 31, 27); break;
        case DrawToolEllipse: dc.Ellipse(16, 16, 31, 31); break;
        case DrawToolSolidRectangle:
            dc.SelectObject(&fill);
            dc.Rectangle(16, 16, 31, 27);
            break;
        case DrawToolSolidEllipse:
            dc.SelectObject(&fill);
            dc.Ellipse(16, 16, 31, 31);
            break;
        case DrawToolBrush:
        {
            const int n = std::max(20, std::min(31, GetBrushNibSize()));
            const int c = n / 2 + 16;
            const int kind = Options().m_nBrushKind;
            CPen thin(PS_SOLID, 1, colour);
            dc.SelectObject(&thin);
            dc.SelectObject(&fill);
            if (kind <= 1)
                dc.Ellipse(16, 16, n, n);
            else if (kind <= 3)
            {
                const POINT pts[4] = {{16, 16}, {c, 16}, {n, n}, {16, c}};
                dc.Polygon(pts, 4);
            }
            else
            {
                dc.MoveTo(16, 16);
                dc.LineTo(c, c);
                dc.MoveTo(c, 16);
                dc.LineTo(16, c);
            }
            dc.SelectObject(&pen);
            break;
        }
        case DrawToolRecognition:
            dc.Rectangle(16, 16, 28, 28);
            dc.Ellipse(19, 19, 31, 31);
            break;
        default: bDrawn = FALSE; break;
        }
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
    }
    dc.SelectObject(pOld);
    if (!bDrawn)
        return;
    m_hCustomCursor = CursorFromBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), RGB(255, 255, 255), hotX, hotY);
    if (!m_hCustomCursor)
        return;
    m_bCustomCursor = 1;
    ApplyCustomCursor();
}

BOOL CSkelvinView::ArmImageTool(const CString& path, BOOL fromGallery)
{
    m_nCurrentTool = DrawToolImage;
    SetInkLayerState(InkLayerOff);
    if (CSkelvinDoc* pDoc = dynamic_cast<CSkelvinDoc*>(GetDocument()))
        pDoc->m_nLastDrawTool = DrawToolImage;
    m_nCreateType = fromGallery ? QV_TYPE_GALLERY_IMAGE : QV_TYPE_IMAGE;
    m_nMouseState = FO_STATE_BOX_ARMED;
    m_bConstrainAlways = FALSE;
    m_strImagePath = path;
    SaveArmedRecord();
    BuildImageCursor();
    return TRUE;
}

void CSkelvinView::BuildImageCursor()
{
    DestroyCustomCursor();
    if (m_nCreateType == QV_TYPE_IMAGE)
    {
        SetToolCursor(28293);
        return;
    }
    const CString full = GalleryPath(m_strImagePath);
    if (!FileExists(full))
        return;
    std::map<CString, HCURSOR>& cache = GalleryCursors();
    auto found = cache.find(full);
    HCURSOR hCursor = nullptr;
    if (found == cache.end())
    {
        // Any picture the gallery lists. A PNG's see-through pixels come out
        // black; other pictures show through where they are white.
        CxImage picture;
        if (!LoadImageFile(full, picture))
            return;
        HBITMAP hBitmap = picture.MakeBitmap();
        if (!hBitmap)
            return;
        ClearAlpha(hBitmap);
        const COLORREF transparent =
            picture.GetType() == CXIMAGE_FORMAT_PNG ? RGB(0, 0, 0) : RGB(255, 255, 255);
        hCursor = CursorFromBitmap(hBitmap, transparent, 0, 0);
        ::DeleteObject(hBitmap);
        if (!hCursor)
            return;
        cache[full] = hCursor;
    }
    else
        hCursor = found->second;
    m_hCustomCursor = static_cast<HCURSOR>(::CopyImage(hCursor, IMAGE_CURSOR, 0, 0, 0));
    if (!m_hCustomCursor)
        return;
    m_bCustomCursor = 1;
    ApplyCustomCursor();
}

void CSkelvinView::SelectNextGalleryImage()
{
    CSkelvinOption& options = Options();
    CString candidate = options.m_strPictureFile;
    CString first;
    for (;;)
    {
        if (!candidate.IsEmpty() && FileExists(GalleryPath(candidate)))
        {
            options.m_strPictureFile = candidate;
            return;
        }
        if (!g_pDrawToolBarLink)
            return;
        candidate = g_pDrawToolBarLink->GetNextGalleryImage(candidate);
        if (candidate.IsEmpty() || candidate == first)
            return;
        if (first.IsEmpty())
            first = candidate;
    }
}

BOOL CSkelvinView::ClearAll()
{
    if (!m_pModel)
        return TRUE;
    m_pModel->DeleteAllShapes();
    ClearInk();
    DeselectAll();
    m_pModel->NotifyObservers(FO_HINT_RESET_CONTENT, nullptr);
    // Clearing the screen page starts its drawing afresh; on a board the
    // presenter's work stays one undo step away.
    if (IsScreenPage())
        m_pModel->ClearUndoRedo();
    return TRUE;
}

// The eraser takes a line wherever it is drawn: within half its pen width
// and the hit tolerance of any segment, its ends and corners included.
void CSkelvinView::OnEraseAt(int x, int y)
{
    CFOMultiPageView::OnEraseAt(x, y);
    EraseInkAt(x, y);
    if (!m_pModel)
        return;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    const double tolerance = 3.0 / std::max(m_dZoom, 0.01);
    CFOCompList hit;
    for (POSITION pos = m_pModel->GetShapes().GetTailPosition(); pos;)
    {
        CFODrawShape* pShape = m_pModel->GetShapes().GetPrev(pos);
        const CFOCompProperties* pRecord = pShape ? pShape->GetDefaultProperty() : nullptr;
        if (!pRecord || !pRecord->IsVisible() || pRecord->IsNoDelete() || pShape->GetPointCount() < 1)
            continue;
        const double reach = pRecord->GetPenWidth() / 2.0 + tolerance;
        CRect box = pShape->GetPointsBoundRect();
        box.InflateRect(static_cast<int>(reach) + 1, static_cast<int>(reach) + 1);
        if (!box.PtInRect(pt))
            continue;
        CArray<CPoint> points;
        pShape->GetPoints(points);
        for (int i = 0; i < points.GetSize(); ++i)
        {
            const CPoint a = points[i], b = i + 1 < points.GetSize() ? points[i + 1] : points[i];
            if (DistanceToSegment(pt, a, b) <= reach)
            {
                hit.AddTail(pShape);
                break;
            }
        }
        if (!hit.IsEmpty())
            break;
    }
    if (!hit.IsEmpty())
        DoRemoveShapes(hit);
}

void CSkelvinView::MoveAllShapes()
{
    SelectAll();
    DoGroupShapes(GetSelection());
}

// --- button-up, double-click and text editing ---

void CSkelvinView::HideFormatBar()
{
    if (g_pMainFrameLink)
        g_pMainFrameLink->ShowFormatBar(FALSE, POINT{0, 0}, CString(), 0);
}

void CSkelvinView::ShowFormatBarAt(CFODrawShape* pShape)
{
    if (!g_pMainFrameLink || !pShape || !m_pModel)
        return;
    CRect rc = pShape->GetRect();
    rc.NormalizeRect();
    CPoint pt = rc.TopLeft();
    LogicalToDevicePoint(pt);
    ClientToScreen(&pt);
    const FO_VALUE face = m_pModel->GetShapePropValue(pShape, P_ID_FONT_FACE);
    const FO_VALUE size = m_pModel->GetShapePropValue(pShape, P_ID_FONT_SIZE);
    g_pMainFrameLink->ShowFormatBar(TRUE, pt, face.m_strValue, size.m_nValue);
}

void CSkelvinView::StartTextBoxEdit(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(GetFirstSelectedShape());
    CFOMultiPageView::EndTextEdit();
    if (StartTextEdit(pText))
        InvalidateShape(pText);
    ShowFormatBarAt(pText);
    m_nCreateType = 2;
    m_nMouseState = FO_STATE_IDLE;
    m_bCustomCursor = 0;
    CFOMultiPageView::SetSystemCursor(IDC_ARROW);
    if (HWND hKeyboard = g_pToolsLink ? g_pToolsLink->GetKeyboardWnd() : nullptr)
    {
        ::ShowWindow(hKeyboard, SW_SHOWNOACTIVATE);
        ::SetWindowPos(hKeyboard, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}

void CSkelvinView::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int S = m_nMouseState;
    int T = m_nCreateType;
    if (S == ZoomPanState)
    {
        SetZoomPercent(static_cast<int>(m_dZoom * 2 * 100), TRUE);
        RearmCurrentTool();
        return;
    }
    if ((T == QV_TYPE_IMAGE || T == QV_TYPE_GALLERY_IMAGE) &&
        (S == FO_STATE_BOX_PRESSED || S == FO_STATE_BOX_DRAGGING))
    {
        EndCapture();
        CPoint ptUp(point);
        if ((nFlags & MK_SHIFT) || m_bConstrainAlways)
            ptUp = ConstrainToAxis(ptUp);
        CPoint ptDown(m_ptDownLogical);
        CPoint ptEnd(ptUp);
        DeviceToLogicalPoint(ptEnd);
        ClampPointsToPage(ptEnd, ptDown);
        CRect rc(ptDown, ptEnd);
        rc.NormalizeRect();
        const CString full = GalleryPath(m_strImagePath);
        CString ext = full.Mid(full.ReverseFind(L'.') + 1);
        ext.MakeLower();
        const int code = ext == L"wmf" ? 33 : ext == L"emf" ? 35 : T;
        if (m_pModel)
            m_pModel->CreateShape(code, rc, full);
        if (T == QV_TYPE_GALLERY_IMAGE)
            Options().m_strPictureFile = m_strImagePath;
        m_bConstrainAlways = FALSE;
        m_nMouseState = FO_STATE_BOX_ARMED;
        return;
    }
    // The new shape, its selection and the selection dropped for the next
    // stroke meet one area: it is rendered once, not once for each.
    const CRepaintBatch batch(*this);
    int state = S;
    if (S == FO_STATE_RECOGNIZE_DRAWING && m_points.GetSize() < 2)
    {
        // A click with the recognition pen asks for a text box there.
        m_points.RemoveAll();
        m_nCreateType = T = 2;
        m_nMouseState = state = FO_STATE_BOX_PRESSED;
    }
    CFOMultiPageView::OnLButtonUp(nFlags, point);

    if (T == 2 && (state == FO_STATE_BOX_PRESSED || state == FO_STATE_BOX_DRAGGING))
    {
        CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(GetFirstSelectedShape());
        if (pText && GetEditShape() != pText)
        {
            StartTextBoxEdit(nFlags, point);
            return;
        }
    }
    HideFormatBar();
    if (CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(GetFirstSelectedShape()))
        ShowFormatBarAt(pText);

    // The button-up of a drawing tool (or of a move or point drag that
    // selected as it went).
    static const int kDrawing[] = {FO_STATE_ELLIPSE_PRESSED, FO_STATE_ELLIPSE_DRAGGING, FO_STATE_BOX_PRESSED,
                                   FO_STATE_BOX_DRAGGING, FO_STATE_LINE_DRAGGING, FO_STATE_PEN_DRAWING,
                                   FO_STATE_RECOGNIZE_DRAWING, FO_STATE_BRUSH_DRAWING};
    BOOL bToolUp = GetSelectionPressFlag() && (S == FO_STATE_MOVE_DRAGGING || S == FO_STATE_EDIT_POINT_DRAGGING);
    for (int s : kDrawing)
        bToolUp = bToolUp || S == s;
    if (bToolUp)
    {
        // A picture is placed once: its tool is not armed again.
        if (KeepsToolAfterShape(nFlags & MK_CONTROL) && m_nSavedShapeType != QV_TYPE_IMAGE &&
            m_nSavedShapeType != QV_TYPE_GALLERY_IMAGE)
            RearmSaved();
        else
            EnterSelectMode();
        DeselectAll();
    }
    if (S == FO_STATE_ZOOM_DRAGGING)
    {
        EnterSelectMode();
        RearmCurrentTool();
    }
}

void CSkelvinView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int before = m_nMouseState;
    CFOMultiPageView::OnLButtonDblClk(nFlags, point);
    if (before == FO_STATE_POLYLINE_COLLECTING)
    {
        if (KeepsToolAfterShape(FALSE))
            RearmSaved();
        else
            EnterSelectMode();
        return;
    }
    if (GetSelection().IsEmpty() && m_dZoom > 1.0)
    {
        SetZoomPercent(100, TRUE);
        m_nSavedShapeType = m_nSavedMouseState = 0;
        EnterSelectMode();
        OnCmdSelect();
    }
}

void CSkelvinView::EndTextEdit()
{
    if (!GetEditShape())
    {
        CFOMultiPageView::EndTextEdit();
        return;
    }
    const int type = m_nCreateType, state = m_nMouseState;
    const BOOL bConstrain = m_bConstrainAlways;
    const HCURSOR hCursor = m_hCursor;
    const UINT_PTR nCursorId = m_nCursorId;
    CFOMultiPageView::EndTextEdit();
    // Ending the text leaves the armed tool as it was.
    m_nCreateType = type;
    m_nMouseState = state;
    m_bConstrainAlways = bConstrain;
    m_hCursor = hCursor;
    m_nCursorId = nCursorId;
    if (KeepsToolAfterShape(FALSE))
        RearmSaved();
}

BOOL CSkelvinView::KeepsToolAfterShape(BOOL bCtrlHeld)
{
    return (bCtrlHeld || s_bStickyTool || Options().m_bNoContinuousDrawing == 0) && m_nSavedShapeType != 0;
}
