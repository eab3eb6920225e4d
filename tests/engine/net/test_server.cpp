/*
 * Serves canned HTTP answers on loopback, with one thread accepting connections and a further
 * thread for each connection. A handler reads a request up to its blank line, counts the path,
 * takes the answer from the table filled by route or else from the fixed paths, and closes.
 * Handlers and tests share the counts and the table under mutex_. Waits are cut into slices of 10
 * or 20 ms that look at stop_, so the destructor can join the threads soon.
 */
#include "test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>

namespace {

// send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung up
// into an error return instead of a SIGPIPE that would end the test program.
void sendAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// A negative length stands for the body's real size; /truncated passes 1000 for a body of 15
// bytes.
std::string answer(int status, const std::string& body, long long length = -1) {
    const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Internal Server Error";
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
           std::to_string(length < 0 ? static_cast<long long>(body.size()) : length) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

TestServer::TestServer() {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listen_, 16);
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TestServer::~TestServer() {
    stop_ = true;
    acceptor_.join();
    // The acceptor is the thread that adds handlers, so it must be joined before this list is
    // walked.
    for (auto& t : handlers_) t.join();
    close(listen_);
}

int TestServer::requests(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Looking up an unseen path adds it with 0, so even this read changes the map and needs the
    // lock.
    return requests_[path];
}

void TestServer::route(const std::string& path, int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = {status, std::move(body)};
}

void TestServer::acceptLoop() {
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        if (poll(&p, 1, 20) != 1) continue;
        int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++connections_;
        handlers_.emplace_back([this, fd] { serve(fd); });
    }
}

void TestServer::serve(int fd) {
    std::string request;
    char buf[1024];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !stop_) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) != 1) continue;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    std::string path;
    // In "GET /ok HTTP/1.1" the next space is at 7, so 7 - 4 = 3 characters give /ok. Another
    // method leaves the path empty.
    if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
    std::optional<std::pair<int, std::string>> routed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requests_[path];
        // Copied, so the lock is released before any sending starts.
        if (auto it = routes_.find(path); it != routes_.end()) routed = it->second;
    }
    auto pause = [this](int ms) {
        for (int i = 0; i < ms / 10 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    if (routed) {
        sendAll(fd, answer(routed->first, routed->second));
    } else if (path == "/ok") {
        sendAll(fd, answer(200, kPhoto));
    } else if (path == "/slow") {
        pause(150);
        sendAll(fd, answer(200, kPhoto));
    } else if (path == "/500") {
        sendAll(fd, answer(500, "server trouble"));
    } else if (path == "/truncated") {
        sendAll(fd, answer(200, "only part of it", 1000));
    } else if (path == "/stall") {
        pause(10000);  // says nothing until the test is over
    } else if (path == "/big") {
        sendAll(fd, answer(200, std::string(5000, 'x')));
    } else if (path == "/big-no-length") {
        sendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(5000, 'y'));
    } else if (path.rfind("/redirect?to=", 0) == 0) {
        // 13 is the length of the prefix "/redirect?to=", so the rest goes out as the address,
        // unchanged.
        sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + path.substr(13) +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else if (path == "/empty") {
        sendAll(fd, answer(200, ""));
    } else {
        sendAll(fd, answer(404, "no such thing"));
    }
    shutdown(fd, SHUT_RDWR);
    close(fd);
}
