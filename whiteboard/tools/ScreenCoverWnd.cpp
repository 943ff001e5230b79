/*
 * Lays a coloured, partly transparent popup over the working monitor, with a region that decides
 * what stays covered and grips to drag that shape. Colour, shape and transparency are kept in
 * m_look; menu commands and double clicks change it through the Change methods. Colour, shape,
 * drag and display changes end in vUpdateRgn, which sets the region from CoverRegion, places the
 * grips and repaints. Create must have made the window before any of this shows.
 */
#include "whiteboard/tools/ScreenCoverWnd.h"

#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/ToolsPeers.h"
#include "whiteboard/tools/ToolsRes.h"

BEGIN_MESSAGE_MAP(CScreenCoverWnd, CToolWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_RBUTTONUP()
    ON_WM_CLOSE()
    ON_WM_DISPLAYCHANGE()
    ON_WM_SIZE()
    ON_COMMAND(ID_TRANSPARENCY_OPAQUE, &CScreenCoverWnd::OnOpaque)
    ON_COMMAND(ID_TRANSPARENCY_30, &CScreenCoverWnd::On30)
    ON_COMMAND(ID_TRANSPARENCY_50, &CScreenCoverWnd::On50)
    ON_COMMAND(ID_TRANSPARENCY_80, &CScreenCoverWnd::On80)
    ON_COMMAND(ID_TOOL_COLOR_BLACK, &CScreenCoverWnd::OnBlack)
    ON_COMMAND(ID_COLOR_GRAY, &CScreenCoverWnd::OnGray)
    ON_COMMAND(ID_COLOR_NAVY, &CScreenCoverWnd::OnNavy)
    ON_COMMAND(ID_TOOL_CLOSE, &CScreenCoverWnd::OnCloseCommand)
    ON_COMMAND(IDC_TOOL_CLOSE, &CScreenCoverWnd::OnCloseCommand)
    ON_COMMAND(ID_SAVE_AS_DEFAULTS, &CScreenCoverWnd::OnSaveAsDefaults)
END_MESSAGE_MAP()

CScreenCoverWnd::CScreenCoverWnd(CSpotDefaults& look, int nShapes, int nPopup, COLORREF crGrip)
    : m_rcWindow(0, 0, 0, 0), m_look(look), m_nShapes(nShapes), m_nPopup(nPopup),
      m_hGripBrush(::CreateSolidBrush(crGrip))
{
}

CScreenCoverWnd::~CScreenCoverWnd()
{
    // The window goes in the derived destructor, while its handlers still
    // have their object.
    ::DeleteObject(m_hGripBrush);
}

BOOL CScreenCoverWnd::CreateCover()
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    int w = 0, h = 0;
    g_ControlCenter.GetWorkMonitorSize(&w, &h);
    // Kept relative to the window, starting at 0, 0, and not in screen coordinates; fills and the
    // close button's place rely on that.
    m_rcWindow.SetRect(0, 0, w, h);
    if (!CreateEx(0, cls, L"", WS_POPUP, 0, 0, w, h, ToolsFrameWnd(), nullptr))
        return FALSE;
    g_ControlCenter.CenterOnWorkMonitor(GetSafeHwnd());
    return TRUE;
}

BOOL CScreenCoverWnd::Create()
{
    if (HasWindow())
        return TRUE;
    if (!CreateCover())
        return FALSE;
    // Made hidden and shown only with its region and alpha, so that the
    // desktop never flashes fully covered.
    ApplyLayeredAlpha(GetSafeHwnd(), AlphaFromTransparency(m_look.nTransparency), TRUE);
    // Must come before vUpdateRgn, which asks for the region.
    PrepareShape();
    // The 58 pixel offset from the right edge is repeated in OnDisplayChange; change both
    // together. On a 1920 wide monitor the button starts at x 1862.
    m_btnClose.CreatePictureButton(this, IDC_TOOL_CLOSE, m_rcWindow.Width() - 58, 5, IDB_TOOL_CLOSE,
                                   LangGetText(L"36", L"Close the window"));
    vUpdateRgn();
    const BOOL topmost = CCoreVantor::GetInstance().m_option.m_bTopmost;
    ::SetWindowPos(GetSafeHwnd(), topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return TRUE;
}

void CScreenCoverWnd::vUpdateRgn()
{
    if (!HasWindow())
        return;
    {
        // The block releases the DC before the region changes. Filling first puts the current
        // colour on the window before its shape is replaced without a redraw.
        CClientDC dc(this);
        dc.FillSolidRect(&m_rcWindow, m_look.clrColor);
    }
    ::SetWindowRgn(GetSafeHwnd(), CoverRegion(), FALSE);
    // The system owns the region after SetWindowRgn, so CoverRegion has to hand over a new one on
    // each call. The grips are laid out before the redraw that paints them.
    LayOutGrips();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Changes only what is on screen. ChangeTransparency also records the value in m_look.
void CScreenCoverWnd::SetTransparency(int nPercent)
{
    ApplyLayeredAlpha(GetSafeHwnd(), AlphaFromTransparency(nPercent), FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CScreenCoverWnd::ChangeTransparency(int nPercent)
{
    m_look.nTransparency = nPercent;
    SetTransparency(nPercent);
}

void CScreenCoverWnd::ChangeColor(COLORREF color)
{
    m_look.clrColor = color;
    vUpdateRgn();
}

void CScreenCoverWnd::ChangeShape(int nShape)
{
    m_look.nShape = nShape;
    // Called after the new shape is stored and before the region is rebuilt, so that what depends
    // on the shape is ready for vUpdateRgn.
    OnShapeChanged();
    vUpdateRgn();
}

void CScreenCoverWnd::OnSaveAsDefaults()
{
    StoreDefaults(CCoreVantor::GetInstance().m_option);
}

BOOL CScreenCoverWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_look.clrColor);
    return TRUE;
}

void CScreenCoverWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_look.clrColor);
    // Painted after the fill, which would otherwise cover the grips.
    PaintGrips(dc.GetSafeHdc());
}

void CScreenCoverWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // A press beside every grip drops a drag whose button release went
    // elsewhere.
    m_drag.End();
    const int grip = GripAt(point);
    if (grip == CCoverDrag::kNoGrip)
        return;
    m_drag.Begin(grip, point);
    ::SetCursor(::LoadCursorW(nullptr, CursorAt(point)));
    // Capture keeps the moves coming when the pointer leaves the window's region during a drag.
    SetCapture();
}

void CScreenCoverWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CSize step;
    if (!m_drag.Step(nFlags, point, &step))
        return;
    // When the step is refused, the pointer goes back to the last accepted point, so it doesn't
    // drift away from the grip. Accept is reached only for steps that were carried out.
    if (!DragGrip(m_drag.Grip(), m_drag.Last(), step)) {
        POINT back = m_drag.Last();
        ClientToScreen(&back);
        ::SetCursorPos(back.x, back.y);
        return;
    }
    vUpdateRgn();
    m_drag.Accept(point);
}

void CScreenCoverWnd::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    m_drag.End();
    ReleaseCapture();
}

BOOL CScreenCoverWnd::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    POINT pt;
    ::GetCursorPos(&pt);
    // GetCursorPos gives screen coordinates, while CursorAt takes client ones as in OnLButtonDown.
    ScreenToClient(&pt);
    ::SetCursor(::LoadCursorW(nullptr, CursorAt(CPoint(pt.x, pt.y))));
    return TRUE;
}

void CScreenCoverWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    // A stored shape out of range starts the cycle again at the first.
    const int next = m_look.nShape + 1;
    // With three shapes, 0 goes to 1, 1 to 2, and 2 would give 3 and so returns to 0.
    ChangeShape(next > 0 && next < m_nShapes ? next : 0);
}

void CScreenCoverWnd::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    TrackFramePopup(m_nPopup);
}

void CScreenCoverWnd::OnClose()
{
    // Runs first, while the window and its button still exist. The button goes before its parent,
    // so that its tip window is destroyed with it.
    OnCoverClosing();
    g_ControlCenter.ResetTool();
    m_btnClose.DestroyButton();
    DestroyWindow();
}

void CScreenCoverWnd::OnDisplayChange(UINT /*nImageDepth*/, int /*cxScreen*/, int /*cyScreen*/)
{
    RECT rc;
    g_ControlCenter.GetWorkMonitorRect(&rc);
    // Updated before vUpdateRgn, which fills this rectangle.
    m_rcWindow.SetRect(0, 0, rc.right - rc.left, rc.bottom - rc.top);
    SetWindowPos(nullptr, rc.left, rc.top, m_rcWindow.Width(), m_rcWindow.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_btnClose.GetSafeHwnd())
        m_btnClose.SetWindowPos(nullptr, m_rcWindow.Width() - 58, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    vUpdateRgn();
}

// WM_SIZE ends here and doesn't reach the base class; a new size is dealt with in OnDisplayChange.
void CScreenCoverWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {}
