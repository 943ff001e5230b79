// The edits the view makes to its page. Each builds one action and hands it
// to the page's undo machinery; the view never changes a shape itself. What
// is selected and repainted afterwards comes back through the page's
// notification (FODrawViewModelChange.cpp).
#include "engine/view/FODrawView.h"

#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/model/FOActionMacro.h"
#include "engine/model/FOAlignActions.h"
#include "engine/model/FOColorActions.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormSizeAction.h"
#include "engine/model/FOGroupActions.h"
#include "engine/model/FOLinkActions.h"
#include "engine/model/FOMoveActions.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/model/FOOrderActions.h"
#include "engine/model/FORotateActions.h"
#include "engine/model/FOShapeBounds.h"
#include "engine/model/FOScaleActions.h"
#include "engine/model/FOSpotActions.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOPortShape.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
enum
{
    kPropTextColor = 1036,
    kPropFillColor = 1041,
};

const CFOCompProperties* Record(CFODrawShape* p)
{
    return p ? p->ReadDefaultProperty() : nullptr;
}

BOOL Has(CFODrawShape* p, BOOL (CFOCompProperties::*fn)() const)
{
    const CFOCompProperties* r = Record(p);
    return r && (r->*fn)();
}

template <class Pred>
void CollectIf(const CFOCompList& from, CFOCompList& to, Pred pred)
{
    for (POSITION pos = from.GetHeadPosition(); pos;)
    {
        CFODrawShape* p = static_cast<CFODrawShape*>(from.GetNext(pos));
        if (p && pred(p))
            to.AddTail(p);
    }
}

BOOL IsLink(CFODrawShape* p)
{
    return dynamic_cast<CFOLinkShape*>(p) != nullptr;
}

CRect NormalRect(CFODrawShape* p)
{
    CRect rc = p->GetRect();
    rc.NormalizeRect();
    return rc;
}
}

// Runs the action through the page's undo stack; a refused action is
// deleted and nothing is answered.
CFOBaseAction* CFODrawView::Execute(CFOBaseAction* pAction, BOOL bModified)
{
    std::unique_ptr<CFOBaseAction> holder(pAction);
    if (!m_pModel || !pAction || !m_pModel->Do(std::move(holder)))
        return nullptr;
    if (bModified)
        m_pModel->SetModifiedFlag();
    return pAction;
}

// --- selection sets ---

void CFODrawView::CollectMovableSelection(CFOCompList& list) const
{
    CollectIf(m_selection, list, [](CFODrawShape* p) {
        return !Has(p, &CFOCompProperties::IsNoMove) && !Has(p, &CFOCompProperties::IsLocked);
    });
}

void CFODrawView::CollectResizableSelection(CFOCompList& list) const
{
    CollectIf(m_selection, list, [](CFODrawShape* p) {
        return !Has(p, &CFOCompProperties::IsNoResize) && !Has(p, &CFOCompProperties::IsLocked) &&
               !dynamic_cast<CFODimLineShape*>(p);
    });
}

void CFODrawView::CollectRotatableSelection(CFOCompList& list) const
{
    CollectIf(m_selection, list, [](CFODrawShape* p) {
        return !Has(p, &CFOCompProperties::IsNoRotate) && !Has(p, &CFOCompProperties::IsLocked);
    });
}

void CFODrawView::CollectCopyableSelection(CFOCompList& list) const
{
    CollectIf(m_selection, list, [](CFODrawShape* p) { return !Has(p, &CFOCompProperties::IsNoCopy); });
}

void CFODrawView::CollectDeletableSelection(CFOCompList& list) const
{
    CollectIf(m_selection, list, [](CFODrawShape* p) { return !Has(p, &CFOCompProperties::IsNoDelete); });
}

int CFODrawView::CollectNonLinkShapes(const CFOCompList& source, CFOCompList& target) const
{
    int n = 0;
    for (POSITION pos = source.GetHeadPosition(); pos;)
    {
        CFODrawShape* p = static_cast<CFODrawShape*>(source.GetNext(pos));
        if (p && !IsLink(p))
        {
            target.AddTail(p);
            ++n;
        }
    }
    return n;
}

int CFODrawView::CountSelectedNonLinks() const
{
    int n = 0;
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        if (!IsLink(static_cast<CFODrawShape*>(m_selection.GetNext(pos))))
            ++n;
    return n;
}

void CFODrawView::GetSelectionBounds(CRect& rc) const
{
    rc = FOShapeListBounds(m_selection, FONormalizedRect, FO_BOUNDS_ENCLOSE);
}

void CFODrawView::SelectAll()
{
    DeselectAll();
    if (!m_pModel)
        return;
    for (POSITION pos = m_pModel->GetShapes().GetHeadPosition(); pos;)
        AddToSelection(m_pModel->GetShapes().GetNext(pos));
    EnsurePrimarySelection();
    InvalidateShapes(m_selection);
    if (m_pModel->GetFormMode())
    {
        CRect rc = GetFormRect();
        rc.InflateRect(4, 4);
        InvalidateLogicalRect(rc);
    }
    m_tools.Disarm();
    m_input.m_nState = FO_STATE_IDLE;
    SetSystemCursor(IDC_ARROW);
    OnViewChanged();
}

// --- align, same size, spacing ---

void CFODrawView::AlignBy(int nKind)
{
    CFOCompList list;
    CollectMovableSelection(list);
    CFODrawShape* pPrimary = GetPrimarySelection();
    if (list.GetCount() < 2 || !IsDesignMode() || !pPrimary)
        return;
    CFOAlignAction* pAction = new CFOAlignAction(m_pModel);
    pAction->SetKind(nKind);
    pAction->AddShapes(list);
    pAction->SetAnchorShape(pPrimary);
    Execute(pAction);
}

void CFODrawView::AlignLeft() { AlignBy(FO_ALIGN_LEFT); }
void CFODrawView::AlignRight() { AlignBy(FO_ALIGN_RIGHT); }
void CFODrawView::AlignTop() { AlignBy(FO_ALIGN_TOP); }
void CFODrawView::AlignBottom() { AlignBy(FO_ALIGN_BOTTOM); }
void CFODrawView::AlignMiddle() { AlignBy(FO_ALIGN_MIDDLE); }
void CFODrawView::AlignCenter() { AlignBy(FO_ALIGN_CENTER); }

void CFODrawView::SameSizeBy(int nKind)
{
    CFOCompList list;
    CollectResizableSelection(list);
    CFODrawShape* pPrimary = GetPrimarySelection();
    if (list.GetCount() < 2 || !IsDesignMode() || !pPrimary)
        return;
    CFOSizeAction* pAction = new CFOSizeAction(m_pModel);
    pAction->SetKind(nKind);
    // The action works out each shape's factors from the reference as the
    // shapes are added, so the reference comes first.
    pAction->SetAnchorShape(pPrimary);
    pAction->AddShapes(list);
    Execute(pAction);
}

void CFODrawView::MakeSameWidth() { SameSizeBy(FO_SAME_WIDTH); }
void CFODrawView::MakeSameHeight() { SameSizeBy(FO_SAME_HEIGHT); }
void CFODrawView::MakeSameSize() { SameSizeBy(FO_SAME_SIZE); }

void CFODrawView::SpaceBy(int nKind)
{
    CFOCompList list, shapes;
    CollectMovableSelection(list);
    if (list.GetCount() <= 2 || CollectNonLinkShapes(list, shapes) <= 2)
        return;
    CFOSpacingAction* pAction = new CFOSpacingAction(m_pModel);
    pAction->SetKind(nKind);
    pAction->AddShapes(shapes);
    Execute(pAction);
}

void CFODrawView::SpaceAcross() { SpaceBy(FO_SPACING_ACROSS); }
void CFODrawView::SpaceDown() { SpaceBy(FO_SPACING_DOWN); }

// --- centring in a rectangle ---

void CFODrawView::CenterHorizontallyIn(const CRect& rc)
{
    CFOCompList list, shapes;
    CollectMovableSelection(list);
    if (CollectNonLinkShapes(list, shapes) == 0)
        return;
    std::vector<CFODrawShape*> v;
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        v.push_back(static_cast<CFODrawShape*>(shapes.GetNext(pos)));
    std::stable_sort(v.begin(), v.end(),
                     [](CFODrawShape* a, CFODrawShape* b) { return NormalRect(a).right < NormalRect(b).right; });
    const int left = NormalRect(v.front()).left, right = NormalRect(v.back()).right;
    const int dx = (rc.left + (rc.right - rc.left) / 2) - (left + (right - left) / 2);
    DoMoveShapes(shapes, dx, 0);
}

void CFODrawView::CenterVerticallyIn(const CRect& rc)
{
    CFOCompList list, shapes;
    CollectMovableSelection(list);
    if (CollectNonLinkShapes(list, shapes) == 0)
        return;
    std::vector<CFODrawShape*> v;
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        v.push_back(static_cast<CFODrawShape*>(shapes.GetNext(pos)));
    std::stable_sort(v.begin(), v.end(),
                     [](CFODrawShape* a, CFODrawShape* b) { return NormalRect(a).bottom > NormalRect(b).bottom; });
    const CRect first = NormalRect(v.front()), last = NormalRect(v.back());
    const int top = std::max(first.top, last.top), bottom = std::min(first.bottom, last.bottom);
    const int dy = (rc.top + (rc.bottom - rc.top) / 2) - (top + (bottom - top) / 2);
    DoMoveShapes(shapes, 0, dy);
}

// --- move, group, order ---

CFOBaseAction* CFODrawView::DoMoveShapes(const CFOCompList& shapes, int dx, int dy)
{
    if ((dx == 0 && dy == 0) || shapes.IsEmpty() || !m_pModel)
        return nullptr;
    return Execute(new CFOMoveCompsAction(m_pModel, shapes, dx, dy));
}

CFOBaseAction* CFODrawView::DoGroupShapes(const CFOCompList& shapes)
{
    if (shapes.IsEmpty() || !m_pModel)
        return nullptr;
    CFOGroupShape* pGroup = new CFOGroupShape;
    pGroup->AddRef();
    pGroup->Create(CRect(100, 100, 200, 200), CString());
    CFOGroupAction* pAction = new CFOGroupAction(m_pModel);
    pAction->SetGroupShape(pGroup);
    pAction->AddShapes(shapes);
    pGroup->Release();
    return Execute(pAction);
}

CFOBaseAction* CFODrawView::DoUngroupShape(CFODrawShape* pGroup)
{
    if (!pGroup || !m_pModel)
        return nullptr;
    CFOUnGroupAction* pAction = new CFOUnGroupAction(m_pModel);
    pAction->SetGroupShape(pGroup);
    return Execute(pAction);
}

CFOBaseAction* CFODrawView::DoUngroupShapes(const CFOCompList& shapes)
{
    if (shapes.IsEmpty() || !m_pModel)
        return nullptr;
    CFOMultiUnGroupAction* pMacro = new CFOMultiUnGroupAction(m_pModel);
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (CFOGroupShape* pGroup = dynamic_cast<CFOGroupShape*>(shapes.GetNext(pos)))
        {
            CFOUnGroupAction* pAction = new CFOUnGroupAction(m_pModel);
            pAction->SetGroupShape(pGroup);
            pMacro->AddAction(pAction);
        }
    return Execute(pMacro);
}

CFOBaseAction* CFODrawView::DoOrderShapes(const CFOCompList& shapes, int nKind)
{
    if (shapes.IsEmpty() || !m_pModel)
        return nullptr;
    // The reorder waits a moment so a menu closing over the page has
    // repainted before the shapes change places.
    ::Sleep(100);
    CFOOrderAction* pAction = new CFOOrderAction(m_pModel);
    pAction->AddShapes(shapes, nKind);
    return Execute(pAction);
}

// --- scale and rotate ---

CFOBaseAction* CFODrawView::DoScaleShapes(const CFOCompList& shapes, double sx, double sy, int nHandle)
{
    if ((sx == 1.0 && sy == 1.0) || shapes.IsEmpty() || !m_pModel)
        return nullptr;
    CFOScaleAction* pAction = new CFOScaleAction(m_pModel);
    pAction->AddShapes(shapes, sx, sy, nHandle);
    return Execute(pAction);
}

CFOBaseAction* CFODrawView::DoRotateShapes(const CFOCompList& shapes, int nAngle)
{
    if (nAngle == 0 || shapes.IsEmpty() || !m_pModel)
        return nullptr;
    CFORotateAction* pAction = new CFORotateAction(m_pModel);
    pAction->AddShapes(shapes, nAngle);
    return Execute(pAction);
}

CFOBaseAction* CFODrawView::DoScaleTrackedShape(double sx, double sy, int nHandle)
{
    if ((sx == 1.0 && sy == 1.0) || !m_input.m_pTrackShape || !m_pModel)
        return nullptr;
    ClampScaleFactors(sx, sy);
    return Execute(new CFOScaleExtendAction(m_pModel, m_input.m_pTrackShape, sx, sy, nHandle));
}

// --- points, anchors, page size ---

CFOBaseAction* CFODrawView::DoSizeSpot(int nIndex, int dx, int dy)
{
    if (!m_input.m_pTrackShape || !m_pModel || (dx == 0 && dy == 0))
        return nullptr;
    return Execute(new CFOSizeSpotAction(m_pModel, m_input.m_pTrackShape, nIndex, dx, dy));
}

template<class Action> CFOBaseAction* CFODrawView::DoTrackedAnchorMove(int dx, int dy)
{
    if (!m_input.m_pTrackShape || !m_pModel || (dx == 0 && dy == 0))
        return nullptr;
    return Execute(new Action(m_pModel, m_input.m_pTrackShape, dx, dy));
}

CFOBaseAction* CFODrawView::DoMoveAnchor(int dx, int dy)
{
    return DoTrackedAnchorMove<CFOMoveAnchorAction>(dx, dy);
}

CFOBaseAction* CFODrawView::DoMoveExtAnchor(int dx, int dy)
{
    return DoTrackedAnchorMove<CFOMoveExtAnchorAction>(dx, dy);
}

CFOBaseAction* CFODrawView::DoMoveThirdAnchor(int dx, int dy)
{
    return DoTrackedAnchorMove<CFOMoveThirdAnchorAction>(dx, dy);
}

CFOBaseAction* CFODrawView::DoMoveFourAnchor(int dx, int dy)
{
    return DoTrackedAnchorMove<CFOMoveFourAnchorAction>(dx, dy);
}

CFOBaseAction* CFODrawView::DoMoveFiveAnchor(int dx, int dy)
{
    return DoTrackedAnchorMove<CFOMoveFiveAnchorAction>(dx, dy);
}

CFOBaseAction* CFODrawView::DoFormSize(int x, int y, int nHandle)
{
    CFODrawShape* pForm = m_pModel ? m_pModel->GetOutlineShape() : nullptr;
    if (!pForm || (nHandle != 0 && nHandle != 1 && nHandle != 7))
        return nullptr;
    CPoint origin(0, 0);
    DeviceToLogicalPoint(origin);
    CRect rc = pForm->GetRect();
    if (nHandle == 0 || nHandle == 7)
        rc.right = x + origin.x;
    if (nHandle == 0 || nHandle == 1)
        rc.bottom = y + origin.y;
    return Execute(new CFOFormSizeAction(m_pModel, pForm, rc.left, rc.top, rc.right, rc.bottom));
}

// --- remove and duplicate ---

void CFODrawView::DoRemoveShapes(const CFOCompList& shapes)
{
    if (shapes.IsEmpty() || !m_pModel)
        return;
    std::unique_ptr<CFODirectActionMacro> pMacro(new CFODirectActionMacro(m_pModel));
    CFOCompList removed;
    auto breakLink = [&](CFODrawShape* pLink, CFOPortShape* pPort, BOOL bStart) {
        CFOBreakLinkAction* pBreak = new CFOBreakLinkAction(m_pModel, pLink, bStart);
        pBreak->SetOldPort(pPort);
        pMacro->AddAction(pBreak);
    };
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape || Has(pShape, &CFOCompProperties::IsNoDelete))
            continue;
        removed.AddTail(pShape);
        // Links that stay on the page let go of the ports that leave it.
        if (CFODrawPortsShape* pOwner = dynamic_cast<CFODrawPortsShape*>(pShape))
            for (POSITION pp = pOwner->GetPorts().GetHeadPosition(); pp;)
            {
                CFOPortShape* pPort = pOwner->GetPorts().GetNext(pp);
                for (POSITION pl = pPort->GetLinks().GetHeadPosition(); pl;)
                {
                    CFODrawShape* pLink = pPort->GetLinks().GetNext(pl);
                    CFOLinkShape* pAsLink = dynamic_cast<CFOLinkShape*>(pLink);
                    const BOOL bStart = !pAsLink || pAsLink->GetToPort() != pPort;
                    breakLink(pLink, pPort, bStart);
                }
            }
        if (CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(pShape))
        {
            if (pLink->GetFromPort())
                breakLink(pLink, pLink->GetFromPort(), TRUE);
            if (pLink->GetToPort())
                breakLink(pLink, pLink->GetToPort(), FALSE);
        }
    }
    if (removed.IsEmpty())
        return;
    pMacro->AddAction(new CFORemoveCompsAction(m_pModel, removed));
    if (Execute(pMacro.release()))
        DeselectAll();
}

CFOBaseAction* CFODrawView::DoDuplicateShape(CFODrawShape* pCopy)
{
    if (!pCopy || !m_pModel)
        return nullptr;
    if (CFOCompProperties* r = pCopy->GetDefaultProperty())
        r->SetName(m_pModel->GetUniqueName(r->GetType()));
    pCopy->Offset(20, 20);
    return Execute(new CFOAddCompAction(m_pModel, pCopy));
}

// --- colours ---

void CFODrawView::ApplyColors(COLORREF crText, COLORREF crFill)
{
    if (!m_pModel)
        return;
    const int n = m_selection.GetCount();
    if (n == 1)
    {
        CFODrawShape* pShape = GetFirstSelectedShape();
        if (!pShape)
            return;
        Execute(new CFOColorChangeAction(m_pModel, pShape, crFill, crText));
    }
    else if (n > 1)
    {
        CFOMultiShapePropAction* pAction = m_pModel->NewShapesPropAction();
        if (!pAction)
            return;
        pAction->AddShapesColorProperty(m_selection, crText, kPropTextColor);
        pAction->AddShapesColorProperty(m_selection, crFill, kPropFillColor);
        Execute(pAction);
    }
    else if (CFODrawShape* pForm = m_pModel->GetOutlineShape())
        Execute(new CFOFormColorChangeAction(m_pModel, pForm, crFill, crText));
}

// The two colours travel in the message itself, so a message posted by any
// program carries nothing this one would free or follow.
LRESULT CFODrawView::OnColorMessage(WPARAM wParam, LPARAM lParam)
{
    ApplyColors(static_cast<COLORREF>(wParam & 0xFFFFFF), static_cast<COLORREF>(lParam & 0xFFFFFF));
    return 0;
}

// --- connect ---

namespace {
// The centre ports of the selected shapes that have ports, in selection
// order.
void CollectCentrePorts(const CFOCompList& selection, CArray<CFOPortShape*>& ports)
{
    for (POSITION pos = selection.GetHeadPosition(); pos;)
        if (CFODrawPortsShape* pShape = dynamic_cast<CFODrawPortsShape*>(selection.GetNext(pos)))
            if (CFOPortShape* pPort = pShape->GetCenterPort())
                ports.Add(pPort);
}

const int kLinkType = 91;
const int kLinkEndArrow = 3;
}

BOOL CFODrawView::CanConnectShapes() const
{
    CArray<CFOPortShape*> ports;
    CollectCentrePorts(m_selection, ports);
    return ports.GetSize() > 1;
}

void CFODrawView::OnUpdateConnectShapes(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanConnectShapes());
}

void CFODrawView::OnConnectShapes()
{
    if (!m_pModel || m_selection.GetCount() < 2)
        return;
    CArray<CFOPortShape*> ports;
    CollectCentrePorts(m_selection, ports);
    if (ports.GetSize() < 2)
        return;
    CFODirectActionMacro* pMacro = new CFODirectActionMacro(m_pModel);
    for (INT_PTR i = 0; i + 1 < ports.GetSize(); ++i)
    {
        CFOPortShape* pFrom = ports[i];
        CFOPortShape* pTo = ports[i + 1];
        CFOLinkShape* pLink = new CFOLinkShape;
        pLink->AddRef();
        CArray<CPoint> points;
        points.Add(pFrom->GetPosition());
        points.Add(pTo->GetPosition());
        pLink->SetLinkPointArray(points, pFrom, pTo);
        pLink->UpdateRectFromPoints();
        if (CFOCompProperties* r = pLink->GetDefaultProperty())
        {
            r->SetCaption(m_pModel->GetUniqueCaption(kLinkType));
            r->SetName(m_pModel->GetUniqueName(kLinkType));
        }
        pLink->SetEndLineEnd(kLinkEndArrow);
        m_pModel->AttachShape(pLink);
        CFOAddLinkAction* pAdd = new CFOAddLinkAction(m_pModel, pLink);
        pAdd->SetFromPort(pFrom);
        pAdd->SetToPort(pTo);
        pMacro->AddAction(pAdd);
        pLink->Release();
    }
    Execute(pMacro);
}

// --- tool-box items ---

void CFODrawView::ArmPlaceItemById(UINT nId)
{
    m_input.m_nState = FO_STATE_PLACE_ITEM_ARMED;
    m_tools.m_bConstrainAlways = FALSE;
    m_tools.m_strPlaceItemName.Empty();
    m_tools.m_nPlaceItemId = nId;
    m_tools.m_nCreateType = 34;
    SetToolCursor(FO_CURSOR_PLACE_ITEM);
    m_tools.m_portRecords.RemoveAll();
}

void CFODrawView::ArmPlaceItemByName(const CString& strName)
{
    ArmPlaceItemById(0);
    m_tools.m_strPlaceItemName = strName;
}

// --- direct removal and print pages ---

void CFODrawView::RemoveShapeDirect(CFODrawShape* pShape)
{
    if (!m_pModel || !pShape)
        return;
    CFOCompList old;
    old.AddTailList(&m_selection);
    m_selection.RemoveAll();
    m_pModel->RemoveShape(pShape);
    InvalidateShapes(old);
}

int CFODrawView::IsPrintPageEmpty(int nPage)
{
    if (!m_pModel)
        return 1;
    CRect rcPage;
    GetPrintPageRect(rcPage, nPage);
    for (POSITION pos = m_pModel->GetShapes().GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_pModel->GetShapes().GetNext(pos);
        CRect rc = NormalRect(pShape);
        rc.InflateRect(pShape->GetExtraMargin(), pShape->GetExtraMargin());
        CRect meet;
        if (meet.IntersectRect(rc, rcPage))
            return 0;
    }
    return 1;
}
