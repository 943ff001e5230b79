/*
 * Links a view window to its frame and document. WM_PAINT runs OnPrepareDC and then OnDraw on one
 * device context, while OnUpdate only invalidates, so drawing waits for the next paint.
 * LeaveParentFrame runs both on window destruction and in the destructor, and needs a live m_hWnd
 * to find the frame.
 */
#include "framework/View.h"

#include "framework/DC.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CView::CView() : m_pDocument(NULL)
{
}

CView::~CView()
{
    // A view destroyed with its window still up gets no OnDestroy.
    LeaveParentFrame();
    if (m_pDocument != NULL)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    // The permanent lookup creates no wrapper, so parents without a C++ object of their own are
    // passed over.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != NULL; hWnd = ::GetParent(hWnd))
        if (CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd)))
            return pFrame;
    return NULL;
}

void CView::LeaveParentFrame()
{
    CFrameWnd* pFrame = GetParentFrame();
    // Another view may be active by now; that one must stay.
    if (pFrame != NULL && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(NULL, FALSE);
}

void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pDC;
    (void)pInfo;
}

void CView::OnInitialUpdate()
{
    OnUpdate(NULL, 0, NULL);
}

void CView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    (void)pSender;
    (void)lHint;
    (void)pHint;
    if (m_hWnd != NULL)
        Invalidate(TRUE);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnDestroy()
{
    LeaveParentFrame();
    CWnd::OnDestroy();
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    (void)bActivate;
    (void)pActivateView;
    (void)pDeactiveView;
}
