// The engine's tool box as the shapes-and-gallery bar shows it: no context
// menus, and an item drag that first puts the page view in the select tool
// and restores a hidden or overlay drawing when nothing was dropped.
#pragma once

#include "engine/toolbox/FOMultiToolBoxWnd.h"
#include "engine/toolbox/FOToolBoxPageWnd.h"

class OFOToolBoxPageWnd : public CFOToolBoxPageWnd
{
public:
    CMenu* CreateContextMenu() override { return nullptr; }
    void DragItem(CFOToolBoxItem* pItem) override { StartDrag(pItem); }
    virtual void StartDrag(CFOToolBoxItem* pItem);

private:
    // The pause before the drag dispatches the pointer's next moves, which
    // would start a second drag inside the first.
    BOOL m_bDragging = FALSE;
};

class OFOMultiToolBoxWnd : public CFOMultiToolBoxWnd
{
public:
    CMenu* CreateContextMenu() override { return nullptr; }
    CFOToolBoxPageWnd* CreatePageWnd() override;
};
