// The application's one balloon tip at a time, behind the balloon link of
// the application services: showing a new tip closes and deletes the one
// before.
#pragma once

#include "whiteboard/app/AppLinks.h"

class CBalloonHelp;

class CBalloonKeeper : public IBalloonLink
{
public:
    CBalloonKeeper() = default;
    ~CBalloonKeeper() override;
    CBalloonKeeper(const CBalloonKeeper&) = delete;
    CBalloonKeeper& operator=(const CBalloonKeeper&) = delete;

    // The process's keeper, which the application wires as the balloon link.
    static CBalloonKeeper& Instance();

    void Close() override;
    void Show(HICON icon, const CString& title, const CString& text, POINT at, UINT options, HWND parent,
              UINT timeout) override;

    // The balloon on show (its window may have closed already), or null.
    CBalloonHelp* GetCurrent() const { return m_pCurrent; }

private:
    CBalloonHelp* m_pCurrent = nullptr;
};
