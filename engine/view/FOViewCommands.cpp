// The view's commands: what each editing, arrangement, page, zoom and
// tool command does, the Undo and Redo item texts and the status panes,
// the Ctrl shortcuts the view turns into commands, the context menu and
// the colours a colour picker starts from. Commands that change the page
// run the view's edit operations, each one undoable step; the page's
// notification then picks the new selection and repaints. When each
// command is enabled and checked is CFOViewCommandTable's to say.
#include "engine/view/FOViewCommands.h"

#include "engine/model/FOAlignActions.h"
#include "engine/model/FOBaseAction.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOMenuCmdUI.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/model/FOOrderActions.h"
#include "engine/res/EngineRes.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/ui/FOFileDialog.h"
#include "engine/ui/FOFileExportDialog.h"
#include "engine/view/FODrawView.h"
#include "foundation/UiLanguage.h"
#include "framework/CmdUI.h"

#include <commdlg.h>

namespace {
// Ties an align command's id to the alignment kind passed to AlignBy. RunViewCommand searches this
// table before its switch, so the ids here need no case there.
struct AlignCommand
{
    UINT nId;
    int nKind;
};
const AlignCommand kAligns[] = {{FO_CMD_ALIGN_LEFT, FO_ALIGN_LEFT},     {FO_CMD_ALIGN_RIGHT, FO_ALIGN_RIGHT},
                                {FO_CMD_ALIGN_TOP, FO_ALIGN_TOP},       {FO_CMD_ALIGN_BOTTOM, FO_ALIGN_BOTTOM},
                                {FO_CMD_ALIGN_CENTER, FO_ALIGN_CENTER}, {FO_CMD_ALIGN_MIDDLE, FO_ALIGN_MIDDLE}};

// Ties a fixed zoom command to its percentage. The table of enabling rules has a matching ZoomIs
// row for each, so a new entry here needs a row there to get its check mark.
struct ZoomCommand
{
    UINT nId;
    int nPercent;
};
const ZoomCommand kZooms[] = {{FO_CMD_ZOOM_50, 50},   {FO_CMD_ZOOM_75, 75},   {FO_CMD_ZOOM_100, 100},
                              {FO_CMD_ZOOM_150, 150}, {FO_CMD_ZOOM_200, 200}};

// Arrangement commands that run one layout, order, flip or rotate edit over
// the selection, with the count of the edit's selection filter they need.
enum ArrangeKind
{
    kSameSize,
    kSpacing,
    kOrder,
    kFlip,
    kRotate,
};

// One arrangement command; kind selects the branch in RunArrangeCommand that reads the argument.
struct ArrangeCommand
{
    UINT nId;
    ArrangeKind kind;
    // Its meaning depends on kind: a same-size, spacing or order constant; for a flip, 0 for
    // across and 1 for down; for a rotation, the signed turn, negative to the left.
    int nArg;
    int nMinimum;
};
const ArrangeCommand kArranges[] = {
    {FO_CMD_SAME_WIDTH, kSameSize, FO_SAME_WIDTH, 2},
    {FO_CMD_SAME_HEIGHT, kSameSize, FO_SAME_HEIGHT, 2},
    {FO_CMD_SAME_SIZE, kSameSize, FO_SAME_SIZE, 2},
    {FO_CMD_SPACE_ACROSS, kSpacing, FO_SPACING_ACROSS, 3},
    {FO_CMD_SPACE_DOWN, kSpacing, FO_SPACING_DOWN, 3},
    {FO_CMD_BRING_TO_FRONT, kOrder, FO_ORDER_BRING_TO_FRONT, 1},
    {FO_CMD_BRING_FORWARD, kOrder, FO_ORDER_BRING_FORWARD, 1},
    {FO_CMD_SEND_TO_BACK, kOrder, FO_ORDER_SEND_TO_BACK, 1},
    {FO_CMD_SEND_BACKWARD, kOrder, FO_ORDER_SEND_BACKWARD, 1},
    {FO_CMD_FLIP_ACROSS, kFlip, 0, 1},
    {FO_CMD_FLIP_DOWN, kFlip, 1, 1},
    {FO_CMD_ROTATE_LEFT, kRotate, -900, 1},
    {FO_CMD_ROTATE_RIGHT, kRotate, 900, 1},
};

// RunViewCommand also uses this as the test for an arrangement command, so adding a row to
// kArranges is enough to route its id to RunArrangeCommand.
const ArrangeCommand* FindArrange(UINT nId)
{
    for (const ArrangeCommand& a : kArranges)
        if (a.nId == nId)
            return &a;
    return nullptr;
}

// How many selected shapes one of the view's selection filters lets through.
int CountOf(const CFODrawView& view, void (CFODrawView::*pfnCollect)(CFOCompList&) const)
{
    // The filters fill a list rather than return a number, so a temporary list is filled and
    // dropped just for its count.
    CFOCompList list;
    (view.*pfnCollect)(list);
    return list.GetCount();
}

// Falls back to the given English text when the string resource cannot be loaded, so a menu item
// or dialog title is not left blank.
CString LoadText(UINT nId, LPCWSTR lpszDefault)
{
    CString str;
    if (!str.LoadString(nId))
        str = lpszDefault;
    return str;
}
}

// "&Undo Move Shape\tCtrl+Z": the caption, a space and the top action's
// description (a space when the stack is empty), with the shortcut after
// the caption's own tab part when it has one.
CString FOUndoItemText(const CString& strCaption, const CFOBaseAction* pTop, LPCWSTR lpszShortcut)
{
    CString strSuffix(L" ");
    if (pTop)
        pTop->GetDescription(strSuffix);
    strSuffix += lpszShortcut;
    // In a menu item the text after a tab is drawn in the shortcut column, so the description has
    // to go in before the caption's first tab.
    const int nTab = strCaption.Find(L'\t');
    if (nTab < 0)
        return strCaption + L" " + strSuffix;
    return strCaption.Left(nTab) + L" " + strSuffix + strCaption.Mid(nTab);
}

// Stops at the first shape that counts as visible. It feeds the enabling of Select All.
BOOL CFOViewCommands::HasVisibleShape() const
{
    if (!m_view.m_pModel)
        return FALSE;
    for (POSITION pos = m_view.m_pModel->GetShapes().GetHeadPosition(); pos;)
    {
        // GetNext returns the shape at pos and moves pos on, so it must be called once per turn. A
        // shape without a property record counts as visible.
        const CFOCompProperties* pRecord = m_view.m_pModel->GetShapes().GetNext(pos)->ReadDefaultProperty();
        if (!pRecord || pRecord->IsVisible())
            return TRUE;
    }
    return FALSE;
}

// Called before the other zoom commands run, so that choosing a zoom ends a pending zoom
// rectangle. In any other state it returns at once, leaving an armed drawing tool or the rotate
// mode as it was.
void CFOViewCommands::LeaveZoomRectState()
{
    if (m_view.m_input.m_nState != FO_STATE_ZOOM_ARMED)
        return;
    m_view.m_input.m_nState = FO_STATE_IDLE;
    m_view.m_tools.Disarm();
    m_view.SetSystemCursor(IDC_ARROW);
}

// Same-size and spacing edits are handed to the view's edit object, which gets no list from here;
// the order, flip and rotate edits get a list collected here and go through the view's own Do
// methods.
void CFOViewCommands::RunArrangeCommand(UINT nId)
{
    const ArrangeCommand* pArrange = FindArrange(nId);
    if (!pArrange || !m_view.IsDesignMode())
        return;
    // A list of its own, because the page's notification may pick a new selection while the edit
    // is still working through the shapes.
    CFOCompList shapes;
    switch (pArrange->kind)
    {
    case kSameSize:
        m_view.m_edits.SameSizeBy(pArrange->nArg);
        break;
    case kSpacing:
        m_view.m_edits.SpaceBy(pArrange->nArg);
        break;
    case kOrder:
    {
        // Ordering takes the whole selection, without a filter, in line with its enabling rule,
        // which asks just for a selected shape.
        shapes.AddTailList(&m_view.m_selection);
        // Skips the edit for a lone shape that is already at its end, so that no step without
        // effect is made. With several shapes the edit runs whatever their places.
        if (shapes.GetCount() == 1 &&
            OrderLeavesInPlace(pArrange->nArg,
                               m_view.m_pModel->GetShapeIndex(static_cast<CFODrawShape*>(shapes.GetHead())),
                               m_view.m_pModel->GetShapeCount()))
            return;
        m_view.DoOrderShapes(shapes, pArrange->nArg);
        break;
    }
    case kFlip:
        // The flip is a scale by -1 on one axis: argument 0 gives factors (-1, 1), a mirror from
        // left to right, and 1 gives (1, -1), a mirror from top to bottom.
        m_view.CollectResizableSelection(shapes);
        m_view.DoScaleShapes(shapes, pArrange->nArg == 0 ? -1.0 : 1.0, pArrange->nArg == 0 ? 1.0 : -1.0, 8);
        break;
    case kRotate:
        m_view.CollectRotatableSelection(shapes);
        m_view.DoRotateShapes(shapes, pArrange->nArg);
        break;
    }
}

// Each undone or redone action repaints what it changed, all of them
// rendered once; only a step whose actions said nothing repaints the view.
void CFOViewCommands::UndoOrRedo(BOOL bUndo)
{
    {
        // Lives to the end of the inner block, so the gathered repaint is over before the focus is
        // set below.
        const CFODrawView::CRepaintBatch batch(m_view);
        // Remembers the count of changes shown so far; if it is the same after the step, no action
        // reported a change and the whole view has to be redrawn.
        const int nShown = m_view.m_modelChanges.GetChangesShown();
        if (bUndo)
            m_view.m_pModel->Undo();
        else
            m_view.m_pModel->Redo();
        if (bUndo && m_view.m_textEdit.GetEditShape())
            m_view.EndTextEdit();
        if (m_view.m_modelChanges.GetChangesShown() == nShown)
            m_view.RedrawBackBuffer();
    }
    ::SetFocus(m_view.m_hWnd);
}

// UpdateViewCommand reaches this through the view's method of the same name. The casts match the
// %d conversions, since a variadic call does not convert its arguments. The point (12, 34) becomes
// " 12, 34", with a leading space that the size text lacks.
void CFOViewCommands::FormatPositionText(CString& str, const CPoint& pt) const
{
    str.Format(L" %d, %d", static_cast<int>(pt.x), static_cast<int>(pt.y));
}

void CFOViewCommands::FormatSizeText(CString& str, const CSize& size) const
{
    str.Format(L"%d, %d", static_cast<int>(size.cx), static_cast<int>(size.cy));
}

// What the position and size panes show: the selection's rectangle, or the
// form's size handle, or the form at (0, 0). FALSE when there is nothing.
BOOL CFOViewCommands::GetStatusRect(CRect& rc) const
{
    // The selection comes first, so the form's own figures appear in the panes just when no shape
    // is selected.
    if (m_view.m_selection.GetCount() == 1)
    {
        rc = static_cast<CFODrawShape*>(m_view.m_selection.GetHead())->GetPositionRect();
        return TRUE;
    }
    if (m_view.m_selection.GetCount() > 1)
    {
        rc = m_view.GetSelectionBoundsEx();
        return TRUE;
    }
    if (m_view.m_pModel && m_view.m_hitTest.IsFormSizeHandleShown())
    {
        CFODrawShape* pHandle = m_view.m_pModel->GetOutlineShape();
        // The one case that returns FALSE; the caller then sets an empty text in the pane.
        if (!pHandle)
            return FALSE;
        rc = pHandle->GetPositionRect();
        // When the handle's position lies beyond -1000 on both axes, the bounds of its points are
        // used instead. A position of (-2000, -2000) is replaced; (-2000, 50) is kept.
        if (rc.left < -1000 && rc.top < -1000)
            rc = pHandle->GetPointsBoundRect();
        return TRUE;
    }
    const CRect rcForm = m_view.GetFormRect();
    // Moved to the origin, so the position pane reads 0, 0 and the size pane gets the form's width
    // and height wherever the form lies.
    rc.SetRect(0, 0, rcForm.Width(), rcForm.Height());
    return TRUE;
}

void CFOViewCommands::ExportDialog()
{
    CFOFileExportDialog dlg(LoadText(28183, L"Export"), L"Bitmap File (*.bmp)|Dib File (*.dib)|Meta File (*.emf)",
                            L"*.bmp", &m_view);
    if (dlg.DoModal() == IDOK)
    {
        // The wait cursor goes up after the dialog has closed and covers just the export, whose
        // format follows from the extension of the chosen path.
        m_view.BeginWaitCursor();
        m_view.ExportToPath(dlg.GetPathName());
        m_view.EndWaitCursor();
    }
}

// The view's commands live in two places, the rule table and the tool table. OnCmdMsg asks here
// before it updates or runs an id.
BOOL CFOViewCommands::IsViewCommand(UINT nId) const
{
    return CFOViewCommandTable::Has(nId) || CFOViewTools::IsToolCommand(nId);
}

// What the command table's rules read of the view.
FOViewCommandState CFOViewCommands::GetCommandState() const
{
    // Built anew for each item updated. Every read of the model is guarded, so a view without a
    // page gives zero counts and switches that are off rather than a crash.
    FOViewCommandState s;
    s.bDesign = m_view.m_pModel && m_view.IsDesignMode();
    s.nShapes = m_view.m_pModel ? m_view.m_pModel->GetShapeCount() : 0;
    s.bHasVisibleShape = HasVisibleShape();
    s.nSelected = m_view.m_selection.GetCount();
    // Each filter is run on its own because a shape may pass several or none of them; the counts
    // need not add up to the number selected.
    s.nMovable = CountOf(m_view, &CFODrawView::CollectMovableSelection);
    s.nResizable = CountOf(m_view, &CFODrawView::CollectResizableSelection);
    s.nRotatable = CountOf(m_view, &CFODrawView::CollectRotatableSelection);
    s.nCopyable = CountOf(m_view, &CFODrawView::CollectCopyableSelection);
    s.nDeletable = CountOf(m_view, &CFODrawView::CollectDeletableSelection);
    for (POSITION pos = m_view.m_selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(m_view.m_selection.GetNext(pos));
        const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
        // A shape without a record counts as unlocked, and the lack of a record does not bar it
        // from free rotation either.
        if (pRecord && pRecord->IsLocked())
            ++s.nLocked;
        // One shape that is no line, can rotate and is neither locked nor barred from rotating is
        // enough. The flag is not cleared again by later shapes that fail the test.
        if (!m_view.IsLineShape(pShape) && pShape->IsRotatable() && !(pRecord && (pRecord->IsLocked() || pRecord->IsNoRotate())))
            s.bFreelyRotatable = TRUE;
    }
    // May be null with nothing selected. The cast then gives null, and the count test two lines on
    // keeps OffersEditPoints from being called with it.
    CFODrawShape* pFirst = m_view.GetFirstSelectedShape();
    s.bGroupFirst = dynamic_cast<CFOGroupShape*>(pFirst) != nullptr;
    s.bOffersEditPoints = s.nSelected == 1 && CFOViewHitTest::OffersEditPoints(pFirst, m_view.m_selection.m_bEditPoints);
    s.bCanPaste = m_view.CanPaste();
    s.bCanUndo = m_view.m_pModel && m_view.m_pModel->PeekUndo() != nullptr;
    s.bCanRedo = m_view.m_pModel && m_view.m_pModel->PeekRedo() != nullptr;
    // Null without a page, which leaves the grid, margin and snap marks off.
    const CFOFormProperties* pForm = m_view.m_pModel ? m_view.m_pModel->GetFormProperties() : nullptr;
    s.bTabOrder = m_view.m_selection.m_bTabOrderMode;
    s.bGrid = pForm && pForm->IsGridVisible();
    s.bMargin = pForm && pForm->IsMarginLines();
    s.bSnapToGrid = pForm && pForm->IsSnapToGrid();
    s.bPorts = m_view.m_pModel && m_view.m_pModel->GetShowPorts();
    s.bGlue = m_view.m_tools.m_bSnapToSpots;
    s.bEditPoints = m_view.m_selection.m_bEditPoints;
    s.bRotateMode = m_view.m_input.m_nState == FO_STATE_ROTATE_IDLE;
    s.bZoomRectArmed = m_view.m_input.m_nState == FO_STATE_ZOOM_ARMED;
    // Three consecutive state values count as panning, so the check mark stays on through all of
    // them; the values after FO_STATE_PAN_ARMED must keep their order.
    s.bPanArmed = m_view.m_input.m_nState >= FO_STATE_PAN_ARMED && m_view.m_input.m_nState <= FO_STATE_PAN_ARMED + 2;
    s.bIdle = m_view.m_input.m_nState == FO_STATE_IDLE;
    s.nCreateType = m_view.m_tools.m_nCreateType;
    s.dZoom = m_view.GetZoomScale();
    s.dMinZoom = CFODrawView::MinZoom();
    s.dMaxZoom = CFODrawView::MaxZoom();
    return s;
}

void CFOViewCommands::UpdateViewCommand(CCmdUI* pCmdUI)
{
    const UINT nId = pCmdUI->m_nID;
    // The panes show text alone, so they are served before the snapshot is built.
    if (nId == FO_CMD_POSITION_PANE || nId == FO_CMD_SIZE_PANE)
    {
        CRect rc;
        CString str;
        if (GetStatusRect(rc))
        {
            if (nId == FO_CMD_POSITION_PANE)
                m_view.FormatPositionText(str, rc.TopLeft());
            else
                m_view.FormatSizeText(str, CSize(rc.Width(), rc.Height()));
        }
        // Set even when no rectangle was found, so that an old text does not stay in the pane.
        pCmdUI->SetText(str);
        return;
    }
    // Enabling and check marks are worked out from this one snapshot, so both describe the same
    // moment.
    const FOViewCommandState state = GetCommandState();
    FOViewCommandUI ui;
    if (!CFOViewCommandTable::Update(nId, state, ui))
    {
        // The tools of the tool table.
        pCmdUI->Enable(state.bDesign);
        pCmdUI->SetCheck(m_view.IsToolCommandChecked(nId));
        return;
    }
    // bDesign is true just when there is a model, which is what makes the unguarded m_pModel calls
    // below valid. Outside design mode the items keep the text they have.
    if ((nId == FO_CMD_EDIT_UNDO || nId == FO_CMD_EDIT_REDO) && state.bDesign)
    {
        const BOOL bUndo = nId == FO_CMD_EDIT_UNDO;
        const CFOBaseAction* pTop = bUndo ? m_view.m_pModel->PeekUndo() : m_view.m_pModel->PeekRedo();
        const CString strCaption = bUndo ? LoadText(28195, L"&Undo") : LoadText(28196, L"&Redo");
        pCmdUI->SetText(FOUndoItemText(strCaption, pTop, bUndo ? L"\tCtrl+Z" : L"\tCtrl+Y"));
    }
    // Enable and SetCheck are called just for the rules the row has. Design Mode, for one, gets a
    // check mark but no enabling from here.
    if (ui.bHasEnable)
        pCmdUI->Enable(ui.bEnable);
    if (ui.bHasCheck)
        pCmdUI->SetCheck(ui.bCheck);
}

// The result says whether the id was recognised, not whether anything changed: an align command
// outside design mode does nothing yet returns TRUE, which ends its routing. The commands test
// their own conditions again, because a shortcut posts the id without looking at the menu item's
// enabling.
BOOL CFOViewCommands::RunViewCommand(UINT nId)
{
    if (!m_view.m_pModel)
        return FALSE;
    for (const AlignCommand& a : kAligns)
        if (a.nId == nId)
        {
            if (m_view.IsDesignMode())
                m_view.m_edits.AlignBy(a.nKind);
            return TRUE;
        }
    for (const ZoomCommand& z : kZooms)
        if (z.nId == nId)
        {
            // Before the zoom is set, so the view does not stay armed for a zoom rectangle.
            LeaveZoomRectState();
            m_view.SetZoomPercent(z.nPercent, TRUE);
            return TRUE;
        }
    if (FindArrange(nId))
    {
        RunArrangeCommand(nId);
        return TRUE;
    }
    // May be null; the grid, margin and snap cases test it and then do nothing.
    CFOFormProperties* pForm = m_view.m_pModel->GetFormProperties();
    switch (nId)
    {
    case FO_CMD_LOCK:
    case FO_CMD_UNLOCK:
        if (m_view.IsDesignMode() && !m_view.m_selection.IsEmpty())
        {
            CFOMultiShapePropAction* pAction = new CFOMultiShapePropAction(m_view.m_pModel);
            // One action covers the whole selection, so a single undo restores every shape. The
            // comparison supplies the new value: TRUE for Lock, FALSE for Unlock.
            pAction->AddShapesBoolProperty(m_view.m_selection, nId == FO_CMD_LOCK, P_ID_LOCKED);
            m_view.m_edits.Execute(pAction);
        }
        break;
    case FO_CMD_UNGROUP:
        // The first selected shape decides, as in the enabling rule: with a group selected behind
        // a plain shape nothing is ungrouped.
        if (m_view.IsDesignMode() && dynamic_cast<CFOGroupShape*>(m_view.GetFirstSelectedShape()))
        {
            // Every selected group, as one step.
            CFOCompList shapes;
            shapes.AddTailList(&m_view.m_selection);
            m_view.DoUngroupShapes(shapes);
        }
        break;
    case FO_CMD_CENTER_ACROSS:
    case FO_CMD_CENTER_DOWN:
    {
        // The movable selection centred in the form on one axis.
        if (!m_view.IsDesignMode() || CountOf(m_view, &CFODrawView::CollectMovableSelection) < 2)
            break;
        if (nId == FO_CMD_CENTER_ACROSS)
            m_view.CenterHorizontallyIn(m_view.GetFormRect());
        else
            m_view.CenterVerticallyIn(m_view.GetFormRect());
        break;
    }
    case FO_CMD_EXPORT: m_view.ExportDialog(); break;
    case FO_CMD_SAVE_SELECTED:
    {
        CFOFileExportDialog dlg(LoadText(28183, L"Export"), LoadText(28188, L"Selected Shapes (*.sid)"),
                                LoadText(28189, L"*.sid"), &m_view);
        // The selection is tested first, so the dialog does not open when there is nothing to
        // save.
        if (!m_view.m_selection.IsEmpty() && dlg.DoModal() == IDOK)
        {
            CFOCompList list;
            list.AddTailList(&m_view.m_selection);
            m_view.SaveSelectionToFile(dlg.GetPathName(), list);
        }
        break;
    }
    case FO_CMD_APPEND_SHAPES:
    {
        CString strPath;
        if (FOFileDialog(m_view.m_hWnd, LoadText(28194, L"Append Shapes (*.sid)|*.sid|"), FALSE,
                         OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, strPath, L"sid"))
        {
            // Filled by the loader and passed on only after a complete read, so a damaged file
            // adds no shapes to the page.
            CFOCompList list;
            if (m_view.LoadShapesFromFile(strPath, list))
                m_view.AddShapesAt(m_view.m_transfer.GetPasteOffset(), list);
        }
        break;
    }
    case FO_CMD_GROUP:
        if (m_view.IsDesignMode() && m_view.m_selection.GetCount() > 1)
        {
            CFOCompList shapes;
            shapes.AddTailList(&m_view.m_selection);
            m_view.DoGroupShapes(shapes);
        }
        break;
    case FO_CMD_ROTATE_MODE:
        // A toggle. Leaving the mode also disarms the tool, so the next click starts from the idle
        // state; the redraw follows in both directions.
        if (m_view.m_input.m_nState == FO_STATE_ROTATE_IDLE)
        {
            m_view.m_input.m_nState = FO_STATE_IDLE;
            m_view.m_tools.Disarm();
        }
        else
            m_view.m_input.m_nState = FO_STATE_ROTATE_IDLE;
        m_view.SetSystemCursor(IDC_ARROW);
        m_view.RedrawBackBuffer();
        break;
    case FO_CMD_EDIT_SELECT_ALL:
        if (m_view.IsDesignMode())
            m_view.SelectAll();
        break;
    case FO_CMD_EDIT_COPY: m_view.OnEditCopy(); break;
    case FO_CMD_EDIT_CUT: m_view.OnEditCut(); break;
    case FO_CMD_EDIT_PASTE: m_view.OnEditPaste(); break;
    case FO_CMD_EDIT_DELETE:
        // While a text is being edited, Delete clears the text selected in the editor and leaves
        // the shapes alone.
        if (m_view.m_textEdit.GetEditShape())
            m_view.m_clipboard.SendEditMessage(WM_CLEAR);
        else if (m_view.IsDesignMode())
        {
            CFOCompList shapes;
            // The filter leaves out the shapes that may not be deleted, so a mixed selection loses
            // just the others.
            m_view.CollectDeletableSelection(shapes);
            m_view.DoRemoveShapes(shapes);
        }
        break;
    case FO_CMD_EDIT_CLEAR_ALL:
        if (m_view.IsDesignMode() && m_view.m_pModel->GetShapeCount() > 0)
        {
            // The page's own undoable removal of everything: protections
            // guard the selection's edits, not clearing the page.
            m_view.DeselectAll();
            // Comes after DeselectAll, so the selection does not go on holding shapes that have
            // left the page.
            m_view.m_pModel->DeleteAllShapes();
        }
        break;
    case FO_CMD_EDIT_UNDO:
        if (m_view.m_textEdit.GetEditShape())
        {
            // The open editor's own undo, and nothing else.
            m_view.m_clipboard.SendEditMessage(EM_UNDO);
            break;
        }
        UndoOrRedo(TRUE);
        break;
    case FO_CMD_EDIT_REDO:
        UndoOrRedo(FALSE);
        break;
    case FO_CMD_TAB_ORDER:
        m_view.SetTabOrderMode(!m_view.m_selection.m_bTabOrderMode);
        m_view.RedrawBackBuffer();
        break;
    case FO_CMD_GRID:
    case FO_CMD_MARGIN:
        // These switches are set straight on the form and no action is run, so the code itself
        // marks the page as modified and tells its observers before redrawing.
        if (pForm)
        {
            if (nId == FO_CMD_GRID)
                pForm->SetGridVisible(!pForm->IsGridVisible());
            else
                pForm->SetMarginLines(!pForm->IsMarginLines());
            m_view.m_pModel->SetModifiedFlag();
            m_view.m_pModel->NotifyObservers(1000, nullptr);
            m_view.RedrawBackBuffer();
        }
        break;
    case FO_CMD_SNAP_TO_GRID:
        if (pForm)
            pForm->SetSnapToGrid(!pForm->IsSnapToGrid());
        break;
    case FO_CMD_PORTS:
        m_view.m_pModel->SetShowPorts(!m_view.m_pModel->GetShowPorts());
        m_view.RedrawBackBuffer();
        break;
    case FO_CMD_GLUE: m_view.m_tools.m_bSnapToSpots = !m_view.m_tools.m_bSnapToSpots; break;
    case FO_CMD_DESIGN_MODE:
    {
        // An open text edit is ended while the old mode still holds; the new mode is worked out
        // after that.
        m_view.EndTextEdit();
        const BOOL bDesign = !m_view.IsDesignMode();
        m_view.m_pModel->SetDesignMode(bDesign);
        m_view.m_mouse.SetRunShape(nullptr);
        m_view.m_pModel->NotifyObservers(1000, nullptr);
        // On leaving design mode, the armed tool's type and the input state are cleared, so a
        // half-chosen tool cannot act on a page that is now running.
        if (!bDesign)
        {
            m_view.m_tools.m_nCreateType = 0;
            m_view.m_input.m_nState = FO_STATE_IDLE;
            m_view.SetSystemCursor(IDC_ARROW);
        }
        m_view.RedrawBackBuffer();
        break;
    }
    case FO_CMD_ZOOM_IN: LeaveZoomRectState(); m_view.ZoomIn(); break;
    case FO_CMD_ZOOM_OUT: LeaveZoomRectState(); m_view.ZoomOut(); break;
    case FO_CMD_ZOOM_WHOLE_PAGE: LeaveZoomRectState(); m_view.ZoomWholePage(); break;
    case FO_CMD_ZOOM_PAGE_WIDTH: LeaveZoomRectState(); m_view.ZoomPageWidth(); break;
    case FO_CMD_ZOOM_PAGE_HEIGHT: LeaveZoomRectState(); m_view.ZoomPageHeight(); break;
    case FO_CMD_ZOOM_SELECTION: LeaveZoomRectState(); m_view.ZoomToSelection(); break;
    case FO_CMD_ZOOM_RECT:
        // Choosing the command again cancels it. Arming just sets the state and the cursor; the
        // rectangle itself is drawn later with the mouse.
        if (m_view.m_input.m_nState == FO_STATE_ZOOM_ARMED)
        {
            m_view.m_input.m_nState = FO_STATE_IDLE;
            m_view.SetSystemCursor(IDC_ARROW);
        }
        else
        {
            m_view.m_input.m_nState = FO_STATE_ZOOM_ARMED;
            m_view.SetCursorById(28372);
        }
        break;
    case FO_CMD_PAN:
        // Also a toggle: a second choice in the armed state returns to idle and the arrow cursor.
        if (m_view.m_input.m_nState == FO_STATE_PAN_ARMED)
        {
            m_view.m_input.m_nState = FO_STATE_IDLE;
            m_view.m_tools.Disarm();
            m_view.SetSystemCursor(IDC_ARROW);
        }
        else
        {
            m_view.m_input.m_nState = FO_STATE_PAN_ARMED;
            m_view.SetCursorById(28356);
        }
        break;
    case FO_CMD_NUDGE_LEFT:
    case FO_CMD_NUDGE_RIGHT:
    case FO_CMD_NUDGE_UP:
    case FO_CMD_NUDGE_DOWN:
    {
        if (!m_view.IsDesignMode())
            break;
        // GetKeyState is negative while the key is held, so Shift picks the larger step.
        const CSize step = NudgeOffset(nId, ::GetKeyState(VK_SHIFT) < 0);
        const int dx = step.cx, dy = step.cy;
        CFOCompList shapes;
        m_view.CollectMovableSelection(shapes);
        // The shapes move together or not at all: if the step would take them outside the page,
        // none of them moves, which keeps their distances.
        if (m_view.AreShapesInsidePage(shapes, dx, dy))
            m_view.DoMoveShapes(shapes, dx, dy);
        break;
    }
    case FO_CMD_EDIT_POINTS:
        m_view.m_selection.m_bEditPoints = !m_view.m_selection.m_bEditPoints;
        // The selected shapes alone are repainted, as the switch changes how the selection is
        // shown and not the shapes themselves.
        m_view.InvalidateShapes(m_view.m_selection);
        break;
    // An id without a case goes back as unhandled, and OnCmdMsg passes that result on.
    default:
        return FALSE;
    }
    return TRUE;
}

// The order of the steps sets who wins. Property commands come first; updates of the view's
// commands are answered before the base class sees them; but a command to run is offered to the
// base class first, so a message map handler for the id takes it before RunViewCommand.
BOOL CFOViewCommands::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_view.m_properties.OnPropertyCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI && IsViewCommand(nID) && pExtra)
    {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // The item has been answered in full, so the framework need not ask further targets.
        pCmdUI->m_bContinueRouting = FALSE;
        m_view.UpdateViewCommand(pCmdUI);
        return TRUE;
    }
    // The qualified name calls the base class version directly; an ordinary call would go to the
    // view's own override.
    if (m_view.CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // With pHandlerInfo set, the framework is asking who would handle the command, not for it to
    // be run, so nothing is run in that case.
    if (nCode == CN_COMMAND && !pHandlerInfo && IsViewCommand(nID))
        return m_view.RunViewCommand(nID);
    return FALSE;
}

// Ctrl with a letter, and Alt+Backspace, become the view's commands before
// any accelerator table sees them.
UINT CFOViewCommands::ShortcutCommand(UINT nMessage, WPARAM nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift)
{
    // Letter keys arrive as their capital ASCII codes, whatever the state of Shift. Shift is not
    // looked at here, so Ctrl+Shift+Z also means Undo.
    if (nMessage == WM_KEYDOWN && bCtrl)
    {
        switch (nKey)
        {
        case 'A': return FO_CMD_EDIT_SELECT_ALL;
        case 'C': return FO_CMD_EDIT_COPY;
        case 'D': return FO_CMD_TAB_ORDER;
        case 'V': return FO_CMD_EDIT_PASTE;
        case 'X': return FO_CMD_EDIT_CUT;
        case 'Y': return FO_CMD_EDIT_REDO;
        case 'Z': return FO_CMD_EDIT_UNDO;
        default: break;
        }
    }
    // Windows reports a key pressed with Alt as WM_SYSKEYDOWN, so this pair cannot be caught
    // above. Adding Shift turns Undo into Redo.
    if (nMessage == WM_SYSKEYDOWN && nKey == VK_BACK && bAlt)
        return bShift ? FO_CMD_EDIT_REDO : FO_CMD_EDIT_UNDO;
    // Zero means no shortcut, and PreTranslateMessage then lets the message go on its way.
    return 0;
}

BOOL CFOViewCommands::PreTranslateMessage(const MSG* pMsg)
{
    const UINT nCommand = ShortcutCommand(pMsg->message, pMsg->wParam, ::GetKeyState(VK_CONTROL) < 0,
                                          ::GetKeyState(VK_MENU) < 0, ::GetKeyState(VK_SHIFT) < 0);
    if (!nCommand)
        return FALSE;
    // Posted, not sent, so the command runs from the message loop once this key message is done
    // with. Returning TRUE stops the key from also being dispatched as input.
    m_view.PostMessage(WM_COMMAND, nCommand, 0);
    return TRUE;
}

// Gives 6 units with Shift and 1 without: left with Shift is (-6, 0), down without it is (0, 1).
// An id that is no nudge gives (0, 0).
CSize CFOViewCommands::NudgeOffset(UINT nId, BOOL bShift)
{
    const int nStep = bShift ? 6 : 1;
    return CSize(nId == FO_CMD_NUDGE_LEFT ? -nStep : nId == FO_CMD_NUDGE_RIGHT ? nStep : 0,
                 nId == FO_CMD_NUDGE_UP ? -nStep : nId == FO_CMD_NUDGE_DOWN ? nStep : 0);
}

// A single shape already at the end it would go to stays.
BOOL CFOViewCommands::OrderLeavesInPlace(int nOrder, int nIndex, int nCount)
{
    // The last index is the front. Of five shapes, the one at index 4 stays for both bring
    // commands and the one at index 0 for both send commands. Any order that is not a bring counts
    // as a send.
    const BOOL bUp = nOrder == FO_ORDER_BRING_TO_FRONT || nOrder == FO_ORDER_BRING_FORWARD;
    return (bUp && nIndex == nCount - 1) || (!bUp && nIndex == 0);
}

CFOViewCommands::CFOViewCommands(CFODrawView& view) : m_view(view) {}

CFOViewCommands::~CFOViewCommands() = default;

// The returned popup belongs to the menu kept in m_pContextMenu, so it lasts until that is reset
// or this is called again. Callers must not destroy it.
CMenu* CFOViewCommands::CreateContextMenu()
{
    m_pContextMenu.reset(new CMenu);
    if (!m_pContextMenu->LoadMenu(IDR_FO_CONTEXT_MENU))
    {
        m_pContextMenu.reset();
        return nullptr;
    }
    // The texts are translated before the popup is handed out, so the caller sees the finished
    // menu.
    LangLocalizeMenu(m_pContextMenu->GetSafeHmenu(), IDR_FO_CONTEXT_MENU);
    return m_pContextMenu->GetSubMenu(0);
}

void CFOViewCommands::OnContextMenu(CWnd* pWnd, CPoint point)
{
    (void)pWnd;
    if (m_view.m_mouse.InRButtonUpDefault() || !m_view.m_pModel || !m_view.IsDesignMode())
        return;
    CMenu* pPopup = m_view.CreateContextMenu();
    if (!pPopup)
        return;
    // Windows sends (-1, -1) when the menu is asked for by keyboard; other positions are already
    // in screen coordinates.
    if (point.x == -1 && point.y == -1)
    {
        // From the keyboard: at the top left of the view.
        point = CPoint(1, 1);
        m_view.ClientToScreen(&point);
    }
    // Asked of the view itself: the menu belongs to this view whatever
    // view the frame calls active.
    FOUpdateMenuCmdUI(&m_view, pPopup);
    // Climbs from the view through its child windows to the first window that is not a child, or
    // has no parent, and makes that the menu's owner.
    HWND hOwner = m_view.m_hWnd;
    while (hOwner && (::GetWindowLongPtrW(hOwner, GWL_STYLE) & WS_CHILD) && ::GetParent(hOwner))
        hOwner = ::GetParent(hOwner);
    HCURSOR hPrevious = ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    // Kept in a local because the view may be destroyed while the menu is open, and m_view could
    // then no longer be read.
    const HWND hView = m_view.m_hWnd;
    // With TPM_RETURNCMD the chosen id comes back as the result instead of being posted, and 0
    // means that nothing was chosen.
    const UINT nCommand = static_cast<UINT>(::TrackPopupMenu(pPopup->GetSafeHmenu(),
                                                             TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                             point.x, point.y, 0, hOwner, nullptr));
    // The menu runs its own message loop, in which the view can be closed. In that case this
    // object may be gone too, so the method leaves without touching a member.
    if (!::IsWindow(hView))
        return;
    // Freed before the command is sent, since the command may itself close the view; pPopup is
    // invalid from here on.
    m_pContextMenu.reset();
    ::SetCursor(hPrevious);
    // The command goes to this view, which the menu belongs to.
    if (nCommand)
        m_view.SendMessage(WM_COMMAND, nCommand, 0);
}

// The colours are both input and output: one whose property cannot be read keeps the value the
// caller put in, so callers should set defaults first.
BOOL CFOViewCommands::GetCurrentColors(COLORREF& crFirst, COLORREF& crSecond, COLORREF& crThird)
{
    FO_VALUE value;
    if (CFODrawShape* pShape = m_view.GetFirstSelectedShape())
    {
        // One fill colour serves as both the first and the second colour; the text colour is the
        // third.
        if (pShape->GetPropValue(value, P_ID_FILL_COLOR))
            crFirst = crSecond = value.m_crValue;
        if (pShape->GetPropValue(value, P_ID_TEXT_COLOR))
            crThird = value.m_crValue;
        // A selected shape settles the answer, and the form is not asked even for a colour the
        // shape lacks.
        return TRUE;
    }
    if (CFOFormProperties* pForm = m_view.m_pModel ? m_view.m_pModel->GetFormProperties() : nullptr)
    {
        if (pForm->GetPropValue(value, P_ID_FORM_PAGE_COLOR))
            crFirst = crSecond = value.m_crValue;
        if (pForm->GetPropValue(value, P_ID_FORM_TEXT_COLOR))
            crThird = value.m_crValue;
    }
    // TRUE even without a page, in which case the caller's colours come back unchanged.
    return TRUE;
}
