// The dimension line (shape type 41): it measures the distance between its
// two points and shows it. Two extension lines rise from the measured
// points, a dimension line with line ends runs between them at the
// extension length, and the length in pixels is written along it. The
// shape's first anchor is the handle that sets the extension length;
// dragging it across the measured line puts the dimension on the other side.
#pragma once

#include "engine/lines/FOLineEndsShape.h"

class CFODimLineShape : public CFOLineEndsShape
{
    DECLARE_SERIAL(CFODimLineShape)
public:
    // The six points of CalcExtensionPoints, in their order.
    enum
    {
        PtStart = 0,
        PtEnd = 1,
        PtDim0 = 2,  // start of the dimension line (E0)
        PtExt0 = 3,  // end of the first extension line (E0')
        PtDim1 = 4,  // end of the dimension line (E1)
        PtExt1 = 5,  // end of the second extension line (E1')
        ExtensionPointCount = 6,
    };

    CFODimLineShape();
    CFODimLineShape(const CFODimLineShape& source);

    // The drawing shape's record, the untransformed anchor (8 bytes), the
    // two ends and the extension length as a 32-bit float.
    void Serialize(CArchive& ar) override;
    // The rectangle's corners measured, 20 pixels out.
    void Create(const RECT& rcPos, CString strCaption) override;
    void UpdateArea(CFOArea* pArea) override;
    CFODrawShape* Copy() const override;
    // The point moves; the anchor follows at the same extension length.
    BOOL MovePoint(int nIndex, int dx, int dy) override;
    BOOL TrackMovePoint(int nIndex, int dx, int dy) override;
    // Sets the extension length from the dragged anchor; crossing the
    // measured line changes its sign.
    BOOL MoveAnchor(int dx, int dy) override;
    BOOL TrackAnchor(int dx, int dy) override;
    CRect GetPointsBoundRect() const override;
    CRect GetTrackBoundRect() const override;
    void GetResizeHandles(CArray<CPoint>& handles) override;
    int GetResizeHandleCount() const override { return GetPointCount(); }
    void DrawShadow(CDC* pDC) override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override { DrawFlat(pDC); }

    // Two points, the extension length, the anchor placed. TRUE.
    virtual BOOL SetDimPoints(POINT ptStart, POINT ptEnd, int nExtension);
    // The six points, mapped through the matrix; E0 untransformed too.
    virtual void CalcExtensionPoints(POINT out[ExtensionPointCount], POINT* pDim0Base = nullptr) const;
    virtual void CalcTrackExtensionPoints(POINT out[ExtensionPointCount]) const;
    // "%u pixel".
    virtual CString FormatLength(UINT nLength) const;
    // The text shown: the measured length, rounded.
    CString GetLengthText() const;
    // The anchor: one handle.
    virtual void GetAnchorHandles(CArray<CPoint>& handles);

    double GetExtLength() const { return m_dExtLength; }
    void SetExtLength(double d) { m_dExtLength = m_dTrackExtLength = d; }
    double GetTrackExtLength() const { return m_dTrackExtLength; }

protected:
    // The anchor at the extension length from the transformed points.
    void PlaceAnchor();
    static void ExtensionPoints(POINT p0, POINT p1, double length, const CFOMatrix* pMatrix,
                                POINT out[ExtensionPointCount], POINT* pDim0Base);
    // The new signed length when the anchor moves from q0 to q across or
    // along the line p0-p1.
    static double DraggedLength(double length, POINT q0, POINT q, POINT p0, POINT p1);
    void DrawFigure(CDC* pDC, const POINT six[ExtensionPointCount], BOOL bOutlineOnly);
    void DrawLength(CDC* pDC, const POINT six[ExtensionPointCount]);

    double m_dExtLength;
    double m_dTrackExtLength;
};
