/*
 * Keeps the page's list of shapes, whose order is the drawing order, with the back at the head and
 * the front at the tail. Two values are cached beside the list: the number of links and the
 * highest tab order. Inserting, removing and grouping go through AppendShape and RemoveShapeAt,
 * which keep both in step, and CloseTabOrderGap then renumbers what is left. The list is changed
 * here directly and not through Do, so these methods record no action themselves.
 */
#include "engine/model/FODataModel.h"

#include "engine/model/FOBaseAction.h"
#include "engine/base/FOHitEpoch.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOShapeMembers.h"
#include "foundation/Guarded.h"

#include <algorithm>

namespace {
// Keeps a shape alive while it changes lists.
class CShapeHold
{
public:
    // The shape must not be null: constructor and destructor both call through it unchecked.
    explicit CShapeHold(CFODrawShape* pShape) : m_pShape(pShape) { m_pShape->AddRef(); }
    ~CShapeHold() { m_pShape->Release(); }
    // A copy would release the shape a second time for a single AddRef.
    CShapeHold(const CShapeHold&) = delete;
    CShapeHold& operator=(const CShapeHold&) = delete;

private:
    CFODrawShape* m_pShape;
};
}

// --- the list itself ---

POSITION CFODataModel::AppendShape(CFODrawShape* pShape)
{
    POSITION pos = AppendShapeUntold(pShape);
    FOTouchHitBounds();
    return pos;
}

// For callers that report the hit bounds themselves, as LoadShapes does once for a whole load. The
// shape must have its tab order before the call, because the number is read here to raise the
// cached maximum.
POSITION CFODataModel::AppendShapeUntold(CFODrawShape* pShape)
{
    if (FOAsLink(pShape))
        ++m_nLinkCount;
    // Asked before AddTail, since the larger count would make a good cache look stale. With 5
    // shapes numbered 1 to 5, adding one numbered 6 stores maximum 6 and count 6.
    const bool bKnown = IsMaxTabOrderKnown();
    POSITION pos = m_shapes.AddTail(pShape);
    if (bKnown)
    {
        m_nMaxTabOrder = std::max(m_nMaxTabOrder, GetTabOrderOf(pShape));
        m_nMaxTabOrderCount = m_shapes.GetCount();
    }
    return pos;
}

// The cached maximum may still be the removed shape's number afterwards, so callers read that
// number first and then pass it to CloseTabOrderGap.
void CFODataModel::RemoveShapeAt(POSITION pos)
{
    // The shape is examined before RemoveAt drops the list's reference, which may be the last one.
    if (FOAsLink(m_shapes.GetAt(pos)))
        --m_nLinkCount;
    const bool bKnown = IsMaxTabOrderKnown();
    m_shapes.RemoveAt(pos);
    FOTouchHitBounds();
    // The highest number is brought up to date when the gap is closed.
    if (bKnown)
        m_nMaxTabOrderCount = m_shapes.GetCount();
}

// A maximum of -1 means unknown. The count cannot reveal a shape renumbered in place, which is why
// InsertShapes stores the new maximum itself in that case.
bool CFODataModel::IsMaxTabOrderKnown() const
{
    // A list changed past these operations (loading appends to it
    // directly) has another count: its numbers are counted again.
    return m_nMaxTabOrder >= 0 && m_nMaxTabOrderCount == m_shapes.GetCount();
}

void CFODataModel::RemoveAllShapes()
{
    m_nLinkCount = 0;
    // Forces a recount, which gives 0 for the empty list, so the next shape inserted gets number
    // 1.
    m_nMaxTabOrder = -1;
    m_shapes.RemoveAll();
    FOTouchHitBounds();
}

POSITION CFODataModel::FindShape(const CFODrawShape* pShape) const
{
    // From the tail: the shapes edited, undone and redone most are the ones
    // drawn last.
    for (POSITION pos = m_shapes.GetTailPosition(); pos;)
    {
        // GetPrev moves pos on before the comparison, so the position being examined is kept here.
        POSITION at = pos;
        if (m_shapes.GetPrev(pos) == pShape)
            return at;
    }
    return nullptr;
}

int CFODataModel::GetTabOrderOf(const CFODrawShape* pShape)
{
    return pShape ? pShape->GetTabOrder() : 0;
}

void CFODataModel::SetTabOrderOf(CFODrawShape* pShape, int nTabOrder)
{
    if (!pShape)
        return;
    // A loaded page mostly holds its numbers already: a record read from
    // the file that has it stays as it is.
    if (pShape->GetTabOrder() != nTabOrder)
        pShape->SetTabOrder(nTabOrder);
}

// --- shapes on the page ---

void CFODataModel::AttachShape(CFODrawShape* pShape)
{
    if (pShape)
        pShape->SetModel(this);
}

// The shape must not be on the page yet: unlike InsertShapes, this does not look for it. The
// number is set before AppendShape, which reads it.
BOOL CFODataModel::InsertShape(CFODrawShape* pShape)
{
    if (!pShape)
        return FALSE;
    return Guarded(L"CFODataModel", L"InsertShape", FALSE, [&] {
        SetTabOrderOf(pShape, GetMaxTabOrder() + 1);
        pShape->UpdateComp();
        AppendShape(pShape);
        // Keys are renewed before StorePortKeys runs, so that links record the new keys and not
        // the old ones.
        pShape->RenewKeys();
        StorePortKeys(m_shapes);
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

int CFODataModel::InsertShapes(const CFOCompList& shapes, BOOL bKeepNames)
{
    // Counted outside the guarded body, so the shapes already added are reported whatever the
    // guard hands back.
    int nAdded = 0;
    Guarded(L"CFODataModel", L"InsertShapes", 0, [&] {
        for (POSITION pos = shapes.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
            if (!pShape)
                continue;
            // A shape already on the page is renumbered too, and its new
            // number is the highest.
            const int nTabOrder = GetMaxTabOrder() + 1;
            SetTabOrderOf(pShape, nTabOrder);
            if (FindShape(pShape))
            {
                // The count stays the same here, so the cache would go on looking valid with the
                // old maximum. On a page numbered 1 to 3, passing shape 1 again makes it 4,
                // leaving 2, 3 and 4.
                m_nMaxTabOrder = nTabOrder;
                continue;
            }
            // With bKeepNames a name is replaced only when it is already in use; without it each
            // added shape that has a record is renamed.
            if (CFOCompProperties* pRecord = pShape->GetDefaultProperty())
                if (!bKeepNames || IsNameUsed(pRecord->GetName()))
                    pRecord->SetName(GetUniqueName(pRecord->GetType()));
            pShape->RenewKeys();
            AppendShape(pShape);
            ++nAdded;
        }
        // Done once after the loop, so a link listed ahead of its ports still sees their renewed
        // keys.
        StorePortKeys(m_shapes);
        SetModifiedFlag(TRUE);
        return nAdded;
    });
    return nAdded;
}

BOOL CFODataModel::RemoveShape(CFODrawShape* pShape)
{
    if (!pShape)
        return FALSE;
    return Guarded(L"CFODataModel", L"RemoveShape", FALSE, [&] {
        POSITION pos = FindShape(pShape);
        if (!pos)
            return FALSE;
        // Read before the removal, after which the shape may no longer exist. A caller that needs
        // the shape later must hold its own reference.
        const int nTabOrder = GetTabOrderOf(pShape);
        RemoveShapeAt(pos);
        CloseTabOrderGap(nTabOrder);
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

int CFODataModel::RemoveShapes(const CFOCompList& shapes)
{
    int nRemoved = 0;
    Guarded(L"CFODataModel", L"RemoveShapes", 0, [&] {
        for (POSITION pos = shapes.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
            POSITION at = pShape ? FindShape(pShape) : nullptr;
            if (!at)
                continue;
            // Read afresh for each shape, because closing an earlier gap may have lowered it.
            // Removing 2 and 4 from 1 to 5 first turns 4 into 3, so the second gap closed is 3 and
            // the shapes left end as 1, 2 and 3.
            const int nTabOrder = GetTabOrderOf(pShape);
            RemoveShapeAt(at);
            CloseTabOrderGap(nTabOrder);
            ++nRemoved;
        }
        return nRemoved;
    });
    SetModifiedFlag(TRUE);
    return nRemoved;
}

BOOL CFODataModel::GroupShapes(const CFOCompList& shapes, CFODrawShape* pGroup)
{
    CFOGroupShape* pGroupShape = dynamic_cast<CFOGroupShape*>(pGroup);
    if (shapes.IsEmpty() || !pGroupShape)
        return FALSE;
    return Guarded(L"CFODataModel", L"GroupShapes", FALSE, [&] {
        for (POSITION pos = shapes.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
            if (!pShape)
                continue;
            // RemoveShape drops the list's reference, so the hold carries the shape over until the
            // group has it as a child.
            CShapeHold hold(pShape);
            RemoveShape(pShape);
            pGroupShape->AddChild(pShape);
        }
        if (CFOCompProperties* pRecord = pGroupShape->GetDefaultProperty())
        {
            pRecord->SetCaption(GetUniqueCaption(pRecord->GetType()));
            pRecord->SetName(GetUniqueName(pRecord->GetType()));
        }
        pGroupShape->UpdateComp();
        // The group goes to the front with the next free number: grouping 2 of 5 shapes leaves 1
        // to 3 and makes the group 4.
        InsertShape(pGroupShape);
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

BOOL CFODataModel::UngroupShape(CFODrawShape* pGroup)
{
    CFOGroupShape* pGroupShape = dynamic_cast<CFOGroupShape*>(pGroup);
    if (!pGroupShape)
        return FALSE;
    // An empty group counts as success and stays on the page.
    if (pGroupShape->GetChildCount() <= 0)
        return TRUE;
    return Guarded(L"CFODataModel", L"UngroupShape", FALSE, [&] {
        // The group's children are still read after RemoveShape, which may have dropped the last
        // other reference.
        CShapeHold holdGroup(pGroupShape);
        RemoveShape(pGroupShape);
        // The group's list changes while the members leave it.
        CFOCompList members;
        members.AddTailList(&pGroupShape->GetChildren());
        for (POSITION pos = members.GetHeadPosition(); pos;)
        {
            CFODrawShape* pMember = static_cast<CFODrawShape*>(members.GetNext(pos));
            CShapeHold hold(pMember);
            pGroupShape->RemoveChild(pMember);
            // Members land at the front in the group's own order. If the group was one of 4 shapes
            // numbered 1 to 4 and has 3 members, the other shapes become 1 to 3 and the members 4
            // to 6.
            InsertShape(pMember);
        }
        SetModifiedFlag(TRUE);
        return TRUE;
    });
}

// A recount refreshes the cache even though the method is const. It starts from 0, the result for
// an empty page.
int CFODataModel::GetMaxTabOrder() const
{
    if (IsMaxTabOrderKnown())
        return m_nMaxTabOrder;
    int nMax = 0;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        const int n = GetTabOrderOf(m_shapes.GetNext(pos));
        if (n > nMax)
            nMax = n;
    }
    m_nMaxTabOrder = nMax;
    m_nMaxTabOrderCount = m_shapes.GetCount();
    return nMax;
}

// Must run after the shape has left the list, since the shapes still listed are counted and
// renumbered here.
void CFODataModel::CloseTabOrderGap(int nRemoved)
{
    SetModifiedFlag(TRUE);
    // Nothing lies above the highest number: taking the newest shape off a
    // large page costs no walk. While the numbers run from 1 without gaps
    // (one fewer than before for each shape left) the next highest is known
    // too; otherwise it is counted again when asked for.
    const int nMax = GetMaxTabOrder();
    if (nRemoved >= nMax)
    {
        // Taking 5 from 1 to 5 leaves 4 shapes, and 5 - 1 is 4, so 4 is stored. Taking 9 from 1, 2
        // and 9 leaves 2 shapes, which does not match 8, so -1 asks for a recount.
        if (nRemoved == nMax)
            m_nMaxTabOrder = nMax - 1 == m_shapes.GetCount() ? nMax - 1 : -1;
        return;
    }
    // The highest shape moves down with the rest: removing 2 from 1 to 5 turns 3, 4 and 5 into 2,
    // 3 and 4.
    if (nRemoved >= 1)
        m_nMaxTabOrder = nMax - 1;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        const int n = GetTabOrderOf(pShape);
        if (n > nRemoved)
            SetTabOrderOf(pShape, n - 1);
    }
}

// Swaps numbers with the shape that holds nTabOrder and returns that shape. If no other shape
// holds it, nothing is renumbered and the result is null. A swap between two shapes on the page
// leaves the cached maximum right.
CFODrawShape* CFODataModel::SetTabOrder(int nTabOrder, CFODrawShape* pShape)
{
    if (!pShape)
        return nullptr;
    CFODrawShape* pOther = nullptr;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos && !pOther;)
    {
        CFODrawShape* p = m_shapes.GetNext(pos);
        if (p != pShape && GetTabOrderOf(p) == nTabOrder)
            pOther = p;
    }
    if (pOther)
    {
        // The other shape takes pShape's old number first, before the next line overwrites it.
        SetTabOrderOf(pOther, GetTabOrderOf(pShape));
        SetTabOrderOf(pShape, nTabOrder);
    }
    SetModifiedFlag(TRUE);
    return pOther;
}

// Counts from the back, starting at 0; a shape that is not on the page gives -1.
int CFODataModel::GetShapeIndex(const CFODrawShape* pShape) const
{
    int nIndex = 0;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos; ++nIndex)
        if (m_shapes.GetNext(pos) == pShape)
            return nIndex;
    return -1;
}

int CFODataModel::GetVisibleShapeCount() const
{
    int nCount = 0;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        const CFOCompProperties* pRecord = m_shapes.GetNext(pos)->ReadDefaultProperty();
        // Shapes without a record are not counted as visible.
        if (pRecord && pRecord->IsVisible())
            ++nCount;
    }
    return nCount;
}

// --- drawing order ---

void CFODataModel::SendToBack(CFODrawShape* pShape)
{
    MoveShapeToIndex(pShape, 0);
}

void CFODataModel::BringToFront(CFODrawShape* pShape)
{
    MoveShapeToIndex(pShape, m_shapes.GetCount() - 1);
}

void CFODataModel::BringForward(CFODrawShape* pShape)
{
    const int nIndex = GetShapeIndex(pShape);
    // A shape not on the page has index -1 and is turned away here, as is the one already in
    // front.
    if (nIndex >= 0 && nIndex < m_shapes.GetCount() - 1)
        MoveShapeToIndex(pShape, nIndex + 1);
}

void CFODataModel::SendBackward(CFODrawShape* pShape)
{
    const int nIndex = GetShapeIndex(pShape);
    if (nIndex > 0)
        MoveShapeToIndex(pShape, nIndex - 1);
}

void CFODataModel::MoveShapeToIndex(CFODrawShape* pShape, int nIndex)
{
    POSITION pos = pShape ? FindShape(pShape) : nullptr;
    if (!pos)
        return;
    const int nLast = m_shapes.GetCount() - 1;
    nIndex = nIndex < 0 ? 0 : (nIndex > nLast ? nLast : nIndex);
    if (nIndex == GetShapeIndex(pShape))
        return;
    // The list's own reference is dropped and taken again; the hold keeps
    // the shape alive in between.
    CShapeHold hold(pShape);
    // nIndex is the final place, counted with the shape taken out. Moving A to 2 in A, B, C, D
    // leaves B, C, D, and inserting before D gives B, C, A, D. The count ends as it was, so the
    // link count and the cached maximum stay valid.
    m_shapes.RemoveAt(pos);
    if (nIndex >= m_shapes.GetCount())
        m_shapes.AddTail(pShape);
    else
        m_shapes.InsertBefore(m_shapes.FindIndex(nIndex), pShape);
    FOTouchHitBounds();
}

// --- links ---

CRect CFODataModel::GetLinksBounds() const
{
    CRect rc(0, 0, 0, 0);
    // The link count saves the walk; a page without links gives the zero rectangle.
    if (m_nLinkCount <= 0)
        return rc;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        if (!FOAsLink(pShape))
            continue;
        const CRect r = FOInflated(pShape->GetPointsBoundRect(), pShape->GetExtraMargin());
        rc = FOUnion(rc, r);
    }
    return rc;
}

// The link count describes the page's own list only, so any other list is passed on without the
// shortcut.
void CFODataModel::StorePortKeys(const CFOCompList& shapes)
{
    // Only links carry keys; a page without links has nothing to record.
    if (&shapes == &m_shapes && m_nLinkCount <= 0)
        return;
    FOMembers::StorePortKeys(shapes);
}

void CFODataModel::CollectPortsForRelink(const CFOCompList& shapes, CFOCompList& ports)
{
    ports.RemoveAll();
    FOMembers::CollectAndClearPorts(shapes, ports);
}

// More than a lookup: the first port with the key has its track points reset and is updated before
// it is returned. Entries that are not ports are passed over.
CFOPortShape* CFODataModel::FindPortByKey(const CFOCompList& ports, const CString& strKey)
{
    for (POSITION pos = ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pPort = dynamic_cast<CFOPortShape*>(ports.GetNext(pos));
        if (pPort && pPort->GetKey() == strKey)
        {
            pPort->ResetTrackPoints();
            pPort->UpdateComp();
            return pPort;
        }
    }
    return nullptr;
}

void CFODataModel::RenewPortKeys(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (CFOBaseShape* pShape = dynamic_cast<CFOBaseShape*>(shapes.GetNext(pos)))
            pShape->RenewKeys();
}
