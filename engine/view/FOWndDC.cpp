/*
 * Takes a device context from the system when constructed and gives it back when destroyed; with
 * nPrepare 1 an editing view first puts its own mapping on it.
 */
#include "engine/view/FOWndDC.h"

#include "engine/view/FODrawView.h"
#include "framework/Exceptions.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(CFOWndDC, CDC)

CFOWndDC::CFOWndDC(CWnd* pWnd, int nPrepare) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
    if (nPrepare == 1 && pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CFODrawView)))
        static_cast<CFODrawView*>(pWnd)->OnPrepareDC(this, nullptr);
}

CFOWndDC::~CFOWndDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
