// The program's one document template: the profile document, the main frame
// and the page view in a single-document interface. It wires the frame and
// the view it makes as the parts the rest of the program reaches.
#pragma once

#include "framework/DocTemplate.h"

class CVqSingleDocTemplate : public CSingleDocTemplate
{
    DECLARE_DYNAMIC(CVqSingleDocTemplate)
public:
    CVqSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                         CRuntimeClass* pViewClass);

    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // The frame is wired as soon as it and its view are made, before the
    // document is read into them.
    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) override;
    // The view's first update, with the view wired first; a view that did
    // not take the document's pages by then is given them.
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE) override;
};
