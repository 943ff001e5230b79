// The desk bar's panes whose tab was never chosen: all seven are made when
// the bar starts and loaded from the document, saving keeps their entries
// in order, and an opened tab shows them; a pane the bar needs that cannot
// be made ends the bar's start.
#include "PanesTestSupport.h"

#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/VqNavPaneWnd.h"
#include "whiteboard/res/DeskBarRes.h"
#include "whiteboard/res/NavPanesRes.h"

using namespace panestest;

namespace {

class UnopenedPanes : public PaneTest
{
protected:
    // Entries out of position order, so that keeping the order shows.
    void AddEntries()
    {
        const struct { const wchar_t* path; int position; } tasks[] = {
            {L"C:\\b.txt", 1}, {L"https://example.org/", 2}, {L"C:\\a.txt", 0}};
        for (const auto& t : tasks) {
            CTaskData* task = new CTaskData;
            task->m_strPath = t.path;
            task->UpdateFromPath();
            task->m_nPosition = t.position;
            doc->m_tasks.Add(task);
        }
        for (int i = 0; i < 2; ++i) {
            CString name;
            name.Format(L"piece%d.wav", i);
            ASSERT_TRUE(WriteWave(folder.Path(name), 100));
            CVqItemData* record = new CVqItemData;
            record->m_strPath = folder.Path(name);
            record->m_nPosition = 1 - i;
            doc->m_music.m_items.Add(record);
        }
    }
    // Path and position of each entry, in the document's own order.
    static std::vector<std::pair<std::wstring, int>> Entries(const CObArray& records)
    {
        std::vector<std::pair<std::wstring, int>> entries;
        for (INT_PTR i = 0; i < records.GetSize(); ++i) {
            if (const CVqItemData* item = dynamic_cast<const CVqItemData*>(records.GetAt(i)))
                entries.emplace_back(static_cast<LPCWSTR>(item->m_strPath), item->m_nPosition);
        }
        return entries;
    }
    static std::vector<std::wstring> Targets(OUpDownListCtrl& list)
    {
        std::vector<std::wstring> targets;
        for (int row = 0; row < list.GetItemCount(); ++row)
            targets.push_back(static_cast<LPCWSTR>(list.GetRecord(row)->m_strPath));
        return targets;
    }
};

const int kAllPanes[] = {PaneTimer,       PaneHotKeys,       PaneNavigator, PaneQuickLaunch,
                         PaneMusic,       PaneMonitorSwitch, PanePointer};

// Refuses, on this thread, to create the child windows with one control id.
class RefusedWindow
{
public:
    explicit RefusedWindow(UINT nId)
    {
        s_nId = nId;
        m_hHook = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~RefusedWindow() { UnhookWindowsHookEx(m_hHook); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            if ((cs->style & WS_CHILD) && reinterpret_cast<UINT_PTR>(cs->hMenu) == s_nId)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static UINT s_nId;
    HHOOK m_hHook;
};
UINT RefusedWindow::s_nId = 0;

// Whether the system still has the combination free (then it is not ours).
bool IsFree(UINT modifiers, UINT vk)
{
    if (!RegisterHotKey(nullptr, 0xBEEF, modifiers, vk))
        return false;
    UnregisterHotKey(nullptr, 0xBEEF);
    return true;
}

} // namespace

TEST_F(UnopenedPanes, SavingKeepsEveryEntryAndAnOpenedTabShowsThem)
{
    AddEntries();
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_TRUE(bar->IsInitialized());
    for (int pane : kAllPanes)
        EXPECT_TRUE(bar->HasPane(pane)) << pane;
    g_pDeskBarLink->LoadPanes(doc.get());
    g_pDeskBarLink->RefreshNavigator(1002);
    deskbartest::PumpTranslated(30);
    // The monitor keys work without their page being shown.
    EXPECT_FALSE(IsFree(MOD_CONTROL | MOD_ALT, VK_RIGHT));
    EXPECT_FALSE(IsFree(MOD_CONTROL | MOD_ALT, VK_LEFT));

    // Saved as exit saves, and read back.
    const auto tasks = Entries(doc->m_tasks);
    const auto music = Entries(doc->m_music.m_items);
    g_pDeskBarLink->SavePanes(doc.get());
    const CString path = folder.Path(L"kept.qvx");
    ASSERT_TRUE(doc->DoSave(path));
    auto reread = std::make_unique<CSkelvinDoc>();
    ASSERT_TRUE(reread->OpenDocumentFile(path));
    EXPECT_EQ(tasks, Entries(reread->m_tasks));
    EXPECT_EQ(music, Entries(reread->m_music.m_items));

    // Opening a document hands it to the panes, as a restart would; each tab
    // chosen then shows its entries in their order.
    bar->GetTabStrip().SelectTab(PaneQuickLaunch);
    ASSERT_TRUE(deskbartest::PumpTranslatedUntil([&] { return bar->GetVisiblePane() == PaneQuickLaunch; }));
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\a.txt", L"C:\\b.txt", L"https://example.org/"}),
              Targets(bar->GetQuickLaunchPane().GetList()));
    bar->GetTabStrip().SelectTab(PaneMusic);
    ASSERT_TRUE(deskbartest::PumpTranslatedUntil([&] { return bar->GetVisiblePane() == PaneMusic; }));
    EXPECT_EQ((std::vector<std::wstring>{static_cast<LPCWSTR>(folder.Path(L"piece1.wav")),
                                         static_cast<LPCWSTR>(folder.Path(L"piece0.wav"))}),
              Targets(bar->GetMusicPane().GetList()));
    bar->GetTabStrip().SelectTab(PaneNavigator);
    ASSERT_TRUE(deskbartest::PumpTranslatedUntil([&] { return bar->GetVisiblePane() == PaneNavigator; }));
    EXPECT_EQ(reread->GetManager(), bar->GetNavigatorPane().GetThumbnails().GetModelManager());
    g_pDeskBarLink->RefreshNavigator(1002);
    EXPECT_TRUE(reread->GetManager()->FindPageById(1002)->IsSelected()) << "the page shown";
    bar->GetTabStrip().SelectTab(PaneHotKeys);
    ASSERT_TRUE(deskbartest::PumpTranslatedUntil([&] { return bar->GetVisiblePane() == PaneHotKeys; }));
    const CHotKey* key = CCoreVantor::GetInstance().m_option.GetHotKey(1);
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(key->GetDisplayText(), deskbartest::Text(GetDlgItem(bar->GetPane(PaneHotKeys), IDC_HK_DRAWING_EDIT)));
    g_pDeskBarLink->LoadPanes(doc.get());
}

// The hot keys, the play list and the quick-launch list are the bar's own
// work: when one of them cannot be made, the start ends there and the bar
// is never ready.
TEST_F(UnopenedPanes, APaneTheBarNeedsThatCannotBeMadeEndsItsStart)
{
    const struct { UINT id; const char* what; } cases[] = {
        {IDC_TASKS_LIST, "quick-launch list"},
        {IDC_MUSIC_LIST, "play list"},
    };
    for (const auto& c : cases) {
        {
            RefusedWindow refused(c.id);
            MakeBar();
        }
        ASSERT_NE(nullptr, g_pDeskBar) << c.what;
        EXPECT_FALSE(g_pDeskBar->IsInitialized()) << c.what;
        g_pDeskBar->DestroyWindow();
        deskbartest::PumpTranslated(20);
    }
}
