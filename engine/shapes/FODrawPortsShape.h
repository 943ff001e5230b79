// The drawing shape that carries connection ports: small port shapes placed
// at fixed fractions of its rectangle, to which connector links attach.
// Every closed shape derives from it. Geometric changes, tracking previews
// and drawing carry on to the ports; queries walk from the ports over their
// links to the shapes at the far ends.
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/shapes/FODrawShape.h"

class CFOPortShape;

class CFODrawPortsShape : public CFODrawShape
{
    DECLARE_SERIAL(CFODrawPortsShape)
public:
    CFODrawPortsShape();
    CFODrawPortsShape(const CFODrawPortsShape& source);
    ~CFODrawPortsShape() override;
    CFODrawPortsShape& operator=(const CFODrawPortsShape& source) { CopyFrom(source); return *this; }
    // The drawing shape's copy, the normalised rectangle, and a copy of
    // every port.
    void CopyFrom(const CFODrawPortsShape& source);

    // The drawing-shape record, then the port count and every port.
    void Serialize(CArchive& ar) override;
    // Moves the ports and stores the rectangle; the areas stay as they are
    // until the next UpdateComp.
    void SetRect(const RECT& rc, double dX = 0.0, double dY = 0.0) override;
    void RenewKeys() override;
    CFODrawShape* Copy() const override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void TrackScale(double sx, double sy, double cx, double cy) override;
    void Rotate(int nAngle, double cx, double cy) override;
    void TrackRotate(int nAngle, double cx, double cy) override;
    void FitToRect(const RECT& rcTarget) override;
    BOOL MovePoint(int nIndex, int dx, int dy) override;
    using CFODrawShape::Offset;
    void Offset(POINT ptOffset) override;
    // Puts every port back at its fractions of the rectangle.
    void OnMoved() override;
    void DrawTrackPolygon(CDC* pDC) override;
    void DrawShadow(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;
    void DrawPorts(CDC* pDC, BOOL bShow) override;
    void UpdateRectFromPoints() override;
    BOOL TrackMovePoint(int nIndex, int dx, int dy) override;
    using CFODrawShape::TrackOffset;
    void TrackOffset(POINT ptOffset) override;
    void ResetTrackPoints() override;

    virtual void ReconnectPortLinks();
    virtual void DrawTrackHook(CDC* pDC) { (void)pDC; }
    virtual int GetPortCount() const { return m_ports.GetCount(); }
    virtual void AddPort(CFOPortShape* pPort);
    virtual void AddPorts(const CFOCompList& ports);
    virtual void RemovePort(CFOPortShape* pPort);
    virtual void RemovePorts(const CFOCompList& ports);
    virtual void RemoveAllPorts();
    virtual int CountPorts() const { return m_ports.GetCount(); }
    // The ports forget their links; the links keep their port pointers.
    virtual void DisconnectAllPorts();
    virtual int CollectConnectedShapes(CFOCompList& shapes);
    virtual int CollectSourceShapes(CFOCompList& shapes);
    virtual int CollectTargetShapes(CFOCompList& shapes);
    // Every port's links in port order (a link between two own ports twice).
    virtual int CollectLinks(CFOCompList& links);
    virtual int CollectOutgoingLinks(CFOCompList& links);
    virtual int CollectIncomingLinks(CFOCompList& links);
    virtual BOOL IsOutgoingLink(CFODrawShape* pLink);
    virtual void CollectLinksWith(CFODrawPortsShape* pOther, CFOCompList& links);
    virtual void CollectLinksTo(CFODrawPortsShape* pOther, CFOCompList& links);
    virtual void CollectLinksFrom(CFODrawPortsShape* pOther, CFOCompList& links);
    virtual CFOPortShape* GetOtherPort(CFODrawShape* pLink);
    virtual CFOPortShape* GetOwnPort(CFODrawShape* pLink);
    virtual void CollectLinksAtPort(CFOPortShape* pPort, CFOCompList& links);
    virtual CFODrawPortsShape* GetOtherShape(CFODrawShape* pLink);
    // Depth-first over the link graph; shapes already in the list are not
    // visited again. The number of shapes this call appended itself.
    virtual int CollectAllConnectedShapes(CFOCompList& shapes);
    virtual int CollectDownstreamShapes(CFOCompList& shapes);
    virtual int CollectUpstreamShapes(CFOCompList& shapes);
    // The port whose box holds pt; else, well inside the shape, the nearest.
    virtual CFOPortShape* HitTestPort(POINT pt);
    virtual CFOPortShape* FindPort(double fx, double fy);
    virtual CFOPortShape* CreatePort(double fx, double fy);
    virtual CFOPortShape* CreatePortFrom(CFOPortShape* pPort, double fx, double fy);
    virtual CFOPortShape* CreatePortAt(POINT pt);
    virtual CFOPortShape* CreatePortFromAt(CFOPortShape* pPort, POINT pt);
    // 0 centre, 1-8 clockwise from the top-left corner; others top left.
    virtual CFOPortShape* CreatePortByPosition(int nPosition);

    CFOPortShape* GetCenterPort() const;
    const CFOTypedShapeObList<CFOPortShape*>& GetPorts() const { return m_ports; }

protected:
    enum LinkKind
    {
        AllLinks,
        OutgoingLinks,
        IncomingLinks,
    };
    int CollectLinksOfKind(LinkKind kind, CFOCompList& links);
    int WalkLinks(LinkKind kind, CFOCompList& shapes);
    // The outgoing (incoming) links whose target (source) port lies on pOther.
    void CollectLinksEndingOn(LinkKind kind, CFODrawPortsShape* pOther, CFOCompList& links);
    // What every port collects into list, added up.
    int CollectFromPorts(int (CFOPortShape::*collect)(CFOCompList&), CFOCompList& list);
    // Moves the top-left corner onto the target's and scales to its size;
    // FALSE, doing nothing, for a target without width or height.
    BOOL MoveAndScaleTo(const RECT& rcTarget);

    CFOTypedShapeObList<CFOPortShape*> m_ports;
};
