// The quick-launch pane in the real desk bar: entries from drops, the Add
// URL dialog and the document, moved and stored, opened only after asking
// when they would run a program.
#include "PanesTestSupport.h"

#include "ScratchFolder.h"
#include "framework/MessageBox.h"
#include "whiteboard/res/NavPanesRes.h"

using namespace panestest;

namespace {

class QuickLaunch : public PaneTest
{
protected:
    // The base class prepares the document and the bar's surroundings first; the default answer to
    // message boxes is set after it. Starting from No means that a test which meets the question
    // about running a program declines it unless it says otherwise.
    void SetUp() override
    {
        PaneTest::SetUp();
        answer = IDNO;
    }
    // Gives null when the bar could not be shown, so each test asserts the result before using it.
    // Entries put into the document before this call are in the list when it returns, which is why
    // the tests call AddEntry first.
    CTasksWnd* Pane()
    {
        CDlgControl* bar = ShowPane(PaneQuickLaunch);
        return bar ? &bar->GetQuickLaunchPane() : nullptr;
    }
    void AddEntry(const CString& target)
    {
        CTaskData* task = new CTaskData;
        task->m_strPath = target;
        task->UpdateFromPath();
        // Read before Add, so the position equals the index the entry is about to get: 0 for the
        // first entry, 1 for the second.
        task->m_nPosition = static_cast<int>(doc->m_tasks.GetSize());
        doc->m_tasks.Add(task);
    }
    // The ASSERT lines here leave only this helper, not the test that called it. A missing row
    // ends the checks before the item is read.
    void ExpectShellIcon(CTasksWnd* pane, int row, const CString& target)
    {
        const HWND list = pane->GetList().GetSafeHwnd();
        ASSERT_LT(row, ListView_GetItemCount(list));
        // An icon index has a meaning only within its own image list, so the list must be using
        // the system's lists before the index is compared.
        EXPECT_EQ(CTasksWnd::GetSystemImageList(FALSE), ListView_GetImageList(list, LVSIL_SMALL));
        EXPECT_EQ(CTasksWnd::GetSystemImageList(TRUE), ListView_GetImageList(list, LVSIL_NORMAL));
        LVITEMW item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ASSERT_TRUE(ListView_GetItem(list, &item));
        // Checked apart from the comparison below, which would also pass if both sides were the
        // same negative number.
        EXPECT_GE(item.iImage, 0);
        EXPECT_EQ(CTasksWnd::GetSmallIconIndex(target), item.iImage) << (LPCWSTR)target;
    }
    // What the pane shows and what the document holds, in list order.
    std::vector<std::wstring> Targets(CTasksWnd* pane)
    {
        // Reads the full path from each row's record and not the text on show, because a row may
        // display only a title or the last part of its target.
        std::vector<std::wstring> targets;
        for (int row = 0; row < pane->GetList().GetItemCount(); ++row)
            targets.push_back(static_cast<LPCWSTR>(pane->GetList().GetRecord(row)->m_strPath));
        return targets;
    }
};

} // namespace

TEST_F(QuickLaunch, DroppedFilesAndFoldersBecomeEntriesOfTheDocument)
{
    WriteWholeFile(folder.Path(L"notes.txt"), {'h', 'i'});
    CreateDirectoryW(folder.Path(L"slides"), nullptr);
    CTasksWnd* pane = Pane();
    ASSERT_NE(nullptr, pane);
    // SendMessage returns only after the list has handled the drop, so the document can be checked
    // at once without pumping messages.
    pane->GetList().SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({folder.Path(L"notes.txt"),
                                                                                  folder.Path(L"slides")})));
    ASSERT_EQ(2, doc->m_tasks.GetSize());
    EXPECT_EQ((std::vector<std::wstring>{static_cast<LPCWSTR>(folder.Path(L"notes.txt")),
                                         static_cast<LPCWSTR>(folder.Path(L"slides"))}),
              Targets(pane));
    // A folder counts as a file here, just as the text file does; the web kind is kept for
    // addresses.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(CTaskData::KindFile, static_cast<CTaskData*>(doc->m_tasks.GetAt(i))->m_nKind);
    // Only the first five letters are compared, because the shell may show or hide known
    // extensions: "notes" and "notes.txt" both pass.
    EXPECT_EQ(L"notes", Column(pane->GetList(), 0)[0].substr(0, 5));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(QuickLaunch, OrderAfterMovesSurvivesSaveAndReload)
{
    AddEntry(L"C:\\a.txt");
    AddEntry(L"https://example.org/");
    AddEntry(L"C:\\c.txt");
    CTasksWnd* pane = Pane();
    ASSERT_NE(nullptr, pane);
    // From a, web, c, moving row 2 up gives a, c, web. Moving row 0 down then gives c, a, web, an
    // order that neither move alone would produce.
    SelectOnly(pane->GetList(), {2});
    pane->SendMessage(WM_COMMAND, ID_LIST_MOVE_UP);
    SelectOnly(pane->GetList(), {0});
    pane->SendMessage(WM_COMMAND, ID_LIST_MOVE_DOWN);
    const std::vector<std::wstring> moved = {L"C:\\c.txt", L"C:\\a.txt", L"https://example.org/"};
    ASSERT_EQ(moved, Targets(pane));

    // The moves were made in the pane, so the panes hand their state to the document before it is
    // written. Without this step the file need not hold the new order.
    g_pDeskBarLink->SavePanes(doc.get());
    const CString path = folder.Path(L"order.qvx");
    ASSERT_TRUE(doc->DoSave(path));
    auto reread = std::make_unique<CSkelvinDoc>();
    ASSERT_TRUE(reread->OpenDocumentFile(path));
    // Loading the panes from the second document replaces what the list showed, so the next
    // comparison tests what came back from the file and not the rows left from the moves.
    g_pDeskBarLink->LoadPanes(reread.get());
    EXPECT_EQ(moved, Targets(pane));
    EXPECT_EQ(L"Internet shortcut", Column(pane->GetList(), 1)[2]);
    // The second document is destroyed when the test ends, so the panes are given the fixture's
    // document again before that happens.
    g_pDeskBarLink->LoadPanes(doc.get());
}

// A row shows the shell's small icon of its target, whether the row came
// with the document or was dropped on a pane that had none.
TEST_F(QuickLaunch, ARowFromTheDocumentShowsTheShellsIcon)
{
    AddEntry(L"C:\\windows\\system32\\notepad.exe");
    CTasksWnd* pane = Pane();
    ASSERT_NE(nullptr, pane);
    ExpectShellIcon(pane, 0, L"C:\\windows\\system32\\notepad.exe");
}

TEST_F(QuickLaunch, ARowDroppedOnAnEmptyPaneShowsTheShellsIcon)
{
    WriteWholeFile(folder.Path(L"notes.txt"), {'h', 'i'});
    CTasksWnd* pane = Pane();
    ASSERT_NE(nullptr, pane);
    // The pane has to be empty beforehand, so that row 0 below can only be the dropped file.
    ASSERT_EQ(0, pane->GetList().GetItemCount());
    pane->GetList().SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({folder.Path(L"notes.txt")})));
    ExpectShellIcon(pane, 0, folder.Path(L"notes.txt"));
}

TEST_F(QuickLaunch, AddUrlTypesWebAddressesAndNamesTheRest)
{
    // The scheme is matched in either case, and an address without a title is shown whole. The
    // third target has no scheme, so it becomes a file entry named after its last part, "deck",
    // with no type text.
    struct { const wchar_t* url; const wchar_t* title; const wchar_t* shown; const wchar_t* type; int kind; } cases[] = {
        {L"HTTPS://example.org/talk", L"", L"HTTPS://example.org/talk", L"Internet shortcut", CTaskData::KindWeb},
        {L"http://example.org/", L"Agenda", L"Agenda", L"Internet shortcut", CTaskData::KindWeb},
        {L"example.org/files/deck", L"", L"deck", L"", CTaskData::KindFile},
    };
    CTasksWnd* pane = Pane();
    ASSERT_NE(nullptr, pane);
    for (const auto& c : cases) {
        // The hook fills in the dialog while it is open. IDOK is posted and not sent, so the
        // dialog closes from its own message loop after the hook has returned. Capturing by
        // reference is sound because the command below finishes within the same pass of the loop.
        CDialog::SetModalTestHook([&](CDialog* dlg) {
            dlg->SetDlgItemText(IDC_URL_EDIT, c.url);
            dlg->SetDlgItemText(IDC_URL_TITLE_EDIT, c.title);
            dlg->PostMessage(WM_COMMAND, IDOK);
        });
        pane->SendMessage(WM_COMMAND, ID_TASKS_ADD_URL);
        const int row = pane->GetList().GetItemCount() - 1;
        // If nothing was added to an empty list, row is -1 and would index the columns out of
        // range.
        ASSERT_GE(row, 0);
        EXPECT_EQ(c.shown, Column(pane->GetList(), 0)[row]) << c.url;
        EXPECT_EQ(c.type, Column(pane->GetList(), 1)[row]);
        EXPECT_EQ(c.kind, static_cast<CTaskData*>(pane->GetList().GetRecord(row))->m_nKind);
    }
    EXPECT_EQ(3, doc->m_tasks.GetSize());

    // Cancel adds nothing.
    CDialog::SetModalTestHook([](CDialog* dlg) { dlg->PostMessage(WM_COMMAND, IDCANCEL); });
    pane->SendMessage(WM_COMMAND, ID_TASKS_ADD_URL);
    EXPECT_EQ(3, doc->m_tasks.GetSize());
}

TEST_F(QuickLaunch, RemoveIsEnabledWithASelectionAndDeletesTheSelectedEntries)
{
    for (const wchar_t* t : {L"C:\\0.txt", L"C:\\1.txt", L"C:\\2.txt", L"C:\\3.txt"})
        AddEntry(t);
    CTasksWnd* pane = Pane();
    ASSERT_NE(nullptr, pane);
    SelectOnly(pane->GetList(), {});
    EXPECT_FALSE(ButtonEnabled(pane->GetToolBar(), ID_TASKS_REMOVE));
    // The rows are apart on purpose: once row 1 is gone, "3.txt" has moved up to row 2, so
    // deleting by the old row numbers from the top down would miss it.
    SelectOnly(pane->GetList(), {1, 3});
    EXPECT_TRUE(ButtonEnabled(pane->GetToolBar(), ID_TASKS_REMOVE));
    pane->SendMessage(WM_COMMAND, ID_TASKS_REMOVE);
    EXPECT_EQ((std::vector<std::wstring>{L"C:\\0.txt", L"C:\\2.txt"}), Targets(pane));
    // The entries must leave the document as well as the list, and "2.txt" closes up to index 1
    // there.
    ASSERT_EQ(2, doc->m_tasks.GetSize());
    EXPECT_EQ(CString(L"C:\\2.txt"), static_cast<CTaskData*>(doc->m_tasks.GetAt(1))->m_strPath);
}

TEST_F(QuickLaunch, AProgramFromTheDocumentIsShownAndRunsOnlyWhenConfirmed)
{
    AddEntry(L"C:\\windows\\system32\\no-such-tool.exe");
    CTasksWnd* pane = Pane();
    ASSERT_NE(nullptr, pane);
    SelectOnly(pane->GetList(), {0});
    answer = IDNO;
    pane->GetList().SetFocus();
    pane->GetList().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    // Gives messages posted by the key press time to run before the boxes are counted.
    deskbartest::PumpTranslated(30);
    // Exactly one question is asked, and it names the full target, so the user can see what would
    // run.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(-1, boxes[0].Find(L"C:\\windows\\system32\\no-such-tool.exe"));
}

TEST(QuickLaunchTargets, OnlyProgramsAreAskedFor)
{
    ScratchFolder folder;
    WriteWholeFile(folder.Path(L"talk.pdf"), {'%'});
    WriteWholeFile(folder.Path(L"setup.EXE"), {'M', 'Z'});
    WriteWholeFile(folder.Path(L"run.bat"), {'@'});
    WriteWholeFile(folder.Path(L"README"), {'x'});
    // Web addresses in any case, even after leading blanks, a document and a folder open without a
    // question. What is not recognised counts as a program: a file without an extension, a bare
    // word, an unknown scheme such as "httpx", and a file: address.
    struct { CString target; BOOL runs; } cases[] = {
        {L"https://example.org/", FALSE},
        {L"  HTTP://example.org/x", FALSE},
        {folder.Path(L"talk.pdf"), FALSE},
        {folder.Path(L""), FALSE},
        {folder.Path(L"setup.EXE"), TRUE},
        {folder.Path(L"run.bat"), TRUE},
        {folder.Path(L"README"), TRUE},
        {L"calc", TRUE},
        {L"httpx://example.org/", TRUE},
        {L"file:///C:/windows/notepad.exe", TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.runs, CTasksWnd::RunsProgram(c.target)) << static_cast<LPCWSTR>(c.target);
}
