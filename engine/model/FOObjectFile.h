// Saving one engine object alone to a file of its own and loading it back:
// the file holds the object's record as its Serialize writes it, without a
// class tag. Writes go through a safe-save file, so a failed save leaves the
// old file as it was. Failures answer FALSE; no exception leaves.
#pragma once

#include "framework/Object.h"

class CFile;
class CFileException;

// Opens path as a safe-save file with the given open flags; null (the object
// deleted again) when it cannot be opened.
CFile* FOGetFile(LPCTSTR lpszPathName, UINT nOpenFlags, CFileException* pError);

// Closes the file, or aborts it (a safe-save file then leaves the target
// untouched), and deletes the file object.
void FOReleaseFile(CFile* pFile, BOOL bAbort);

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
