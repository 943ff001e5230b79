// Per-element operations the collection templates call. Callers specialise
// them for their own element types (HashKey for a map key, CompareElements
// for an element without operator==, SerializeElements for an element that
// is more than its bytes).
#pragma once

#include "framework/Types.h"
#include "framework/Archive.h"
#include "framework/Object.h"
#include "framework/String.h"
#include <algorithm>
#include <climits>

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif

// Equality used by CList::Find and the map lookups.
template<class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Plain elements are stored as their bytes; strings and CObject pointers
// element by element through the archive's operators.
template<class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    BYTE* bytes = reinterpret_cast<BYTE*>(pElements);
    UINT_PTR remaining = static_cast<UINT_PTR>(std::max<INT_PTR>(nCount, 0)) * sizeof(TYPE);
    while (remaining > 0)
    {
        const UINT chunk = static_cast<UINT>(std::min<UINT_PTR>(remaining, INT_MAX));
        if (ar.IsStoring())
            ar.Write(bytes, chunk);
        else
            ar.EnsureRead(bytes, chunk);
        bytes += chunk;
        remaining -= chunk;
    }
}

template<> void AFXAPI SerializeElements<CStringW>(CArchive& ar, CStringW* pElements, INT_PTR nCount);
template<> void AFXAPI SerializeElements<CStringA>(CArchive& ar, CStringA* pElements, INT_PTR nCount);
template<> void AFXAPI SerializeElements<CObject*>(CArchive& ar, CObject** pElements, INT_PTR nCount);

template<class TYPE>
inline void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
        pDest[i] = pSrc[i];
}

// Hash of a map key: integral and pointer keys by value, strings by content.
template<class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key)
{
    // Multiplicative mixing so consecutive numbers and aligned pointers spread
    // over the buckets.
    const unsigned long long value = static_cast<unsigned long long>((UINT_PTR)key);
    return static_cast<UINT>((value * 0x9E3779B97F4A7C15ull) >> 32);
}

template<> UINT AFXAPI HashKey<LPCWSTR>(LPCWSTR key);
template<> UINT AFXAPI HashKey<LPCSTR>(LPCSTR key);
template<> UINT AFXAPI HashKey<const CStringW&>(const CStringW& key);
template<> UINT AFXAPI HashKey<const CStringA&>(const CStringA& key);
template<> UINT AFXAPI HashKey<CStringW>(CStringW key);
template<> UINT AFXAPI HashKey<CStringA>(CStringA key);
