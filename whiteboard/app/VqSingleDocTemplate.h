// The program's one document template: the profile document, the main frame
// and the page view in a single-document interface.
#pragma once

#include "framework/DocTemplate.h"

class CVqSingleDocTemplate : public CSingleDocTemplate
{
    DECLARE_DYNAMIC(CVqSingleDocTemplate)
public:
    CVqSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                         CRuntimeClass* pViewClass);

    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // The view's first update; a view that did not take the document's
    // pages by then is given them.
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE) override;
};
