/*
 * Owns the five settings pages and ties their lifetime to their registration with the main window.
 * Creation first clears the former set, works out the area, builds the page objects, and then
 * makes their windows hidden, registers them and shows the current one. Destruction goes the other
 * way: it unregisters first and deletes after.
 */
#include "pointer/settings/SettingsPage.h"

#include "pointer/app/TessalyMain.h"
#include "pointer/settings/PageClicks.h"
#include "pointer/settings/PageKeystrokes.h"
#include "pointer/settings/PageLiveDraw.h"
#include "pointer/settings/PageLiveZoom.h"
#include "pointer/settings/PagePointer.h"

#include <memory>

namespace {

// The pages live as long as the program's main window.
std::unique_ptr<CDlgPointer> s_pointer;
std::unique_ptr<CDlgDrawClicks> s_clicks;
std::unique_ptr<CDlgKeystrokes> s_keystrokes;
std::unique_ptr<CDlgScreenDraw> s_liveDraw;
std::unique_ptr<CDlgLiveZoom> s_liveZoom;

} // namespace

void CreateSettingsPages(CTessalyMain* main, HWND pageFrame)
{
    if (!main || !main->GetSafeHwnd())
        return;
    DestroySettingsPages();
    CRect area;
    if (pageFrame) {
        ::GetWindowRect(pageFrame, &area);
        main->ScreenToClient(&area);
        // A frame from (10, 20) to (410, 320) leaves (14, 32) to (406, 316) for the page.
        area.DeflateRect(4, 12, 4, 4);
    } else {
        main->GetClientRect(&area);
    }
    s_pointer.reset(new CDlgPointer);
    s_clicks.reset(new CDlgDrawClicks);
    s_keystrokes.reset(new CDlgKeystrokes);
    s_liveDraw.reset(new CDlgScreenDraw);
    s_liveZoom.reset(new CDlgLiveZoom);
    const struct
    {
        int index;
        CSettingsPage* page;
    } pages[] = {{PagePointer, s_pointer.get()},
                 {PageClicks, s_clicks.get()},
                 {PageKeystrokes, s_keystrokes.get()},
                 {PageLiveDraw, s_liveDraw.get()},
                 {PageLiveZoom, s_liveZoom.get()}};
    // A page whose window cannot be created is not registered, so its place in the main window
    // stays null.
    for (const auto& entry : pages)
        if (entry.page->CreatePage(main, area))
            main->SetPage(entry.index, entry.page);
    // The page the window opens on is the one its tabs show as chosen.
    for (const auto& entry : pages)
        if (entry.index == main->m_nPageShown && entry.page->GetSafeHwnd())
            entry.page->ShowWindow(SW_SHOW);
}

void DestroySettingsPages()
{
    // The places are set to null before the objects go, so the main window is not left with
    // pointers to deleted pages.
    if (g_pTessalyMain)
        for (int index : {PagePointer, PageClicks, PageKeystrokes, PageLiveDraw, PageLiveZoom})
            g_pTessalyMain->SetPage(index, nullptr);
    s_pointer.reset();
    s_clicks.reset();
    s_keystrokes.reset();
    s_liveDraw.reset();
    s_liveZoom.reset();
}
