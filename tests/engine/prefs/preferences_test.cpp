/*
 * Checks that preferences survive reopening, that keys and values are stored as plain data, and
 * that a store which cannot be used does not stop the program. Most checks write through one
 * Preferences object, let it go out of scope and read through a second one on the same path, so
 * the answer comes from the disk. Damaged or foreign stores must be moved aside with a message,
 * while a locked or impossible path must be left alone and values kept for the run. The last test
 * kills a writing process and looks for its finished writes.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pw-prefs-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.sqlite").string();
        console.setEcho(false);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::string file;
    engine::Console console;
};

TEST_F(PreferencesTest, NeverSavedIsNothingAndValuesRoundTripAcrossReopen) {
    const json config = {{"theme", "Jungle"}, {"order", "begining"}, {"dificulty", "_low"}, {"easymode", 4},
                         {"dot_color", {1, 0, 212.0 / 255}}, {"nested", {{"Farm", json::object()}, {"list", {1, "two", nullptr, true}}}}};
    {
        // Closed at the end of the block, so the second object below reads what reached the disk.
        engine::Preferences p(file, console);
        EXPECT_TRUE(p.get("config").is_null());
        EXPECT_FALSE(p.getString("sound"));
        EXPECT_FALSE(p.getNumber("runcount"));
        ASSERT_TRUE(p.set("config", config));
        ASSERT_TRUE(p.setString("sound", "on"));
        ASSERT_TRUE(p.setNumber("runcount", 3));
        ASSERT_TRUE(p.setNumber("ratio", 0.25));
        ASSERT_TRUE(p.set("empty", json::array()));
        ASSERT_TRUE(p.setString("sound", "off"));  // overwrite keeps one row
    }
    engine::Preferences p(file, console);
    EXPECT_EQ(p.get("config"), config);
    EXPECT_EQ(p.getString("sound"), "off");
    EXPECT_EQ(p.getNumber("runcount"), 3.0);
    EXPECT_EQ(p.getNumber("ratio"), 0.25);
    EXPECT_EQ(p.get("empty"), json::array());
    // A value of another kind is not mistaken for the one asked for.
    EXPECT_FALSE(p.getNumber("sound"));
    EXPECT_FALSE(p.getString("runcount"));
    // Neither a missing value nor one of the wrong kind is reported as trouble.
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(PreferencesTest, KeysAndValuesWithQuotesAndSqlAreData) {
    const std::string cases[] = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "semi;colon",
        "\\back\\slash",
        "naïve 中国的 العربية",
        "",
    };
    {
        engine::Preferences p(file, console);
        // The suffix makes each value differ from its key and from the other values, so a mixed-up
        // row would show.
        for (const auto& c : cases) ASSERT_TRUE(p.setString(c, c + "|value")) << c;
    }
    engine::Preferences p(file, console);
    for (const auto& c : cases) EXPECT_EQ(p.getString(c), c + "|value") << c;
    // Pasted into the text of a query, this key would match every row; taken as data it matches
    // none.
    EXPECT_FALSE(p.getString("anything' OR 1=1 --"));
}

TEST_F(PreferencesTest, EachWriteIsLoggedWithKeyAndValue) {
    engine::Clock clock;
    engine::ActLog log(&clock);
    engine::Preferences p(file, console, &log);
    p.setString("music", "on");
    p.setNumber("heart_count", 2);
    p.set("solved_puzzles", {{"Farm", {{"Cow", 1}}}});
    // The clock is not advanced, so the lines open with 0. A whole number is written without a
    // decimal point and JSON without spaces.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "0 pref music on");
    EXPECT_EQ(log.lines()[1], "0 pref heart_count 2");
    EXPECT_EQ(log.lines()[2], "0 pref solved_puzzles {\"Farm\":{\"Cow\":1}}");
}

TEST_F(PreferencesTest, UnreadableStoreIsMovedAsideAndStartsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first 16 bytes are those of a genuine SQLite file, the text and a zero byte, so the
    // header alone does not give the damage away. The zero is added separately because it would
    // end a literal.
    std::string fakeHeader = std::string("SQLite format 3") + '\0' + std::string(200, '\x7f');
    const Case cases[] = {
        {"plain text", "this is not a database at all, just words\n"},
        {"binary junk", std::string(4096, '\xab')},
        {"a store header over garbage", fakeHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case makes .corrupt-1 the free name again. The console is
        // cleared below so that an earlier case's message cannot satisfy the check.
        fs::remove_all(dir);
        fs::create_directories(dir);
        { std::ofstream(file, std::ios::binary) << c.bytes; }
        console.clear();
        {
            engine::Preferences p(file, console);
            EXPECT_TRUE(p.persistent());
            EXPECT_TRUE(p.get("config").is_null());
            EXPECT_TRUE(p.setString("sound", "on"));
            EXPECT_TRUE(console.contains("moved it to " + file + ".corrupt-1"));
        }
        // The bad bytes are kept, untouched, for whoever wants to look at them.
        std::ifstream aside(file + ".corrupt-1", std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(aside)), {});
        EXPECT_EQ(kept, c.bytes);
        // Opened a second time to show that the replacement is itself a readable store on disk.
        engine::Preferences again(file, console);
        EXPECT_EQ(again.getString("sound"), "on");
    }
}

TEST_F(PreferencesTest, StoreWithDamagedPagesIsMovedAside) {
    {
        engine::Preferences p(file, console);
        for (int i = 0; i < 300; ++i) p.setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // 300 values of 200 characters are about 60000 bytes, so there must be pages beyond the one
    // that gets overwritten.
    ASSERT_GT(fs::file_size(file), 3 * 4096u);
    {
        // Scribble over the second page, past the header, as a torn disk write might.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // With pages of 4096 bytes this is where the second one starts. The first page stays
        // intact, so the damage lies beyond what a look at the header shows.
        f.seekp(4096);
        std::string junk(4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    engine::Preferences p(file, console);
    EXPECT_TRUE(console.contains("moved it to " + file + ".corrupt-1"));
    EXPECT_TRUE(p.get("key1").is_null());
    EXPECT_TRUE(p.setString("sound", "on"));
}

TEST_F(PreferencesTest, StoreOfAnotherShapeIsMovedAside) {
    // Readable stores, each of which would fail every read or every save as it stands.
    const struct {
        const char* what;
        // With the extra column, saving just a key and a value fails because stamp is NOT NULL and
        // has no default. A view can be read but takes no inserts.
        const char* sql;
    } cases[] = {
        {"other columns", "CREATE TABLE prefs (k TEXT PRIMARY KEY, v TEXT);"},
        {"an extra column", "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT, stamp INTEGER NOT NULL);"},
        {"no primary key", "CREATE TABLE prefs (key TEXT, value TEXT);"},
        {"a wider primary key", "CREATE TABLE prefs (key TEXT, value TEXT, PRIMARY KEY (key, value));"},
        {"a view", "CREATE TABLE t (key TEXT PRIMARY KEY, value TEXT); CREATE VIEW prefs AS SELECT key, value FROM t;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the store is opened below, so that it is judged by its shape and not met
        // as a locked file.
        sqlite3_close(db);
        console.clear();
        {
            engine::Preferences p(file, console);
            EXPECT_TRUE(console.contains("moved it to " + file + ".corrupt-1"));
            EXPECT_TRUE(p.persistent());
            EXPECT_TRUE(p.setString("sound", "on"));
        }
        EXPECT_TRUE(fs::exists(file + ".corrupt-1"));
        engine::Preferences again(file, console);
        EXPECT_EQ(again.getString("sound"), "on");
    }
}

TEST_F(PreferencesTest, SecondCorruptionTakesTheNextFreeName) {
    { std::ofstream(file) << "junk one"; }
    { engine::Preferences p(file, console); }
    { std::ofstream(file, std::ios::trunc) << "junk two"; }
    { engine::Preferences p(file, console); }
    // The first name was already taken by "junk one", so "junk two" gets the next number and
    // neither copy overwrites the other.
    EXPECT_TRUE(fs::exists(file + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(file + ".corrupt-2"));
}

TEST_F(PreferencesTest, StoreThatCannotBeCreatedStillWorksForTheRun) {
    // The store's path is taken by a folder: nothing on disk may be moved or lost.
    fs::create_directories(file);
    engine::Preferences p(file, console);
    EXPECT_FALSE(p.persistent());
    EXPECT_TRUE(console.contains("for this run only"));
    // Saves still succeed and read back from the same object, although persistent() says that
    // nothing will outlast it.
    EXPECT_TRUE(p.setString("sound", "on"));
    EXPECT_EQ(p.getString("sound"), "on");
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(PreferencesTest, StoreLockedByAnotherProgramIsLeftInPlace) {
    { engine::Preferences p(file, console); ASSERT_TRUE(p.setString("theme", "Jungle")); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The lock is held until the ROLLBACK below, so the constructor in between meets a store that
    // is sound but busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // Busy is no damage: the child's store must not be moved aside and replaced by an empty one.
        engine::Preferences p(file, console);
        EXPECT_FALSE(p.persistent());
        EXPECT_TRUE(console.contains("for this run only"));
        EXPECT_FALSE(console.contains("moved it to"));
    }
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    // With the lock gone the same file opens normally and still holds the value saved at the
    // start.
    engine::Preferences again(file, console);
    EXPECT_TRUE(again.persistent());
    EXPECT_EQ(again.getString("theme"), "Jungle");
}

// A child process writes in a loop and reports each finished index through a pipe. The parent
// kills it partway and then looks for all the indices it was told of.
TEST_F(PreferencesTest, WriterKilledMidLoopLosesNoFinishedWrite) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        engine::Console quiet;
        quiet.setEcho(false);
        engine::Preferences p(file, quiet);
        // Far more rounds than the parent waits for, so the child should still be writing when the
        // signal comes.
        for (int i = 0; i < 100000; ++i) {
            p.set("key" + std::to_string(i), {{"i", i}, {"text", std::string(64, 'a' + i % 26)}});
            // Tell the parent only once the write has returned.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        // _exit skips the rest of the test program in the child. Returning instead would run the
        // fixture's TearDown and delete the folder the parent is still using.
        _exit(0);
    }
    // The parent must give up its own writing end, or the drain further down would wait forever
    // instead of meeting the end of the pipe.
    close(fds[1]);
    // Indices arrive in rising order, so the latest one read stands for all before it. Starting at
    // -1 means that none has been reported yet.
    int last = -1, got = 0;
    while (last < 200 && read(fds[0], &got, sizeof got) == sizeof got) last = got;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Drain what the child reported before it died.
    while (read(fds[0], &got, sizeof got) == sizeof got) last = got;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Shows that the child died by a signal and did not leave through one of its own _exit calls.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 200);

    engine::Preferences p(file, console);
    // These writes had returned before they were reported, so they must be there. The one after
    // last may have been cut off or finished unreported, and is not checked.
    for (int i = 0; i <= last; ++i) {
        json v = p.get("key" + std::to_string(i));
        ASSERT_TRUE(v.is_object()) << "write " << i << " of " << last << " was lost";
        ASSERT_EQ(v["i"], i);
    }
    // The kill may interrupt a write, but the store must still open as a readable one.
    EXPECT_FALSE(console.contains("cannot be read"));
}

} // namespace
