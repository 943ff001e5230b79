#include "engine/lines/FOStoredPoints.h"

#include "framework/Archive.h"
#include "framework/Exceptions.h"

namespace {
// Lists up to this many bytes are read straight away: their buffer is small
// whatever the data says. Larger ones are checked against the file first,
// which costs a seek.
const ULONGLONG kUncheckedBytes = 64 * 1024;

ULONGLONG BytesLeft(CArchive& ar)
{
    // Hands back what the archive read ahead, so that the file position is
    // the archive's own.
    ar.Flush();
    CFile* pFile = ar.GetFile();
    if (!pFile)
        return 0;
    const ULONGLONG nLength = pFile->GetLength();
    const ULONGLONG nPosition = pFile->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}
}

void FOReadStoredPoints(CArchive& ar, std::vector<POINT>& out, int nCount)
{
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    const ULONGLONG nBytes = static_cast<ULONGLONG>(nCount) * sizeof(POINT);
    if (nBytes > kUncheckedBytes && nBytes > BytesLeft(ar))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<POINT> points(static_cast<size_t>(nCount));
    if (nCount > 0)
        ar.EnsureRead(points.data(), static_cast<UINT>(nBytes));
    out.swap(points);
}

void FOWriteStoredPoints(CArchive& ar, const POINT* pts, int nCount)
{
    if (pts && nCount > 0)
        ar.Write(pts, static_cast<UINT>(nCount * sizeof(POINT)));
}
