// Text pasted or dropped onto a page or a tool box becomes a text shape; a
// tab in it stands for two spaces there.
#pragma once

#include "framework/String.h"

#include <cstddef>

// The first n characters of p (up to a null), each tab as two spaces.
CString FOTabsToTwoSpaces(const wchar_t* p, size_t n);
