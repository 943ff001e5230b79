// The two closed point-list shapes: the closed Bezier (shape type 29), a
// filled figure bounded by cubic segments and closed by a straight line, and
// the polygon (type 27). Both store only the drawing shape's record and show
// the eight handles of their bounding box; their points are edited in the
// view's Edit Points mode.
#pragma once

#include "engine/shapes/FODrawShape.h"

class CFOCloseBezierShape : public CFODrawShape
{
    DECLARE_SERIAL(CFOCloseBezierShape)
public:
    CFOCloseBezierShape();
    CFOCloseBezierShape(const CFOCloseBezierShape& source);

    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    void Create(const RECT& rcPos, CString strCaption) override;
    void UpdateArea(CFOArea* pArea) override;
    CFODrawShape* Copy() const override;
    CFOArea* BuildClosedArea() const override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawShadow(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override { DrawFlat(pDC); }
    void DrawFocusOutline(CDC* pDC) override;

    // Keeps 3k + 1 of the points (below four, all of them, filled as a
    // polygon); an empty array is an invalid-argument error. TRUE.
    virtual BOOL SetPointArray(const CArray<CPoint>& points);
};

class CFOPolygonShape : public CFODrawShape
{
    DECLARE_SERIAL(CFOPolygonShape)
public:
    CFOPolygonShape();
    CFOPolygonShape(const CFOPolygonShape& source);

    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    // The four corners, clockwise from the top left.
    void Create(const RECT& rcPos, CString strCaption) override;
    // The saved copy of the area is the open chain of the points.
    void SaveArea() override;
    CFODrawShape* Copy() const override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawShadow(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override { DrawFlat(pDC); }

    // Every point as given. TRUE.
    virtual BOOL SetPointArray(const CArray<CPoint>& points);
};
