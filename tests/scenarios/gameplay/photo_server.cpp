// A photo store on 127.0.0.1 for the scenario runs: serves the files of a folder by their path,
// answers 404 for the paths named with --missing and for anything outside the folder, writes its
// port to a file, and logs every request it is asked. Ends on SIGTERM or SIGINT.
//   pw_photo_server ROOT PORT_FILE REQUEST_LOG [--missing /path ...]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

volatile std::sig_atomic_t stop = 0;
void onSignal(int) { stop = 1; }

// send may take only part of the data, so it is repeated from where it stopped. MSG_NOSIGNAL turns
// a client that has hung up into an error return, where SIGPIPE would end the server.
void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

std::string answer(int status, const std::string& body) {
    std::ostringstream out;
    out << "HTTP/1.1 " << status << (status == 200 ? " OK" : " Not Found") << "\r\nContent-Length: " << body.size()
        << "\r\nContent-Type: " << (status == 200 ? "image/jpeg" : "text/plain") << "\r\nConnection: close\r\n\r\n"
        << body;
    return out.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: pw_photo_server ROOT PORT_FILE REQUEST_LOG [--missing PATH ...]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = fs::canonical(argv[1]);
    std::set<std::string> missing;
    // Options are read in pairs, so each path needs a --missing of its own; a flag left without a
    // value is skipped.
    for (int i = 4; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--missing") missing.insert(argv[i + 1]);
    // No SA_RESTART: a signal must break the wait in accept().
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);

    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below finds out which.
    addr.sin_port = 0;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 16) != 0) {
        std::perror("photo server");
        return 1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    {
        // Written under another name and renamed once closed, so a script waiting for PORT_FILE
        // finds the whole number, and the socket is already listening by then.
        std::ofstream port(std::string(argv[2]) + ".part");
        port << ntohs(addr.sin_port) << "\n";
    }
    fs::rename(std::string(argv[2]) + ".part", argv[2]);

    while (!stop) {
        int fd = ::accept(listener, nullptr, nullptr);
        // A signal makes accept fail, which brings the loop back to its test of stop.
        if (fd < 0) continue;
        std::string request;
        char buf[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        std::string path;
        // For "GET /a.jpg HTTP/1.1" the second space is at 10, so 6 characters from 4 give /a.jpg.
        // Any other method leaves path empty, which is answered with 404.
        if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
        {
            // Closed before the answer goes out, so a client that has its answer finds its request
            // logged.
            std::ofstream log(argv[3], std::ios::app);
            log << "GET " << path << "\n";
        }
        std::error_code ec;
        // relative_path drops the leading slash; with it, the / operator would discard root. Links
        // and .. are resolved here, before the comparison with root.
        const fs::path file = fs::weakly_canonical(root / fs::path(path).relative_path(), ec);
        // The added slash keeps a sibling folder out: with root /photos, /photos2/a.jpg does not
        // match.
        const bool inside = !ec && file.string().rfind(root.string() + "/", 0) == 0;
        std::ifstream in(file, std::ios::binary);
        if (path.empty() || missing.count(path) || !inside || !in || fs::is_directory(file)) {
            sendAll(fd, answer(404, "no such photo"));
        } else {
            std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            sendAll(fd, answer(200, body));
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
    ::close(listener);
    return 0;
}
