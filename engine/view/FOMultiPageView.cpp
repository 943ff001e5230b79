/*
 * Keeps a drawing view on the current page of a page manager by observing that manager. SetManager
 * registers the view and shows the current page; later notices arrive in OnUpdate, which either
 * lets go of manager and page together or attaches the current page again before the base view
 * handles the notice.
 */
#include "engine/view/FOMultiPageView.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/model/FOMultiPageModelManager.h"

IMPLEMENT_DYNCREATE(CFOMultiPageView, CFODrawView)

CFOMultiPageView::CFOMultiPageView() : m_pManager(nullptr)
{
}

CFOMultiPageView::~CFOMultiPageView()
{
    if (m_pManager)
        m_pManager->RemoveObserver(this);
}

void CFOMultiPageView::SetManager(CFOMultiPageModelManager* pManager)
{
    if (!pManager)
        return;
    if (m_pManager && m_pManager != pManager)
        m_pManager->RemoveObserver(this);
    m_pManager = pManager;
    m_pManager->AddObserver(this);
    SetModel(m_pManager->GetCurrentPage());
    // The hook runs last, so a derived view finds manager and page already set.
    OnManagerAttached(pManager);
}

void CFOMultiPageView::OnUpdate(CObject* pSender, int nHint, CObject* pParam)
{
    if (nHint == FO_HINT_PAGE_MANAGER_DESTROYED)
    {
        // The manager is going away: keeping it would leave the view to
        // unregister from freed memory when it is destroyed itself.
        m_pManager = nullptr;
        if (m_pModel)
        {
            m_pModel->RemoveObserver(this);
            m_pModel = nullptr;
            m_selection.RemoveAll();
            if (m_hWnd)
                Invalidate(FALSE);
        }
        AfterPageUpdate();
        // The base view is not told of this hint.
        return;
    }
    // A null parameter or one that is not a page fails the cast, and the notice goes to the base
    // alone.
    if (m_pManager && dynamic_cast<CFODataModel*>(pParam) && nHint != FO_HINT_PAGE_DESTROYED)
    {
        // Whatever page the notice names, the view shows the current one,
        // painted once.
        const CRepaintBatch batch(*this);
        SetModel(m_pManager->GetCurrentPage());
        EndTextEdit();
        DeselectAll();
        RedrawBackBuffer();
    }
    CFODrawView::OnUpdate(pSender, nHint, pParam);
    AfterPageUpdate();
}

void CFOMultiPageView::OnDraw(CDC* pDC)
{
    PaintView(pDC);
}

void CFOMultiPageView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    const BOOL bWasActive = IsViewActive();
    CFODrawView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // The negations reduce each BOOL to 0 or 1, so two different nonzero values do not count as a
    // change.
    if (!bWasActive != !IsViewActive())
        AfterPageUpdate();
}
