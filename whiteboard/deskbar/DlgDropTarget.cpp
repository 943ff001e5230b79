/*
 * Entering a registered window with a drag asks the owner to show itself, and the handlers that
 * report an effect answer DROPEFFECT_NONE, so OLE offers no drop.
 */
#include "whiteboard/deskbar/DlgDropTarget.h"

#include "whiteboard/deskbar/DeskBarDlg.h"

BOOL CDlgDropTarget::Register(HWND hWnd)
{
    // Dropping the earlier registration first leaves m_hRegistered null when RegisterDragDrop
    // fails, so a later Revoke has no stale window to act on.
    Revoke();
    if (FAILED(::RegisterDragDrop(hWnd, this)))
        return FALSE;
    m_hRegistered = hWnd;
    return TRUE;
}

void CDlgDropTarget::Revoke()
{
    if (m_hRegistered)
        ::RevokeDragDrop(m_hRegistered);
    m_hRegistered = nullptr;
}

HRESULT CDlgDropTarget::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *ppv = static_cast<IDropTarget*>(this);
        // No AddRef is needed, since the counts are constants.
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CDlgDropTarget::DragEnter(IDataObject*, DWORD, POINTL, DWORD* pdwEffect)
{
    if (m_pOwner)
        m_pOwner->ShowOnDragEnter();
    if (pdwEffect)
        *pdwEffect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT CDlgDropTarget::DragOver(DWORD, POINTL, DWORD* pdwEffect)
{
    if (pdwEffect)
        *pdwEffect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT CDlgDropTarget::Drop(IDataObject*, DWORD, POINTL, DWORD* pdwEffect)
{
    if (pdwEffect)
        *pdwEffect = DROPEFFECT_NONE;
    return S_OK;
}
