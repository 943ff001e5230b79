/*
 * Keeps the link between a document and its views the same from both ends: when AddView or
 * RemoveView changes m_viewList, the view's m_pDocument changes with it. The title follows the
 * path, and UpdateAllViews walks the list to pass on a change.
 */
#include "framework/Document.h"

#include "framework/View.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() : m_bModified(FALSE)
{
}

CDocument::~CDocument()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
        GetNextView(pos)->m_pDocument = NULL;
}

void CDocument::SetPathName(LPCTSTR lpszPathName)
{
    m_strPathName = lpszPathName;
    // For "C:\dir\a.txt" the last separator is at 6, so the title starts at 7: "a.txt". Without a
    // separator nSep stays -1 and the whole string is the title.
    int nSep = -1;
    for (int i = 0; lpszPathName[i] != 0; ++i)
        if (lpszPathName[i] == L'\\' || lpszPathName[i] == L'/' || lpszPathName[i] == L':')
            nSep = i;
    SetTitle(lpszPathName + nSep + 1);
}

void CDocument::AddView(CView* pView)
{
    if (pView == NULL || pView->m_pDocument == this)
        return;
    if (pView->m_pDocument != NULL)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == NULL)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = NULL;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        // pos moves on before OnUpdate runs, so a view may remove itself there.
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Reading and writing belong to the documents that have a file format:
// here a document has none, and the archive stays out of programs that
// never store one.
BOOL CDocument::OnOpenDocument(LPCTSTR)
{
    return FALSE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR)
{
    return FALSE;
}
