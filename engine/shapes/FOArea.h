// Hit-test areas. A shape keeps a CFOArea rebuilt from its points after every
// geometry change; it answers whether a mouse position lies on the shape and
// where a line from inside leaves it. Areas are never stored: Serialize
// writes nothing. Copies of an area share its pieces until one of them
// changes, so the saved copy a shape keeps costs next to nothing.
#pragma once

#include "engine/base/FOObjectFile.h"
#include "framework/Array.h"
#include "framework/Geometry.h"

#include <memory>
#include <vector>

// One piece of an area: a two-point segment, hit within a tolerance band, or
// a polygon of three or more points, hit inside by the crossing rule.
class CFOSmallArea : public CFOFileObject
{
    DECLARE_SERIAL(CFOSmallArea)
public:
    CFOSmallArea();
    CFOSmallArea(const CFOSmallArea& other);
    CFOSmallArea(const POINT* pts, int n);
    CFOSmallArea& operator=(const CFOSmallArea& other);

    int GetCount() const { return m_nCount; }
    const POINT* GetPoints() const { return m_nCount > 0 ? Data() : nullptr; }
    // (0, 0) for an index outside the piece.
    CPoint GetPoint(int i) const;
    CRect GetBoundRect() const { return m_rcBounds; }
    void RecalcBounds();

    BOOL PtInArea(int x, int y, int tolerance) const;

    void Serialize(CArchive& ar) override;

private:
    // Most pieces are two-point segments, one per segment of a stroke, and
    // a stroke rebuilds them (and their saved copies) whenever it changes:
    // up to four points stay inside the piece instead of on the heap.
    enum
    {
        kInlinePoints = 4,
    };
    const POINT* Data() const { return m_nCount <= kInlinePoints ? m_inline : m_heap.data(); }
    void Assign(const POINT* pts, int n);

    CRect m_rcBounds;
    int m_nCount;
    POINT m_inline[kInlinePoints];
    std::vector<POINT> m_heap;
};

class CFOArea : public CFOFileObject
{
    DECLARE_SERIAL(CFOArea)
public:
    // What Build makes of its points.
    enum
    {
        OpenPolyline = 0,
        FilledPolygon = 1,
        OpenBezier = 2,
        ClosedBezier = 3,
    };

    CFOArea();
    CFOArea(const CFOArea& other);
    CFOArea& operator=(const CFOArea& other);
    ~CFOArea() override;

    void RemoveAll();
    int GetCount() const { return m_pPieces ? static_cast<int>(m_pPieces->list.size()) : 0; }
    // Any index outside the pieces throws the framework's invalid-argument
    // exception.
    const CFOSmallArea& GetAt(int i) const;
    CRect GetPieceBoundRect(int i) const;

    // Union of the pieces' bounds; pieces without extent take no part.
    void RecalcBounds();
    CRect GetBoundRect();

    void Append(const CFOArea& other);

    virtual void Build(const POINT* pts, int n, int kind);
    // The bounds an open polyline's area would have, without building it.
    static CRect PolylineBounds(const POINT* pts, int n);
    virtual void SetPoints(const POINT* pts, int n);

    // Whether any piece is hit. The program passes a tolerance of 8.
    BOOL PtInArea(int x, int y, int tolerance) const;

    // The farthest crossing of the pieces' outlines seen from 'from' towards
    // 'to', nudged one unit onward along axes that run towards smaller values
    // and then moved 'extend' units further towards 'to' without passing it.
    CPoint IntersectSegment(POINT from, POINT to, int extend) const;

    void Serialize(CArchive& ar) override;

private:
    // The pieces, and beside them their bounds in one compact array, and the
    // bounds of each run of kGroup pieces: the hit test rejects the runs far
    // from the point (a stroke of fifty points has forty-nine pieces, nearly
    // all far) and then the pieces of the runs near it, before it asks any
    // piece itself.
    enum
    {
        kGroup = 8,
    };
    struct Pieces
    {
        std::vector<CFOSmallArea> list;
        std::vector<RECT> bounds;
        std::vector<RECT> groups;
        void Add(const CFOSmallArea& piece, const RECT& rcBounds);
    };

    // rc grown to take in piece, as the area's bounds grow.
    static void WidenBounds(CRect& rc, const CRect& piece);
    void AddPiece(const POINT* pts, int n);
    void AddSegments(const POINT* pts, int n);
    // The pieces as this area's own, to change them: shared ones are copied.
    Pieces& OwnPieces();

    // The runs' bounds, the pieces' bounds, the pieces and their count, read
    // straight from the area by the hit test: over a page of strokes each
    // step from the shape to them is a likely cache miss. First, so that
    // they lie next to the shape's position rectangle. Set with every
    // change of the pieces.
    const RECT* m_pGroups;
    const RECT* m_pGroupsEnd;
    const RECT* m_pBounds;
    const CFOSmallArea* m_pList;
    int m_nPieces;
    CRect m_rcBounds;
    std::shared_ptr<Pieces> m_pPieces; // null while there are none
};
