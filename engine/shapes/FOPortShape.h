// A connection port: a one-point shape owned by a shape with ports, sitting
// at fixed fractions of that shape's rectangle. Links attach their ends to
// it; the port keeps them in its link list and drags their ends along when
// it moves. Its name (property 1005) is its key, by which stored or copied
// links find it again.
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/shapes/FODrawShape.h"

class CFODrawPortsShape;
class IFOLinkEnds;

class CFOPortShape : public CFODrawShape
{
    DECLARE_SERIAL(CFOPortShape)
public:
    CFOPortShape();
    CFOPortShape(const CFOPortShape& source);
    ~CFOPortShape() override;
    CFOPortShape& operator=(const CFOPortShape& source) { CopyFrom(source); return *this; }
    // Point, records (and so the key), fractions and a copy of every link;
    // not the parent.
    void CopyFrom(const CFOPortShape& source);

    // The drawing-shape record, two reserved zeros and the two fractions.
    void Serialize(CArchive& ar) override;
    void Create(const RECT& rcPos, CString strCaption) override;
    void UpdateArea(CFOArea* pArea) override;
    void RenewKeys() override;
    CFODrawShape* Copy() const override;
    BOOL SetPropValue(const int& nPropId, const FO_VALUE& value) override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Rotate(int nAngle, double cx, double cy) override;
    BOOL MovePoint(int nIndex, int dx, int dy) override;
    using CFODrawShape::Offset;
    void Offset(POINT ptOffset) override;
    void TrackScale(double sx, double sy, double cx, double cy) override;
    void TrackRotate(int nAngle, double cx, double cy) override;
    using CFODrawShape::TrackOffset;
    void TrackOffset(POINT ptOffset) override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
    void GetResizeHandles(CArray<CPoint>& handles) override;
    void GetSpotPoints(CArray<CPoint>& spots) override;
    void UpdateRectFromPoints() override;
    BOOL TrackMovePoint(int nIndex, int dx, int dy) override;
    CRect GetTrackBoundRect() const override;

    // One point at (x, y), the parent, a new key.
    virtual void Attach(int x, int y, CFODrawPortsShape* pParent);
    virtual CFODrawPortsShape* GetParent() const { return m_pParent; }
    virtual void SetParent(CFODrawPortsShape* pParent) { m_pParent = pParent; }
    virtual CPoint GetPosition() const;
    // Moves the port and the link ends at it.
    virtual void SetPosition(POINT pt);
    virtual void MoveToRect(const RECT& rc);
    virtual void TrackToRect(const RECT& rc);
    virtual CPoint GetTrackPosition() const;
    virtual void SetTrackPosition(POINT pt);
    // Whether pt lies in the port's box (its size, 1060 x 1061).
    virtual BOOL HitTest(POINT pt) const;
    virtual int GetLinkCount() const { return m_links.GetCount(); }
    virtual void AddLink(CFODrawShape* pLink);
    virtual void RemoveLink(CFODrawShape* pLink);
    virtual void RemoveAllLinks();
    virtual int CollectConnectedShapes(CFOCompList& shapes);
    virtual int CollectSourceShapes(CFOCompList& shapes);
    virtual int CollectTargetShapes(CFOCompList& shapes);
    virtual int CollectOutgoingLinks(CFOCompList& links);
    virtual int CollectIncomingLinks(CFOCompList& links);
    virtual double GetXFraction() const { return m_dXFraction; }
    virtual double GetYFraction() const { return m_dYFraction; }
    virtual void SetFractions(double fx, double fy);
    // Only with the engine's centre-port switch on.
    virtual BOOL IsCenterPort() const;
    // Every link whose stored key names this port gets a fresh key shared
    // with the port, and the port as its end.
    virtual void ReconnectLinks();

    CString GetKey() const;
    void SetKey(const CString& strKey);
    // A key no living port carries.
    static CString MakeUniqueKey();
    const CFOTypedShapeObList<CFODrawShape*>& GetLinks() const { return m_links; }

protected:
    CSize GetPortSize() const;
    void DrawFigure(CDC* pDC, POINT pt);
    void MoveLinkEnds();
    void MoveLinkTrackEnds();
    // Keeps the table of the keys of living ports up to date.
    void RememberKey();
    void ForgetKey();
    // The shape each link of this port names through pick, where it names
    // one; their number.
    int CollectShapes(CFODrawPortsShape* (IFOLinkEnds::*pick)(const CFOPortShape*) const, CFOCompList& shapes);
    // The links for which isEnd says this port is that end; their number.
    int CollectLinksWithEnd(BOOL (IFOLinkEnds::*isEnd)(const CFOPortShape*) const, CFOCompList& links);

    CFOTypedShapeObList<CFODrawShape*> m_links;
    CFODrawPortsShape* m_pParent;
    double m_dXFraction;
    double m_dYFraction;
    CString m_strTableKey; // the lower-cased key under which the port is listed
};
