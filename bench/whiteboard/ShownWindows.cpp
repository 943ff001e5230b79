#include "ShownWindows.h"

#include "MinimalWindow.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <initializer_list>

namespace {

struct Children
{
    LPCWSTR cls; // nullptr: a plain window
    int count;
    DWORD style;
};

// The shown children of Quorvin's start, by kind (as the benchmark counts
// them in the real program): the desk bar's buttons, labels, edits, spin
// buttons, date picker, monitor list and the pane on show; the drawing tool
// bar's bars and its slider; the shapes bar's content. Kinds of our own
// (tool bars, panes) are windows of a plain class here.
const Children kDeskBar[] = {
    {L"BUTTON", 18, 0},
    {L"STATIC", 6, 0},
    {L"EDIT", 2, 0},
    {UPDOWN_CLASSW, 2, 0},
    {DATETIMEPICK_CLASSW, 1, 0},
    {L"COMBOBOX", 1, CBS_DROPDOWNLIST},
    {nullptr, 1, 0},
};
const Children kDrawToolBar[] = {{nullptr, 6, 0}, {TRACKBAR_CLASSW, 1, 0}};
const Children kShapesBar[] = {{nullptr, 2, 0}};

template<size_t N> void AddChildren(HWND parent, const Children (&kinds)[N], LPCWSTR plainClass)
{
    int y = 0;
    for (const Children& kind : kinds) {
        for (int i = 0; i < kind.count; ++i)
            ::CreateWindowExW(0, kind.cls ? kind.cls : plainClass, L"", WS_CHILD | WS_VISIBLE | kind.style,
                              (i % 6) * 50, y, 46, 22, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        y += 26;
    }
}

HWND TopLevel(LPCWSTR cls, DWORD exStyle, DWORD style, int x, int y, int cx, int cy)
{
    return ::CreateWindowExW(exStyle, cls, L"", style, x, y, cx, cy, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                             nullptr);
}

BOOL CALLBACK CountChild(HWND hwnd, LPARAM lp)
{
    WindowCensus* census = reinterpret_cast<WindowCensus*>(lp);
    ++(::IsWindowVisible(hwnd) ? census->shownChildren : census->hiddenChildren);
    return TRUE;
}

struct CensusSearch
{
    DWORD pid;
    WindowCensus census;
};

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM lp)
{
    CensusSearch* search = reinterpret_cast<CensusSearch*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->pid)
        return TRUE;
    ++(::IsWindowVisible(hwnd) ? search->census.shownTopLevel : search->census.hiddenTopLevel);
    ::EnumChildWindows(hwnd, CountChild, reinterpret_cast<LPARAM>(&search->census));
    return TRUE;
}

} // namespace

int RunShownWindows()
{
    // What Quorvin's windows need before the first of them: OLE (drop
    // targets) and the common controls.
    if (FAILED(::OleInitialize(nullptr)))
        return 1;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&icc);
    const wchar_t* const kPlain = RegisterMinimalWindowClass();

    HWND deskBar = TopLevel(kPlain, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WS_POPUP | WS_BORDER, 0, 0, 360, 500);
    HWND drawToolBar = TopLevel(kPlain, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WS_POPUP | WS_BORDER, 400, 0, 300, 80);
    HWND shapesBar = TopLevel(kPlain, WS_EX_TOOLWINDOW, WS_OVERLAPPEDWINDOW, 400, 200, 300, 300);
    if (!deskBar || !drawToolBar || !shapesBar)
        return 1;
    AddChildren(deskBar, kDeskBar, kPlain);
    AddChildren(drawToolBar, kDrawToolBar, kPlain);
    AddChildren(shapesBar, kShapesBar, kPlain);
    for (HWND hwnd : {deskBar, drawToolBar, shapesBar}) {
        ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        ::UpdateWindow(hwnd);
    }
    RunMessageLoop();
    ::OleUninitialize();
    return 0;
}

WindowCensus CountWindows(unsigned long pid)
{
    CensusSearch search = {pid, {}};
    ::EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.census;
}
