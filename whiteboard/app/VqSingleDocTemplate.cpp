/*
 * Creates frames and views through the base template and passes them to the program's wiring on
 * the way. CreateNewFrame wires the frame once the base class has made it, and InitialUpdateFrame
 * wires the active view before the base class runs the first update.
 */
#include "whiteboard/app/VqSingleDocTemplate.h"

#include "engine/view/FOMultiPageView.h"
#include "framework/FrameWnd.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/AppWiring.h"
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

CFrameWnd* CVqSingleDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CFrameWnd* pFrame = CSingleDocTemplate::CreateNewFrame(pDoc, pOther);
    // The cast gives null both for a frame that failed to be created and for one without the link
    // interface; either is returned unwired.
    if (IMainFrameLink* pLink = dynamic_cast<IMainFrameLink*>(pFrame))
        WireFrame(pLink);
    return pFrame;
}

void CVqSingleDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (ISkelvinViewLink* pLink = dynamic_cast<ISkelvinViewLink*>(pFrame->GetActiveView()))
        WireView(pLink);
    CSingleDocTemplate::InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    CSkelvinDoc* pSkelvinDoc = dynamic_cast<CSkelvinDoc*>(pDoc);
    // The frame is asked again for its view, so the check applies to whichever is active after the
    // update.
    CFOMultiPageView* pView = dynamic_cast<CFOMultiPageView*>(pFrame->GetActiveView());
    if (pSkelvinDoc != nullptr && pView != nullptr && !pView->HasManager())
        pView->SetManager(pSkelvinDoc->GetManager());
}
