// The recent-file item of a pop-up menu, as a window's menu walk updates it
// when the pop-up opens: the list of files, numbered, or the disabled
// placeholder; the items after it are still updated.
#include "whiteboard/app/RecentFileMenu.h"

#include "framework/CmdUI.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT kNew = 57600;
const UINT kSave = 57603;
const UINT kAfter = 57665;

// A window whose command updates go to the recent-file list it holds, as
// the desk bar's go to the application.
class CMenuOwner : public CWnd
{
public:
    std::vector<CString> files;
    // Kept from one pop-up to the next and handed to each update. The item's first text has to
    // outlast the file names that replace it, as the "none again" row expects.
    CString placeholder;
    // The commands asked for their state, in the order the walk reached them.
    std::vector<UINT> updated;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // For an update notice pExtra is the CCmdUI to fill in; other messages take the window's
        // normal way.
        if (nCode != static_cast<int>(CN_UPDATE_COMMAND_UI) || pExtra == nullptr)
            return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        updated.push_back(nID);
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (nID == ID_FILE_MRU_FILE1)
            UpdateRecentFileMenu(pCmdUI, files, placeholder);
        else
            pCmdUI->Enable(TRUE);
        return TRUE;
    }
};

struct Item
{
    UINT id;
    std::wstring text;
    bool grayed;
};

// Reads by position, because the separators share the id 0 and could not be told apart by id. The
// text keeps its & marks.
std::vector<Item> Items(HMENU menu)
{
    std::vector<Item> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
        const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        items.push_back({::GetMenuItemID(menu, i), text, (state & MF_GRAYED) != 0});
    }
    return items;
}

} // namespace

TEST(RecentFileMenu, TheItemListsTheRecentFilesOrStaysADisabledPlaceholder)
{
    CMenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, kNew, L"&New");
    ::AppendMenuW(menu, MF_STRING, kSave, L"&Save");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, ID_FILE_MRU_FILE1, L"Recent File");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kAfter, L"E&xit");

    const CString deep =
        L"C:\\Presentations\\2026\\Spring term\\Physics for first-year students\\Week 3\\Forces.qvx";
    // The rows run in order on the same menu, each starting from what the last one left: "fewer
    // again" has to shrink three items to one, and "none again" has to bring the placeholder back.
    // In the expected texts the & before the number makes it the item's key, an & in a path is
    // doubled so that it shows as itself, and the long path loses its first folders but keeps the
    // file name.
    const struct
    {
        const char* what;
        std::vector<CString> files;
        std::vector<Item> recent; // what stands between the separators
    } cases[] = {
        {"none yet", {}, {{ID_FILE_MRU_FILE1, L"Recent File", true}}},
        {"three",
         {L"C:\\talks\\one.qvx", L"D:\\R&D\\two.qvx", deep},
         {{ID_FILE_MRU_FILE1, L"&1 C:\\talks\\one.qvx", false},
          {ID_FILE_MRU_FILE1 + 1, L"&2 D:\\R&&D\\two.qvx", false},
          {ID_FILE_MRU_FILE1 + 2, L"&3 C:\\...\\Physics for first-year students\\Week 3\\Forces.qvx", false}}},
        {"fewer again", {L"E:\\x.qvx"}, {{ID_FILE_MRU_FILE1, L"&1 E:\\x.qvx", false}}},
        {"none again", {}, {{ID_FILE_MRU_FILE1, L"Recent File", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        owner.files = c.files;
        owner.updated.clear();
        // What Windows sends when a pop-up opens. Sent directly, it needs no menu on the screen,
        // and the walk is over when the call returns.
        owner.SendMessage(WM_INITMENUPOPUP, (WPARAM)menu, 0);

        const std::vector<Item> items = Items(menu);
        // The five others are New, Save, two separators and Exit. With three files that makes 8
        // items: the files at 3 to 5, a separator at 6 and Exit at 7. The indexes below rely on
        // this size, hence the ASSERT.
        ASSERT_EQ(c.recent.size() + 5, items.size());
        EXPECT_EQ(kNew, items[0].id);
        EXPECT_EQ(kSave, items[1].id);
        for (size_t i = 0; i < c.recent.size(); ++i) {
            EXPECT_EQ(c.recent[i].id, items[3 + i].id) << i;
            EXPECT_EQ(c.recent[i].text, items[3 + i].text) << i;
            EXPECT_EQ(c.recent[i].grayed, items[3 + i].grayed) << i;
        }
        // A separator straight after the last file shows that no entry of an earlier row is left
        // behind.
        EXPECT_EQ(0u, items[3 + c.recent.size()].id);
        EXPECT_EQ(kAfter, items.back().id);
        // Every command was asked once: the new items are not asked again,
        // and the walk reaches the item after them.
        EXPECT_EQ((std::vector<UINT>{kNew, kSave, ID_FILE_MRU_FILE1, kAfter}), owner.updated);
    }
    ::DestroyMenu(menu);
    owner.DestroyWindow();
}

TEST(RecentFileMenu, AnUpdateThatIsNoMenuItemOnlySaysWhetherThereAreFiles)
{
    class CRecording : public CCmdUI
    {
    public:
        // Neither on nor off, so an update that never calls Enable fails for both values.
        int enabled = -1;
        void Enable(BOOL bOn) override
        {
            enabled = bOn;
            // Marks the state as set by the handler, since this override does not call the base
            // class.
            m_bEnableChanged = TRUE;
        }
    };
    CString placeholder;
    for (const bool any : {false, true}) {
        // No menu is given to it, so the update has only the enabled state to set.
        CRecording state;
        state.m_nID = ID_FILE_MRU_FILE1;
        std::vector<CString> files;
        if (any)
            files.push_back(L"C:\\a.qvx");
        UpdateRecentFileMenu(&state, files, placeholder);
        EXPECT_EQ(any ? 1 : 0, state.enabled);
    }
    // With no menu item there is no text to keep, so the placeholder stays empty.
    EXPECT_TRUE(placeholder.IsEmpty());
}
