// The update check against a loopback server: what each information file
// makes it post, inline and on its worker thread.
#include "download_loopback_server.h"
#include "LogTestSupport.h"

#include "foundation/AutoUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using loopback::HttpServer;
using loopback::Reply;
using loopback::Respond;

namespace {

// The product section handed to Check. It has to match the bracketed name in the served text,
// which is why the case that serves only [Other Product] expects an empty version.
const wchar_t kSection[] = L"Quorvin Pro";

// The messages of the update check that reached the window, in order.
std::vector<UINT> TakeMessages(HWND hwnd, size_t expected = 0, DWORD timeoutMs = 0)
{
    // Polls the queue instead of dispatching it, so it must run on the thread that created the
    // window. With the default arguments it makes one pass and returns; with a count and a timeout
    // it goes on until that many messages have come or the time is up.
    std::vector<UINT> got;
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        // The two message numbers are the ends of the filter range. Everything outside it stays in
        // the queue, so unrelated window traffic cannot upset a comparison.
        while (PeekMessageW(&msg, hwnd, WM_AUTOUPDATE_VERSION, WM_AUTOUPDATE_NOTICE, PM_REMOVE))
            got.push_back(msg.message);
        // An expected count of 0 is met at once, so the default call never sleeps. The unsigned
        // difference stays right even when the tick counter wraps between the two readings.
        if (got.size() >= expected || GetTickCount() - start >= timeoutMs)
            return got;
        Sleep(10);
    }
}

// Counts the files matching qvu*.tmp in the user's temporary folder. The folder is shared with
// whatever ran before, so the number means something only when compared with an earlier count.
int CountTempFiles()
{
    WCHAR folder[MAX_PATH + 1] = {};
    GetTempPathW(ARRAYSIZE(folder), folder);
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((std::wstring(folder) + L"qvu*.tmp").c_str(), &found);
    // A search without a match fails here, and that is the ordinary answer for a folder with no
    // such files.
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int n = 0;
    // FindFirstFileW has already delivered the first match, so it is counted before the next one
    // is asked for.
    do {
        ++n;
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return n;
}

// Gives each test a window of its own to receive the posted messages. Nothing dispatches them;
// they wait in the test thread's queue until TakeMessages removes them. A CAutoUpdate local to the
// test body is destroyed before TearDown, so the window outlives the object that posts to it.
class UpdateCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A message-only window of a system class needs no registration, is never shown and
        // receives no broadcasts.
        m_owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_owner);
    }
    void TearDown() override
    {
        DestroyWindow(m_owner);
    }

    // Answers every path with the same text. The lambda copies its arguments because it is called
    // after Serve has returned. A delay keeps a check in flight long enough for a test to act
    // meanwhile.
    static HttpServer::Handler Serve(const std::string& ini, int delayMs = 0)
    {
        return [ini, delayMs](const std::string&, int) {
            Reply reply = Respond(200, ini);
            reply.delayMs = delayMs;
            return reply;
        };
    }

    HWND m_owner = nullptr;
};

// Both sections carry NewVerFile and NewInfo with different values, so a test can tell which
// section a field came from. The version equals the V1.2.3 that most tests pass as the installed
// one, which lets the notice through.
const std::string kSameVersionWithNotice =
    "[Quorvin Pro]\r\nVersion=V1.2.3\r\nNewVerFile=quorvin-1.2.3.exe\r\nReleaseDate=2026-03-15\r\n"
    "UpgradeFee=Free\r\nUpgradeLink=http://example.org/buy\r\nHistoryLink=http://example.org/history\r\n"
    "NewInfo=Faster pages\r\n"
    "[Info]\r\nValid=True\r\nInfoID=42\r\nNewVerFile=notice.txt\r\nNewInfo=Webinar on Friday\r\n";

} // namespace

TEST_F(UpdateCheck, PostsWhatTheInformationFileSays)
{
    const UINT V = WM_AUTOUPDATE_VERSION;
    const UINT N = WM_AUTOUPDATE_NOTICE;
    const struct {
        const char* name;
        // A std::string with an explicit length can hold zero bytes, which the damaged case needs;
        // a plain literal would end at the first one.
        std::string ini;
        std::vector<UINT> messages;
        // Expected both as the return value of Check and in m_nNewer. V1.3.0 against the installed
        // V1.2.3 gives 1, an equal version gives 0.
        int newer;
        // Stays 1 unless the file says Notify=false in whatever letter case. "no", a missing key
        // and an unreadable file all leave it at 1.
        int notify;
        const wchar_t* latest;
        const wchar_t* infoId;
    } cases[] = {
        {"same version in other letters, valid notice", kSameVersionWithNotice, {V, N}, 0, 1, L"V1.2.3", L"42"},
        {"same version, notice not valid",
         "[Quorvin Pro]\r\nVersion=v1.2.3\r\n[Info]\r\nValid=Yes\r\nInfoID=42\r\n", {V}, 0, 1, L"v1.2.3", L""},
        {"newer version hides the notice",
         "[Quorvin Pro]\r\nVersion=V1.3.0\r\n[Info]\r\nValid=True\r\nInfoID=42\r\n", {V}, 1, 1, L"V1.3.0", L""},
        {"no notification wanted",
         "[Quorvin Pro]\r\nVersion=V1.2.3\r\nNotify=false\r\n", {V}, 0, 0, L"V1.2.3", L""},
        {"no notification wanted, in capitals",
         "[Quorvin Pro]\r\nVersion=V1.2.3\r\nNotify=FALSE\r\n", {V}, 0, 0, L"V1.2.3", L""},
        {"no notification wanted, key and value in mixed case",
         "[Quorvin Pro]\r\nVersion=V1.2.3\r\nnOTIFY=fAlSe\r\n", {V}, 0, 0, L"V1.2.3", L""},
        {"any other value notifies",
         "[Quorvin Pro]\r\nVersion=V1.2.3\r\nNotify=no\r\n", {V}, 0, 1, L"V1.2.3", L""},
        {"notice without product section",
         "[Other Product]\r\nVersion=V9.0.0\r\n[Info]\r\nValid=TRUE\r\nInfoID=7\r\n", {N}, 0, 1, L"", L"7"},
        {"damaged file", std::string("\x00\xff\xfe[Quorvin\x01\r\n=\x00Version", 22) + std::string(300, '\xff'), {}, 0, 1, L"", L""},
        {"empty file", "", {}, 0, 1, L"", L""},
    };
    // A new server and a new CAutoUpdate per case, because a result found earlier carries over to
    // later checks on the same object.
    for (const auto& kase : cases) {
        HttpServer server(Serve(kase.ini));
        ASSERT_TRUE(server.Running());
        CAutoUpdate update(m_owner);
        update.m_inet.m_nRetryPause = 0;
        const int newer = update.Check(FALSE, kSection, server.Url("/info.ini").c_str(), L"V1.2.3");
        EXPECT_EQ(kase.newer, newer) << kase.name;
        // With FALSE the check runs inside the call, so its messages are already queued and no
        // waiting is needed.
        EXPECT_EQ(kase.messages, TakeMessages(m_owner)) << kase.name;
        EXPECT_EQ(kase.newer, update.m_nNewer) << kase.name;
        EXPECT_EQ(kase.notify, update.m_nNotify) << kase.name;
        EXPECT_STREQ(kase.latest, update.m_strLatestVersion) << kase.name;
        EXPECT_STREQ(kase.infoId, update.m_strInfoID) << kase.name;
    }
}

TEST_F(UpdateCheck, ReadsEveryFieldOfBothSections)
{
    HttpServer server(Serve(kSameVersionWithNotice));
    ASSERT_TRUE(server.Running());
    CAutoUpdate update(m_owner);
    // The versions must be equal here: a newer one would hide the notice whose values the last two
    // expectations look for.
    update.Check(FALSE, kSection, server.Url("/info.ini").c_str(), L"V1.2.3");
    EXPECT_STREQ(L"2026-03-15", update.m_strReleaseDate);
    EXPECT_STREQ(L"Free", update.m_strUpgradeFee);
    // The served text has no second fee, so this field has to stay empty while its neighbour is
    // filled.
    EXPECT_STREQ(L"", update.m_strUpgradeFee2);
    EXPECT_STREQ(L"http://example.org/buy", update.m_strUpgradeLink);
    EXPECT_STREQ(L"http://example.org/history", update.m_strHistoryLink);
    // The notice's values replace the product's where it has its own.
    EXPECT_STREQ(L"notice.txt", update.m_strNewVerFile);
    EXPECT_STREQ(L"Webinar on Friday", update.m_strNewInfo);
}

// The 404 reply has a body too, and that body must not be taken for an information file: no
// message, no version and a result of 0.
TEST_F(UpdateCheck, PostsNothingWhenTheDownloadFails)
{
    HttpServer server([](const std::string&, int) { return Respond(404, "missing"); });
    ASSERT_TRUE(server.Running());
    CAutoUpdate update(m_owner);
    update.m_inet.m_nRetryPause = 0;
    EXPECT_EQ(0, update.Check(FALSE, kSection, server.Url("/info.ini").c_str(), L"V1.2.3"));
    EXPECT_TRUE(TakeMessages(m_owner).empty());
    EXPECT_STREQ(L"", update.m_strLatestVersion);
}

TEST_F(UpdateCheck, NeverPostsANoticeOnceANewerVersionWasFound)
{
    // One server plays both files, chosen by path, so the same CAutoUpdate can first see V2.0.0
    // and then V1.2.3 with a valid notice.
    HttpServer server([](const std::string& path, int) {
        return Respond(200, path == "/newer.ini" ? "[Quorvin Pro]\r\nVersion=V2.0.0\r\n" : kSameVersionWithNotice);
    });
    ASSERT_TRUE(server.Running());
    CAutoUpdate update(m_owner);
    EXPECT_EQ(1, update.Check(FALSE, kSection, server.Url("/newer.ini").c_str(), L"V1.2.3"));
    // This also empties the queue, so the expectation after the second check sees that check's
    // messages alone.
    EXPECT_EQ(std::vector<UINT>{WM_AUTOUPDATE_VERSION}, TakeMessages(m_owner));
    // The second file holds the installed version, yet the result is still 1 and the notice stays
    // unposted: what the first check found sticks to the object.
    EXPECT_EQ(1, update.Check(FALSE, kSection, server.Url("/same.ini").c_str(), L"V1.2.3"));
    EXPECT_EQ(std::vector<UINT>{WM_AUTOUPDATE_VERSION}, TakeMessages(m_owner));
}

TEST_F(UpdateCheck, WithoutOwnerFillsTheFieldsAndPostsNothing)
{
    HttpServer server(Serve(kSameVersionWithNotice));
    ASSERT_TRUE(server.Running());
    CAutoUpdate update(nullptr);
    // Installed V1.0.0 against the served V1.2.3 makes the result 1, so the fields are shown to be
    // filled even though there is no window to tell.
    update.Check(FALSE, kSection, server.Url("/info.ini").c_str(), L"V1.0.0");
    EXPECT_EQ(1, update.m_nNewer);
    EXPECT_STREQ(L"V1.2.3", update.m_strLatestVersion);
    EXPECT_TRUE(TakeMessages(m_owner).empty());
}

TEST_F(UpdateCheck, WorkerThreadPostsItsResultToTheOwner)
{
    // The reply is held back for 300 ms, so the first call returns while the worker is still
    // waiting for it.
    HttpServer server(Serve("[Quorvin Pro]\r\nVersion=V2.0.0\r\n", 300));
    ASSERT_TRUE(server.Running());
    CAutoUpdate update(m_owner);
    // The first call cannot know the answer yet.
    EXPECT_EQ(0, update.Check(TRUE, kSection, server.Url("/info.ini").c_str(), L"V1.2.3"));
    // The message marks the end of the check. The fields are read only after it has arrived,
    // because until then the worker may still be writing them.
    EXPECT_EQ(std::vector<UINT>{WM_AUTOUPDATE_VERSION}, TakeMessages(m_owner, 1, 15000));
    EXPECT_EQ(1, update.m_nNewer);
    EXPECT_STREQ(L"V2.0.0", update.m_strLatestVersion);
    // The next call reports what the last check found.
    EXPECT_EQ(1, update.Check(TRUE, kSection, server.Url("/info.ini").c_str(), L"V1.2.3"));
    EXPECT_EQ(std::vector<UINT>{WM_AUTOUPDATE_VERSION}, TakeMessages(m_owner, 1, 15000));
}

TEST_F(UpdateCheck, DoesNotStartASecondCheckWhileOneRuns)
{
    // The reply takes 1.5 s, so the second and third calls fall well within the first check. Both
    // return 0, the inline one included, and the 15 s wait below leaves ample room for the single
    // message.
    HttpServer server(Serve("[Quorvin Pro]\r\nVersion=V2.0.0\r\n", 1500));
    ASSERT_TRUE(server.Running());
    {
        CAutoUpdate update(m_owner);
        EXPECT_EQ(0, update.Check(TRUE, kSection, server.Url("/first.ini").c_str(), L"V1.2.3"));
        EXPECT_EQ(0, update.Check(TRUE, kSection, server.Url("/second.ini").c_str(), L"V1.2.3"));
        EXPECT_EQ(0, update.Check(FALSE, kSection, server.Url("/third.ini").c_str(), L"V1.2.3"));
        EXPECT_EQ(std::vector<UINT>{WM_AUTOUPDATE_VERSION}, TakeMessages(m_owner, 1, 15000));
        // The running check kept its own address.
        EXPECT_STREQ(server.Url("/first.ini").c_str(), update.m_strInfoAddress);
    }
    // Looked at after the inner scope has destroyed the object, so a late request or message from
    // it would show up here.
    EXPECT_EQ(std::vector<std::string>{"/first.ini"}, server.Paths());
    EXPECT_TRUE(TakeMessages(m_owner).empty());
}

TEST_F(UpdateCheck, ChecksSideBySideKeepTheirResultsAndLeaveNoFiles)
{
    const int tempFilesBefore = CountTempFiles();
    HttpServer server([](const std::string& path, int) {
        Reply reply = Respond(200, path == "/a.ini" ? "[Quorvin Pro]\r\nVersion=V2.0.0\r\n"
                                                    : "[Quorvin Pro]\r\nVersion=V3.0.0\r\n");
        // The delay makes the two downloads overlap; without it the first could be over before the
        // second began.
        reply.delayMs = 200;
        return reply;
    });
    ASSERT_TRUE(server.Running());
    {
        CAutoUpdate a(m_owner);
        CAutoUpdate b(m_owner);
        a.Check(TRUE, kSection, server.Url("/a.ini").c_str(), L"V1.2.3");
        b.Check(TRUE, kSection, server.Url("/b.ini").c_str(), L"V1.2.3");
        // Which check finishes first is open, so only the number of messages is compared; the
        // versions then show that neither object took the other's answer.
        EXPECT_EQ(2u, TakeMessages(m_owner, 2, 15000).size());
        EXPECT_STREQ(L"V2.0.0", a.m_strLatestVersion);
        EXPECT_STREQ(L"V3.0.0", b.m_strLatestVersion);
    }
    // Counted once both objects are gone, so files removed only on destruction are not held
    // against them.
    EXPECT_EQ(tempFilesBefore, CountTempFiles());
}

TEST(SaveBytesToFile, WritesTheBytesAndMakesOneFolderLevel)
{
    logtest::TempFolder temp;
    CByteArray bytes;
    bytes.SetSize(10000);
    // The pattern i * 7 cut to a byte runs through all 256 values, zero and line ends among them:
    // i = 37 gives 259, stored as 3. Lost, shifted or translated bytes would therefore show.
    for (INT_PTR i = 0; i < bytes.GetSize(); ++i)
        bytes[i] = (BYTE)(i * 7);
    CByteArray none;

    // The cases build on each other and must keep their order: the second creates the folder
    // "new", the third empties the file in it, and the last uses that folder's path as a file
    // name. The array is held by reference because MFC arrays cannot be copied.
    const struct { const char* name; std::wstring path; const CByteArray& bytes; BOOL ok; } cases[] = {
        {"new file", temp.Path() + L"\\info.ini", bytes, TRUE},
        {"new folder", temp.Path() + L"\\new\\info.ini", bytes, TRUE},
        {"truncated to nothing", temp.Path() + L"\\new\\info.ini", none, TRUE},
        {"two missing levels", temp.Path() + L"\\a\\b\\info.ini", bytes, FALSE},
        {"a folder in the way", temp.Path() + L"\\new", bytes, FALSE},
    };
    for (const auto& kase : cases) {
        EXPECT_EQ(kase.ok, SaveBytesToFile(kase.path.c_str(), kase.bytes)) << kase.name;
        if (!kase.ok)
            continue;
        HANDLE file = CreateFileW(kase.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file) << kase.name;
        // Twice the 10000 bytes written, so a file that came out too long gives a larger count
        // instead of being cut to fit.
        std::vector<BYTE> content(20000);
        DWORD read = 0;
        ReadFile(file, content.data(), (DWORD)content.size(), &read, nullptr);
        CloseHandle(file);
        ASSERT_EQ((DWORD)kase.bytes.GetSize(), read) << kase.name;
        EXPECT_EQ(0, memcmp(content.data(), kase.bytes.GetData(), read)) << kase.name;
    }
    EXPECT_FALSE(SaveBytesToFile(L"", bytes));
}
