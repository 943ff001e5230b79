// CMirrorFile: the safe way to save. Opened to rewrite a file (modeCreate
// without modeNoTruncate) it writes a temporary file beside the target, and
// only Close puts it in the target's place. Abort, a failed Close or
// destruction without Close delete the temporary and leave the old file as it
// was. Any other open works on the target directly.
#pragma once

#include "framework/File.h"

class CMirrorFile : public CFile
{
    DECLARE_DYNAMIC(CMirrorFile)
public:
    CMirrorFile() = default;
    ~CMirrorFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
    // Throws CFileException* if the new content cannot replace the target.
    void Close() override;
    void Abort() override;

protected:
    CString m_strMirrorName; // the temporary, empty when writing directly
};
