// Named shared memory: one process writes, another reads, and a write never
// goes past the end of the block.
#include "foundation/FileMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring UniqueName(LPCWSTR what)
{
    return std::wstring(L"QvTest-") + what + L"-" + std::to_wstring(GetCurrentProcessId());
}

// Runs the peer program beside this one and returns its exit code.
DWORD RunPeer(const std::wstring& arguments)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring exe(self);
    exe = exe.substr(0, exe.rfind(L'\\') + 1) + L"foundation_shm_peer.exe";
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
        return 1000 + GetLastError();
    WaitForSingleObject(pi.hProcess, 30000);
    DWORD code = 999;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

} // namespace

TEST(FileMapping, AnotherProcessReadsWhatThisOneWroteAndAnswers)
{
    const std::wstring name = UniqueName(L"handover");
    CFileMapping block;
    ASSERT_TRUE(block.Create(name.c_str(), 512));
    EXPECT_EQ(512u, block.GetSize());
    const std::wstring path = L"C:\\Users\\me\\Talk.qvx";
    ASSERT_TRUE(block.Write(path.c_str(), (DWORD)(path.size() * sizeof(wchar_t))));

    EXPECT_EQ(0u, RunPeer(name + L" 512 " + path + L" answered"));
    EXPECT_STREQ(L"answered", (const wchar_t*)block.GetData());

    // The peer checks what it finds: a wrong expectation is noticed.
    EXPECT_EQ(2u, RunPeer(name + L" 512 something-else x"));
}

TEST(FileMapping, WritingMoreThanTheBlockHoldsFailsAndWritesNothing)
{
    const std::wstring name = UniqueName(L"bounds");
    CFileMapping block;
    ASSERT_TRUE(block.Create(name.c_str(), 16));
    memset(block.GetData(), 0x5A, 16);
    std::vector<BYTE> bytes(4096, 0x11);
    EXPECT_FALSE(block.Write(bytes.data(), 17));
    EXPECT_FALSE(block.Write(bytes.data(), 4096));
    EXPECT_EQ(0x5A, ((BYTE*)block.GetData())[0]);
    EXPECT_TRUE(block.Write(bytes.data(), 16));
    EXPECT_EQ(0x11, ((BYTE*)block.GetData())[15]);
    EXPECT_TRUE(block.Write(bytes.data(), 0));
}

TEST(FileMapping, OpeningASmallerBlockDoesNotPromiseMoreThanItHolds)
{
    const std::wstring name = UniqueName(L"smaller");
    CFileMapping first;
    ASSERT_TRUE(first.Create(name.c_str(), 100));
    CFileMapping second;
    ASSERT_TRUE(second.Create(name.c_str(), 1 << 20));
    // The system maps the block in whole pages; nothing past them is usable.
    EXPECT_LT(second.GetSize(), 1u << 20);
    std::vector<BYTE> bytes(1 << 20, 0x22);
    EXPECT_FALSE(second.Write(bytes.data(), (DWORD)bytes.size()));
    ASSERT_TRUE(second.Write("shared", 7));
    EXPECT_STREQ("shared", (const char*)first.GetData());
}

TEST(FileMapping, WithoutABlockNothingCanBeWritten)
{
    CFileMapping block;
    EXPECT_EQ(nullptr, block.GetData());
    EXPECT_FALSE(block.Write("x", 1));
}
