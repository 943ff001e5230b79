// The base of the thirty-nine line ends: the small figure (arrow head, bar,
// circle, diamond...) that a line shape draws at its first or last point.
// An end keeps its size, the two points that place it (the tip, which is the
// line's end point, and the tail, its neighbour, which gives the direction),
// the outline points built from them and its own pen and brush settings.
// The kinds (FOLineEndKinds.h) differ only in how they build and draw their
// outline; the outline is also the end's contribution to the line's hit area.
#pragma once

#include "engine/base/FOObjectFile.h"
#include "framework/Array.h"
#include "framework/Geometry.h"

#include <vector>

class CArchive;
class CBrush;
class CDC;
class CFOArea;
class CPen;

// Rounds half away from zero after narrowing to single precision, as every
// rounded outline point does: 2.5 gives 3, -2.5 gives -3, 2.49 gives 2.
int FORoundToInt(double value);

class CFOBaseEndObject : public CFOFileObject
{
    DECLARE_SERIAL(CFOBaseEndObject)
public:
    // Brush styles.
    enum
    {
        BrushSolid = 0,
        BrushHollow = 1,
        BrushHatch = 2,
        BrushHatchAlt = 3,
    };

    CFOBaseEndObject();
    // Every field and the outline; the pen and the brush start empty.
    CFOBaseEndObject(const CFOBaseEndObject& source);
    ~CFOBaseEndObject() override;
    CFOBaseEndObject& operator=(const CFOBaseEndObject&) = delete;

    // Sixteen 32-bit values, then the outline points. A count that the
    // remaining data cannot hold fails as a record that ends early.
    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;

    // Places the end and rebuilds its outline.
    virtual void SetEnds(POINT ptTip, POINT ptTail);
    virtual void SetEndsXY(int nTipX, int nTipY, int nTailX, int nTailY);
    virtual void GetEnds(POINT& ptTip, POINT& ptTail) const;
    // A copy of the base class whatever the kind; the caller owns it.
    virtual CFOBaseEndObject* Copy() const;
    // Rebuilds the outline, then makes area the closed polygon through it.
    virtual void AddToArea(CFOArea* pArea);

    // The outline: count points, all (0, 0).
    virtual void SetPointCount(int nCount);
    virtual void GetPointArray(CArray<CPoint>& points) const;
    virtual POINT* GetPoints() { return m_points.empty() ? nullptr : m_points.data(); }
    virtual void SetPointArray(const CArray<CPoint>& points);
    virtual void SetPoints(const POINT* pts, int nCount);
    int GetPointCount() const { return static_cast<int>(m_points.size()); }

    // The outline of the kind from tip, tail, length and width; the base
    // leaves it as it is.
    virtual void BuildOutline() {}
    // PrepareDC, DrawOutline, RestoreDC. The outline is not rebuilt.
    virtual void Draw(CDC* pDC);
    // Saves the DC and selects this end's pen, brush and colours.
    virtual void PrepareDC(CDC* pDC);
    // With the DC as prepared (or as the caller set it up for shadows and
    // track outlines): the base fills the outline polygon.
    virtual void DrawOutline(CDC* pDC);
    virtual void RestoreDC(CDC* pDC);

    // The pen comes from the program's pen cache and is never deleted here.
    CPen* GetPen(CDC* pDC);
    void ReleasePen() { m_pPen = nullptr; }
    CBrush* GetBrush(CDC* pDC);
    void ReleaseBrush();
    // A new brush of the brush style; the caller owns it.
    CBrush* CreateBrush(CDC* pDC) const;

    void SetPenWidth(int nWidth);
    void SetPenColor(COLORREF cr);
    // Keeps the old style for a value outside 0-4.
    void SetPenStyle(int nStyle);
    int GetPenWidth() const { return m_nPenWidth; }
    COLORREF GetPenColor() const { return m_crColor; }
    int GetPenStyle() const { return m_nPenStyle; }

    int m_nLength;
    int m_nWidth;
    // Set once a shape owns the end, so that a damaged document cannot hand
    // one object to two owners.
    BOOL m_bOwned;
    BOOL m_bNoPen;
    COLORREF m_crBack;
    BOOL m_bTransparent;
    int m_nBrushStyle;
    int m_nHatch;
    COLORREF m_crHatch;

protected:
    // The figures of the kinds build their outlines from the frame.
    friend struct FOLineEndFigures;

    // The point T + along * u + across * n, where u points from the tail to
    // the tip and n across the line; each offset is truncated toward zero.
    struct Frame
    {
        POINT tip;
        double cosine;
        double sine;
        POINT At(double along, double across) const;
        POINT AtFrom(POINT from, double along, double across) const;
    };
    Frame GetFrame() const;

    std::vector<POINT> m_points;
    CBrush* m_pBrush;
    int m_nPenWidth;
    COLORREF m_crColor;
    int m_nPenStyle;
    CPen* m_pPen;
    POINT m_ptTip;
    POINT m_ptTail;
};
