/*
 * Hashes string keys and archives string and CObject pointer elements for the collection
 * templates. Wide and narrow strings, raw or wrapped, go through the same FNV-1a loop, so a map
 * gets the same hash for a CString key and for its plain text. Elements are archived one at a time
 * through the archive's operators, in the direction the archive was opened for.
 */
#include "framework/CollectionHelpers.h"

namespace {
template<class TYPE> void SerializeOneByOne(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        if (ar.IsStoring())
            ar << pElements[i];
        else
            ar >> pElements[i];
    }
}

// Null and empty text both skip the loop and give the starting value.
template<typename Ch> UINT HashText(const Ch* text)
{
    // FNV-1a over the character values.
    UINT hash = 2166136261u;
    for (; text && *text; ++text)
        hash = (hash ^ static_cast<UINT>(*text)) * 16777619u;
    return hash;
}
}

template<> UINT AFXAPI HashKey<LPCWSTR>(LPCWSTR key) { return HashText(key); }
template<> UINT AFXAPI HashKey<LPCSTR>(LPCSTR key) { return HashText(key); }
template<> UINT AFXAPI HashKey<const CStringW&>(const CStringW& key) { return HashText(key.GetString()); }
template<> UINT AFXAPI HashKey<const CStringA&>(const CStringA& key) { return HashText(key.GetString()); }
template<> UINT AFXAPI HashKey<CStringW>(CStringW key) { return HashText(key.GetString()); }
template<> UINT AFXAPI HashKey<CStringA>(CStringA key) { return HashText(key.GetString()); }

template<> void AFXAPI SerializeElements<CStringW>(CArchive& ar, CStringW* pElements, INT_PTR nCount)
{
    SerializeOneByOne(ar, pElements, nCount);
}

template<> void AFXAPI SerializeElements<CStringA>(CArchive& ar, CStringA* pElements, INT_PTR nCount)
{
    SerializeOneByOne(ar, pElements, nCount);
}

template<> void AFXAPI SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount)
{
    SerializeOneByOne(ar, pElements, nCount);
}
