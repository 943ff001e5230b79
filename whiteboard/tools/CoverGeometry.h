// The screen covers' shapes as plain rectangles in window coordinates: where
// the curtain opens and how its edges follow a drag, where the spotlight's
// hole starts, how its ring is cut into resize zones and how a zone's drag
// resizes the hole. No window is involved, so the rules can be checked on
// their own.
#pragma once

#include "framework/Geometry.h"

enum CurtainShape
{
    CurtainVertical = 0,
    CurtainHorizontal = 1,
    CurtainStandard = 2,
    CurtainShapeCount
};

enum CurtainHandle
{
    CurtainNone = 0,
    CurtainTop = 1,
    CurtainRight = 2,
    CurtainBottom = 3,
    CurtainLeft = 4,
};

// The least width and height of the standard curtain's panel.
const int kCurtainMinPanel = 110;

// The opening a curtain of the shape starts with on a w x h monitor: the
// split ones closed at the middle, the standard panel the whole monitor.
CRect CurtainStartOpening(int nShape, int w, int h);
// The handles the shape shows, in hit-test order, and their count (at most 4).
int CurtainHandles(int nShape, int* handles);
// The opening after the handle's edge followed a pointer step. An edge that
// would reach its opposite one (for the standard panel: come within
// kCurtainMinPanel of it) stays where it is.
CRect CurtainMoveEdge(const CRect& opening, int nShape, int nHandle, CSize step);

enum SpotShape
{
    SpotEllipse = 0,
    SpotRectangle = 1,
    SpotShapeCount
};

// The resize zones of the ring.
enum SpotHandle
{
    SpotTopLeft = 0,
    SpotTop,
    SpotTopRight,
    SpotRight,
    SpotBottomRight,
    SpotBottom,
    SpotBottomLeft,
    SpotLeft,
    SpotHandleCount
};

// The ring's width around the hole, and the size the hole stays above.
const int kSpotRing = 10;
const int kSpotMinHole = 30;

// The hole a spotlight starts with on a w x h monitor: a square half the
// monitor's height, in its middle.
CRect SpotStartHole(int w, int h);
// The ring's resize zones: the ring's bounds cut into 4 x 4 cells, the
// corner cells the corners, two cells on each side the sides.
void SpotHandleZones(const CRect& ring, RECT* zones);
// The zone holding the point, or -1.
int SpotHandleAt(const RECT* zones, CPoint point);
// The hole after a drag step on a zone: it grows or shrinks on both sides at
// once, following the pointer on the zone's side (a point outside every zone
// drags as the bottom right corner). FALSE, and the hole unchanged, when it
// would be kSpotMinHole or less wide or high.
BOOL SpotResizeHole(const CRect& hole, int nHandle, CSize step, CRect* pResult);
