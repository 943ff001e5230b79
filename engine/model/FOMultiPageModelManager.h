// The pages of one document: their order, the current page, a modified flag
// and the observers (the page navigator, the multi-page view) told when the
// current page changes (hint 0, with the page) or the manager goes away
// (hint 3084). The manager owns its pages; a derived manager makes its own
// page class through CreatePageModel.
#pragma once

#include "engine/model/FOMultiPageModel.h"
#include "framework/List.h"
#include "framework/Object.h"
#include "framework/String.h"

class CArchive;
class CFile;
class CFOObserver;

typedef CList<CFOMultiPageModel*, CFOMultiPageModel*> CFOPageList;

class CFOMultiPageModelManager : public CObject
{
    DECLARE_SERIAL(CFOMultiPageModelManager)
public:
    CFOMultiPageModelManager();
    // Observers hear hint 3084 before any page is deleted.
    ~CFOMultiPageModelManager() override;
    CFOMultiPageModelManager(const CFOMultiPageModelManager&) = delete;
    CFOMultiPageModelManager& operator=(const CFOMultiPageModelManager&) = delete;

    // A 32-bit page count and every page as an archived object. Loading
    // appends the pages read and chooses no current page; a record that
    // fails to read leaves the list as it was.
    void Serialize(CArchive& ar) override;

    // --- observers (null and repeated ones are ignored) ---
    virtual void AddObserver(CFOObserver* pObserver);
    virtual void RemoveObserver(CFOObserver* pObserver);
    // Each observer may remove itself while it is told.
    virtual void NotifyObservers(int nHint, CObject* pParam);
    virtual void RemoveAllObservers();

    // --- current page and page list ---
    // No notification.
    virtual void SetCurrentModel(CFOMultiPageModel* pPage);
    // Deletes every page, without notifying; the current page is left for
    // the caller to reset.
    virtual void RemoveAllPages();
    virtual int GetVisibleShapeCount() const;
    // A new current page with the next free identifier; an empty caption
    // gets a numbered default one.
    virtual CFOMultiPageModel* AddNewPage(const CString& strCaption);
    // The same, placed after pAfter (at the end when it is not listed).
    virtual CFOMultiPageModel* InsertNewPage(CFOMultiPageModel* pAfter, const CString& strCaption);
    virtual BOOL PageIdExists(int nId) const;
    // The first page marked selected, unmarked; null when none is.
    virtual CFOMultiPageModel* TakeSelectedPage();
    virtual int GetMaxCanvasBottom() const;
    // The smallest free identifier from 1000 on.
    virtual int NewPageId() const;
    // Captions compare exactly, case and all.
    virtual BOOL CaptionExists(const CString& strCaption) const;
    virtual CFOMultiPageModel* FindPageByCaption(const CString& strCaption) const;
    virtual CFOMultiPageModel* CreatePageModel();
    // A caption no page has: the base (or "Page") itself when allowed and
    // free, else the base followed by the first free number from 0.
    virtual CString MakeUniqueCaption(const CString& strBase, BOOL bForceNumber);
    virtual CFOMultiPageModel* FindPageByName(const CString& strCaption) const;
    virtual CFOMultiPageModel* FindPageById(int nId) const;
    virtual BOOL ActivatePageByCaption(const CString& strCaption);
    virtual BOOL ActivatePage(int nId);
    // Unlinks the page (the caller deletes it) and makes its neighbour
    // current; the new current page, or null when nothing was removed (the
    // last page is never removed).
    virtual CFOMultiPageModel* RemovePage(CFOMultiPageModel* pPage);
    virtual BOOL RefreshCurrentPage();
    virtual BOOL ActivateFirstPage();
    virtual BOOL ActivateLastPage();
    virtual void NotifyCurrentPage();
    // Clearing the flag clears every page's too.
    virtual void SetModified(BOOL bModified);
    // The manager's flag, or any page's.
    virtual BOOL IsModified();
    virtual BOOL IsFirstPage(CFOMultiPageModel* pPage) const;
    virtual CFOMultiPageModel* AddDefaultPage();
    // The first page current and selected; a new page when there is none.
    virtual void InitCurrentPage();
    // Clears every page's shapes and history.
    virtual void ResetAllPages();

    // --- files: a failed save leaves the old file, a failed load the list ---
    virtual BOOL SaveToFile(LPCTSTR lpszPathName);
    virtual BOOL LoadFromFile(LPCTSTR lpszPathName);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

    CFOMultiPageModel* GetCurrentPage() const { return m_pCurrent; }
    const CFOPageList& GetPages() const { return m_pages; }
    int GetPageCount() const { return static_cast<int>(m_pages.GetCount()); }

protected:
    // Reads the page count and that many pages of the given class onto the
    // end of the list. A missing page, a page listed twice or a read that
    // fails throws, and the pages read so far are deleted again: a later
    // save must not write half a document over the whole one.
    void LoadPages(CArchive& ar, CRuntimeClass* pPageClass);
    // Deletes the pages after posLast (NULL: all of them).
    void RemovePagesAfter(POSITION posLast);

    CFOMultiPageModel* m_pCurrent;
    CFOPageList m_pages;
    CList<CFOObserver*, CFOObserver*> m_observers;
    BOOL m_bModified;
};
