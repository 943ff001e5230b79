#include "UnixCommand.h"

#include "MessagePump.h"

#include <cstdio>
#include <vector>

namespace {

// A name under /tmp that no other command of this run, nor of a run beside
// it, uses: Wine numbers processes per prefix, so the counter's reading and
// a sequence number go with the process id.
std::wstring FreshUnixName(const wchar_t* suffix)
{
    static LONG sequence = 0;
    LARGE_INTEGER now = {};
    ::QueryPerformanceCounter(&now);
    wchar_t name[128];
    swprintf(name, 128, L"/tmp/qv-unix-%lu-%llx-%ld%ls", ::GetCurrentProcessId(),
             static_cast<unsigned long long>(now.QuadPart), ::InterlockedIncrement(&sequence), suffix);
    return name;
}

// The same file as Wine's drive Z: shows it.
std::wstring OnDriveZ(const std::wstring& unixPath)
{
    std::wstring path = L"Z:" + unixPath;
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

bool WriteScript(const std::wstring& path, const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::vector<char> bytes(size > 0 ? size : 0);
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                              nullptr);
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool whole = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    ::CloseHandle(file);
    return whole;
}

// Hands the script to the Unix side; start returns as soon as it has, with
// status 0. Under load Wine now and then ends such a start at once with
// status 1, and the script may or may not have been started: the caller
// cannot tell, so it starts again and lets the script's own lock decide.
bool StartScript(const std::wstring& script)
{
    std::wstring line = L"C:\\windows\\system32\\start.exe /unix /bin/sh " + script;
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return false;
    DWORD code = 1;
    WaitFor([&] { return ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0; }, kUnixCommandTimeoutMs);
    const bool started = ::GetExitCodeProcess(pi.hProcess, &code) && code == 0;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return started;
}

const int kStartAttempts = 3;
// How long a script that Wine did start, though its start said otherwise,
// may take to show up on a loaded machine.
const DWORD kScriptShowsUpMs = 5000;

} // namespace

int RunUnixCommand(const std::wstring& commandLine, DWORD timeoutMs)
{
    const std::wstring script = FreshUnixName(L".sh");
    const std::wstring status = FreshUnixName(L".status");
    const std::wstring lock = status + L".lock";
    // Only the first copy of the script that takes the lock runs the command,
    // so a start made again after a doubtful one never gives the input twice.
    // The command runs in a subshell, so that an exit in it still leaves the
    // status to be written. The status is written beside its final name and
    // renamed there: the file this side waits for is whole when it appears.
    const std::wstring text = L"mkdir " + lock + L" 2>/dev/null || exit 0\n(\n" + commandLine + L"\n)\necho $? > " +
                              status + L".part && mv -f " + status + L".part " + status + L"\n";
    if (!WriteScript(OnDriveZ(script), text))
        return -1;
    bool started = false;
    for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt)
        started = StartScript(script);
    // Even when every start looked failed, one of them may have run the
    // script: its lock shows it did, and then its status decides.
    const std::wstring lockOnZ = OnDriveZ(lock);
    const bool running =
        started || WaitFor([&] { return ::GetFileAttributesW(lockOnZ.c_str()) != INVALID_FILE_ATTRIBUTES; },
                           kScriptShowsUpMs);
    int exitStatus = -1;
    const std::wstring marker = OnDriveZ(status);
    if (running && WaitFor([&] { return ::GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeoutMs)) {
        if (FILE* f = _wfopen(marker.c_str(), L"r")) {
            if (fscanf(f, "%d", &exitStatus) != 1)
                exitStatus = -1;
            fclose(f);
        }
        ::DeleteFileW(marker.c_str());
    }
    // The script goes first: a copy of it that Wine starts late finds nothing
    // to run, and the lock can go.
    ::DeleteFileW(OnDriveZ(script).c_str());
    ::RemoveDirectoryW(lockOnZ.c_str());
    return exitStatus;
}

bool HaveXdotool()
{
    return ::GetFileAttributesW(L"Z:\\usr\\bin\\xdotool") != INVALID_FILE_ATTRIBUTES;
}

bool Xdotool(const std::wstring& arguments)
{
    return RunUnixCommand(L"/usr/bin/xdotool " + arguments) == 0;
}
