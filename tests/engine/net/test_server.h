#pragma once
// A tiny HTTP server on 127.0.0.1 for the download tests: fixed routes, counts what it is asked,
// and never outlives its test.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestServer {
public:
    TestServer();
    ~TestServer();
    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int connections() const { return connections_.load(); }
    int requests(const std::string& path);
    // Answers `path` (with its query) with this status and body, ahead of the fixed routes.
    void route(const std::string& path, int status, std::string body);

private:
    void acceptLoop();
    void serve(int fd);

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex mutex_;
    std::map<std::string, int> requests_;
    std::map<std::string, std::pair<int, std::string>> routes_;
    std::thread acceptor_;
    std::vector<std::thread> handlers_;
};

// Body served at /ok and /slow; /redirect?to=ADDRESS answers 302 to ADDRESS.
inline constexpr char kPhotoBytes[] = "\xff\xd8\xff\xe0 photo bytes \x00\x01\x02 end";
inline const std::string kPhoto(kPhotoBytes, sizeof kPhotoBytes - 1);
