/*
 * Supplies the curtain's shape, arrows and cursors to the cover window it derives from. The
 * opening rectangle is the state they share: a drag or a change of shape alters it, and the cover
 * region and arrow positions are computed from it. The arrows have to be laid out again after each
 * change, or painting and hit tests would use the old places.
 */
#include "whiteboard/tools/CurtainWnd.h"

#include "whiteboard/app/SkelvinOption.h"
#include "whiteboard/tools/ToolsRes.h"

// These are references into g_curtainDefaults, the same object the constructor hands to the base
// class, so a change through either is seen by both.
int& CCurtainWnd::s_nTransparency = g_curtainDefaults.nTransparency;
int& CCurtainWnd::s_nShape = g_curtainDefaults.nShape;
COLORREF& CCurtainWnd::s_crColor = g_curtainDefaults.clrColor;

BEGIN_MESSAGE_MAP(CCurtainWnd, CScreenCoverWnd)
    ON_COMMAND(ID_CURTAIN_STANDARD, &CCurtainWnd::OnStandard)
    ON_COMMAND(ID_CURTAIN_VERTICAL, &CCurtainWnd::OnVertical)
    ON_COMMAND(ID_CURTAIN_HORIZONTAL, &CCurtainWnd::OnHorizontal)
END_MESSAGE_MAP()

CCurtainWnd::CCurtainWnd()
    : CScreenCoverWnd(g_curtainDefaults, CurtainShapeCount, POPUP_CURTAIN, RGB(0, 200, 0)), m_rcOpening(0, 0, 0, 0)
{
}

CCurtainWnd::~CCurtainWnd()
{
    // The window goes while the curtain's own members still exist; by the time the base destructor
    // runs, the arrows and overrides are gone.
    if (HasWindow())
        DestroyWindow();
}

CArrowShape& CCurtainWnd::GetArrow(int nHandle)
{
    switch (nHandle) {
    case CurtainTop:
        return m_arrowTop;
    case CurtainRight:
        return m_arrowRight;
    case CurtainBottom:
        return m_arrowBottom;
    default:
        return m_arrowLeft;
    }
}

void CCurtainWnd::PrepareShape()
{
    for (CArrowShape* arrow : {&m_arrowLeft, &m_arrowRight, &m_arrowTop, &m_arrowBottom})
        arrow->SetSizes(36, 18, 16, 16);
    // The opening is sized from m_rcWindow, which must be set before this is called.
    ResetOpening();
}

void CCurtainWnd::ResetOpening()
{
    m_rcOpening = CurtainStartOpening(s_nShape, m_rcWindow.Width(), m_rcWindow.Height());
}

HRGN CCurtainWnd::CoverRegion() const
{
    const CRect& o = m_rcOpening;
    // For the standard curtain the opening is the panel itself, so it is what gets covered. The
    // split shapes cover the window minus the opening. Each call makes a new region that this
    // class does not keep.
    if (s_nShape == CurtainStandard)
        return ::CreateRectRgn(o.left, o.top, o.right, o.bottom);
    HRGN hRgn = ::CreateRectRgn(m_rcWindow.left, m_rcWindow.top, m_rcWindow.right, m_rcWindow.bottom);
    HRGN gap = ::CreateRectRgn(o.left, o.top, o.right, o.bottom);
    ::CombineRgn(hRgn, hRgn, gap, RGN_DIFF);
    ::DeleteObject(gap);
    return hRgn;
}

void CCurtainWnd::LayOutGrips()
{
    const CRect& o = m_rcOpening;
    const int mx = o.left + (o.right - o.left) / 2, my = o.top + (o.bottom - o.top) / 2;
    // Each arrow's second point is one pixel from its first: outside the opening for the split
    // shapes, inside it for the standard panel. Only arrows the shape shows are placed.
    switch (s_nShape) {
    case CurtainHorizontal:
        m_arrowLeft.SetPoints(o.left, my, o.left - 1, my);
        m_arrowRight.SetPoints(o.right, my, o.right + 1, my);
        break;
    case CurtainVertical:
        m_arrowTop.SetPoints(mx, o.top, mx, o.top - 1);
        m_arrowBottom.SetPoints(mx, o.bottom, mx, o.bottom + 1);
        break;
    default:
        m_arrowLeft.SetPoints(o.left, my, o.left + 1, my);
        m_arrowRight.SetPoints(o.right, my, o.right - 1, my);
        m_arrowTop.SetPoints(mx, o.top, mx, o.top + 1);
        m_arrowBottom.SetPoints(mx, o.bottom, mx, o.bottom - 1);
        break;
    }
    int handles[4];
    const int n = CurtainHandles(s_nShape, handles);
    for (int i = 0; i < n; ++i)
        GetArrow(handles[i]).GetRegion();
}

void CCurtainWnd::PaintGrips(HDC hDC)
{
    int handles[4];
    const int n = CurtainHandles(s_nShape, handles);
    for (int i = 0; i < n; ++i)
        ::FillRgn(hDC, GetArrow(handles[i]).GetRegion(), GripBrush());
}

int CCurtainWnd::HandleAt(CPoint point)
{
    int handles[4];
    const int n = CurtainHandles(s_nShape, handles);
    // The first arrow hit wins, in the order CurtainHandles gives. Arrows the shape does not show
    // are skipped, so their old positions cannot be grabbed.
    for (int i = 0; i < n; ++i) {
        CArrowShape& arrow = GetArrow(handles[i]);
        arrow.GetRegion();
        if (arrow.HitTest(point.x, point.y))
            return handles[i];
    }
    return CurtainNone;
}

int CCurtainWnd::GripAt(CPoint point)
{
    const int handle = HandleAt(point);
    // CurtainNone is 0 but the drag code's empty grip is -1; passed on unchanged, 0 would count as
    // a grabbed handle.
    return handle == CurtainNone ? CCoverDrag::kNoGrip : handle;
}

BOOL CCurtainWnd::DragGrip(int nGrip, CPoint /*ptLast*/, CSize step)
{
    // An edge held back at its limit lets the pointer go on: the step is
    // taken, only the edge stays.
    m_rcOpening = CurtainMoveEdge(m_rcOpening, s_nShape, nGrip, step);
    return TRUE;
}

LPCWSTR CCurtainWnd::CursorAt(CPoint point)
{
    switch (HandleAt(point)) {
    case CurtainLeft:
    case CurtainRight:
        return IDC_SIZEWE;
    case CurtainTop:
    case CurtainBottom:
        return IDC_SIZENS;
    default:
        return IDC_ARROW;
    }
}

// Copies the current settings into the option object and does nothing more with it.
void CCurtainWnd::StoreDefaults(CSkelvinOption& option) const
{
    option.m_nCurtainTransparency = s_nTransparency;
    option.m_nCurtainShape = s_nShape;
    option.m_clrCurtain = s_crColor;
}
