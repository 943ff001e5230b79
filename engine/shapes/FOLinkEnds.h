// What ports and shape containers need of a connector link: its two ports,
// the keys by which it finds them again after storing or copying, and moving
// its ends. The link shapes implement it beside their drawing-shape base;
// FOAsLink tells a link from any other shape.
#pragma once

#include "framework/String.h"

class CObject;
class CFODrawPortsShape;
class CFOPortShape;

class IFOLinkEnds
{
public:
    virtual ~IFOLinkEnds() = default;

    // Either port may be null.
    virtual CFOPortShape* GetFromPort() const = 0;
    virtual CFOPortShape* GetToPort() const = 0;
    // Store the port and nothing else; the caller keeps the port's link
    // list in step.
    virtual void SetFromPort(CFOPortShape* pPort) = 0;
    virtual void SetToPort(CFOPortShape* pPort) = 0;
    // The names of the two ports as last recorded.
    virtual CString GetFromPortKey() const = 0;
    virtual CString GetToPortKey() const = 0;
    virtual void SetFromPortKey(const CString& strKey) = 0;
    virtual void SetToPortKey(const CString& strKey) = 0;
    // Moves the end at this port (first point for the start port, last for
    // the end port), clips and rebuilds the link.
    virtual BOOL SetEndPointAtPort(CFOPortShape* pPort, int x, int y) = 0;
    // The same for the track points only.
    virtual BOOL SetTrackEndAtPort(CFOPortShape* pPort, int x, int y) = 0;
    // Stops both end segments at the outlines of the ports' shapes.
    virtual BOOL ClipToShapes() = 0;

    BOOL IsFromPort(const CFOPortShape* pPort) const { return pPort && GetFromPort() == pPort; }
    BOOL IsToPort(const CFOPortShape* pPort) const { return pPort && GetToPort() == pPort; }
    // The parents of the two ports, or null.
    CFODrawPortsShape* GetFromShape() const;
    CFODrawPortsShape* GetToShape() const;
    // The shape at the other end from pPort, or null.
    CFODrawPortsShape* GetOppositeShape(const CFOPortShape* pPort) const;
    CFODrawPortsShape* GetFromShapeOfToPort(const CFOPortShape* pPort) const;
    CFODrawPortsShape* GetToShapeOfFromPort(const CFOPortShape* pPort) const;
};

// The link interface of a shape, or null when the shape is no link.
IFOLinkEnds* FOAsLink(CObject* pShape);
