/*
 * Keeps a document's pages in a list, chooses the current one, tells observers about it, and reads
 * and writes the list as an archive. Activation follows one path: find the page, make it current
 * with SetCurrentModel, then call NotifyCurrentPage; SetCurrentModel alone stays silent. New pages
 * must be linked into the list before they are activated, because activation looks them up there.
 * Loading appends to the list and remembers the old tail, so that a failure can take away just
 * what was added.
 */
#include "engine/model/FOMultiPageModelManager.h"

#include "engine/base/FOObjectFile.h"
#include "engine/model/FOObserver.h"
#include "engine/model/FOPrinterMarginsScope.h"
#include "engine/res/EngineRes.h"
#include "foundation/UiLanguage.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/WinApp.h"

IMPLEMENT_SERIAL(CFOMultiPageModelManager, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
const int kFirstPageId = 1000;
}

CFOMultiPageModelManager::CFOMultiPageModelManager() : m_pCurrent(nullptr), m_bModified(FALSE)
{
}

CFOMultiPageModelManager::~CFOMultiPageModelManager()
{
    // Observers are told first, while the pages still exist, and are dropped before the pages are
    // deleted. Inside a destructor virtual calls reach this class's versions, not a derived
    // manager's.
    NotifyObservers(FO_HINT_PAGE_MANAGER_DESTROYED, nullptr);
    m_observers.RemoveAll();
    RemoveAllPages();
    m_pCurrent = nullptr;
}

void CFOMultiPageModelManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The count goes first because LoadPages reads exactly that many objects after it.
        ar << static_cast<int>(m_pages.GetCount());
        for (POSITION pos = m_pages.GetHeadPosition(); pos;)
            ar << static_cast<const CObject*>(m_pages.GetNext(pos));
        return;
    }

    // The page class is a parameter of LoadPages, so a derived manager can load its own class by
    // the same path.
    LoadPages(ar, RUNTIME_CLASS(CFOMultiPageModel));
}

void CFOMultiPageModelManager::LoadPages(CArchive& ar, CRuntimeClass* pPageClass)
{
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // NULL when the list is empty, which RemovePagesAfter takes as the order to remove all pages.
    // Appending does not disturb the position.
    POSITION posLastBefore = m_pages.GetTailPosition();
    // Every page measures its printable area against the same default
    // printer while the list is read: the printer is asked once.
    CFOPrinterMarginsScope printerMargins;
    try
    {
        for (int i = 0; i < nCount; ++i)
        {
            // An owned read gives a page made just now or refuses the file,
            // so a page named twice never reaches the list; searching the
            // list for it would make a long document's open grow with the
            // square of its pages.
            CFOMultiPageModel* pPage = static_cast<CFOMultiPageModel*>(ar.ReadOwnedObject(pPageClass));
            if (!pPage)
                AfxThrowArchiveException(CArchiveException::badIndex);
            pPage->SetManager(this);
            m_pages.AddTail(pPage);
        }
    }
    catch (...)
    {
        // With two pages listed and a failure at the third page read, the two pages just appended
        // are deleted and the first two stay. The exception then goes on to the caller.
        RemovePagesAfter(posLastBefore);
        throw;
    }
}

// posLast must be NULL or a position still in the list, since the loop stops only when it becomes
// the tail. An emptied list has a NULL tail, which ends the NULL case.
void CFOMultiPageModelManager::RemovePagesAfter(POSITION posLast)
{
    while (m_pages.GetTailPosition() != posLast)
    {
        CFOMultiPageModel* pPage = m_pages.RemoveTail();
        // Cleared before the delete, so m_pCurrent does not point to a page that is gone.
        if (pPage == m_pCurrent)
            m_pCurrent = nullptr;
        delete pPage;
    }
}

// --- observers ---

void CFOMultiPageModelManager::AddObserver(CFOObserver* pObserver)
{
    if (pObserver && !m_observers.Find(pObserver))
        m_observers.AddTail(pObserver);
}

void CFOMultiPageModelManager::RemoveObserver(CFOObserver* pObserver)
{
    if (POSITION pos = pObserver ? m_observers.Find(pObserver) : nullptr)
        m_observers.RemoveAt(pos);
}

void CFOMultiPageModelManager::NotifyObservers(int nHint, CObject* pParam)
{
    for (POSITION pos = m_observers.GetHeadPosition(); pos;)
    {
        // GetNext moves pos on before the call, so the observer being told can unlink itself
        // without breaking the walk.
        CFOObserver* pObserver = m_observers.GetNext(pos);
        pObserver->OnUpdate(this, nHint, pParam);
    }
}

void CFOMultiPageModelManager::RemoveAllObservers()
{
    m_observers.RemoveAll();
}

void CFOMultiPageModelManager::NotifyCurrentPage()
{
    NotifyObservers(FO_HINT_ACTION, m_pCurrent);
}

// --- lookup ---

BOOL CFOMultiPageModelManager::PageIdExists(int nId) const
{
    return FindPageById(nId) != nullptr;
}

// Where two pages share an identifier, the one earlier in the list wins.
CFOMultiPageModel* CFOMultiPageModelManager::FindPageById(int nId) const
{
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
    {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        if (pPage->GetPageId() == nId)
            return pPage;
    }
    return nullptr;
}

// Gaps are filled: with 1000, 1001 and 1003 in use the result is 1002. The identifier of a removed
// page can therefore come back on a new one.
int CFOMultiPageModelManager::NewPageId() const
{
    int nId = kFirstPageId;
    while (PageIdExists(nId))
        ++nId;
    return nId;
}

BOOL CFOMultiPageModelManager::CaptionExists(const CString& strCaption) const
{
    return FindPageByCaption(strCaption) != nullptr;
}

CFOMultiPageModel* CFOMultiPageModelManager::FindPageByCaption(const CString& strCaption) const
{
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
    {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        if (pPage->GetCaption() == strCaption)
            return pPage;
    }
    return nullptr;
}

CFOMultiPageModel* CFOMultiPageModelManager::FindPageByName(const CString& strCaption) const
{
    return FindPageByCaption(strCaption);
}

BOOL CFOMultiPageModelManager::IsFirstPage(CFOMultiPageModel* pPage) const
{
    return pPage && !m_pages.IsEmpty() && m_pages.GetHead() == pPage;
}

// Only the first marked page loses its mark, so repeated calls yield the selected pages one after
// another in list order, then null.
CFOMultiPageModel* CFOMultiPageModelManager::TakeSelectedPage()
{
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
    {
        CFOMultiPageModel* pPage = m_pages.GetNext(pos);
        if (pPage->IsSelected())
        {
            pPage->SetSelected(FALSE);
            return pPage;
        }
    }
    return nullptr;
}

int CFOMultiPageModelManager::GetVisibleShapeCount() const
{
    int nCount = 0;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        nCount += m_pages.GetNext(pos)->GetVisibleShapeCount();
    return nCount;
}

// The search starts from 0, so the result is not negative and is 0 for an empty list.
int CFOMultiPageModelManager::GetMaxCanvasBottom() const
{
    int nBottom = 0;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
    {
        const int n = m_pages.GetNext(pos)->GetCanvasRect().bottom;
        if (n > nBottom)
            nBottom = n;
    }
    return nBottom;
}

// With captions "Plan" and "Plan0" in use, base "Plan" gives "Plan1". When bForceNumber is set the
// bare base is not tried, so a first page gets the number 0. The loop ends because the list holds
// finitely many captions.
CString CFOMultiPageModelManager::MakeUniqueCaption(const CString& strBase, BOOL bForceNumber)
{
    const CString base = strBase.IsEmpty() ? LangLoadString(IDS_FO_PAGE) : strBase;
    if (!bForceNumber && !CaptionExists(base))
        return base;
    CString candidate;
    for (unsigned n = 0;; ++n)
    {
        candidate.Format(L"%s%u", static_cast<LPCTSTR>(base), n);
        if (!CaptionExists(candidate))
            return candidate;
    }
}

// --- creation and order ---

CFOMultiPageModel* CFOMultiPageModelManager::CreatePageModel()
{
    return new CFOMultiPageModel;
}

CFOMultiPageModel* CFOMultiPageModelManager::AddNewPage(const CString& strCaption)
{
    return InsertNewPage(nullptr, strCaption);
}

// A caption given by the caller is used as it stands, without a check against the other pages;
// only an empty one is made unique. The other pages keep their selection marks.
CFOMultiPageModel* CFOMultiPageModelManager::InsertNewPage(CFOMultiPageModel* pAfter, const CString& strCaption)
{
    const int nId = NewPageId();
    const CString caption = strCaption.IsEmpty() ? MakeUniqueCaption(CString(), TRUE) : strCaption;
    CFOMultiPageModel* pPage = CreatePageModel();
    pPage->SetCaption(caption);
    pPage->SetPageId(nId);
    pPage->SetSelected(TRUE);
    pPage->SetManager(this);
    POSITION posAfter = pAfter ? m_pages.Find(pAfter) : nullptr;
    if (posAfter)
        m_pages.InsertAfter(posAfter, pPage);
    else
        m_pages.AddTail(pPage);
    // The page must be in the list by now, since ActivatePage finds it by identifier. This call
    // also notifies the observers, who hear of the page with its caption, identifier and manager
    // already set.
    ActivatePage(nId);
    SetModified(TRUE);
    return pPage;
}

CFOMultiPageModel* CFOMultiPageModelManager::AddDefaultPage()
{
    CFOMultiPageModel* pPage = AddNewPage(CString());
    pPage->SetSelected(TRUE);
    return pPage;
}

// The two cases differ: taking an existing first page tells no observer, while adding a page
// notifies and sets the modified flag through InsertNewPage.
void CFOMultiPageModelManager::InitCurrentPage()
{
    if (!m_pages.IsEmpty())
    {
        SetCurrentModel(m_pages.GetHead());
        m_pages.GetHead()->SetSelected(TRUE);
        return;
    }
    AddNewPage(CString())->SetSelected(TRUE);
}

CFOMultiPageModel* CFOMultiPageModelManager::RemovePage(CFOMultiPageModel* pPage)
{
    // At least two pages are needed, which also guarantees that a neighbour exists below.
    if (!pPage || m_pages.GetCount() <= 1)
        return nullptr;
    POSITION pos = m_pages.Find(pPage);
    if (!pos)
        return nullptr;
    // The page before takes over, or the page after when the head goes: of A, B, C, removing A
    // gives B, removing B gives A, removing C gives B. The neighbour must be found before
    // RemoveAt, which makes pos invalid.
    POSITION posNeighbour = pos;
    if (pos == m_pages.GetHeadPosition())
        m_pages.GetNext(posNeighbour);
    else
        m_pages.GetPrev(posNeighbour);
    CFOMultiPageModel* pNeighbour = m_pages.GetAt(posNeighbour);
    m_pages.RemoveAt(pos);
    // The neighbour becomes current even if the removed page was not the current one.
    SetCurrentModel(pNeighbour);
    NotifyCurrentPage();
    SetModified(TRUE);
    return pNeighbour;
}

void CFOMultiPageModelManager::RemoveAllPages()
{
    while (!m_pages.IsEmpty())
        delete m_pages.RemoveHead();
}

void CFOMultiPageModelManager::ResetAllPages()
{
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        m_pages.GetNext(pos)->ResetContent();
}

// --- activation ---

void CFOMultiPageModelManager::SetCurrentModel(CFOMultiPageModel* pPage)
{
    m_pCurrent = pPage;
    if (pPage)
        pPage->SetManager(this);
}

// An unknown identifier leaves the current page alone and tells nobody. Activating the page that
// is already current still notifies.
BOOL CFOMultiPageModelManager::ActivatePage(int nId)
{
    CFOMultiPageModel* pPage = FindPageById(nId);
    if (!pPage)
        return FALSE;
    pPage->SetManager(this);
    SetCurrentModel(pPage);
    NotifyCurrentPage();
    return TRUE;
}

BOOL CFOMultiPageModelManager::ActivatePageByCaption(const CString& strCaption)
{
    CFOMultiPageModel* pPage = FindPageByName(strCaption);
    if (!pPage)
        return FALSE;
    pPage->SetManager(this);
    SetCurrentModel(pPage);
    NotifyCurrentPage();
    return TRUE;
}

BOOL CFOMultiPageModelManager::RefreshCurrentPage()
{
    // Find compares pointers without following them, so a current page that has left the list is
    // turned down without being touched.
    if (!m_pCurrent || !m_pages.Find(m_pCurrent))
        return FALSE;
    SetCurrentModel(m_pCurrent);
    NotifyCurrentPage();
    return TRUE;
}

BOOL CFOMultiPageModelManager::ActivateFirstPage()
{
    if (m_pages.IsEmpty())
        return FALSE;
    SetCurrentModel(m_pages.GetHead());
    NotifyCurrentPage();
    return TRUE;
}

BOOL CFOMultiPageModelManager::ActivateLastPage()
{
    if (m_pages.IsEmpty())
        return FALSE;
    SetCurrentModel(m_pages.GetTail());
    NotifyCurrentPage();
    return TRUE;
}

// --- modified state ---

void CFOMultiPageModelManager::SetModified(BOOL bModified)
{
    m_bModified = bModified;
    if (!bModified)
        for (POSITION pos = m_pages.GetHeadPosition(); pos;)
            m_pages.GetNext(pos)->SetModifiedFlag(FALSE);
}

BOOL CFOMultiPageModelManager::IsModified()
{
    if (m_bModified)
        return TRUE;
    BOOL bAny = FALSE;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;)
        if (m_pages.GetNext(pos)->GetModifiedFlag())
            bAny = TRUE;
    return bAny;
}

// --- files ---

BOOL CFOMultiPageModelManager::SaveToFile(LPCTSTR lpszPathName)
{
    CFile* pFile = FOGetFile(lpszPathName, FO_SAVE_FILE_FLAGS, nullptr);
    if (!pFile)
        return FALSE;
    CWaitCursor wait;
    // The file is released through the virtual ReleaseFile, so a derived manager can change how
    // that is done.
    return FOSerializeAndRelease(*this, pFile, TRUE, [this](CFile* f, BOOL bAbort) { ReleaseFile(f, bAbort); });
}

BOOL CFOMultiPageModelManager::LoadFromFile(LPCTSTR lpszPathName)
{
    CFile* pFile = FOGetFile(lpszPathName, FO_LOAD_FILE_FLAGS, nullptr);
    if (!pFile)
        return FALSE;
    CWaitCursor wait;
    // The list is refused after its records have read too (bytes after it):
    // the pages it added go again.
    POSITION posLastBefore = m_pages.GetTailPosition();
    const BOOL bLoaded =
        FOSerializeAndRelease(*this, pFile, FALSE, [this](CFile* f, BOOL bAbort) { ReleaseFile(f, bAbort); });
    // If LoadPages has already taken its pages back, the tail equals posLastBefore and this
    // removes nothing.
    if (!bLoaded)
        RemovePagesAfter(posLastBefore);
    return bLoaded;
}

void CFOMultiPageModelManager::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    FOReleaseFile(pFile, bAbort);
}
