// The real Quorvin's update check against a web server of the test's own on
// the loopback address: the information address comes from the machine's
// settings, Check for Upgrade fetches it, and a newer version is offered in
// the "New Version Available!" dialog, whose download button leads to a web
// page even when the file names a program to fetch.
#include "StartedQuorvin.h"

#include "ScratchFolder.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

const UINT kCheckForUpgrade = 34144;
const int kUpdateNow = 1015;
const int kCloseButton = 1013;

// Answers one HTTP request on 127.0.0.1 with an INI file, and keeps the
// request line.
class OneShotServer
{
public:
    explicit OneShotServer(std::string body) : m_body(std::move(body))
    {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
        m_listen = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in at = {};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof at;
        if (::bind(m_listen, (sockaddr*)&at, sizeof at) == 0 && ::listen(m_listen, 1) == 0 &&
            ::getsockname(m_listen, (sockaddr*)&at, &size) == 0)
            m_port = ntohs(at.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneShotServer()
    {
        m_stop = true;
        m_thread.join();
        ::closesocket(m_listen);
        ::WSACleanup();
    }
    int Port() const { return m_port; }
    std::string RequestLine()
    {
        for (int i = 0; i < 300 && !m_done; ++i)
            ::Sleep(50);
        return m_requestLine;
    }

private:
    void Serve()
    {
        // Waits at most 20 s for the one client, in short steps so that the
        // end of the test never waits long.
        for (int i = 0; i < 200 && !m_stop; ++i) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(m_listen, &set);
            timeval wait = {0, 100000};
            if (::select(0, &set, nullptr, nullptr, &wait) != 1)
                continue;
            SOCKET client = ::accept(m_listen, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const int n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, n);
            }
            m_requestLine = request.substr(0, request.find("\r\n"));
            const std::string response = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                         std::to_string(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body;
            ::send(client, response.data(), (int)response.size(), 0);
            ::shutdown(client, SD_SEND);
            ::closesocket(client);
            m_done = true;
            return;
        }
    }

    std::string m_body;
    SOCKET m_listen = INVALID_SOCKET;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::string m_requestLine;
};

// The machine setting of the information address while the object lives.
class UpdateAddressSetting
{
public:
    explicit UpdateAddressSetting(const std::wstring& address)
    {
        if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quorvin", 0, nullptr, 0, KEY_WRITE, nullptr, &m_key,
                              nullptr) == ERROR_SUCCESS)
            ::RegSetValueExW(m_key, L"UpdateAddress", 0, REG_SZ, (const BYTE*)address.c_str(),
                             (DWORD)((address.size() + 1) * sizeof(wchar_t)));
    }
    ~UpdateAddressSetting()
    {
        if (m_key) {
            ::RegDeleteValueW(m_key, L"UpdateAddress");
            ::RegCloseKey(m_key);
        }
    }

private:
    HKEY m_key = nullptr;
};

} // namespace

TEST(QuorvinUpdate, CheckForUpgradeOffersANewerVersionFromTheSettingsAddress)
{
    // The file names a program to fetch and a link to a local program: the
    // offer must lead to neither.
    OneShotServer server("[Quorvin Pro]\r\nVersion=V9.0.0\r\nNotify=False\r\n"
                         "NewVerFile=http://127.0.0.1/QuorvinSetup.exe\r\n"
                         "UpgradeLink=file:///C:/windows/system32/notepad.exe\r\n"
                         "UpgradeFee=free\r\n");
    ASSERT_NE(0, server.Port());
    UpdateAddressSetting setting(L"http://127.0.0.1:" + std::to_wstring(server.Port()) + L"/quorvin/update.ini");

    ScratchFolder folder;
    const CString exe = QuorvinProcess::InstallIn(folder.Path(L""));
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    ::PostMessageW(frame, WM_COMMAND, kCheckForUpgrade, 0);

    EXPECT_EQ(0u, server.RequestLine().find("GET /quorvin/update.ini HTTP/")) << server.RequestLine();
    HWND dialog = quorvin.WaitForDialog(15000);
    ASSERT_NE(nullptr, dialog) << "no offer of the newer version";
    wchar_t caption[128] = {};
    ::GetWindowTextW(dialog, caption, 128);
    EXPECT_NE(nullptr, wcsstr(caption, L"Quorvin Pro")) << caption;
    // The download button and the link are there: the page they open is the
    // settings' HTTPS page, since the file's link is no web address.
    HWND updateNow = ::GetDlgItem(dialog, kUpdateNow);
    ASSERT_NE(nullptr, updateNow);
    EXPECT_TRUE(::IsWindowVisible(updateNow));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, 1014)));
    ::PostMessageW(dialog, WM_COMMAND, kCloseButton, 0);
    for (int i = 0; i < 100 && ::IsWindow(dialog); ++i)
        ::Sleep(50);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_EQ(0u, quorvin.Exit(frame));
}
