// A small HTTP server on 127.0.0.1 for the download and update tests. Each
// connection gets one scripted reply, written byte for byte, so a test can
// send wrong lengths, cut a body short, reset the connection or redirect.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loopback {

struct Reply
{
    // How the connection ends once the bytes are out.
    enum Ending
    {
        Close,          // orderly close
        Reset,          // abortive close: the client sees a reset
        WaitForClient,  // keep it open until the client gives up (at most 10 s)
    };

    std::string bytes;  // exactly what goes on the wire
    Ending ending = Close;
    int delayMs = 0;    // pause before answering
};

// A complete response: status line, Content-Length (unless withLength is
// false), "Connection: close", the extra header lines, then the body.
Reply Respond(int status, const std::string& body, const std::string& extraHeaders = "",
              bool withLength = true);
Reply Redirect(int status, const std::string& location);
// Reads the request and closes without a word.
Reply Drop();

class HttpServer
{
public:
    // Called on the server's thread for every HTTP request, with its path and
    // the request's number (0 for the first).
    using Handler = std::function<Reply(const std::string& path, int index)>;

    explicit HttpServer(Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool Running() const { return m_listen != INVALID_SOCKET; }
    unsigned short Port() const { return m_port; }
    // "http://127.0.0.1:port" + path, and the same without the scheme.
    std::wstring Url(const std::string& path) const;
    std::wstring Address(const std::string& path) const;

    int Requests() const;
    std::vector<std::string> Paths() const;
    // The first bytes of every connection, HTTP or not.
    std::vector<std::string> Openings() const;

private:
    void Serve();
    void Answer(SOCKET client);

    Handler m_handler;
    SOCKET m_listen = INVALID_SOCKET;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_paths;
    std::vector<std::string> m_openings;
};

} // namespace loopback
