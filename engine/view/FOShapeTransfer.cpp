/*
 * Turns a list of shapes into bytes and back, moves those bytes to and from files, and works out
 * small facts for a view: drag offset, export kind, picture type and scroll position. ReadBytes
 * and WriteBytes wrap a memory file and an archive around the serializer they are given;
 * SerializeList has the signature it needs. File and stream work runs inside Guarded, so an
 * exception thrown at any depth comes out as FALSE. The drag calls share the entry point, which
 * BeginDrag must set before DragTo measures from it.
 */
#include "engine/view/FOShapeTransfer.h"

#include "engine/shapes/FODrawShape.h"
#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/MemFile.h"
#include "framework/MirrorFile.h"

#include <algorithm>

void CFOShapeTransfer::SerializeList(CArchive& ar, CFOCompList& list)
{
    if (ar.IsStoring())
    {
        ar << static_cast<int>(list.GetCount());
        for (POSITION pos = list.GetHeadPosition(); pos;)
            ar.WriteObject(static_cast<CFODrawShape*>(list.GetNext(pos)));
        return;
    }
    int nCount = 0;
    ar >> nCount;
    // Every shape takes bytes of its own: a count beyond the stream's
    // length is damage, not a reason to try that many reads.
    const ULONGLONG nLength = ar.GetFile() ? ar.GetFile()->GetLength() : 0;
    // Without a file behind the archive nLength is 0, so any count but zero is refused.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > nLength)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCount; ++i)
    {
        // Only shape classes are made; anything else fails the read.
        CFODrawShape* pShape = static_cast<CFODrawShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFODrawShape)));
        // An archive can hand back the same object for a repeated reference; the list search stops
        // a shape from being added twice.
        if (!pShape || pShape->GetRefCount() != 0 || list.Find(pShape))
            AfxThrowArchiveException(CArchiveException::badIndex);
        pShape->UpdateComp();
        list.AddTail(pShape);
    }
}

BOOL CFOShapeTransfer::ReadBytes(const BYTE* pData, UINT nSize, CFOCompList& list, const Serializer& serialize)
{
    CFOCompList read;
    const BOOL bRead = Guarded([&] {
        // No bytes count as a successful read of no shapes, and pData is not touched.
        if (nSize == 0)
            return;
        std::vector<BYTE> copy(pData, pData + nSize);
        CMemFile mem(copy.data(), nSize);
        CArchive ar(&mem, CArchive::load, 4096);
        serialize(ar, read);
        ar.Close();
        // The buffer belongs to copy, so mem lets go of it before either is destroyed.
        mem.Detach();
    });
    if (!bRead)
    {
        read.RemoveAll();
        return FALSE;
    }
    list.AddTailList(&read);
    return TRUE;
}

BOOL CFOShapeTransfer::WriteBytes(CFOCompList& list, std::vector<BYTE>& bytes, const Serializer& serialize)
{
    return Guarded([&] {
        CMemFile mem(4096);
        {
            CArchive ar(&mem, CArchive::store, 4096);
            serialize(ar, list);
            // Closing flushes the archive's buffer into mem; measured earlier, the length could
            // miss the last bytes.
            ar.Close();
        }
        const UINT n = static_cast<UINT>(mem.GetLength());
        bytes.resize(n);
        // Writing left the position at the end, where a read would find nothing.
        mem.SeekToBegin();
        if (n)
            mem.Read(bytes.data(), n);
    });
}

BOOL CFOShapeTransfer::LoadFile(LPCTSTR lpszPath, std::vector<BYTE>& bytes)
{
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    const BOOL bRead = Guarded([&] {
        const ULONGLONG n = file.GetLength();
        if (n > 0x7fffffff)
            AfxThrowFileException(CFileException::genericException);
        bytes.resize(static_cast<size_t>(n));
        // A short read throws too, so TRUE means all n bytes arrived.
        if (n && file.Read(bytes.data(), static_cast<UINT>(n)) != n)
            AfxThrowFileException(CFileException::endOfFile);
        file.Close();
    });
    if (!bRead)
        file.Abort();
    return bRead;
}

BOOL CFOShapeTransfer::SaveFile(LPCTSTR lpszPath, const std::vector<BYTE>& bytes)
{
    CMirrorFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return FALSE;
    const BOOL bDone = Guarded([&] {
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // Closing is part of the guarded work, so a failure here also makes the save fail.
        file.Close();
    });
    if (!bDone)
        file.Abort();
    return bDone;
}

BOOL CFOShapeTransfer::Guarded(const std::function<void()>& work)
{
    // The leading :: picks the global function; without it the name would find this method.
    return ::Guarded(L"CFOShapeTransfer", L"Guarded", FALSE, [&]() -> BOOL {
        work();
        return TRUE;
    });
}

void CFOShapeTransfer::BeginDrag(const CPoint& ptClient, const CPoint& ptLogical)
{
    ptDragEnter = ptClient;
    ptDragEnterLogical = ptLogical;
    dragList.RemoveAll();
}

void CFOShapeTransfer::DragTo(const CPoint& ptLogical)
{
    // Measured from the entry point each time, not added up: entering at (10, 10) and reaching
    // (25, 5) gives (15, -5).
    sizeDragOffset = CSize(ptLogical.x - ptDragEnterLogical.x, ptLogical.y - ptDragEnterLogical.y);
}

int CFOShapeTransfer::ExportKindOf(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    const int nDot = strPath.ReverseFind(L'.');
    // With neither dot nor slash both are -1, which also counts as no extension.
    if (nDot <= nSlash)
        return FO_EXPORT_BITMAP_NAMED;
    CString strExt = strPath.Mid(nDot + 1);
    strExt.MakeLower();
    return strExt == L"emf" ? FO_EXPORT_METAFILE : FO_EXPORT_BITMAP;
}

CPoint CFOShapeTransfer::CentringScroll(const CRect& rcShapes, const CSize& sizeClient, double dZoom)
{
    // Left 100, width 50, client 400 at zoom 2: 200 units are visible, x0 is 100 - 75 = 25, and
    // the scroll is 50.
    const int x0 = rcShapes.left - static_cast<int>((sizeClient.cx / dZoom - rcShapes.Width()) * 0.5);
    const int y0 = rcShapes.top - static_cast<int>((sizeClient.cy / dZoom - rcShapes.Height()) * 0.5);
    return CPoint(static_cast<int>(x0 * dZoom), static_cast<int>(y0 * dZoom));
}

int CFOShapeTransfer::PictureTypeOf(const CString& strExt, int nDefault)
{
    CString strLower(strExt);
    strLower.MakeLower();
    // The extension is compared without its dot, so ".wmf" would give nDefault.
    if (strLower == L"wmf")
        return 33;
    if (strLower == L"emf")
        return 35;
    return strLower == L"bmp" ? 22 : nDefault;
}
