/*
 * Finds the tip of a button or command in a table of identifiers, then loads and splits its
 * string. Several buttons share the string and hot key of the command they stand for, so 519 and
 * 32773 give the same tip. An identifier outside the table serves as its own string identifier.
 */
#include "whiteboard/app/ToolTipTexts.h"

#include "foundation/UiLanguage.h"
#include "whiteboard/app/CoreVantor.h"

namespace {

struct TipSource
{
    UINT id;
    UINT stringId;
    int hotKey; // -1: none
};

// The desk bar's buttons (516-535) and the commands they stand for.
const TipSource kTips[] = {
    {516, 26033, -1},
    {517, 26032, HotKeyScreenDrawing},
    {518, 32771, HotKeySpare},
    {32771, 32771, HotKeySpare},
    {519, 32773, HotKeySpotlight},
    {32773, 32773, HotKeySpotlight},
    {520, 32774, HotKeyCurtain},
    {32774, 32774, HotKeyCurtain},
    {521, 32772, HotKeyMagnifier},
    {32772, 32772, HotKeyMagnifier},
    {522, 32775, HotKeyScreenZoom},
    {32775, 32775, HotKeyScreenZoom},
    {534, 34070, -1},
    {535, 33789, -1},
};

} // namespace

void SplitTooltipText(UINT stringId, CString& description, CString& title)
{
    const CString text = LangLoadString(stringId);
    if (text.IsEmpty())
        return;
    const int nBreak = text.Find(L'\n');
    description = nBreak < 0 ? text : text.Left(nBreak);
    title = nBreak < 0 ? CString() : text.Mid(nBreak + 1);
    // Of a string with three lines the first becomes the description and the second the title; the
    // rest is dropped.
    const int nNext = title.Find(L'\n');
    if (nNext >= 0)
        title = title.Left(nNext);
}

void GetToolTipTexts(UINT id, CString& description, CString& title, CString& hotKeyText)
{
    for (const TipSource& tip : kTips) {
        if (tip.id != id)
            continue;
        SplitTooltipText(tip.stringId, description, title);
        // Without a key, hotKeyText keeps what the caller passed in.
        if (tip.hotKey >= 0)
            if (CHotKey* key = CCoreVantor::GetInstance().m_option.GetHotKey(tip.hotKey))
                hotKeyText = key->GetDisplayText();
        return;
    }
    SplitTooltipText(id, description, title);
}
