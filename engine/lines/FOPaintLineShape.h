// The brush stroke (shape type 43): a free line painted as a broad,
// semi-transparent band in its fill colour, like a highlighter. The nib type
// chooses the figure laid along or at the points, the nib size how far it
// reaches from each point. Its line ends are kept and sized like a free
// line's but never drawn, and it casts no shadow.
#pragma once

#include "engine/lines/FOFreeLineShape.h"

class CFOPaintLineShape : public CFOFreeLineShape
{
    DECLARE_SERIAL(CFOPaintLineShape)
public:
    enum
    {
        NibOutline = 0,    // one polygon through all points
        NibVertical = 1,   // a vertical nib dragged along the stroke
        NibRising = 2,     // a nib rising from lower left to upper right
        NibFalling = 3,    // a nib falling from upper left to lower right
        NibCrosses = 4,    // an X at each point, in the pen
    };
    // The fixed alpha of the paint.
    enum { PaintAlpha = 125 };

    CFOPaintLineShape();
    CFOPaintLineShape(const CFOPaintLineShape& source);

    // The free line's record, then the nib type and the nib size.
    void Serialize(CArchive& ar) override;
    // One closed polygon through the points; the bounds reach the nib size
    // less 2 to the left and top and plus 4 to the right and bottom.
    void UpdateArea(CFOArea* pArea) override;
    // The position as UpdateArea sets it, found from the points without
    // building the area, which waits for something that asks for it.
    void UpdateComp() override;
    // Its position is not the points' bounds, whatever the load found.
    void UpdateCompOnLoad() override { UpdateComp(); }
    // Inside the polygon through the points, or within reach of the
    // stroke: the nib size for the nibs dragged along it or crossing its
    // points, half the pen for the outline, plus tolerance.
    BOOL PtInShape(int x, int y, int tolerance, BOOL bSaved = FALSE) const override;
    CFODrawShape* Copy() const override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawShadow(CDC* pDC) override { (void)pDC; }
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
    // The translucent paint goes through blends of its own.
    BOOL DrawsWithToolsOnly() const override { return FALSE; }

    int GetNibType() const { return m_nNibType; }
    void SetNibType(int nType) { m_nNibType = nType; }
    int GetNibSize() const { return m_nNibSize; }
    void SetNibSize(int nSize) { m_nNibSize = nSize; }

protected:
    void Paint(CDC* pDC, const POINT* pts, int n);

    int m_nNibType;
    int m_nNibSize;
};
