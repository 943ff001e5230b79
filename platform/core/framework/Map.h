// Hash map from KEY to VALUE. Keys hash through HashKey<ARG_KEY> and compare
// through CompareElements, both of which callers can specialise.
#pragma once

#include "framework/CollectionHelpers.h"
#include "framework/Object.h"
#include <vector>

// Separate chaining: each bucket heads a singly linked chain of heap entries that the map owns.
// Lookup, insertion and removal all start from GetAssocAt, which turns a key into its hash and
// bucket. The table never resizes itself, so chains lengthen as entries are added until a caller
// runs InitHashTable. Copying is deleted because two maps would free the same entries.
template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
protected:
    struct CAssoc
    {
        CAssoc* pNext;
        // The full hash, not the bucket number, so entries can be moved to a table of another size
        // without hashing their keys again.
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

public:
    // The typed pointer wrappers cast through these.
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    // Entries are allocated one at a time; the block size is accepted for
    // source compatibility.
    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Leaves rValue untouched when the key is absent.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    // Adds a value-initialised entry when the key is new.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Iteration: GetNextAssoc moves the position on before it returns, so the
    // entry just returned may be removed.
    POSITION GetStartPosition() const { return m_nCount ? BEFORE_START_POSITION : nullptr; }
    // Removing the entry that rNextPosition now refers to, rather than the one just returned,
    // leaves the position dangling.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    // The number of buckets. A prime a little above the expected count is best.
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Entries already in the map are moved to the new buckets.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

    // The count, then key and value of each entry through SerializeElements.
    // Loading adds to (and overwrites in) what the map already holds.
    void Serialize(CArchive& ar) override;

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const;
    CAssoc* FirstAssocFrom(UINT nBucket) const;

    std::vector<CAssoc*> m_pHashTable; // empty until the first entry
    // Kept while the table is still empty, and never zero, because it is the divisor that picks a
    // bucket.
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};

// Sets nHashBucket and nHashValue even when it finds nothing, since operator[] uses them to place
// the new entry. With 17 buckets, a hash of 40 gives bucket 6.
template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const
{
    nHashValue = HashKey<ARG_KEY>(key);
    nHashBucket = nHashValue % m_nHashTableSize;
    if (m_pHashTable.empty())
        return nullptr;
    for (CAssoc* assoc = m_pHashTable[nHashBucket]; assoc; assoc = assoc->pNext)
    {
        // Comparing the stored hashes first spares most CompareElements calls. It also means that
        // keys which compare equal must hash equally, or they are treated as different keys.
        if (assoc->nHashValue == nHashValue && CompareElements(&assoc->key, &key))
            return assoc;
    }
    return nullptr;
}

template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT bucket, hash;
    CAssoc* assoc = GetAssocAt(key, bucket, hash);
    if (!assoc)
        return FALSE;
    rValue = assoc->value;
    return TRUE;
}

template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT bucket, hash;
    if (CAssoc* assoc = GetAssocAt(key, bucket, hash))
        return assoc->value;
    // The bucket computed above still holds, because the table is created with the same
    // m_nHashTableSize that the modulo used.
    if (m_pHashTable.empty())
        m_pHashTable.assign(m_nHashTableSize, nullptr);
    // The entry is fully built before it is linked, so a throwing key copy or value constructor
    // leaves the chain and count as they were. New entries go to the front of their chain.
    CAssoc* assoc = new CAssoc{m_pHashTable[bucket], hash, KEY(key), VALUE()};
    m_pHashTable[bucket] = assoc;
    ++m_nCount;
    return assoc->value;
}

template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    UINT bucket, hash;
    // This check also covers a table not yet allocated, where indexing a bucket below would be out
    // of range.
    if (!GetAssocAt(key, bucket, hash))
        return FALSE;
    // Walks the links rather than the entries, so removing the first entry of a chain updates the
    // bucket itself without a special case.
    for (CAssoc** link = &m_pHashTable[bucket]; *link; link = &(*link)->pNext)
    {
        CAssoc* assoc = *link;
        if (assoc->nHashValue == hash && CompareElements(&assoc->key, &key))
        {
            *link = assoc->pNext;
            delete assoc;
            --m_nCount;
            return TRUE;
        }
    }
    return FALSE;
}

template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    for (CAssoc* head : m_pHashTable)
    {
        while (head)
        {
            CAssoc* next = head->pNext;
            delete head;
            head = next;
        }
    }
    // Empties the vector but keeps m_nHashTableSize, so the next insertion allocates the same
    // number of buckets again.
    m_pHashTable.clear();
    m_nCount = 0;
}

// Returns the head of the first non-empty chain at or after nBucket. An nBucket past the last one,
// or an unallocated table, gives null, which ends an iteration.
template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstAssocFrom(UINT nBucket) const
{
    for (UINT b = nBucket; b < m_pHashTable.size(); ++b)
    {
        if (m_pHashTable[b])
            return m_pHashTable[b];
    }
    return nullptr;
}

template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    ASSERT(rNextPosition);
    // The start marker is not an entry address, so it is resolved to the first entry here; any
    // later position is the address of the entry to return.
    CAssoc* assoc = rNextPosition == BEFORE_START_POSITION ? FirstAssocFrom(0)
                                                           : reinterpret_cast<CAssoc*>(rNextPosition);
    ASSERT(assoc);
    // At the end of a chain the search resumes in the following bucket. With 17 buckets, hash 40
    // sits in bucket 6, so it goes on from 7; after bucket 16 it starts at 17 and finds nothing.
    CAssoc* next = assoc->pNext ? assoc->pNext : FirstAssocFrom(assoc->nHashValue % m_nHashTableSize + 1);
    rNextPosition = reinterpret_cast<POSITION>(next);
    rKey = assoc->key;
    rValue = assoc->value;
}

template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    ASSERT(nHashSize > 0);
    // A zero size would make every later bucket calculation divide by zero, so the old table stays
    // in place.
    if (nHashSize == 0)
        return;
    std::vector<CAssoc*> old;
    old.swap(m_pHashTable);
    m_nHashTableSize = nHashSize;
    // An empty map may put off the allocation to the first insertion, but existing entries need
    // buckets at once.
    if (bAllocNow || m_nCount)
        m_pHashTable.assign(nHashSize, nullptr);
    for (CAssoc* head : old)
    {
        while (head)
        {
            CAssoc* next = head->pNext;
            // The stored hash picks the new bucket: hash 40 moves from bucket 6 of 17 to bucket 0
            // of 5. Nodes are relinked, not copied, so references to their values stay valid, but
            // iteration order changes.
            CAssoc*& bucket = m_pHashTable[head->nHashValue % nHashSize];
            head->pNext = bucket;
            bucket = head;
            head = next;
        }
    }
}

template<class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        // Entries are written in bucket order, which depends on the table size and insertion
        // history, so equal maps may produce different bytes.
        for (CAssoc* head : m_pHashTable)
        {
            for (CAssoc* assoc = head; assoc; assoc = assoc->pNext)
            {
                SerializeElements<KEY>(ar, &assoc->key, 1);
                SerializeElements<VALUE>(ar, &assoc->value, 1);
            }
        }
        return;
    }
    for (DWORD_PTR count = ar.ReadCount(); count > 0; --count)
    {
        KEY newKey = KEY();
        VALUE newValue = VALUE();
        SerializeElements<KEY>(ar, &newKey, 1);
        SerializeElements<VALUE>(ar, &newValue, 1);
        // Goes through operator[], so if a key occurs twice in the archive the later value wins.
        SetAt(newKey, newValue);
    }
}
