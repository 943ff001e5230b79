// The real Quorvin as a presenter meets it: the first start, a start with a
// profile, damaged and unreadable profiles, a second start, the system's
// shut-down query, closing the frame, the page commands and the exit that
// keeps a drawing for the next start.
#include "StartedQuorvin.h"

#include "ScratchFolder.h"
#include "engine/lines/FOFreeLineShape.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <vector>

namespace {

const UINT kExit = 57665;
const UINT kAbout = 57664;
const int kAboutLinkId = 20096;
const UINT kNextPage = 34136;
const UINT kAddPage = 41067;
const UINT kRemovePage = 41068;
const int kPageCombo = 34142;
const UINT kPageBackground = 33791;

bool Exists(const CString& path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

struct StoredProfile
{
    std::vector<int> pageIds;
    std::vector<int> shapeCounts;
};

// The profile as a document reads it back; no pages when it cannot be read.
StoredProfile ReadProfile(const CString& path)
{
    StoredProfile stored;
    CSkelvinDoc doc;
    if (!doc.OnOpenDocument(path))
        return stored;
    const CFOPageList& pages = doc.GetManager()->GetPages();
    for (POSITION pos = pages.GetHeadPosition(); pos;) {
        CFOMultiPageModel* page = pages.GetNext(pos);
        stored.pageIds.push_back(page->GetPageId());
        stored.shapeCounts.push_back(page->GetShapeCount());
    }
    return stored;
}

// A new profile (pages 1000-1002) with strokes on the whiteboard page 1001
// and, when extraPages, more whiteboard pages.
void WriteProfile(const CString& path, int strokes, int extraPages = 0)
{
    CSkelvinDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CFOMultiPageModel* board = doc.GetManager()->FindPageById(1001);
    ASSERT_NE(nullptr, board);
    for (int s = 0; s < strokes; ++s) {
        POINT pts[4] = {{10, 10 + s * 20}, {40, 20 + s * 20}, {70, 12 + s * 20}, {90, 30 + s * 20}};
        CFOFreeLineShape* stroke = new CFOFreeLineShape;
        stroke->AddRef();
        stroke->SetPointArray(pts, 4);
        board->InsertShape(stroke);
        stroke->Release();
    }
    for (int i = 0; i < extraPages; ++i)
        doc.GetManager()->AddNewPage(CString());
    ASSERT_TRUE(doc.OnSaveDocument(path));
}

// Answers a message box of the program with the given button.
void Answer(QuorvinProcess& quorvin, int button)
{
    HWND box = quorvin.WaitForDialog();
    ASSERT_NE(nullptr, box) << "no message box";
    ::PostMessageW(box, WM_COMMAND, button, 0);
    for (int i = 0; i < 100 && ::IsWindow(box); ++i)
        ::Sleep(50);
}

class QuorvinStart : public InstalledQuorvin
{
protected:
    CString Options() const { return folder.Path(L"AppOption.data"); }
};

} // namespace

TEST_F(QuorvinStart, FirstStartMakesThreePagesAndWritesThemOnlyAtExit)
{
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    // Hidden until the presenter draws or opens a board; the drawing tool bar
    // and the shapes-and-gallery bar show, and the desk bar until its first
    // deactivation hides it at its edge; nothing written yet.
    EXPECT_FALSE(::IsWindowVisible(frame));
    HWND toolBar = quorvin.WaitForDrawToolBar();
    EXPECT_NE(nullptr, toolBar);
    for (HWND h : quorvin.VisibleWindows())
        EXPECT_TRUE(h == toolBar || QuorvinProcess::IsDeskBar(h) || QuorvinProcess::IsShapesBar(h));
    EXPECT_FALSE(Exists(Profile()));
    EXPECT_FALSE(Exists(Options()));

    EXPECT_EQ(0u, quorvin.Exit(frame));
    EXPECT_EQ((std::vector<int>{1000, 1001, 1002}), ReadProfile(Profile()).pageIds);
    EXPECT_TRUE(Exists(Options()));
}

TEST_F(QuorvinStart, TheAboutCommandOpensTheAboutBox)
{
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    ::PostMessageW(frame, WM_COMMAND, kAbout, 0);
    HWND about = quorvin.WaitForDialog();
    ASSERT_NE(nullptr, about) << "no About box";
    EXPECT_NE(nullptr, ::GetDlgItem(about, kAboutLinkId)) << "not the About box";
    ::PostMessageW(about, WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 100 && ::IsWindow(about); ++i)
        ::Sleep(50);
    EXPECT_FALSE(::IsWindow(about));
    EXPECT_EQ(0u, quorvin.Exit(frame));
}

TEST_F(QuorvinStart, ADrawingStaysAcrossRestarts)
{
    WriteProfile(Profile(), 2);
    {
        QuorvinProcess quorvin;
        HWND frame = nullptr;
        ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
        // A page added in this run is kept with the drawings read.
        ::SendMessageW(frame, WM_COMMAND, kAddPage, 0);
        EXPECT_EQ(0u, quorvin.Exit(frame));
    }
    StoredProfile first = ReadProfile(Profile());
    ASSERT_EQ(4u, first.pageIds.size());
    EXPECT_EQ(2, first.shapeCounts[1]);
    {
        QuorvinProcess quorvin;
        HWND frame = nullptr;
        ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
        EXPECT_EQ(0u, quorvin.Exit(frame));
    }
    StoredProfile second = ReadProfile(Profile());
    EXPECT_EQ(first.pageIds, second.pageIds);
    EXPECT_EQ(first.shapeCounts, second.shapeCounts);
}

TEST_F(QuorvinStart, ADamagedProfileIsKeptAndTheUserToldOnce)
{
    const std::vector<BYTE> damaged = {5, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0x12, 0x34};
    WriteWholeFile(Profile(), damaged);
    QuorvinProcess quorvin;
    ASSERT_TRUE(quorvin.Start(exe));
    Answer(quorvin, IDOK);
    HWND frame = quorvin.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(nullptr, quorvin.WaitForDialog(500)) << "told twice";
    EXPECT_EQ(damaged, ReadWholeFile(Profile()));

    // The exit asks before it saves the new profile elsewhere; "No" keeps
    // the damaged file as it was.
    ::PostMessageW(frame, WM_COMMAND, kExit, 0);
    Answer(quorvin, IDNO);
    EXPECT_EQ(0u, quorvin.WaitForExit());
    EXPECT_EQ(damaged, ReadWholeFile(Profile()));
}

TEST_F(QuorvinStart, AnUnreadableProfileIsKept)
{
    WriteProfile(Profile(), 1);
    const std::vector<BYTE> before = ReadWholeFile(Profile());
    HANDLE lock = ::CreateFileW(Profile(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    QuorvinProcess quorvin;
    ASSERT_TRUE(quorvin.Start(exe));
    Answer(quorvin, IDOK);
    HWND frame = quorvin.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    ::CloseHandle(lock);
    EXPECT_TRUE(Exists(Profile()));
    ::PostMessageW(frame, WM_COMMAND, kExit, 0);
    Answer(quorvin, IDNO);
    EXPECT_EQ(0u, quorvin.WaitForExit());
    EXPECT_EQ(before, ReadWholeFile(Profile()));
}

TEST_F(QuorvinStart, ASecondStartFindsTheFirstAndEndsWithoutAWindow)
{
    QuorvinProcess first;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(first, exe, frame));

    const DWORD asked = ::GetTickCount();
    DWORD_PTR answer = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(frame, InstanceSearchMessage(), 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 200, &answer));
    EXPECT_EQ(InstanceSearchMessage(), answer);
    EXPECT_LT(::GetTickCount() - asked, 200u);

    QuorvinProcess second;
    ASSERT_TRUE(second.Start(exe));
    bool showedWindow = false;
    DWORD code = STILL_ACTIVE;
    for (int i = 0; i < 400 && code == STILL_ACTIVE; ++i) {
        showedWindow = showedWindow || !second.VisibleWindows().empty();
        code = second.WaitForExit(50);
    }
    EXPECT_EQ(0u, code);
    EXPECT_FALSE(showedWindow);
    EXPECT_TRUE(first.IsRunning());
    EXPECT_EQ(0u, first.Exit(frame));
}

TEST_F(QuorvinStart, ASecondStartWithAFileHandsItToTheFirst)
{
    // A path longer than the 255 characters the hand-over block once held
    // (and within what the system's file calls take).
    CString deep = folder.Path(L"");
    while (deep.GetLength() < 200) {
        deep += L"\\a-folder-with-a-long-name";
        ASSERT_TRUE(::CreateDirectoryW(deep, nullptr));
    }
    CString other = deep + L"\\other";
    while (other.GetLength() < 254)
        other += L"-";
    other += L".qvx";
    ASSERT_GT(other.GetLength(), 255);
    WriteProfile(other, 3, 1);

    QuorvinProcess first;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(first, exe, frame));

    // A file that does not exist is not opened.
    QuorvinProcess missing;
    ASSERT_TRUE(missing.Start(exe, L"\"" + folder.Path(L"missing.qvx") + L"\""));
    EXPECT_EQ(0u, missing.WaitForExit());

    QuorvinProcess second;
    ASSERT_TRUE(second.Start(exe, L"\"" + other + L"\""));
    EXPECT_EQ(0u, second.WaitForExit());
    // The first saved its own profile, then opened the other: a page added
    // now goes to the other file at the exit.
    for (int i = 0; i < 100 && !Exists(Profile()); ++i)
        ::Sleep(50);
    EXPECT_EQ((std::vector<int>{1000, 1001, 1002}), ReadProfile(Profile()).pageIds);
    // The save and the opening are one hand-over: done once the frame's
    // thread is back at its messages.
    ASSERT_TRUE(RoundTrip(frame));
    ::SendMessageW(frame, WM_COMMAND, kAddPage, 0);
    EXPECT_EQ(0u, first.Exit(frame));
    StoredProfile stored = ReadProfile(other);
    ASSERT_EQ(5u, stored.pageIds.size());
    EXPECT_EQ(3, stored.shapeCounts[1]);
    EXPECT_EQ(3u, ReadProfile(Profile()).pageIds.size());
}

// An exit writes the profile when the presenter changed something, and
// leaves the file alone (its bytes and its time) when nothing changed.
TEST_F(QuorvinStart, ExitWritesTheProfileOnlyWhenSomethingChanged)
{
    struct Case
    {
        const char* name;
        std::vector<UINT> commands; // to the frame, in order
        bool colourDialog;          // answered with its OK
        size_t pages;               // stored after the exit
        bool written;
    };
    const Case cases[] = {
        {"nothing", {}, false, 3, false},
        {"a page added", {kAddPage}, false, 4, true},
        {"a page removed", {kNextPage, kNextPage, kRemovePage}, false, 2, true},
        {"a board's background", {kNextPage, kPageBackground}, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfile(Profile(), 2);
        {
            // A time far in the past: a rewrite shows even within one tick.
            HANDLE h = ::CreateFileW(Profile(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, h);
            FILETIME old = {0x12345678, 0x01c00000};
            ::SetFileTime(h, nullptr, nullptr, &old);
            ::CloseHandle(h);
        }
        WIN32_FILE_ATTRIBUTE_DATA before = {};
        ASSERT_TRUE(::GetFileAttributesExW(Profile(), GetFileExInfoStandard, &before));
        const std::vector<BYTE> bytes = ReadWholeFile(Profile());

        QuorvinProcess quorvin;
        HWND frame = nullptr;
        ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
        for (UINT command : c.commands)
            if (c.colourDialog && command == kPageBackground) {
                ::PostMessageW(frame, WM_COMMAND, command, 0);
                Answer(quorvin, IDOK);
            } else if (command == kRemovePage) {
                // Removal asks first.
                ::PostMessageW(frame, WM_COMMAND, command, 0);
                Answer(quorvin, IDYES);
            } else {
                ::SendMessageW(frame, WM_COMMAND, command, 0);
            }
        EXPECT_EQ(0u, quorvin.Exit(frame));

        WIN32_FILE_ATTRIBUTE_DATA after = {};
        ASSERT_TRUE(::GetFileAttributesExW(Profile(), GetFileExInfoStandard, &after));
        const bool rewritten = bytes != ReadWholeFile(Profile()) ||
                               ::CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime) != 0;
        EXPECT_EQ(c.written, rewritten);
        StoredProfile stored = ReadProfile(Profile());
        EXPECT_EQ(c.pages, stored.pageIds.size());
        ASSERT_GE(stored.shapeCounts.size(), 2u);
        EXPECT_EQ(2, stored.shapeCounts[1]) << "the drawings read are kept";
        EXPECT_TRUE(Exists(Options())) << "the options are written at every exit";
        ::DeleteFileW(Options());
    }
}

TEST_F(QuorvinStart, TheShutDownQuerySavesWithoutAsking)
{
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    ::SendMessageW(frame, WM_COMMAND, kAddPage, 0);
    EXPECT_TRUE(::SendMessageW(frame, WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(4u, ReadProfile(Profile()).pageIds.size());
    EXPECT_TRUE(Exists(Options()));
    EXPECT_EQ(0u, quorvin.Exit(frame));
}

TEST_F(QuorvinStart, ClosingTheFrameLeavesDrawingButKeepsTheProgram)
{
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    ::SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ((DWORD)STILL_ACTIVE, quorvin.WaitForExit(500));
    EXPECT_TRUE(::IsWindow(frame));
    EXPECT_FALSE(::IsWindowVisible(frame));
    EXPECT_FALSE(Exists(Options())) << "options are written only at the exit";
    EXPECT_EQ(0u, quorvin.Exit(frame));
}

TEST_F(QuorvinStart, PageCommandsWorkOnTheBoardsOnly)
{
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    HWND combo = ::GetDlgItem(frame, kPageCombo);
    ASSERT_NE(nullptr, combo);

    ::SendMessageW(frame, WM_COMMAND, kNextPage, 0); // 1000 -> 1001
    ::PostMessageW(frame, WM_COMMAND, kRemovePage, 0);
    Answer(quorvin, IDYES);
    // 1002 is current: the second page of the list, the combo's first entry.
    EXPECT_EQ(1, ::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, ::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    wchar_t text[16] = {};
    ::SendMessageW(combo, CB_GETLBTEXT, 0, (LPARAM)text);
    EXPECT_STREQ(L"1", text);
    // With the screen page and one board left, removal is refused.
    ::SendMessageW(frame, WM_COMMAND, kRemovePage, 0);
    ::SendMessageW(frame, WM_COMMAND, kAddPage, 0);
    EXPECT_EQ(2, ::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(1, ::SendMessageW(combo, CB_GETCURSEL, 0, 0));

    EXPECT_EQ(0u, quorvin.Exit(frame));
    StoredProfile stored = ReadProfile(Profile());
    ASSERT_EQ(3u, stored.pageIds.size());
    EXPECT_EQ(1000, stored.pageIds[0]);
    EXPECT_EQ(1002, stored.pageIds[1]);
}

TEST_F(QuorvinStart, ThreadMessagesWithAnyRectangleKeepItRunning)
{
    WriteProfile(Profile(), 1);
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    ::PostThreadMessageW(quorvin.MainThreadId(), 0x401, 0, 0);
    for (UINT message = 0x402; message <= 0x405; ++message)
        ::PostThreadMessageW(quorvin.MainThreadId(), message, 0xFFFFFFFF, 0xFFFF0000);
    DWORD_PTR answer = 0;
    EXPECT_TRUE(::SendMessageTimeoutW(frame, InstanceSearchMessage(), 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(0u, quorvin.Exit(frame));
    EXPECT_EQ(1, ReadProfile(Profile()).shapeCounts[1]);
}

TEST_F(QuorvinStart, AStartThatCannotOpenItsFileEndsWithoutWritingOptions)
{
    QuorvinProcess quorvin;
    ASSERT_TRUE(quorvin.Start(exe, L"\"" + folder.Path(L"missing.qvx") + L"\""));
    EXPECT_EQ(0u, quorvin.WaitForExit());
    EXPECT_FALSE(Exists(Options()));
    EXPECT_FALSE(Exists(Profile()));
}

namespace {

BOOL CALLBACK FindMenuWindow(HWND hwnd, LPARAM lp)
{
    std::pair<DWORD, HWND>* search = reinterpret_cast<std::pair<DWORD, HWND>*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[16] = {};
    ::GetClassNameW(hwnd, cls, 16);
    if (pid == search->first && wcscmp(cls, L"#32768") == 0 && ::IsWindowVisible(hwnd)) {
        search->second = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForPopupMenu(DWORD pid, int tries = 100)
{
    std::pair<DWORD, HWND> search(pid, nullptr);
    for (int i = 0; i < tries && !search.second; ++i) {
        ::EnumWindows(FindMenuWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.second)
            ::Sleep(50);
    }
    return search.second;
}

} // namespace

TEST_F(QuorvinStart, TheTraysRightButtonOpensItsMenu)
{
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    // Another icon's message is not ours.
    ::PostMessageW(frame, 1134, 113, WM_RBUTTONUP);
    EXPECT_EQ(nullptr, WaitForPopupMenu(quorvin.Pid(), 10));
    ::PostMessageW(frame, 1134, 112, WM_RBUTTONUP);
    HWND menu = WaitForPopupMenu(quorvin.Pid());
    ASSERT_NE(nullptr, menu) << "no tray menu";
    ::PostMessageW(frame, WM_CANCELMODE, 0, 0);
    for (int i = 0; i < 100 && ::IsWindowVisible(menu); ++i)
        ::Sleep(50);
    EXPECT_FALSE(::IsWindowVisible(menu));
    EXPECT_EQ(0u, quorvin.Exit(frame));
}
