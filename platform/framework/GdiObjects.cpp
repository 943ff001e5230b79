/*
 * Wraps GDI pens, brushes, fonts, bitmaps, palettes and regions in objects that own their handles.
 * The Create and Load methods pass a new handle to Attach, which registers the wrapper in
 * ObjectMap; DeleteObject, also run by the destructor, unregisters it through Detach and frees the
 * handle unless it is a stock object. FromHandle goes the other way, from handle to registered
 * owner, or to a temporary wrapper that lasts until DeleteTempMap or the end of the thread. The
 * remaining methods hand m_hObject to the GDI function of the same purpose.
 */
#include "framework/GdiObjects.h"

#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/GdiHandleMap.h"
#include "framework/ResourceHandle.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

void ReleaseTemp(CGdiObject* temp)
{
    // With the handle cleared, the destructor's DeleteObject returns at once instead of freeing
    // it.
    temp->m_hObject = nullptr; // the handle belongs to someone else
    delete temp;
}

typedef GdiHandleMap<HGDIOBJ, CGdiObject, ReleaseTemp> ObjectMap;

// A temporary wrapper of the class that fits the handle, so the pointer the
// typed FromHandle returns really is a CPen, a CBrush ...
CGdiObject* MakeTemp(HGDIOBJ hObject)
{
    CGdiObject* temp;
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: temp = new CPen; break;
    case OBJ_BRUSH: temp = new CBrush; break;
    case OBJ_FONT: temp = new CFont; break;
    case OBJ_BITMAP: temp = new CBitmap; break;
    case OBJ_PAL: temp = new CPalette; break;
    case OBJ_REGION: temp = new CRgn; break;
    // Covers other kinds of object and also a handle GDI does not recognize, for which
    // GetObjectType returns 0.
    default: temp = new CGdiObject; break;
    }
    // Set directly and not through Attach, which would register the temporary as the handle's
    // owner.
    temp->m_hObject = hObject;
    return temp;
}

bool IsStockObject(HGDIOBJ hObject)
{
    // GDI has no query for this, so the handle is compared with each stock object in turn. An
    // index without an object yields null, which cannot match the non-null handle DeleteObject
    // passes in.
    for (int i = 0; i <= STOCK_LAST; ++i)
        if (::GetStockObject(i) == hObject)
            return true;
    return false;
}

} // namespace

// --- CGdiObject ---

CGdiObject::~CGdiObject()
{
    // Unless Detach was called first, the handle goes with its wrapper.
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    // A null handle gives null. The pointer may be a temporary wrapper, so it must not be kept
    // past the thread's next DeleteTempMap.
    return ObjectMap::Find(hObject, MakeTemp);
}

void PASCAL CGdiObject::DeleteTempMap()
{
    ObjectMap::DeleteTemps();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A failed GDI creation arrives here as null. The wrapper then keeps the object it had, since
    // the old one is deleted only after this test.
    if (hObject == nullptr)
        return FALSE;
    // Creating into a wrapper that still owns an object would lose that
    // object and leave the handle map pointing here for it.
    if (m_hObject != nullptr)
        DeleteObject();
    m_hObject = hObject;
    // From now on FromHandle returns this wrapper on every thread, even where a temporary for the
    // handle exists, because owners are looked up first.
    ObjectMap::AddOwner(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    // The caller takes over the handle and must free it. The map entry goes only if it still names
    // this wrapper, so another owner of the same handle stays registered.
    HGDIOBJ hObject = m_hObject;
    if (hObject != nullptr)
        ObjectMap::RemoveOwner(hObject, this);
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Unregistered before the handle is freed: GDI may reuse the value at once, and a lookup for
    // the new object must not lead here. The wrapper is empty afterwards whatever ::DeleteObject
    // returns.
    HGDIOBJ hObject = Detach();
    // Stock objects belong to the system, so letting go of one counts as success without a delete.
    if (IsStockObject(hObject))
        return TRUE;
    return ::DeleteObject(hObject);
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObject(m_hObject, nCount, lpObject);
}

BOOL CGdiObject::UnrealizeObject()
{
    return ::UnrealizeObject(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // The wrapper is registered like any owner, but DeleteObject recognizes the handle and leaves
    // the object alone. An invalid index gives null and so FALSE.
    return Attach(::GetStockObject(nIndex));
}

// --- CPen ---

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A constructor has no result to return, so failure is thrown. To test for failure instead,
    // default-construct the pen and call CreatePen.
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        AfxThrowResourceException();
}

CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
    // The cast checks nothing. It holds for a temporary because MakeTemp picks the class by handle
    // type; a registered owner must likewise be a CPen. The other typed FromHandle methods rely on
    // the same rule.
    return static_cast<CPen*>(CGdiObject::FromHandle(hPen));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    return Attach(::ExtCreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
    return Attach(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return ::GetObject(m_hObject, sizeof(LOGPEN), pLogPen);
}

int CPen::GetExtLogPen(EXTLOGPEN* pLogPen, int nSize) const
{
    // EXTLOGPEN ends in a style array of varying length, so the caller states the buffer size,
    // where GetLogPen can use a fixed one.
    return ::GetObject(m_hObject, nSize, pLogPen);
}

// --- CBrush ---

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    HBITMAP hBitmap = static_cast<HBITMAP>(pBitmap->GetSafeHandle());
    // Without a bitmap handle the call fails early and the current brush stays as it was.
    return hBitmap != nullptr && Attach(::CreatePatternBrush(hBitmap));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreateDIBPatternBrush(HGLOBAL hPackedDIB, UINT nUsage)
{
    // The handle must be locked to get an address; if that fails there is nothing to unlock.
    const void* lpPackedDIB = ::GlobalLock(hPackedDIB);
    if (lpPackedDIB == nullptr)
        return FALSE;
    // GDI copies the bits, so the memory can be unlocked straight away.
    BOOL ok = Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
    ::GlobalUnlock(hPackedDIB);
    return ok;
}

BOOL CBrush::CreateDIBPatternBrush(const void* lpPackedDIB, UINT nUsage)
{
    return Attach(::CreateDIBPatternBrushPt(lpPackedDIB, nUsage));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // The system keeps these; deleting one later is a no-op.
    return Attach(::GetSysColorBrush(nIndex));
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return ::GetObject(m_hObject, sizeof(LOGBRUSH), pLogBrush);
}

// --- CFont ---

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return Attach(::CreateFontIndirect(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                               cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                               lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    // Zeroing leaves width, weight and the other attributes at their defaults; only character set,
    // height and face are filled in.
    LOGFONT logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    // Not a real height yet: it carries tenths of a point, 120 for 12 points, which
    // CreatePointFontIndirect converts.
    logFont.lfHeight = nPointSize;
    if (lpszFaceName != nullptr)
        ::lstrcpyn(logFont.lfFaceName, lpszFaceName, LF_FACESIZE); // truncates, always terminated
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    // Works on a copy, so the caller's structure keeps its height in tenths of a point.
    LOGFONT logFont = *lpLogFont;
    // Without a usable attribute DC the screen's resolution is taken. That DC is obtained here and
    // must be released below; the caller's is only borrowed.
    bool screen = pDC == nullptr || pDC->m_hAttribDC == nullptr;
    HDC hDC = screen ? ::GetDC(nullptr) : pDC->m_hAttribDC;
    // Tenths of a point to device pixels, then to the DC's logical units; the
    // difference of two points drops the origin. Negative: a character height.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
    POINT ptOrg = {0, 0};
    ::DPtoLP(hDC, &pt, 1);
    ::DPtoLP(hDC, &ptOrg, 1);
    // 720 is 72 points per inch times ten. At 96 pixels per inch a height of 120 gives 96 * 120 /
    // 720 = 16 pixels, so -16 when a logical unit is a pixel. The absolute value covers mapping
    // modes whose y axis points up.
    logFont.lfHeight = -std::abs(pt.y - ptOrg.y);
    if (screen)
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont);
}

// --- CBitmap ---

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    // Looks in the program's resources; the id overload ends up here too. The loaded bitmap is
    // owned by this wrapper.
    return Attach(::LoadBitmap(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    // A null instance selects the system's predefined bitmaps instead of the program's resources.
    return Attach(::LoadBitmap(nullptr, MAKEINTRESOURCE(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return Attach(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    HDC hDC = pDC->GetSafeHdc();
    // The format follows what is selected into the DC. A new memory DC holds a monochrome bitmap,
    // so pass the window's or screen's DC to get a color one.
    return hDC != nullptr && Attach(::CreateCompatibleBitmap(hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    HDC hDC = pDC->GetSafeHdc();
    return hDC != nullptr && Attach(::CreateDiscardableBitmap(hDC, nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return ::GetObject(m_hObject, sizeof(BITMAP), pBitMap);
}

CSize CBitmap::GetBitmapDimension() const
{
    // Stays 0 by 0 if the call fails. These are the dimensions stored with SetBitmapDimensionEx,
    // not the size in pixels; GetBitmap gives that.
    SIZE size = {0, 0};
    ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return size;
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return ::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits);
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return ::GetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits);
}

// --- CPalette ---

CPalette* PASCAL CPalette::FromHandle(HPALETTE hPalette)
{
    return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
}

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette)
{
    return Attach(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC->GetSafeHdc()));
}

int CPalette::GetEntryCount() const
{
    // A palette's object data is just its entry count.
    WORD nEntries = 0;
    // GetObject returns the number of bytes stored, so 0 means there was no palette to ask,
    // reported as no entries.
    if (::GetObject(m_hObject, sizeof(WORD), &nEntries) == 0)
        return 0;
    return nEntries;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    ::AnimatePalette(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

BOOL CPalette::ResizePalette(UINT nNumEntries)
{
    return ::ResizePalette(static_cast<HPALETTE>(m_hObject), nNumEntries);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    return ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor);
}

// --- CRgn ---

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn)
{
    return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    // The right and bottom edges are outside the region: (0, 0, 10, 10) contains the point (9, 9)
    // but not (10, 10).
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return Attach(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}

BOOL CRgn::CreatePolyPolygonRgn(LPPOINT lpPoints, LPINT lpPolyCounts, int nCount, int nPolyFillMode)
{
    // nCount is the number of polygons, not of points. With counts {3, 4} and nCount 2, seven
    // points are read from lpPoints.
    return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // x3 and y3 are the width and height of the ellipse that rounds the corners, not a third
    // point.
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

BOOL CRgn::CreateFromPath(CDC* pDC)
{
    HDC hDC = pDC->GetSafeHdc();
    // A successful conversion uses up the DC's path, so a second region needs a new path.
    return hDC != nullptr && Attach(::PathToRegion(hDC));
}

int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode)
{
    // The result goes into the region this object already holds, so one must have been created
    // first; an empty rectangle will do. The return value is the kind of region produced, or
    // ERROR.
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->GetSafeHandle()),
                        static_cast<HRGN>(pRgn2->GetSafeHandle()), nCombineMode);
}

int CRgn::CopyRgn(CRgn* pRgnSrc)
{
    // RGN_COPY reads only the first source, hence the null second one. As with CombineRgn, this
    // object must already hold a region, and the two stay independent afterwards.
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgnSrc->GetSafeHandle()), nullptr,
                        RGN_COPY);
}

BOOL CRgn::EqualRgn(CRgn* pRgn) const
{
    return ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->GetSafeHandle()));
}

int CRgn::OffsetRgn(int x, int y)
{
    return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y);
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect);
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    // Reshapes the existing region and keeps its handle, unlike CreateRectRgn, which replaces the
    // handle and deletes the old region.
    SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::GetRegionData(LPRGNDATA lpRgnData, int nCount) const
{
    // Called with a null buffer, this returns the number of bytes needed, so callers can ask for
    // the size first and then fetch the data.
    return static_cast<int>(::GetRegionData(static_cast<HRGN>(m_hObject), nCount, lpRgnData));
}
