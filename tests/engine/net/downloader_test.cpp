/*
 * Drives the downloader and the connection probe against a small HTTP server on this machine, then
 * checks what they report, what is left on disk and how often the server was reached. A request
 * returns at once and its callback runs later, when the fixture's main queue is drained, so a test
 * starts a request and pumps the queue until its captured result is filled. The fixture owns the
 * queue, console, log, folder and server, and a test builds its downloader or probe on top of
 * them. The MD5 test stands apart and needs none of this.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/net/downloader.h"
#include "engine/net/md5.h"
#include "engine/net/probe.h"
#include "test_server.h"

namespace fs = std::filesystem;
using engine::net::DownloadResult;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Names in `dir` other than the ones given: what a failed transfer must never leave behind.
std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
}

// Callbacks run on the test's own thread, inside drain, so they may write to a test's locals
// without a lock. The log holds the clock's address, which is why the clock is declared first.
class Downloads : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pw-net-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        console.setEcho(false);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Drains the queue as the frame loop would until `done` holds (or five seconds pass).
    template <class Pred>
    bool pump(Pred done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            queue.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so a result delivered by the last drain still counts
        // when the time is up.
        return done();
    }

    // The 1000-byte cap lies between the server's photo of 24 bytes and its bodies of 5000, so one
    // set of options serves both successes and failures for size.
    engine::net::DownloadOptions quick() {
        engine::net::DownloadOptions o;
        o.connectTimeoutMs = 5000;
        o.totalTimeoutMs = 10000;
        o.maxBytes = 1000;
        return o;
    }

    fs::path dir;
    engine::Clock clock;
    engine::ActLog log{&clock};
    engine::Console console;
    engine::MainQueue queue;
    TestServer server;
};

TEST_F(Downloads, OkAnswerPutsTheWholeBodyInPlaceAndIsReportedLater) {
    engine::net::Downloader d(queue, console, &log, quick());
    std::optional<DownloadResult> got;
    std::string dest = (dir / engine::net::md5Hex(server.url("/ok"))).string();
    d.get(server.url("/ok"), dest, [&](const DownloadResult& r) { got = r; });
    EXPECT_FALSE(got) << "never inside the call";
    ASSERT_TRUE(pump([&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->path, dest);
    EXPECT_EQ(slurp(dest), kPhoto);
    EXPECT_EQ(leftovers(dir), std::vector<std::string>{fs::path(dest).filename().string()});
    EXPECT_NE(log.find("download " + server.url("/ok") + " ok 200"), -1);
}

TEST_F(Downloads, FailuresLeaveNoFileAndReportAnError) {
    struct Case {
        const char* path;
        const char* error;
        bool stalls = false;
    };
    // /truncated promises 1000 bytes, exactly the cap, and sends 15, so it fails for its length
    // and not for its size. /big announces its 5000 bytes, while /big-no-length does not, so there
    // the cap has to be applied to the bytes as they come.
    const Case cases[] = {
        {"/404", "http 404"},
        {"/500", "http 500"},
        {"/truncated", "truncated"},
        {"/stall", "timeout", true},
        {"/big", "too large"},
        {"/big-no-length", "too large"},
        {"/empty", "empty body"},
    };
    engine::net::Downloader d(queue, console, &log, quick());
    // The stalling route is silent for up to ten seconds and pump waits five. With the 10000 ms of
    // quick() the test would give up before the timeout was reported, so that case gets 300 ms.
    auto impatientOptions = quick();
    impatientOptions.totalTimeoutMs = 300;
    engine::net::Downloader impatient(queue, console, &log, impatientOptions);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<DownloadResult> got;
        fs::path dest = dir / "photo";
        (c.stalls ? impatient : d).get(server.url(c.path), dest.string(), [&](const DownloadResult& r) { got = r; });
        ASSERT_TRUE(pump([&] { return got.has_value(); }));
        EXPECT_FALSE(got->ok);
        EXPECT_EQ(got->error, c.error);
        // gtest evaluates the streamed message only when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(leftovers(dir).empty()) << leftovers(dir).front();
        EXPECT_NE(log.find(std::string("download ") + server.url(c.path) + " error " + c.error), -1);
    }
}

TEST_F(Downloads, ARequestsOwnCapIsKeptAndNeverRaisesTheDownloadersOwn) {
    // "/ok" is a few dozen bytes, "/big" 5000 against the downloader's 1000.
    struct Case {
        const char* path;
        long long cap;
        bool ok;
    };
    // The photo has 24 bytes: a cap of 10 stops it and 1000 lets it through. For /big the request
    // allows 100000, yet the downloader's 1000 still decides. A cap of 0 sets no limit of the
    // request's own.
    const Case cases[] = {{"/ok", 10, false}, {"/ok", 1000, true}, {"/big", 100000, false}, {"/ok", 0, true}};
    engine::net::Downloader d(queue, console, &log, quick());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.cap));
        std::optional<DownloadResult> got;
        fs::path dest = dir / "answer";
        // A failed transfer keeps a file already in place, so the photo from the second case would
        // make the third look like a success.
        fs::remove(dest);
        d.get(server.url(c.path), dest.string(), [&](const DownloadResult& r) { got = r; }, c.cap);
        ASSERT_TRUE(pump([&] { return got.has_value(); }));
        EXPECT_EQ(got->ok, c.ok) << got->error;
        if (!c.ok) {
            EXPECT_EQ(got->error, "too large");
        }
        EXPECT_EQ(fs::exists(dest), c.ok);
    }
}

TEST_F(Downloads, FailedTransferKeepsAFileAlreadyInPlace) {
    fs::path dest = dir / "photo";
    std::ofstream(dest) << "the earlier good photo";
    engine::net::Downloader d(queue, console, &log, quick());
    std::optional<DownloadResult> got;
    // The status is 200 and part of the body arrives before the connection closes, so writing
    // straight to the destination would already have spoiled the old file.
    d.get(server.url("/truncated"), dest.string(), [&](const DownloadResult& r) { got = r; });
    ASSERT_TRUE(pump([&] { return got.has_value(); }));
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(slurp(dest), "the earlier good photo");
}

TEST_F(Downloads, OverlappingRequestsForOneAddressShareOneTransfer) {
    engine::net::Downloader d(queue, console, &log, quick());
    fs::path dest = dir / "photo";
    int heard = 0, ok = 0;
    auto done = [&](const DownloadResult& r) {
        ++heard;
        ok += r.ok;
    };
    // The slow route waits 150 ms before it answers, which leaves this transfer running when the
    // same address and destination are asked for again.
    d.get(server.url("/slow"), dest.string(), done);
    d.get(server.url("/slow"), dest.string(), done);
    // A different destination is a different request.
    std::optional<DownloadResult> other;
    d.get(server.url("/ok"), (dir / "other").string(), [&](const DownloadResult& r) { other = r; });
    ASSERT_TRUE(pump([&] { return heard == 2 && other.has_value(); }));
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(server.requests("/slow"), 1);
    EXPECT_EQ(slurp(dest), kPhoto);

    // Once it is over, asking again makes a new transfer.
    heard = 0;
    d.get(server.url("/slow"), dest.string(), done);
    ASSERT_TRUE(pump([&] { return heard == 1; }));
    // The server's count runs for the whole test: the shared transfer plus this one makes 2.
    EXPECT_EQ(server.requests("/slow"), 2);
}

TEST_F(Downloads, AddressesOutsideHttpsAndLoopbackAreRefusedWithoutTraffic) {
    const std::string port = std::to_string(server.port());
    const struct {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://images.example.invalid/a/1.jpg", true},
        {"http://127.0.0.1:" + port + "/ok", true},
        {"http://127.9.9.9:" + port + "/ok", true},
        {"http://localhost:" + port + "/ok", true},
        {"http://[::1]:" + port + "/ok", true},
        {"http://images.example.invalid/a/1.jpg", false},
        {"http://192.0.2.1/a.jpg", false},
        {"http://10.0.0.1/", false},
        {"http://localhost.example.invalid/", false},
        {"http://128.0.0.1/", false},
        {"ftp://127.0.0.1:" + port + "/ok", false},
        {"file:///etc/passwd", false},
        {"gopher://127.0.0.1/", false},
        {"not an address", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::net::Downloader::allowed(c.url), c.allowed) << c.url;

    engine::net::Downloader d(queue, console, &log, quick());
    int refused = 0;
    for (const auto& c : cases) {
        if (c.allowed) continue;
        d.get(c.url, (dir / "x").string(), [&](const DownloadResult& r) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.error, "refused");
            ++refused;
        });
    }
    EXPECT_EQ(refused, 0) << "reported later, not inside get";
    // One drain without any waiting is enough, so a refusal has to be in the queue by the time get
    // returns.
    queue.drain();
    // Five of the fifteen addresses are allowed and skipped, which leaves 10 callbacks.
    EXPECT_EQ(refused, 10);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(leftovers(dir).empty());
    EXPECT_TRUE(console.contains("Download refused: http://192.0.2.1/a.jpg"));
}

TEST_F(Downloads, RedirectsFromThisMachineStayOnIt) {
    const std::string port = std::to_string(server.port());
    const struct {
        std::string to;
        bool followed;
    } cases[] = {
        {"http://127.0.0.1:" + port + "/ok", true},
        {"/ok", true},
        {"http://localhost:" + port + "/ok", true},
        // 0.0.0.0 reaches this machine as well, so a hop the rule misses shows as a connection.
        {"https://0.0.0.0:" + port + "/ok", false},
        {"http://0.0.0.0:" + port + "/ok", false},
        {"https://10.255.255.1/a/1.jpg", false},
        {"https://images.example.invalid/a/1.jpg", false},
    };
    engine::net::Downloader d(queue, console, &log, quick());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const int before = server.connections();
        std::optional<DownloadResult> got;
        const std::string from = server.url("/redirect?to=" + c.to);
        d.get(from, (dir / "photo").string(), [&](const DownloadResult& r) { got = r; });
        ASSERT_TRUE(pump([&] { return got.has_value(); }));
        EXPECT_EQ(got->ok, c.followed) << got->error;
        // The server closes after each answer, so following a redirect takes a second connection:
        // 2 when followed, 1 when stopped at the 302.
        EXPECT_EQ(server.connections() - before, c.followed ? 2 : 1);
        if (c.followed) {
            EXPECT_EQ(slurp(dir / "photo"), kPhoto);
            // Cleared so that the refused cases further down can expect an empty folder.
            fs::remove(dir / "photo");
            continue;
        }
        EXPECT_EQ(got->error.rfind("redirect refused: ", 0), 0u) << got->error;
        EXPECT_TRUE(console.contains("Download refused: " + from + " redirects to "));
        EXPECT_TRUE(leftovers(dir).empty());
    }
}

TEST_F(Downloads, ResultAfterTheDownloaderIsGoneReachesNoOne) {
    // Lives outside the block, so a late callback would still have a valid flag to set and the
    // test would see it.
    bool called = false;
    {
        engine::net::Downloader d(queue, console, &log, quick());
        // The block ends during the server's 150 ms wait, so the downloader is destroyed with its
        // transfer unfinished.
        d.get(server.url("/slow"), (dir / "photo").string(), [&](const DownloadResult&) { called = true; });
    }
    queue.drain();
    EXPECT_FALSE(called);
    EXPECT_TRUE(leftovers(dir).empty());
}

TEST(Md5, KnownAnswers) {
    // The last input is built with a length of 2, because a plain literal would end at its zero
    // byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("\0\xff", 2), "d07d34efac6328007ad67c7e0a985e00"},
    };
    for (const auto& [in, hex] : cases) EXPECT_EQ(engine::net::md5Hex(in), hex);
    EXPECT_NE(engine::net::md5Hex("https://x/Cow/1.jpg"), engine::net::md5Hex("https://x/Cow/2.jpg"));
}

TEST_F(Downloads, ProbeAnswersOnTheGameThread) {
    engine::net::Probe probe(queue);
    std::optional<bool> listening, closed, none;
    probe.check("127.0.0.1", server.port(), 1000, [&](bool c) { listening = c; });
    // A port nobody listens on: take one and let it go.
    int closedPort;
    {
        // Its destructor closes the listening socket, after which a connection to that port is
        // refused.
        TestServer brief;
        closedPort = brief.port();
    }
    probe.check("127.0.0.1", closedPort, 1000, [&](bool c) { closed = c; });
    probe.check("", 80, 1000, [&](bool c) { none = c; });
    // This asks whether an optional holds an answer, not what the answer is; a false result counts
    // as delivered too.
    EXPECT_FALSE(listening || closed || none) << "never inside check";
    ASSERT_TRUE(pump([&] { return listening && closed && none; }));
    EXPECT_TRUE(*listening);
    EXPECT_FALSE(*closed);
    EXPECT_FALSE(*none);
}

TEST_F(Downloads, ProbeGivesUpAtItsTimeOut) {
    // A listener that never accepts, its queue filled: further connects hang until given up.
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // A backlog of 0 still lets the kernel hold a connection or so, which is why several fillers
    // follow.
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    // The address was bound with port 0, so the kernel's choice is read back into addr, which the
    // fillers and the probe then use.
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because connect would otherwise hang here once the queue is full. Its
        // result is ignored, since a connection still in progress is expected.
        int f = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        connect(f, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(f);
    }
    std::optional<bool> connected;
    {
        engine::net::Probe probe(queue);
        probe.check("127.0.0.1", ntohs(addr.sin_port), 200, [&](bool c) { connected = c; });
        ASSERT_TRUE(pump([&] { return connected.has_value(); }));
    }
    EXPECT_FALSE(*connected);
    for (int f : fillers) close(f);
    close(listener);
}

} // namespace
