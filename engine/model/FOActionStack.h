// A bounded stack of actions kept as a ring: once full, each push pushes the
// oldest entry out and hands it back, so the undo history never grows past
// its capacity and pushing never allocates. Free slots are always null. The
// stack does not own what it holds; its owner deletes the actions.
#pragma once

#include "framework/Array.h"
#include "framework/Exceptions.h"

#include <vector>

template<class TYPE, class ARG_TYPE = TYPE>
class CFOActionStack : public CArray<TYPE, ARG_TYPE>
{
public:
    CFOActionStack() : m_nTop(-1), m_nCount(0), m_nCapacity(-1) {}

    // The entry pushed out of a full ring (the oldest), else null.
    TYPE Push(ARG_TYPE item)
    {
        if (m_nCapacity <= 0)
            AfxThrowInvalidArgException();
        m_nTop = (m_nTop + 1) % m_nCapacity;
        TYPE displaced = Slot(m_nTop);
        Slot(m_nTop) = item;
        if (m_nCount < m_nCapacity)
            ++m_nCount;
        return displaced;
    }

    // The newest entry, taken off; null when empty.
    TYPE Pop()
    {
        if (m_nCount <= 0)
            return TYPE();
        TYPE result = Slot(m_nTop);
        Slot(m_nTop) = TYPE();
        m_nTop = (m_nTop - 1) % m_nCapacity;
        if (m_nTop < 0)
            m_nTop = m_nCapacity - 1;
        m_nCount = m_nCount > 1 ? m_nCount - 1 : 0;
        return result;
    }

    // The newest entry, left in place; null when empty.
    TYPE Peek() const
    {
        if (m_nTop < 0 || m_nTop >= m_nCapacity)
            return TYPE();
        return this->GetAt(m_nTop);
    }

    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    int GetTop() const { return m_nTop; }

    // A new number of slots. The newest entries that fit stay, in order;
    // the older ones that do not fit are appended to pDropped (oldest first)
    // for the owner to delete. Below 1 nothing changes, since an empty ring
    // could record nothing.
    void SetCapacity(int n, std::vector<TYPE>* pDropped = nullptr)
    {
        if (n < 1)
            return;
        std::vector<TYPE> newestFirst;
        while (m_nCount > 0)
            newestFirst.push_back(Pop());
        this->SetSize(n);
        for (INT_PTR i = 0; i < n; ++i)
            Slot(i) = TYPE();
        m_nCapacity = n;
        m_nTop = -1;
        m_nCount = 0;
        const size_t keep = newestFirst.size() < static_cast<size_t>(n) ? newestFirst.size() : static_cast<size_t>(n);
        if (pDropped)
            for (size_t i = newestFirst.size(); i > keep; --i)
                pDropped->push_back(newestFirst[i - 1]);
        for (size_t i = keep; i > 0; --i)
            Push(newestFirst[i - 1]);
    }

private:
    TYPE& Slot(INT_PTR nIndex)
    {
        if (nIndex < 0 || nIndex >= this->GetSize())
            AfxThrowInvalidArgException();
        return this->ElementAt(nIndex);
    }

    int m_nTop;
    int m_nCount;
    int m_nCapacity;
};
