// One run of the real Quorvin program from a scratch folder: the program
// keeps its options and "Default.qvx" beside itself, so each test gets a
// copy of the executable in a folder of its own.
#pragma once

#include "UnixCommand.h"
#include "framework/String.h"

#include <windows.h>

#include <string>
#include <vector>

class QuorvinProcess
{
public:
    // Copies the built program into folder (once per folder).
    static CString InstallIn(const CString& folder);
    // Copies what the build puts beside the program into folder: the
    // gallery and the tool-box pages of its data folder.
    static void InstallContentIn(const CString& folder);

    QuorvinProcess() = default;
    ~QuorvinProcess(); // ends a program still running
    QuorvinProcess(const QuorvinProcess&) = delete;
    QuorvinProcess& operator=(const QuorvinProcess&) = delete;

    // Starts exe with the arguments (may be empty).
    bool Start(const CString& exe, const CString& args = CString());
    // The running instance's frame: the window of this process that answers
    // the instance search. Null after timeoutMs.
    HWND WaitForFrame(DWORD timeoutMs = 20000);
    // The exit code, or STILL_ACTIVE after timeoutMs.
    DWORD WaitForExit(DWORD timeoutMs = 20000);
    bool IsRunning() const;
    // A message box (dialog) of this process, null when none shows within
    // timeoutMs.
    HWND WaitForDialog(DWORD timeoutMs = 10000) const;
    // The floating drawing tool bar (the window holding the colour bar),
    // null when none shows within timeoutMs.
    HWND WaitForDrawToolBar(DWORD timeoutMs = 10000) const;
    // Asks the frame for the whiteboard and answers its page view once it
    // shows, or null.
    static HWND ShowBoard(HWND frame, DWORD timeoutMs = 10000);
    // The frame's page view while the frame and the view show, else null.
    static HWND ShownView(HWND frame);
    // Screen drawing from the frame's command; the box that explains, at the
    // first drawing, how to leave it is closed (its rectangle kept in
    // tipAt). False when the drawing does not show or the box stays.
    bool EnterScreenDrawing(HWND frame, RECT* tipAt = nullptr) const;
    static const int kColourBarId = 1218;
    // Asks the frame to save and waits until the profile is written anew:
    // the old one goes first, so a file there is the new save. False when
    // none comes within timeoutMs.
    static bool SaveProfile(HWND frame, const CString& profile, DWORD timeoutMs = 10000);
    // The program's tip balloon once it shows, null when none shows within
    // timeoutMs.
    HWND WaitForTipBalloon(DWORD timeoutMs) const;
    // Every top-level window of the process that is visible.
    std::vector<HWND> VisibleWindows() const;
    // The desk bar: the one captionless, sizable top-level dialog.
    static bool IsDeskBar(HWND hwnd);
    // The shapes-and-gallery bar, by its caption in the built-in language.
    static bool IsShapesBar(HWND hwnd);
    // Once a drag has shown its effect: true when no window of the program
    // holds the mouse any more, that is the button's release has reached it
    // and a save, an exit or the next click finds the drag finished.
    bool WaitForDragEnd(DWORD timeoutMs = 10000) const;
    DWORD Pid() const { return m_pi.dwProcessId; }
    DWORD MainThreadId() const { return m_pi.dwThreadId; }
    // Posts the Exit command to the frame and waits for the end.
    DWORD Exit(HWND frame);

private:
    PROCESS_INFORMATION m_pi = {};
};

// The search message the running instance answers.
UINT InstanceSearchMessage();
// A window's text, and the static texts of a message box joined.
CString WindowText(HWND hwnd);
CString BoxText(HWND box);
// Windows path of a path the build gives in Unix form.
CString WindowsPath(const char* unixPath);

// The ids of the running processes of that executable name ("Tessalex.exe").
std::vector<DWORD> ProcessesNamed(const wchar_t* exeName);

// Quorvin's pointer pane starts Tessalex through COM, and Tessalex ends when
// its last client lets go. A Quorvin killed outright never lets go, and
// nothing tells the server (COM here does not ping clients): it keeps
// running with its hot keys and class objects, which later tests and
// benchmarks of the run then find taken. A server whose client let go ends
// by itself within a moment; one still there after that is asked to close
// the way a user's "Tessalex /u" asks it, so that it withdraws its class
// objects (a server killed outright would leave them registered, and the
// next client's start would fail). Does nothing while a Quorvin runs.
void EndTessalexLeftBehind();
// Registers the built Tessalex as the prefix's pointer server, as an
// installation does: a test that needs Quorvin to reach Tessalex must not
// depend on which test, or which other build sharing the prefix, registered
// one last. FALSE when it did not register.
bool RegisterBuiltTessalex();
// A straight stroke from (x0, y) to (x1, y) in the view's client
// coordinates, dragged with the messages the mouse posts the view (with
// wobble, every other step a pixel lower, as a hand draws). True once the
// view has taken the whole stroke: it held the mouse for the drag, has let
// go and has finished the release.
bool PostStroke(HWND view, int x0, int x1, int y, bool wobble = false);
// True once the window's thread is back at its message loop: what it was
// handling when asked has ended. Messages posted to it and still queued may
// come later. False when it does not come back within timeoutMs.
bool RoundTrip(HWND window, DWORD timeoutMs = 10000);

// True once test() holds, false when it still fails after timeoutMs. The
// time-out counts the clock, not the rounds: a test that takes a screenshot
// costs far more than the pause between two.
template <class Test> bool WaitUntil(Test test, DWORD timeoutMs = 10000)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < timeoutMs) {
        if (test())
            return true;
        ::Sleep(50);
    }
    return test();
}
