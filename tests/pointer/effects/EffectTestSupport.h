// The effects' tests share a real main window with the program's own
// effects, a plain window under the pointer (X input reaches Wine only over
// one of its windows), real input through xdotool and pixels read back from
// the screen.
#pragma once

#include "ScratchFolder.h"
#include "UnixCommand.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyEffects.h"
#include "pointer/app/TessalyMain.h"

#include "PointerTestSupport.h"
#include "RecordingEffect.h"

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
inline ::testing::AssertionResult ShowsWithin(COLORREF colour, int x, int y, DWORD ms = 10000)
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
        m_main->GetInputWatcher().AddListener(&m_inputSeen);
        // X input reaches Wine only over its windows: the desk is on the
        // display before any input is given.
        const int cx = ::GetSystemMetrics(SM_CXSCREEN) / 2, cy = ::GetSystemMetrics(SM_CYSCREEN) / 2;
        ASSERT_TRUE(PumpUntil(10000, [&] {
            return ::WindowFromPoint(POINT{cx, cy}) == m_desk && ScreenPixel(cx, cy) == RGB(255, 255, 255);
        }));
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

    // Moves the pointer there and waits until the watcher has handed a move
    // on to the effects since, with the pointer there or the move read there
    // (the watcher reads where the pointer is as it hands a move on, which
    // may still be the place before; an effect may move the pointer on at
    // once, as the live zoom does at the screen's edge). A pointer already there
    // is moved off and back, as a move to where it is makes no event; a move
    // that never arrives is given again (on a heavily loaded machine Wine
    // drops an input that the input hooks were too slow for).
    void MoveTo(int x, int y)
    {
        const std::wstring to = std::to_wstring(x) + L" " + std::to_wstring(y);
        bool seen = false;
        for (int attempt = 0; attempt < 3 && !seen; ++attempt) {
            const size_t before = Moves();
            POINT p;
            ::GetCursorPos(&p);
            if (p.x == x && p.y == y)
                Xdotool(L"mousemove " + std::to_wstring(x + 1) + L" " + std::to_wstring(y) + L" mousemove " + to);
            else
                Xdotool(L"mousemove " + to);
            seen = PumpUntil(5000, [&] {
                ::GetCursorPos(&p);
                return Moves() > before && ((p.x == x && p.y == y) || LastMoveAt(x, y));
            });
        }
        POINT p;
        ::GetCursorPos(&p);
        EXPECT_TRUE(seen) << "the watcher never saw the pointer go to " << x << "," << y << ": " << Moves()
                          << " moves, the pointer at " << p.x << "," << p.y;
    }

    // Whether the last pointer move the watcher handed on was read there.
    bool LastMoveAt(int x, int y) const
    {
        for (auto it = m_input.rbegin(); it != m_input.rend(); ++it)
            if (it->what == "OnMouseMove")
                return it->b == x && it->c == y;
        return false;
    }

    size_t Moves() const
    {
        size_t moves = 0;
        for (const EffectCall& call : m_input)
            moves += call.what == "OnMouseMove";
        return moves;
    }

    CWinApp m_app{L"TessalyEffectTest"};
    ScratchFolder m_folder;
    HWND m_desk = nullptr;
    CTessalyMain* m_main = nullptr;
    // Listens beside the program's effects and keeps what the input watcher
    // hands on, so that a test can wait until the watcher has seen the
    // pointer arrive before it gives the next input (keys come from another
    // device and could otherwise overtake the move).
    std::vector<EffectCall> m_input;
    RecordingEffect m_inputSeen{0, &m_input};
};

} // namespace effecttest
