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
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/ui/FOFileExportDialog.h"
#include "framework/CmdUI.h"

#include <commdlg.h>


namespace {
enum
{
    kSelectAll = 57642,
    kCopy = 57634,
    kCut = 57635,
    kPaste = 57637,
    kDelete = 57632,
    kClearAll = 57633,
    kUndo = 57643,
    kRedo = 57644,
    kTabOrder = 41034,
    kGrid = 41011,
    kMargin = 41096,
    kSnapToGrid = 41141,
    kPorts = 41151,
    kGlue = 41176,
    kDesignMode = 41122,
    kZoomRect = 41148,
    kPan = 41094,
    kFitSelection = 41147,
    kSaveSelected = 41152,
};

struct AlignCommand
{
    UINT nId;
    int nKind;
};
const AlignCommand kAligns[] = {{41012, FO_ALIGN_LEFT},  {41013, FO_ALIGN_RIGHT},  {41014, FO_ALIGN_TOP},
                                {41015, FO_ALIGN_BOTTOM}, {41016, FO_ALIGN_CENTER}, {41017, FO_ALIGN_MIDDLE}};

struct ZoomCommand
{
    UINT nId;
    int nPercent;
};
const ZoomCommand kZooms[] = {{41125, 50}, {41126, 75}, {41127, 100}, {41128, 150}, {41129, 200}};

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
    {41022, kSameSize, FO_SAME_WIDTH, 2}, {41023, kSameSize, FO_SAME_HEIGHT, 2}, {41033, kSameSize, FO_SAME_SIZE, 2},
    {41020, kSpacing, FO_SPACING_ACROSS, 3}, {41021, kSpacing, FO_SPACING_DOWN, 3}, {41024, kOrder, 1, 1},
    {41026, kOrder, 3, 1}, {41025, kOrder, 2, 1}, {41027, kOrder, 4, 1}, {41116, kFlip, 0, 1},
    {41117, kFlip, 1, 1}, {41118, kRotate, -900, 1}, {41119, kRotate, 900, 1},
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
        const CFOCompProperties* pRecord = m_pModel->GetShapes().GetNext(pos)->GetDefaultProperty();
        if (!pRecord || pRecord->IsVisible())
            return TRUE;
    }
    return FALSE;
}

void CFODrawView::LeaveZoomRectState()
{
    if (m_nMouseState != FO_STATE_ZOOM_ARMED)
        return;
    m_nMouseState = FO_STATE_IDLE;
    m_bConstrainAlways = FALSE;
    m_nCreateType = 0;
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
            const BOOL bUp = pArrange->nArg == 1 || pArrange->nArg == 3;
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
    if (FindArrange(nId) || nId == 41000 || nId == 41001 || nId == 41018 || nId == 41019 || nId == 41028 || nId == 41029 || nId == 41120 || nId == 41123 ||
        nId == 41124 || nId == 41059 || nId == 41152 || nId == 41154)
        return TRUE;
    for (const AlignCommand& a : kAligns)
        if (a.nId == nId)
            return TRUE;
    for (const ZoomCommand& z : kZooms)
        if (z.nId == nId)
            return TRUE;
    switch (nId)
    {
    case kSelectAll: case kCopy: case kCut: case kPaste: case kDelete: case kClearAll: case kUndo: case kRedo:
    case kTabOrder: case kGrid: case kMargin: case kSnapToGrid: case kPorts: case kGlue: case kDesignMode:
    case kZoomRect: case kPan: case FO_CMD_ZOOM_IN: case FO_CMD_ZOOM_OUT: case 41144: case 41145: case 41146:
    case kFitSelection: case 41089: case 41090: case 41091: case 41092: case 41121: case FO_CMD_SELECT:
    case FO_CMD_PEN: case FO_CMD_CLOSED_FREEHAND:
        return TRUE;
    default:
        return IsToolCommand(nId);
    }
}

void CFODrawView::UpdateViewCommand(CCmdUI* pCmdUI)
{
    const UINT nId = pCmdUI->m_nID;
    const BOOL bDesign = m_pModel && IsDesignMode();
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    const int nSelected = m_selection.GetCount();
    const int nMovable = CountOf(*this, &CFODrawView::CollectMovableSelection);
    if (const ArrangeCommand* pArrange = FindArrange(nId))
    {
        int nCount = nSelected;
        if (pArrange->kind == kSameSize || pArrange->kind == kFlip)
            nCount = CountOf(*this, &CFODrawView::CollectResizableSelection);
        else if (pArrange->kind == kSpacing)
            nCount = nMovable;
        else if (pArrange->kind == kRotate)
            nCount = CountOf(*this, &CFODrawView::CollectRotatableSelection);
        pCmdUI->Enable(bDesign && nCount >= pArrange->nMinimum);
        return;
    }
    if (nId == 41000 || nId == 41001)
    {
        CRect rc;
        CString str;
        if (GetStatusRect(rc))
        {
            if (nId == 41000)
                FormatPositionText(str, rc.TopLeft());
            else
                FormatSizeText(str, CSize(rc.Width(), rc.Height()));
        }
        pCmdUI->SetText(str);
        return;
    }
    if (nId == 41028)
    {
        pCmdUI->Enable(bDesign && nSelected > 1);
        return;
    }
    if (nId == 41018 || nId == 41019)
    {
        pCmdUI->Enable(bDesign && nMovable > 1);
        return;
    }
    if (nId == 41029)
    {
        pCmdUI->Enable(bDesign && dynamic_cast<CFOGroupShape*>(GetFirstSelectedShape()) != nullptr);
        return;
    }
    if (nId == 41123 || nId == 41124)
    {
        int nLocked = 0;
        for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        {
            const CFOCompProperties* pRecord = static_cast<CFODrawShape*>(m_selection.GetNext(pos))->GetDefaultProperty();
            if (pRecord && pRecord->IsLocked())
                ++nLocked;
        }
        const BOOL bAllLocked = nSelected > 0 && nLocked == nSelected;
        pCmdUI->Enable(bDesign && nSelected > 0);
        pCmdUI->SetCheck(nId == 41123 ? bAllLocked : (nSelected > 0 && !bAllLocked));
        return;
    }
    if (nId == 41059 || nId == 41154)
    {
        pCmdUI->Enable(TRUE);
        return;
    }
    if (nId == 41152)
    {
        pCmdUI->Enable(nSelected > 0);
        return;
    }
    if (nId == 41120)
    {
        BOOL bAny = FALSE;
        for (POSITION pos = m_selection.GetHeadPosition(); pos && !bAny;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
            const CFOCompProperties* pRecord = pShape->GetDefaultProperty();
            bAny = !IsLineShape(pShape) && pShape->IsRotatable() &&
                   !(pRecord && (pRecord->IsLocked() || pRecord->IsNoRotate()));
        }
        pCmdUI->Enable(bDesign && bAny);
        pCmdUI->SetCheck(m_nMouseState == FO_STATE_ROTATE_IDLE);
        return;
    }
    for (const AlignCommand& a : kAligns)
        if (a.nId == nId)
        {
            pCmdUI->Enable(bDesign && nMovable > 1);
            return;
        }
    for (const ZoomCommand& z : kZooms)
        if (z.nId == nId)
        {
            pCmdUI->SetCheck(static_cast<int>(m_dZoom * 100) == z.nPercent);
            return;
        }
    switch (nId)
    {
    case kSelectAll: pCmdUI->Enable(bDesign && HasVisibleShape()); break;
    case kCopy:
    case kCut: pCmdUI->Enable(CountOf(*this, &CFODrawView::CollectCopyableSelection) > 0); break;
    case kPaste: pCmdUI->Enable(CanPaste()); break;
    case kDelete: pCmdUI->Enable(bDesign && CountOf(*this, &CFODrawView::CollectDeletableSelection) > 0); break;
    case kClearAll: pCmdUI->Enable(bDesign && m_pModel->GetShapeCount() > 0); break;
    case kUndo:
    case kRedo:
    {
        if (!bDesign)
        {
            pCmdUI->Enable(FALSE);
            break;
        }
        const BOOL bUndo = nId == kUndo;
        const CFOBaseAction* pTop = bUndo ? m_pModel->PeekUndo() : m_pModel->PeekRedo();
        const CString strCaption = bUndo ? LoadText(28195, L"&Undo") : LoadText(28196, L"&Redo");
        pCmdUI->SetText(FOUndoItemText(strCaption, pTop, bUndo ? L"\tCtrl+Z" : L"\tCtrl+Y"));
        pCmdUI->Enable(pTop != nullptr);
        break;
    }
    case kTabOrder:
        pCmdUI->Enable(bDesign);
        pCmdUI->SetCheck(m_bTabOrderMode);
        break;
    case kGrid:
        pCmdUI->Enable(bDesign);
        pCmdUI->SetCheck(pForm && pForm->IsGridVisible());
        break;
    case kMargin:
        pCmdUI->Enable(bDesign);
        pCmdUI->SetCheck(pForm && pForm->IsMarginLines());
        break;
    case kSnapToGrid:
        pCmdUI->Enable(bDesign);
        pCmdUI->SetCheck(pForm && pForm->IsSnapToGrid());
        break;
    case kPorts:
        pCmdUI->Enable(bDesign);
        pCmdUI->SetCheck(m_pModel && m_pModel->GetShowPorts());
        break;
    case kGlue:
        pCmdUI->Enable(bDesign);
        pCmdUI->SetCheck(m_bSnapToSpots);
        break;
    case kDesignMode: pCmdUI->SetCheck(bDesign); break;
    case FO_CMD_ZOOM_OUT:
    {
        const double d = m_dZoom / 1.25;
        pCmdUI->Enable(d >= MinZoom() && d <= MaxZoom());
        break;
    }
    case FO_CMD_ZOOM_IN:
    {
        const double d = m_dZoom * 1.25;
        pCmdUI->Enable(d >= MinZoom() && d <= MaxZoom());
        break;
    }
    case kFitSelection: pCmdUI->Enable(nSelected > 0); break;
    case kZoomRect: pCmdUI->SetCheck(m_nMouseState == FO_STATE_ZOOM_ARMED); break;
    case kPan:
        pCmdUI->Enable(bDesign);
        pCmdUI->SetCheck(m_nMouseState >= FO_STATE_PAN_ARMED && m_nMouseState <= FO_STATE_PAN_ARMED + 2);
        break;
    case 41089: case 41090: case 41091: case 41092: pCmdUI->Enable(bDesign && nMovable > 0); break;
    case 41121:
        pCmdUI->Enable(nSelected == 1 && OffersEditPoints(GetFirstSelectedShape()));
        pCmdUI->SetCheck(m_bEditPoints);
        break;
    case 41144: case 41145: case 41146: pCmdUI->Enable(TRUE); break;
    case FO_CMD_SELECT:
        pCmdUI->Enable(bDesign);
        pCmdUI->SetCheck(m_nCreateType == 0 && m_nMouseState == FO_STATE_IDLE);
        break;
    case FO_CMD_PEN: pCmdUI->Enable(bDesign); pCmdUI->SetCheck(m_nCreateType == 37); break;
    case FO_CMD_CLOSED_FREEHAND: pCmdUI->Enable(bDesign); pCmdUI->SetCheck(m_nCreateType == 38); break;
    default:
        pCmdUI->Enable(bDesign);
        pCmdUI->SetCheck(IsToolCommandChecked(nId));
        break;
    }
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
    case 41123:
    case 41124:
        if (IsDesignMode() && !m_selection.IsEmpty())
        {
            CFOMultiShapePropAction* pAction = new CFOMultiShapePropAction(m_pModel);
            pAction->AddShapesBoolProperty(m_selection, nId == 41123, P_ID_LOCKED);
            Execute(pAction);
        }
        break;
    case 41029:
        if (IsDesignMode() && dynamic_cast<CFOGroupShape*>(GetFirstSelectedShape()))
        {
            // Every selected group, as one step.
            CFOCompList shapes;
            shapes.AddTailList(&m_selection);
            DoUngroupShapes(shapes);
        }
        break;
    case 41018:
    case 41019:
    {
        // The movable selection centred in the form on one axis.
        if (!IsDesignMode() || CountOf(*this, &CFODrawView::CollectMovableSelection) < 2)
            break;
        if (nId == 41018)
            CenterHorizontallyIn(GetFormRect());
        else
            CenterVerticallyIn(GetFormRect());
        break;
    }
    case 41059: ExportDialog(); break;
    case 41152:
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
    case 41154:
    {
        CString strPath;
        if (AskFileName(m_hWnd, FALSE, LoadText(28194, L"Append Shapes (*.sid)|*.sid|"), L"sid", nullptr, CString(),
                        strPath))
        {
            CFOCompList list;
            if (LoadShapesFromFile(strPath, list))
                AddShapesAt(m_sizePasteOffset, list);
        }
        break;
    }
    case 41028:
        if (IsDesignMode() && m_selection.GetCount() > 1)
        {
            CFOCompList shapes;
            shapes.AddTailList(&m_selection);
            DoGroupShapes(shapes);
        }
        break;
    case 41120:
        if (m_nMouseState == FO_STATE_ROTATE_IDLE)
        {
            m_nMouseState = FO_STATE_IDLE;
            m_bConstrainAlways = FALSE;
            m_nCreateType = 0;
        }
        else
            m_nMouseState = FO_STATE_ROTATE_IDLE;
        SetSystemCursor(IDC_ARROW);
        RedrawBackBuffer();
        break;
    case kSelectAll:
        if (IsDesignMode())
            SelectAll();
        break;
    case kCopy: OnEditCopy(); break;
    case kCut: OnEditCut(); break;
    case kPaste: OnEditPaste(); break;
    case kDelete:
        if (m_pEditShape)
            SendEditMessage(WM_CLEAR);
        else if (IsDesignMode())
        {
            CFOCompList shapes;
            CollectDeletableSelection(shapes);
            DoRemoveShapes(shapes);
        }
        break;
    case kClearAll:
        if (IsDesignMode() && m_pModel->GetShapeCount() > 0)
        {
            // The page's own undoable removal of everything: protections
            // guard the selection's edits, not clearing the page.
            DeselectAll();
            m_pModel->DeleteAllShapes();
        }
        break;
    case kUndo:
        if (m_pEditShape)
        {
            // The open editor's own undo, and nothing else.
            SendEditMessage(EM_UNDO);
            break;
        }
        m_pModel->Undo();
        if (m_pEditShape)
            EndTextEdit();
        RedrawBackBuffer();
        ::SetFocus(m_hWnd);
        break;
    case kRedo:
        m_pModel->Redo();
        RedrawBackBuffer();
        ::SetFocus(m_hWnd);
        break;
    case kTabOrder:
        SetTabOrderMode(!m_bTabOrderMode);
        RedrawBackBuffer();
        break;
    case kGrid:
    case kMargin:
        if (pForm)
        {
            if (nId == kGrid)
                pForm->SetGridVisible(!pForm->IsGridVisible());
            else
                pForm->SetMarginLines(!pForm->IsMarginLines());
            m_pModel->SetModifiedFlag();
            m_pModel->NotifyObservers(1000, nullptr);
            RedrawBackBuffer();
        }
        break;
    case kSnapToGrid:
        if (pForm)
            pForm->SetSnapToGrid(!pForm->IsSnapToGrid());
        break;
    case kPorts:
        m_pModel->SetShowPorts(!m_pModel->GetShowPorts());
        RedrawBackBuffer();
        break;
    case kGlue: m_bSnapToSpots = !m_bSnapToSpots; break;
    case kDesignMode:
    {
        EndTextEdit();
        const BOOL bDesign = !IsDesignMode();
        m_pModel->SetDesignMode(bDesign);
        SetRunShape(nullptr);
        m_pModel->NotifyObservers(1000, nullptr);
        if (!bDesign)
        {
            m_nCreateType = 0;
            m_nMouseState = FO_STATE_IDLE;
            SetSystemCursor(IDC_ARROW);
        }
        RedrawBackBuffer();
        break;
    }
    case FO_CMD_ZOOM_IN: LeaveZoomRectState(); ZoomIn(); break;
    case FO_CMD_ZOOM_OUT: LeaveZoomRectState(); ZoomOut(); break;
    case 41144: LeaveZoomRectState(); ZoomWholePage(); break;
    case 41145: LeaveZoomRectState(); ZoomPageWidth(); break;
    case 41146: LeaveZoomRectState(); ZoomPageHeight(); break;
    case kFitSelection: LeaveZoomRectState(); ZoomToSelection(); break;
    case kZoomRect:
        if (m_nMouseState == FO_STATE_ZOOM_ARMED)
        {
            m_nMouseState = FO_STATE_IDLE;
            SetSystemCursor(IDC_ARROW);
        }
        else
        {
            m_nMouseState = FO_STATE_ZOOM_ARMED;
            SetCursorById(28372);
        }
        break;
    case kPan:
        if (m_nMouseState == FO_STATE_PAN_ARMED)
        {
            m_nMouseState = FO_STATE_IDLE;
            m_bConstrainAlways = FALSE;
            m_nCreateType = 0;
            SetSystemCursor(IDC_ARROW);
        }
        else
        {
            m_nMouseState = FO_STATE_PAN_ARMED;
            SetCursorById(28356);
        }
        break;
    case 41089: case 41090: case 41091: case 41092:
    {
        if (!IsDesignMode())
            break;
        const int nStep = ::GetKeyState(VK_SHIFT) < 0 ? 6 : 1;
        const int dx = nId == 41089 ? -nStep : nId == 41090 ? nStep : 0;
        const int dy = nId == 41091 ? -nStep : nId == 41092 ? nStep : 0;
        CFOCompList shapes;
        CollectMovableSelection(shapes);
        if (AreShapesInsidePage(shapes, dx, dy))
            DoMoveShapes(shapes, dx, dy);
        break;
    }
    case 41121:
        m_bEditPoints = !m_bEditPoints;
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
        case 'A': nCommand = kSelectAll; break;
        case 'C': nCommand = kCopy; break;
        case 'D': nCommand = kTabOrder; break;
        case 'V': nCommand = kPaste; break;
        case 'X': nCommand = kCut; break;
        case 'Y': nCommand = kRedo; break;
        case 'Z': nCommand = kUndo; break;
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
        PostMessage(WM_COMMAND, ::GetKeyState(VK_SHIFT) < 0 ? kRedo : kUndo, 0);
        return TRUE;
    }
    return CView::PreTranslateMessage(pMsg);
}
