/*
 * Finds and runs the handler for a message or command by walking tables of entries. OnCmdMsg
 * splits its packed code into message and notification code, and DispatchMessageMap searches from
 * the object's own class towards CCmdTarget. The wait-cursor methods pass a change of +1, -1 or 0
 * to the application object.
 */
#include "framework/CmdTarget.h"

#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The root of every chain: no base map, and only the terminator, whose null thunk ends the
    // entry loop.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// The thunk may destroy the object (a handler closing its window); nothing
// after it touches `this`.
BOOL CCmdTarget::DispatchMessageMap(UINT nMsg, UINT nCode, UINT nID, AFX_MSGCALL& call,
                                    AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The range from which RegisterWindowMessage hands out its numbers.
    const bool bRegistered = nMsg >= 0xC000 && nMsg <= 0xFFFF;
    // GetMessageMap is virtual, so the walk starts at the most derived class and its entries win
    // over those of its bases.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfnThunk != nullptr; ++pEntry) {
            if (pEntry->nMessage == AFX_REGISTERED_MESSAGE_ENTRY) {
                // Its thunk knows the message it stands for.
                if (bRegistered && pHandlerInfo == nullptr && pEntry->pfnThunk(this, call))
                    return TRUE;
                // A declined registered message goes on to the next entry, unlike an ordinary
                // match, which ends the search.
                continue;
            }
            if (pEntry->nMessage != nMsg || pEntry->nCode != nCode || nID < pEntry->nID || nID > pEntry->nLastID)
                continue;
            // A query reports the entry and runs nothing.
            if (pHandlerInfo != nullptr) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = pEntry;
                return TRUE;
            }
            // The first match is final even when its thunk returns FALSE: base-class entries are
            // not tried, and the caller may go on to another target.
            return pEntry->pfnThunk(this, call);
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The message travels in the high word of the code: WM_NOTIFY and the
    // reflected messages; none means WM_COMMAND.
    UINT nMsg = 0;
    UINT nPlainCode = static_cast<UINT>(nCode);
    // The update code has all bits set, so splitting it would yield message 0xFFFF; it is kept
    // whole and counts as WM_COMMAND.
    if (nPlainCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(nPlainCode);
        // Negative notification codes survive as words: NM_CLICK (-2) becomes 0xFFFE, just as
        // ON_NOTIFY stores it.
        nPlainCode = LOWORD(nPlainCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    AFX_MSGCALL call = {nMsg, 0, 0, nID, nPlainCode, pExtra, 0};
    return DispatchMessageMap(nMsg, nPlainCode, nID, call, pHandlerInfo);
}

void CCmdTarget::BeginWaitCursor()
{
    // Without an application object nothing is counted; the cursor is simply set.
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(1);
    else
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
    else
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(0);
}
