/*
 * Drives a list whose rows carry shape pointers, with buttons that act on the shape of the
 * selected row. OnInitDialog attaches the list, lays out the window and fills the rows from
 * CollectShapes, which the base class answers from the model and the group dialog from a
 * container's children. The handlers get their shape through SingleSelection; property editing is
 * then handed to m_pView and deletion to m_pModel. The caller has to set those pointers before
 * running the dialog. Double-clicking a container runs a nested dialog with the same model and
 * view, so groups within groups can be opened level by level.
 */
#include "engine/ui/FOShapeActorDlg.h"

#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/base/FOShapeKinds.h"
#include "foundation/UiLanguage.h"

#include <commctrl.h>
#include <memory>

IMPLEMENT_DYNAMIC(CFOShapeActorDlg, CDialog)

BEGIN_MESSAGE_MAP(CFOShapeActorDlg, CDialog)
    ON_BN_CLICKED(IDC_FO_SHAPES_DELETE, &CFOShapeActorDlg::OnDelete)
    ON_BN_CLICKED(IDC_FO_SHAPES_TEXT, &CFOShapeActorDlg::OnText)
    ON_BN_CLICKED(IDC_FO_SHAPES_PROTECT, &CFOShapeActorDlg::OnProtect)
    ON_BN_CLICKED(IDC_FO_SHAPES_LINE, &CFOShapeActorDlg::OnLine)
    ON_BN_CLICKED(IDC_FO_SHAPES_FILL, &CFOShapeActorDlg::OnFill)
    ON_BN_CLICKED(IDC_FO_SHAPES_SHADOW, &CFOShapeActorDlg::OnShadow)
    ON_BN_CLICKED(IDC_FO_SHAPES_EVENT, &CFOShapeActorDlg::OnEvent)
    ON_BN_CLICKED(IDC_FO_SHAPES_BULLETS, &CFOShapeActorDlg::OnBullets)
    ON_BN_CLICKED(IDC_FO_SHAPES_CUSTOM, &CFOShapeActorDlg::OnCustom)
    ON_NOTIFY(NM_DBLCLK, IDC_FO_SHAPES_LIST, &CFOShapeActorDlg::OnDblClk)
    ON_WM_SIZE()
    ON_WM_SIZING()
END_MESSAGE_MAP()

namespace {
// A null shape gives false, because dynamic_cast of a null pointer is null; RowCaption relies on
// this.
bool IsContainer(CFODrawShape* pShape)
{
    return dynamic_cast<CFOGroupShape*>(pShape) != nullptr || dynamic_cast<CFOCompositeShape*>(pShape) != nullptr;
}
} // namespace

CFOShapeActorDlg::CFOShapeActorDlg(CWnd* pParent) : CFOShapeActorDlg(IDD_FO_SHAPES, pParent)
{
}

// The template id is kept because OnInitDialog needs it for the translation and OnCustom uses it
// to tell the page's dialog from the group's.
CFOShapeActorDlg::CFOShapeActorDlg(UINT nTemplate, CWnd* pParent)
    : CDialog(nTemplate, pParent), m_pModel(nullptr), m_pView(nullptr), m_bInitialised(FALSE), m_nTemplate(nTemplate)
{
}

// A shape without properties gets an empty caption. A group captioned "Box" shows as "Box + ". A
// grid carries the same mark, though OnDblClk does not open it as a container.
CString CFOShapeActorDlg::RowCaption(CFODrawShape* pShape)
{
    const CFOCompProperties* p = pShape ? pShape->ReadDefaultProperty() : nullptr;
    CString str = p ? p->GetCaption() : CString();
    // A shape made of other shapes, or a table of cells.
    if (IsContainer(pShape) || FOAsGrid(pShape) != nullptr)
        str += L" + ";
    return str;
}

void CFOShapeActorDlg::CollectShapes(CFOCompList& shapes) const
{
    // Without a model the list simply stays empty.
    if (!m_pModel)
        return;
    for (POSITION pos = m_pModel->GetShapes().GetHeadPosition(); pos;)
        shapes.AddTail(m_pModel->GetShapes().GetNext(pos));
}

BOOL CFOShapeActorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, m_nTemplate);
    m_bInitialised = TRUE;
    // Has to come before Layout, which leaves the list alone while m_list has no window.
    m_list.SubclassDlgItem(IDC_FO_SHAPES_LIST, this);
    CRect rc;
    GetClientRect(&rc);
    Layout(rc.Width(), rc.Height());
    m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                       LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // English headings stand in when the language table yields no text.
    CString strCaption = LangLoadString(28088);
    if (strCaption.IsEmpty())
        strCaption = L"Caption";
    CString strName = LangLoadString(IDS_FO_COLUMN_NAME);
    if (strName.IsEmpty())
        strName = L"Name";
    m_list.InsertColumn(0, strCaption, LVCFMT_CENTER, 120);
    m_list.InsertColumn(1, strName, LVCFMT_LEFT, 370);
    FillRows();
    return TRUE;
}

// Clears the list first, so it can be run again without doubling rows. Each row keeps the bare
// shape pointer, which GetRowShape later hands back, so a row must not outlive its shape.
void CFOShapeActorDlg::FillRows()
{
    m_list.DeleteAllRows();
    CFOCompList shapes;
    CollectShapes(shapes);
    for (POSITION pos = shapes.GetHeadPosition(); pos;) {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        m_list.AddRow(RowCaption(pShape), pShape->GetShapeName(), pShape);
    }
}

// A row without a shape gets two empty texts.
void CFOShapeActorDlg::RefreshRow(int nRow)
{
    CFODrawShape* pShape = m_list.GetRowShape(nRow);
    m_list.SetRowTexts(nRow, RowCaption(pShape), pShape ? pShape->GetShapeName() : CString());
}

// nRow is the row index when exactly one row is selected, and -1 when there is none or several.
// Callers test the returned shape before they use nRow.
CFODrawShape* CFOShapeActorDlg::SingleSelection(int& nRow) const
{
    nRow = -1;
    if (m_list.GetSafeHwnd() == nullptr || m_list.GetSelectedCount() > 1)
        return nullptr;
    nRow = m_list.GetSelectedRow();
    return nRow >= 0 ? m_list.GetRowShape(nRow) : nullptr;
}

// The member pointer names a virtual method of the host interface, so the call lands in the view's
// override. The row index is taken before the action and used after it, so the action must not add
// or remove rows. bRefresh is TRUE for the text and protection dialogs, whose rows are then read
// anew.
void CFOShapeActorDlg::ForSelected(void (CFOShapeDialogHost::*pfnAction)(CFODrawShape*), BOOL bRefresh)
{
    int nRow = -1;
    CFODrawShape* pShape = SingleSelection(nRow);
    if (!pShape || !m_pView)
        return;
    (m_pView->*pfnAction)(pShape);
    if (bRefresh)
        RefreshRow(nRow);
    m_list.SelectRow(nRow);
}

void CFOShapeActorDlg::OnText()
{
    ForSelected(&CFOShapeDialogHost::EditTextProperties, TRUE);
}

void CFOShapeActorDlg::OnProtect()
{
    ForSelected(&CFOShapeDialogHost::EditProtection, TRUE);
}

void CFOShapeActorDlg::OnLine()
{
    ForSelected(&CFOShapeDialogHost::EditLineProperties, FALSE);
}

void CFOShapeActorDlg::OnFill()
{
    ForSelected(&CFOShapeDialogHost::EditFillProperties, FALSE);
}

void CFOShapeActorDlg::OnShadow()
{
    ForSelected(&CFOShapeDialogHost::EditShadow, FALSE);
}

void CFOShapeActorDlg::OnEvent()
{
    ForSelected(&CFOShapeDialogHost::EditEvent, FALSE);
}

void CFOShapeActorDlg::OnBullets()
{
    ForSelected(&CFOShapeDialogHost::EditBullets, FALSE);
}

// The shape opens its own dialog, so this works without a view. Only the page's dialog then
// selects the shape in the view; the group dialog, told apart by its template, lists children and
// leaves the selection alone.
void CFOShapeActorDlg::OnCustom()
{
    int nRow = -1;
    CFODrawShape* pShape = SingleSelection(nRow);
    if (!pShape)
        return;
    pShape->DoCustomProperty();
    if (m_pView && m_nTemplate == IDD_FO_SHAPES)
        m_pView->SelectOnly(pShape);
    m_list.SelectRow(nRow);
}

void CFOShapeActorDlg::OnDelete()
{
    int nRow = -1;
    CFODrawShape* pShape = SingleSelection(nRow);
    if (!pShape || !m_pModel)
        return;
    CFOCompList one;
    one.AddTail(pShape);
    // The row goes first, so the list does not hold a pointer to a shape that the model has
    // already removed.
    m_list.DeleteRow(nRow);
    // The removal runs as an action, which is what makes it undoable; the unique_ptr hands its
    // ownership to the model.
    m_pModel->Do(std::unique_ptr<CFOBaseAction>(new CFORemoveCompsAction(m_pModel, one)));
    m_pModel->SetModifiedFlag();
    UpdateData(TRUE);
}

void CFOShapeActorDlg::OnPlainDoubleClick(CFODrawShape* pShape)
{
    if (m_pView)
        m_pView->SelectOnly(pShape);
    EndDialog(IDOK);
}

void CFOShapeActorDlg::OnDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    int nRow = -1;
    CFODrawShape* pShape = SingleSelection(nRow);
    if (!pShape)
        return;
    // The nested dialog is modal with this one as parent. When it closes, this dialog stays open
    // and the view's selection is not touched here.
    if (IsContainer(pShape)) {
        CFOGroupShapePropDlg dlg(this);
        dlg.m_pModel = m_pModel;
        dlg.m_pView = m_pView;
        dlg.m_pGroup = pShape;
        dlg.DoModal();
        return;
    }
    OnPlainDoubleClick(pShape);
}

void CFOShapeActorDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Size messages can arrive before OnInitDialog has attached the list, so they are ignored
    // until then.
    if (m_bInitialised)
        Layout(cx, cy);
}

void CFOShapeActorDlg::OnSizing(UINT nSide, LPRECT pRect)
{
    CDialog::OnSizing(nSide, pRect);
    // Below this the buttons would cover the list: the dragged edge goes
    // back to where the window has the least size.
    const LONG units = ::GetDialogBaseUnits();
    // The low word holds the horizontal base unit and the high word the vertical one. With units
    // of 8 and 16 the least window is 240 x 160 pixels.
    const int nMinWidth = 30 * LOWORD(units);
    const int nMinHeight = 10 * HIWORD(units);
    if (pRect->right - pRect->left < nMinWidth) {
        // The rectangle is edited in place. Dragging the left edge to 500 with the right at 600
        // puts left back to 360; moving the right edge instead would push the whole window along.
        // A corner drag goes through both this test and the one for height.
        if (nSide == WMSZ_LEFT || nSide == WMSZ_TOPLEFT || nSide == WMSZ_BOTTOMLEFT)
            pRect->left = pRect->right - nMinWidth;
        else
            pRect->right = pRect->left + nMinWidth;
    }
    if (pRect->bottom - pRect->top < nMinHeight) {
        if (nSide == WMSZ_TOP || nSide == WMSZ_TOPLEFT || nSide == WMSZ_TOPRIGHT)
            pRect->top = pRect->bottom - nMinHeight;
        else
            pRect->bottom = pRect->top + nMinHeight;
    }
}

void CFOShapeActorDlg::Layout(int cx, int cy)
{
    const LONG units = ::GetDialogBaseUnits();
    const int bx = LOWORD(units);
    const int by = HIWORD(units);
    const UINT ids[] = {IDOK, IDCANCEL, IDC_FO_SHAPES_DELETE, IDC_FO_SHAPES_TEXT, IDC_FO_SHAPES_PROTECT,
                        IDC_FO_SHAPES_LINE, IDC_FO_SHAPES_FILL, IDC_FO_SHAPES_SHADOW, IDC_FO_SHAPES_EVENT,
                        IDC_FO_SHAPES_CUSTOM};
    const int w = 15 * bx;
    const int h = by * 3 / 2;
    // The bound has to match the length of ids. With units 8 and 16, w is 120 and h is 24, and the
    // tops fall at 1, 27 and 52: multiplying before dividing by 10 keeps the fractions of the gap
    // from being lost at each button. A button that the template lacks is skipped.
    for (int k = 0; k < 10; ++k) {
        HWND hButton = ::GetDlgItem(m_hWnd, static_cast<int>(ids[k]));
        if (hButton != nullptr)
            ::MoveWindow(hButton, cx - bx / 3 - w, k * h + (k + 1) * by / 10, w, h, TRUE);
    }
    // With the same units the list runs from 2 to cx - 126 and the buttons start at cx - 122,
    // which leaves a gap of 4 pixels.
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.MoveWindow(bx / 3, by / 4, cx - 16 * bx, cy - by / 2, TRUE);
}

// --- the group's "Properties" ---

IMPLEMENT_DYNAMIC(CFOGroupShapePropDlg, CFOShapeActorDlg)

CFOGroupShapePropDlg::CFOGroupShapePropDlg(CWnd* pParent)
    : CFOShapeActorDlg(IDD_FO_GROUP_PROPS, pParent), m_pGroup(nullptr)
{
}

// Lists direct children only; a nested group is one row with its own dialog behind it. A null
// m_pGroup, or a shape that is no container, gives an empty list.
void CFOGroupShapePropDlg::CollectShapes(CFOCompList& shapes) const
{
    if (CFOContainerShape* pContainer = dynamic_cast<CFOContainerShape*>(m_pGroup))
        for (POSITION pos = pContainer->GetChildren().GetHeadPosition(); pos;)
            shapes.AddTail(pContainer->GetChildren().GetNext(pos));
}

// Empty on purpose: a double click on a plain child neither changes the view's selection nor
// closes the dialog.
void CFOGroupShapePropDlg::OnPlainDoubleClick(CFODrawShape*)
{
}

// OnInitDialog and OnSize both go through this virtual, so the empty body switches off the column
// of buttons at opening and on resizing alike.
void CFOGroupShapePropDlg::Layout(int, int)
{
    // The group dialog keeps its template's layout.
}
