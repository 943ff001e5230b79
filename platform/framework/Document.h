// CDocument: the data a program edits, shown by one or more views. The
// document does not own its views; a view leaves the list when it goes.
#pragma once

#include "framework/Types.h"
#include "framework/String.h"
#include "framework/CmdTarget.h"
#include "framework/PtrCollections.h"

class CView;
class CDocTemplate;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    // Views still attached are told they have no document any more.
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    const CString& GetPathName() const { return m_strPathName; }
    // The title becomes the path's file name.
    virtual void SetPathName(LPCTSTR lpszPathName);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // The path without touching the title (a new document has none).
    void SetPathNameOnly(LPCTSTR lpszPathName) { m_strPathName = lpszPathName; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // What a template calls for New and Open. Here New empties the
    // document; a document with a file format overrides Open and Save,
    // which fail here.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void DeleteContents() {}
    // TRUE when the document may be replaced; nothing asks here.
    virtual BOOL SaveModified() { return TRUE; }

    // The view takes this document (leaving any other first).
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const { return static_cast<CView*>(m_viewList.GetNext(rPosition)); }

    // Every view but pSender hears OnUpdate(pSender, lHint, pHint).
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = NULL);

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified;
    CPtrList m_viewList;

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
};
