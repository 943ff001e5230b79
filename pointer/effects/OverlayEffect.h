// What most effects have in common: input they do not use is ignored, and
// an effect with one overlay window creates, restyles, shows and hides it
// the same way.
#pragma once

#include "pointer/effects/FunImplementBase.h"

// Every input operation does nothing; an effect overrides what it uses.
class CQuietEffect : public CFunImplementBase
{
public:
    void OnMouseMove(int, int, int) override {}
    void OnLButtonDown(int, int, int) override {}
    void OnLButtonUp(int, int, int) override {}
    void OnRButtonDown(int, int, int) override {}
    void OnRButtonUp(int, int, int) override {}
    void OnKeyDown(int, DWORD) override {}
    void OnKeyUp(int, DWORD) override {}

protected:
    ~CQuietEffect() = default;
};

// An effect of one overlay window W with Create() and ApplyLook(): FALSE
// from Create and Activate when there is no window.
template<class W> class CWindowEffect : public CQuietEffect
{
public:
    BOOL Create() override { return m_window.Create(); }
    void Destroy() override
    {
        if (m_window.GetSafeHwnd())
            m_window.DestroyWindow();
    }
    void ApplyOptions() override { m_window.ApplyLook(); }
    BOOL Activate(BOOL on) override
    {
        if (!m_window.GetSafeHwnd())
            return FALSE;
        if (on)
            m_window.ApplyLook();
        else
            m_window.ShowWindow(SW_HIDE);
        return TRUE;
    }

    W& Window() { return m_window; }

protected:
    ~CWindowEffect() = default;
    W m_window;
};
