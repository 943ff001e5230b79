// The collection window: a borderless, topmost, almost transparent window
// over the whole working monitor that hands whatever reaches it (mouse and
// keys, OLE drops) to the page view, so the view can collect input over the
// monitor while the desktop stays visible beneath. It is made hidden; nothing
// of the program shows it by itself.
#pragma once

#include "framework/Wnd.h"

#include <ole2.h>

class CFODrawView;
class CCollTransWnd;

// The collection window's drop target: every drag notification goes to the
// owner view.
class CTransWndDropTarget : public IDropTarget
{
public:
    explicit CTransWndDropTarget(CCollTransWnd* pWnd) : m_pWnd(pWnd) {}
    virtual ~CTransWndDropTarget() = default;

    // IUnknown: the window owns the target; the count only keeps OLE honest.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_nRef; }
    STDMETHODIMP_(ULONG) Release() override { return --m_nRef; }

    // Points are screen coordinates; the view gets its own client points.
    STDMETHODIMP DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    STDMETHODIMP DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

private:
    CFODrawView* View() const;
    POINT ToView(POINTL pt) const;

    CCollTransWnd* m_pWnd;
    IDataObject* m_pData = nullptr; // held from enter to leave or drop
    LONG m_nRef = 1;
};

class CCollTransWnd : public CWnd
{
public:
    CCollTransWnd();
    ~CCollTransWnd() override;

    // The owner view receives everything; a second call only changes the
    // owner. The window starts hidden on the working monitor. FALSE when the
    // window cannot be made.
    virtual BOOL Create(CFODrawView* pOwner);
    CFODrawView* GetOwnerView() const { return m_pOwner; }

    // Posted on to the owner view with the same number and parameters.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    afx_msg void OnDestroy();

    CFODrawView* m_pOwner;
    CTransWndDropTarget m_dropTarget;
    BOOL m_bDropRegistered;

    DECLARE_MESSAGE_MAP()
};
