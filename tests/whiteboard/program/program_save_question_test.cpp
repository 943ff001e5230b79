// The real Quorvin with a new, unsaved profile while "Default.qvx" holds
// another one: New, Exit and the system's log-off ask whether to save, and a
// save the user begins and then cancels keeps the drawings where they are.
#include "StartedQuorvin.h"
#include "SavedStrokes.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <future>

namespace {

const UINT kFileNew = 57600;
const UINT kAddPage = 41067;
const UINT kAppExit = 57665;
const UINT kRecentFile = 57616;
const int kPageCombo = 34142;
// The file name box of the system's Save As dialog.
const int kFileNameBox = 0x47C;

// The next box of the program once the one before has gone.
HWND NextBox(const QuorvinProcess& quorvin, HWND before)
{
    if (before && !WaitUntil([&] { return !::IsWindow(before); }))
        return nullptr;
    return quorvin.WaitForDialog(10000);
}

void Answer(HWND box, UINT id)
{
    ::PostMessageW(box, WM_COMMAND, id, 0);
}

// The question about the new profile, answered.
HWND AnswerSaveQuestion(const QuorvinProcess& quorvin, UINT id)
{
    HWND box = NextBox(quorvin, nullptr);
    if (box == nullptr || WindowText(box) != L"Quorvin Pro")
        return nullptr;
    Answer(box, id);
    return box;
}

// The Save As dialog that follows a Yes: a name and Save, or Cancel when
// the name is empty.
bool AnswerSaveAs(const QuorvinProcess& quorvin, HWND question, const CString& path)
{
    HWND dialog = NextBox(quorvin, question);
    if (dialog == nullptr || WindowText(dialog) != L"Save As")
        return false;
    if (path.IsEmpty()) {
        Answer(dialog, IDCANCEL);
    } else {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(::GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0, (LPARAM)(LPCWSTR)path,
                              SMTO_ABORTIFHUNG, 5000, &result);
        Answer(dialog, IDOK);
    }
    return WaitUntil([&] { return !::IsWindow(dialog); });
}

LRESULT ComboCount(HWND frame)
{
    return ::SendMessageW(::GetDlgItem(frame, kPageCombo), CB_GETCOUNT, 0, 0);
}

// The pen armed with its key, and one stroke across the board; true once
// the view has taken it.
bool DrawStroke(HWND view)
{
    ::PostMessageW(view, WM_KEYDOWN, 'P', 1);
    ::PostMessageW(view, WM_KEYUP, 'P', 0xC0000001);
    return PostStroke(view, 300, 500, 300);
}

// A started program showing its board; null when it does not come up.
HWND StartOnBoard(QuorvinProcess& quorvin, const CString& exe, HWND& view)
{
    HWND frame = quorvin.Start(exe) ? quorvin.WaitForFrame() : nullptr;
    view = frame ? QuorvinProcess::ShowBoard(frame) : nullptr;
    return view ? frame : nullptr;
}

// New on a profile that "Default.qvx" does not hold yet: written there
// unasked, then replaced by a new profile.
bool NewAfterFirstProfile(HWND frame, const CString& profile)
{
    ::PostMessageW(frame, WM_COMMAND, kFileNew, 0);
    return WaitUntil([&] { return ::GetFileAttributesW(profile) != INVALID_FILE_ATTRIBUTES; });
}

// A started program showing the board of a new, untitled profile with one
// stroke, while "Default.qvx" holds the first profile.
HWND StartWithUnsavedProfile(QuorvinProcess& quorvin, const CString& exe, const CString& profile, HWND& view)
{
    HWND frame = StartOnBoard(quorvin, exe, view);
    if (frame == nullptr || !NewAfterFirstProfile(frame, profile) || !RoundTrip(frame) || !DrawStroke(view))
        return nullptr;
    return frame;
}

class QuorvinSaveQuestion : public InstalledQuorvin
{
protected:
    // The board on show and a third board added, then New: "Default.qvx"
    // holds the three boards, and the combo lists the new profile's two.
    // Null when the program does not get there.
    HWND RenewedBoard(HWND& view)
    {
        HWND frame = StartOnBoard(quorvin, exe, view);
        if (frame == nullptr)
            return nullptr;
        ::PostMessageW(frame, WM_COMMAND, kAddPage, 0);
        if (!WaitUntil([&] { return ComboCount(frame) == 3; }) || !NewAfterFirstProfile(frame, Profile()))
            return nullptr;
        EXPECT_TRUE(WaitUntil([&] { return ComboCount(frame) == 2; }, 3000))
            << ComboCount(frame) << " pages listed after New";
        return frame;
    }

    QuorvinProcess quorvin;
};

} // namespace

TEST_F(QuorvinSaveQuestion, NewAndExitKeepTheDrawingsWhenTheSaveIsCancelled)
{
    // New while the board shows: the combo lists the new profile's two
    // boards, not the three of the one before.
    HWND view = nullptr;
    HWND frame = RenewedBoard(view);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(RoundTrip(frame));
    ASSERT_TRUE(DrawStroke(view)) << "the view took no stroke";

    // New, Yes, then Cancel in the Save As dialog: nothing replaced.
    ::PostMessageW(frame, WM_COMMAND, kFileNew, 0);
    HWND question = AnswerSaveQuestion(quorvin, IDYES);
    ASSERT_NE(nullptr, question) << "New did not ask";
    ASSERT_TRUE(AnswerSaveAs(quorvin, question, CString()));

    // Exit, Yes, Cancel: the program stays.
    ::PostMessageW(frame, WM_COMMAND, kAppExit, 0);
    question = AnswerSaveQuestion(quorvin, IDYES);
    ASSERT_NE(nullptr, question) << "Exit did not ask";
    ASSERT_TRUE(AnswerSaveAs(quorvin, question, CString()));
    EXPECT_EQ(STILL_ACTIVE, quorvin.WaitForExit(1500)) << "the program ended with its drawings unsaved";
    ASSERT_TRUE(quorvin.IsRunning());

    // Exit, Yes and a name: the stroke drawn before the cancelled New is
    // what is saved.
    const CString kept = folder.Path(L"kept.qvx");
    ::PostMessageW(frame, WM_COMMAND, kAppExit, 0);
    question = AnswerSaveQuestion(quorvin, IDYES);
    ASSERT_NE(nullptr, question);
    ASSERT_TRUE(AnswerSaveAs(quorvin, question, kept));
    EXPECT_EQ(0u, quorvin.WaitForExit());
    EXPECT_EQ(1, StrokesOnPage(kept, 1001)) << "the drawing was lost";
}

TEST_F(QuorvinSaveQuestion, AProfileHandedOverByASecondStartListsItsOwnPages)
{
    HWND view = nullptr;
    HWND frame = RenewedBoard(view);
    ASSERT_NE(nullptr, frame);
    const CString profile = Profile();
    // Two more boards here, so that the count tells the profiles apart.
    ::PostMessageW(frame, WM_COMMAND, kAddPage, 0);
    ::PostMessageW(frame, WM_COMMAND, kAddPage, 0);
    ASSERT_TRUE(WaitUntil([&] { return ComboCount(frame) == 4; }));

    QuorvinProcess second;
    ASSERT_TRUE(second.Start(exe, L"\"" + profile + L"\""));
    EXPECT_EQ(0u, second.WaitForExit());
    // The new profile may be kept first; not this time.
    ASSERT_NE(nullptr, AnswerSaveQuestion(quorvin, IDNO)) << "the handed-over open did not ask";
    EXPECT_TRUE(WaitUntil([&] { return ComboCount(frame) == 3; }, 5000)) << ComboCount(frame) << " pages listed";
    EXPECT_EQ(0u, quorvin.Exit(frame));
}

TEST_F(QuorvinSaveQuestion, LogOffOffersTheUnsavedDrawingsForSaving)
{
    HWND view = nullptr;
    HWND frame = StartWithUnsavedProfile(quorvin, exe, Profile(), view);
    ASSERT_NE(nullptr, frame);

    const struct
    {
        const wchar_t* name; // empty: the Save As dialog is cancelled
        LRESULT answer;      // whether the session may end
    } cases[] = {
        {L"", FALSE},
        {L"logoff.qvx", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto query = std::async(std::launch::async, [frame] {
            DWORD_PTR result = 0;
            if (!::SendMessageTimeoutW(frame, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000, &result))
                return (LRESULT)-1;
            return (LRESULT)result;
        });
        HWND question = AnswerSaveQuestion(quorvin, IDYES);
        EXPECT_NE(nullptr, question) << "the log-off did not ask";
        if (question) {
            EXPECT_TRUE(AnswerSaveAs(quorvin, question, *c.name ? folder.Path(c.name) : CString()));
        }
        EXPECT_EQ(c.answer, query.get());
    }
    EXPECT_EQ(1, StrokesOnPage(folder.Path(L"logoff.qvx"), 1001)) << "the drawing was not saved at log-off";
    EXPECT_EQ(0u, quorvin.Exit(frame));
}

TEST_F(QuorvinSaveQuestion, ARecentFileAsksFirstAndACancelledSaveKeepsTheDrawings)
{
    HWND view = nullptr;
    HWND frame = StartOnBoard(quorvin, exe, view);
    ASSERT_NE(nullptr, frame) << "no board shown";
    const CString profile = Profile();
    ASSERT_TRUE(NewAfterFirstProfile(frame, profile));
    // A second start hands "Default.qvx" over: the first recent file.
    QuorvinProcess second;
    ASSERT_TRUE(second.Start(exe, L"\"" + profile + L"\""));
    EXPECT_EQ(0u, second.WaitForExit());
    HWND box = AnswerSaveQuestion(quorvin, IDNO);
    ASSERT_NE(nullptr, box);
    // The file is open once the frame is done with the hand-over that asked.
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    ASSERT_TRUE(RoundTrip(frame));
    // A new profile again, drawn on.
    ::PostMessageW(frame, WM_COMMAND, kFileNew, 0);
    ASSERT_TRUE(DrawStroke(view)) << "the view took no stroke";

    ::PostMessageW(frame, WM_COMMAND, kRecentFile, 0);
    HWND question = AnswerSaveQuestion(quorvin, IDYES);
    ASSERT_NE(nullptr, question) << "the recent file did not ask";
    ASSERT_TRUE(AnswerSaveAs(quorvin, question, CString()));

    const CString kept = folder.Path(L"kept.qvx");
    ::PostMessageW(frame, WM_COMMAND, kAppExit, 0);
    question = AnswerSaveQuestion(quorvin, IDYES);
    ASSERT_NE(nullptr, question) << "the recent file replaced the new profile";
    ASSERT_TRUE(AnswerSaveAs(quorvin, question, kept));
    EXPECT_EQ(0u, quorvin.WaitForExit());
    EXPECT_EQ(1, StrokesOnPage(kept, 1001)) << "the drawing was lost";
}
