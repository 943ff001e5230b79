/*
 * Turns an action's string id into the words shown for it. The language resources are asked first,
 * and the built-in English table answers only when they give an empty string, so an action keeps a
 * name even without a loaded resource. The id is the only key in both places, and the table is
 * constant and searched from the top.
 */
#include "engine/model/FOActionText.h"

#include "foundation/UiLanguage.h"

namespace {
struct ActionText
{
    UINT id;
    LPCWSTR text;
};

// Singular and plural ids have rows of their own even where the words agree, because the search
// compares ids alone: IDS_FO_ACTION_ADD_SHAPE and IDS_FO_ACTION_ADD_SHAPES both give "Add Shape".
// An id without a row here has no fallback.
const ActionText kEnglish[] = {
    {IDS_FO_ACTION_ADD_SHAPE, L"Add Shape"},
    {IDS_FO_ACTION_ADD_SHAPES, L"Add Shape"},
    {IDS_FO_ACTION_ADD_LINK, L"Add Link Shape"},
    {IDS_FO_ACTION_ALIGN_TOP, L"Align Top"},
    {IDS_FO_ACTION_ALIGN_MIDDLE, L"Align Middle"},
    {IDS_FO_ACTION_ALIGN_BOTTOM, L"Align Bottom"},
    {IDS_FO_ACTION_ALIGN_LEFT, L"Align Left"},
    {IDS_FO_ACTION_ALIGN_CENTER, L"Align Center"},
    {IDS_FO_ACTION_ALIGN_RIGHT, L"Align Right"},
    {IDS_FO_ACTION_UNKNOWN, L"*Unknown Action"},
    {IDS_FO_ACTION_BACK_COLOR, L"Change Back Color"},
    {IDS_FO_ACTION_FORM_COLOR, L"Change Form Color"},
    {IDS_FO_ACTION_FORM_SIZE, L"Change Form Size"},
    {IDS_FO_ACTION_MOVE_SHAPE, L"Move Shape"},
    {IDS_FO_ACTION_MOVE_SHAPES, L"Move Shape"},
    {IDS_FO_ACTION_ORDER_NONE, L"None action"},
    {IDS_FO_ACTION_BRING_TO_FRONT, L"Bring Shape To Front"},
    {IDS_FO_ACTION_SEND_TO_BACK, L"Send Shapeto Back"},
    {IDS_FO_ACTION_BRING_FORWARD, L"Bring Shape Forward"},
    {IDS_FO_ACTION_SEND_BACKWARD, L"Send Shape Backward"},
    {IDS_FO_ACTION_ORDER_SHAPES, L"Order Shape"},
    {IDS_FO_ACTION_REMOVE_SHAPE, L"Remove Shape"},
    {IDS_FO_ACTION_REMOVE_SHAPES, L"Remove Shape"},
    {IDS_FO_ACTION_REMOVE_LINK, L"Remove Link Shape"},
    {IDS_FO_ACTION_RESIZE, L"Resize Shape"},
    {IDS_FO_ACTION_SAME_HORZ_SIZE, L"Make Same Horz Size"},
    {IDS_FO_ACTION_SAME_VERT_SIZE, L"Make Same Vert Size"},
    {IDS_FO_ACTION_SAME_SIZE, L"Make Same Size"},
    {IDS_FO_ACTION_PORT_SIZE, L"Change Port Size"},
    {IDS_FO_ACTION_HANDLE_SIZE, L"Move Handle Size"},
    {IDS_FO_ACTION_SPACING_ACROSS, L"Spacing Across"},
    {IDS_FO_ACTION_SPACING_DOWN, L"Spacing Down"},
    {IDS_FO_ACTION_ROTATE, L"Rotate Shape"},
    {IDS_FO_ACTION_GROUP, L"Group Shape"},
    {IDS_FO_ACTION_UNGROUP, L"Ungroup Shape"},
    {IDS_FO_ACTION_NONE, L"None"},
    {IDS_FO_ACTION_REMOVE_SPOT, L"Remove Spot"},
    {IDS_FO_ACTION_ADD_SPOT, L"Add New Spot"},
    {IDS_FO_ACTION_MACRO, L"Macro Action"},
    {IDS_FO_ACTION_SHAPE_PROPERTY, L"Change Shape Property"},
    {IDS_FO_ACTION_MULTI_UNGROUP, L"UnGroup"},
    {IDS_FO_ACTION_MULTI_GROUP, L"Group"},
    {IDS_FO_ACTION_BOOL, L"BOOL Action"},
    {IDS_FO_ACTION_INT, L"INT Action"},
    {IDS_FO_ACTION_STRING, L"String Action"},
    {IDS_FO_ACTION_FLOAT, L"float Action"},
    {IDS_FO_ACTION_DOUBLE, L"double Action"},
    {IDS_FO_ACTION_DWORD, L"DWord Action"},
    {IDS_FO_ACTION_DATETIME, L"DateTime Action"},
    {IDS_FO_ACTION_COLOR, L"Color Action"},
};
}

CString FOActionText(UINT nId)
{
    CString text = LangLoadString(nId);
    // An empty result counts as missing, so a resource whose text is blank falls through to the
    // English words too.
    if (!text.IsEmpty())
        return text;
    for (const ActionText& entry : kEnglish)
        if (entry.id == nId)
            return CString(entry.text);
    // An id found in neither place yields an empty string, not "*Unknown Action", which callers
    // must ask for by its own id.
    return CString();
}
