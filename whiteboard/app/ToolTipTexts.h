// The texts of a button's or command's tool tip: a description, a bold
// title and, for the tools with a global hot key, the key.
#pragma once

#include "framework/String.h"

// The string in the current language: description before the first line
// break, title after it. An empty string leaves both as they are.
void SplitTooltipText(UINT stringId, CString& description, CString& title);
// The three texts of a button or command identifier.
void GetToolTipTexts(UINT id, CString& description, CString& title, CString& hotKeyText);
