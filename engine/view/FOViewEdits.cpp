/*
 * Translates the view's editing commands into action objects and runs them on the page's model. A
 * typical edit gathers the shapes it may change, returns early when there is nothing to do, fills
 * one action and passes it to Execute, which owns it from then on. Edits made of several steps,
 * such as removal, multiple ungrouping and connecting, collect their parts in a macro so that they
 * run as one. The class keeps no state beyond the view reference; selection, tool and input state
 * are the view's. SelectAll, RemoveShapeDirect and the arming methods change that state or the
 * model directly, without an action.
 */
#include "engine/view/FOViewEdits.h"

#include "engine/view/FODrawView.h"

#include "engine/lines/FODimLineShape.h"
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
#include "engine/model/FOScaleActions.h"
#include "engine/model/FOSpotActions.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOPortShape.h"

#include <algorithm>
#include <memory>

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

// A null shape or one without a property record counts as having the flag clear, so a missing
// record never protects a shape.
BOOL Has(CFODrawShape* p, BOOL (CFOCompProperties::*fn)() const)
{
    const CFOCompProperties* r = Record(p);
    return r && (r->*fn)();
}

BOOL IsLink(CFODrawShape* p)
{
    return dynamic_cast<CFOLinkShape*>(p) != nullptr;
}

// Works on a copy, so a shape whose edges are stored swapped keeps them that way.
CRect NormalRect(CFODrawShape* p)
{
    CRect rc = p->GetRect();
    rc.NormalizeRect();
    return rc;
}

std::vector<CRect> NormalRects(const CFOCompList& shapes)
{
    std::vector<CRect> v;
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        v.push_back(NormalRect(static_cast<CFODrawShape*>(shapes.GetNext(pos))));
    return v;
}
}

// --- selection sets ---

BOOL CFOViewEdits::Takes(CFODrawShape* p, Set set)
{
    using P = CFOCompProperties;
    switch (set)
    {
    case Movable: return !Has(p, &P::IsNoMove) && !Has(p, &P::IsLocked);
    case Resizable:
        return !Has(p, &P::IsNoResize) && !Has(p, &P::IsLocked) && !dynamic_cast<CFODimLineShape*>(p);
    case Rotatable: return !Has(p, &P::IsNoRotate) && !Has(p, &P::IsLocked);
    case Copyable: return !Has(p, &P::IsNoCopy);
    case Deletable: return !Has(p, &P::IsNoDelete);
    }
    return FALSE;
}

// Appends in source order and leaves what the target already holds, so a caller wanting just this
// set passes an empty list.
void CFOViewEdits::Collect(const CFOCompList& from, CFOCompList& to, Set set)
{
    for (POSITION pos = from.GetHeadPosition(); pos;)
    {
        CFODrawShape* p = static_cast<CFODrawShape*>(from.GetNext(pos));
        if (p && Takes(p, set))
            to.AddTail(p);
    }
}

int CFOViewEdits::CollectNonLinks(const CFOCompList& source, CFOCompList& target)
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

int CFOViewEdits::CountNonLinks(const CFOCompList& source)
{
    CFOCompList shapes;
    return CollectNonLinks(source, shapes);
}

CFOBaseAction* CFOViewEdits::Execute(CFOBaseAction* pAction, BOOL bModified)
{
    // Ownership is taken before any test, so an action is deleted even when there is no model to
    // run it. Callers must not touch or delete their pointer after a null answer.
    std::unique_ptr<CFOBaseAction> holder(pAction);
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || !pAction || !pModel->Do(std::move(holder)))
        return nullptr;
    if (bModified)
        pModel->SetModifiedFlag();
    // After success the model owns the action; the raw pointer is for looking at or adjusting it,
    // not for deleting.
    return pAction;
}

void CFOViewEdits::SelectAll()
{
    // The old selection is cleared before the model is looked up, so without a model the view
    // still ends with nothing selected.
    m_view.DeselectAll();
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel)
        return;
    // Shapes are added whatever their protection flags; the edits filter by those flags later,
    // when they collect their sets.
    for (POSITION pos = pModel->GetShapes().GetHeadPosition(); pos;)
        m_view.AddToSelection(pModel->GetShapes().GetNext(pos));
    m_view.EnsurePrimarySelection();
    m_view.InvalidateShapes(m_view.m_selection);
    if (pModel->GetFormMode())
    {
        CRect rc = m_view.GetFormRect();
        // In form mode the form is repainted with 4 units more on each side, to cover what is
        // drawn just outside its edge.
        rc.InflateRect(4, 4);
        m_view.InvalidateLogicalRect(rc);
    }
    m_view.m_tools.Disarm();
    m_view.m_input.m_nState = FO_STATE_IDLE;
    m_view.SetSystemCursor(IDC_ARROW);
    m_view.OnViewChanged();
}

// --- align, same size, spacing ---

CFODrawShape* CFOViewEdits::ReferenceFor(const CFOCompList& list) const
{
    CFODrawShape* pPrimary = m_view.GetPrimarySelection();
    // The count is of the shapes the edit may change, not of the whole selection: with three
    // selected and two locked, one is left and there is no reference. The primary itself may also
    // be null, so callers test the result.
    return list.GetCount() < 2 || !m_view.IsDesignMode() ? nullptr : pPrimary;
}

void CFOViewEdits::AlignBy(int nKind)
{
    CFOCompList list;
    m_view.CollectMovableSelection(list);
    CFODrawShape* pPrimary = ReferenceFor(list);
    if (!pPrimary)
        return;
    CFOAlignAction* pAction = new CFOAlignAction(m_view.GetModel());
    pAction->SetKind(nKind);
    pAction->AddShapes(list);
    pAction->SetAnchorShape(pPrimary);
    Execute(pAction);
}

void CFOViewEdits::SameSizeBy(int nKind)
{
    CFOCompList list;
    m_view.CollectResizableSelection(list);
    CFODrawShape* pPrimary = ReferenceFor(list);
    if (!pPrimary)
        return;
    CFOSizeAction* pAction = new CFOSizeAction(m_view.GetModel());
    pAction->SetKind(nKind);
    // The action works out each shape's factors from the reference as the
    // shapes are added, so the reference comes first.
    pAction->SetAnchorShape(pPrimary);
    pAction->AddShapes(list);
    Execute(pAction);
}

void CFOViewEdits::SpaceBy(int nKind)
{
    CFOCompList list, shapes;
    m_view.CollectMovableSelection(list);
    // The second test also fills shapes, and runs only when the first lets it. Three shapes are
    // the least that work, since spacing needs one between two outer ones; three movable shapes of
    // which one is a link are not enough.
    if (list.GetCount() <= 2 || m_view.CollectNonLinkShapes(list, shapes) <= 2)
        return;
    CFOSpacingAction* pAction = new CFOSpacingAction(m_view.GetModel());
    pAction->SetKind(nKind);
    pAction->AddShapes(shapes);
    Execute(pAction);
}

// --- centring in a rectangle ---

int CFOViewEdits::CentreOffsetAcross(const std::vector<CRect>& shapes, const CRect& rc)
{
    if (shapes.empty())
        return 0;
    std::vector<CRect> v(shapes);
    std::stable_sort(v.begin(), v.end(), [](const CRect& a, const CRect& b) { return a.right < b.right; });
    const int left = v.front().left, right = v.back().right;
    // Halving the width instead of the sum of the edges gives the middle without adding two large
    // coordinates. For shapes spanning 0 to 40 and 60 to 100 in a rectangle from 0 to 300, the
    // middles are 150 and 50, so the offset is 100.
    return (rc.left + (rc.right - rc.left) / 2) - (left + (right - left) / 2);
}

int CFOViewEdits::CentreOffsetDown(const std::vector<CRect>& shapes, const CRect& rc)
{
    if (shapes.empty())
        return 0;
    std::vector<CRect> v(shapes);
    std::stable_sort(v.begin(), v.end(), [](const CRect& a, const CRect& b) { return a.bottom > b.bottom; });
    const CRect first = v.front(), last = v.back();
    // After the descending sort, first has the greatest bottom and last the least. The top taken
    // here may lie below the bottom: for shapes from 0 to 40 and 60 to 100 it is 60 against 40,
    // and 60 + (40 - 60) / 2 still gives the middle, 50.
    const int top = std::max(first.top, last.top), bottom = std::min(first.bottom, last.bottom);
    return (rc.top + (rc.bottom - rc.top) / 2) - (top + (bottom - top) / 2);
}

void CFOViewEdits::CentreAcross(const CRect& rc)
{
    CFOCompList list, shapes;
    m_view.CollectMovableSelection(list);
    if (m_view.CollectNonLinkShapes(list, shapes) == 0)
        return;
    // One offset moves the whole set, so the shapes keep their places relative to each other. The
    // move goes through the view's step instead of MoveShapes directly, so a derived view can
    // change it.
    m_view.DoMoveShapes(shapes, CentreOffsetAcross(NormalRects(shapes), rc), 0);
}

void CFOViewEdits::CentreDown(const CRect& rc)
{
    CFOCompList list, shapes;
    m_view.CollectMovableSelection(list);
    if (m_view.CollectNonLinkShapes(list, shapes) == 0)
        return;
    m_view.DoMoveShapes(shapes, 0, CentreOffsetDown(NormalRects(shapes), rc));
}

// --- move, group, order ---

CFOBaseAction* CFOViewEdits::MoveShapes(const CFOCompList& shapes, int dx, int dy)
{
    CFODataModel* pModel = m_view.GetModel();
    // A move by nothing is turned away here, so it leaves no action behind and does not mark the
    // page modified.
    if ((dx == 0 && dy == 0) || shapes.IsEmpty() || !pModel)
        return nullptr;
    return Execute(new CFOMoveCompsAction(pModel, shapes, dx, dy));
}

CFOBaseAction* CFOViewEdits::GroupShapes(const CFOCompList& shapes)
{
    CFODataModel* pModel = m_view.GetModel();
    if (shapes.IsEmpty() || !pModel)
        return nullptr;
    CFOGroupShape* pGroup = new CFOGroupShape;
    // This reference keeps the group alive while it is created and handed to the action. It is
    // released before Execute, so from then on the group lives by the references others hold.
    pGroup->AddRef();
    // The rectangle is only a starting value; the members are not known until the action receives
    // them.
    pGroup->Create(CRect(100, 100, 200, 200), CString());
    CFOGroupAction* pAction = new CFOGroupAction(pModel);
    pAction->SetGroupShape(pGroup);
    pAction->AddShapes(shapes);
    pGroup->Release();
    return Execute(pAction);
}

CFOBaseAction* CFOViewEdits::UngroupShape(CFODrawShape* pGroup)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pGroup || !pModel)
        return nullptr;
    CFOUnGroupAction* pAction = new CFOUnGroupAction(pModel);
    pAction->SetGroupShape(pGroup);
    return Execute(pAction);
}

CFOBaseAction* CFOViewEdits::UngroupShapes(const CFOCompList& shapes)
{
    CFODataModel* pModel = m_view.GetModel();
    if (shapes.IsEmpty() || !pModel)
        return nullptr;
    CFOMultiUnGroupAction* pMacro = new CFOMultiUnGroupAction(pModel);
    // Shapes in the list that are not groups are passed over, so a mixed selection can be given as
    // it is.
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (CFOGroupShape* pGroup = dynamic_cast<CFOGroupShape*>(shapes.GetNext(pos)))
        {
            CFOUnGroupAction* pAction = new CFOUnGroupAction(pModel);
            pAction->SetGroupShape(pGroup);
            pMacro->AddAction(pAction);
        }
    return Execute(pMacro);
}

CFOBaseAction* CFOViewEdits::OrderShapes(const CFOCompList& shapes, int nKind)
{
    CFODataModel* pModel = m_view.GetModel();
    if (shapes.IsEmpty() || !pModel)
        return nullptr;
    // The reorder waits a moment so a menu closing over the page has
    // repainted before the shapes change places.
    ::Sleep(100);
    CFOOrderAction* pAction = new CFOOrderAction(pModel);
    pAction->AddShapes(shapes, nKind);
    return Execute(pAction);
}

// --- scale and rotate ---

CFOBaseAction* CFOViewEdits::ScaleShapes(const CFOCompList& shapes, double sx, double sy, int nHandle)
{
    CFODataModel* pModel = m_view.GetModel();
    // The comparison with 1.0 is exact: only factors that are literally unchanged are dropped,
    // while 1.0001 still makes an action.
    if ((sx == 1.0 && sy == 1.0) || shapes.IsEmpty() || !pModel)
        return nullptr;
    CFOScaleAction* pAction = new CFOScaleAction(pModel);
    pAction->AddShapes(shapes, sx, sy, nHandle);
    return Execute(pAction);
}

CFOBaseAction* CFOViewEdits::RotateShapes(const CFOCompList& shapes, int nAngle)
{
    CFODataModel* pModel = m_view.GetModel();
    if (nAngle == 0 || shapes.IsEmpty() || !pModel)
        return nullptr;
    CFORotateAction* pAction = new CFORotateAction(pModel);
    pAction->AddShapes(shapes, nAngle);
    return Execute(pAction);
}

CFOBaseAction* CFOViewEdits::ScaleTrackedShape(double sx, double sy, int nHandle)
{
    CFODataModel* pModel = m_view.GetModel();
    CFODrawShape* pShape = m_view.GetTrackedShape();
    if ((sx == 1.0 && sy == 1.0) || !pShape || !pModel)
        return nullptr;
    // The view limits the factors before the action is built, so the action stores the limited
    // values and not those the drag asked for.
    m_view.ClampScaleFactors(sx, sy);
    return Execute(new CFOScaleExtendAction(pModel, pShape, sx, sy, nHandle));
}

// --- points, anchors, page size ---

CFOBaseAction* CFOViewEdits::SizeSpot(int nIndex, int dx, int dy)
{
    CFODataModel* pModel = m_view.GetModel();
    CFODrawShape* pShape = m_view.GetTrackedShape();
    if (!pShape || !pModel || (dx == 0 && dy == 0))
        return nullptr;
    return Execute(new CFOSizeSpotAction(pModel, pShape, nIndex, dx, dy));
}

CFOBaseAction* CFOViewEdits::MoveTrackedAnchor(int nAnchor, int dx, int dy)
{
    CFODataModel* pModel = m_view.GetModel();
    CFODrawShape* pShape = m_view.GetTrackedShape();
    if (!pShape || !pModel || (dx == 0 && dy == 0))
        return nullptr;
    // Each anchor has an action class of its own, so a further anchor needs both a class and a
    // case here; other numbers answer null.
    switch (nAnchor)
    {
    case 0: return Execute(new CFOMoveAnchorAction(pModel, pShape, dx, dy));
    case 1: return Execute(new CFOMoveExtAnchorAction(pModel, pShape, dx, dy));
    case 2: return Execute(new CFOMoveThirdAnchorAction(pModel, pShape, dx, dy));
    case 3: return Execute(new CFOMoveFourAnchorAction(pModel, pShape, dx, dy));
    case 4: return Execute(new CFOMoveFiveAnchorAction(pModel, pShape, dx, dy));
    default: return nullptr;
    }
}

// Left and top stay as they are, and only the edges the handle drags change. With the origin at
// (50, 20) and the point (300, 200), handle 7 sets right to 350, handle 1 sets bottom to 220 and
// handle 0 does both. For a refused handle rc is left untouched.
BOOL CFOViewEdits::FormSizeRect(const CRect& rcForm, int x, int y, const CPoint& origin, int nHandle, CRect& rc)
{
    if (nHandle != 0 && nHandle != 1 && nHandle != 7)
        return FALSE;
    rc = rcForm;
    if (nHandle == 0 || nHandle == 7)
        rc.right = x + origin.x;
    if (nHandle == 0 || nHandle == 1)
        rc.bottom = y + origin.y;
    return TRUE;
}

CFOBaseAction* CFOViewEdits::FormSize(int x, int y, int nHandle)
{
    CFODataModel* pModel = m_view.GetModel();
    CFODrawShape* pForm = pModel ? pModel->GetOutlineShape() : nullptr;
    // The handle is checked before the action is built because the result of FormSizeRect is not
    // looked at below; a new sizing handle has to be added in both places.
    if (!pForm || (nHandle != 0 && nHandle != 1 && nHandle != 7))
        return nullptr;
    CPoint origin(0, 0);
    // Converting client point (0, 0) gives the page point at the window's corner, which carries
    // the scroll position into the new edges.
    m_view.DeviceToLogicalPoint(origin);
    CRect rc;
    FormSizeRect(pForm->GetRect(), x, y, origin, nHandle, rc);
    return Execute(new CFOFormSizeAction(pModel, pForm, rc.left, rc.top, rc.right, rc.bottom));
}

// --- remove and duplicate ---

void CFOViewEdits::RemoveShapes(const CFOCompList& shapes)
{
    CFODataModel* pModel = m_view.GetModel();
    if (shapes.IsEmpty() || !pModel)
        return;
    // Held by a smart pointer until it is run, so the early return for an empty set deletes the
    // macro.
    std::unique_ptr<CFODirectActionMacro> pMacro(new CFODirectActionMacro(pModel));
    CFOCompList removed;
    auto breakLink = [&](CFODrawShape* pLink, CFOPortShape* pPort, BOOL bStart) {
        CFOBreakLinkAction* pBreak = new CFOBreakLinkAction(pModel, pLink, bStart);
        pBreak->SetOldPort(pPort);
        pMacro->AddAction(pBreak);
    };
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        // A protected shape is skipped before its links are looked at, so it also keeps its
        // connections.
        if (!pShape || Has(pShape, &CFOCompProperties::IsNoDelete))
            continue;
        removed.AddTail(pShape);
        if (CFODrawPortsShape* pOwner = dynamic_cast<CFODrawPortsShape*>(pShape))
            for (POSITION pp = pOwner->GetPorts().GetHeadPosition(); pp;)
            {
                CFOPortShape* pPort = pOwner->GetPorts().GetNext(pp);
                for (POSITION pl = pPort->GetLinks().GetHeadPosition(); pl;)
                {
                    CFODrawShape* pLink = pPort->GetLinks().GetNext(pl);
                    CFOLinkShape* pAsLink = dynamic_cast<CFOLinkShape*>(pLink);
                    // Says which end of the link sits on this port: the end if the link's to-port
                    // is this one, otherwise the start. A linked shape that is not a CFOLinkShape
                    // is treated as attached by its start.
                    const BOOL bStart = !pAsLink || pAsLink->GetToPort() != pPort;
                    breakLink(pLink, pPort, bStart);
                }
            }
        // A removed link also lets go of its own ports, which may belong to shapes that stay.
        // Either end may be free, so each is tested.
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
    // The removal is added after the breaks, so the links are let go while the shapes are still on
    // the page.
    pMacro->AddAction(new CFORemoveCompsAction(pModel, removed));
    // The selection is dropped only when the action ran; after a refusal the shapes are still
    // there and stay selected.
    if (Execute(pMacro.release()))
        m_view.DeselectAll();
}

// Expects a copy the caller has already made, and changes that object itself: it gets a unique
// name for its type and is shifted, so passing a shape already on the page would move and rename
// it.
CFOBaseAction* CFOViewEdits::DuplicateShape(CFODrawShape* pCopy)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pCopy || !pModel)
        return nullptr;
    if (CFOCompProperties* r = pCopy->GetDefaultProperty())
        r->SetName(pModel->GetUniqueName(r->GetType()));
    // Keeps the copy from hiding the original: one made from a shape at (100, 100) appears at
    // (120, 120).
    pCopy->Offset(20, 20);
    return Execute(new CFOAddCompAction(pModel, pCopy));
}

void CFOViewEdits::AddSpot(CFODrawShape* pShape, int nIndex, const CPoint& pt)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || !pShape)
        return;
    CFOAddSpotAction* pAction = new CFOAddSpotAction(pModel, pShape);
    // The index and point must be set before Execute, which runs the action at once.
    pAction->m_nIndex = nIndex;
    pAction->m_ptSpot = pt;
    Execute(pAction);
}

void CFOViewEdits::RemoveSpot(CFODrawShape* pShape, int nIndex)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || !pShape)
        return;
    CFORemoveSpotAction* pAction = new CFORemoveSpotAction(pModel, pShape);
    pAction->m_nIndex = nIndex;
    Execute(pAction);
}

// --- direct removal and print pages ---

void CFOViewEdits::RemoveShapeDirect(CFODrawShape* pShape)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || !pShape)
        return;
    CFOCompList old;
    // The selection is copied first because it is emptied before the removal, so that it never
    // refers to a shape that has left the page. The copy then tells which areas to repaint.
    old.AddTailList(&m_view.m_selection);
    m_view.m_selection.RemoveAll();
    pModel->RemoveShape(pShape);
    m_view.InvalidateShapes(old);
}

BOOL CFOViewEdits::MissesAll(const CFODataModel* pModel, const CRect& rc)
{
    if (!pModel)
        return TRUE;
    for (POSITION pos = pModel->GetShapes().GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = pModel->GetShapes().GetNext(pos);
        CRect r = NormalRect(pShape);
        // The margin counts as part of the shape: one ending at 98 with a margin of 5 reaches 103
        // and so meets a page starting at 100, though its own rectangle does not.
        r.InflateRect(pShape->GetExtraMargin(), pShape->GetExtraMargin());
        CRect meet;
        if (meet.IntersectRect(r, rc))
            return FALSE;
    }
    return TRUE;
}

int CFOViewEdits::IsPrintPageEmpty(int nPage)
{
    if (!m_view.GetModel())
        return 1;
    CRect rcPage;
    m_view.GetPrintPageRect(rcPage, nPage);
    return MissesAll(m_view.GetModel(), rcPage) ? 1 : 0;
}

// --- colours ---

void CFOViewEdits::ApplyColors(COLORREF crText, COLORREF crFill)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel)
        return;
    const CFOViewSelection& selection = m_view.m_selection;
    const int n = selection.GetCount();
    if (n == 1)
    {
        CFODrawShape* pShape = m_view.GetFirstSelectedShape();
        if (!pShape)
            return;
        // This constructor takes the fill colour before the text colour, the reverse of this
        // method's parameters; both being COLORREF, a swap would compile unnoticed.
        Execute(new CFOColorChangeAction(pModel, pShape, crFill, crText));
    }
    else if (n > 1)
    {
        CFOMultiShapePropAction* pAction = pModel->NewShapesPropAction();
        if (!pAction)
            return;
        // Both colours go into one action as two property entries, so the selection changes text
        // and fill together.
        pAction->AddShapesColorProperty(selection, crText, kPropTextColor);
        pAction->AddShapesColorProperty(selection, crFill, kPropFillColor);
        Execute(pAction);
    }
    else if (CFODrawShape* pForm = pModel->GetOutlineShape())
        Execute(new CFOFormColorChangeAction(pModel, pForm, crFill, crText));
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

BOOL CFOViewEdits::CanConnectShapes() const
{
    CArray<CFOPortShape*> ports;
    CollectCentrePorts(m_view.m_selection, ports);
    // Counts ports and not shapes, matching the test in ConnectShapes: two selected shapes of
    // which one has no centre port cannot be connected.
    return ports.GetSize() > 1;
}

void CFOViewEdits::ConnectShapes()
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || m_view.m_selection.GetCount() < 2)
        return;
    CArray<CFOPortShape*> ports;
    CollectCentrePorts(m_view.m_selection, ports);
    if (ports.GetSize() < 2)
        return;
    CFODirectActionMacro* pMacro = new CFODirectActionMacro(pModel);
    // Neighbours are linked in a chain that is not closed: ports A, B and C give the links A to B
    // and B to C, one fewer than there are ports.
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
        // The rectangle follows from the points, so it is worked out after they are set.
        pLink->UpdateRectFromPoints();
        if (CFOCompProperties* r = pLink->GetDefaultProperty())
        {
            r->SetCaption(pModel->GetUniqueCaption(kLinkType));
            r->SetName(pModel->GetUniqueName(kLinkType));
        }
        pLink->SetEndLineEnd(kLinkEndArrow);
        pModel->AttachShape(pLink);
        CFOAddLinkAction* pAdd = new CFOAddLinkAction(pModel, pLink);
        pAdd->SetFromPort(pFrom);
        pAdd->SetToPort(pTo);
        pMacro->AddAction(pAdd);
        // Gives up the reference taken after creation, once the action has received the link.
        pLink->Release();
    }
    Execute(pMacro);
}

// --- tool-box items ---

void CFOViewEdits::ArmPlaceItemById(UINT nId)
{
    CFOViewTools& tools = m_view.m_tools;
    m_view.m_input.m_nState = FO_STATE_PLACE_ITEM_ARMED;
    tools.m_bConstrainAlways = FALSE;
    tools.m_strPlaceItemName.Empty();
    tools.m_nPlaceItemId = nId;
    tools.m_nCreateType = 34;
    m_view.SetToolCursor(FO_CURSOR_PLACE_ITEM);
    // Port records left from an earlier tool are cleared, so the placement starts without them.
    tools.m_portRecords.RemoveAll();
}

void CFOViewEdits::ArmPlaceItemByName(const CString& strName)
{
    // The name has to be set after this call, because arming by identifier empties it. The
    // identifier 0 replaces any earlier one, so only the name is left to tell the item.
    m_view.ArmPlaceItemById(0);
    m_view.m_tools.m_strPlaceItemName = strName;
}
