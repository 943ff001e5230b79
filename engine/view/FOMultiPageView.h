// The editing view over a set of pages: it always shows its page manager's
// current page, and when the manager names another current page the view
// switches to it, ends any text editing, clears the selection and redraws.
#pragma once

#include "engine/view/FODrawView.h"

class CFOMultiPageModelManager;

class CFOMultiPageView : public CFODrawView
{
    DECLARE_DYNCREATE(CFOMultiPageView)
public:
    CFOMultiPageView();
    // Stops observing the manager (the base stops observing the page).
    ~CFOMultiPageView() override;

    CFOMultiPageModelManager* GetManager() const { return m_pManager; }
    BOOL HasManager() const { return m_pManager != nullptr; }
    // Observes the manager and shows its current page; null is ignored.
    virtual void SetManager(CFOMultiPageModelManager* pManager);

    void OnUpdate(CObject* pSender, int nHint, CObject* pParam) override;
    void OnDraw(CDC* pDC) override;
    // The editing view's activation, then the page hook when it changed.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // Printing from this view leaves the page's printer settings alone.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return CFODrawView::OnPreparePrinting(pInfo); }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { (void)pDC; (void)pInfo; }

    // Hooks for derived views.
    virtual void OnManagerAttached(CFOMultiPageModelManager* pManager) { (void)pManager; }
    virtual void ForwardUpdate(CObject* pSender, int nHint, CObject* pParam) { OnUpdate(pSender, nHint, pParam); }
    virtual void AfterPageUpdate() {}

protected:
    CFOMultiPageModelManager* m_pManager; // not owned
};
