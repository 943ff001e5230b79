// CMenu over real menus: loading, walking, editing, item states, ownership.
#include "WindowTestSupport.h"
#include "windows_test_resource.h"

#include "framework/Menu.h"

#include <gtest/gtest.h>

TEST(Menu, LoadsAndWalksAResourceMenu)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    EXPECT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1)) << "a popup";
    // The popup still belongs to menu, so the test does not destroy it.
    CMenu* pEdit = menu.GetSubMenu(0);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetMenuItemCount(), 8);
    EXPECT_EQ(pEdit->GetMenuItemID(0), static_cast<UINT>(ID_HANDLED));
    EXPECT_EQ(pEdit->GetMenuItemID(4), 0u) << "a separator";
    CString text;
    // The text comes back with its ampersand: one character plus the seven of Checked makes 8.
    EXPECT_EQ(pEdit->GetMenuString(ID_CHECKED, text, MF_BYCOMMAND), 8);
    EXPECT_EQ(text, L"&Checked");
    EXPECT_EQ(menu.GetSubMenu(5), nullptr);
    EXPECT_FALSE(menu.LoadMenu(IDR_TEST_MENU)) << "already holds a menu";
}

TEST(Menu, BuildsAndEditsItems)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, 1, L"One"));
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, 3, L"Three"));
    // Goes in front of the item at position 1, so the IDs run 1, 2, 3 and the separator lands at
    // position 3.
    EXPECT_TRUE(menu.InsertMenu(1, MF_BYPOSITION | MF_STRING, 2, L"Two"));
    EXPECT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    ASSERT_EQ(menu.GetMenuItemCount(), 4);
    EXPECT_EQ(menu.GetMenuItemID(1), 2u);

    // Finds the item by ID 2 and replaces both ID and text. Its place does not change, so the new
    // text is read back at position 1.
    EXPECT_TRUE(menu.ModifyMenu(2, MF_BYCOMMAND | MF_STRING, 22, L"Twenty-two"));
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"Twenty-two");

    // The return value is the state before the call, so the new state has to be read separately.
    // CheckMenuItem below works the same way.
    EXPECT_EQ(menu.EnableMenuItem(1, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
    EXPECT_NE(menu.GetMenuState(1, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(menu.CheckMenuItem(3, MF_BYCOMMAND | MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    EXPECT_NE(menu.GetMenuState(3, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(menu.EnableMenuItem(99, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(-1)) << "no such item";
    // The arguments are positions: first 0, last 2, chosen 1. The item at position 2 was checked
    // through its ID 3 above and loses its mark here.
    EXPECT_TRUE(menu.CheckMenuRadioItem(0, 2, 1, MF_BYPOSITION));
    EXPECT_NE(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(menu.GetMenuState(2, MF_BYPOSITION) & MF_CHECKED, 0u) << "the others of the group are cleared";

    // The higher position goes first; removing position 0 first would move the separator from 3 to
    // 2.
    EXPECT_TRUE(menu.DeleteMenu(3, MF_BYPOSITION));
    EXPECT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_EQ(menu.m_hMenu, nullptr);
}

TEST(Menu, RemoveKeepsThePopupDeleteDestroysIt)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    // Taken as a raw handle so that it can be tested after the item is gone from the menu.
    HMENU hPopup = ::GetSubMenu(menu.m_hMenu, 0);
    // Takes the item out but leaves the popup alive without an owner, so the CMenu below can adopt
    // it.
    EXPECT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
    EXPECT_TRUE(::IsMenu(hPopup));
    CMenu popup;
    ASSERT_TRUE(popup.Attach(hPopup));
    // Detach hands the popup over to the menu. Were it merely passed, popup's destructor would
    // destroy it a second time.
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), L"Again"));
    EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(::IsMenu(hPopup));
}

TEST(Menu, OwnersAndTemporaryObjects)
{
    HMENU hMenu = ::CreatePopupMenu();
    CMenu::DeleteTempMap();
    CMenu* pTemp = CMenu::FromHandle(hMenu);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(CMenu::FromHandle(hMenu), pTemp);
    EXPECT_EQ(CMenu::FromHandlePermanent(hMenu), nullptr);
    CMenu::DeleteTempMap();
    EXPECT_TRUE(::IsMenu(hMenu)) << "a temporary object does not own its menu";
    EXPECT_EQ(CMenu::FromHandle(nullptr), nullptr);
    {
        CMenu owner;
        ASSERT_TRUE(owner.Attach(hMenu));
        // Once attached, the owner is what lookups give, and a second object is refused, so two
        // destructors cannot claim one menu.
        EXPECT_EQ(CMenu::FromHandle(hMenu), &owner);
        CMenu second;
        EXPECT_FALSE(second.Attach(hMenu));
    }
    EXPECT_FALSE(::IsMenu(hMenu)) << "the owner destroys it";

    CMenu* volatile none = nullptr; // as a caller holding a NULL pointer
    EXPECT_EQ(none->GetSafeHmenu(), nullptr);
}

TEST(Menu, WindowMenu)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"menu", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    ASSERT_TRUE(wnd.SetMenu(&menu));
    // The very same object comes back, because it is registered as the permanent one for the
    // handle.
    EXPECT_EQ(wnd.GetMenu(), &menu);
    EXPECT_TRUE(wnd.DrawMenuBar());
    // A window destroys the menu still assigned to it when it goes. Taking the menu off leaves the
    // CMenu object as its single owner.
    wnd.SetMenu(nullptr);
    EXPECT_EQ(wnd.GetMenu(), nullptr);
}

TEST(Menu, TrackPopupMenuReturnsTheChosenCommand)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_TOPMOST, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                             nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 7, L"Seven");
    menu.AppendMenu(MF_STRING, 8, L"Eight");
    // The system wants the owner of a popup menu in the foreground, or the menu may not close as
    // it should.
    wnd.SetForegroundWindow();
    // Should the keys go astray, the menu is closed rather than the test hanging.
    UINT_PTR guard = ::SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); });
    // Keys for the menu's own loop: down to the second item, then Enter.
    for (WORD vk : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        // Queued in advance, because TrackPopupMenu does not return until the menu closes. Its own
        // loop takes the keys: the first Down selects Seven, the second Eight.
        wnd.PostMessage(WM_KEYDOWN, vk, 1);
        wnd.PostMessage(WM_KEYUP, vk, 0xC0000001);
    }
    // With TPM_RETURNCMD the result is the chosen ID rather than a success flag. A menu closed by
    // the timer gives 0, so the check fails instead of waiting.
    const BOOL chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 120, 120, &wnd);
    ::KillTimer(nullptr, guard);
    EXPECT_EQ(chosen, 8);
}
