/*
 * Receives the view window's messages and commands and hands nearly all of them to the parts the
 * view owns, keeping little logic of its own. The message map picks the handler, and the handler
 * passes its arguments on to the mouse, tool or text editing part, which holds the state and does
 * the work. What is decided here is how the window is created, in what order the parts let go at
 * destruction, and which anchor slots a shape answers for. Handlers that call a virtual step of
 * the view, such as the zoom commands, reach a derived view's override.
 */
#include "engine/view/FODrawView.h"

#include "engine/model/FOBaseAction.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/lines/FODimLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOTextEdit.h"

#include <memory>

// Lets the framework create the view from its runtime class, which is why the constructor takes no
// arguments and the window is made separately in Create.
IMPLEMENT_DYNCREATE(CFODrawView, CView)

BEGIN_MESSAGE_MAP(CFODrawView, CView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CFODrawView::OnSysColorChange)
    ON_WM_CREATE()
    ON_MESSAGE(WM_QUERYNEWPALETTE, &CFODrawView::OnQueryNewPalette)
    ON_MESSAGE(WM_PALETTECHANGED, &CFODrawView::OnPaletteChanged)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(FO_WM_RESET_VIEW, &CFODrawView::OnResetView)
    ON_MESSAGE(FO_WM_APPLY_COLORS, &CFODrawView::OnColorMessage)
    ON_COMMAND(FO_CMD_CONNECT, &CFODrawView::OnConnectShapes)
    ON_UPDATE_COMMAND_UI(FO_CMD_CONNECT, &CFODrawView::OnUpdateConnectShapes)
    ON_NOTIFY(FO_EN_END_EDIT, FO_TEXT_EDIT_ID, &CFODrawView::OnEditEnd)
    ON_EN_CHANGE(FO_TEXT_EDIT_ID, &CFODrawView::OnEditChange)
    ON_COMMAND(FO_CMD_SELECT, &CFODrawView::OnCmdSelect)
    ON_COMMAND(FO_CMD_PEN, &CFODrawView::OnCmdPen)
    ON_COMMAND(FO_CMD_CLOSED_FREEHAND, &CFODrawView::OnCmdClosedFreehand)
    ON_COMMAND(FO_CMD_ZOOM_IN, &CFODrawView::OnCmdZoomIn)
    ON_COMMAND(FO_CMD_ZOOM_OUT, &CFODrawView::OnCmdZoomOut)
    // Printing, print preview and the context menu.
    ON_COMMAND(57607, &CFODrawView::OnFilePrint)
    ON_COMMAND(57608, &CFODrawView::OnFilePrintDirect)
    ON_COMMAND(57609, &CFODrawView::OnFilePrintPreview)
    ON_WM_CONTEXTMENU()
    // Shape tools, keyboard, clipboard and commands.
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_COMMAND(57634, &CFODrawView::OnEditCopy)
    ON_COMMAND(57635, &CFODrawView::OnEditCut)
    ON_COMMAND(57637, &CFODrawView::OnEditPaste)
    ON_COMMAND_RANGE(41036, 41036, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41039, 41039, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41056, 41056, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41095, 41095, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41160, 41160, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41179, 41179, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41070, 41070, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41159, 41159, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41172, 41172, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41174, 41174, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41082, 41082, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41084, 41084, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41143, 41143, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41173, 41173, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41138, 41138, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41083, 41083, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41085, 41085, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41086, 41086, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41093, 41093, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41155, 41155, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41161, 41161, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41162, 41162, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41157, 41157, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41165, 41165, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41166, 41166, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41156, 41156, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41163, 41163, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41164, 41164, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41158, 41158, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41167, 41167, &CFODrawView::OnArmToolCommand)
    ON_COMMAND_RANGE(41168, 41168, &CFODrawView::OnArmToolCommand)
END_MESSAGE_MAP()

CPoint FOAnchorOf(CFODrawShape* pShape, int nIndex)
{
    // Shapes keep five anchor slots whether they use them or not; of the
    // engine's shapes the dimension line places one (its text anchor), and
    // a shape that lists its anchor points (the rounded rectangle's corner
    // handle) the first.
    CArray<CPoint> listed;
    pShape->GetAnchorPoints(listed);
    // The list is asked first and settles the answer when it holds anything. With one listed point
    // (10, 4), index 0 gives (10, 4) and index 1 gives (-1, -1); further listed points are not
    // reported.
    if (listed.GetSize() > 0)
        return nIndex == 0 ? listed[0] : CPoint(-1, -1);
    if (!dynamic_cast<CFODimLineShape*>(pShape))
        return CPoint(-1, -1);
    // The slots are passed on as the shape gives them, without a check here; an index outside 0 to
    // 4 counts as no anchor.
    switch (nIndex)
    {
    case 0: return pShape->GetAnchor();
    case 1: return pShape->GetExtAnchor();
    case 2: return pShape->GetThirdAnchor();
    case 3: return pShape->GetFourAnchor();
    case 4: return pShape->GetFiveAnchor();
    default: return CPoint(-1, -1);
    }
}

// There is no page until one is set, so m_pModel starts null. The parts take *this from their
// initialisers in the header while the view is still being built, and are declared after the
// shared state so that it exists before them.
CFODrawView::CFODrawView()
    : m_pModel(nullptr)
{
    m_viewport.bCenter = TRUE;
}

// This body runs before any member is destroyed, so the parts can still reach each other and the
// shared state through the view. A derived view's portion is already gone by then, and virtual
// calls end in this class's versions.
CFODrawView::~CFODrawView()
{
    m_textEdit.ReleaseShape();
    m_mouse.SetRunShape(nullptr);
    m_modelChanges.Detach();
    // The palette is taken off while the back buffer still exists; the buffer is released last.
    SetBackBufferPalette(nullptr);
    m_painter.ReleaseBuffer();
}

BOOL CFODrawView::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    // Without CS_DBLCLKS Windows would send a second press as another plain button-down, and the
    // double-click handlers would never run. The arrow is a shared system cursor, so nobody has to
    // destroy it.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    // WS_CLIPCHILDREN keeps the view's painting off its child windows. A failure returns before
    // the drop target is registered, since registering needs a window.
    if (!CWnd::Create(lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, rect,
                      pParent, nID))
        return FALSE;
    // Fails harmlessly where the program has not initialised OLE.
    m_transfer.dropTarget.Register(this);
    // The registration's result does not count: the view is usable without drops.
    return TRUE;
}

// --- tools ---

void CFODrawView::ArmTool(int nType, int nState, BOOL bConstrain) { m_toolInput.Arm(nType, nState, bConstrain); }
void CFODrawView::OnCmdSelect() { m_toolInput.ArmSelect(); }
// Both pen commands arm through the same step; the flag alone sets the closed freehand apart.
void CFODrawView::OnCmdPen() { m_toolInput.ArmPen(FALSE); }
void CFODrawView::OnCmdClosedFreehand() { m_toolInput.ArmPen(TRUE); }
void CFODrawView::OnCmdZoomIn() { ZoomIn(); }
void CFODrawView::OnCmdZoomOut() { ZoomOut(); }

void CFODrawView::BeginCapture() { m_mouse.Capture(); }
void CFODrawView::EndCapture() { m_mouse.Release(); }

void CFODrawView::ResetView() { m_toolInput.Reset(); }
// The same reset for callers that only hold the window handle; both message parameters are
// ignored.
LRESULT CFODrawView::OnResetView(WPARAM, LPARAM) { return m_toolInput.ResetByMessage(); }

// --- the mouse: routed to the mouse part (CFOViewMouse) ---

void CFODrawView::OnLButtonDown(UINT nFlags, CPoint point) { m_mouse.LButtonDown(nFlags, point); }
void CFODrawView::OnMouseMove(UINT nFlags, CPoint point) { m_mouse.MouseMove(nFlags, point); }
void CFODrawView::OnLButtonUp(UINT nFlags, CPoint point) { m_mouse.LButtonUp(nFlags, point); }
void CFODrawView::OnLButtonDblClk(UINT nFlags, CPoint point) { m_mouse.LButtonDblClk(nFlags, point); }
void CFODrawView::OnRButtonDblClk(UINT nFlags, CPoint point) { m_mouse.RButtonDblClk(nFlags, point); }
// Worked out from the shape's rectangle alone, so it needs no running edit; the shape must not be
// null.
CRect CFODrawView::GetLabelRect(CFODrawShape* pShape) const { return CFOViewTextEdit::LabelRect(pShape->GetRect()); }

void CFODrawView::OnRButtonDown(UINT nFlags, CPoint point)
{
    // The base class sees the press before the mouse part acts on it.
    CWnd::OnRButtonDown(nFlags, point);
    m_mouse.RButtonDown(nFlags, point);
}

void CFODrawView::OnRButtonUp(UINT nFlags, CPoint point) { m_mouse.RButtonUp(nFlags, point); }

// --- in-place text editing ---

BOOL CFODrawView::StartTextEdit(CFOStaticShape* pShape) { return m_textEdit.Start(pShape); }
void CFODrawView::EndTextEdit() { m_textEdit.End(); }
// The notification's answer is written by the text editing part through pResult; the header is not
// needed.
void CFODrawView::OnEditEnd(NMHDR* pNMHDR, LRESULT* pResult) { (void)pNMHDR; m_textEdit.OnEditEnd(pResult); }
void CFODrawView::OnEditChange() { m_textEdit.OnEditChange(); }
// The text editing part is asked first. A null brush means it does not colour this window, and the
// framework's default applies; returning null to Windows instead would skip that default.
HBRUSH CFODrawView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) { HBRUSH hBrush = m_textEdit.CtlColor(pDC, pWnd); return hBrush ? hBrush : CWnd::OnCtlColor(pDC, pWnd, nCtlColor); }
