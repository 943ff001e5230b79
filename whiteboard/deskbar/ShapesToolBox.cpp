#include "whiteboard/deskbar/ShapesToolBox.h"

#include "engine/toolbox/FOToolBoxTransfer.h"
#include "whiteboard/app/AppLinks.h"

#include <vector>

namespace {
const int kSelectTool = 16;
const DWORD kSettleMs = 50;

void PumpFor(DWORD nMs)
{
    const DWORD nStart = ::GetTickCount();
    do
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    } while (::GetTickCount() - nStart < nMs);
}
}

CFOToolBoxPageWnd* OFOMultiToolBoxWnd::CreatePageWnd()
{
    m_pPageWnd = new OFOToolBoxPageWnd;
    m_pPageWnd->m_bTipsEnabled = FALSE;
    return m_pPageWnd;
}

void OFOToolBoxPageWnd::StartDrag(CFOToolBoxItem* pItem)
{
    if (m_bDragging)
        return;
    // The pause and the drag dispatch messages: one of them may close the
    // bar and delete this window (the program told to exit under a drag).
    // The flag is then no longer ours to clear.
    struct Running
    {
        BOOL* flag;
        explicit Running(BOOL& f) : flag(&f) { f = TRUE; }
        ~Running()
        {
            if (flag)
                *flag = FALSE;
        }
    } running(m_bDragging);
    const HWND hWnd = m_hWnd;
    auto gone = [&] {
        if (CWnd::FromHandlePermanent(hWnd) == this)
            return false;
        running.flag = nullptr;
        return true;
    };
    std::vector<BYTE> bytes;
    if (!FOStoreToolBoxItem(pItem, TRUE, bytes))
        return;
    CFODropSource* pDrop = CreateDropSource();
    if (!pDrop)
        return;
    CFOToolBoxDataSource* pSource = new CFOToolBoxDataSource(FOGetToolBoxItemClipFormat(), std::move(bytes));
    const int nMode = g_pViewLink->GetDisplayMode();
    g_pToolsLink->bDraw(kSelectTool, FALSE);
    PumpFor(kSettleMs);
    HRESULT hr = DRAGDROP_S_CANCEL;
    if (!gone())
    {
        pDrop->OnBeginDrag();
        DWORD dwEffect = DROPEFFECT_NONE;
        hr = ::DoDragDrop(pSource, pDrop, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL, &dwEffect);
    }
    pDrop->Release();
    pSource->Release();
    // Dropped nowhere: the drawing goes back to how the user had it, unless
    // the bar has gone with the program.
    if (!gone() && hr != DRAGDROP_S_DROP && (nMode == 1 || nMode == 2))
        g_pViewLink->bSwitchState(nMode, FALSE, 0);
}
