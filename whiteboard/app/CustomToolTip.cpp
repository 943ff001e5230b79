/*
 * Finds a tool's tip text and picture by searching small tables for its number. CustomToolTipId
 * turns a tool and its window into the number that the other two functions look up.
 */
#include "whiteboard/app/CustomToolTip.h"

#include "foundation/UiLanguage.h"
#include "whiteboard/app/ToolTipTexts.h"

namespace {

struct ToolText
{
    UINT id;
    LPCWSTR key;
    LPCWSTR text;
};

// Tools known by their own identifier.
const ToolText kTools[] = {
    {116, L"48", L"Zoom in screen, draw freely on the screen, grab audience's attention."},
    {509, L"47", L"Displays a countdown or a normal clock on the projection screen to show the reminder time."},
    {510, L"49", L"Draw freely on the Electronic Whiteboard."},
    {511, L"50", L"Open programs or files quickly and comfortably."},
    {512, L"51", L"Play background music during the presentation."},
    {523, L"129", L"Quickly move windows between monitors"},
    {540, L"153", L"Pointer makes it easy for your audience to follow your actions on the screen."},
};

// Tools known by their window's control identifier.
const ToolText kControls[] = {
    {1182, L"45", L"Main menu for file operation, options etc."},
    {1196, L"32", L"Switch over among each different monitor"},
};
const UINT kIntroductionButton = 1212;

// Several tools can share a picture: 516, 534 and 535 all give 332.
const struct
{
    UINT id;
    UINT bitmap;
} kIcons[] = {
    {116, 232}, {509, 230}, {510, 229}, {511, 225}, {512, 231}, {516, 332}, {534, 332}, {535, 332},
    {517, 333}, {519, 307}, {520, 306}, {521, 305}, {522, 308}, {523, 312}, {540, 344}, {1182, 139},
    {1196, 210}, {1212, 274},
};

} // namespace

UINT CustomToolTipId(UINT toolId, HWND hTool)
{
    for (const ToolText& tool : kTools)
        if (tool.id == toolId)
            return toolId;
    // A number in kTools wins over the window. Otherwise the control's identifier is used, so an
    // unlisted tool whose window has the identifier 1182 gets 1182, which kControls and kIcons
    // list.
    if (hTool != nullptr && ::IsWindow(hTool))
        return (UINT)::GetDlgCtrlID(hTool);
    return toolId;
}

CString CustomToolTipDescription(UINT id)
{
    for (const ToolText& tool : kTools)
        if (tool.id == id)
            return LangGetTextEx(tool.key, tool.text);
    for (const ToolText& control : kControls)
        if (control.id == id)
            return LangGetTextEx(control.key, control.text);
    if (id == kIntroductionButton) {
        CString text;
        text.Format(LangGetFormatEx(L"62", L"Display introduction information of %s to all audiences"),
                    L"Quorvin Pro");
        return text;
    }
    // Numbers outside both tables, other than the introduction button, get their text from
    // GetToolTipTexts; the title and hot key it takes as well are dropped here.
    CString description, title, hotKey;
    GetToolTipTexts(id, description, title, hotKey);
    return description;
}

UINT CustomToolTipBitmap(UINT id)
{
    for (const auto& icon : kIcons)
        if (icon.id == id)
            return icon.bitmap;
    // 0 stands for a tool with no picture in the table.
    return 0;
}
