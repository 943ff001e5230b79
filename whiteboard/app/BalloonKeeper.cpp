#include "whiteboard/app/BalloonKeeper.h"

#include "whiteboard/app/BalloonHelp.h"

CBalloonKeeper::~CBalloonKeeper()
{
    // At process exit the window may belong to a thread state already gone;
    // only an object whose window has closed is deleted here.
    if (m_pCurrent && !m_pCurrent->GetSafeHwnd())
        delete m_pCurrent;
    m_pCurrent = nullptr;
}

CBalloonKeeper& CBalloonKeeper::Instance()
{
    static CBalloonKeeper keeper;
    return keeper;
}

void CBalloonKeeper::Close()
{
    if (!m_pCurrent)
        return;
    if (m_pCurrent->GetSafeHwnd())
        m_pCurrent->SendMessage(WM_CLOSE);
    delete m_pCurrent;
    m_pCurrent = nullptr;
}

void CBalloonKeeper::Show(HICON icon, const CString& title, const CString& text, POINT at, UINT options,
                          HWND parent, UINT timeout)
{
    Close();
    // The keeper deletes its balloons itself.
    options &= ~CBalloonHelp::unDELETE_THIS_ON_CLOSE;
    m_pCurrent = new CBalloonHelp;
    if (icon)
        m_pCurrent->SetIcon(icon);
    m_pCurrent->Create(title, text, at, options, CWnd::FromHandle(parent), CString(), timeout);
}
