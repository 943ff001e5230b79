// The editing view's OLE drop target: forwards the drag notifications to the
// view and scrolls the view while a drag hovers near its edge.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

#include <ole2.h>

class CFODrawView;

class CFODropTarget : public IDropTarget
{
public:
    CFODropTarget();
    virtual ~CFODropTarget();

    // Serves the view and registers its window (the registration needs OLE
    // initialised on this thread; the notifications work without it).
    BOOL Register(CFODrawView* pView);
    void Revoke();
    BOOL IsAutoScrolling() const { return m_bTimerRunning; }

    // IUnknown: the view owns the target; the count only keeps OLE honest.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDropTarget; points are screen coordinates.
    STDMETHODIMP DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    STDMETHODIMP DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

private:
    CPoint ToClient(POINTL pt) const;
    void StopTimer();

    CFODrawView* m_pView;
    IDataObject* m_pData; // held from enter to leave or drop
    BOOL m_bTimerRunning;
    BOOL m_bOutside;
    BOOL m_bRegistered;
    LONG m_nRef;
};
