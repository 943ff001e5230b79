/*
 * Writes a metafile as a byte count followed by its bits, and rebuilds one from the bits. The
 * loader does not read the count itself: its caller must have read it and pass it in.
 */
#include "engine/shapes/FOMetaFileArchive.h"

#include "engine/base/FOFailureLog.h"
#include "engine/shapes/FOMetaFileBits.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"

#include <vector>

void FOStoreEnhMetaFile(CArchive& ar, HENHMETAFILE hEnh)
{
    const UINT nBytes = hEnh ? ::GetEnhMetaFileBits(hEnh, 0, nullptr) : 0;
    std::vector<BYTE> bits(nBytes);
    if (nBytes && ::GetEnhMetaFileBits(hEnh, nBytes, bits.data()) != nBytes)
        AfxThrowArchiveException(CArchiveException::genericException);
    // Written only after the bits are in hand, so a failed fetch throws before any part of the
    // record is stored.
    ar << static_cast<DWORD>(nBytes);
    if (nBytes)
        ar.Write(bits.data(), nBytes);
}

HENHMETAFILE FOLoadEnhMetaFileBits(CArchive& ar, DWORD nBytes, LPCWSTR pszClass)
{
    if (nBytes == 0)
        return nullptr;
    if (nBytes > FO_MAX_METAFILE_BYTES)
    {
        FOLogFailure(pszClass, L"Serialize", L"the stored metafile is too large");
        FOSkipArchiveBytes(ar, nBytes);
        return nullptr;
    }
    // Allocated only after the size limit has been applied to the stored count.
    std::vector<BYTE> bits(nBytes);
    ar.EnsureRead(bits.data(), nBytes);
    return FOEnhMetaFileFromBits(bits.data(), bits.size(), pszClass, L"Serialize");
}
