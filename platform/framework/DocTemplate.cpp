/*
 * Makes a document, its frame and its view from three runtime classes and one resource id.
 * OpenDocumentFile of the single-document template drives this: CreateNewDocument makes the
 * document, CreateNewFrame passes it and the view class on in a CCreateContext, the document is
 * then emptied or read, and InitialUpdateFrame shows the result. Later calls find m_pOnlyDoc set
 * and reuse the document with its frame.
 */
#include "framework/DocTemplate.h"

#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    m_strDocStrings.LoadString(nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    // Skips one line break for each part before index. With "Main\nDoc\nNew" and index 1, the
    // break at 4 moves nStart to 5, and the next break, at 8, ends the part: "Doc".
    for (int i = 0; i < (int)index; ++i) {
        const int nBreak = m_strDocStrings.Find(L'\n', nStart);
        if (nBreak < 0)
            return FALSE;
        nStart = nBreak + 1;
    }
    const int nEnd = m_strDocStrings.Find(L'\n', nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CDocument* pDoc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDoc != nullptr)
        pDoc->m_pDocTemplate = this;
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == nullptr)
        return nullptr;
    // The context lives on this stack frame, so it is good only until LoadFrame returns; the view
    // is made inside that call.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    // A frame whose window cannot be made deletes itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(nullptr)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    delete m_pOnlyDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = m_pOnlyDoc;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    if (pDoc == nullptr) {
        pDoc = CreateNewDocument();
        if (pDoc == nullptr)
            return nullptr;
        pFrame = CreateNewFrame(pDoc, nullptr);
        if (pFrame == nullptr) {
            delete pDoc;
            return nullptr;
        }
        // Recorded only once document and frame both exist, so after a failed creation the next
        // call starts afresh.
        m_pOnlyDoc = pDoc;
        bCreated = TRUE;
    } else {
        // The document may refuse to be replaced; nothing has been changed at this point.
        if (!pDoc->SaveModified())
            return nullptr;
        POSITION pos = pDoc->GetFirstViewPosition();
        if (pos != nullptr)
            pFrame = pDoc->GetNextView(pos)->GetParentFrame();
    }

    BOOL bDone = FALSE;
    if (lpszPathName == nullptr) {
        pDoc->SetTitle(L"");
        pDoc->SetPathNameOnly(L"");
        bDone = pDoc->OnNewDocument();
    } else {
        // Path and title follow only after a successful read, so a failed Open does not rename the
        // document.
        bDone = pDoc->OnOpenDocument(lpszPathName);
        if (bDone)
            pDoc->SetPathName(lpszPathName);
    }
    // A reused document stays with its frame after a failure; only a pair made by this call is
    // taken down.
    if (!bDone) {
        if (bCreated && pFrame != nullptr) {
            // The frame takes the view with it; the document goes last.
            m_pOnlyDoc = nullptr;
            pFrame->DestroyWindow();
            delete pDoc;
        }
        return nullptr;
    }
    // A new frame still needs its views' first update and showing. A reused one only has its views
    // told of the change, with no sender to leave out.
    if (pFrame != nullptr) {
        if (bCreated)
            InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
        else
            pDoc->UpdateAllViews(nullptr);
        if (bCreated && AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == nullptr)
            AfxGetApp()->m_pMainWnd = pFrame;
    }
    return pDoc;
}
