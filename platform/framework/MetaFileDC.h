// CMetaFileDC: a device context that records into a Windows or enhanced
// metafile. Close or CloseEnhanced ends the recording and hands the metafile
// to the caller; a recording still open at destruction is discarded.
#pragma once

#include "framework/DC.h"

class CMetaFileDC : public CDC
{
    DECLARE_DYNAMIC(CMetaFileDC)
public:
    CMetaFileDC() = default;
    ~CMetaFileDC() override;

    // A Windows metafile, in memory when lpszFilename is NULL.
    BOOL Create(LPCTSTR lpszFilename = NULL);
    // An enhanced metafile for the reference DC (NULL: the screen).
    BOOL CreateEnhanced(CDC* pDCRef, LPCTSTR lpszFileName, LPCRECT lpBounds, LPCTSTR lpszDescription);
    // The recorded metafile (the caller deletes it), or NULL.
    HMETAFILE Close();
    HENHMETAFILE CloseEnhanced();

private:
    BOOL m_bEnhanced = FALSE;
};
