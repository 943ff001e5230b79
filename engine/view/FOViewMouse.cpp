/*
 * Routes the view's mouse messages by mode and by mouse state. In run mode they go to the shape
 * under the pointer, except that a left release goes to the shape that took the press, which is
 * held by a reference until then. In design mode the left button's press, move and release are
 * offered to the drag tracker before the mouse state picks selection, freehand drawing or the tool
 * input. These handlers share the state in the view's m_input and may change it during a call, so
 * it is read again afterwards.
 */
#include "engine/view/FOViewMouse.h"

#include "engine/controls/FOGridShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOPolygonShapes.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FODrawView.h"

// --- the decisions ---

CFOViewMouse::FO_RELEASE CFOViewMouse::ReleaseOf(int nState)
{
    // A pressed state that is still set at the release means that no drag began, so it counts as a
    // click. Pressed anchors are not listed and go the way of the tools.
    switch (nState)
    {
    case FO_STATE_PEN_DRAWING:
    case FO_STATE_CLOSED_DRAWING:
    case FO_STATE_BRUSH_DRAWING:
    case FO_STATE_RECOGNIZE_DRAWING:
        return FO_RELEASE_STROKE;
    case FO_STATE_ERASER:
        return FO_RELEASE_ERASER;
    case FO_STATE_BAND_PRESSED:
    case FO_STATE_RESIZE_PRESSED:
    case FO_STATE_PAGE_RESIZE_PRESSED:
    case FO_STATE_LINE_END_PRESSED:
    case FO_STATE_MOVE_PRESSED:
    case FO_STATE_EDIT_POINT_PRESSED:
    case FO_STATE_ROTATE_PRESSED:
        return FO_RELEASE_CLICK;
    default:
        return FO_RELEASE_TOOL;
    }
}

BOOL CFOViewMouse::EndsWhereItBegan(int nState)
{
    // Covers 55 to 71: link drawing, line ends, moves, edit points and anchors. The rotation
    // states begin at 72 and are left out.
    return nState >= FO_STATE_LINK_DRAWING && nState < FO_STATE_ROTATE_IDLE;
}

// --- capture ---

void CFOViewMouse::Capture()
{
    // While the view has the capture, moves and the release reach it even outside its window.
    // Focus is taken along with it, so that keys arrive here too.
    if (::GetCapture() != m_view.m_hWnd)
    {
        ::SetCapture(m_view.m_hWnd);
        ::SetFocus(m_view.m_hWnd);
    }
}

void CFOViewMouse::Release()
{
    // ReleaseCapture takes no window, so without this test the view could end a capture that
    // another window holds.
    if (::GetCapture() == m_view.m_hWnd)
        ::ReleaseCapture();
}

// --- the left button ---

void CFOViewMouse::LButtonDown(UINT nFlags, CPoint point)
{
    if (!m_view.GetModel())
        return;
    if (!m_view.IsDesignMode())
    {
        CPoint pt(point);
        // Drops a shape left from an earlier press whose release never came, so a press on empty
        // space leaves nothing for the next release.
        SetRunShape(nullptr);
        if (CFODrawShape* pShape = RunModeShapeAt(pt))
        {
            // The release goes to the shape that took the press.
            SetRunShape(pShape);
            pShape->OnLButtonDown(nFlags, pt);
            m_view.InvalidateShape(pShape);
        }
        return;
    }
    CFOViewInput& input = m_view.m_input;
    CFOViewSelection& selection = m_view.m_selection;
    CPoint ptDown(point);
    m_view.DeviceToLogicalPoint(ptDown);
    input.Press(point, ptDown);
    // Both flags belong to a single press. Left set, the deferred one would make FinishClick
    // replace the selection after an unrelated click.
    selection.m_bSelectionPress = FALSE;
    selection.m_bDeferredSelect = FALSE;
    if (selection.m_bTabOrderMode)
    {
        m_view.AssignTabOrderAt(point.x, point.y);
        return;
    }
    if (m_view.m_tracker.ButtonDown(nFlags, point))
        return;
    switch (input.m_nState)
    {
    case FO_STATE_IDLE:
    case FO_STATE_ROTATE_IDLE:
        if (m_view.SelectAt(nFlags, point.x, point.y, 1))
            m_view.OnSelectionHook(2);
        // SelectAt may have moved the state on. If it is still idle, no drag can follow and the
        // capture is not needed.
        if (input.m_nState != FO_STATE_IDLE)
            m_view.BeginCapture();
        break;
    case FO_STATE_PEN_ARMED:
    case FO_STATE_CLOSED_ARMED:
    case FO_STATE_BRUSH_ARMED:
    case FO_STATE_RECOGNIZE_ARMED:
        m_view.m_freehand.Down(nFlags, point);
        break;
    case FO_STATE_INK_ARMED:
        m_view.SetCursorById(FO_CURSOR_PEN);
        break;
    case FO_STATE_ERASER:
        m_view.BeginCapture();
        break;
    default:
        m_view.m_toolInput.LButtonDown(nFlags, point);
        break;
    }
}

void CFOViewMouse::MouseMove(UINT nFlags, CPoint point)
{
    if (!m_view.GetModel())
        return;
    if (!m_view.IsDesignMode())
    {
        // Moves go to whatever shape lies under the pointer now, not to the one held in
        // m_pRunShape.
        CPoint pt(point);
        if (CFODrawShape* pShape = RunModeShapeAt(pt))
            pShape->OnMouseMove(nFlags, pt);
        return;
    }
    CFOViewInput& input = m_view.m_input;
    // Runs before the test for an unchanged position, so the hook also sees repeated moves.
    m_view.OnMouseMoveHook(nFlags, point);
    // Windows can send a move without any motion. CFOViewKeys::RerunMouseMove overwrites the
    // stored point to get past this test on purpose.
    if (point == input.m_ptLastMouse)
        return;
    input.m_ptLastMouse = point;
    if (!CFOViewInput::IsAutoScrollState(input.m_nState))
        m_view.StopAutoScroll();
    if (m_view.m_tracker.MouseMove(nFlags, point))
        return;
    switch (input.m_nState)
    {
    case FO_STATE_IDLE:
    case FO_STATE_ROTATE_IDLE:
        if (!m_view.UpdateHoverCursor(nFlags, point.x, point.y))
            m_view.SetSystemCursor(IDC_ARROW);
        break;
    case FO_STATE_PEN_ARMED:
    case FO_STATE_BRUSH_ARMED:
    case FO_STATE_RECOGNIZE_ARMED:
        // Drawing over shapes, or Alt held down, shows the pen at once. Otherwise the hover cursor
        // goes first, and the pen appears only where that returns FALSE.
        if (m_view.m_tools.m_bDrawOverShapes || ::GetKeyState(VK_MENU) < 0 ||
            !m_view.UpdateHoverCursor(nFlags, point.x, point.y))
            m_view.SetCursorById(FO_CURSOR_PEN);
        break;
    case FO_STATE_PEN_DRAWING:
    case FO_STATE_CLOSED_DRAWING:
    case FO_STATE_BRUSH_DRAWING:
    case FO_STATE_RECOGNIZE_DRAWING:
        m_view.m_freehand.Move(nFlags, point);
        break;
    case FO_STATE_INK_ARMED:
        m_view.SetCursorById(FO_CURSOR_PEN);
        break;
    case FO_STATE_ERASER:
        m_view.m_freehand.EraserMove(nFlags, point);
        break;
    default:
        m_view.m_toolInput.MouseMove(nFlags, point);
        break;
    }
}

void CFOViewMouse::LButtonUp(UINT nFlags, CPoint point)
{
    if (!m_view.GetModel())
        return;
    if (!m_view.IsDesignMode())
    {
        if (CFODrawShape* pShape = m_pRunShape)
        {
            CPoint pt(point);
            m_view.DeviceToLogicalPoint(pt);
            // SetRunShape(nullptr) gives up the stored reference, so this one keeps the shape
            // alive through its handler and the repaint. The member is cleared before the handler
            // runs, so a release nested inside it finds no shape.
            pShape->AddRef();
            SetRunShape(nullptr);
            pShape->OnLButtonUp(nFlags, pt);
            m_view.InvalidateShape(pShape);
            pShape->Release();
        }
        return;
    }
    CFOViewInput& input = m_view.m_input;
    // KillTimer succeeds only if the timer existed, so the closing work is done only after a real
    // auto-scroll.
    if (::KillTimer(m_view.m_hWnd, CFOViewportControl::kAutoScrollTimer))
    {
        m_view.OnAutoScrollEnd();
        m_view.RedrawBackBuffer();
    }
    // The drags end in the drag tracker, and the armed tool still sees the
    // release of one; the rest is decided here.
    switch (m_view.m_tracker.ButtonUp(nFlags, point) ? FO_RELEASE_TOOL : ReleaseOf(input.m_nState))
    {
    case FO_RELEASE_STROKE: m_view.m_freehand.Up(nFlags, point); break;
    case FO_RELEASE_ERASER: m_view.m_freehand.EraserUp(point); break;
    case FO_RELEASE_CLICK: FinishClick(); break;
    case FO_RELEASE_TOOL:
        // The state is read after the tool input has had its turn. An anchor pressed but never
        // moved, state 62 for instance, ends here if the tool input returns FALSE.
        if (!m_view.m_toolInput.LButtonUp(nFlags, point) && EndsWhereItBegan(input.m_nState))
        {
            m_view.EndCapture();
            input.m_nState = FO_STATE_IDLE;
        }
        break;
    }
    // Reached from each kind of release, so a tool that left the state idle is disarmed, while one
    // still collecting points stays armed.
    if (input.m_nState == FO_STATE_IDLE)
        m_view.m_tools.Disarm();
    m_view.OnViewChanged();
}

void CFOViewMouse::LButtonDblClk(UINT nFlags, CPoint point)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel)
        return;
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    CFODrawShape* pShape = pModel->HitTestShape(pt);
    if (!m_view.IsDesignMode())
    {
        if (pShape)
        {
            pShape->SetOwnerWnd(&m_view);
            pShape->OnLButtonDblClk(nFlags, pt);
        }
        return;
    }
    if (m_view.m_toolInput.LButtonDblClk(nFlags, point))
        return;
    // Windows sends a press and a release before the double click, so the state tested here is the
    // one that the first click left.
    if (m_view.m_input.m_nState != FO_STATE_IDLE || !pShape)
        return;
    CFOStaticShape* pText = nullptr;
    // The first type that matches decides, so a class derived from one tested here would need its
    // branch ahead of that one.
    if (CFOCompositeShape* pComposite = dynamic_cast<CFOCompositeShape*>(pShape))
    {
        // A text child under the pointer comes first, then the existing label; a new label is made
        // only when there is neither.
        pText = pComposite->HitTextChild(pt);
        if (!pText && !pComposite->HasLabel())
        {
            CString strTitle;
            if (!strTitle.LoadString(28193))
                strTitle = L"Title";
            pText = pComposite->AddLabel(pModel->GetUniqueCaption(2), strTitle, m_view.GetLabelRect(pShape));
            if (pText)
            {
                if (CFOCompProperties* pRecord = pText->GetDefaultProperty())
                {
                    pRecord->SetTextHorzAlign(1);
                    pRecord->SetNoResize(TRUE);
                }
                m_view.OnBeforeTextEdit(pText);
            }
        }
        else if (!pText)
            pText = pComposite->GetLabel();
    }
    else if (CFOGroupShape* pGroup = dynamic_cast<CFOGroupShape*>(pShape))
        pText = pGroup->HitTextChild(pt);
    else if (CFOGridShape* pGrid = dynamic_cast<CFOGridShape*>(pShape))
    {
        // The cell under the pointer is edited like any text shape.
        pText = dynamic_cast<CFOStaticShape*>(pGrid->HitCell(pt.x, pt.y));
        if (pText)
            pText->SetOwnerShape(pGrid);
    }
    else if (dynamic_cast<CFOPolygonShape*>(pShape) || dynamic_cast<CFOCloseBezierShape*>(pShape) ||
             dynamic_cast<CFOFreeLineShape*>(pShape))
    {
        // The switch belongs to the selection, so it changes and repaints all the selected shapes,
        // and no text edit starts.
        CFOViewSelection& selection = m_view.m_selection;
        selection.m_bEditPoints = !selection.m_bEditPoints;
        m_view.InvalidateShapes(selection);
        return;
    }
    else
        pText = dynamic_cast<CFOStaticShape*>(pShape);
    // A second double click on the text being edited does not start its edit again.
    if (pText && pText != m_view.GetEditShape())
        m_view.StartTextEdit(pText);
}

void CFOViewMouse::FinishClick()
{
    CFOViewInput& input = m_view.m_input;
    CFOViewSelection& selection = m_view.m_selection;
    // With selecting turned off the click just ends, without a deferred selection; a pressed line
    // end still takes the full path below.
    if (selection.m_bNoSelect && input.m_nState != FO_STATE_LINE_END_PRESSED)
    {
        m_view.EndCapture();
        m_view.m_tools.Disarm();
        input.m_nState = FO_STATE_IDLE;
        m_view.SetSystemCursor(IDC_ARROW);
        return;
    }
    m_view.EndCapture();
    CFOCompList touched;
    if (selection.m_bDeferredSelect)
    {
        // The old selection is copied before DeselectAll empties it, so the shapes that lose their
        // marks are repainted too. With A and B selected and B pressed, only B stays selected but
        // both are redrawn.
        touched.AddTailList(&selection);
        if (input.m_pPressedShape)
        {
            m_view.DeselectAll();
            m_view.AddToSelection(input.m_pPressedShape);
            touched.AddTail(input.m_pPressedShape);
        }
    }
    if (!touched.IsEmpty())
    {
        m_view.m_selection.SettlePrimary();
        m_view.InvalidateShapes(touched);
    }
    m_view.ShowSelectionMarks();
    m_view.m_tools.Disarm();
    input.m_nState = FO_STATE_IDLE;
    m_view.SetSystemCursor(IDC_ARROW);
}

// --- run mode ---

void CFOViewMouse::SetRunShape(CFODrawShape* pShape)
{
    // The new shape is referenced before the old one is released, so setting the same shape again
    // cannot destroy it in between.
    if (pShape)
        pShape->AddRef();
    if (m_pRunShape)
        m_pRunShape->Release();
    m_pRunShape = pShape;
}

CFODrawShape* CFOViewMouse::RunModeShapeAt(CPoint& point)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || m_view.IsDesignMode())
        return nullptr;
    // The caller's point is changed to page units in place, even when nothing is hit. A caller
    // that still needs the client position must pass a copy.
    m_view.DeviceToLogicalPoint(point);
    CFODrawShape* pShape = pModel->HitTestShape(point);
    if (pShape)
        pShape->SetOwnerWnd(&m_view);
    return pShape;
}

// --- the right button ---

void CFOViewMouse::RButtonDown(UINT nFlags, CPoint point)
{
    // The tool input gets client coordinates, the shape page units. Without a model the second
    // branch finds no shape and nothing happens.
    if (m_view.GetModel() && m_view.IsDesignMode())
        m_view.m_toolInput.RButtonDown(nFlags, point);
    else if (CFODrawShape* pShape = RunModeShapeAt(point))
        pShape->OnRButtonDown(nFlags, point);
}

void CFOViewMouse::RButtonUp(UINT nFlags, CPoint point)
{
    // The flag is set just while the base handler runs, so code called from inside it can tell.
    // DefWindowProc sends WM_CONTEXTMENU while it handles a right release.
    m_bInRButtonUpDefault = TRUE;
    m_view.CWnd::OnRButtonUp(nFlags, point);
    m_bInRButtonUpDefault = FALSE;
    if (m_view.GetModel() && m_view.IsDesignMode())
        m_view.m_toolInput.RButtonUp(nFlags, point);
    else if (CFODrawShape* pShape = RunModeShapeAt(point))
        pShape->OnRButtonUp(nFlags, point);
}

void CFOViewMouse::RButtonDblClk(UINT nFlags, CPoint point)
{
    // Finds no shape in design mode, but the view is told of a change in either mode.
    if (CFODrawShape* pShape = RunModeShapeAt(point))
        pShape->OnRButtonDblClk(nFlags, point);
    m_view.OnViewChanged();
}
