// The drop target every bar registers on its window: dragging something over
// a hidden bar brings the bar out. It takes no drop itself.
#pragma once

#include <windows.h>
#include <ole2.h>

class CDeskBarDlg;

class CDlgDropTarget : public IDropTarget
{
public:
    explicit CDlgDropTarget(CDeskBarDlg* pOwner) : m_pOwner(pOwner) {}
    CDlgDropTarget(const CDlgDropTarget&) = delete;
    CDlgDropTarget& operator=(const CDlgDropTarget&) = delete;

    // Registers on the window (FALSE when OLE refuses, as without OLE).
    BOOL Register(HWND hWnd);
    void Revoke();

    // The bar owns this object; the counts only satisfy OLE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* pdwEffect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* pdwEffect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* pdwEffect) override;

private:
    CDeskBarDlg* m_pOwner;
    HWND m_hRegistered = nullptr;
};
