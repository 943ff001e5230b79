// Points, sizes and rectangles. They derive from the Win32 structs so they go
// straight into API calls (a CRect* is a RECT*).
#pragma once

#include "framework/Types.h"

// Adds constructors, arithmetic and comparison to the Win32 SIZE, POINT and RECT without adding
// data, so the layouts stay those of the base structs. Compound operators change the object in
// place, and the plain ones return a new value. The operand's type picks the meaning for a
// rectangle: a point or size shifts it, a rectangle pointer moves its four edges as margins, and a
// rectangle reference intersects or unites. Coordinates are not checked for overflow or put in
// order.
class CPoint;
class CRect;

// Must stay free of extra fields and virtual functions, or it would no longer match SIZE in
// memory.
class CSize : public tagSIZE
{
public:
    CSize() { cx = cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE initSize) { cx = initSize.cx; cy = initSize.cy; }
    CSize(POINT initPt) { cx = initPt.x; cy = initPt.y; }

    void SetSize(int CX, int CY) { cx = CX; cy = CY; }

    BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size) { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    // The result takes the point's type. The bodies of these mixed operators follow CRect, since
    // they need the complete classes.
    CPoint operator+(POINT point) const;
    CPoint operator-(POINT point) const;
    CRect operator+(const RECT* lpRect) const;
    CRect operator-(const RECT* lpRect) const;
};

// CRect views its own memory as two of these, so the size must remain exactly that of a POINT.
class CPoint : public tagPOINT
{
public:
    CPoint() { x = y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT initPt) { x = initPt.x; y = initPt.y; }
    CPoint(SIZE initSize) { x = initSize.cx; y = initSize.cy; }

    void SetPoint(int X, int Y) { x = X; y = Y; }
    void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is a distance, hence a CSize: (7,5) - (2,1) gives 5 by 4.
    // Subtracting a SIZE gives a point instead.
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CRect operator+(const RECT* lpRect) const;
    CRect operator-(const RECT* lpRect) const;
};

// The edges are kept as given, so right may be less than left, and Width and Height can then be
// negative.
class CRect : public tagRECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
    CRect(const RECT& srcRect) { CopyRect(&srcRect); }
    CRect(LPCRECT lpSrcRect) { CopyRect(lpSrcRect); }
    // Point (10,20) with size 30 by 40 gives the edges 10, 20, 40, 60.
    CRect(POINT point, SIZE size) { SetRect(point.x, point.y, point.x + size.cx, point.y + size.cy); }
    CRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // The two corners are the RECT's two POINTs, so these are references into it.
    CPoint& TopLeft() { return reinterpret_cast<CPoint*>(this)[0]; }
    // Index 1 falls on right and bottom. Writing through the reference moves this corner only and
    // so resizes the rectangle.
    CPoint& BottomRight() { return reinterpret_cast<CPoint*>(this)[1]; }
    const CPoint& TopLeft() const { return reinterpret_cast<const CPoint*>(this)[0]; }
    const CPoint& BottomRight() const { return reinterpret_cast<const CPoint*>(this)[1]; }
    // Integer division rounds toward zero: edges 0 and 5 give 2, while -3 and 0 give -1.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Lets a Win32 call write its result straight into the object.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty: no area (width or height <= 0). Null: all four coordinates zero.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than empty: (5,5,5,5) has no area but is not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Right and bottom edges are outside the rectangle.
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }

    void SetRect(int x1, int y1, int x2, int y2) { left = x1; top = y1; right = x2; bottom = y2; }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // The pointer is dereferenced unchecked, so it must not be NULL; the constructor taking an
    // LPCRECT relies on this as well.
    void CopyRect(LPCRECT lpSrcRect) { SetRect(lpSrcRect->left, lpSrcRect->top, lpSrcRect->right, lpSrcRect->bottom); }

    // Swaps the edges of a rectangle given with right < left or bottom < top.
    void NormalizeRect();

    void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Right must be set first, because Width still needs the old left. Moving edges 10 and 30 to
    // 100 gives right 120, then left 100; the other order would leave right at 30.
    void MoveToX(int x) { right = x + Width(); left = x; }
    void MoveToY(int y) { bottom = y + Height(); top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }

    // Applies to both sides, so a width of 20 inflated by 3 becomes 26.
    void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The argument is read as four margins, not as a position.
    void InflateRect(LPCRECT lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // Positive values push each edge outward, which is why left and top are subtracted. The other
    // inflate and deflate forms end up here.
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Nothing stops the edges from crossing: a width of 10 deflated by 6 becomes -2.
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    // As the Win32 calls: FALSE and an empty result when nothing is left.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
    // The result is the smallest rectangle around both, including any gap between them. An empty
    // source is ignored, and FALSE means the result is empty.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
    // The result must be a rectangle, so a part is cut off only where the second spans the first
    // fully in one direction. From (0,0,10,10), (5,0,10,10) leaves (0,0,5,10), but (5,5,10,10)
    // leaves it unchanged.
    BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) { return ::SubtractRect(this, lpRectSrc1, lpRectSrc2); }

    BOOL operator==(const RECT& rect) const { return EqualRect(&rect); }
    BOOL operator!=(const RECT& rect) const { return !EqualRect(&rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // Grows the edges by margins; uniting two rectangles is the job of the |= operator.
    void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
    // The BOOL is dropped, so test IsRectEmpty afterwards to learn whether the two overlapped.
    void operator&=(const RECT& rect) { IntersectRect(this, &rect); }
    void operator|=(const RECT& rect) { UnionRect(this, &rect); }
    CRect operator+(POINT point) const { CRect r(*this); r += point; return r; }
    CRect operator-(POINT point) const { CRect r(*this); r -= point; return r; }
    CRect operator+(SIZE size) const { CRect r(*this); r += size; return r; }
    CRect operator-(SIZE size) const { CRect r(*this); r -= size; return r; }
    // Overload choice matters: a pointer lands here and inflates, while a POINT or SIZE shifts.
    CRect operator+(LPCRECT lpRect) const { CRect r(*this); r += lpRect; return r; }
    CRect operator-(LPCRECT lpRect) const { CRect r(*this); r -= lpRect; return r; }
    CRect operator&(const RECT& rect) const { CRect r; r.IntersectRect(this, &rect); return r; }
    CRect operator|(const RECT& rect) const { CRect r; r.UnionRect(this, &rect); return r; }
};

inline CPoint CSize::operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
// Order counts: the point is taken from the size, so 10 by 10 minus (3,4) gives (7,6).
inline CPoint CSize::operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
inline CRect CSize::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
// Despite the operand order, this is the rectangle shifted back by the size, not the size minus
// the rectangle.
inline CRect CSize::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }
inline CRect CPoint::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
// Also shifts the rectangle back: point (3,4) with (10,10,20,20) gives (7,6,17,16).
inline CRect CPoint::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }
