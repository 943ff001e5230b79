/*
 * Turns raw metafile bytes into enhanced metafile handles. Both converters run the matching check
 * first and pass bytes to the system only if it succeeds, logging a refusal under the caller's
 * class and method names. A returned handle is the caller's to delete.
 */
#include "engine/shapes/FOMetaFileBits.h"

#include "engine/base/FOFailureLog.h"
#include "framework/Archive.h"
#include "imaging/MetafileCheck.h"

BOOL FOCheckEnhMetaFileBits(const BYTE* pData, SIZE_T nSize, SIZE_T* pnTotal)
{
    size_t nTotal = 0;
    if (!pData || nSize > FO_MAX_METAFILE_BYTES || !qvimg::CheckEnhancedMetafile(pData, nSize, nTotal))
        return FALSE;
    // Written only on success; a caller that does not need the length may pass null.
    if (pnTotal)
        *pnTotal = nTotal;
    return TRUE;
}

BOOL FOCheckWinMetaFileBits(const BYTE* pData, SIZE_T nSize, SIZE_T* pnTotal)
{
    size_t nTotal = 0;
    if (!pData || nSize > FO_MAX_METAFILE_BYTES || !qvimg::CheckWindowsMetafile(pData, nSize, nTotal))
        return FALSE;
    if (pnTotal)
        *pnTotal = nTotal;
    return TRUE;
}

HENHMETAFILE FOEnhMetaFileFromBits(const BYTE* pData, SIZE_T nSize, LPCWSTR pszClass, LPCWSTR pszMethod)
{
    SIZE_T nTotal = 0;
    if (!FOCheckEnhMetaFileBits(pData, nSize, &nTotal))
    {
        FOLogFailure(pszClass, pszMethod, L"the enhanced metafile is damaged or holds records that are not played");
        return nullptr;
    }
    // Passes the length reported by the check, not nSize, which may be larger.
    HENHMETAFILE hEnh = ::SetEnhMetaFileBits(static_cast<UINT>(nTotal), pData);
    if (!hEnh)
        FOLogFailure(pszClass, pszMethod, L"the system refused the metafile");
    return hEnh;
}

HENHMETAFILE FOEnhMetaFileFromWinBits(const BYTE* pData, SIZE_T nSize, LPCWSTR pszClass, LPCWSTR pszMethod)
{
    SIZE_T nTotal = 0;
    if (!FOCheckWinMetaFileBits(pData, nSize, &nTotal))
    {
        FOLogFailure(pszClass, pszMethod, L"the Windows metafile is damaged or holds records that are not played");
        return nullptr;
    }
    HENHMETAFILE hEnh = ::SetWinMetaFileBits(static_cast<UINT>(nTotal), pData, nullptr, nullptr);
    if (!hEnh)
        FOLogFailure(pszClass, pszMethod, L"the system could not convert the metafile");
    return hEnh;
}

// Reads and discards in pieces, so that skipping a large record needs only a small buffer: 10000
// bytes go as 4096, 4096 and 1808. EnsureRead throws if the archive ends early.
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
