// The download client against a loopback server: addresses, statuses,
// redirects, retries, size limits and broken bodies.
#include "download_loopback_server.h"

#include "foundation/Inet.h"
#include "foundation/InetAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using loopback::HttpServer;
using loopback::Reply;
using loopback::Respond;

namespace {

// The explicit byte count lets content with embedded zero bytes come through whole, where reading
// it as a C string would stop at the first one.
std::string Text(const CByteArray& bytes)
{
    return std::string((const char*)bytes.GetData(), (size_t)bytes.GetSize());
}

// A client with an open session that does not sit out the retry pause.
struct Client
{
    // The constructor can only use EXPECT_EQ, because gtest's ASSERT macros return from the
    // function and do not compile in a constructor. A failed open is therefore recorded and the
    // test goes on.
    Client()
    {
        inet.m_nRetryPause = 0;
        EXPECT_EQ(0, inet.OpenSession(FALSE));
    }
    CInet inet;
    CByteArray buffer;
    // Starts at a value no test expects, so a check for 0 after a failure proves that the call
    // itself reset the length.
    DWORD length = 99;
};

HttpServer::Handler Always(const Reply& reply)
{
    // The reply is captured by value because the handler runs later, on the server's thread, when
    // the caller's temporary is gone. Every request gets the same answer, whatever its path or
    // number.
    return [reply](const std::string&, int) { return reply; };
}

} // namespace

TEST(InetAddress, SplitsHttpAndHttpsAddressesWithTheirPorts)
{
    // Refused addresses leave the remaining fields of their row zero. An accepted address gets
    // port 80 or 443 unless it names one, an empty path becomes "/", and the fragment is dropped
    // while the query stays: "/x?y=1#part" gives "/x?y=1".
    const struct { const wchar_t* address; BOOL ok; BOOL secure; const wchar_t* server; int port; const wchar_t* object; } cases[] = {
        {L"http://example.org/a/b.ini", TRUE, FALSE, L"example.org", 80, L"/a/b.ini"},
        {L"https://example.org/a", TRUE, TRUE, L"example.org", 443, L"/a"},
        {L"HTTPS://example.org:8443/x?y=1#part", TRUE, TRUE, L"example.org", 8443, L"/x?y=1"},
        {L"http://127.0.0.1:8080", TRUE, FALSE, L"127.0.0.1", 8080, L"/"},
        {L"ftp://example.org/file", FALSE},
        {L"file://c:/windows/win.ini", FALSE},
        {L"mailto:someone@example.org", FALSE},
        {L"example.org/no-scheme", FALSE},
        {L"", FALSE},
    };
    for (const auto& c : cases) {
        // A fresh target for each row keeps parts of an earlier address from satisfying a later
        // check.
        CHttpTarget target;
        EXPECT_EQ(c.ok, SplitHttpAddress(c.address, target)) << c.address;
        // The expected strings of a refused row are null pointers, so the comparisons below make
        // sense only for accepted addresses.
        if (!c.ok)
            continue;
        EXPECT_EQ(c.secure, target.secure) << c.address;
        EXPECT_STREQ(c.server, target.server) << c.address;
        EXPECT_EQ(c.port, target.port) << c.address;
        EXPECT_STREQ(c.object, target.object) << c.address;
    }
}

TEST(InetAddress, TellsWebAddressesAndServicePrefixes)
{
    const struct { const wchar_t* address; BOOL known; BOOL web; } cases[] = {
        {L"http://example.org/", TRUE, TRUE},
        {L"HtTpS://example.org/new?v=2", TRUE, TRUE},
        {L"ftp://example.org/x", TRUE, FALSE},
        {L"file://c:/windows/system32/calc.exe", TRUE, FALSE},
        {L"mailto:a@example.org", TRUE, FALSE},
        {L"ms-help://x", TRUE, FALSE},
        {L"c:\\windows\\system32\\calc.exe", FALSE, FALSE},
        {L"example.org", FALSE, FALSE},
        {L"http://", TRUE, FALSE},
        {L"http://example.org/a b", TRUE, FALSE},
        {L"http://example.org/\" --new-window", TRUE, FALSE},
        {L"", FALSE, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.known, HasKnownServicePrefix(c.address)) << c.address;
        EXPECT_EQ(c.web, IsWebAddress(c.address)) << c.address;
    }
    // Both functions must take a null pointer and answer no.
    EXPECT_FALSE(HasKnownServicePrefix(nullptr));
    EXPECT_FALSE(IsWebAddress(nullptr));
}

TEST(InetAddress, ResolvesRedirectLocationsAgainstTheRequest)
{
    // A location starting with "/" replaces the whole path but keeps scheme, server and port. A
    // bare name replaces only the last segment, so "next" against "/old/page" gives "/old/next". A
    // full address replaces everything.
    const struct { const wchar_t* requested; const wchar_t* location; const wchar_t* resolved; } cases[] = {
        {L"http://127.0.0.1:8080/old/page", L"/new", L"http://127.0.0.1:8080/new"},
        {L"http://127.0.0.1:8080/old/page", L"next", L"http://127.0.0.1:8080/old/next"},
        {L"https://example.org/a", L"/b", L"https://example.org/b"},
        {L"http://example.org/a", L"http://other.example.org:81/c", L"http://other.example.org:81/c"},
    };
    for (const auto& c : cases) {
        CString resolved;
        EXPECT_TRUE(ResolveLocation(c.requested, c.location, resolved)) << c.location;
        EXPECT_STREQ(c.resolved, resolved) << c.location;
    }
    CString resolved;
    // An empty location must be reported as a failure, not resolved to the requested address
    // itself.
    EXPECT_FALSE(ResolveLocation(L"http://example.org/a", L"", resolved));
}

TEST(InetDownload, FetchesAnAddressWithoutSchemeAsHttp)
{
    HttpServer server(Always(Respond(200, "[Main]\r\nVersion=V1.0.0\r\n")));
    ASSERT_TRUE(server.Running());
    Client c;
    CString address = server.Address("/info.ini").c_str();
    EXPECT_EQ(INET_SUCCESS, c.inet.DownloadWithRetries(address, c.buffer, c.length, TRUE));
    EXPECT_STREQ(server.Url("/info.ini").c_str(), address);
    EXPECT_EQ("[Main]\r\nVersion=V1.0.0\r\n", Text(c.buffer));
    EXPECT_EQ(c.buffer.GetSize(), (INT_PTR)c.length);
    EXPECT_EQ(200, c.inet.m_nLastStatus);
    // Comparing the whole list also proves that a successful first try sends no second request.
    EXPECT_EQ(std::vector<std::string>{"/info.ini"}, server.Paths());
}

TEST(InetDownload, FollowsARelativeRedirectOnTheSameServer)
{
    // The second location is relative, so it must be resolved against "/moved/info.ini", the
    // address reached by the first redirect, and not against the original "/old/info.ini". An
    // unexpected path would still be answered with 200, which is why the test also compares the
    // recorded paths.
    HttpServer server([](const std::string& path, int) {
        if (path == "/old/info.ini")
            return loopback::Redirect(302, "/moved/info.ini");
        if (path == "/moved/info.ini")
            return loopback::Redirect(301, "final.ini");
        return Respond(200, "moved here");
    });
    ASSERT_TRUE(server.Running());
    Client c;
    CString address = server.Url("/old/info.ini").c_str();
    EXPECT_EQ(INET_SUCCESS, c.inet.DownloadWithRetries(address, c.buffer, c.length, TRUE));
    EXPECT_EQ("moved here", Text(c.buffer));
    // After following redirects the caller's address holds the final one.
    EXPECT_STREQ(server.Url("/moved/final.ini").c_str(), address);
    const std::vector<std::string> expected = {"/old/info.ini", "/moved/info.ini", "/moved/final.ini"};
    EXPECT_EQ(expected, server.Paths());
}

TEST(InetDownload, HandsARedirectBackWhenNotFollowing)
{
    HttpServer server(Always(loopback::Redirect(303, "/elsewhere")));
    ASSERT_TRUE(server.Running());
    Client c;
    // The fragment belongs to the starting address and must not turn up in the redirect target
    // handed back.
    CString address = server.Url("/start#part").c_str();
    EXPECT_EQ(INET_REDIRECTED, c.inet.DownloadWithRetries(address, c.buffer, c.length, FALSE));
    EXPECT_STREQ(server.Url("/elsewhere").c_str(), address);
    // One request shows that the redirect was neither followed nor treated as a failure worth
    // retrying.
    EXPECT_EQ(1, server.Requests());
    EXPECT_EQ(0, c.buffer.GetSize());
}

TEST(InetDownload, SucceedsAfterTwoNotFoundAnswers)
{
    // Requests are numbered from 0, so numbers 0 and 1 get a 404 and number 2, the last try the
    // client has, gets the content.
    HttpServer server([](const std::string&, int index) {
        return index < 2 ? Respond(404, "no such file") : Respond(200, "third time");
    });
    ASSERT_TRUE(server.Running());
    Client c;
    CString address = server.Url("/info.ini").c_str();
    EXPECT_EQ(INET_SUCCESS, c.inet.DownloadWithRetries(address, c.buffer, c.length, TRUE));
    // The text of the two error pages must not be left in front of the real content.
    EXPECT_EQ("third time", Text(c.buffer));
    EXPECT_EQ(3, server.Requests());
}

TEST(InetDownload, GivesUpAfterItsTries)
{
    HttpServer server(Always(Respond(404, "no such file")));
    ASSERT_TRUE(server.Running());
    Client c;
    CString address = server.Url("/info.ini").c_str();
    EXPECT_EQ(INET_NOT_FOUND, c.inet.DownloadWithRetries(address, c.buffer, c.length, TRUE));
    // Three tries in all, not one try plus three retries. The last status decides the result.
    EXPECT_EQ(3, server.Requests());
    EXPECT_EQ(0, c.buffer.GetSize());
}

TEST(InetDownload, RefusesAnAnnouncedLengthOverTheLimitWithoutReadingTheBody)
{
    // The server would block the client for 10 s if it read the body.
    Reply reply;
    // The header announces 3,000,000 bytes but only 1,000 are sent, so a client that trusted the
    // body instead of the header would sit waiting for the rest.
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Length: 3000000\r\n\r\n" + std::string(1000, 'x');
    reply.ending = Reply::WaitForClient;
    HttpServer server(Always(reply));
    ASSERT_TRUE(server.Running());
    Client c;
    CString address = server.Url("/big").c_str();
    const DWORD start = GetTickCount();
    EXPECT_EQ(INET_TOO_LARGE, c.inet.DownloadWithRetries(address, c.buffer, c.length, TRUE));
    // Five seconds lies well below the server's ten-second wait, so a client that waits for the
    // body fails here. The unsigned subtraction stays right even if the tick counter wraps in
    // between.
    EXPECT_LT(GetTickCount() - start, 5000u);
    // Content over the limit is final: asking again would not make it smaller.
    EXPECT_EQ(1, server.Requests());
    EXPECT_EQ(0, c.buffer.GetSize());
}

TEST(InetDownload, HoldsTheLimitWhileReadingWhateverTheHeadersSay)
{
    // Without a Content-Length the end of the body is marked only by the connection closing, so
    // the client has to count what it reads. A limit of 100 allows 100,000 bytes, half of what is
    // sent.
    HttpServer server(Always(Respond(200, std::string(200000, 'x'), "", false)));
    ASSERT_TRUE(server.Running());
    Client c;
    c.inet.m_nSizeLimit = 100;
    CString address = server.Url("/endless").c_str();
    EXPECT_EQ(INET_TOO_LARGE, c.inet.DownloadWithRetries(address, c.buffer, c.length, TRUE));
    // What was read before the limit was hit must be thrown away, not handed over as a partial
    // file.
    EXPECT_EQ(0, c.buffer.GetSize());
    EXPECT_EQ(0u, c.length);

    // The same content within the limit arrives whole.
    c.inet.m_nSizeLimit = 200;
    // The same client object is used again, so a refused download must not spoil the next one.
    EXPECT_EQ(INET_SUCCESS, c.inet.HttpGet(address, c.buffer, c.length, FALSE));
    EXPECT_EQ(200000u, c.length);
}

TEST(InetDownload, FailsOnABodyCutShort)
{
    // 50,000 bytes are announced and 20,000 sent, so the missing 30,000 are the only sign of
    // trouble when the connection closes in an orderly way.
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: 50000\r\n\r\n";
    const struct { const char* name; Reply::Ending ending; } cases[] = {
        {"closed", Reply::Close},
        {"reset", Reply::Reset},
    };
    for (const auto& kase : cases) {
        Reply reply;
        reply.bytes = head + std::string(20000, 'x');
        reply.ending = kase.ending;
        HttpServer server(Always(reply));
        ASSERT_TRUE(server.Running());
        Client c;
        CString address = server.Url("/cut").c_str();
        EXPECT_EQ(INET_FAILED, c.inet.HttpGet(address, c.buffer, c.length, FALSE)) << kase.name;
        EXPECT_EQ(0, c.buffer.GetSize()) << kase.name;
        // Every try gets the same cut body, so no retrying mode may pass off the 20,000 bytes as
        // content.
        EXPECT_EQ(INET_FAILED, c.inet.DownloadWithRetries(address, c.buffer, c.length, TRUE)) << kase.name;
    }
}

TEST(InetDownload, JudgesEachStatus)
{
    // A 2xx status alone is not enough: 204 and an empty 200 both fail because there is no
    // content. 408 and 504 are grouped with 404, and 407 with 401. The lenient flag does not turn
    // an error page into success, and the 307 here carries no Location header.
    const struct { int status; const char* body; BOOL lenient; int result; } cases[] = {
        {200, "content", FALSE, INET_SUCCESS},
        {201, "content", FALSE, INET_SUCCESS},
        {204, "", FALSE, INET_FAILED},
        {200, "", FALSE, INET_FAILED},
        {401, "log in", FALSE, INET_AUTH_REQUIRED},
        {407, "proxy", FALSE, INET_AUTH_REQUIRED},
        {404, "missing", FALSE, INET_NOT_FOUND},
        {408, "slow", FALSE, INET_NOT_FOUND},
        {504, "gateway", FALSE, INET_NOT_FOUND},
        {500, "error page", FALSE, INET_OTHER_STATUS},
        {500, "error page", TRUE, INET_OTHER_STATUS},
        {403, "forbidden", TRUE, INET_OTHER_STATUS},
        {307, "", FALSE, INET_OTHER_STATUS},
    };
    for (const auto& kase : cases) {
        // A server keeps one handler for life, so each row gets its own, along with a new client
        // whose status and length start afresh.
        HttpServer server(Always(Respond(kase.status, kase.body)));
        ASSERT_TRUE(server.Running());
        Client c;
        CString address = server.Url("/x").c_str();
        EXPECT_EQ(kase.result, c.inet.HttpGet(address, c.buffer, c.length, kase.lenient)) << kase.status;
        // The status is kept for failures too, so a caller can tell apart answers that share a
        // result, such as 404 and 504.
        EXPECT_EQ(kase.status, c.inet.m_nLastStatus) << kase.status;
        if (kase.result != INET_SUCCESS) {
            EXPECT_EQ(0, c.buffer.GetSize()) << kase.status;
            EXPECT_EQ(0u, c.length) << kase.status;
        }
    }
}

TEST(InetDownload, RetryingModesStillWantA2xxAnswer)
{
    // Two dropped connections make the driver go lenient and then let WinINet
    // open the address itself; the error page it gets is no success.
    HttpServer server([](const std::string&, int index) {
        // The first two tries see a connection closed without a byte, the third a complete answer
        // with status 500.
        return index < 2 ? loopback::Drop() : Respond(500, "error page");
    });
    ASSERT_TRUE(server.Running());
    Client c;
    CString address = server.Url("/info.ini").c_str();
    EXPECT_EQ(INET_OTHER_STATUS, c.inet.DownloadWithRetries(address, c.buffer, c.length, TRUE));
    EXPECT_EQ(0, c.buffer.GetSize());
    EXPECT_EQ(3, server.Requests());
}

TEST(InetDownload, UrlOpeningWantsA2xxAnswerAndHoldsTheLimit)
{
    // The limits count thousands of bytes: 4 allows 4,000, so the 5,000-byte body is refused,
    // while 2048 leaves ample room for the short ones.
    const struct { Reply reply; int sizeLimit; int result; } cases[] = {
        {Respond(200, "content"), 2048, INET_SUCCESS},
        {Respond(404, "missing"), 2048, INET_NOT_FOUND},
        {Respond(500, "error page"), 2048, INET_OTHER_STATUS},
        {Respond(200, std::string(5000, 'x'), "", false), 4, INET_TOO_LARGE},
    };
    for (const auto& kase : cases) {
        HttpServer server(Always(kase.reply));
        ASSERT_TRUE(server.Running());
        Client c;
        c.inet.m_nSizeLimit = kase.sizeLimit;
        EXPECT_EQ(kase.result, c.inet.OpenUrlGet(server.Url("/x").c_str(), c.buffer, c.length));
        if (kase.result == INET_SUCCESS)
            EXPECT_EQ("content", Text(c.buffer));
        else
            EXPECT_EQ(0, c.buffer.GetSize());
    }
}

TEST(InetDownload, FailsWithoutServerOrSession)
{
    // A port that was just free: nobody listens there.
    std::wstring closedUrl;
    {
        HttpServer gone(Always(Respond(200, "x")));
        // The address is copied out inside the block, because leaving it stops the server and
        // closes its listening socket.
        closedUrl = gone.Url("/info.ini");
    }
    Client c;
    CString address = closedUrl.c_str();
    EXPECT_EQ(INET_FAILED, c.inet.DownloadWithRetries(address, c.buffer, c.length, TRUE));

    // OpenSession is deliberately not called on this client, which must report failure instead of
    // trying to connect.
    CInet noSession;
    CByteArray buffer;
    DWORD length = 0;
    EXPECT_EQ(INET_FAILED, noSession.DownloadWithRetries(address, buffer, length, TRUE));

    CString empty;
    // An empty address has its own result, distinct from a failed connection, and leaves an
    // explanation in the last-error text.
    EXPECT_EQ(INET_BAD_ADDRESS, c.inet.HttpGet(empty, c.buffer, c.length, FALSE));
    EXPECT_STREQ(L"The URL is empty or does not contain a known Internet service type.", c.inet.m_strLastError);
}

TEST(InetDownload, HttpsAddressesSpeakTlsToTheirOwnPort)
{
    HttpServer server(Always(Respond(200, "plain")));
    ASSERT_TRUE(server.Running());
    Client c;
    CString address = (L"https://127.0.0.1:" + std::to_wstring(server.Port()) + L"/info.ini").c_str();
    // The server cannot complete a TLS handshake, so which failure comes back is not pinned down,
    // only that it is no success.
    EXPECT_NE(INET_SUCCESS, c.inet.HttpGet(address, c.buffer, c.length, FALSE));
    // The request reached the explicit port, and not as plain HTTP.
    const std::vector<std::string> openings = server.Openings();
    ASSERT_FALSE(openings.empty());
    // Requests counts only openings that look like HTTP, while Openings records the others as
    // well. Zero here with a non-empty list above means that something other than plain HTTP
    // arrived.
    EXPECT_EQ(0, server.Requests());
    EXPECT_EQ('\x16', openings[0].empty() ? 0 : openings[0][0]);  // a TLS handshake record
}

// The limit is in thousands of bytes and content exactly at it is accepted:
// 20 allows 20,000 bytes and refuses 20,001, whether the length is announced,
// only counted while reading, or the address is opened by WinINet itself.
TEST(InetDownload, TheSizeLimitHoldsToTheByte)
{
    // Announced sends a Content-Length, and the other two leave it out. Counted and OpenedUrl thus
    // get the same kind of reply and differ in the client call that fetches it.
    enum Way { Announced, Counted, OpenedUrl };
    const struct { const char* name; Way way; size_t bytes; int result; } cases[] = {
        {"announced, at the limit", Announced, 20000, INET_SUCCESS},
        {"announced, one byte over", Announced, 20001, INET_TOO_LARGE},
        {"counted, at the limit", Counted, 20000, INET_SUCCESS},
        {"counted, one byte over", Counted, 20001, INET_TOO_LARGE},
        {"opened address, at the limit", OpenedUrl, 20000, INET_SUCCESS},
        {"opened address, one byte over", OpenedUrl, 20001, INET_TOO_LARGE},
    };
    for (const auto& kase : cases) {
        HttpServer server(Always(Respond(200, std::string(kase.bytes, 'x'), "", kase.way == Announced)));
        ASSERT_TRUE(server.Running());
        Client c;
        c.inet.m_nSizeLimit = 20;
        CString address = server.Url("/edge").c_str();
        const int result = kase.way == OpenedUrl ? c.inet.OpenUrlGet(address, c.buffer, c.length)
                                                 : c.inet.HttpGet(address, c.buffer, c.length, FALSE);
        EXPECT_EQ(kase.result, result) << kase.name;
        if (kase.result == INET_SUCCESS) {
            // At the limit the content must arrive complete, so a client that accepts the download
            // but cuts it would fail here.
            EXPECT_EQ(kase.bytes, c.length) << kase.name;
            EXPECT_EQ((INT_PTR)kase.bytes, c.buffer.GetSize()) << kase.name;
        } else {
            EXPECT_EQ(0, c.buffer.GetSize()) << kase.name;
        }
    }
}
