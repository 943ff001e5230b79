// Document templates: what binds a document class, its frame class and its
// view class under one resource id, and makes the three when a document is
// created or opened. A single-document template keeps one document and one
// frame and reuses them for every New and Open.
#pragma once

#include <vector>

#include "framework/CmdTarget.h"
#include "framework/String.h"

class CDocument;
class CFrameWnd;
class CView;
class CWnd;

// What a frame needs to make its view: the view's class and the document it
// shows. Passed through the frame's creation to OnCreateClient.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    class CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The parts of the document string, in the order they are stored.
    enum DocStringIndex
    {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    ~CDocTemplate() override = default;

    UINT GetResourceID() const { return m_nIDResource; }
    // Part index of the resource's document string ("\n"-separated); FALSE
    // when the part is empty or missing.
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

    virtual CDocument* CreateNewDocument();
    // A frame of the template's class made from its resource, with a view
    // of the template's class showing pDoc; NULL when it cannot be made.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    // The view's first update, then the frame shown when bMakeVisible.
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    // lpszPathName NULL: a new document. NULL when it fails.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;

    // The first document; NULL when there is none.
    virtual CDocument* GetFirstDocument() const = 0;
    // The open documents in the order they were opened (a single-document
    // template has at most one).
    virtual void GetOpenDocuments(std::vector<CDocument*>& documents) const
    {
        if (CDocument* pDoc = GetFirstDocument())
            documents.push_back(pDoc);
    }

protected:
    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    // Deletes the document when its frame has gone already.
    ~CSingleDocTemplate() override;

    // The one document is made (with its frame) the first time, and reused
    // after: New empties it, Open reads the file into it. A failed first
    // creation leaves nothing behind.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    CDocument* GetFirstDocument() const override { return m_pOnlyDoc; }

protected:
    CDocument* m_pOnlyDoc;
};
