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
    struct Running
    {
        BOOL& flag;
        explicit Running(BOOL& f) : flag(f) { flag = TRUE; }
        ~Running() { flag = FALSE; }
    } running(m_bDragging);
    std::vector<BYTE> bytes;
    if (!FOStoreToolBoxItem(pItem, TRUE, bytes))
        return;
    CFODropSource* pDrop = CreateDropSource();
    if (!pDrop)
        return;
    CFOToolBoxDataSource* pSource = new CFOToolBoxDataSource(FOGetToolBoxItemClipFormat(), std::move(bytes));
    const int nMode = g_pViewLink ? g_pViewLink->GetDisplayMode() : 0;
    if (g_pToolsLink)
        g_pToolsLink->bDraw(kSelectTool, FALSE);
    PumpFor(kSettleMs);
    pDrop->OnBeginDrag();
    DWORD dwEffect = DROPEFFECT_NONE;
    const HRESULT hr =
        ::DoDragDrop(pSource, pDrop, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL, &dwEffect);
    // Dropped nowhere: the drawing goes back to how the user had it.
    if (hr != DRAGDROP_S_DROP && (nMode == 1 || nMode == 2) && g_pViewLink)
        g_pViewLink->bSwitchState(nMode, FALSE, 0);
    pDrop->Release();
    pSource->Release();
}
