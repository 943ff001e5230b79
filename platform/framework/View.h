// CView: a child window that shows a document. It paints through OnDraw
// and hears the document's changes through OnUpdate.
#pragma once

#include "framework/Wnd.h"

class CDC;
class CDocument;
class CFrameWnd;
struct CPrintInfo;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CView();
    // Leaves its document and stops being its frame's active view.
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The nearest frame window among the parents; NULL without one.
    CFrameWnd* GetParentFrame() const;

    // Sets the device context up before OnDraw (mapping mode, origin).
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
    virtual void OnDraw(CDC* pDC) = 0;
    // Once the view is attached to its document: an update from nobody.
    virtual void OnInitialUpdate();

protected:
    friend class CFrameWnd;
    // The frame made this view active or took activation away; does
    // nothing here.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // The document changed; repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

    afx_msg void OnPaint();
    afx_msg void OnDestroy();

    CDocument* m_pDocument;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    // The frame must not keep a view that is going away.
    void LeaveParentFrame();
};
