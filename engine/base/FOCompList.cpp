/*
 * An ordered, doubly linked list of shapes that holds one reference on each non-null member.
 * Insertions end in LinkNode, which gets a node from NewNode and adds the reference; RemoveAt and
 * RemoveAll give it back, while DetachAll drops the nodes without releasing anything. Nodes are
 * carved from blocks and go back to a free chain; the blocks themselves are freed together once
 * the list is empty, so a POSITION stays valid as long as its member is listed.
 */
#include "engine/base/FOCompList.h"

#include "engine/base/FOHitEpoch.h"

#include "framework/Archive.h"
#include "framework/Exceptions.h"

#include <new>

IMPLEMENT_SERIAL(CFOCompList, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
const WORD kLargeCountMarker = 0xFFFF;
}

CFOCompList::CFOCompList(int nBlockSize)
    : m_pNodeHead(nullptr), m_pNodeTail(nullptr), m_nCount(0), m_pNodeFree(nullptr), m_pBlocks(nullptr),
      m_nBlockSize(nBlockSize < 1 ? 1 : nBlockSize)
{
}

CFOCompList::~CFOCompList()
{
    RemoveAll();
}

POSITION CFOCompList::FindIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* node = m_pNodeHead;
    while (nIndex-- > 0)
        node = node->pNext;
    return Pos(node);
}

// Takes a node off the free chain, allocating a block first when the chain is empty. It sets the
// node's own links and raises the count, but the caller must still point the neighbours at it. The
// allocation comes before any change, so a throwing new leaves the list as it was.
CFOCompList::CNode* CFOCompList::NewNode(CNode* pPrev, CNode* pNext, FOIUnknown* pShape)
{
    if (!m_pNodeFree)
    {
        // One block: a header followed by the nodes, all pushed on the chain.
        BYTE* pRaw = new BYTE[sizeof(CBlock) + sizeof(CNode) * static_cast<size_t>(m_nBlockSize)];
        CBlock* pBlock = reinterpret_cast<CBlock*>(pRaw);
        pBlock->pNext = m_pBlocks;
        m_pBlocks = pBlock;
        CNode* pNodes = reinterpret_cast<CNode*>(pRaw + sizeof(CBlock));
        // Pushing from the last node down leaves pNodes[0] on top, so a block of 3 is handed out
        // as 0, 1, 2.
        for (int i = m_nBlockSize - 1; i >= 0; --i)
        {
            pNodes[i].pNext = m_pNodeFree;
            m_pNodeFree = &pNodes[i];
        }
    }
    CNode* node = m_pNodeFree;
    m_pNodeFree = node->pNext;
    node->pPrev = pPrev;
    node->pNext = pNext;
    node->data = pShape;
    ++m_nCount;
    return node;
}

// The caller must have unlinked the node and saved its data. When the last member goes, the blocks
// are freed too, including the one holding pNode, so the node must not be touched afterwards.
void CFOCompList::FreeNode(CNode* pNode)
{
    pNode->data = nullptr;
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
    if (--m_nCount == 0)
    {
        m_pNodeHead = m_pNodeTail = nullptr;
        FreeBlocks();
    }
}

void CFOCompList::FreeBlocks()
{
    while (m_pBlocks)
    {
        CBlock* pNext = m_pBlocks->pNext;
        delete[] reinterpret_cast<BYTE*>(m_pBlocks);
        m_pBlocks = pNext;
    }
    m_pNodeFree = nullptr;
}

POSITION CFOCompList::AddHead(FOIUnknown* pShape)
{
    return InsertBefore(nullptr, pShape);
}

POSITION CFOCompList::AddTail(FOIUnknown* pShape)
{
    return InsertAfter(nullptr, pShape);
}

void CFOCompList::AddTailList(const CFOCompList* pOther)
{
    if (!pOther)
        return;
    // A fixed number of steps, so adding a list to itself ends.
    POSITION pos = pOther->GetHeadPosition();
    for (int n = pOther->GetCount(); n > 0 && pos; --n)
        AddTail(pOther->GetNext(pos));
}

POSITION CFOCompList::LinkNode(CNode* prev, CNode* next, FOIUnknown* pShape)
{
    CNode* node = NewNode(prev, next, pShape);
    (prev ? prev->pNext : m_pNodeHead) = node;
    (next ? next->pPrev : m_pNodeTail) = node;
    if (pShape)
        pShape->AddRef();
    return Pos(node);
}

POSITION CFOCompList::InsertBefore(POSITION position, FOIUnknown* pShape)
{
    // A null position means the head here and the tail in InsertAfter; in an empty list both
    // neighbours are null and the node becomes head and tail.
    CNode* next = position ? Node(position) : m_pNodeHead;
    return LinkNode(next ? next->pPrev : nullptr, next, pShape);
}

POSITION CFOCompList::InsertAfter(POSITION position, FOIUnknown* pShape)
{
    CNode* prev = position ? Node(position) : m_pNodeTail;
    return LinkNode(prev, prev ? prev->pNext : nullptr, pShape);
}

void CFOCompList::RemoveAt(POSITION position)
{
    CNode* node = Node(position);
    FOIUnknown* pShape = node->data;
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    FreeNode(node);
    // Released last, from the saved pointer, since FreeNode has cleared the node's data and may
    // have freed its block.
    if (pShape)
        pShape->Release();
}

void CFOCompList::RemoveAll()
{
    // Take the members out first: a member's destruction may look at this
    // list (a port asking its parent, say) and must find it consistent.
    CNode* node = m_pNodeHead;
    m_pNodeHead = m_pNodeTail = nullptr;
    const int nCount = m_nCount;
    m_nCount = 0;
    FOIUnknown** pShapes = nCount > 0 ? new FOIUnknown*[nCount] : nullptr;
    int n = 0;
    for (; node && n < nCount; node = node->pNext)
        pShapes[n++] = node->data;
    // The nodes die here, which is why the pointers were copied out; members added during the
    // releases below go into fresh blocks.
    FreeBlocks();
    for (int i = 0; i < n; ++i)
        if (pShapes[i])
            pShapes[i]->Release();
    delete[] pShapes;
}

void CFOCompList::DetachAll()
{
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
    FreeBlocks();
}

POSITION CFOCompList::Find(const FOIUnknown* pShape, POSITION startAfter) const
{
    CNode* node = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
    for (; node; node = node->pNext)
        if (node->data == pShape)
            return Pos(node);
    return nullptr;
}

void CFOCompList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        const DWORD nCount = static_cast<DWORD>(m_nCount);
        // 65534 members still fit the short form; 65535 equals the marker, so it is written as the
        // marker followed by a DWORD.
        if (nCount < kLargeCountMarker)
        {
            ar << static_cast<WORD>(nCount);
        }
        else
        {
            ar << kLargeCountMarker;
            ar << nCount;
        }
        for (CNode* node = m_pNodeHead; node; node = node->pNext)
            ar << static_cast<const CObject*>(node->data);
        return;
    }

    // Loading does not clear the list: the members read are appended to those it already holds.
    WORD wCount = 0;
    ar >> wCount;
    DWORD nCount = wCount;
    if (wCount == kLargeCountMarker)
        ar >> nCount;
    // The members' positions were set while no list held them: the list
    // tells of them once, when the load ends or fails.
    struct TellHitBounds
    {
        ~TellHitBounds() { FOTouchHitBounds(); }
    } tell;
    // Each member costs bytes of the stream, so a damaged count runs into the
    // end of the data and fails there; nothing is allocated ahead.
    for (DWORD i = 0; i < nCount; ++i)
    {
        FOIUnknown* pShape = nullptr;
        ar >> pShape;
        if (!pShape)
            AfxThrowArchiveException(CArchiveException::badIndex);
        AddTail(pShape);
    }
}
