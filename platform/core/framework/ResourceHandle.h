// The module whose resources (string table, dialogs, menus) the framework
// loads from. The exe unless a resource DLL was chosen.
#pragma once

#include "framework/Types.h"

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
