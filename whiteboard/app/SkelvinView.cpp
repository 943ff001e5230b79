// The page view's lifecycle, painting, page background, size handling and
// cursors.
#include "whiteboard/app/SkelvinView.h"

#include "engine/lines/FOBaseEndObject.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "engine/shapes/FODrawShape.h"
#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/app/WindowSnapshot.h"
#include "whiteboard/res/SkelvinViewRes.h"

IMPLEMENT_DYNCREATE(CSkelvinView, CFOMultiPageView)

BEGIN_MESSAGE_MAP(CSkelvinView, CFOMultiPageView)
    ON_WM_SIZE()
    ON_WM_NCCALCSIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(kLeaveDrawingTipMessage, &CSkelvinView::OnLeaveDrawingTip)
    ON_COMMAND(ID_VIEW_ZOOM200, &CSkelvinView::OnZoom200)
    ON_COMMAND(ID_ZOOM200_ALT, &CSkelvinView::OnZoom200)
    ON_COMMAND_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, &CSkelvinView::OnDrawTool)
    ON_COMMAND(ID_LINE_TOOL, &CSkelvinView::OnLineTool)
    ON_COMMAND(ID_RECOGNITION_TOOL, &CSkelvinView::OnRecognitionTool)
    ON_COMMAND(ID_INSERT_IMAGE, &CSkelvinView::OnInsertImage)
    ON_COMMAND(ID_ERASER, &CSkelvinView::OnEraser)
    ON_COMMAND(ID_SELECT_TOOL, &CSkelvinView::OnSelectTool)
    ON_COMMAND(ID_AUTO_PAN, &CSkelvinView::OnAutoPan)
    ON_UPDATE_COMMAND_UI(ID_AUTO_PAN, &CSkelvinView::OnUpdateAutoPan)
    ON_COMMAND(ID_ZOOM_RECT, &CSkelvinView::OnZoomRect)
    ON_COMMAND(ID_ZOOM_IN, &CSkelvinView::OnZoomIn)
    ON_COMMAND(ID_ZOOM_OUT, &CSkelvinView::OnZoomOut)
    ON_COMMAND(ID_ZOOM100, &CSkelvinView::OnZoom100)
    ON_COMMAND_RANGE(ID_WIDTH_TINY, ID_WIDTH_THICK, &CSkelvinView::OnLineWidth)
    ON_COMMAND_RANGE(ID_COLOR_ORANGE, ID_COLOR_LAST, &CSkelvinView::OnColorCommand)
    ON_COMMAND(ID_SHORTCUT_KEYS, &CSkelvinView::OnShortcutKeys)
    ON_COMMAND(ID_PICK_COLOR, &CSkelvinView::OnPickColor)
    ON_COMMAND(ID_PAGE_SIZE, &CSkelvinView::OnPageSize)
    ON_UPDATE_COMMAND_UI(ID_SAVE_TO_BOARD, &CSkelvinView::OnUpdateSaveToBoard)
    ON_UPDATE_COMMAND_UI(ID_EXPORT, &CSkelvinView::OnUpdateExport)
    ON_COMMAND(ID_RETURN, &CSkelvinView::OnReturn)
    ON_COMMAND(ID_DRAWING_CLOSE, &CSkelvinView::OnDrawingClose)
    ON_COMMAND(ID_BOLD, &CSkelvinView::OnBold)
    ON_COMMAND(ID_ITALIC, &CSkelvinView::OnItalic)
    ON_COMMAND(ID_UNDERLINE, &CSkelvinView::OnUnderline)
    ON_COMMAND_RANGE(ID_ALIGN_LEFT, ID_ALIGN_RIGHT, &CSkelvinView::OnAlign)
    ON_UPDATE_COMMAND_UI(ID_BOLD, &CSkelvinView::OnUpdateBold)
    ON_UPDATE_COMMAND_UI(ID_ITALIC, &CSkelvinView::OnUpdateItalic)
    ON_UPDATE_COMMAND_UI(ID_UNDERLINE, &CSkelvinView::OnUpdateUnderline)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ALIGN_LEFT, ID_ALIGN_RIGHT, &CSkelvinView::OnUpdateAlign)
END_MESSAGE_MAP()

CSkelvinView::CSkelvinView()
    : m_bInitialUpdateDone(0),
      m_nShownPageId(-1), m_ink(this)
{
    // A presenter's strokes are rough: corners are taken more loosely and
    // turns are only counted from 30 degrees on.
    FORecognitionSettings& settings = m_tools.m_recognizer.m_settings;
    settings.dCornerFactor = 0.7;
    settings.dToleranceFactor = 0.4;
    settings.nAngleTolerance = 30;
    settings.nTurnThreshold = 30;
}

CSkelvinView::~CSkelvinView()
{
    if (g_pViewLink == this)
        g_pViewLink = nullptr;
    // The window went without OnDestroy: let go of the overlay here (the
    // document and its page list may be gone already).
    m_ink.Drop();
    SetLineBandEnds(nullptr, nullptr);
}

CExtDataModel* CSkelvinView::GetExtPage() const
{
    return dynamic_cast<CExtDataModel*>(m_pModel);
}

BOOL CSkelvinView::IsScreenPage() const
{
    const CFOMultiPageModel* pPage = dynamic_cast<CFOMultiPageModel*>(m_pModel);
    return pPage && pPage->GetPageId() == ScreenPageId;
}

CWnd* CSkelvinView::GetFrameWnd() const
{
    return m_hWnd ? GetTopLevelParent() : nullptr;
}

BOOL CSkelvinView::IsFrameVisible() const
{
    CWnd* pFrame = GetFrameWnd();
    return pFrame && ::IsWindowVisible(pFrame->m_hWnd);
}

BOOL CSkelvinView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    if (cs.style & WS_BORDER)
    {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return CFOMultiPageView::PreCreateWindow(cs);
}

void CSkelvinView::OnInitialUpdate()
{
    CSkelvinDoc* pDoc = dynamic_cast<CSkelvinDoc*>(GetDocument());
    if (pDoc && pDoc->GetManager())
        SetManager(pDoc->GetManager());
    SetBufferedDrawing(TRUE);
    if (m_pModel)
    {
        m_pModel->SetDesignMode(TRUE);
        m_pModel->SetShowPorts(FALSE);
    }
    CFOMultiPageView::OnInitialUpdate();
    m_bInitialUpdateDone = 1;
    if (pDoc)
        g_pDeskBarLink->LoadPanes(pDoc);
    if (CFOMultiPageModelManager* pManager = GetManager())
        if (CExtDataModel* pScreen = dynamic_cast<CExtDataModel*>(pManager->FindPageById(ScreenPageId)))
            if (OBackShape* pBack = pScreen->GetBack())
                pBack->SetBackImage(3, CString());
    g_pMainFrameLink->UpdatePageCombo(TRUE);
    DefaultShapeStyle style;
    FOGetDefaultStyle(style);
    BuildToolCursor(DrawToolSelect, style);
    SetupInkOverlay();
    m_wndCollect.Create(this);
}

void CSkelvinView::ResetEditingState()
{
    GetViewport().dZoom = 1.0;
    m_tools.m_nCreateType = 0;
    m_input.m_nState = FO_STATE_IDLE;
    m_tools.m_bConstrainAlways = FALSE;
    SetSystemCursor(IDC_ARROW);
    SetBufferedDrawing(TRUE);
}

void CSkelvinView::OnDraw(CDC* pDC)
{
    Guarded(L"", L"OnDraw", [&] { PaintView(pDC); });
}

void CSkelvinView::AfterPageUpdate()
{
    // The desk bar's navigator follows the active view's pages.
    g_pDeskBarLink->AttachNavigator(GetManager());
}

// One view shows every page: the scroll position reached on one page means
// nothing on the next, which opens at its top left.
void CSkelvinView::OnModelAttached(CFODataModel* pModel)
{
    CFOMultiPageView::OnModelAttached(pModel);
    const CFOMultiPageModel* pPage = dynamic_cast<CFOMultiPageModel*>(pModel);
    const int pageId = pPage ? pPage->GetPageId() : -1;
    if (pageId != m_nShownPageId)
    {
        m_nShownPageId = pageId;
        GetViewport().ptScroll = CPoint(0, 0);
    }
}

void CSkelvinView::OnZoomChanged()
{
    CFOMultiPageView::OnZoomChanged();
    UpdateInkTransform();
    // The live stroke's pen follows the zoom.
    if (m_tools.m_nCreateType != 0 && m_boardTools.Current() != DrawToolNone)
    {
        DefaultShapeStyle style;
        FOGetDefaultStyle(style);
        ReplaceToolPen(m_boardTools.Current(), style);
    }
}

// --- page background and back buffer ---

void CSkelvinView::FillPageBackground(CDC* pDC, const CRect& rc)
{
    if (IsScreenPage())
    {
        if (m_modes.IsFrozen())
            return;
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        return;
    }
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    pDC->FillSolidRect(&rc, pForm ? pForm->GetPageColor() : RGB(255, 255, 255));
}

void CSkelvinView::DrawPageBackground(CDC* pDC, const CRect& rc)
{
    if (IsScreenPage() && m_modes.IsFrozen() && ScreenDC())
    {
        ::BitBlt(pDC->GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), ScreenDC(), rc.left, rc.top,
                 SRCCOPY);
        return;
    }
    CFOMultiPageView::DrawPageBackground(pDC, rc);
}

void CSkelvinView::RenderBackBuffer()
{
    CFOBackBuffer& buffer = GetBackBuffer();
    // The render redraws only the area waiting to be painted; the desktop
    // is blended over that same area below. Blending it over the rest
    // again would fade the drawings there a little more at every repaint.
    CRect rcRedrawn(0, 0, 0, 0);
    if (m_hWnd)
        ::GetUpdateRect(m_hWnd, &rcRedrawn, FALSE);
    if (!buffer.rcPending.IsRectEmpty())
        rcRedrawn.UnionRect(rcRedrawn, buffer.rcPending);
    CFOMultiPageView::RenderBackBuffer();
    if (!(IsScreenPage() && m_modes.IsFrozen() && ScreenDC() && buffer.dc.GetSafeHdc()))
        return;
    // The drawings look as translucent over the frozen desktop as they do
    // over the live one in overlay mode.
    const int nAlpha = static_cast<int>(CCoreVantor::GetInstance().m_option.m_nTransparency * 2.55);
    if (nAlpha <= 0)
        return;
    const RECT rcMonitor = WorkingMonitor();
    CRect rcBlend(0, 0, rcMonitor.right - rcMonitor.left, rcMonitor.bottom - rcMonitor.top);
    const int nSaved = buffer.dc.SaveDC();
    OnPrepareDC(&buffer.dc);
    if (!rcRedrawn.IsRectEmpty())
    {
        // The same device pixels the render clipped itself to, in page units.
        rcRedrawn.NormalizeRect();
        rcRedrawn.InflateRect(1, 1);
        buffer.dc.DPtoLP(&rcRedrawn);
        rcRedrawn.NormalizeRect();
        rcBlend.IntersectRect(rcBlend, rcRedrawn);
    }
    if (!rcBlend.IsRectEmpty())
    {
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(std::min(nAlpha, 255)), 0};
        ::GdiAlphaBlend(buffer.dc.GetSafeHdc(), rcBlend.left, rcBlend.top, rcBlend.Width(), rcBlend.Height(),
                        ScreenDC(), rcBlend.left, rcBlend.top, rcBlend.Width(), rcBlend.Height(), blend);
        // The buffer there is no longer the page alone: a new stroke's
        // render must not take the blended pixels for the page under it.
        CRect rcDevice(rcBlend);
        buffer.dc.LPtoDP(&rcDevice);
        rcDevice.NormalizeRect();
        buffer.state.DrawnOver(rcDevice);
    }
    buffer.dc.RestoreDC(nSaved);
}

// --- size ---

void CSkelvinView::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // The frame is asked only once the view has had its first update: the
    // view's window is made inside the frame's, before the frame is wired.
    if (!m_bInitialUpdateDone || (!IsScreenPage() && !g_pMainFrameLink->IsFullScreenBoard()))
    {
        CFOMultiPageView::OnNcCalcSize(bCalcValidRects, lpncsp);
        return;
    }
    // Over the screen the client area is the bare window: no scroll bars
    // or borders.
    (void)lpncsp;
}

void CSkelvinView::OnSize(UINT nType, int cx, int cy)
{
    CFOMultiPageView::OnSize(nType, cx, cy);
    if (!m_bInitialUpdateDone || !IsScreenPage() || !m_pModel || cx <= 0 || cy <= 0)
        return;
    const CRect rcOld = m_pModel->GetCanvasRect();
    const CRect rcNew(0, 0, cx, cy);
    if (rcOld.Width() <= 0 || rcOld.Height() <= 0)
        return;
    const double rx = static_cast<double>(rcNew.Width()) / rcOld.Width();
    const double ry = static_cast<double>(rcNew.Height()) / rcOld.Height();
    if (rx < 1e-7 && ry < 1e-7)
        return;
    if (rx != 1.0 || ry != 1.0)
    {
        // Fitting the drawings to the new size is no change of the
        // presenter's: the page keeps the modified state it had.
        const BOOL bWasModified = m_pModel->GetModifiedFlag();
        CFOCompList all;
        for (POSITION pos = m_pModel->GetShapes().GetHeadPosition(); pos;)
            all.AddTail(m_pModel->GetShapes().GetNext(pos));
        for (POSITION pos = all.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(all.GetNext(pos));
            const CRect rc = pShape->GetRect();
            m_pModel->MoveShape(pShape, static_cast<int>((rx - 1) * rc.left), static_cast<int>((ry - 1) * rc.top));
        }
        m_pModel->ScaleShapes(all, rx, ry, 0);
        m_pModel->SetModifiedFlag(bWasModified);
    }
    m_pModel->SetCanvasRect(rcNew);
    if (CExtDataModel* pPage = GetExtPage())
        if (OBackShape* pBack = pPage->GetBack())
            pBack->SetBackImage(pBack->GetMode(), pBack->GetImagePath());
    ScrollToDevicePoint(0, 0, FALSE);
    UpdateScrollLayout();
}

void CSkelvinView::OnDestroy()
{
    if (g_pViewLink == this)
        g_pViewLink = nullptr;
    DropInkOverlay();
    if (m_wndCollect.GetSafeHwnd())
        m_wndCollect.DestroyWindow();
    CFOMultiPageView::OnDestroy();
}

// --- cursors ---

void CSkelvinView::ApplyCustomCursor()
{
    if (!m_boardTools.Cursor())
        return;
    m_hitTest.SetCursorHandle(m_boardTools.Cursor());
    ::SetCursor(m_boardTools.Cursor());
}

void CSkelvinView::DestroyCustomCursor()
{
    if (m_boardTools.Cursor() && m_hitTest.GetCursorHandle() == m_boardTools.Cursor())
        m_hitTest.SetCursorHandle(::LoadCursorW(nullptr, IDC_ARROW));
    m_boardTools.DestroyCursor();
}

void CSkelvinView::SetCursorById(UINT nId)
{
    switch (nId)
    {
    case 28285: case 28293: case 28309: case 28322: case 28344: case 28346:
        if (m_boardTools.ShowsCursor())
        {
            m_hitTest.SetCursorId(nId);
            ApplyCustomCursor();
            return;
        }
        break;
    default: break;
    }
    CFOMultiPageView::SetCursorById(nId);
}

void CSkelvinView::SetSystemCursor(LPCTSTR lpszId)
{
    if (IsFrameVisible() && lpszId == IDC_ARROW && m_input.m_nState == FO_STATE_ERASER)
    {
        CFOMultiPageView::SetCursorById(IDC_ERASER_CURSOR);
        return;
    }
    if (m_boardTools.ShowsCursor())
    {
        ApplyCustomCursor();
        return;
    }
    CFOMultiPageView::SetSystemCursor(lpszId);
}

void CSkelvinView::PrepareTrackDC(CDC* pDC, BOOL bBand)
{
    CFOMultiPageView::PrepareTrackDC(pDC, bBand);
    if ((m_input.m_nState == FO_STATE_PEN_DRAWING || m_input.m_nState == FO_STATE_RECOGNIZE_DRAWING) &&
        m_boardTools.Pen().GetSafeHandle())
        pDC->SelectObject(&m_boardTools.Pen());
}

RECT CSkelvinView::WorkingMonitor() const
{
    // A view with no tools controller (hosted outside the program) works
    // on the primary screen.
    if (IsWired(g_pToolsLink))
        return g_pToolsLink->GetWorkMonitorRect();
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}
