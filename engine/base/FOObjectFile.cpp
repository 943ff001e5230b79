#include "engine/base/FOObjectFile.h"

#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/LoadArena.h"
#include "framework/MirrorFile.h"

namespace {
// The archive's buffer: a document of many pages runs to megabytes, and each
// refill or flush of a small buffer is a call into the system. A read takes
// no more than its file needs.
const ULONGLONG kArchiveBuffer = 1 << 20;
const ULONGLONG kSmallestBuffer = 4096;

int BufferFor(CFile* pFile, BOOL bStoring)
{
    if (bStoring)
        return static_cast<int>(kArchiveBuffer);
    const ULONGLONG length = pFile->GetLength();
    if (length < kSmallestBuffer)
        return static_cast<int>(kSmallestBuffer);
    return static_cast<int>(length > kArchiveBuffer ? kArchiveBuffer : length);
}

BOOL Transfer(CObject& object, LPCTSTR lpszPathName, BOOL bStoring)
{
    CFile* pFile = FOGetFile(lpszPathName, bStoring ? FO_SAVE_FILE_FLAGS : FO_LOAD_FILE_FLAGS, nullptr);
    if (!pFile)
        return FALSE;
    const BOOL bDone = Guarded(nullptr, bStoring ? L"FOSaveObjectToFile" : L"FOLoadObjectFromFile", FALSE, [&] {
        FOSerializeFile(object, pFile, bStoring);
        return TRUE;
    });
    if (!bDone)
    {
        // A failed save leaves the file as it was.
        FOReleaseFile(pFile, TRUE);
        return FALSE;
    }
    // Closing a safe-save file puts it in the target's place, which fails
    // while another program holds the target open: the target then stays
    // as it was, and the failure is reported, not thrown.
    const BOOL bClosed = Guarded(nullptr, bStoring ? L"FOSaveObjectToFile" : L"FOLoadObjectFromFile", FALSE, [&] {
        FOReleaseFile(pFile, FALSE);
        return TRUE;
    });
    if (!bClosed)
        delete pFile;
    return bClosed;
}
}

CFile* FOGetFile(LPCTSTR lpszPathName, UINT nOpenFlags, CFileException* pError)
{
    CMirrorFile* pFile = new CMirrorFile;
    if (!pFile->Open(lpszPathName, nOpenFlags, pError))
    {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

void FOReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (!pFile)
        return;
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

void FOSerializeFile(CObject& object, CFile* pFile, BOOL bStoring)
{
    if (!bStoring && pFile->GetLength() == 0)
        return;
    // A large read's memory is made resident while it is parsed; the
    // touching ends with this function, also when the read throws.
    const ULONGLONG nAt = bStoring ? 0 : pFile->GetPosition();
    const ULONGLONG nLength = bStoring ? 0 : pFile->GetLength();
    CLoadArena arena(nLength > nAt ? nLength - nAt : 0);
    CArchive ar(pFile, (bStoring ? CArchive::store : CArchive::load) | CArchive::bNoFlushOnDelete,
                BufferFor(pFile, bStoring));
    object.Serialize(ar);
    // A file read to its end is the whole record: bytes after it belong to
    // something this version does not read, and a save would drop them.
    if (!bStoring && ar.HasMoreData())
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.Close();
}

BOOL FOSaveObjectToFile(CObject& object, LPCTSTR lpszPathName)
{
    return Transfer(object, lpszPathName, TRUE);
}

BOOL FOLoadObjectFromFile(CObject& object, LPCTSTR lpszPathName)
{
    return Transfer(object, lpszPathName, FALSE);
}

BOOL CFOFileObject::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveObjectToFile(*this, lpszPathName);
}

BOOL CFOFileObject::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadObjectFromFile(*this, lpszPathName);
}

void CFOFileObject::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    FOReleaseFile(pFile, bAbort);
}
