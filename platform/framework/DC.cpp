/*
 * Wraps GDI device contexts and carries two handles: m_hDC, which is drawn on, and m_hAttribDC,
 * which answers questions about settings and text sizes. Attach makes both the same handle; when
 * they differ, OnBoth applies a setting to the two of them and SyncPosition copies the pen
 * position after drawing has moved it. Attach and Detach also keep DCMap up to date, so that
 * FromHandle can find the wrapper of a handle. The destructor of CDC deletes what is still
 * attached, so the paint, client and window variants detach first and give their DC back to the
 * window.
 */
#include "framework/DC.h"

#include "framework/Exceptions.h"
#include "framework/GdiHandleMap.h"
#include "framework/Wnd.h"

#include <cstdlib>

// Gives the classes their run-time type information, with the base class named second.
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

void ReleaseTemp(CDC* temp)
{
    // The DC belongs to someone else: empty the wrapper so it does not delete it.
    temp->m_hDC = nullptr;
    // Cleared as well, so that the wrapper holds no handle when its destructor runs.
    temp->m_hAttribDC = nullptr;
    delete temp;
}

// Ties HDC handles to CDC wrappers; ReleaseTemp is how the map disposes of its temporary ones
// without deleting the DC.
typedef GdiHandleMap<HDC, CDC, ReleaseTemp> DCMap;

CDC* MakeTemp(HDC hDC)
{
    // Sets the handles directly and not through Attach, which would register the temporary as the
    // owner of the DC.
    CDC* temp = new CDC;
    temp->m_hDC = hDC;
    temp->m_hAttribDC = hDC;
    return temp;
}

const int kHimetricPerInch = 2540;

// The fixed metric and English modes measure real lengths on the device.
bool IsPhysicalMapMode(int nMapMode)
{
    // MM_TEXT is 1 and MM_ISOTROPIC is 7, so modes 2 to 6 pass: MM_LOMETRIC, MM_HIMETRIC,
    // MM_LOENGLISH, MM_HIENGLISH and MM_TWIPS.
    return nMapMode != MM_TEXT && nMapMode < MM_ISOTROPIC;
}

HWND SafeHwnd(CWnd* pWnd)
{
    // A null window becomes a null handle, which GetDC and GetWindowDC take as the screen.
    return pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
}

} // namespace

// Runs f on the output DC and then on the attribute DC, and returns the answer of the attribute
// DC, in line with the getters that read from it. When both are the same handle f runs once, which
// matters for relative changes: an OffsetWindowOrg by 10 must not become 20.
template<class F> auto CDC::OnBoth(F f) -> decltype(f(HDC()))
{
    // With no DC attached the caller gets this zero value: 0, FALSE, a null handle or an empty
    // point or size.
    decltype(f(HDC())) result{};
    if (m_hDC != nullptr && m_hDC != m_hAttribDC)
        result = f(m_hDC);
    if (m_hAttribDC != nullptr)
        result = f(m_hAttribDC);
    return result;
}

// Drawing functions that end by moving the pen run on the output DC alone. This copies the new
// position across, so GetCurrentPosition, which reads the attribute DC, stays right. With a single
// handle there is nothing to copy.
void CDC::SyncPosition()
{
    if (m_hAttribDC != nullptr && m_hAttribDC != m_hDC) {
        POINT pt;
        ::GetCurrentPositionEx(m_hDC, &pt);
        ::MoveToEx(m_hAttribDC, pt.x, pt.y, nullptr);
    }
}

// --- handle and life time ---

CDC::~CDC()
{
    // Detach clears the handles and the map entry before the handle is deleted, so the map does
    // not keep an entry for a dead DC. Derived destructors run earlier and leave null here when
    // the DC must not be deleted.
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    // A handle without a wrapper gets a temporary one from MakeTemp. DeleteTempMap destroys the
    // temporaries, so do not store the pointer.
    return DCMap::Find(hDC, MakeTemp);
}

void PASCAL CDC::DeleteTempMap()
{
    DCMap::DeleteTemps();
}

// Takes over hDC as both output and attribute DC. A null handle returns FALSE and leaves the
// present DC in place, which lets the Create methods pass on the result of GDI unchecked.
BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr)
        return FALSE;
    // Whoever handed us the old DC still has to give it back (DeleteDC or
    // ReleaseDC); only stop answering for it.
    if (m_hDC != nullptr)
        Detach();
    m_hDC = hDC;
    m_hAttribDC = hDC;
    // Registers this object, so that FromHandle with this handle can answer with it and not with a
    // temporary.
    DCMap::AddOwner(hDC, this);
    return TRUE;
}

// Gives up the handle without deleting it; the caller becomes responsible for it. Returns null
// when nothing was attached.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != nullptr)
        DCMap::RemoveOwner(hDC, this);
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return hDC;
}

CWnd* CDC::GetWindow() const
{
    // A memory or printer DC belongs to no window, so the result is null for it.
    HWND hWnd = ::WindowFromDC(m_hDC);
    return hWnd != nullptr ? CWnd::FromHandle(hWnd) : nullptr;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    // An information context answers questions about the device but cannot be drawn on.
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODE*>(lpInitData)));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null source handle gives a memory DC that matches the screen. The new DC holds a bitmap of
    // one monochrome pixel until another is selected.
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Deletes the DC now and leaves the object empty, ready for another Attach; the destructor
    // then finds nothing to delete.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    // Returns the level saved on the attribute DC. Both DCs are saved together, so their stacks
    // grow in step as long as saving and restoring go through this class.
    return OnBoth([](HDC h) { return ::SaveDC(h); });
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    // A negative number counts back from the latest save, so -1 undoes it; a positive one is a
    // level returned by SaveDC. The same number is used on both DCs.
    return OnBoth([=](HDC h) { return ::RestoreDC(h, nSavedDC); });
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

// --- selection ---

CPen* CDC::SelectObject(CPen* pPen)
{
    HGDIOBJ hPen = pPen->GetSafeHandle();
    // Returns the pen that was selected before on the attribute DC. Select it again before
    // deleting the new pen, since GDI objects should not be deleted while a DC uses them.
    return CPen::FromHandle(static_cast<HPEN>(OnBoth([=](HDC h) { return ::SelectObject(h, hPen); })));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    HGDIOBJ hBrush = pBrush->GetSafeHandle();
    return CBrush::FromHandle(static_cast<HBRUSH>(OnBoth([=](HDC h) { return ::SelectObject(h, hBrush); })));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    HGDIOBJ hFont = pFont->GetSafeHandle();
    return CFont::FromHandle(static_cast<HFONT>(OnBoth([=](HDC h) { return ::SelectObject(h, hFont); })));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    // Bitmaps are surfaces to draw on: only the output DC has one.
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->GetSafeHandle())));
}

int CDC::SelectObject(CRgn* pRgn)
{
    // A region is copied into the DC as its clipping area, so the result is a region type such as
    // SIMPLEREGION and not a previous object.
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    HGDIOBJ hObject = pObject->GetSafeHandle();
    // The handle's real type decides the route, because the static type says just CGdiObject.
    switch (::GetObjectType(hObject)) {
    case OBJ_REGION:
        // SelectObject answers a region type here, not a handle.
        SelectClipRgn(static_cast<CRgn*>(pObject));
        // No previous object exists for a region, so null does not mean failure here.
        return nullptr;
    case OBJ_BITMAP:
        // As in the CBitmap overload, the bitmap goes to the output DC alone.
        return CGdiObject::FromHandle(::SelectObject(m_hDC, hObject));
    default:
        return CGdiObject::FromHandle(OnBoth([=](HDC h) { return ::SelectObject(h, hObject); }));
    }
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    // An unknown index stops here, before either DC is touched.
    if (hObject == nullptr)
        return nullptr;
    return CGdiObject::FromHandle(OnBoth([=](HDC h) { return ::SelectObject(h, hObject); }));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    HPALETTE hPalette = static_cast<HPALETTE>(pPalette->GetSafeHandle());
    // The palette concerns the output surface, so the attribute DC is left alone; call
    // RealizePalette afterwards to map its colours to the device.
    return CPalette::FromHandle(::SelectPalette(m_hDC, hPalette, bForceBackground));
}

UINT CDC::RealizePalette()
{
    // Returns the number of entries whose mapping changed, or GDI_ERROR.
    return ::RealizePalette(m_hDC);
}

CPen* CDC::GetCurrentPen() const
{
    // Reads the output DC, while SelectObject reports the previous object of the attribute DC; the
    // two can differ if the handles do.
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hDC, OBJ_PAL)));
}

// --- mapping ---

int CDC::SetMapMode(int nMapMode)
{
    // Returns the previous mode. Set the mode before the extents: the fixed modes ignore changes
    // to those, and entering one replaces them.
    return OnBoth([=](HDC h) { return ::SetMapMode(h, nMapMode); });
}

int CDC::GetMapMode() const
{
    return ::GetMapMode(m_hAttribDC);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    // old starts at zero, so a call that fails yields (0, 0) and not stray memory.
    return OnBoth([=](HDC h) { POINT old = {0, 0}; ::SetWindowOrgEx(h, x, y, &old); return CPoint(old); });
}

CPoint CDC::SetWindowOrg(POINT point)
{
    return SetWindowOrg(point.x, point.y);
}

CPoint CDC::GetWindowOrg() const
{
    POINT pt = {0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &pt);
    return pt;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    // In MM_ISOTROPIC set the window extent before the viewport extent, because GDI adjusts the
    // viewport to keep both axes at one scale.
    return OnBoth([=](HDC h) { SIZE old = {0, 0}; ::SetWindowExtEx(h, cx, cy, &old); return CSize(old); });
}

CSize CDC::SetWindowExt(SIZE size)
{
    return SetWindowExt(size.cx, size.cy);
}

CSize CDC::GetWindowExt() const
{
    SIZE size = {0, 0};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return OnBoth([=](HDC h) { POINT old = {0, 0}; ::SetViewportOrgEx(h, x, y, &old); return CPoint(old); });
}

CPoint CDC::SetViewportOrg(POINT point)
{
    return SetViewportOrg(point.x, point.y);
}

CPoint CDC::GetViewportOrg() const
{
    POINT pt = {0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &pt);
    return pt;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    return OnBoth([=](HDC h) { SIZE old = {0, 0}; ::SetViewportExtEx(h, cx, cy, &old); return CSize(old); });
}

CSize CDC::SetViewportExt(SIZE size)
{
    return SetViewportExt(size.cx, size.cy);
}

CSize CDC::GetViewportExt() const
{
    SIZE size = {0, 0};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    // The move is relative to the present origin, and the result is the origin before the move.
    return OnBoth([=](HDC h) { POINT old = {0, 0}; ::OffsetWindowOrgEx(h, nWidth, nHeight, &old); return CPoint(old); });
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    return OnBoth(
        [=](HDC h) { POINT old = {0, 0}; ::OffsetViewportOrgEx(h, nWidth, nHeight, &old); return CPoint(old); });
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // Multiplies before dividing: a width of 1000 with xNum 1 and xDenom 2 becomes 500. A zero
    // factor or divisor makes GDI refuse the call.
    return OnBoth([=](HDC h) {
        SIZE old = {0, 0};
        ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, &old);
        return CSize(old);
    });
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    return OnBoth([=](HDC h) {
        SIZE old = {0, 0};
        ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, &old);
        return CSize(old);
    });
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

// A RECT has the layout of two points, left-top and right-bottom, so it can be converted as an
// array of 2. The corners are not put in order: with a y axis that points up, top can end up
// larger than bottom.
void CDC::DPtoLP(LPRECT lpRect) const
{
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A size has no position, so it is scaled by the extents and the origins play no part. With a
// window extent of 1000 and a viewport extent of 500, 100 device units become 200 logical ones.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    CSize winExt = GetWindowExt();
    CSize vpExt = GetViewportExt();
    // The extents can be negative, as in the metric modes with y pointing up; abs keeps a size
    // positive. MulDiv works with a 64-bit product and rounds to the nearest unit.
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(winExt.cx), std::abs(vpExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(winExt.cy), std::abs(vpExt.cy));
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// The inverse of the size form of DPtoLP: with a window extent of 1000 and a viewport extent of
// 500, 200 logical units become 100 pixels.
void CDC::LPtoDP(LPSIZE lpSize) const
{
    CSize winExt = GetWindowExt();
    CSize vpExt = GetViewportExt();
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(vpExt.cx), std::abs(winExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(vpExt.cy), std::abs(winExt.cy));
}

// Converts hundredths of a millimetre to pixels in place. In MM_TEXT at 96 pixels per logical
// inch, 2540 gives 96; in a physical mode on a device of 1920 pixels over 480 mm, 2540 gives 2540
// * 1920 / 48000, rounded to 102.
void CDC::HIMETRICtoDP(LPSIZE lpSize) const
{
    if (IsPhysicalMapMode(GetMapMode())) {
        // The device's real millimetres, as MM_HIMETRIC itself maps.
        lpSize->cx = ::MulDiv(lpSize->cx, GetDeviceCaps(HORZRES), GetDeviceCaps(HORZSIZE) * 100);
        lpSize->cy = ::MulDiv(lpSize->cy, GetDeviceCaps(VERTRES), GetDeviceCaps(VERTSIZE) * 100);
    } else {
        // The logical inch, as the rest of the screen is sized.
        lpSize->cx = ::MulDiv(lpSize->cx, GetDeviceCaps(LOGPIXELSX), kHimetricPerInch);
        lpSize->cy = ::MulDiv(lpSize->cy, GetDeviceCaps(LOGPIXELSY), kHimetricPerInch);
    }
}

// Must choose the scale by the same test as HIMETRICtoDP, or a size would change on the way there
// and back.
void CDC::DPtoHIMETRIC(LPSIZE lpSize) const
{
    if (IsPhysicalMapMode(GetMapMode())) {
        lpSize->cx = ::MulDiv(lpSize->cx, GetDeviceCaps(HORZSIZE) * 100, GetDeviceCaps(HORZRES));
        lpSize->cy = ::MulDiv(lpSize->cy, GetDeviceCaps(VERTSIZE) * 100, GetDeviceCaps(VERTRES));
    } else {
        lpSize->cx = ::MulDiv(lpSize->cx, kHimetricPerInch, GetDeviceCaps(LOGPIXELSX));
        lpSize->cy = ::MulDiv(lpSize->cy, kHimetricPerInch, GetDeviceCaps(LOGPIXELSY));
    }
}

void CDC::LPtoHIMETRIC(LPSIZE lpSize) const
{
    // Goes by way of device units, in place: in MM_TEXT at 96 pixels per inch, 48 stays 48 and
    // then becomes 1270. Rounding to whole pixels in between can lose a fraction.
    LPtoDP(lpSize);
    DPtoHIMETRIC(lpSize);
}

void CDC::HIMETRICtoLP(LPSIZE lpSize) const
{
    // Pixels come first because the choice of millimetre or logical-inch scale is made there; the
    // second step then applies the extents.
    HIMETRICtoDP(lpSize);
    DPtoLP(lpSize);
}

// --- world transform ---

int CDC::SetGraphicsMode(int iMode)
{
    // GM_ADVANCED must be set before a world transform is accepted, and the transform must be back
    // to identity before returning to GM_COMPATIBLE.
    return OnBoth([=](HDC h) { return ::SetGraphicsMode(h, iMode); });
}

int CDC::GetGraphicsMode() const
{
    return ::GetGraphicsMode(m_hAttribDC);
}

BOOL CDC::SetWorldTransform(const XFORM* pXform)
{
    return OnBoth([=](HDC h) { return ::SetWorldTransform(h, pXform); });
}

BOOL CDC::ModifyWorldTransform(const XFORM* pXform, DWORD iMode)
{
    // The matrix product depends on the order: iMode says whether pXform is applied from the left
    // or the right, or whether the transform is reset to identity.
    return OnBoth([=](HDC h) { return ::ModifyWorldTransform(h, pXform, iMode); });
}

BOOL CDC::GetWorldTransform(XFORM* pXform) const
{
    return ::GetWorldTransform(m_hAttribDC, pXform);
}

// --- paths: they live in the output DC ---

BOOL CDC::BeginPath()
{
    // Starts a new path and drops an earlier one. Drawing calls up to EndPath are then collected
    // and not shown; this works because shapes and lines also go to the output DC.
    return ::BeginPath(m_hDC);
}

BOOL CDC::EndPath()
{
    // Closes the collecting and selects the path into the DC, which the fill, stroke, clip and
    // region calls below need.
    return ::EndPath(m_hDC);
}

BOOL CDC::AbortPath()
{
    return ::AbortPath(m_hDC);
}

BOOL CDC::CloseFigure()
{
    // Draws the joining line to the start of the figure and joins the corner, which a LineTo back
    // to the start would not do.
    return ::CloseFigure(m_hDC);
}

BOOL CDC::FillPath()
{
    // Closes open figures, fills with the current brush and polygon fill mode, and uses the path
    // up.
    return ::FillPath(m_hDC);
}

BOOL CDC::StrokePath()
{
    return ::StrokePath(m_hDC);
}

BOOL CDC::StrokeAndFillPath()
{
    // Use this for an outline with a filling: FillPath followed by StrokePath would find the path
    // gone after the first call.
    return ::StrokeAndFillPath(m_hDC);
}

BOOL CDC::FlattenPath()
{
    // Replaces curves in the path by short lines, so that GetPath then reports straight segments.
    return ::FlattenPath(m_hDC);
}

BOOL CDC::WidenPath()
{
    // Replaces the path by the area the current pen would cover when stroking it.
    return ::WidenPath(m_hDC);
}

BOOL CDC::SelectClipPath(int nMode)
{
    return ::SelectClipPath(m_hDC, nMode);
}

int CDC::GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const
{
    // With nCount 0 it returns the number of points, so call it once to size both arrays and again
    // to fill them. -1 means failure or too little room.
    return ::GetPath(m_hDC, lpPoints, lpTypes, nCount);
}

HRGN CDC::PathToRegion()
{
    // Uses the path up and returns a bare region handle in device coordinates, which the caller
    // must delete.
    return ::PathToRegion(m_hDC);
}

// --- clipping ---

int CDC::SelectClipRgn(CRgn* pRgn)
{
    HRGN hRgn = static_cast<HRGN>(pRgn->GetSafeHandle());
    // The region is copied, so the caller still owns it and may delete it afterwards. A null
    // handle removes the clipping. Region coordinates are device units, unlike those of the
    // rectangle methods below.
    return OnBoth([=](HDC h) { return ::SelectClipRgn(h, hRgn); });
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    HRGN hRgn = static_cast<HRGN>(pRgn->GetSafeHandle());
    // nMode combines the region with the present clipping, for example RGN_AND or RGN_DIFF; a null
    // handle is accepted with RGN_COPY.
    return OnBoth([=](HDC h) { return ::ExtSelectClipRgn(h, hRgn, nMode); });
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    // Can only shrink the clipping area; to widen it again, restore a saved DC or select another
    // region. The right and bottom edges lie outside the rectangle.
    return OnBoth([=](HDC h) { return ::IntersectClipRect(h, x1, y1, x2, y2); });
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return OnBoth([=](HDC h) { return ::ExcludeClipRect(h, x1, y1, x2, y2); });
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y)
{
    return OnBoth([=](HDC h) { return ::OffsetClipRgn(h, x, y); });
}

int CDC::OffsetClipRgn(SIZE size)
{
    return OffsetClipRgn(size.cx, size.cy);
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    // Clipping and visibility are asked of the output DC, where the drawing takes place.
    return ::GetClipBox(m_hDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hDC, x, y);
}

BOOL CDC::PtVisible(POINT point) const
{
    return PtVisible(point.x, point.y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    return ::RectVisible(m_hDC, lpRect);
}

// --- lines and curves ---

CPoint CDC::MoveTo(int x, int y)
{
    // Moves the pen on both DCs, so no SyncPosition is needed, and returns the old position.
    return OnBoth([=](HDC h) { POINT old = {0, 0}; ::MoveToEx(h, x, y, &old); return CPoint(old); });
}

CPoint CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

BOOL CDC::LineTo(int x, int y)
{
    // Draws up to the end point but leaves that pixel out, then makes it the current position.
    BOOL ok = ::LineTo(m_hDC, x, y);
    SyncPosition();
    return ok;
}

BOOL CDC::LineTo(POINT point)
{
    return LineTo(point.x, point.y);
}

CPoint CDC::GetCurrentPosition() const
{
    POINT pt = {0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &pt);
    return pt;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    // Neither uses nor moves the current position, so there is nothing to synchronise, unlike
    // PolylineTo.
    return ::Polyline(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolylineTo(const POINT* lpPoints, int nCount)
{
    BOOL ok = ::PolylineTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    SyncPosition();
    return ok;
}

BOOL CDC::PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
{
    return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, static_cast<DWORD>(nCount));
}

BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    // The first curve takes four points and each further one three, so 4, 7 and 10 are valid
    // counts.
    return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount));
}

BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
    // The current position serves as the first point, so the count is a multiple of three: 3 for
    // one curve, 6 for two.
    BOOL ok = ::PolyBezierTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    SyncPosition();
    return ok;
}

BOOL CDC::PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount)
{
    BOOL ok = ::PolyDraw(m_hDC, lpPoints, lpTypes, nCount);
    SyncPosition();
    return ok;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // The rectangle bounds the whole ellipse; the last two points need not lie on it, as they just
    // give the directions from the centre where the arc starts and ends. SetArcDirection decides
    // which way round it goes.
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // Also draws a line from the current position to the start of the arc and leaves the position
    // at its end, hence the copy to the attribute DC.
    BOOL ok = ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    SyncPosition();
    return ok;
}

BOOL CDC::ArcTo(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return ArcTo(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
{
    // Angles are in degrees, counted counter-clockwise from the x axis; a line joins the current
    // position to the start of the arc.
    BOOL ok = ::AngleArc(m_hDC, x, y, static_cast<DWORD>(nRadius), fStartAngle, fSweepAngle);
    SyncPosition();
    return ok;
}

// --- filled shapes ---

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    // Closes the figure by itself, so the first point need not be repeated. Outlined with the
    // current pen and filled with the current brush.
    return ::Polygon(m_hDC, lpPoints, nCount);
}

BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return Pie(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return Chord(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    // The right and bottom edges lie outside the drawn figure in the default graphics mode.
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // x3 and y3 are the width and height of the ellipse that rounds the corners, so the radius is
    // half of them.
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque, empty ExtTextOut fills with the background colour: the
    // quickest solid fill GDI has, and no brush to make.
    COLORREF oldBk = ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, oldBk);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Turns the size into edges: x 10, y 20, cx 30, cy 5 becomes the rectangle 10, 20, 40, 25.
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

void CDC::InvertRect(LPCRECT lpRect)
{
    ::InvertRect(m_hDC, lpRect);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    // nWidth is the thickness of the upright strokes and nHeight that of the level ones.
    return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), static_cast<HBRUSH>(pBrush->GetSafeHandle()),
                      nWidth, nHeight);
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    // Fills with the brush selected in the DC, where FillRgn takes one as an argument.
    return ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    return ::InvertRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Edges become a size: a left of 10 and a right of 40 give a cx of 30.
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

// Builds the frame from four strips one unit thick. For cx 10 and cy 5 at (0, 0) the top covers
// columns 0 to 8, the left side rows 0 to 3, the right side column 9 and the bottom row 4. Strips
// of different colours do not overlap, so the drawing order has no effect on the picture.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top-right and bottom-left corner pixels belong to the bottom-right colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    // With BF_ADJUST in nFlags, lpRect is shrunk to the area inside the edge, which is why it is
    // not const.
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    // Draws at the system's icon size, whatever size the icon image has.
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::DrawIcon(POINT point, HICON hIcon)
{
    return DrawIcon(point.x, point.y, hIcon);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

// --- pixels and blocks ---

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // pSrcDC may be NULL for operations that use no source (PATCOPY, BLACKNESS ...).
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    // Negative widths or heights mirror the picture; the mode from SetStretchBltMode decides how
    // dropped pixels are merged.
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight,
                        dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                  int xMask, int yMask, DWORD dwRop)
{
    // The mask must be monochrome: dwRop packs one raster operation for its 1 bits and another for
    // its 0 bits, as MAKEROP4 builds it.
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc,
                     static_cast<HBITMAP>(maskBitmap.m_hObject), xMask, yMask, dwRop);
}

// The Gdi* forms are the same calls exported by gdi32 itself, so no msimg32.
BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    // Source pixels of the colour clrTransparent are left out, so the background shows through
    // there.
    return ::GdiTransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc,
                               nSrcWidth, nSrcHeight, clrTransparent);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    // With AC_SRC_ALPHA in blend, the colours of the source must already be multiplied by their
    // alpha.
    return ::GdiAlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc,
                           nSrcWidth, nSrcHeight, blend);
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
{
    // pMesh holds GRADIENT_RECT or GRADIENT_TRIANGLE entries according to dwMode, and they refer
    // to pVertices by index.
    return ::GdiGradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    // Returns the colour really set, which can differ from crColor on a device with few colours.
    return ::SetPixel(m_hDC, x, y, crColor);
}

COLORREF CDC::SetPixel(POINT point, COLORREF crColor)
{
    return SetPixel(point.x, point.y, crColor);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    // Saves finding out the colour that was set, so it is the cheaper choice when that is not
    // needed.
    return ::SetPixelV(m_hDC, x, y, crColor);
}

BOOL CDC::SetPixelV(POINT point, COLORREF crColor)
{
    return SetPixelV(point.x, point.y, crColor);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // A point outside the clipping area gives CLR_INVALID, so test for it before using the parts
    // of the colour.
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT point) const
{
    return GetPixel(point.x, point.y);
}

BOOL CDC::FloodFill(int x, int y, COLORREF crColor)
{
    // crColor is the border at which the filling stops; the filling itself uses the current brush.
    return ::FloodFill(m_hDC, x, y, crColor);
}

BOOL CDC::ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
{
    // nFillType gives crColor its meaning: the border to stop at, or with FLOODFILLSURFACE the
    // colour to be replaced.
    return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
}

// --- text ---

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    // nCount is a number of characters, so the text needs no terminating null.
    return ::TextOut(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str.GetString(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()), lpDxWidths);
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin)
{
    // Width in the low word, height in the high word.
    DWORD extent = static_cast<DWORD>(
        ::TabbedTextOut(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin));
    // For example, an extent of 0x00100040 means a width of 64 and a height of 16.
    return CSize(LOWORD(extent), HIWORD(extent));
}

CSize CDC::TabbedTextOut(int x, int y, const CString& str, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin)
{
    return TabbedTextOut(x, y, str.GetString(), str.GetLength(), nTabPositions, lpnTabStopPositions, nTabOrigin);
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // Returns the height of the text. With DT_CALCRECT nothing is drawn and lpRect is changed to
    // fit the text.
    return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    // DT_MODIFYSTRING would write the ellipsis into the string's buffer,
    // past its end.
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat & ~DT_MODIFYSTRING);
}

int CDC::DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    // Here the caller's buffer may be written to: with DT_MODIFYSTRING it needs room for four
    // extra characters.
    return ::DrawTextEx(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
}

int CDC::DrawTextEx(const CString& str, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
{
    // Without DT_MODIFYSTRING the text is only read.
    return DrawTextEx(const_cast<LPTSTR>(str.GetString()), str.GetLength(), lpRect, nFormat & ~DT_MODIFYSTRING,
                      lpDTParams);
}

// Measures with the font of the attribute DC, where GetOutputTextExtent uses that of the output
// DC; the results can differ when the two handles do. Line breaks and tabs are not interpreted.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return size;
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(str.GetString(), str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    return ::GetTextMetrics(m_hAttribDC, lpMetrics);
}

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const
{
    return ::GetTextFace(m_hAttribDC, nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const
{
    // LF_FACESIZE includes the terminating null; the zeroed buffer leaves an empty name if the
    // call fails.
    TCHAR face[LF_FACESIZE] = {};
    int nResult = ::GetTextFace(m_hAttribDC, LF_FACESIZE, face);
    rString = face;
    return nResult;
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    // Both ends count: the buffer needs nLastChar - nFirstChar + 1 entries, so 26 for 'A' to 'Z'.
    return ::GetCharWidth32(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return OnBoth([=](HDC h) { return ::SetTextColor(h, crColor); });
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hAttribDC);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    // Besides text, this colour fills the gaps of broken pens and hatched brushes while the
    // background mode is OPAQUE.
    return OnBoth([=](HDC h) { return ::SetBkColor(h, crColor); });
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hAttribDC);
}

int CDC::SetBkMode(int nBkMode)
{
    return OnBoth([=](HDC h) { return ::SetBkMode(h, nBkMode); });
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hAttribDC);
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    // The flags replace the whole alignment, so combine the horizontal, vertical and update
    // settings in one value.
    return OnBoth([=](HDC h) { return ::SetTextAlign(h, nFlags); });
}

UINT CDC::GetTextAlign() const
{
    return ::GetTextAlign(m_hAttribDC);
}

int CDC::SetTextCharacterExtra(int nCharExtra)
{
    return OnBoth([=](HDC h) { return ::SetTextCharacterExtra(h, nCharExtra); });
}

int CDC::GetTextCharacterExtra() const
{
    return ::GetTextCharacterExtra(m_hAttribDC);
}

// --- drawing modes ---

int CDC::SetROP2(int nDrawMode)
{
    // Affects pens and brushes; bitmap copies take their own raster operation as an argument.
    return OnBoth([=](HDC h) { return ::SetROP2(h, nDrawMode); });
}

int CDC::GetROP2() const
{
    return ::GetROP2(m_hAttribDC);
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    return OnBoth([=](HDC h) { return ::SetPolyFillMode(h, nPolyFillMode); });
}

int CDC::GetPolyFillMode() const
{
    return ::GetPolyFillMode(m_hAttribDC);
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    return OnBoth([=](HDC h) { return ::SetStretchBltMode(h, nStretchMode); });
}

int CDC::GetStretchBltMode() const
{
    return ::GetStretchBltMode(m_hAttribDC);
}

int CDC::SetArcDirection(int nArcDirection)
{
    return OnBoth([=](HDC h) { return ::SetArcDirection(h, nArcDirection); });
}

int CDC::GetArcDirection() const
{
    return ::GetArcDirection(m_hAttribDC);
}

// --- printing ---

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    // The zeroed fields matter: a null lpszOutput sends the job to the device the DC was made for
    // and not to a file.
    DOCINFO info = {};
    info.cbSize = sizeof(info);
    info.lpszDocName = lpszDocName;
    return StartDoc(&info);
}

int CDC::StartDoc(LPDOCINFO lpDocInfo)
{
    // Begins the print job and returns its number, or a value of zero or less on failure. Pages
    // then go between StartPage and EndPage, and EndDoc finishes the job.
    return ::StartDoc(m_hDC, lpDocInfo);
}

int CDC::EndDoc()
{
    return ::EndDoc(m_hDC);
}

int CDC::StartPage()
{
    return ::StartPage(m_hDC);
}

int CDC::EndPage()
{
    return ::EndPage(m_hDC);
}

// --- DCs borrowed from a window ---

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(SafeHwnd(pWnd))
{
    // BeginPaint fills m_ps and marks the window's dirty area as painted, so this class belongs in
    // the handling of WM_PAINT. If it gives no DC the exception leaves the constructor, and the
    // destructor with its EndPaint does not run.
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    // Detaching first keeps the CDC destructor from deleting a DC that belongs to the window;
    // EndPaint gives it back by way of m_ps.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(SafeHwnd(pWnd))
{
    // A null pWnd gives the DC of the whole screen. Otherwise the origin is the corner of the
    // client area.
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(SafeHwnd(pWnd))
{
    // Covers the whole window with caption and borders, so (0, 0) is the corner of the window and
    // not of its client area.
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
