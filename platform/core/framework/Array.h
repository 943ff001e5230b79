// Growable array of values, indexed by INT_PTR.
#pragma once

#include "framework/CollectionHelpers.h"
#include "framework/Object.h"
#include <algorithm>
#include <utility>
#include <vector>

template<class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // New elements are value-initialised (zero for plain types). nGrowBy sets
    // how many slots a reallocation adds; -1 keeps the current setting, 0
    // lets the array choose.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { ASSERT(IsValidIndex(nIndex)); return m_data[nIndex]; }
    TYPE& GetAt(INT_PTR nIndex) { ASSERT(IsValidIndex(nIndex)); return m_data[nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { ASSERT(IsValidIndex(nIndex)); m_data[nIndex] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }
    // Valid until the array next changes size.
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    // Grows the array when nIndex is past the end.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    // Returns the index of the first appended element.
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    // Inserting past the end grows the array first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    // The count, then the elements through SerializeElements.
    void Serialize(CArchive& ar) override;

protected:
    bool IsValidIndex(INT_PTR nIndex) const { return nIndex >= 0 && nIndex < GetSize(); }
    void Reserve(INT_PTR nNeeded);

    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = 0;
};

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reserve(INT_PTR nNeeded)
{
    const INT_PTR capacity = static_cast<INT_PTR>(m_data.capacity());
    if (nNeeded <= capacity)
        return;
    const INT_PTR grow = m_nGrowBy > 0 ? m_nGrowBy : std::min<INT_PTR>(1024, std::max<INT_PTR>(4, GetSize() / 8));
    m_data.reserve(static_cast<size_t>(std::max(nNeeded, capacity + grow)));
}

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    ASSERT(nNewSize >= 0);
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    if (nNewSize <= 0)
    {
        // Emptying gives the memory back.
        std::vector<TYPE>().swap(m_data);
        return;
    }
    Reserve(nNewSize);
    m_data.resize(static_cast<size_t>(nNewSize));
}

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    ASSERT(nIndex >= 0);
    if (nIndex >= GetSize())
    {
        TYPE value(newElement); // newElement may live in this array
        SetSize(nIndex + 1);
        m_data[nIndex] = std::move(value);
        return;
    }
    m_data[nIndex] = newElement;
}

template<class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    const INT_PTR index = GetSize();
    if (m_data.size() == m_data.capacity())
    {
        TYPE value(newElement); // newElement may live in this array
        Reserve(index + 1);
        m_data.push_back(std::move(value));
    }
    else
    {
        m_data.push_back(newElement);
    }
    return index;
}

template<class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    const INT_PTR oldSize = GetSize();
    const std::vector<TYPE> copy(src.m_data); // src may be this array
    Reserve(oldSize + static_cast<INT_PTR>(copy.size()));
    m_data.insert(m_data.end(), copy.begin(), copy.end());
    return oldSize;
}

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this != &src)
        m_data = src.m_data;
}

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    ASSERT(nIndex >= 0 && nCount >= 0);
    if (nIndex < 0 || nCount <= 0)
        return;
    const TYPE value(newElement); // newElement may live in this array
    if (nIndex >= GetSize())
    {
        SetSize(nIndex + nCount);
        std::fill(m_data.begin() + nIndex, m_data.end(), value);
        return;
    }
    Reserve(GetSize() + nCount);
    m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), value);
}

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    ASSERT(pNewArray && nStartIndex >= 0);
    if (!pNewArray || pNewArray->IsEmpty() || nStartIndex < 0)
        return;
    const std::vector<TYPE> copy(pNewArray->m_data); // may be this array
    if (nStartIndex > GetSize())
        SetSize(nStartIndex);
    Reserve(GetSize() + static_cast<INT_PTR>(copy.size()));
    m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
}

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
    const INT_PTR first = std::min(std::max<INT_PTR>(nIndex, 0), GetSize());
    const INT_PTR last = std::min(first + std::max<INT_PTR>(nCount, 0), GetSize());
    m_data.erase(m_data.begin() + first, m_data.begin() + last);
}

template<class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        SerializeElements<TYPE>(ar, GetData(), GetSize());
        return;
    }
    // A damaged file can claim any count: grow only as elements arrive, so a
    // short file ends in endOfFile rather than in one huge allocation.
    const DWORD_PTR count = ar.ReadCount();
    const DWORD_PTR chunk = 65536;
    RemoveAll();
    for (DWORD_PTR done = 0; done < count;)
    {
        const DWORD_PTR n = std::min(count - done, chunk);
        m_data.resize(static_cast<size_t>(done + n));
        SerializeElements<TYPE>(ar, m_data.data() + done, static_cast<INT_PTR>(n));
        done += n;
    }
}
