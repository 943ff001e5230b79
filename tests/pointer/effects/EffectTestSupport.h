// The effects' tests share a real main window with the program's own
// effects, a plain window under the pointer (X input reaches Wine only over
// one of its windows), real input through xdotool and pixels read back from
// the screen.
#pragma once

#include "ScratchFolder.h"
#include "UnixCommand.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "pointer/CoreVantor.h"
#include "pointer/TessalyEffects.h"
#include "pointer/TessalyMain.h"

#include "PointerTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace effecttest {

using pointertest::PumpFor;
using pointertest::PumpUntil;

// The colour on the screen at a point, as a capture of the screen sees it.
inline COLORREF ScreenPixel(int x, int y)
{
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 1, 1);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, 1, 1, screen, x, y, SRCCOPY);
    const COLORREF colour = ::GetPixel(memory, 0, 0);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

// Waits until the screen shows the colour at the point (painting is
// asynchronous); false, with the colour last seen, when it never does.
inline ::testing::AssertionResult ShowsWithin(COLORREF colour, int x, int y, DWORD ms = 3000)
{
    COLORREF seen = 0;
    if (PumpUntil(ms, [&] { return (seen = ScreenPixel(x, y)) == colour; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen shows " << std::hex << seen << " at " << std::dec << x << ","
                                         << y << ", not " << std::hex << colour;
}

inline RECT WindowRect(HWND hwnd)
{
    RECT rect = {};
    ::GetWindowRect(hwnd, &rect);
    return rect;
}

class Effects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetMessageBoxHook([](LPCTSTR, LPCTSTR, UINT) { return IDOK; });
        CCoreVantor& services = CCoreVantor::GetInstance();
        services.m_strDataFolder = m_folder.Path(L"");
        services.m_option.SetDefaults();
        services.m_option.m_mapHiddenCombos.clear();
        // Sizes are clamped against the working monitor.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"EffectTestDesk";
        ::RegisterClassW(&wc);
        m_desk = ::CreateWindowExW(0, L"EffectTestDesk", L"desk", WS_POPUP | WS_VISIBLE, 0, 0,
                                   ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                   wc.hInstance, nullptr);
        m_main = new CTessalyMain;
        m_main->UseProgramEffects();
        g_pTessalyMain = m_main;
        m_app.m_pMainWnd = m_main;
        ASSERT_TRUE(m_main->CreateHidden());
        ASSERT_TRUE(m_main->IsWatcherRunning());
        PumpFor(200);
    }

    void TearDown() override
    {
        m_main->DeActivateAll();
        if (m_main->GetSafeHwnd())
            m_main->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        g_pTessalyMain = nullptr;
        delete m_main;
        ::DestroyWindow(m_desk);
        AfxSetMessageBoxHook(nullptr);
        CCoreVantor::GetInstance().m_option.SetDefaults();
    }

    CTessalyOption& Option() { return CCoreVantor::GetInstance().m_option; }
    CTessalyEffects& Fx() { return *m_main->GetProgramEffects(); }

    // Moves the pointer there and waits until the watcher has handed the
    // move on (the cursor is there and the queue is drained).
    void MoveTo(int x, int y)
    {
        Xdotool(L"mousemove " + std::to_wstring(x) + L" " + std::to_wstring(y));
        PumpUntil(2000, [&] {
            POINT p;
            ::GetCursorPos(&p);
            return p.x == x && p.y == y;
        });
        PumpFor(150);
    }

    CWinApp m_app{L"TessalyEffectTest"};
    ScratchFolder m_folder;
    HWND m_desk = nullptr;
    CTessalyMain* m_main = nullptr;
};

} // namespace effecttest
