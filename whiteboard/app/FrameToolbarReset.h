// What the main frame puts in the place of the placeholder buttons when a
// tool bar of the drawing tool bar has loaded its buttons: menu buttons with
// pop-ups of the frame's menu 353 and the transparency slider.
#pragma once

#include "framework/Types.h"

// Replaces the buttons of every live tool bar loaded from nResource (275,
// 318 or 319) that has a window; the menus are copies of the pop-ups of
// hMainPopup (the localised menu 353) by position, the slider shows
// nTransparency. The number of buttons replaced.
int ResetFrameToolbar(UINT nResource, HMENU hMainPopup, int nTransparency);
