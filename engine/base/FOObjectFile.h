// Saving one engine object alone to a file of its own and loading it back:
// the file holds the object's record as its Serialize writes it, without a
// class tag. Writes go through a safe-save file, so a failed save leaves the
// old file as it was. Failures answer FALSE; no exception leaves.
#pragma once

#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/Object.h"

class CFileException;

// How the engine opens its files for saving and for loading.
const UINT FO_SAVE_FILE_FLAGS = CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive;
const UINT FO_LOAD_FILE_FLAGS = CFile::modeRead | CFile::shareDenyWrite;

// Opens path as a safe-save file with the given open flags; null (the object
// deleted again) when it cannot be opened.
CFile* FOGetFile(LPCTSTR lpszPathName, UINT nOpenFlags, CFileException* pError);

// Closes the file, or aborts it (a safe-save file then leaves the target
// untouched), and deletes the file object.
void FOReleaseFile(CFile* pFile, BOOL bAbort);

// Writes or reads the object's record through an archive over the open
// file; an empty file loads as nothing, and a load that leaves bytes unread
// throws badIndex. Throws what the archive throws.
void FOSerializeFile(CObject& object, CFile* pFile, BOOL bStoring);

// The same, then the file handed to release(pFile, bAbort): closed after a
// whole record, aborted (and FALSE) when the archive or the close failed.
template <class TRelease>
BOOL FOSerializeAndRelease(CObject& object, CFile* pFile, BOOL bStoring, TRelease release)
{
    try
    {
        FOSerializeFile(object, pFile, bStoring);
        release(pFile, FALSE);
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        release(pFile, TRUE);
    }
    return FALSE;
}

BOOL FOSaveObjectToFile(CObject& object, LPCTSTR lpszPathName);
// An empty file loads successfully and leaves the object as it was.
BOOL FOLoadObjectFromFile(CObject& object, LPCTSTR lpszPathName);

// An engine object that saves its own record alone to such a file and loads
// it back; a class may take over any of the three.
class CFOFileObject : public CObject
{
public:
    virtual BOOL SaveToFile(LPCTSTR lpszPathName);
    virtual BOOL LoadFromFile(LPCTSTR lpszPathName);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);
};
