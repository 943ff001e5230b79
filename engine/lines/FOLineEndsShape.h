// What every line shape shares about its two line ends: it owns at most one
// end object per side, builds them from the line-end indexes of its
// attribute record (1052 start, 1053 end), sizes and colours them from its
// pen, stores them as object references, places them at its end points and
// adds their outlines to its hit area. The start end sits at the first point
// pointing away from the second; the end end at the last point pointing
// away from the one before it.
#pragma once

#include "engine/shapes/FODrawShape.h"

#include <vector>

class CFOBaseEndObject;
class CFOCompProperties;

class CFOLineEndsShape : public CFODrawShape
{
    DECLARE_DYNAMIC(CFOLineEndsShape)
public:
    CFOLineEndsShape();
    explicit CFOLineEndsShape(FOMadeToLoad made);
    // The drawing shape's data; new ends built from the source's indexes.
    CFOLineEndsShape(const CFOLineEndsShape& source);
    ~CFOLineEndsShape() override;
    CFOLineEndsShape& operator=(const CFOLineEndsShape&) = delete;

    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;

    // Deletes the side's end, stores the index and builds the end of that
    // index (none for 0, a negative index or one above 39).
    void SetStartArrowType(const int& nType) override;
    void SetEndArrowType(const int& nType) override;
    // Takes ownership of pEnd; null sets the side's index to 0.
    virtual void SetStartArrow(CFOBaseEndObject* pEnd);
    virtual void SetEndArrow(CFOBaseEndObject* pEnd);
    virtual CFOBaseEndObject* GetStartArrow() const { return m_pStartArrow; }
    virtual CFOBaseEndObject* GetEndArrow() const { return m_pEndArrow; }
    // Deletes the side's end and sets its index to 0; nothing without one.
    virtual void DeleteStartArrow();
    virtual void DeleteEndArrow();

    // The cursor, then the no-pen flag from the pen, then both ends rebuilt
    // from their indexes and sized: width = 1054/1055 + pen width, length =
    // 1056/1057 + twice the pen width, in the pen's colour, width and style.
    void UpdateCursor() override;
    // Saves the DC, then (for a shape with a shadow) selects the shadow's
    // pen and brush with a transparent background in the shadow's colours.
    void PrepareShadowDC(CDC* pDC) override;

protected:
    // The two ends as archived object references, start first. Reading
    // accepts only line-end classes, each object once.
    void SerializeEnds(CArchive& ar);
    // Places each present end at the ends of pts.
    void PlaceEnds(const POINT* pts, int n);
    // Places and draws the ends: with their own pen and brush, or (outline
    // only) with whatever the DC holds, as shadows and track outlines do.
    void DrawEnds(CDC* pDC, const POINT* pts, int n, BOOL bOutlineOnly);
    // Draws the ends at pts as outlines (shadows and track outlines), then
    // puts them back at the shape's own points.
    void DrawOutlineEndsAt(CDC* pDC, const POINT* pts, int n);
    // Every point as a resize handle, for the lines whose points are all
    // handles.
    void GetPointHandles(CArray<CPoint>& handles) const;
    // The shape's points moved by the shadow offset of record.
    std::vector<POINT> ShadowPoints(const CFOCompProperties& record) const;
    // Places the ends and appends their outlines to area.
    void AddEndsToArea(CFOArea* pArea, const POINT* pts, int n);
    // The polyline through pts with a transparent background.
    static void DrawPolyline(CDC* pDC, const POINT* pts, int n);

    CFOBaseEndObject* m_pStartArrow;
    CFOBaseEndObject* m_pEndArrow;

private:
    void SizeEnd(CFOBaseEndObject* pEnd, int nWidth, int nLength);
    static void PlaceEnd(CFOBaseEndObject* pEnd, POINT tip, POINT tail);
};
