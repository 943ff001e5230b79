/*
 * Runs a scripted HTTP server on one background thread, so connections are handled strictly one
 * after another. The constructor sets up the listening socket and starts the thread, which accepts
 * a client, records how its request begins, asks the test's handler for a reply, writes it and
 * ends the connection as the reply says. The recorded paths and openings are shared with the
 * test's thread under a mutex. Stopping goes through an atomic flag that the accept loop polls.
 */
#include "download_loopback_server.h"

#include <ws2tcpip.h>

namespace loopback {

namespace {

std::string StatusText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 404: return "Not Found";
    default:  return "Status";
    }
}

void SetTimeout(SOCKET s, DWORD ms)
{
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, (const char*)&ms, sizeof(ms));
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, (const char*)&ms, sizeof(ms));
}

// send may take only part of the data, hence the loop. An error just ends it, since a client that
// refuses a large body hangs up while bytes are still going out.
void SendAll(SOCKET s, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        int n = send(s, bytes.data() + sent, (int)(bytes.size() - sent), 0);
        if (n <= 0)
            return;
        sent += n;
    }
}

// Reads until the client closes or the time-out passes.
void DrainUntilClosed(SOCKET s)
{
    char scratch[4096];
    while (recv(s, scratch, sizeof(scratch), 0) > 0) {
    }
}

} // namespace

// Extra header lines must bring their own line ends, because the blank line that closes the
// headers follows them directly.
Reply Respond(int status, const std::string& body, const std::string& extraHeaders, bool withLength)
{
    Reply reply;
    reply.bytes = "HTTP/1.0 " + std::to_string(status) + " " + StatusText(status) + "\r\n";
    if (withLength)
        reply.bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    reply.bytes += "Connection: close\r\n" + extraHeaders + "\r\n" + body;
    return reply;
}

Reply Redirect(int status, const std::string& location)
{
    return Respond(status, "", "Location: " + location + "\r\n");
}

Reply Drop()
{
    // No bytes and the default Close ending: the client sees the connection end without a status
    // line.
    return Reply();
}

HttpServer::HttpServer(Handler handler) : m_handler(std::move(handler))
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return;
    m_listen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_listen == INVALID_SOCKET)
        return;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    int size = sizeof(address);
    if (bind(m_listen, (sockaddr*)&address, sizeof(address)) != 0 || listen(m_listen, 16) != 0
        || getsockname(m_listen, (sockaddr*)&address, &size) != 0) {
        closesocket(m_listen);
        m_listen = INVALID_SOCKET;
        return;
    }
    m_port = ntohs(address.sin_port);
    // Started last, because the thread uses the listening socket without a lock. Every earlier
    // failure leaves that socket invalid, so Running answers false.
    m_thread = std::thread([this] { Serve(); });
}

HttpServer::~HttpServer()
{
    // The thread must be joined before the socket is closed, as it may still be waiting on it.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen != INVALID_SOCKET)
        closesocket(m_listen);
    WSACleanup();
}

std::wstring HttpServer::Url(const std::string& path) const
{
    return L"http://" + Address(path);
}

std::wstring HttpServer::Address(const std::string& path) const
{
    return L"127.0.0.1:" + std::to_wstring(m_port) + std::wstring(path.begin(), path.end());
}

int HttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return (int)m_paths.size();
}

std::vector<std::string> HttpServer::Paths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paths;
}

std::vector<std::string> HttpServer::Openings() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_openings;
}

void HttpServer::Serve()
{
    // Polling the stop flag keeps shutdown independent of how closesocket
    // wakes a blocked accept.
    while (!m_stop) {
        // select overwrites the set, so it is rebuilt on every pass. The wait of 50,000
        // microseconds lets an idle server notice the stop flag within about 50 ms.
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(m_listen, &ready);
        timeval wait = {0, 50 * 1000};
        if (select(0, &ready, nullptr, nullptr, &wait) <= 0)
            continue;
        SOCKET client = accept(m_listen, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            continue;
        Answer(client);
    }
}

void HttpServer::Answer(SOCKET client)
{
    SetTimeout(client, 5000);
    std::string request;
    char piece[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        int n = recv(client, piece, sizeof(piece), 0);
        if (n <= 0)
            break;
        request.append(piece, n);
        // Anything that does not start like a request line (a TLS handshake)
        // is only recorded.
        if (request[0] < 'A' || request[0] > 'Z')
            break;
    }
    const bool isHttp = !request.empty() && request[0] >= 'A' && request[0] <= 'Z';
    int index = 0;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_openings.push_back(request.substr(0, 16));
        if (isHttp) {
            // In "GET /info.ini HTTP/1.0" the blanks are at 3 and 13, so the path is the 9
            // characters from position 4.
            size_t start = request.find(' ');
            size_t end = request.find(' ', start + 1);
            if (start != std::string::npos && end != std::string::npos)
                path = request.substr(start + 1, end - start - 1);
            index = (int)m_paths.size();
            m_paths.push_back(path);
        }
    }
    if (!isHttp) {
        closesocket(client);
        return;
    }

    // Called after the lock is released, so a handler may itself ask for Requests or Paths without
    // a deadlock.
    const Reply reply = m_handler(path, index);
    if (reply.delayMs > 0)
        Sleep(reply.delayMs);
    SendAll(client, reply.bytes);
    switch (reply.ending) {
    case Reply::Close:
        // Ends the sending side first and then waits for the client to close, since closing with
        // unread input can reset the connection and lose the reply's tail.
        shutdown(client, SD_SEND);
        SetTimeout(client, 2000);
        DrainUntilClosed(client);
        break;
    case Reply::Reset: {
        // Lingering switched on with a time of zero makes closesocket below send a reset instead
        // of an orderly close.
        linger abort = {1, 0};
        setsockopt(client, SOL_SOCKET, SO_LINGER, (const char*)&abort, sizeof(abort));
        break;
    }
    case Reply::WaitForClient:
        SetTimeout(client, 10000);
        DrainUntilClosed(client);
        break;
    }
    closesocket(client);
}

} // namespace loopback
