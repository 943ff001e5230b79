// Enter on a row of the desk bar's lists in the real Quorvin, the key posted
// through the program's own message loop as the keyboard puts it there: a
// play-list row starts playing, a quick-launch row that runs a program asks
// first and runs it only on Yes.
#include "DeskBar.h"
#include "StartedQuorvin.h"

#include "ScratchFolder.h"
#include "WaveFile.h"
#include "whiteboard/app/ItemData.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/res/NavPanesRes.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <string>
#include <vector>

namespace {

// What the desk bar's tab strip posts to the bar when a tab is clicked,
// with the pane's index.
const UINT kSelectPane = 1124;
const LPARAM kQuickLaunchPane = 3;
const LPARAM kMusicPane = 4;

struct ChildSearch
{
    int id;
    HWND found;
};

BOOL CALLBACK FindChild(HWND hwnd, LPARAM lp)
{
    ChildSearch* s = reinterpret_cast<ChildSearch*>(lp);
    if (::GetDlgCtrlID(hwnd) != s->id)
        return TRUE;
    s->found = hwnd;
    return FALSE;
}

// A descendant of the window with the control id, at any depth.
HWND Descendant(HWND parent, int id)
{
    ChildSearch s = {id, nullptr};
    ::EnumChildWindows(parent, FindChild, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

LRESULT RowCount(HWND list)
{
    DWORD_PTR count = 0;
    ::SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count);
    return static_cast<LRESULT>(count);
}

// Enter as the keyboard posts it to the window with the focus.
void PressEnter(HWND hwnd)
{
    ::PostMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    ::PostMessageW(hwnd, WM_KEYUP, VK_RETURN, 0xC01C0001);
}

// The pane's list once its tab is chosen and its rows are loaded.
HWND ShowPaneList(HWND bar, LPARAM pane, int listId)
{
    ::PostMessageW(bar, kSelectPane, 0, pane);
    HWND list = nullptr;
    WaitUntil([&] {
        list = Descendant(bar, listId);
        return list && ::IsWindowVisible(list) && RowCount(list) == 1;
    });
    return list && RowCount(list) == 1 ? list : nullptr;
}

class QuorvinDeskBarEnter : public InstalledQuorvin
{
protected:
    void SetUp() override
    {
        InstalledQuorvin::SetUp();
        // A profile with one quick-launch entry (a batch file that leaves a
        // mark) and one piece of music.
        const CString batch = folder.Path(L"mark.bat");
        const CString mark = folder.Path(L"ran.txt");
        std::string line = "@echo ran> \"";
        for (LPCWSTR p = mark; *p; ++p)
            line += static_cast<char>(*p); // a scratch folder's path is plain ASCII
        line += "\"\r\n";
        WriteWholeFile(batch, std::vector<BYTE>(line.begin(), line.end()));
        // Half a minute: the piece still plays when the test looks.
        ASSERT_TRUE(WriteWave(folder.Path(L"piece.wav"), 30000));
        CSkelvinDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        CTaskData* task = new CTaskData;
        task->m_strPath = batch;
        task->UpdateFromPath();
        doc.m_tasks.Add(task);
        CVqItemData* piece = new CVqItemData;
        piece->m_strPath = folder.Path(L"piece.wav");
        doc.m_music.m_items.Add(piece);
        ASSERT_TRUE(doc.DoSave(folder.Path(L"Default.qvx")));
    }
    bool Ran() const { return ::GetFileAttributesW(folder.Path(L"ran.txt")) != INVALID_FILE_ATTRIBUTES; }
};

} // namespace

TEST_F(QuorvinDeskBarEnter, EnterPlaysAMusicRowAndRunsAQuickLaunchRowAfterAsking)
{
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    HWND bar = FindDeskBar(quorvin);
    ASSERT_NE(nullptr, bar) << "no desk bar";

    // The play list: Enter on its focused row starts the piece.
    HWND music = ShowPaneList(bar, kMusicPane, IDC_MUSIC_LIST);
    ASSERT_NE(nullptr, music) << "no play list with the profile's piece";
    // The play button of the music pane (the hot-key pane has a control of
    // the same id).
    HWND play = Descendant(::GetParent(music), IDC_MUSIC_PLAY);
    ASSERT_NE(nullptr, play);
    EXPECT_STREQ(L"Play", WindowText(play));
    PressEnter(music);
    EXPECT_TRUE(WaitUntil([&] { return WindowText(play) == L"Pause"; })) << "the piece did not start";

    // The quick-launch list: Enter asks before it runs the batch file.
    HWND tasks = ShowPaneList(bar, kQuickLaunchPane, IDC_TASKS_LIST);
    ASSERT_NE(nullptr, tasks) << "no quick-launch list with the profile's entry";
    PressEnter(tasks);
    HWND question = quorvin.WaitForDialog();
    ASSERT_NE(nullptr, question) << "Enter asked nothing";
    EXPECT_NE(-1, BoxText(question).Find(folder.Path(L"mark.bat"))) << (LPCWSTR)BoxText(question);
    ::PostMessageW(question, WM_COMMAND, IDNO, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(question); }));
    EXPECT_FALSE(Ran()) << "No ran it";

    PressEnter(tasks);
    question = quorvin.WaitForDialog();
    ASSERT_NE(nullptr, question) << "the second Enter asked nothing";
    ::PostMessageW(question, WM_COMMAND, IDYES, 0);
    EXPECT_TRUE(WaitUntil([&] { return Ran(); }, 20000)) << "Yes did not run the entry";

    EXPECT_EQ(0u, quorvin.Exit(frame));
}
