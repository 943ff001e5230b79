// The program's own tools controller, for the tests that put it between the
// bar and the page view. Reached here because its header and the view's
// name the same tool and mode numbers, and no test file can include both.
#pragma once

#include "whiteboard/app/AppLinks.h"

// The controller working on the screen page, with no tool picked.
IToolsLink& ProgramTools();
// A global hot key as the controller's keyboard hook hands it over, a second
// and a half after the last one, so that none is taken for a bounce.
void PressToolsHotKey(int nHotKeyId);
