/*
 * Checks how a menu's items are enabled, disabled and checked according to the window that handles
 * their commands. The target window has one command handler and two update handlers;
 * FOUpdateMenuCmdUI walks a menu against it, and the tests then read the state left on the items.
 * One update handler removes an item during the walk, so positions shift while later items are
 * still waiting.
 */
#include "engine/model/FOMenuCmdUI.h"

#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

namespace {
enum
{
    ID_HANDLED = 101,
    ID_CHECKED = 102,
    ID_UNHANDLED = 103,
    ID_SHRINKS = 104,
    ID_AFTER = 106,
};

// Handles one command, checks another, and lets a third update remove the
// menu's first item, as a most-recent-files list does.
class TargetWnd : public CWnd
{
public:
    int m_nUpdates = 0;

protected:
    afx_msg void OnHandled() {}
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        ++m_nUpdates;
        pCmdUI->Enable(TRUE); // no command handler: enabled only because it says so
        pCmdUI->SetCheck(1);
    }
    afx_msg void OnUpdateShrinks(CCmdUI* pCmdUI)
    {
        ++m_nUpdates;
        // Removing position 0 moves the remaining items down by one in the very menu being walked,
        // so a walk that simply went on to the next position would miss ID_AFTER.
        pCmdUI->m_pMenu->RemoveMenu(0, MF_BYPOSITION);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TargetWnd, CWnd)
    ON_COMMAND(ID_HANDLED, &TargetWnd::OnHandled)
    ON_UPDATE_COMMAND_UI(ID_CHECKED, &TargetWnd::OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(ID_SHRINKS, &TargetWnd::OnUpdateShrinks)
END_MESSAGE_MAP()

bool Enabled(const CMenu& menu, UINT id)
{
    // GetMenuState answers 0xFFFFFFFF for an identifier it cannot find, which has both bits set,
    // so a missing item counts as not enabled.
    return (menu.GetMenuState(id, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0;
}
}

TEST(FOUpdateMenuCmdUI, AsksTheTargetForEveryItem)
{
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, ID_UNHANDLED, L"Unhandled");
    sub.AppendMenu(MF_STRING, ID_HANDLED, L"Handled");

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_HANDLED, L"Handled");
    menu.AppendMenu(MF_STRING, ID_CHECKED, L"Checked");
    menu.AppendMenu(MF_SEPARATOR);
    // Detach hands the handle over to the parent menu. Without it the sub object would still own
    // the handle and destroy it too.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"Sub");
    menu.AppendMenu(MF_STRING, ID_SHRINKS, L"Shrinks");
    menu.AppendMenu(MF_STRING, ID_AFTER, L"After");
    menu.AppendMenu(MF_STRING, SC_CLOSE, L"Close");

    TargetWnd target;
    FOUpdateMenuCmdUI(&target, &menu);

    EXPECT_EQ(2, target.m_nUpdates); // each update handler ran once
    EXPECT_EQ(6, menu.GetMenuItemCount());
    EXPECT_TRUE(menu.GetMenuState(ID_CHECKED, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(Enabled(menu, ID_CHECKED));
    // The sub-menu was appended at position 3; removing the first item moved it to 2.
    CMenu* popup = menu.GetSubMenu(2);
    ASSERT_NE(nullptr, popup);
    EXPECT_FALSE(Enabled(*popup, ID_UNHANDLED)); // sub-menus are walked too
    EXPECT_TRUE(Enabled(*popup, ID_HANDLED));
    EXPECT_FALSE(Enabled(menu, ID_AFTER));       // reached after the removal
    EXPECT_TRUE(Enabled(menu, SC_CLOSE));        // system commands stay as they are
    menu.DestroyMenu();
}

TEST(FOUpdateMenuCmdUI, NothingWithoutTargetOrMenu)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // No handler exists for this item, so a walk with a target would disable it. Staying enabled
    // shows that the null target left the menu alone.
    menu.AppendMenu(MF_STRING, ID_UNHANDLED, L"Unhandled");
    FOUpdateMenuCmdUI(nullptr, &menu);
    EXPECT_TRUE(Enabled(menu, ID_UNHANDLED));
    TargetWnd target;
    FOUpdateMenuCmdUI(&target, nullptr);
    menu.DestroyMenu();
}
