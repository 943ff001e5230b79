// The engine's clipboard formats, registered when the program starts, and
// the offset by which pasted shapes move away from their originals.
#pragma once

#include "framework/Types.h"
#include <wtypes.h> // CLIPFORMAT

extern const CLIPFORMAT foShapeClipFormat;       // "Velbrix Shape": shapes copied, dragged, dropped
extern const CLIPFORMAT foProShapeClipFormat;    // "Velbrix Pro Shape": registered, not read
extern const CLIPFORMAT foToolBoxItemClipFormat; // "Velbrix ToolBox Item"

extern const int foPasteOffsetX;
extern const int foPasteOffsetY;
