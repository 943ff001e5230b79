// What the main window asks of a settings page: reload it from the option
// record and refresh its switch buttons. The pages register themselves with
// the main window; until a page exists its place is null and skipped.
#pragma once

#include <windows.h>

enum SettingsPageIndex
{
    PagePointer = 0,
    PageClicks = 1,
    PageKeystrokes = 2,
    PageLiveDraw = 3,
    PageLiveZoom = 4,
    PageCount = 5,
};

class ISettingsPageLink
{
public:
    virtual ~ISettingsPageLink() = default;
    virtual HWND GetPageWindow() = 0;
    virtual void LoadOptions() = 0;
    // The texts and states of the page's activate buttons.
    virtual void UpdateActivateButtons() = 0;
    // Only the pointer page has auto-off controls.
    virtual void EnableAutoOffControls() {}
};
