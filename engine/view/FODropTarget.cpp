/*
 * Receives OLE's drag notifications for one window, converts their screen points to client points
 * and lets the view choose the effect or take the drop. DragEnter takes a reference on the data
 * object, DragOver passes that object on, and DragLeave or Drop gives the reference back. DragOver
 * also starts a window timer while the pointer is near an edge, which Drop stops. Register must
 * come first, because without a view the drag gets no effect.
 */
#include "engine/view/FODropTarget.h"

#include "engine/view/FODrawView.h"

namespace {
// Width in client pixels of the band along each side of the window where a hovering drag starts
// the scroll timer.
const int kEdge = 40;
}

CFODropTarget::CFODropTarget()
    : m_pView(nullptr), m_pData(nullptr), m_bTimerRunning(FALSE), m_bOutside(FALSE), m_bRegistered(FALSE), m_nRef(1)
{
}

CFODropTarget::~CFODropTarget()
{
    Revoke();
    if (m_pData)
        m_pData->Release();
}

BOOL CFODropTarget::Register(CFODrawView* pView)
{
    // The view is stored before the window is checked, so notifications called directly still
    // reach it when registration fails.
    m_pView = pView;
    m_bTimerRunning = m_bOutside = FALSE;
    if (!pView || !pView->m_hWnd)
        return FALSE;
    m_bRegistered = SUCCEEDED(::RegisterDragDrop(pView->m_hWnd, this));
    return m_bRegistered;
}

void CFODropTarget::Revoke()
{
    // Needs the window to exist still, so the view has to revoke before its handle is gone. The
    // flag makes a second call harmless, as when the destructor follows an explicit Revoke.
    if (m_bRegistered && m_pView && m_pView->m_hWnd)
        ::RevokeDragDrop(m_pView->m_hWnd);
    m_bRegistered = FALSE;
}

STDMETHODIMP CFODropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDropTarget)
    {
        *ppv = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CFODropTarget::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRef));
}

STDMETHODIMP_(ULONG) CFODropTarget::Release()
{
    // Reaching zero deletes nothing: the object's lifetime belongs to its owner, and the count,
    // which starts at 1, is merely reported.
    return static_cast<ULONG>(::InterlockedDecrement(&m_nRef));
}

CPoint CFODropTarget::ToClient(POINTL pt) const
{
    CPoint p(pt.x, pt.y);
    ::ScreenToClient(m_pView->m_hWnd, &p);
    return p;
}

void CFODropTarget::StopTimer()
{
    if (m_pView && m_pView->m_hWnd)
        ::KillTimer(m_pView->m_hWnd, CFOViewportControl::kAutoScrollTimer);
    m_bTimerRunning = m_bOutside = FALSE;
}

STDMETHODIMP CFODropTarget::DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (!pdwEffect)
        return E_INVALIDARG;
    m_bTimerRunning = m_bOutside = FALSE;
    // An enter that follows another without a leave or drop between them would otherwise leak the
    // reference to the earlier object.
    if (m_pData)
        m_pData->Release();
    m_pData = pData;
    if (m_pData)
        m_pData->AddRef();
    *pdwEffect = m_pView ? m_pView->OnDragEnter(pData, grfKeyState, ToClient(pt)) : DROPEFFECT_NONE;
    return S_OK;
}

STDMETHODIMP CFODropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (!pdwEffect)
        return E_INVALIDARG;
    if (!m_pView)
    {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    const CPoint p = ToClient(pt);
    *pdwEffect = m_pView->OnDragOver(m_pData, grfKeyState, p);
    CRect rc;
    ::GetClientRect(m_pView->m_hWnd, &rc);
    if (rc.PtInRect(p))
    {
        // With a client width of 300, x from 0 to 40 and from 260 to 299 count as near an edge;
        // the same test applies to the height.
        const BOOL bNearEdge = rc.left + kEdge >= p.x || p.x >= rc.right - kEdge || rc.top + kEdge >= p.y ||
                               p.y >= rc.bottom - kEdge;
        if (bNearEdge && !m_bTimerRunning)
            m_bTimerRunning = ::SetTimer(m_pView->m_hWnd, CFOViewportControl::kAutoScrollTimer,
                                         CFOViewportControl::kAutoScrollPeriodMs, nullptr) != 0;
    }
    else
        StopTimer();
    CRect rcGrown(rc);
    rcGrown.InflateRect(10, 10);
    if (m_bTimerRunning && !rcGrown.PtInRect(p))
        m_bOutside = TRUE;
    return S_OK;
}

STDMETHODIMP CFODropTarget::DragLeave()
{
    if (m_pView)
        m_pView->OnDragLeave();
    if (m_bOutside)
        StopTimer();
    if (m_pData)
    {
        m_pData->Release();
        m_pData = nullptr;
    }
    return S_OK;
}

STDMETHODIMP CFODropTarget::Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect)
{
    if (!pdwEffect)
        return E_INVALIDARG;
    const DWORD dwProposed = *pdwEffect;
    const BOOL bAccepted = m_pView && m_pView->OnDrop(pData, grfKeyState, ToClient(pt));
    if (m_bTimerRunning)
    {
        StopTimer();
        // Repaints the whole window, without erasing its background, when the drop ended a drag
        // that was scrolling.
        if (m_pView)
            ::InvalidateRect(m_pView->m_hWnd, nullptr, FALSE);
    }
    *pdwEffect = bAccepted ? dwProposed : DROPEFFECT_NONE;
    if (m_pData)
    {
        m_pData->Release();
        m_pData = nullptr;
    }
    return S_OK;
}
