// The commands of the page view's message map: tools, eraser and select,
// zoom, pen widths and colours, and the text format of the selection.
#include "whiteboard/app/SkelvinView.h"

#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "framework/CmdUI.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/ColorMenuButton.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/DlgResizeCanvas.h"
#include "whiteboard/res/SkelvinViewRes.h"

#include <commdlg.h>

namespace {
CSkelvinOption& Options()
{
    return CCoreVantor::GetInstance().m_option;
}
}

// Update queries for the ids listed here skip the engine's OnCmdMsg and are answered through
// CView's routing. An update handler of the view that must take precedence over the engine has to
// have its id added to this test.
BOOL CSkelvinView::IsMyUpdateCommand(UINT nID) const
{
    return nID == ID_AUTO_PAN;
}

BOOL CSkelvinView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own update handlers come before the engine's table.
    if (static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI && IsMyUpdateCommand(nID))
        return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return CFOMultiPageView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CSkelvinView::RunViewCommand(UINT nId)
{
    // Undo and redo take the detour through StepUndoList only while no shape is being edited. When
    // GetEditShape() returns one, both commands go to the engine unchanged.
    if ((nId == FO_CMD_EDIT_UNDO || nId == FO_CMD_EDIT_REDO) && m_pModel && !GetEditShape())
    {
        StepUndoList(nId == FO_CMD_EDIT_UNDO);
        return TRUE;
    }
    return CFOMultiPageView::RunViewCommand(nId);
}

// Both steps call the base class by its qualified name. A plain RunViewCommand here would be
// diverted back to StepUndoList and recurse without end.
void CSkelvinView::StepUndoList(BOOL bUndo)
{
    if (!m_pModel)
        return;
    // The count taken before the step shows whether it brought shapes back. Going from 5 shapes to
    // 6 clears the selection; going from 5 to 4, or a colour change that leaves 5, keeps whatever
    // selection the engine left.
    const int before = m_pModel->GetShapeCount();
    if (bUndo)
        CFOMultiPageView::RunViewCommand(FO_CMD_EDIT_UNDO);
    else
        CFOMultiPageView::RunViewCommand(FO_CMD_EDIT_REDO);
    // A presenter takes a stroke back and gives it back again: it returns
    // as it was drawn, not as a selection with a handle on every point.
    if (m_pModel && m_pModel->GetShapeCount() > before)
        DeselectAll();
}

// Zooming the screen page has to leave overlay mode first, so callers run this before they change
// the scale or arm the zoom rectangle. In other modes it does nothing.
void CSkelvinView::ZoomCommandPrelude()
{
    if (m_modes.Mode() == DisplayOverlay && IsScreenPage())
        bSwitchState(DisplayZoom, FALSE, 2);
}

void CSkelvinView::OnZoom200()
{
    // With the frame hidden, the request is handed to the tools link and this view's cursor, scale
    // and tool stay untouched.
    if (!IsFrameVisible())
    {
        g_pToolsLink->bDraw(2, 0);
        return;
    }
    ZoomCommandPrelude();
    m_boardTools.ShowCursor(FALSE);
    SetZoomPercent(200, TRUE);
    // Rearming comes last because the lines above have hidden the tool cursor and changed the
    // scale the tool works at.
    RearmCurrentTool();
}

void CSkelvinView::OnDrawTool(UINT nId)
{
    // The picture and clear-all ids are picked out first, since the remaining ids are turned into
    // tool numbers by subtraction: id 32774 becomes tool 1. The command ids must therefore stay in
    // the same order as the tool numbers.
    if (nId == ID_TOOL_IMAGE)
    {
        SelectNextGalleryImage();
        // The path is read from the options after the gallery has been asked for its next picture.
        // An empty path arms nothing.
        if (!Options().m_strPictureFile.IsEmpty())
            ArmImageTool(Options().m_strPictureFile, TRUE);
    }
    else if (nId == ID_TOOL_CLEAR_ALL)
        ClearAll();
    else
        SelectDrawingTool(static_cast<int>(nId) - 32773);
    DisableTip();
}

void CSkelvinView::OnLineTool()
{
    SelectDrawingTool(DrawToolLine);
}

void CSkelvinView::OnRecognitionTool()
{
    SelectDrawingTool(DrawToolRecognition);
}

void CSkelvinView::OnInsertImage()
{
    // The buffer must start as an empty string, because the file dialog reads it as the initial
    // file name before writing the choice into it.
    WCHAR path[MAX_PATH] = L"";
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    // The filter is a list of label and pattern pairs separated by null characters. The written \0
    // at the end plus the literal's own terminator form the double null that ends the list.
    ofn.lpstrFilter = L"Pictures\0*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.ico;*.wmf;*.emf\0All files\0*.*\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // A zero result covers a cancelled dialog as well as an error, and both fall back to the pen.
    if (::GetOpenFileNameW(&ofn))
    {
        ArmImageTool(path, FALSE);
        // The dialog had the keyboard focus; the view needs it back for its one-key commands.
        SetFocus();
    }
    else
        SelectDrawingTool(DrawToolPen);
}

void CSkelvinView::OnEraser()
{
    if (!IsFrameVisible())
        return;
    SetInkLayerState(InkLayerOff);
    // Other code reads a nonzero create type as an armed drawing tool, so it is cleared here and
    // the eraser is known by the mouse state alone.
    m_tools.m_nCreateType = 0;
    m_input.m_nState = FO_STATE_ERASER;
    m_boardTools.ForgetSaved();
    m_boardTools.ShowCursor(FALSE);
    SetSystemCursor(IDC_ARROW);
}

void CSkelvinView::OnSelectTool()
{
    if (!IsFrameVisible())
        return;
    m_boardTools.ForgetSaved();
    EnterSelectMode();
    OnCmdSelect();
    // An empty screen page has nothing to select, so choosing the select tool there closes the
    // drawing instead.
    if (IsScreenPage() && !HasDrawings())
        OnDrawingClose();
}

void CSkelvinView::OnAutoPan()
{
    // Cleared before the test because both turning the pan tool on and turning it off must leave
    // no drawing tool armed.
    m_tools.m_nCreateType = 0;
    m_boardTools.ShowCursor(FALSE);
    // The command is a toggle: given again while panning is armed, it returns to select mode by
    // the same calls as the select tool.
    if (m_input.m_nState == FO_STATE_PAN_ARMED)
    {
        m_boardTools.ForgetSaved();
        EnterSelectMode();
        OnCmdSelect();
        return;
    }
    SetInkLayerState(InkLayerOff);
    m_input.m_nState = FO_STATE_PAN_ARMED;
    CFOMultiPageView::SetCursorById(28356);
}

void CSkelvinView::OnUpdateAutoPan(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsFrameVisible());
    pCmdUI->SetCheck(IsPanToolArmed());
}

void CSkelvinView::OnZoomRect()
{
    if (!IsFrameVisible())
    {
        g_pToolsLink->bDraw(DrawToolZoomRect, 0);
        return;
    }
    ZoomCommandPrelude();
    m_boardTools.ShowCursor(FALSE);
    // A second command while the zoom rectangle is armed cancels it and returns to idle. The
    // display mode chosen by the prelude is kept.
    if (m_input.m_nState == FO_STATE_ZOOM_ARMED)
    {
        m_tools.Disarm();
        m_input.m_nState = FO_STATE_IDLE;
        SetSystemCursor(IDC_ARROW);
        return;
    }
    m_input.m_nState = FO_STATE_ZOOM_ARMED;
    CFOMultiPageView::SetCursorById(28372);
}

void CSkelvinView::OnZoomIn()
{
    if (!IsFrameVisible())
        return;
    if (m_modes.Mode() == DisplayOverlay)
        bSwitchState(DisplayZoom, FALSE, 2);
    RunViewCommand(ID_ZOOM_IN);
}

void CSkelvinView::OnZoomOut()
{
    if (!IsFrameVisible())
        return;
    if (m_modes.Mode() == DisplayOverlay)
        bSwitchState(DisplayZoom, FALSE, 2);
    // On the screen page a step out from below 1.25 goes straight to 100 percent, so it does not
    // shrink below the monitor: 1.2 gives 100 percent, while 1.25 takes a normal step. Other pages
    // take the normal step at every scale.
    RunViewCommand(IsScreenPage() && GetZoomScale() < 1.25 ? ID_ZOOM100 : ID_ZOOM_OUT);
}

void CSkelvinView::OnZoom100()
{
    if (!IsFrameVisible())
        return;
    if (m_modes.Mode() == DisplayOverlay)
        bSwitchState(DisplayZoom, FALSE, 2);
    RunViewCommand(ID_ZOOM100);
}

void CSkelvinView::OnLineWidth(UINT nId)
{
    // Indexed by the distance from ID_WIDTH_TINY, so the first id gives 2, the next 4 and the
    // third 8. The index is not checked: the message map must send just these three consecutive
    // ids.
    static const int kWidths[] = {2, 4, 8};
    Options().m_nPenWidth = kWidths[nId - ID_WIDTH_TINY];
    ApplyPenSettings();
}

void CSkelvinView::OnColorCommand(UINT nId)
{
    // The table frees the colour order from the order of the ids. Its indices match the number
    // keys, where key 1 gives index 0 and key 8 gives index 7.
    static const struct { UINT id; int index; } kColours[] = {
        {ID_COLOR_RED, 0},   {ID_COLOR_ORANGE, 1}, {ID_COLOR_YELLOW, 2}, {ID_COLOR_GREEN, 3},
        {ID_COLOR_CYAN, 4},  {ID_COLOR_BLUE, 5},   {ID_COLOR_PURPLE, 6}, {ID_COLOR_BLACK, 7},
    };
    for (const auto& entry : kColours)
        if (entry.id == nId)
            SetPenColourIndex(entry.index);
    // Runs after the index is set, because SetPenColourIndex is what writes the new pen colour
    // into the options.
    ApplyPenSettings();
    SyncToolbar();
    DisableTip();
}

void CSkelvinView::OnPickColor()
{
    // Nothing chosen yet: the pen keeps its colour.
    const COLORREF picked = CColorMenuButton::GetColor(ID_PICK_COLOR);
    // A picked colour goes into the options without moving the colour index, so the next wheel or
    // arrow step continues from the last table colour.
    if (picked != CLR_INVALID)
        Options().m_clrPen = picked;
    ApplyPenSettings();
    SyncToolbar();
    ApplyColorToSelection();
}

void CSkelvinView::OnShortcutKeys()
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    CCoreVantor::GetInstance().ShowBalloon(BalloonScreenDrawingKeys, cursor.x, cursor.y, TRUE, m_hWnd, 0);
    DisableTip();
}

void CSkelvinView::OnPageSize()
{
    // The screen page always covers the working monitor: it has no size of
    // its own to choose.
    if (!m_pModel || IsScreenPage())
        return;
    // Just the width and height are offered for change; the new canvas starts at 0,0 whatever
    // corner the old one had.
    const CRect canvas = m_pModel->GetCanvasRect();
    CDlgResizeCanvas dialog(this);
    dialog.m_nWidth = canvas.Width();
    dialog.m_nHeight = canvas.Height();
    if (dialog.DoModal() != IDOK)
        return;
    m_pModel->SetCanvasRect(CRect(0, 0, dialog.m_nWidth, dialog.m_nHeight));
    UpdateScrollLayout();
    // Confirming the dialog marks the document as changed even if both sizes are the same as
    // before.
    m_pModel->SetModifiedFlag(TRUE);
}

void CSkelvinView::OnUpdateSaveToBoard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_modes.Mode() != DisplayHidden && IsScreenPage());
}

void CSkelvinView::OnUpdateExport(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsFrameVisible());
}

// --- text format of the selection ---

void CSkelvinView::ChangeSelectionProperty(const FO_VALUE& value, int nPropId)
{
    // Callers may pass a value without checking the selection; with no model or nothing selected
    // the call has no effect.
    if (!m_pModel || GetSelection().IsEmpty())
        return;
    m_pModel->ChangeShapesProperty(GetSelection(), value, nPropId);
}

void CSkelvinView::OnBold()
{
    CFODrawShape* pFirst = GetFirstSelectedShape();
    if (!pFirst || !m_pModel)
        return;
    FO_VALUE value;
    // The first selected shape decides for the whole selection. With weights 400 and 700, both
    // become 700; the next press finds 700 first and sets both to 500, which OnUpdateBold shows as
    // not bold.
    FOSetIntValue(value, m_pModel->GetShapePropValue(pFirst, P_ID_FONT_WEIGHT).m_nValue > 699 ? 500 : 700);
    ChangeSelectionProperty(value, P_ID_FONT_WEIGHT);
}

// Italic and underline turn to the opposite of the first selected shape's.
void CSkelvinView::ToggleSelectionFlag(int nPropId)
{
    // As with bold, a mixed selection ends up uniform, since one value worked out from the first
    // shape is given to all.
    CFODrawShape* pFirst = GetFirstSelectedShape();
    if (!pFirst || !m_pModel)
        return;
    FO_VALUE value;
    FOSetBoolValue(value, !m_pModel->GetShapePropValue(pFirst, nPropId).m_bValue);
    ChangeSelectionProperty(value, nPropId);
}

void CSkelvinView::OnItalic()
{
    ToggleSelectionFlag(P_ID_ITALIC);
}

void CSkelvinView::OnUnderline()
{
    ToggleSelectionFlag(P_ID_UNDERLINE);
}

void CSkelvinView::OnAlign(UINT nId)
{
    FO_VALUE value;
    // The alignment value is the distance from ID_ALIGN_LEFT, so left is 0 and the next id 1.
    // OnUpdateAlign uses the same sum, and both depend on the ids staying consecutive.
    FOSetIntValue(value, static_cast<int>(nId - ID_ALIGN_LEFT));
    ChangeSelectionProperty(value, P_ID_TEXT_HORZ_ALIGN);
}

void CSkelvinView::OnUpdateBold(CCmdUI* pCmdUI)
{
    CFODrawShape* pFirst = GetFirstSelectedShape();
    // The tests run left to right, so with no selection or no model the property is not read and
    // the button shows unchecked.
    pCmdUI->SetCheck(pFirst && m_pModel && m_pModel->GetShapePropValue(pFirst, P_ID_FONT_WEIGHT).m_nValue >= 700);
}

void CSkelvinView::OnUpdateItalic(CCmdUI* pCmdUI)
{
    CheckSelectionFlag(pCmdUI, P_ID_ITALIC);
}

void CSkelvinView::OnUpdateUnderline(CCmdUI* pCmdUI)
{
    CheckSelectionFlag(pCmdUI, P_ID_UNDERLINE);
}

void CSkelvinView::CheckSelectionFlag(CCmdUI* pCmdUI, int nPropId)
{
    CFODrawShape* pFirst = GetFirstSelectedShape();
    pCmdUI->SetCheck(pFirst && m_pModel && m_pModel->GetShapePropValue(pFirst, nPropId).m_bValue);
}

void CSkelvinView::OnUpdateAlign(CCmdUI* pCmdUI)
{
    CFODrawShape* pFirst = GetFirstSelectedShape();
    // The handler serves every align button: each compares its own id's offset with the first
    // shape's value, so just the matching one is checked.
    pCmdUI->SetCheck(pFirst && m_pModel &&
                     m_pModel->GetShapePropValue(pFirst, P_ID_TEXT_HORZ_ALIGN).m_nValue ==
                         static_cast<int>(pCmdUI->m_nID - ID_ALIGN_LEFT));
}
