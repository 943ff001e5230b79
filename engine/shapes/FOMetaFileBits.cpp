#include "engine/shapes/FOMetaFileBits.h"

#include "engine/model/FODibLayout.h"
#include "engine/model/FOFailureLog.h"
#include "framework/Archive.h"

#include <cstring>

namespace {
DWORD DWordAt(const BYTE* p)
{
    DWORD d;
    memcpy(&d, p, 4);
    return d;
}

WORD WordAt(const BYTE* p)
{
    WORD w;
    memcpy(&w, p, 2);
    return w;
}

BOOL Refuse(LPCWSTR* ppszReason, LPCWSTR pszReason)
{
    if (ppszReason)
        *ppszReason = pszReason;
    return FALSE;
}

// A bitmap carried inside a record: its header and bits at the given
// offsets and sizes must lie in the record and agree with each other.
BOOL CheckRecordBitmap(const BYTE* pRec, DWORD nRec, DWORD nAt)
{
    if (nAt + 16 > nRec)
        return FALSE;
    const DWORD offBmi = DWordAt(pRec + nAt), cbBmi = DWordAt(pRec + nAt + 4);
    const DWORD offBits = DWordAt(pRec + nAt + 8), cbBits = DWordAt(pRec + nAt + 12);
    if (cbBmi == 0)
        return TRUE; // a pattern-only blit without a source bitmap
    if (static_cast<ULONGLONG>(offBmi) + cbBmi > nRec || static_cast<ULONGLONG>(offBits) + cbBits > nRec)
        return FALSE;
    FODibLayout layout;
    if (!FOGetDibLayout(pRec + offBmi, cbBmi, FALSE, layout))
        return FALSE;
    return layout.nImageBytes <= cbBits;
}

// Records whose point arrays are counted in their own fields.
BOOL CheckEnhRecord(DWORD nType, const BYTE* pRec, DWORD nRec)
{
    switch (nType)
    {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
        return nRec >= 28 && DWordAt(pRec + 24) <= (nRec - 28) / 8;
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16: case EMR_POLYLINETO16:
        return nRec >= 28 && DWordAt(pRec + 24) <= (nRec - 28) / 4;
    case EMR_POLYDRAW:
        return nRec >= 28 && DWordAt(pRec + 24) <= (nRec - 28) / 9;
    case EMR_POLYDRAW16:
        return nRec >= 28 && DWordAt(pRec + 24) <= (nRec - 28) / 5;
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16:
    {
        if (nRec < 32)
            return FALSE;
        const ULONGLONG nPolys = DWordAt(pRec + 24), nPoints = DWordAt(pRec + 28);
        const ULONGLONG nPointBytes = (nType == EMR_POLYPOLYLINE || nType == EMR_POLYPOLYGON) ? 8 : 4;
        if (32 + nPolys * 4 + nPoints * nPointBytes > nRec)
            return FALSE;
        ULONGLONG nSum = 0;
        for (ULONGLONG i = 0; i < nPolys; ++i)
            nSum += DWordAt(pRec + 32 + i * 4);
        return nSum <= nPoints;
    }
    case EMR_SETDIBITSTODEVICE: case EMR_STRETCHDIBITS:
        return CheckRecordBitmap(pRec, nRec, 48);
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_MASKBLT: case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
        return CheckRecordBitmap(pRec, nRec, 84);
    case EMR_PLGBLT:
        return CheckRecordBitmap(pRec, nRec, 96);
    default:
        return TRUE;
    }
}

// Windows-metafile records with counted point arrays (sizes in bytes).
BOOL CheckWinRecord(WORD nFunction, const BYTE* pParams, DWORD nParams)
{
    switch (nFunction)
    {
    case META_POLYGON:
    case META_POLYLINE:
        return nParams >= 2 && static_cast<DWORD>(WordAt(pParams)) * 4 <= nParams - 2;
    case META_POLYPOLYGON:
    {
        if (nParams < 2)
            return FALSE;
        const ULONGLONG nPolys = WordAt(pParams);
        if (2 + nPolys * 2 > nParams)
            return FALSE;
        ULONGLONG nPoints = 0;
        for (ULONGLONG i = 0; i < nPolys; ++i)
            nPoints += WordAt(pParams + 2 + i * 2);
        return 2 + nPolys * 2 + nPoints * 4 <= nParams;
    }
    default:
        return TRUE;
    }
}
}

BOOL FOCheckEnhMetaFileBits(const BYTE* pData, SIZE_T nSize, LPCWSTR* ppszReason)
{
    if (!pData || nSize < sizeof(ENHMETAHEADER) || nSize > FO_MAX_METAFILE_BYTES)
        return Refuse(ppszReason, L"too short or too long for an enhanced metafile");
    const DWORD nHeaderSize = DWordAt(pData + 4);
    if (DWordAt(pData) != EMR_HEADER || DWordAt(pData + 40) != ENHMETA_SIGNATURE || nHeaderSize < 88 ||
        nHeaderSize > nSize)
        return Refuse(ppszReason, L"not an enhanced metafile");
    const DWORD nBytes = DWordAt(pData + 48);
    if (nBytes > nSize || nBytes < nHeaderSize)
        return Refuse(ppszReason, L"the metafile's size does not match its data");
    for (DWORD nAt = 0; nAt < nBytes;)
    {
        if (nBytes - nAt < 8)
            return Refuse(ppszReason, L"a record is cut short");
        const DWORD nType = DWordAt(pData + nAt), nRec = DWordAt(pData + nAt + 4);
        if (nRec < 8 || nRec % 4 != 0 || nRec > nBytes - nAt)
            return Refuse(ppszReason, L"a record's size is out of range");
        if (!CheckEnhRecord(nType, pData + nAt, nRec))
            return Refuse(ppszReason, L"a record's counts do not fit in it");
        if (nType == EMR_EOF)
            return TRUE;
        nAt += nRec;
    }
    return Refuse(ppszReason, L"the metafile has no end record");
}

BOOL FOCheckWinMetaFileBits(const BYTE* pData, SIZE_T nSize, LPCWSTR* ppszReason)
{
    if (!pData || nSize < 18 || nSize > FO_MAX_METAFILE_BYTES)
        return Refuse(ppszReason, L"too short or too long for a Windows metafile");
    const WORD nType = WordAt(pData), nHeaderWords = WordAt(pData + 2);
    if ((nType != 1 && nType != 2) || nHeaderWords != 9)
        return Refuse(ppszReason, L"not a Windows metafile");
    for (SIZE_T nAt = 18; nAt < nSize;)
    {
        if (nSize - nAt < 6)
            return Refuse(ppszReason, L"a record is cut short");
        const ULONGLONG nRec = static_cast<ULONGLONG>(DWordAt(pData + nAt)) * 2;
        const WORD nFunction = WordAt(pData + nAt + 4);
        if (nRec < 6 || nRec > nSize - nAt)
            return Refuse(ppszReason, L"a record's size is out of range");
        if (!CheckWinRecord(nFunction, pData + nAt + 6, static_cast<DWORD>(nRec - 6)))
            return Refuse(ppszReason, L"a record's counts do not fit in it");
        if (nFunction == 0)
            return TRUE;
        nAt += static_cast<SIZE_T>(nRec);
    }
    return Refuse(ppszReason, L"the metafile has no end record");
}

HENHMETAFILE FOEnhMetaFileFromBits(const BYTE* pData, SIZE_T nSize, LPCWSTR pszClass, LPCWSTR pszMethod)
{
    LPCWSTR pszReason = nullptr;
    if (!FOCheckEnhMetaFileBits(pData, nSize, &pszReason))
    {
        FOLogFailure(pszClass, pszMethod, pszReason);
        return nullptr;
    }
    HENHMETAFILE hEnh = ::SetEnhMetaFileBits(static_cast<UINT>(DWordAt(pData + 48)), pData);
    if (!hEnh)
        FOLogFailure(pszClass, pszMethod, L"the system refused the metafile");
    return hEnh;
}

HENHMETAFILE FOEnhMetaFileFromWinBits(const BYTE* pData, SIZE_T nSize, LPCWSTR pszClass, LPCWSTR pszMethod)
{
    LPCWSTR pszReason = nullptr;
    if (!FOCheckWinMetaFileBits(pData, nSize, &pszReason))
    {
        FOLogFailure(pszClass, pszMethod, pszReason);
        return nullptr;
    }
    HENHMETAFILE hEnh = ::SetWinMetaFileBits(static_cast<UINT>(nSize), pData, nullptr, nullptr);
    if (!hEnh)
        FOLogFailure(pszClass, pszMethod, L"the system could not convert the metafile");
    return hEnh;
}

void FOSkipArchiveBytes(CArchive& ar, ULONGLONG n)
{
    BYTE chunk[4096];
    while (n > 0)
    {
        const UINT nPart = static_cast<UINT>(n < sizeof(chunk) ? n : sizeof(chunk));
        ar.EnsureRead(chunk, nPart);
        n -= nPart;
    }
}
