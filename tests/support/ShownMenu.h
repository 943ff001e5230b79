// What pop-up menus a call shows: a timer of this thread reads each menu as
// soon as it is visible and closes it, so that a modal menu never waits for
// a user. Header only, included as "tests/support/ShownMenu.h".
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

struct ShownMenu
{
    int menusSeen = 0;
    std::vector<UINT> items; // of the last menu seen
    RECT rect = {};          // where the last menu seen was shown, on the screen
};

namespace shownmenu {
inline ShownMenu& Current()
{
    static ShownMenu s;
    return s;
}

inline void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hMenuWnd = ::FindWindowW(L"#32768", nullptr);
    if (!hMenuWnd || !::IsWindowVisible(hMenuWnd))
        return;
    ShownMenu& shown = Current();
    ++shown.menusSeen;
    ::GetWindowRect(hMenuWnd, &shown.rect);
    HMENU hMenu = reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, 0x01E1 /* MN_GETHMENU */, 0, 0));
    shown.items.clear();
    for (int i = 0; hMenu && i < ::GetMenuItemCount(hMenu); ++i)
        shown.items.push_back(::GetMenuItemID(hMenu, i));
    ::EndMenu();
}
} // namespace shownmenu

inline ShownMenu MenusShownBy(const std::function<void()>& call)
{
    shownmenu::Current() = ShownMenu();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &shownmenu::CloseWhenShown);
    call();
    ::KillTimer(nullptr, timer);
    return shownmenu::Current();
}
