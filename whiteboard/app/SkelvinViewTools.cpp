// The page view's drawing tools: arming the engine from the options (shape
// type, mouse state, pen, default style, line ends and a cursor drawn in the
// pen colour), re-arming after each shape, the picture tool and clearing.
#include "whiteboard/app/SkelvinView.h"

#include "engine/lines/FOBaseEndObject.h"
#include "engine/lines/FOLineEndKinds.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOStaticShape.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/ToolCursors.h"
#include "whiteboard/app/ViewGallery.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <cmath>
#include <functional>

namespace {
CSkelvinOption& Options()
{
    return CCoreVantor::GetInstance().m_option;
}

CString GalleryPath(const CString& name)
{
    return CViewGallery::PicturePath(name, Options().m_strGallery);
}

// Projects p onto the line through a and b and clamps t to 0..1, so that beyond an end the
// distance is taken to that end. With a (0,0), b (10,0) and p (13,4), t is 1.3, becomes 1, and the
// result is 5. A segment of no length gets t = 0 and so measures to a, which OnEraseAt relies on
// for a last or lone point.
double DistanceToSegment(const CPoint& p, const CPoint& a, const CPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    const double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}
} // namespace

void CSkelvinView::ReplaceToolPen(int index, const DefaultShapeStyle& style)
{
    m_boardTools.ReplacePen(index, style, GetZoomScale());
}

// Snapshot that RearmSaved puts back after a shape. Take it only when the type, state and
// constraint are final: a later change is lost at the next re-arming unless it is saved too, as
// ApplyPenSettings does for the line's type.
void CSkelvinView::SaveArmedRecord()
{
    m_boardTools.Save({m_tools.m_nCreateType, m_input.m_nState, m_tools.m_bConstrainAlways, static_cast<UINT>(m_hitTest.GetCursorId())});
}

void CSkelvinView::RearmSaved()
{
    const CViewTools::Record& saved = m_boardTools.Saved();
    m_tools.m_nCreateType = saved.type;
    m_input.m_nState = saved.state;
    m_tools.m_bConstrainAlways = saved.constrain;
    m_boardTools.ShowCursor(TRUE);
    // 0x7F00 is the number of IDC_ARROW, a cursor of Windows itself, so it is not looked up by id
    // like the others.
    if (saved.cursor == 0x7F00)
        SetSystemCursor(IDC_ARROW);
    else
        SetCursorById(saved.cursor);
}

void CSkelvinView::EnterSelectMode()
{
    m_tools.m_nCreateType = 0;
    m_input.m_nState = FO_STATE_IDLE;
    m_boardTools.ShowCursor(FALSE);
    SetSystemCursor(IDC_ARROW);
    SetInkLayerState(InkLayerSelect);
}

// Ends one stroke: either the saved record is armed again for the next one, or the view drops to
// select mode. The Ctrl key and the option against continuous drawing decide together.
void CSkelvinView::FinishShape(BOOL bCtrlHeld)
{
    if (m_boardTools.KeepsToolAfterShape(bCtrlHeld, Options().m_bNoContinuousDrawing))
        RearmSaved();
    else
        EnterSelectMode();
}

void CSkelvinView::RearmCurrentTool()
{
    // With no tool chosen yet the pen stands in, so a switch to drawing on the magnified screen
    // still ends with something armed.
    const int tool = m_boardTools.Current() == DrawToolNone ? DrawToolPen : m_boardTools.Current();
    if (tool == DrawToolImage)
    {
        // The step to the next picture writes the option, so the name is read only after it. An
        // empty name leaves the picture tool unarmed.
        SelectNextGalleryImage();
        const CString& picture = Options().m_strPictureFile;
        if (!picture.IsEmpty())
            ArmImageTool(picture, TRUE);
        return;
    }
    SelectDrawingTool(tool);
}

BOOL CSkelvinView::SelectDrawingTool(int index)
{
    // Outside drawing mode the request goes to the tools controller; in drawing mode the tool is
    // armed here directly.
    if (m_modes.Mode() != DisplayDrawing)
        return g_pToolsLink->bDraw(index, FALSE);
    return ArmDrawingTool(index);
}

BOOL CSkelvinView::ArmDrawingTool(int index)
{
    if (index != DrawToolSelect)
        ++g_mapToolUse[index];
    // A local copy of the options' style. The brush narrows it further down, without touching the
    // options.
    DefaultShapeStyle style = CViewTools::BuildStyle(index, Options());
    m_boardTools.SetCurrent(index);
    if (CSkelvinDoc* pDoc = dynamic_cast<CSkelvinDoc*>(GetDocument()))
        pDoc->m_nLastDrawTool = index;

    // Select needs no entry in the arming table, so it is tested first; another index without an
    // entry is refused.
    const CViewTools::Arm* pArm = CViewTools::FindArm(index);
    if (index == DrawToolSelect)
    {
        m_tools.Disarm();
        m_input.m_nState = FO_STATE_IDLE;
        OnCmdSelect();
        SetSystemCursor(IDC_ARROW);
    }
    else if (!pArm)
        return FALSE;
    else
    {
        m_tools.m_bConstrainAlways = FALSE;
        // A line's shape type follows from its style, so it is worked out here rather than read
        // from the table, and ApplyPenSettings must work it out again when the options change.
        m_tools.m_nCreateType = index == DrawToolLine ? CViewTools::LineType(style) : pArm->type;
        m_input.m_nState = pArm->state;
        if (index == DrawToolBrush)
            SetBrushNibType(Options().m_nBrushKind);
        if (pArm->stored)
            SetToolCursor(pArm->cursor);
        else
            SetCursorById(pArm->cursor);
    }

    // With an ink layer the pen writes ink; the engine only shows the
    // tool's cursor meanwhile.
    if (index == DrawToolPen && SetInkLayerState(InkLayerPen))
    {
        // Overrides the state taken from the arming table. If the ink layer does not accept the
        // pen, the last branch switches ink off and the pen keeps the table's state, drawing
        // shapes instead.
        m_input.m_nState = FO_STATE_INK_ARMED;
        ApplyInkPenAttributes();
    }
    else if (index == DrawToolSelect)
        SetInkLayerState(InkLayerSelect);
    else
        SetInkLayerState(InkLayerOff);

    // Must come before the brush's changes to the style below, so that the tool's pen is made with
    // the width from the options.
    ReplaceToolPen(index, style);
    if (index == DrawToolBrush)
    {
        // The nib carries the brush's width, 2 * 3 + 5 = 11 for a pen width of 3, so the default
        // style for the new shape goes down to a pen of width 1.
        SetBrushNibSize(2 * Options().m_nPenWidth + 5);
        style.m_nPenWidth = 1;
        style.m_nPenStyle = 0;
    }
    // Saved after the ink branch, so that the record holds the ink state when the pen writes ink;
    // a record taken earlier would re-arm the engine's own pen after a stroke.
    SaveArmedRecord();
    FOSetDefaultStyle(style);
    SetLineEndsFromPen(index, style);
    BuildToolCursor(index, style);
    return TRUE;
}

// Carries changed pen options into the tool already armed, leaving the mouse state and the ink
// layer's mode alone. With nothing armed, or with a picture tool, there is no pen to change.
void CSkelvinView::ApplyPenSettings()
{
    if (m_tools.m_nCreateType == 0 || m_tools.m_nCreateType == QV_TYPE_IMAGE || m_tools.m_nCreateType == QV_TYPE_GALLERY_IMAGE)
        return;
    const int tool = m_boardTools.Current();
    DefaultShapeStyle style = CViewTools::BuildStyle(tool, Options());
    if (tool == DrawToolLine)
    {
        m_tools.m_nCreateType = CViewTools::LineType(style);
        // The saved type has to follow the new one, or RearmSaved would bring back the old kind of
        // line after the next shape.
        m_boardTools.SetSavedType(m_tools.m_nCreateType);
    }
    ReplaceToolPen(tool, style);
    if (tool == DrawToolBrush)
    {
        SetBrushNibType(Options().m_nBrushKind);
        SetBrushNibSize(2 * Options().m_nPenWidth + 5);
        style.m_nPenWidth = 1;
        style.m_nPenStyle = 0;
    }
    FOSetDefaultStyle(style);
    BuildToolCursor(tool, style);
    SetLineEndsFromPen(tool, style);
    ApplyInkPenAttributes();
}

void CSkelvinView::SetLineEndsFromPen(int index, const DefaultShapeStyle& style)
{
    (void)index;
    // The band lets go of both ends before they are replaced, so it never points at an end object
    // that ReplaceLineEnds has dropped.
    SetLineBandEnds(nullptr, nullptr);
    m_boardTools.ReplaceLineEnds(style);
    SetLineBandEnds(m_boardTools.BandStart(), m_boardTools.BandEnd());
}

void CSkelvinView::BuildToolCursor(int index, const DefaultShapeStyle& style)
{
    DestroyCustomCursor();
    if (index == DrawToolSelect)
    {
        SetSystemCursor(IDC_ARROW);
        return;
    }
    // Without a window there is nothing to show a cursor on; the next arming builds one.
    if (!m_hWnd)
        return;
    const CSkelvinOption& options = Options();
    // The nib size is read from the view here, so callers set it before they ask for the brush's
    // cursor.
    m_boardTools.AdoptCursor(MakeToolCursor({index, style, options.m_bHideDrawingCursor != 0, m_boardTools.BaseIcon(),
                                        GetBrushNibSize(), options.m_nBrushKind, options.m_nArrowStyle}));
    ApplyCustomCursor();
}

// The gallery flag picks the shape type, and the type later decides two things: which cursor is
// shown, and whether the button-up writes the picture's name back to the options. Type and path
// are set before BuildImageCursor, which reads both.
BOOL CSkelvinView::ArmImageTool(const CString& path, BOOL fromGallery)
{
    m_boardTools.SetCurrent(DrawToolImage);
    SetInkLayerState(InkLayerOff);
    if (CSkelvinDoc* pDoc = dynamic_cast<CSkelvinDoc*>(GetDocument()))
        pDoc->m_nLastDrawTool = DrawToolImage;
    m_tools.m_nCreateType = fromGallery ? QV_TYPE_GALLERY_IMAGE : QV_TYPE_IMAGE;
    m_input.m_nState = FO_STATE_BOX_ARMED;
    m_tools.m_bConstrainAlways = FALSE;
    m_boardTools.SetImagePath(path);
    SaveArmedRecord();
    BuildImageCursor();
    return TRUE;
}

void CSkelvinView::BuildImageCursor()
{
    DestroyCustomCursor();
    if (m_tools.m_nCreateType == QV_TYPE_IMAGE)
    {
        SetToolCursor(28293);
        return;
    }
    m_boardTools.AdoptCursor(CViewGallery::PictureCursor(GalleryPath(m_boardTools.ImagePath())));
    ApplyCustomCursor();
}

// Steps through the tool bar's gallery names, starting from the current one and testing each
// against the disk. When none is found the option keeps its old name.
void CSkelvinView::SelectNextGalleryImage()
{
    CSkelvinOption& options = Options();
    CString found;
    auto exists = [&](const CString& name) { return CViewGallery::FileExists(GalleryPath(name)); };
    const std::function<CString(const CString&)> next = [](const CString& name) {
        return g_pDrawToolBarLink->GetNextGalleryImage(name);
    };
    if (CViewGallery::NextExisting(options.m_strPictureFile, exists, next, found))
        options.m_strPictureFile = found;
}

// Observers are told only after shapes, ink and selection are all gone, so they redraw an empty
// page. On the screen page the undo history is dropped last, which takes the deletion itself with
// it.
BOOL CSkelvinView::ClearAll()
{
    if (!m_pModel)
        return TRUE;
    m_pModel->DeleteAllShapes();
    ClearInk();
    DeselectAll();
    m_pModel->NotifyObservers(FO_HINT_RESET_CONTENT, nullptr);
    // Clearing the screen page starts its drawing afresh; on a board the
    // presenter's work stays one undo step away.
    if (IsScreenPage())
        m_pModel->ClearUndoRedo();
    return TRUE;
}

// The eraser takes a line wherever it is drawn: within half its pen width
// and the hit tolerance of any segment, its ends and corners included.
void CSkelvinView::OnEraseAt(int x, int y)
{
    CFOMultiPageView::OnEraseAt(x, y);
    EraseInkAt(x, y);
    if (!m_pModel)
        return;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    // Three device pixels in logical units, so the reach looks the same at any magnification: 1.5
    // units at zoom 2. The lower bound keeps the division away from zero.
    const double tolerance = 3.0 / std::max(GetZoomScale(), 0.01);
    CFOCompList hit;
    // Walks from the tail, so where several lines lie under the eraser the last one in the list
    // goes, and this search takes one shape a call.
    for (POSITION pos = m_pModel->GetShapes().GetTailPosition(); pos;)
    {
        CFODrawShape* pShape = m_pModel->GetShapes().GetPrev(pos);
        const CFOCompProperties* pRecord = pShape ? pShape->GetDefaultProperty() : nullptr;
        if (!pRecord || !pRecord->IsVisible() || pRecord->IsNoDelete() || pShape->GetPointCount() < 1)
            continue;
        // Pen width 4 at zoom 1 gives 2 + 3 = 5. The box grows by one more than the whole part of
        // the reach, so rounding down cannot reject a near point; the box test spares copying the
        // points of distant shapes.
        const double reach = pRecord->GetPenWidth() / 2.0 + tolerance;
        CRect box = pShape->GetPointsBoundRect();
        box.InflateRect(static_cast<int>(reach) + 1, static_cast<int>(reach) + 1);
        if (!box.PtInRect(pt))
            continue;
        CArray<CPoint> points;
        pShape->GetPoints(points);
        for (int i = 0; i < points.GetSize(); ++i)
        {
            // The last point is paired with itself, which lets a shape of a single point be erased
            // too. No segment is tested from the last point back to the first.
            const CPoint a = points[i], b = i + 1 < points.GetSize() ? points[i + 1] : points[i];
            if (DistanceToSegment(pt, a, b) <= reach)
            {
                hit.AddTail(pShape);
                break;
            }
        }
        if (!hit.IsEmpty())
            break;
    }
    if (!hit.IsEmpty())
        DoRemoveShapes(hit);
}

// Moves nothing itself: it makes one group of all shapes, which can then be dragged as a whole.
void CSkelvinView::MoveAllShapes()
{
    SelectAll();
    DoGroupShapes(GetSelection());
}

// --- button-up, double-click and text editing ---

void CSkelvinView::HideFormatBar()
{
    g_pMainFrameLink->ShowFormatBar(FALSE, POINT{0, 0}, CString(), 0);
}

void CSkelvinView::ShowFormatBarAt(CFODrawShape* pShape)
{
    if (!pShape || !m_pModel)
        return;
    CRect rc = pShape->GetRect();
    // The rectangle may have its corners swapped, and the bar belongs at the true upper left. That
    // point then goes from logical to device to screen coordinates, in this order.
    rc.NormalizeRect();
    CPoint pt = rc.TopLeft();
    LogicalToDevicePoint(pt);
    ClientToScreen(&pt);
    const FO_VALUE face = m_pModel->GetShapePropValue(pShape, P_ID_FONT_FACE);
    const FO_VALUE size = m_pModel->GetShapePropValue(pShape, P_ID_FONT_SIZE);
    g_pMainFrameLink->ShowFormatBar(TRUE, pt, face.m_strValue, size.m_nValue);
}

void CSkelvinView::StartTextBoxEdit(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(GetFirstSelectedShape());
    // Calls the base class by name, since this class's EndTextEdit would restore the tool and
    // might arm it again just as the new text opens.
    CFOMultiPageView::EndTextEdit();
    if (StartTextEdit(pText))
        InvalidateShape(pText);
    ShowFormatBarAt(pText);
    m_tools.m_nCreateType = 2;
    m_input.m_nState = FO_STATE_IDLE;
    m_boardTools.ShowCursor(FALSE);
    CFOMultiPageView::SetSystemCursor(IDC_ARROW);
    // The on-screen keyboard comes to the top without being activated, so that it does not take
    // the focus from the text being typed.
    if (HWND hKeyboard = g_pToolsLink->GetKeyboardWnd())
    {
        ::ShowWindow(hKeyboard, SW_SHOWNOACTIVATE);
        ::SetWindowPos(hKeyboard, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}

void CSkelvinView::OnLButtonUp(UINT nFlags, CPoint point)
{
    // State and type are read before the base class handles the button-up, because that can change
    // both and the decisions below depend on what the press had been doing.
    const int S = m_input.m_nState;
    int T = m_tools.m_nCreateType;
    if (S == ZoomPanState)
    {
        // A click while zoom is armed doubles the magnification, from 1.5 to 300 percent for
        // example, and then goes back to the drawing tool.
        SetZoomPercent(static_cast<int>(GetZoomScale() * 2 * 100), TRUE);
        RearmCurrentTool();
        return;
    }
    // Pictures are placed here entirely and the base class never sees this button-up, so the
    // capture is ended here too.
    if ((T == QV_TYPE_IMAGE || T == QV_TYPE_GALLERY_IMAGE) &&
        (S == FO_STATE_BOX_PRESSED || S == FO_STATE_BOX_DRAGGING))
    {
        EndCapture();
        CPoint ptUp(point);
        if ((nFlags & MK_SHIFT) || m_tools.m_bConstrainAlways)
            ptUp = ConstrainToAxis(ptUp);
        // The press was stored in logical coordinates already; only the release point needs
        // converting before the two are clamped to the page.
        CPoint ptDown(m_input.m_ptDownLogical);
        CPoint ptEnd(ptUp);
        DeviceToLogicalPoint(ptEnd);
        ClampPointsToPage(ptEnd, ptDown);
        CRect rc(ptDown, ptEnd);
        rc.NormalizeRect();
        const CString full = GalleryPath(m_boardTools.ImagePath());
        if (m_pModel)
            m_pModel->CreateShape(CViewGallery::ShapeType(full, T), rc, full);
        if (T == QV_TYPE_GALLERY_IMAGE)
            Options().m_strPictureFile = m_boardTools.ImagePath();
        m_tools.m_bConstrainAlways = FALSE;
        // Back to armed rather than idle, so the next press places another picture.
        m_input.m_nState = FO_STATE_BOX_ARMED;
        return;
    }
    // The new shape, its selection and the selection dropped for the next
    // stroke meet one area: it is rendered once, not once for each.
    const CRepaintBatch batch(*this);
    // The state the base class acts on, which differs from S only for a click turned into a text
    // box. S keeps the original state for the tests at the end.
    int state = S;
    if (S == FO_STATE_RECOGNIZE_DRAWING && m_tools.m_points.GetSize() < 2)
    {
        // A click with the recognition pen asks for a text box there.
        m_tools.m_points.RemoveAll();
        m_tools.m_nCreateType = T = 2;
        m_input.m_nState = state = FO_STATE_BOX_PRESSED;
    }
    CFOMultiPageView::OnLButtonUp(nFlags, point);

    // A new text box goes straight into editing and skips the re-arming below, which waits until
    // EndTextEdit. If the base class is already editing it, the normal path goes on.
    if (T == 2 && (state == FO_STATE_BOX_PRESSED || state == FO_STATE_BOX_DRAGGING))
    {
        CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(GetFirstSelectedShape());
        if (pText && GetEditShape() != pText)
        {
            StartTextBoxEdit(nFlags, point);
            return;
        }
    }
    HideFormatBar();
    if (CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(GetFirstSelectedShape()))
        ShowFormatBarAt(pText);

    // The button-up of a drawing tool (or of a move or point drag that
    // selected as it went).
    static const int kDrawing[] = {FO_STATE_ELLIPSE_PRESSED, FO_STATE_ELLIPSE_DRAGGING, FO_STATE_BOX_PRESSED,
                                   FO_STATE_BOX_DRAGGING, FO_STATE_LINE_DRAGGING, FO_STATE_PEN_DRAWING,
                                   FO_STATE_RECOGNIZE_DRAWING, FO_STATE_BRUSH_DRAWING};
    // A move or point drag counts as a finished stroke only when its own press made the selection;
    // otherwise the selection stays.
    BOOL bToolUp = GetSelectionPressFlag() && (S == FO_STATE_MOVE_DRAGGING || S == FO_STATE_EDIT_POINT_DRAGGING);
    for (int s : kDrawing)
        bToolUp = bToolUp || S == s;
    if (bToolUp)
    {
        FinishShape(nFlags & MK_CONTROL);
        DeselectAll();
    }
    if (S == FO_STATE_ZOOM_DRAGGING)
    {
        // Select mode first clears the zoom rectangle's state, then the drawing tool is armed
        // afresh.
        EnterSelectMode();
        RearmCurrentTool();
    }
}

void CSkelvinView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Read beforehand, since the base class ends the polyline during the call.
    const int before = m_input.m_nState;
    CFOMultiPageView::OnLButtonDblClk(nFlags, point);
    if (before == FO_STATE_POLYLINE_COLLECTING)
    {
        FinishShape(FALSE);
        return;
    }
    if (GetSelection().IsEmpty() && GetZoomScale() > 1.0)
    {
        SetZoomPercent(100, TRUE);
        // The record is dropped on returning to full view, so the old tool is not kept for
        // re-arming.
        m_boardTools.ForgetSaved();
        EnterSelectMode();
        OnCmdSelect();
    }
}

void CSkelvinView::EndTextEdit()
{
    if (!GetEditShape())
    {
        CFOMultiPageView::EndTextEdit();
        return;
    }
    // The base class may reset tool and cursor while it closes the text, so all five values are
    // held across the call and written back.
    const int type = m_tools.m_nCreateType, state = m_input.m_nState;
    const BOOL bConstrain = m_tools.m_bConstrainAlways;
    const HCURSOR hCursor = m_hitTest.GetCursorHandle();
    const UINT_PTR nCursorId = m_hitTest.GetCursorId();
    CFOMultiPageView::EndTextEdit();
    // Ending the text leaves the armed tool as it was.
    m_tools.m_nCreateType = type;
    m_input.m_nState = state;
    m_tools.m_bConstrainAlways = bConstrain;
    m_hitTest.SetCursorHandle(hCursor);
    m_hitTest.SetCursorId(nCursorId);
    // In continuous drawing the saved record wins over the values just restored, because
    // StartTextBoxEdit had left the state idle.
    if (m_boardTools.KeepsToolAfterShape(FALSE, Options().m_bNoContinuousDrawing))
        RearmSaved();
}
