/*
 * Finds the active view and document by starting at the main window and testing its type with
 * dynamic_cast, so a null main window and one that is not a frame both end in null.
 */
#include "engine/model/FOActiveView.h"

#include "framework/MDIWnd.h"
#include "framework/View.h"
#include "framework/WinThread.h"

CView* FOGetActiveView()
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        return nullptr;
    if (CView* pView = pFrame->GetActiveView())
        return pView;
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    return pActive != nullptr ? pActive->GetActiveView() : nullptr;
}

CDocument* FOGetActiveDocument()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    // Tested before the plain frame, which would also match a multi-document frame.
    if (CMDIFrameWnd* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pMainWnd))
    {
        // The frame's own active view does not count here: only a child's.
        CMDIChildWnd* pChild = pMDIFrame->MDIGetActive();
        return pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
    }
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(pMainWnd);
    return pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
}
