// The engine's ordered list of shapes. Unlike a plain pointer list it holds
// one reference on every member (the same shape listed twice holds two):
// adding adds a reference, removing releases one, and the list's destruction
// releases them all. Whoever takes a shape out must not delete it; the last
// release does. Walking the list adds and releases nothing.
#pragma once

#include "engine/base/FOIUnknown.h"
#include "framework/Types.h"

class CFOCompList : public CObject
{
    DECLARE_SERIAL(CFOCompList)
public:
    // Nodes are taken from the heap in blocks of this many (at least 1).
    explicit CFOCompList(int nBlockSize = 10);
    ~CFOCompList() override;
    CFOCompList(const CFOCompList&) = delete;
    CFOCompList& operator=(const CFOCompList&) = delete;

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    POSITION GetHeadPosition() const { return Pos(m_pNodeHead); }
    POSITION GetTailPosition() const { return Pos(m_pNodeTail); }
    FOIUnknown* GetHead() const { return m_pNodeHead ? m_pNodeHead->data : nullptr; }
    FOIUnknown* GetTail() const { return m_pNodeTail ? m_pNodeTail->data : nullptr; }
    // The element at rPosition; rPosition moves on (null at the end).
    // Inline: hit-testing walks the whole page for every mouse move.
    FOIUnknown* GetNext(POSITION& rPosition) const
    {
        const CNode* node = Node(rPosition);
        rPosition = Pos(node->pNext);
        return node->data;
    }
    FOIUnknown* GetPrev(POSITION& rPosition) const
    {
        const CNode* node = Node(rPosition);
        rPosition = Pos(node->pPrev);
        return node->data;
    }
    FOIUnknown* GetAt(POSITION position) const { return Node(position)->data; }
    // Null when the index lies outside the list.
    POSITION FindIndex(int nIndex) const;

    POSITION AddHead(FOIUnknown* pShape);
    POSITION AddTail(FOIUnknown* pShape);
    // Every member of the other list, in its order, with a reference each.
    void AddTailList(const CFOCompList* pOther);
    // A null position adds at the head.
    POSITION InsertBefore(POSITION position, FOIUnknown* pShape);
    // A null position adds at the tail.
    POSITION InsertAfter(POSITION position, FOIUnknown* pShape);
    // Unlinks first and releases last, so a shape that deletes itself on
    // that release is no longer reachable through the list.
    void RemoveAt(POSITION position);
    void RemoveAll();
    // Empties the list without releasing: for a caller that has taken over
    // the members' references.
    void DetachAll();
    // The first node after startAfter (or from the head) holding exactly
    // this pointer; null when none.
    POSITION Find(const FOIUnknown* pShape, POSITION startAfter = nullptr) const;

    // The count (16 bits, or 0xFFFF then 32 bits from 65,535 on), then every
    // member as an archived object. Loading appends; each loaded member's
    // only reference is the list's.
    void Serialize(CArchive& ar) override;

private:
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        FOIUnknown* data;
    };
    struct CBlock
    {
        CBlock* pNext;
    };

    static CNode* Node(POSITION position) { return reinterpret_cast<CNode*>(position); }
    static POSITION Pos(CNode* node) { return reinterpret_cast<POSITION>(node); }
    CNode* NewNode(CNode* pPrev, CNode* pNext, FOIUnknown* pShape);
    // A new node for pShape between prev and next (null past an end); it
    // takes a reference on the shape.
    POSITION LinkNode(CNode* prev, CNode* next, FOIUnknown* pShape);
    void FreeNode(CNode* pNode);
    void FreeBlocks();

    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    int m_nCount;
    CNode* m_pNodeFree;
    CBlock* m_pBlocks;
    int m_nBlockSize;
};

// The same list with accessors of the member type the owner keeps
// (CFODrawShape* or CFOPortShape*).
template<class TYPE>
class CFOTypedShapeObList : public CFOCompList
{
public:
    explicit CFOTypedShapeObList(int nBlockSize = 10) : CFOCompList(nBlockSize) {}

    TYPE GetHead() const { return static_cast<TYPE>(CFOCompList::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(CFOCompList::GetTail()); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(CFOCompList::GetNext(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(CFOCompList::GetPrev(rPosition)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(CFOCompList::GetAt(position)); }
};
