// The real Quorvin wires its parts as it starts. No run of any program test
// calls a link that has no part behind it: the log the runs wrote is checked
// once all tests have run. A part left out on purpose makes a command that
// needs it fail with a line in the log, naming the link and the call,
// instead of doing nothing as if it had worked.
#include "QuorvinProcess.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const UINT kPenTool = 32778;
const char kUnwired[] = "no part is wired to the link";

// The whiteboard's log files, one after the other: they lie in "\Log" at the
// root of the drive the program starts on (the scratch folders' drive),
// named by the day.
std::string LogText()
{
    wchar_t temp[MAX_PATH] = {};
    if (::GetTempPathW(MAX_PATH, temp) < 3)
        return std::string();
    const CString folder = CString(temp).Left(3) + L"Log\\";
    std::string text;
    WIN32_FIND_DATAW found = {};
    HANDLE find = ::FindFirstFileW(folder + L"Skelvin_*.log", &found);
    if (find == INVALID_HANDLE_VALUE)
        return text;
    do {
        HANDLE file = ::CreateFileW(folder + found.cFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        char buffer[4096];
        DWORD read = 0;
        while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            text.append(buffer, read);
        ::CloseHandle(file);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    return text;
}

// The stretches of the log that runs with a part left out wrote.
std::vector<std::pair<size_t, size_t>> s_leftOut;

// Every line about a link without its part that the program tests' runs
// wrote, outside the runs that left a part out on purpose.
class NoUnwiredCalls : public ::testing::Environment
{
public:
    void SetUp() override { m_start = LogText().size(); }
    void TearDown() override
    {
        const std::string log = LogText();
        std::string unwired;
        for (size_t at = log.find(kUnwired, m_start); at != std::string::npos; at = log.find(kUnwired, at + 1)) {
            bool expected = false;
            for (const auto& range : s_leftOut)
                expected = expected || (at >= range.first && at < range.second);
            if (expected)
                continue;
            const size_t begin = log.rfind('\n', at);
            const size_t end = log.find('\n', at);
            unwired += log.substr(begin == std::string::npos ? 0 : begin + 1,
                                  (end == std::string::npos ? log.size() : end) - (begin == std::string::npos ? 0 : begin + 1));
            unwired += '\n';
        }
        EXPECT_TRUE(unwired.empty()) << "calls on links without their part:\n" << unwired;
    }

private:
    size_t m_start = 0;
};

::testing::Environment* const s_noUnwiredCalls = ::testing::AddGlobalTestEnvironment(new NoUnwiredCalls);

// Sets a variable of this process's environment, which a program started
// meanwhile inherits, for the life of the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment(LPCWSTR name, LPCWSTR value) : m_name(name) { ::SetEnvironmentVariableW(name, value); }
    ~ScopedEnvironment() { ::SetEnvironmentVariableW(m_name, nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    LPCWSTR m_name;
};

} // namespace

TEST(QuorvinWiring, AToolPickedWithTheToolsControllerLeftOutFailsWithALogLine)
{
    ScratchFolder folder;
    const CString exe = QuorvinProcess::InstallIn(folder.Path(L""));
    const size_t before = LogText().size();
    QuorvinProcess quorvin;
    {
        ScopedEnvironment leaveOut(L"QUORVIN_LEAVE_UNWIRED", L"tools");
        ASSERT_TRUE(quorvin.Start(exe));
    }
    HWND frame = quorvin.WaitForFrame();
    HWND bar = frame ? quorvin.WaitForDrawToolBar() : nullptr;
    if (frame && bar) {
        ::PostMessageW(bar, WM_COMMAND, kPenTool, 0);
        EXPECT_TRUE(WaitUntil([&] {
            return LogText().find("[Call Fail]ToolsLink::bDraw=", before) != std::string::npos;
        })) << "no log line for the pick";
        // Nothing pretended to work: no drawing window came up.
        EXPECT_TRUE(RoundTrip(frame));
        EXPECT_FALSE(::IsWindowVisible(frame));
        EXPECT_EQ(0u, quorvin.Exit(frame));
    }
    s_leftOut.emplace_back(before, LogText().size());
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, bar);
}
