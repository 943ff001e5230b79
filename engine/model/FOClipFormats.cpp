/*
 * Registers the clipboard formats by name; Windows gives every program that registers the same
 * name the same number, so running instances agree on them.
 */
#include "engine/model/FOClipFormats.h"

const CLIPFORMAT foShapeClipFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"Velbrix Shape"));
const CLIPFORMAT foProShapeClipFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"Velbrix Pro Shape"));
const CLIPFORMAT foToolBoxItemClipFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"Velbrix ToolBox Item"));

const int foPasteOffsetX = 12;
const int foPasteOffsetY = 12;
