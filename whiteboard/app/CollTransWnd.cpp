/*
 * Passes on to the view given to Create the input and OLE drags that reach a topmost window over
 * the working monitor. Messages are posted to the view from PreTranslateMessage, while drags
 * arrive at the drop target, which asks the window afresh for its view in each drag call and
 * converts the point. Create registers the target once the window exists, and OnDestroy revokes it
 * while the handle is still valid.
 */
#include "whiteboard/app/CollTransWnd.h"

#include "engine/view/FODrawView.h"
#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "framework/WndMessages.h"
#include "whiteboard/app/WorkMonitor.h"

namespace {
// Almost transparent, yet it catches the pointer: a window at alpha 0 would
// let clicks through.
const BYTE kCollectAlpha = 5;
} // namespace

// --- drop target ---

STDMETHODIMP CTransWndDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDropTarget) {
        *ppv = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

CFODrawView* CTransWndDropTarget::View() const
{
    return m_pWnd != nullptr ? m_pWnd->GetOwnerView() : nullptr;
}

POINT CTransWndDropTarget::ToView(POINTL pt) const
{
    POINT p = {pt.x, pt.y};
    if (CFODrawView* pView = View())
        ::ScreenToClient(pView->GetSafeHwnd(), &p);
    return p;
}

STDMETHODIMP CTransWndDropTarget::DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    CFODrawView* pView = View();
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    if (pView == nullptr) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    // A second enter without a leave between would otherwise leak the reference held from the
    // first.
    if (m_pData)
        m_pData->Release();
    m_pData = pData;
    if (m_pData)
        m_pData->AddRef();
    *pdwEffect = pView->OnDragEnter(pData, grfKeyState, ToView(pt));
    return S_OK;
}

// OLE passes no data object here, so the view gets the one kept by DragEnter.
STDMETHODIMP CTransWndDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    CFODrawView* pView = View();
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    *pdwEffect = pView != nullptr ? pView->OnDragOver(m_pData, grfKeyState, ToView(pt)) : DROPEFFECT_NONE;
    return S_OK;
}

STDMETHODIMP CTransWndDropTarget::DragLeave()
{
    if (CFODrawView* pView = View())
        pView->OnDragLeave();
    if (m_pData)
        m_pData->Release();
    m_pData = nullptr;
    return S_OK;
}

STDMETHODIMP CTransWndDropTarget::Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    CFODrawView* pView = View();
    const BOOL bDropped = pView != nullptr && pView->OnDrop(pData, grfKeyState, ToView(pt));
    if (pdwEffect)
        *pdwEffect = bDropped ? *pdwEffect : DROPEFFECT_NONE;
    // OLE sends no DragLeave after a drop, so the reference from DragEnter is given back here too.
    if (m_pData)
        m_pData->Release();
    m_pData = nullptr;
    return S_OK;
}

// --- window ---

BEGIN_MESSAGE_MAP(CCollTransWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_DISPLAYCHANGE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCollTransWnd::CCollTransWnd() : m_pOwner(nullptr), m_dropTarget(this), m_bDropRegistered(FALSE) {}

CCollTransWnd::~CCollTransWnd()
{
    // Destroyed here, while m_dropTarget still exists and the message map still leads to
    // OnDestroy, which revokes the target; by the time the base destructor runs, both would be
    // gone.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CCollTransWnd::Create(CFODrawView* pOwner)
{
    return Guarded(L"", L"Create", FALSE, [&] {
        m_pOwner = pOwner;
        if (m_hWnd != nullptr)
            return TRUE;
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
        if (!CreateEx(0, lpszClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
            return FALSE;
        ModifyStyleEx(0, WS_EX_TOOLWINDOW);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The layered style must be on before the alpha can be set.
        ModifyStyleEx(0, WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, 0, kCollectAlpha, LWA_ALPHA);
        // A failed registration does not fail Create: the flag only tells OnDestroy whether there
        // is a target to revoke.
        m_bDropRegistered = SUCCEEDED(::RegisterDragDrop(m_hWnd, &m_dropTarget));
        // Gives the window, made with no size, the monitor's rectangle; the arguments are unused.
        OnDisplayChange(0, 0, 0);
        return TRUE;
    });
}

BOOL CCollTransWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        ::PostMessageW(m_pOwner->GetSafeHwnd(), pMsg->message, pMsg->wParam, pMsg->lParam);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CCollTransWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    return TRUE;
}

void CCollTransWnd::OnDisplayChange(UINT, int, int)
{
    const CRect monitor = GetWorkMonitorRect();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, monitor.left, monitor.top, monitor.Width(), monitor.Height(),
                   SWP_NOACTIVATE);
}

void CCollTransWnd::OnDestroy()
{
    if (m_bDropRegistered)
        ::RevokeDragDrop(m_hWnd);
    m_bDropRegistered = FALSE;
    CWnd::OnDestroy();
}
