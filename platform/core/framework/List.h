// Doubly linked list. A POSITION is a node and stays valid until that node
// is removed, whatever else is inserted or removed.
#pragma once

#include "framework/CollectionHelpers.h"
#include "framework/Object.h"

template<class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // Nodes are allocated one at a time; the block size is accepted for
    // source compatibility.
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { ASSERT(m_pNodeHead); return m_pNodeHead->data; }
    const TYPE& GetHead() const { ASSERT(m_pNodeHead); return m_pNodeHead->data; }
    TYPE& GetTail() { ASSERT(m_pNodeTail); return m_pNodeTail->data; }
    const TYPE& GetTail() const { ASSERT(m_pNodeTail); return m_pNodeTail->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(Pos(m_pNodeHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(Pos(m_pNodeTail), newElement); }
    // Adds the other list's elements in their order; pNewList may be this list.
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return Pos(m_pNodeHead); }
    POSITION GetTailPosition() const { return Pos(m_pNodeTail); }
    // Return the element at rPosition and move rPosition on (NULL at the end).
    TYPE& GetNext(POSITION& rPosition) { CNode* n = Node(rPosition); rPosition = Pos(n->pNext); return n->data; }
    const TYPE& GetNext(POSITION& rPosition) const { CNode* n = Node(rPosition); rPosition = Pos(n->pNext); return n->data; }
    TYPE& GetPrev(POSITION& rPosition) { CNode* n = Node(rPosition); rPosition = Pos(n->pPrev); return n->data; }
    const TYPE& GetPrev(POSITION& rPosition) const { CNode* n = Node(rPosition); rPosition = Pos(n->pPrev); return n->data; }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position);

    // A NULL position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // Searches from the element after startAfter (or the head); NULL if absent.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // NULL when nIndex is out of range.
    POSITION FindIndex(INT_PTR nIndex) const;

    // The count, then the elements through SerializeElements. Loading
    // appends to what the list already holds.
    void Serialize(CArchive& ar) override;

protected:
    static CNode* Node(POSITION position) { ASSERT(position); return reinterpret_cast<CNode*>(position); }
    static POSITION Pos(CNode* node) { return reinterpret_cast<POSITION>(node); }
    // Unlinks and frees the node; returns its element.
    TYPE TakeNode(CNode* node);
    // A new node for newElement between prev and next (null past an end).
    POSITION LinkNode(CNode* prev, CNode* next, ARG_TYPE newElement);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};

template<class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::TakeNode(CNode* node)
{
    TYPE value = node->data;
    RemoveAt(Pos(node));
    return value;
}

template<class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    ASSERT(m_pNodeHead);
    return TakeNode(m_pNodeHead);
}

template<class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    ASSERT(m_pNodeTail);
    return TakeNode(m_pNodeTail);
}

template<class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    ASSERT(pNewList);
    // Walk the other list backwards a fixed number of steps, so adding this
    // list to itself ends.
    POSITION pos = pNewList->GetTailPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
        AddHead(pNewList->GetPrev(pos));
}

template<class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    ASSERT(pNewList);
    POSITION pos = pNewList->GetHeadPosition();
    for (INT_PTR n = pNewList->GetCount(); n > 0; --n)
        AddTail(pNewList->GetNext(pos));
}

template<class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    for (CNode* node = m_pNodeHead; node;)
    {
        CNode* next = node->pNext;
        delete node;
        node = next;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
}

template<class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* node = Node(position);
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    delete node;
    --m_nCount;
}

template<class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::LinkNode(CNode* prev, CNode* next, ARG_TYPE newElement)
{
    CNode* node = new CNode{next, prev, TYPE(newElement)};
    (prev ? prev->pNext : m_pNodeHead) = node;
    (next ? next->pPrev : m_pNodeTail) = node;
    ++m_nCount;
    return Pos(node);
}

template<class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    CNode* next = position ? Node(position) : m_pNodeHead;
    return LinkNode(next ? next->pPrev : nullptr, next, newElement);
}

template<class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    CNode* prev = position ? Node(position) : m_pNodeTail;
    return LinkNode(prev, prev ? prev->pNext : nullptr, newElement);
}

template<class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    for (CNode* node = startAfter ? Node(startAfter)->pNext : m_pNodeHead; node; node = node->pNext)
    {
        if (CompareElements(&node->data, &searchValue))
            return Pos(node);
    }
    return nullptr;
}

template<class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* node = m_pNodeHead;
    while (nIndex-- > 0)
        node = node->pNext;
    return Pos(node);
}

template<class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CNode* node = m_pNodeHead; node; node = node->pNext)
            SerializeElements<TYPE>(ar, &node->data, 1);
        return;
    }
    for (DWORD_PTR count = ar.ReadCount(); count > 0; --count)
    {
        TYPE newData = TYPE();
        SerializeElements<TYPE>(ar, &newData, 1);
        AddTail(newData);
    }
}
