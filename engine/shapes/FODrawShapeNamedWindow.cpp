// A click action that shows a named document window: the document already
// open under that title comes to the front, else the file is opened and
// takes the title.
#include "engine/shapes/FODrawShape.h"

#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/View.h"

#include <vector>

BOOL CFODrawShape::ActivateNamedWindow(CDocTemplate* pTemplate, CString strPath, CString& strTitle)
{
    if (!pTemplate)
        return FALSE;
    if (!strTitle.IsEmpty())
    {
        std::vector<CDocument*> documents;
        pTemplate->GetOpenDocuments(documents);
        CDocument* pFound = nullptr;
        for (CDocument* pDoc : documents)
            if (pDoc && pDoc->GetTitle() == strTitle)
                pFound = pDoc;
        if (pFound)
        {
            POSITION pos = pFound->GetFirstViewPosition();
            CView* pView = pos ? pFound->GetNextView(pos) : nullptr;
            if (!pView || !pView->GetSafeHwnd())
                return FALSE;
            if (CWnd* pParent = pView->GetParent())
                pParent->BringWindowToTop();
            pView->SetFocus();
            return TRUE;
        }
    }
    CDocument* pOpened = pTemplate->OpenDocumentFile(strPath, TRUE);
    if (!pOpened)
        return FALSE;
    if (!strTitle.IsEmpty())
        pOpened->SetTitle(strTitle);
    else
        strTitle = pOpened->GetTitle();
    return TRUE;
}
