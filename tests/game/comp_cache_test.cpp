// The photo cache: addresses, names, hits without requests, and every failed download leaving
// no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/main_queue.h"
#include "engine/net/downloader.h"
#include "engine/data/read_file.h"
#include "game/comp_cache.h"
#include "tests/engine/data/not_files.h"
#include "tests/engine/net/test_server.h"
#include "tests/game/test_run.h"

namespace {

using game::comp_cache::Cache;
namespace fs = std::filesystem;

// Addresses are numbered from 1, and how many there are depends on the animal: four for Cow, three
// for Goldfish. A slash at the end of the base must not be doubled. An animal that is not in the
// table, or an empty base, gives an empty list and not an error.
TEST(PhotoAddresses, FollowTheAnimalTable) {
    struct Case {
        std::string base, animal;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"https://img.example", "Cow",
         {"https://img.example/vrell-animals/AnimalsImages/Cow/1.jpg", "https://img.example/vrell-animals/AnimalsImages/Cow/2.jpg",
          "https://img.example/vrell-animals/AnimalsImages/Cow/3.jpg", "https://img.example/vrell-animals/AnimalsImages/Cow/4.jpg"}},
        {"https://img.example/", "Goldfish",
         {"https://img.example/vrell-animals/AnimalsImages/Goldfish/1.jpg",
          "https://img.example/vrell-animals/AnimalsImages/Goldfish/2.jpg",
          "https://img.example/vrell-animals/AnimalsImages/Goldfish/3.jpg"}},
        {"https://img.example", "Unicorn", {}},
        {"https://img.example", "", {}},
        {"", "Cow", {}},  // no image store set: no request at all
    };
    for (const auto& c : cases) EXPECT_EQ(game::comp_cache::photoAddresses(c.base, c.animal), c.want) << c.animal;
}

TEST(PhotoCache, NamesAreTheAddressesMd5) {
    EXPECT_EQ(game::comp_cache::fileName("https://img.example/vrell-animals/AnimalsImages/Cow/1.jpg").size(), 32u);
    // The digest of "abc" is widely known, so this line pins the algorithm and the lower-case hex
    // form, which the length check above would not notice.
    EXPECT_EQ(game::comp_cache::fileName("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(game::comp_cache::fileName("https://a/Cow/1.jpg"), game::comp_cache::fileName("https://a/Cow/2.jpg"));
}

TEST(PhotoCache, TheDefaultFolderIsPrivateToTheUser) {
    gametest::GameplayRun env;
    const char* old = std::getenv("TMPDIR");
    // The value is copied because setenv may overwrite or free the memory that getenv points to.
    // The null pointer itself is kept in `old`, to tell an unset variable from an empty one when
    // restoring.
    std::string keep = old ? old : "";
    ::setenv("TMPDIR", env.tmp().c_str(), 1);
    std::string dir = game::comp_cache::cacheDir(env.console);
    ASSERT_FALSE(dir.empty());
    // Masks out the owner's bits and demands that nothing is left: mode 0700 passes, while 0750
    // would fail on the group's bits.
    EXPECT_EQ(fs::status(dir).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // a link planted where the folder should be is refused
    fs::remove_all(dir);
    // The link leads to a real directory, so a check that follows links would accept it. The
    // refusal shows as an empty string, which callers must test before they build a path from it.
    fs::create_directory_symlink(env.tmp(), dir);
    EXPECT_EQ(game::comp_cache::cacheDir(env.console), "");
    if (old) ::setenv("TMPDIR", keep.c_str(), 1);
    else ::unsetenv("TMPDIR");
}

// The order of the members matters: the downloader takes the queue and the cache takes the
// downloader, so each must exist before the next is built, and destruction runs the other way
// round. The listeners capture `this`, so a CacheRun must stay where it was made.
struct CacheRun : gametest::GameplayRun {
    engine::MainQueue queue;
    engine::net::Downloader downloader{queue, console, &actlog, {2000, 4000, 4096}};
    TestServer server;
    std::shared_ptr<Cache> cache = Cache::construct(ctx, &downloader, cacheDir());
    std::vector<std::string> loaded;
    int errors = 0;
    CacheRun() {
        cache->addEventListener("onLoaded", [this](const engine::Event& e) {
            loaded.push_back(e.as<game::comp_cache::Loaded>()->filename);
        });
        cache->addEventListener("onError", [this](const engine::Event&) { ++errors; });
    }
    // Until `n` results have come, or a few seconds.
    void settle(std::size_t n) {
        // `n` counts loaded and failed results together since the run began, not since the last
        // call. The wait ends after 400 rounds of 10 ms, about 4 seconds, without reporting a
        // failure, so the tests check the counts themselves.
        for (int i = 0; i < 400 && loaded.size() + static_cast<std::size_t>(errors) < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Results reach the listeners from this drain, on the test's own thread, which is why
            // `loaded` and `errors` need no lock.
            queue.drain();
        }
    }
};

TEST(PhotoCache, AMissDownloadsOnceAndTheNextCallHitsWithoutARequest) {
    CacheRun r;
    // a slow answer, so the second call surely comes while the transfer runs
    const std::string url = r.server.url("/slow");
    EXPECT_FALSE(r.cache->get_file(url));
    EXPECT_FALSE(r.cache->get_file(url));  // while the first runs: never the partial file
    // Two results are awaited for one transfer, because both callers that missed get their own
    // onLoaded.
    r.settle(2);
    ASSERT_EQ(r.loaded.size(), 2u);
    EXPECT_EQ(r.loaded[0], game::comp_cache::fileName(url));
    EXPECT_EQ(r.server.requests("/slow"), 1);  // one transfer for both
    // A hit returns the bare file name, the same one that onLoaded carries. The full location
    // comes from path().
    auto hit = r.cache->get_file(url);
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, r.loaded[0]);
    // A third result must not come, so this waits out the whole time limit to give a stray event
    // or request the chance to show.
    r.settle(3);
    EXPECT_EQ(r.loaded.size(), 2u);
    EXPECT_EQ(r.server.requests("/slow"), 1);
    std::ifstream in(r.cache->path(*hit), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kPhoto);
}

TEST(PhotoCache, FailedAnswersLeaveNoFileAndTryAgainNextTime) {
    for (const char* path : {"/missing", "/500", "/truncated", "/empty", "/big"}) {
        SCOPED_TRACE(path);
        // Each kind of failure gets its own cache and server, so its counts start at zero and no
        // file from another case can be a hit.
        CacheRun r;
        const std::string url = r.server.url(path);
        EXPECT_FALSE(r.cache->get_file(url));
        r.settle(1);
        EXPECT_EQ(r.errors, 1);
        EXPECT_TRUE(r.loaded.empty());
        // Nothing may remain under the final name, since the next call would take it for a hit and
        // hand out a broken photo.
        EXPECT_FALSE(fs::exists(r.cache->path(game::comp_cache::fileName(url))));
        // A failure is not remembered: the second call misses again and sends a second request.
        // The settle(2) below counts the first error too.
        EXPECT_FALSE(r.cache->get_file(url));
        r.settle(2);
        EXPECT_EQ(r.server.requests(path), 2);
    }
}

TEST(PhotoCache, AResultAfterTheCacheIsGoneReachesNoOne) {
    CacheRun r;
    int heard = 0;
    {
        // This cache dies at the end of the block while its transfer is still under way. The
        // downloader and the queue live on in `r`, so the late result still has a way to arrive.
        auto other = Cache::construct(r.ctx, &r.downloader, r.cacheDir());
        other->addEventListener("onLoaded", [&heard](const engine::Event&) { ++heard; });
        other->get_file(r.server.url("/slow"));
    }
    // The pause leaves the transfer time to finish before the drain hands over whatever it queued.
    // `heard` is declared outside the block because the listener refers to it.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    r.queue.drain();
    EXPECT_EQ(heard, 0);
}

// An entry that is no photo file (a named pipe, a link to a device, a file beyond any picture's
// size) is a miss: the call comes back at once and the download puts a real file in its place.
TEST(PhotoCache, AnEntryThatIsNoFileIsFetchedAnew) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        CacheRun r;
        const std::string url = r.server.url("/ok");
        const fs::path entry = r.cache->path(game::comp_cache::fileName(url));
        // One byte above the limit for pictures is the smallest size that must be turned down.
        NotFiles odd(r.tmp() / "odd", ".jpg", engine::data::maxBytes(engine::data::FileKind::Picture) + 1);
        fs::rename(odd.all()[static_cast<std::size_t>(kind)], entry);
        std::optional<std::string> hit;
        // Opening a named pipe for reading can wait forever for a writer, so the call is run under
        // a guard that tells whether it returned.
        EXPECT_TRUE(comesBack(entry, [&] { hit = r.cache->get_file(url); }));
        EXPECT_FALSE(hit);
        r.settle(1);
        ASSERT_EQ(r.loaded.size(), 1u);
        // symlink_status looks at the entry itself. Following links would let a link to a regular
        // file pass as if the entry had been replaced.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry)));
        EXPECT_EQ(fs::file_size(entry), kPhoto.size());
        EXPECT_EQ(r.cache->get_file(url), r.loaded[0]);
    }
}

// The refusal takes the same path as a failed download: the call reports a plain miss and the
// error arrives later through the queue, so callers need no separate handling.
TEST(PhotoCache, AnAddressTheDownloaderRefusesReportsAnError) {
    CacheRun r;
    EXPECT_FALSE(r.cache->get_file("http://192.0.2.1/vrell-animals/AnimalsImages/Cow/1.jpg"));
    r.settle(1);
    EXPECT_EQ(r.errors, 1);
}

} // namespace
