// The connector link (shape type 91): a polyline whose first point may be
// bound to a port of one shape (the from port) and whose last point to a
// port of another (the to port), with optional line ends and a text label at
// the middle of its length. When a port moves, it moves its links' ends; the
// link keeps a bound end on its port whatever else changes. The link stores
// its ports only by their names (keys); the page binds them again after
// loading. The connector variants replace ClipToShapes with their routing.
#pragma once

#include "engine/lines/FOLineEndsShape.h"
#include "engine/shapes/FOLinkEnds.h"

class CFODrawPortsShape;
class CFOPortShape;

class CFOLinkShape : public CFOLineEndsShape, public IFOLinkEnds
{
    DECLARE_SERIAL(CFOLinkShape)
public:
    CFOLinkShape();
    // Data, label, keys and new line ends; a copied link has no ports.
    CFOLinkShape(const CFOLinkShape& source);

    // The drawing shape's record, the two ends, the label position (8
    // bytes) and the two port keys.
    void Serialize(CArchive& ar) override;
    // Two points: the rectangle's left-top and right-bottom corners.
    void Create(const RECT& rcPos, CString strCaption) override;
    void UpdateArea(CFOArea* pArea) override;
    CFODrawShape* Copy() const override;
    // The point moves on the page; the ends are snapped again. No
    // right-angle rule here.
    BOOL MovePoint(int nIndex, int dx, int dy) override;
    using CFODrawShape::Offset;
    // The link moves; an end bound to a port stays on its port.
    void Offset(POINT ptOffset) override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawShadow(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override { DrawFlat(pDC); }
    void GetResizeHandles(CArray<CPoint>& handles) override;
    int GetResizeHandleCount() const override { return GetPointCount(); }
    BOOL TrackMovePoint(int nIndex, int dx, int dy) override;
    using CFODrawShape::TrackOffset;
    void TrackOffset(POINT ptOffset) override;
    void ResetTrackPoints() override { ResetLinkTrackPoints(); }
    BOOL InsertPoints(int nIndex, const POINT* pts, int n) override;
    BOOL RemovePoint(int nIndex) override;
    // The points' bounds joined with the label rectangle.
    CRect GetPointsBoundRect() const override;

    // --- ports (IFOLinkEnds) ---
    CFOPortShape* GetFromPort() const override { return m_pFromPort; }
    CFOPortShape* GetToPort() const override { return m_pToPort; }
    void SetFromPort(CFOPortShape* pPort) override { m_pFromPort = pPort; }
    void SetToPort(CFOPortShape* pPort) override { m_pToPort = pPort; }
    CString GetFromPortKey() const override { return m_strFromKey; }
    CString GetToPortKey() const override { return m_strToKey; }
    void SetFromPortKey(const CString& strKey) override { m_strFromKey = strKey; }
    void SetToPortKey(const CString& strKey) override { m_strToKey = strKey; }
    // The first (from port) or last (to port) point becomes (x, y); then
    // the ends are snapped and the areas rebuilt. TRUE.
    BOOL SetEndPointAtPort(CFOPortShape* pPort, int x, int y) override;
    BOOL SetTrackEndAtPort(CFOPortShape* pPort, int x, int y) override;
    // Puts bound ends on their ports (and, with the centre-port switch, a
    // centre port's end on its shape's outline). FALSE below two points.
    BOOL ClipToShapes() override;
    virtual BOOL ClipTrackToShapes();
    // Snaps the ends, then routes at right angles between the two shapes,
    // leaving each shape on the side its port lies on. FALSE below two
    // points. The connector variants start from it.
    virtual BOOL RouteBetweenShapes();
    // Passes the value to the bound port's owner; nothing without a port.
    virtual void NotifyFromPort(CFODrawPortsShape* pOwner);
    virtual void NotifyToPort(CFODrawPortsShape* pOwner);

    // Points as given, then each given port bound (a null port leaves that
    // end's binding), snapped and rebuilt. TRUE.
    virtual BOOL SetLinkPoints(const POINT* pts, int n, CFOPortShape* pFrom, CFOPortShape* pTo);
    virtual BOOL SetLinkPointArray(const CArray<CPoint>& points, CFOPortShape* pFrom, CFOPortShape* pTo);
    virtual CPoint GetFirstPoint() const;
    virtual CPoint GetLastPoint() const;
    virtual BOOL IsLastPointIndex(int nIndex) const { return nIndex == 0 || nIndex == GetPointCount() - 1; }
    // Add (dx, dy) to pt when nIndex is a valid point (track point) index.
    virtual BOOL OffsetPointIn(int nIndex, POINT& pt, int dx, int dy) const;
    virtual BOOL OffsetPointAt(int nIndex, POINT& pt, int dx, int dy) const;

    // --- moving ends and tracking ---
    virtual BOOL MoveEndAtPort(CFOPortShape* pPort, int dx, int dy);
    virtual BOOL TrackMoveEndAtPort(CFOPortShape* pPort, int dx, int dy);
    // Moves the port itself, which moves the ends of all its links.
    virtual BOOL OffsetPortPoint(CFOPortShape* pPort, int dx, int dy);
    virtual BOOL TrackTransformPoint(int nIndex, int dx, int dy) { return TrackMovePoint(nIndex, dx, dy); }
    virtual BOOL TrackMovePointAt(int nIndex, int dx, int dy);
    virtual void TrackOffsetEnds(int dx, int dy, int ex, int ey);
    virtual void TrackOffsetAll(int dx, int dy);
    virtual void UpdateEndForPort(CFOPortShape* pPort, int dx, int dy, int ex, int ey);
    // The track points from the points, bound ends at their ports' track
    // positions; the count, less one when the to port is bound.
    virtual int ResetLinkTrackPoints();
    virtual int ResetTrackFromPoints();
    virtual void RouteRightAngle();
    virtual void RouteRightAngleTrack();

    // --- label ---
    virtual void SetLabelPosition(POINT pt) { m_ptLabel = pt; }
    // The point half the total length along the segments.
    virtual CPoint GetLabelPosition() const;
    // The rounded length of a segment, computed in single precision.
    virtual int Distance(int x1, int y1, int x2, int y2) const { return SegmentLength(x1, y1, x2, y2); }
    static int SegmentLength(int x1, int y1, int x2, int y2);
    virtual int GetTotalLength() const;
    CPoint GetStoredLabelPosition() const { return m_ptLabel; }
    CRect GetLabelRect() const { return m_rcLabel; }
    BOOL GetLabelBox() const { return m_bLabelBox; }
    void SetLabelBox(BOOL b) { m_bLabelBox = b; }
    int GetClipTolerance() const { return m_nClipTolerance; }

protected:
    // The path through pts: a polyline here, a curve in the curved link.
    virtual void DrawPath(CDC* pDC, const POINT* pts, int n);
    // The hit area of the path alone, replacing area's pieces.
    virtual void BuildPathArea(CFOArea* pArea);
    // The caption centred on the label position, framed when the label
    // box is on.
    void DrawLabel(CDC* pDC);
    // The point half the total length along pts.
    static CPoint LabelPositionAlong(const POINT* pts, int n);
    // Sets transformed point i and its base point through the matrix.
    void PutPoint(int nIndex, POINT pt);
    // Puts the first and last of the n points on their ports' positions.
    void PutEndsOnPorts(int n);
    // Direction out of a shape at a port placed at pt on it.
    static POINT DirectionFromShape(CFODrawPortsShape* pShape, POINT pt);
    // The crossing of the segment from 'from' towards 'to' with the outline
    // of the shape that owns pPort.
    CPoint ClipAtShape(CFOPortShape* pPort, POINT from, POINT to) const;
    BOOL IsBoundEnd(int nIndex) const;

    CFOPortShape* m_pFromPort;
    CFOPortShape* m_pToPort;
    CPoint m_ptLabel;
    CRect m_rcLabel;
    CString m_strFromKey;
    CString m_strToKey;
    int m_nClipTolerance;
    BOOL m_bLabelBox;
};
