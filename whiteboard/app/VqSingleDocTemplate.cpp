#include "whiteboard/app/VqSingleDocTemplate.h"

#include "engine/view/FOMultiPageView.h"
#include "framework/FrameWnd.h"
#include "whiteboard/app/SkelvinDoc.h"

IMPLEMENT_DYNAMIC(CVqSingleDocTemplate, CSingleDocTemplate)

CVqSingleDocTemplate::CVqSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                           CRuntimeClass* pViewClass)
    : CSingleDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CDocument* CVqSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    return CSingleDocTemplate::OpenDocumentFile(lpszPathName, bMakeVisible);
}

void CVqSingleDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    CSingleDocTemplate::InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    CSkelvinDoc* pSkelvinDoc = dynamic_cast<CSkelvinDoc*>(pDoc);
    CFOMultiPageView* pView = dynamic_cast<CFOMultiPageView*>(pFrame->GetActiveView());
    if (pSkelvinDoc != nullptr && pView != nullptr && !pView->HasManager())
        pView->SetManager(pSkelvinDoc->GetManager());
}
