#include "engine/shapes/FOMetaFileBits.h"

#include "engine/model/FOFailureLog.h"
#include "framework/Archive.h"
#include "imaging/MetafileCheck.h"

#include <cstring>

namespace {
WORD WordAt(const BYTE* p)
{
    WORD w;
    memcpy(&w, p, 2);
    return w;
}

// Restoring a saved state relative to the current one must name a state
// that was saved: the system's player walks back its own list of saved
// states that many times without looking (a huge count crashes it).
class SaveLevels
{
public:
    void Save() { ++m_nDepth; }
    // nLevel below 0: that many states back; above 0: the state saved at
    // that depth.
    BOOL Restore(LONG nLevel)
    {
        if (nLevel == 0 || (nLevel < 0 && -static_cast<LONGLONG>(nLevel) > m_nDepth) ||
            (nLevel > 0 && nLevel > m_nDepth))
            return FALSE;
        m_nDepth = nLevel < 0 ? m_nDepth + nLevel : nLevel - 1;
        return TRUE;
    }

private:
    LONGLONG m_nDepth = 0;
};

// What the imaging layer's walk of a Windows metafile does not cover:
// restored states must have been saved.
BOOL WinRecordsSuitThePlayer(const BYTE* pData, SIZE_T nTotal)
{
    SaveLevels levels;
    for (SIZE_T nAt = 18; nAt + 6 <= nTotal;)
    {
        DWORD nWords;
        memcpy(&nWords, pData + nAt, 4);
        const WORD nFunction = WordAt(pData + nAt + 4);
        if (nFunction == 0 || nWords < 3)
            break;
        if (nFunction == META_SAVEDC)
            levels.Save();
        if (nFunction == META_RESTOREDC &&
            (nWords < 4 || !levels.Restore(static_cast<SHORT>(WordAt(pData + nAt + 6)))))
            return FALSE;
        nAt += static_cast<SIZE_T>(nWords) * 2;
    }
    return TRUE;
}

// The same for an enhanced metafile's saved states.
BOOL EnhRecordsSuitThePlayer(const BYTE* pData, SIZE_T nTotal)
{
    SaveLevels levels;
    DWORD nHeader;
    memcpy(&nHeader, pData + 4, 4);
    for (SIZE_T nAt = nHeader; nAt + 8 <= nTotal;)
    {
        DWORD nType, nSize;
        memcpy(&nType, pData + nAt, 4);
        memcpy(&nSize, pData + nAt + 4, 4);
        if (nSize < 8)
            break;
        if (nType == EMR_SAVEDC)
            levels.Save();
        if (nType == EMR_RESTOREDC)
        {
            LONG nRelative = 0;
            if (nSize < 12)
                return FALSE;
            memcpy(&nRelative, pData + nAt + 8, 4);
            if (!levels.Restore(nRelative))
                return FALSE;
        }
        nAt += nSize;
    }
    return TRUE;
}
}

BOOL FOCheckEnhMetaFileBits(const BYTE* pData, SIZE_T nSize, SIZE_T* pnTotal)
{
    size_t nTotal = 0;
    if (!pData || nSize > FO_MAX_METAFILE_BYTES || !qvimg::CheckEnhancedMetafile(pData, nSize, nTotal) ||
        !EnhRecordsSuitThePlayer(pData, nTotal))
        return FALSE;
    if (pnTotal)
        *pnTotal = nTotal;
    return TRUE;
}


BOOL FOCheckWinMetaFileBits(const BYTE* pData, SIZE_T nSize, SIZE_T* pnTotal)
{
    size_t nTotal = 0;
    if (!pData || nSize > FO_MAX_METAFILE_BYTES || !qvimg::CheckWindowsMetafile(pData, nSize, nTotal) ||
        !WinRecordsSuitThePlayer(pData, nTotal))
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
