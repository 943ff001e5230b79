// The view's command table: what each editing, arrangement, page, zoom and
// tool command does, when it is enabled and when it shows a check mark, the
// Undo and Redo item texts, and the Ctrl shortcuts the view turns into
// commands. Commands that change the page run the view's edit operations,
// each one undoable step; the page's notification then picks the new
// selection and repaints.
#include "engine/view/FODrawView.h"

#include "engine/model/FOAlignActions.h"
#include "engine/model/FOBaseAction.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/model/FOOrderActions.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/ui/FOFileExportDialog.h"
#include "framework/CmdUI.h"

#include <commdlg.h>


namespace {
struct AlignCommand
{
    UINT nId;
    int nKind;
};
const AlignCommand kAligns[] = {{FO_CMD_ALIGN_LEFT, FO_ALIGN_LEFT},     {FO_CMD_ALIGN_RIGHT, FO_ALIGN_RIGHT},
                                {FO_CMD_ALIGN_TOP, FO_ALIGN_TOP},       {FO_CMD_ALIGN_BOTTOM, FO_ALIGN_BOTTOM},
                                {FO_CMD_ALIGN_CENTER, FO_ALIGN_CENTER}, {FO_CMD_ALIGN_MIDDLE, FO_ALIGN_MIDDLE}};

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

struct ArrangeCommand
{
    UINT nId;
    ArrangeKind kind;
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
    CFOCompList list;
    (view.*pfnCollect)(list);
    return list.GetCount();
}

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
    const int nTab = strCaption.Find(L'\t');
    if (nTab < 0)
        return strCaption + L" " + strSuffix;
    return strCaption.Left(nTab) + L" " + strSuffix + strCaption.Mid(nTab);
}

BOOL CFODrawView::HasVisibleShape() const
{
    if (!m_pModel)
        return FALSE;
    for (POSITION pos = m_pModel->GetShapes().GetHeadPosition(); pos;)
    {
        const CFOCompProperties* pRecord = m_pModel->GetShapes().GetNext(pos)->ReadDefaultProperty();
        if (!pRecord || pRecord->IsVisible())
            return TRUE;
    }
    return FALSE;
}

void CFODrawView::LeaveZoomRectState()
{
    if (m_input.m_nState != FO_STATE_ZOOM_ARMED)
        return;
    m_input.m_nState = FO_STATE_IDLE;
    m_tools.Disarm();
    SetSystemCursor(IDC_ARROW);
}

void CFODrawView::RunArrangeCommand(UINT nId)
{
    const ArrangeCommand* pArrange = FindArrange(nId);
    if (!pArrange || !IsDesignMode())
        return;
    CFOCompList shapes;
    switch (pArrange->kind)
    {
    case kSameSize:
        SameSizeBy(pArrange->nArg);
        break;
    case kSpacing:
        SpaceBy(pArrange->nArg);
        break;
    case kOrder:
    {
        shapes.AddTailList(&m_selection);
        if (shapes.GetCount() == 1)
        {
            // A single shape already at the end it would go to stays.
            const int nIndex = m_pModel->GetShapeIndex(static_cast<CFODrawShape*>(shapes.GetHead()));
            const BOOL bUp = pArrange->nArg == FO_ORDER_BRING_TO_FRONT || pArrange->nArg == FO_ORDER_BRING_FORWARD;
            if ((bUp && nIndex == m_pModel->GetShapeCount() - 1) || (!bUp && nIndex == 0))
                return;
        }
        DoOrderShapes(shapes, pArrange->nArg);
        break;
    }
    case kFlip:
        CollectResizableSelection(shapes);
        DoScaleShapes(shapes, pArrange->nArg == 0 ? -1.0 : 1.0, pArrange->nArg == 0 ? 1.0 : -1.0, 8);
        break;
    case kRotate:
        CollectRotatableSelection(shapes);
        DoRotateShapes(shapes, pArrange->nArg);
        break;
    }
}

// Each undone or redone action repaints what it changed, all of them
// rendered once; only a step whose actions said nothing repaints the view.
void CFODrawView::UndoOrRedo(BOOL bUndo)
{
    {
        const CRepaintBatch batch(*this);
        const int nShown = m_nChangesShown;
        if (bUndo)
            m_pModel->Undo();
        else
            m_pModel->Redo();
        if (bUndo && m_pEditShape)
            EndTextEdit();
        if (m_nChangesShown == nShown)
            RedrawBackBuffer();
    }
    ::SetFocus(m_hWnd);
}

void CFODrawView::FormatPositionText(CString& str, const CPoint& pt) const
{
    str.Format(L" %d, %d", static_cast<int>(pt.x), static_cast<int>(pt.y));
}

void CFODrawView::FormatSizeText(CString& str, const CSize& size) const
{
    str.Format(L"%d, %d", static_cast<int>(size.cx), static_cast<int>(size.cy));
}

// What the position and size panes show: the selection's rectangle, or the
// form's size handle, or the form at (0, 0). FALSE when there is nothing.
BOOL CFODrawView::GetStatusRect(CRect& rc) const
{
    if (m_selection.GetCount() == 1)
    {
        rc = static_cast<CFODrawShape*>(m_selection.GetHead())->GetPositionRect();
        return TRUE;
    }
    if (m_selection.GetCount() > 1)
    {
        rc = GetSelectionBoundsEx();
        return TRUE;
    }
    if (m_pModel && IsFormSizeHandleShown())
    {
        CFODrawShape* pHandle = m_pModel->GetOutlineShape();
        if (!pHandle)
            return FALSE;
        rc = pHandle->GetPositionRect();
        if (rc.left < -1000 && rc.top < -1000)
            rc = pHandle->GetPointsBoundRect();
        return TRUE;
    }
    const CRect rcForm = GetFormRect();
    rc.SetRect(0, 0, rcForm.Width(), rcForm.Height());
    return TRUE;
}

// A file name from the common dialog; FALSE on Cancel. The filter is
// "text|pattern|..." as the resources write it.
static BOOL AskFileName(HWND hOwner, BOOL bSave, const CString& strFilter, LPCWSTR lpszDefExt, LPCWSTR lpszInitial,
                        const CString& strTitle, CString& strPath)
{
    std::vector<wchar_t> filter(strFilter.GetLength() + 2, L'\0');
    for (int i = 0; i < strFilter.GetLength(); ++i)
        filter[i] = strFilter[i] == L'|' ? L'\0' : strFilter[i];
    wchar_t szFile[MAX_PATH] = {};
    if (lpszInitial)
        wcsncpy(szFile, lpszInitial, MAX_PATH - 1);
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = lpszDefExt;
    ofn.lpstrTitle = strTitle.IsEmpty() ? nullptr : static_cast<LPCWSTR>(strTitle);
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (bSave ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(bSave ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn)))
        return FALSE;
    strPath = szFile;
    return TRUE;
}

void CFODrawView::ExportDialog()
{
    CFOFileExportDialog dlg(LoadText(28183, L"Export"), L"Bitmap File (*.bmp)|Dib File (*.dib)|Meta File (*.emf)",
                            L"*.bmp", this);
    if (dlg.DoModal() == IDOK)
    {
        BeginWaitCursor();
        ExportToPath(dlg.GetPathName());
        EndWaitCursor();
    }
}

BOOL CFODrawView::IsViewCommand(UINT nId) const
{
    return CFOViewCommandTable::Has(nId) || IsToolCommand(nId);
}

// What the command table's rules read of this view.
FOViewCommandState CFODrawView::GetCommandState() const
{
    FOViewCommandState s;
    s.bDesign = m_pModel && IsDesignMode();
    s.nShapes = m_pModel ? m_pModel->GetShapeCount() : 0;
    s.bHasVisibleShape = HasVisibleShape();
    s.nSelected = m_selection.GetCount();
    s.nMovable = CountOf(*this, &CFODrawView::CollectMovableSelection);
    s.nResizable = CountOf(*this, &CFODrawView::CollectResizableSelection);
    s.nRotatable = CountOf(*this, &CFODrawView::CollectRotatableSelection);
    s.nCopyable = CountOf(*this, &CFODrawView::CollectCopyableSelection);
    s.nDeletable = CountOf(*this, &CFODrawView::CollectDeletableSelection);
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
        const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
        if (pRecord && pRecord->IsLocked())
            ++s.nLocked;
        if (!IsLineShape(pShape) && pShape->IsRotatable() && !(pRecord && (pRecord->IsLocked() || pRecord->IsNoRotate())))
            s.bFreelyRotatable = TRUE;
    }
    CFODrawShape* pFirst = GetFirstSelectedShape();
    s.bGroupFirst = dynamic_cast<CFOGroupShape*>(pFirst) != nullptr;
    s.bOffersEditPoints = s.nSelected == 1 && OffersEditPoints(pFirst);
    s.bCanPaste = CanPaste();
    s.bCanUndo = m_pModel && m_pModel->PeekUndo() != nullptr;
    s.bCanRedo = m_pModel && m_pModel->PeekRedo() != nullptr;
    const CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    s.bTabOrder = m_selection.m_bTabOrderMode;
    s.bGrid = pForm && pForm->IsGridVisible();
    s.bMargin = pForm && pForm->IsMarginLines();
    s.bSnapToGrid = pForm && pForm->IsSnapToGrid();
    s.bPorts = m_pModel && m_pModel->GetShowPorts();
    s.bGlue = m_tools.m_bSnapToSpots;
    s.bEditPoints = m_selection.m_bEditPoints;
    s.bRotateMode = m_input.m_nState == FO_STATE_ROTATE_IDLE;
    s.bZoomRectArmed = m_input.m_nState == FO_STATE_ZOOM_ARMED;
    s.bPanArmed = m_input.m_nState >= FO_STATE_PAN_ARMED && m_input.m_nState <= FO_STATE_PAN_ARMED + 2;
    s.bIdle = m_input.m_nState == FO_STATE_IDLE;
    s.nCreateType = m_tools.m_nCreateType;
    s.dZoom = GetZoomScale();
    s.dMinZoom = MinZoom();
    s.dMaxZoom = MaxZoom();
    return s;
}

void CFODrawView::UpdateViewCommand(CCmdUI* pCmdUI)
{
    const UINT nId = pCmdUI->m_nID;
    if (nId == FO_CMD_POSITION_PANE || nId == FO_CMD_SIZE_PANE)
    {
        CRect rc;
        CString str;
        if (GetStatusRect(rc))
        {
            if (nId == FO_CMD_POSITION_PANE)
                FormatPositionText(str, rc.TopLeft());
            else
                FormatSizeText(str, CSize(rc.Width(), rc.Height()));
        }
        pCmdUI->SetText(str);
        return;
    }
    const FOViewCommandState state = GetCommandState();
    FOViewCommandUI ui;
    if (!CFOViewCommandTable::Update(nId, state, ui))
    {
        // The tools of the tool table.
        pCmdUI->Enable(state.bDesign);
        pCmdUI->SetCheck(IsToolCommandChecked(nId));
        return;
    }
    if ((nId == FO_CMD_EDIT_UNDO || nId == FO_CMD_EDIT_REDO) && state.bDesign)
    {
        const BOOL bUndo = nId == FO_CMD_EDIT_UNDO;
        const CFOBaseAction* pTop = bUndo ? m_pModel->PeekUndo() : m_pModel->PeekRedo();
        const CString strCaption = bUndo ? LoadText(28195, L"&Undo") : LoadText(28196, L"&Redo");
        pCmdUI->SetText(FOUndoItemText(strCaption, pTop, bUndo ? L"\tCtrl+Z" : L"\tCtrl+Y"));
    }
    if (ui.bHasEnable)
        pCmdUI->Enable(ui.bEnable);
    if (ui.bHasCheck)
        pCmdUI->SetCheck(ui.bCheck);
}

BOOL CFODrawView::RunViewCommand(UINT nId)
{
    if (!m_pModel)
        return FALSE;
    for (const AlignCommand& a : kAligns)
        if (a.nId == nId)
        {
            if (IsDesignMode())
                AlignBy(a.nKind);
            return TRUE;
        }
    for (const ZoomCommand& z : kZooms)
        if (z.nId == nId)
        {
            LeaveZoomRectState();
            SetZoomPercent(z.nPercent, TRUE);
            return TRUE;
        }
    if (FindArrange(nId))
    {
        RunArrangeCommand(nId);
        return TRUE;
    }
    CFOFormProperties* pForm = m_pModel->GetFormProperties();
    switch (nId)
    {
    case FO_CMD_LOCK:
    case FO_CMD_UNLOCK:
        if (IsDesignMode() && !m_selection.IsEmpty())
        {
            CFOMultiShapePropAction* pAction = new CFOMultiShapePropAction(m_pModel);
            pAction->AddShapesBoolProperty(m_selection, nId == FO_CMD_LOCK, P_ID_LOCKED);
            Execute(pAction);
        }
        break;
    case FO_CMD_UNGROUP:
        if (IsDesignMode() && dynamic_cast<CFOGroupShape*>(GetFirstSelectedShape()))
        {
            // Every selected group, as one step.
            CFOCompList shapes;
            shapes.AddTailList(&m_selection);
            DoUngroupShapes(shapes);
        }
        break;
    case FO_CMD_CENTER_ACROSS:
    case FO_CMD_CENTER_DOWN:
    {
        // The movable selection centred in the form on one axis.
        if (!IsDesignMode() || CountOf(*this, &CFODrawView::CollectMovableSelection) < 2)
            break;
        if (nId == FO_CMD_CENTER_ACROSS)
            CenterHorizontallyIn(GetFormRect());
        else
            CenterVerticallyIn(GetFormRect());
        break;
    }
    case FO_CMD_EXPORT: ExportDialog(); break;
    case FO_CMD_SAVE_SELECTED:
    {
        CFOFileExportDialog dlg(LoadText(28183, L"Export"), LoadText(28188, L"Selected Shapes (*.sid)"),
                                LoadText(28189, L"*.sid"), this);
        if (!m_selection.IsEmpty() && dlg.DoModal() == IDOK)
        {
            CFOCompList list;
            list.AddTailList(&m_selection);
            SaveSelectionToFile(dlg.GetPathName(), list);
        }
        break;
    }
    case FO_CMD_APPEND_SHAPES:
    {
        CString strPath;
        if (AskFileName(m_hWnd, FALSE, LoadText(28194, L"Append Shapes (*.sid)|*.sid|"), L"sid", nullptr, CString(),
                        strPath))
        {
            CFOCompList list;
            if (LoadShapesFromFile(strPath, list))
                AddShapesAt(m_transfer.GetPasteOffset(), list);
        }
        break;
    }
    case FO_CMD_GROUP:
        if (IsDesignMode() && m_selection.GetCount() > 1)
        {
            CFOCompList shapes;
            shapes.AddTailList(&m_selection);
            DoGroupShapes(shapes);
        }
        break;
    case FO_CMD_ROTATE_MODE:
        if (m_input.m_nState == FO_STATE_ROTATE_IDLE)
        {
            m_input.m_nState = FO_STATE_IDLE;
            m_tools.Disarm();
        }
        else
            m_input.m_nState = FO_STATE_ROTATE_IDLE;
        SetSystemCursor(IDC_ARROW);
        RedrawBackBuffer();
        break;
    case FO_CMD_EDIT_SELECT_ALL:
        if (IsDesignMode())
            SelectAll();
        break;
    case FO_CMD_EDIT_COPY: OnEditCopy(); break;
    case FO_CMD_EDIT_CUT: OnEditCut(); break;
    case FO_CMD_EDIT_PASTE: OnEditPaste(); break;
    case FO_CMD_EDIT_DELETE:
        if (m_pEditShape)
            SendEditMessage(WM_CLEAR);
        else if (IsDesignMode())
        {
            CFOCompList shapes;
            CollectDeletableSelection(shapes);
            DoRemoveShapes(shapes);
        }
        break;
    case FO_CMD_EDIT_CLEAR_ALL:
        if (IsDesignMode() && m_pModel->GetShapeCount() > 0)
        {
            // The page's own undoable removal of everything: protections
            // guard the selection's edits, not clearing the page.
            DeselectAll();
            m_pModel->DeleteAllShapes();
        }
        break;
    case FO_CMD_EDIT_UNDO:
        if (m_pEditShape)
        {
            // The open editor's own undo, and nothing else.
            SendEditMessage(EM_UNDO);
            break;
        }
        UndoOrRedo(TRUE);
        break;
    case FO_CMD_EDIT_REDO:
        UndoOrRedo(FALSE);
        break;
    case FO_CMD_TAB_ORDER:
        SetTabOrderMode(!m_selection.m_bTabOrderMode);
        RedrawBackBuffer();
        break;
    case FO_CMD_GRID:
    case FO_CMD_MARGIN:
        if (pForm)
        {
            if (nId == FO_CMD_GRID)
                pForm->SetGridVisible(!pForm->IsGridVisible());
            else
                pForm->SetMarginLines(!pForm->IsMarginLines());
            m_pModel->SetModifiedFlag();
            m_pModel->NotifyObservers(1000, nullptr);
            RedrawBackBuffer();
        }
        break;
    case FO_CMD_SNAP_TO_GRID:
        if (pForm)
            pForm->SetSnapToGrid(!pForm->IsSnapToGrid());
        break;
    case FO_CMD_PORTS:
        m_pModel->SetShowPorts(!m_pModel->GetShowPorts());
        RedrawBackBuffer();
        break;
    case FO_CMD_GLUE: m_tools.m_bSnapToSpots = !m_tools.m_bSnapToSpots; break;
    case FO_CMD_DESIGN_MODE:
    {
        EndTextEdit();
        const BOOL bDesign = !IsDesignMode();
        m_pModel->SetDesignMode(bDesign);
        SetRunShape(nullptr);
        m_pModel->NotifyObservers(1000, nullptr);
        if (!bDesign)
        {
            m_tools.m_nCreateType = 0;
            m_input.m_nState = FO_STATE_IDLE;
            SetSystemCursor(IDC_ARROW);
        }
        RedrawBackBuffer();
        break;
    }
    case FO_CMD_ZOOM_IN: LeaveZoomRectState(); ZoomIn(); break;
    case FO_CMD_ZOOM_OUT: LeaveZoomRectState(); ZoomOut(); break;
    case FO_CMD_ZOOM_WHOLE_PAGE: LeaveZoomRectState(); ZoomWholePage(); break;
    case FO_CMD_ZOOM_PAGE_WIDTH: LeaveZoomRectState(); ZoomPageWidth(); break;
    case FO_CMD_ZOOM_PAGE_HEIGHT: LeaveZoomRectState(); ZoomPageHeight(); break;
    case FO_CMD_ZOOM_SELECTION: LeaveZoomRectState(); ZoomToSelection(); break;
    case FO_CMD_ZOOM_RECT:
        if (m_input.m_nState == FO_STATE_ZOOM_ARMED)
        {
            m_input.m_nState = FO_STATE_IDLE;
            SetSystemCursor(IDC_ARROW);
        }
        else
        {
            m_input.m_nState = FO_STATE_ZOOM_ARMED;
            SetCursorById(28372);
        }
        break;
    case FO_CMD_PAN:
        if (m_input.m_nState == FO_STATE_PAN_ARMED)
        {
            m_input.m_nState = FO_STATE_IDLE;
            m_tools.Disarm();
            SetSystemCursor(IDC_ARROW);
        }
        else
        {
            m_input.m_nState = FO_STATE_PAN_ARMED;
            SetCursorById(28356);
        }
        break;
    case FO_CMD_NUDGE_LEFT:
    case FO_CMD_NUDGE_RIGHT:
    case FO_CMD_NUDGE_UP:
    case FO_CMD_NUDGE_DOWN:
    {
        if (!IsDesignMode())
            break;
        const int nStep = ::GetKeyState(VK_SHIFT) < 0 ? 6 : 1;
        const int dx = nId == FO_CMD_NUDGE_LEFT ? -nStep : nId == FO_CMD_NUDGE_RIGHT ? nStep : 0;
        const int dy = nId == FO_CMD_NUDGE_UP ? -nStep : nId == FO_CMD_NUDGE_DOWN ? nStep : 0;
        CFOCompList shapes;
        CollectMovableSelection(shapes);
        if (AreShapesInsidePage(shapes, dx, dy))
            DoMoveShapes(shapes, dx, dy);
        break;
    }
    case FO_CMD_EDIT_POINTS:
        m_selection.m_bEditPoints = !m_selection.m_bEditPoints;
        InvalidateShapes(m_selection);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

BOOL CFODrawView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (OnPropertyCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI && IsViewCommand(nID) && pExtra)
    {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->m_bContinueRouting = FALSE;
        UpdateViewCommand(pCmdUI);
        return TRUE;
    }
    if (CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (nCode == CN_COMMAND && !pHandlerInfo && IsViewCommand(nID))
        return RunViewCommand(nID);
    return FALSE;
}

// Ctrl with a letter, and Alt+Backspace, become the view's commands before
// any accelerator table sees them.
BOOL CFODrawView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0)
    {
        UINT nCommand = 0;
        switch (pMsg->wParam)
        {
        case 'A': nCommand = FO_CMD_EDIT_SELECT_ALL; break;
        case 'C': nCommand = FO_CMD_EDIT_COPY; break;
        case 'D': nCommand = FO_CMD_TAB_ORDER; break;
        case 'V': nCommand = FO_CMD_EDIT_PASTE; break;
        case 'X': nCommand = FO_CMD_EDIT_CUT; break;
        case 'Y': nCommand = FO_CMD_EDIT_REDO; break;
        case 'Z': nCommand = FO_CMD_EDIT_UNDO; break;
        default: break;
        }
        if (nCommand)
        {
            PostMessage(WM_COMMAND, nCommand, 0);
            return TRUE;
        }
    }
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_BACK && ::GetKeyState(VK_MENU) < 0)
    {
        PostMessage(WM_COMMAND, ::GetKeyState(VK_SHIFT) < 0 ? FO_CMD_EDIT_REDO : FO_CMD_EDIT_UNDO, 0);
        return TRUE;
    }
    return CView::PreTranslateMessage(pMsg);
}
