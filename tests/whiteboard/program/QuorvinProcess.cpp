/*
 * Runs the built program as a separate process, finds its windows from outside and drives it with
 * commands and mouse messages. Start fills in the process data that the window searches and waits
 * rely on, so it comes before them. The searches mostly go through one enumeration filtered by
 * process id, and the waits poll until a window, file or state shows or time runs out. Commands
 * are posted, so the caller is not held up while the program works, and success is judged by what
 * can be seen afterwards. The destructor ends a program still running, then sees to a Tessalex
 * left behind.
 */
#include "QuorvinProcess.h"

#include <tlhelp32.h>

#include <cstdio>
#include <vector>

// Compares names without regard to case. A failed snapshot gives an empty list, the same as no
// such process.
std::vector<DWORD> ProcessesNamed(const wchar_t* exeName)
{
    std::vector<DWORD> found;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    // The size has to be set before the first call, or that call fails.
    PROCESSENTRY32W entry = {sizeof entry};
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, exeName) == 0)
            found.push_back(entry.th32ProcessID);
    ::CloseHandle(snapshot);
    return found;
}

namespace {

bool WaitNoProcessNamed(const wchar_t* exeName, DWORD timeoutMs)
{
    return WaitUntil([&] { return ProcessesNamed(exeName).empty(); }, timeoutMs);
}

// Runs the built Tessalex (beside the built Quorvin) with the argument and
// waits up to ten seconds for it to end; its exit code, or -1 when it did
// not start or end.
int RunBuiltTessalex(const wchar_t* argument)
{
    const CString quorvin = WindowsPath(QUORVIN_EXE);
    CString line = L"\"" + quorvin.Left(quorvin.ReverseFind(L'\\')) + L"\\Tessalex.exe\" " + argument;
    // CreateProcessW may write into its command line, so it gets a writable copy; the + 1 takes
    // the terminating zero along.
    std::vector<wchar_t> buffer((LPCWSTR)line, (LPCWSTR)line + line.GetLength() + 1);
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    // A busy Wine sometimes refuses a start before the program runs (error
    // 1359); such a start is made again, what the program does never is.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            break;
        if (::GetLastError() != ERROR_INTERNAL_ERROR)
            return -1;
    }
    // Reached without a process when all three starts were refused with that error; other errors
    // returned in the loop.
    if (!pi.hProcess)
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    // A run that takes longer than ten seconds is reported as -1 but not ended; only the handles
    // are closed.
    if (::WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0 || !::GetExitCodeProcess(pi.hProcess, &code))
        code = static_cast<DWORD>(-1);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

} // namespace

// Leaves Tessalex alone while any Quorvin runs. Otherwise it gets five seconds to end by itself,
// then is run again with /u and gets up to ten more after that run. A failure is only printed, so
// it fails no caller by itself.
void EndTessalexLeftBehind()
{
    if (!ProcessesNamed(L"Quorvin.exe").empty() || WaitNoProcessNamed(L"Tessalex.exe", 5000))
        return;
    std::fprintf(stderr, "Tessalex was left running: asking it to close\n");
    RunBuiltTessalex(L"/u");
    if (!WaitNoProcessNamed(L"Tessalex.exe", 10000))
        std::fprintf(stderr, "Tessalex did not close when asked\n");
}

// A run that did not start or end gives -1 and so counts as failed too.
bool RegisterBuiltTessalex()
{
    return RunBuiltTessalex(L"/RegServer") == 0;
}

namespace {

// Passed through EnumWindows as its parameter. With dialogs set, visible is not looked at, since
// dialogs must show anyway.
struct Search
{
    DWORD pid;
    bool dialogs;
    bool visible;
    std::vector<HWND> found;
};

// Returns TRUE for skipped windows too, because FALSE would stop the enumeration.
BOOL CALLBACK Collect(HWND hwnd, LPARAM lp)
{
    Search* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid)
        return TRUE;
    if (s->dialogs) {
        // A longer class name is cut to 15 characters and still cannot equal the six of the dialog
        // class.
        wchar_t cls[16] = {};
        ::GetClassNameW(hwnd, cls, 16);
        if (wcscmp(cls, L"#32770") != 0 || !::IsWindowVisible(hwnd))
            return TRUE;
        // The desk bar and the floating drawing tool bar are dialogs too,
        // but no boxes that wait for an answer. The drawing tool bar is
        // known by its colour bar: while it registers at its edge it has a
        // taskbar button for a moment.
        if (QuorvinProcess::IsDeskBar(hwnd) || (::GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) ||
            ::GetDlgItem(hwnd, QuorvinProcess::kColourBarId) != nullptr)
            return TRUE;
    } else if (s->visible && !::IsWindowVisible(hwnd)) {
        return TRUE;
    }
    s->found.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> WindowsOf(DWORD pid, bool dialogs, bool visible)
{
    // EnumWindows returns only after its last callback, so a local can collect the results.
    Search s = {pid, dialogs, visible, {}};
    ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

} // namespace

CString WindowText(HWND hwnd)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(hwnd, text, 512);
    return text;
}

// Joins the labels among the direct children with nothing between them: "One" and "Two" give
// "OneTwo".
CString BoxText(HWND box)
{
    CString text;
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        ::GetClassNameW(child, cls, 16);
        if (_wcsicmp(cls, L"Static") == 0)
            text += WindowText(child);
    }
    return text;
}

// Processes that register the same string get the same number, but it is known only at run time.
// The static asks for it once.
UINT InstanceSearchMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"SKELVINFIND-46E5F037-5C31-4fbf-8265-2F0AA7A4A547");
    return message;
}

// Wine shows the Unix root as drive Z:, so /a/b becomes Z:\a\b. Characters are widened one by one,
// so only ASCII paths come through unchanged.
CString WindowsPath(const char* unixPath)
{
    CString path = L"Z:";
    for (const char* p = unixPath; *p; ++p)
        path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

// WM_NULL does nothing, so an answer only shows that the window's thread handles messages. Sent
// messages overtake posted ones, so it does not prove that those were handled.
bool RoundTrip(HWND window, DWORD timeoutMs)
{
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &answer) != 0;
}

namespace {

// GetCapture sees only the calling thread's capture, hence the query by thread. A failed query
// looks like no capture.
HWND CaptureOf(HWND window)
{
    GUITHREADINFO info = {sizeof(info)};
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndCapture : nullptr;
}

} // namespace

bool PostStroke(HWND view, int x0, int x1, int y, bool wobble)
{
    // The view holds the mouse from the button's press to its release:
    // posted messages arrive in order, so once it lets go every move before
    // the release has been drawn.
    ::PostMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(x0, y));
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
    // Without seeing the capture taken first, the last wait could succeed before the press was
    // even handled.
    if (!WaitUntil([&] { return CaptureOf(view) == view; }))
        return false;
    // From 100 to 125 the moves go to 100, 110 and 120, and the release to 125. With wobble their
    // heights are y, y + 1 and y, so the points do not lie on one line.
    for (int x = x0; x <= x1; x += 10)
        ::PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, wobble ? y + (x - x0) / 10 % 2 : y));
    ::PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(x1, y));
    return WaitUntil([&] { return CaptureOf(view) != view; }) && RoundTrip(view);
}

// Overwrites an earlier copy, and returns the path whether or not the copy worked.
CString QuorvinProcess::InstallIn(const CString& folder)
{
    CString exe = folder + L"\\Quorvin.exe";
    ::CopyFileW(WindowsPath(QUORVIN_EXE), exe, FALSE);
    return exe;
}

namespace {

// Creates just the last folder of the target path, so its parent must exist. A missing source
// leaves an empty target folder.
void CopyFolder(const CString& from, const CString& to)
{
    ::CreateDirectoryW(to, nullptr);
    WIN32_FIND_DATAW fd;
    HANDLE h = ::FindFirstFileW(from + L"\\*", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        const CString name = fd.cFileName;
        // Following these two entries would copy the folder into itself without end.
        if (name == L"." || name == L"..")
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyFolder(from + L"\\" + name, to + L"\\" + name);
        else
            ::CopyFileW(from + L"\\" + name, to + L"\\" + name, FALSE);
    } while (::FindNextFileW(h, &fd));
    ::FindClose(h);
}

} // namespace

void QuorvinProcess::InstallContentIn(const CString& folder)
{
    const CString exe = WindowsPath(QUORVIN_EXE);
    const CString built = exe.Left(exe.ReverseFind(L'\\'));
    for (const wchar_t* name : {L"shapes", L"Gallery"})
        CopyFolder(built + L"\\" + name, folder + L"\\" + name);
}

QuorvinProcess::~QuorvinProcess()
{
    if (m_pi.hProcess) {
        // Waits for the end before going on: a Quorvin still listed would make
        // EndTessalexLeftBehind return at once.
        if (IsRunning()) {
            ::TerminateProcess(m_pi.hProcess, 99);
            ::WaitForSingleObject(m_pi.hProcess, 5000);
        }
        ::CloseHandle(m_pi.hThread);
        ::CloseHandle(m_pi.hProcess);
        EndTessalexLeftBehind();
    }
}

bool QuorvinProcess::Start(const CString& exe, const CString& args)
{
    CString line = L"\"" + exe + L"\"";
    if (!args.IsEmpty())
        line += L" " + args;
    std::vector<wchar_t> buffer((LPCWSTR)line, (LPCWSTR)line + line.GetLength() + 1);
    STARTUPINFOW si = {sizeof si};
    // The program starts in its own folder, so exe has to be a path with a folder.
    const int slash = exe.ReverseFind(L'\\');
    const CString folder = exe.Left(slash);
    return ::CreateProcessW(exe, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &m_pi) != FALSE;
}

// Asks hidden windows too and knows the frame by its answer, the search message's own number.
// Gives up early when the process ends. A slow window can hold one question for a second, so the
// wait may overrun its limit.
HWND QuorvinProcess::WaitForFrame(DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    do {
        for (HWND hwnd : WindowsOf(m_pi.dwProcessId, false, false)) {
            DWORD_PTR answer = 0;
            if (::SendMessageTimeoutW(hwnd, InstanceSearchMessage(), 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) &&
                answer == InstanceSearchMessage())
                return hwnd;
        }
        if (!IsRunning())
            return nullptr;
        ::Sleep(50);
    } while (::GetTickCount() - start < timeoutMs);
    return nullptr;
}

// STILL_ACTIVE means the time ran out with the program still running.
DWORD QuorvinProcess::WaitForExit(DWORD timeoutMs)
{
    DWORD code = STILL_ACTIVE;
    if (::WaitForSingleObject(m_pi.hProcess, timeoutMs) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(m_pi.hProcess, &code);
    return code;
}

bool QuorvinProcess::IsRunning() const
{
    return m_pi.hProcess && ::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

// Looks at least once, even with a timeout of zero, because time and process are tested after the
// search.
HWND QuorvinProcess::WaitForDialog(DWORD timeoutMs) const
{
    const DWORD start = ::GetTickCount();
    do {
        std::vector<HWND> found = WindowsOf(m_pi.dwProcessId, true, true);
        if (!found.empty())
            return found.front();
        ::Sleep(50);
    } while (::GetTickCount() - start < timeoutMs && IsRunning());
    return nullptr;
}

std::vector<HWND> QuorvinProcess::VisibleWindows() const
{
    return WindowsOf(m_pi.dwProcessId, false, true);
}

bool QuorvinProcess::IsDeskBar(HWND hwnd)
{
    wchar_t cls[16] = {};
    ::GetClassNameW(hwnd, cls, 16);
    const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
    // WS_CAPTION is made of two style bits, so it is compared as a whole: a window with only a
    // border still counts as having no caption.
    return wcscmp(cls, L"#32770") == 0 && !(style & WS_CHILD) && (style & WS_CAPTION) != WS_CAPTION &&
           (style & WS_THICKFRAME);
}

bool QuorvinProcess::IsShapesBar(HWND hwnd)
{
    wchar_t caption[32] = {};
    ::GetWindowTextW(hwnd, caption, 32);
    return wcscmp(caption, L"Shapes, Gallery") == 0 && !(::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD);
}

HWND QuorvinProcess::WaitForDrawToolBar(DWORD timeoutMs) const
{
    const DWORD start = ::GetTickCount();
    do {
        for (HWND hwnd : WindowsOf(m_pi.dwProcessId, false, true))
            if (::GetDlgItem(hwnd, kColourBarId) != nullptr)
                return hwnd;
        ::Sleep(50);
    } while (::GetTickCount() - start < timeoutMs && IsRunning());
    return nullptr;
}

HWND QuorvinProcess::ShowBoard(HWND frame, DWORD timeoutMs)
{
    const UINT kWhiteboardCommand = 34069;
    const int kViewId = 0xE900;
    ::PostMessageW(frame, WM_COMMAND, kWhiteboardCommand, 0);
    HWND view = nullptr;
    // Looks the view up anew at each try, as it may not exist yet. A view that exists but stays
    // hidden gives null.
    return WaitUntil([&] { return (view = ::GetDlgItem(frame, kViewId)) && ::IsWindowVisible(view); }, timeoutMs)
               ? view
               : nullptr;
}

HWND QuorvinProcess::ShownView(HWND frame)
{
    const int kViewId = 0xE900;
    HWND view = ::GetDlgItem(frame, kViewId);
    return ::IsWindowVisible(frame) && view && ::IsWindowVisible(view) ? view : nullptr;
}

bool QuorvinProcess::EnterScreenDrawing(HWND frame, RECT* tipAt) const
{
    const UINT kScreenDrawCommand = 34055;
    ::PostMessageW(frame, WM_COMMAND, kScreenDrawCommand, 0);
    if (!WaitUntil([&] { return ShownView(frame) != nullptr; }))
        return false;
    // The tip is optional: without one the full five seconds pass and the call still succeeds.
    // tipAt is written only when a tip shows, so the caller should set it beforehand.
    if (HWND tip = WaitForDialog(5000)) {
        if (tipAt)
            ::GetWindowRect(tip, tipAt);
        ::PostMessageW(tip, WM_COMMAND, IDCANCEL, 0);
        if (!WaitUntil([&] { return !::IsWindow(tip) || !::IsWindowVisible(tip); }))
            return false;
    }
    return true;
}

// The old file goes first, so a file found afterwards comes from this save. Its existence is all
// that is awaited, not the end of the writing.
bool QuorvinProcess::SaveProfile(HWND frame, const CString& profile, DWORD timeoutMs)
{
    const UINT kFileSaveCommand = 57603;
    ::DeleteFileW(profile);
    ::PostMessageW(frame, WM_COMMAND, kFileSaveCommand, 0);
    return WaitUntil([&] { return ::GetFileAttributesW(profile) != INVALID_FILE_ATTRIBUTES; }, timeoutMs);
}

HWND QuorvinProcess::WaitForTipBalloon(DWORD timeoutMs) const
{
    const DWORD start = ::GetTickCount();
    do {
        for (const wchar_t* cls : {L"BalloonHelpClassDS", L"BalloonHelpClass"})
            for (HWND hwnd = ::FindWindowExW(nullptr, nullptr, cls, nullptr); hwnd;
                 hwnd = ::FindWindowExW(nullptr, hwnd, cls, nullptr)) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(hwnd, &pid);
                // Other programs may have balloons of the same class, so the owner process
                // decides.
                if (pid == m_pi.dwProcessId && ::IsWindowVisible(hwnd))
                    return hwnd;
            }
        if (!timeoutMs)
            break;
        ::Sleep(50);
    } while (::GetTickCount() - start < timeoutMs && IsRunning());
    return nullptr;
}

// Watches the program's first thread, the one Start recorded. A failed query counts as a drag
// still going on.
bool QuorvinProcess::WaitForDragEnd(DWORD timeoutMs) const
{
    return WaitUntil(
        [&] {
            GUITHREADINFO info = {sizeof(info)};
            return ::GetGUIThreadInfo(m_pi.dwThreadId, &info) && !info.hwndCapture;
        },
        timeoutMs);
}

// Gives the exit code, or STILL_ACTIVE when the program outlasts the wait; it is not forced to end
// here.
DWORD QuorvinProcess::Exit(HWND frame)
{
    ::PostMessageW(frame, WM_COMMAND, 57665, 0);
    return WaitForExit();
}
