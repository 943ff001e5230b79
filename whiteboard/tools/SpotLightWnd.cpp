/*
 * Derives all that the spotlight shows from one rectangle, the hole: the window region with the
 * hole cut out, the ring around it and the zones of the ring that resize it. The hole is static
 * and in window coordinates, so it outlives a window, while the ring region belongs to the object.
 * A drag step changes only the hole; ring and zones stay as they were until LayOutGrips runs
 * again, and hit tests and cursors read those.
 */
#include "whiteboard/tools/SpotLightWnd.h"

#include "whiteboard/app/SkelvinOption.h"
#include "whiteboard/tools/ToolsRes.h"

// References into the same group that the constructor hands to the base as its look, so a change
// made through either side shows in both.
int& CSpotLightWnd::s_nTransparency = g_spotlightDefaults.nTransparency;
int& CSpotLightWnd::s_nShape = g_spotlightDefaults.nShape;
COLORREF& CSpotLightWnd::s_crColor = g_spotlightDefaults.clrColor;
CRect CSpotLightWnd::s_rcHole(0, 0, 0, 0);

namespace {
HRGN ShapeRegion(const RECT& rc, int nShape)
{
    return nShape == SpotEllipse ? ::CreateEllipticRgn(rc.left, rc.top, rc.right, rc.bottom)
                                 : ::CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
}
} // namespace

BEGIN_MESSAGE_MAP(CSpotLightWnd, CScreenCoverWnd)
    ON_COMMAND(ID_SHAPE_RECTANGLE, &CSpotLightWnd::OnRectangle)
    ON_COMMAND(ID_SHAPE_ELLIPSE, &CSpotLightWnd::OnEllipse)
END_MESSAGE_MAP()

CSpotLightWnd::CSpotLightWnd()
    : CScreenCoverWnd(g_spotlightDefaults, SpotShapeCount, POPUP_SPOTLIGHT, RGB(0, 0, 153)), m_hRing(nullptr),
      m_rcHandles{}
{
}

CSpotLightWnd::~CSpotLightWnd()
{
    // Closed here, while this class's overrides can still be reached; by the time the base
    // destructor runs they no longer can.
    if (HasWindow())
        DestroyWindow();
    DropRing();
}

void CSpotLightWnd::DropRing()
{
    if (m_hRing)
        ::DeleteObject(m_hRing);
    m_hRing = nullptr;
}

void CSpotLightWnd::PrepareShape()
{
    DropRing();
    // Only an empty hole gets the start position, so one that was moved or resized returns
    // unchanged in the next window.
    if (s_rcHole.IsRectEmpty())
        s_rcHole = SpotStartHole(m_rcWindow.Width(), m_rcWindow.Height());
}

HRGN CSpotLightWnd::CoverRegion() const
{
    HRGN window = ::CreateRectRgn(m_rcWindow.left, m_rcWindow.top, m_rcWindow.right, m_rcWindow.bottom);
    HRGN hole = ShapeRegion(s_rcHole, s_nShape);
    ::CombineRgn(window, window, hole, RGN_DIFF);
    ::DeleteObject(hole);
    return window;
}

void CSpotLightWnd::LayOutGrips()
{
    // The ring region is the whole enlarged shape, not a band. Its middle lies in the hole that
    // CoverRegion cuts away, so only the border is seen. With a ring of 10, a hole of (100, 100,
    // 300, 200) gives (90, 90, 310, 210).
    CRect ring = s_rcHole;
    ring.InflateRect(kSpotRing, kSpotRing);
    DropRing();
    m_hRing = ShapeRegion(ring, s_nShape);
    SpotHandleZones(ring, m_rcHandles);
}

void CSpotLightWnd::PaintGrips(HDC hDC)
{
    if (m_hRing)
        ::FillRgn(hDC, m_hRing, GripBrush());
}

BOOL CSpotLightWnd::OnRing(CPoint point) const
{
    return m_hRing && ::PtInRegion(m_hRing, point.x, point.y);
}

int CSpotLightWnd::GripAt(CPoint point)
{
    return OnRing(point) ? GripRing : GripHole;
}

BOOL CSpotLightWnd::DragGrip(int nGrip, CPoint ptLast, CSize step)
{
    if (nGrip == GripHole) {
        s_rcHole.OffsetRect(step);
        return TRUE;
    }
    // The zone is the one under where the ring last followed the pointer:
    // the ring grows on both sides, so that point stays in the same zone.
    CRect resized;
    // The new size goes to a copy, so a refused step leaves the hole as it was.
    if (!SpotResizeHole(s_rcHole, SpotHandleAt(m_rcHandles, ptLast), step, &resized))
        return FALSE;
    s_rcHole = resized;
    return TRUE;
}

LPCWSTR CSpotLightWnd::CursorAt(CPoint point)
{
    if (!OnRing(point))
        return IDC_SIZEALL;
    switch (SpotHandleAt(m_rcHandles, point)) {
    case SpotTopLeft:
    case SpotBottomRight:
        return IDC_SIZENWSE;
    case SpotTop:
    case SpotBottom:
        return IDC_SIZENS;
    case SpotRight:
    case SpotLeft:
        return IDC_SIZEWE;
    case SpotTopRight:
    case SpotBottomLeft:
        return IDC_SIZENESW;
    default:
        return IDC_SIZEALL;
    }
}

void CSpotLightWnd::OnCoverClosing()
{
    DropRing();
}

void CSpotLightWnd::StoreDefaults(CSkelvinOption& option) const
{
    option.m_nSpotTransparency = s_nTransparency;
    option.m_nSpotShape = s_nShape;
    option.m_clrSpot = s_crColor;
}
