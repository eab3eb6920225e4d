/*
 * Runs the program from argument list to exit status by calling runProgram in this process,
 * headless and with the null renderer. The callback passed to it receives the App, and the tests
 * use it to mute the console, to note that the game was started, or to ask for textures. Each test
 * writes its scripts to a temporary folder named with the process id and removes it at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/program.h"
#include "engine/app/script_runner.h"

namespace {

// Runs the whole program headless on `scriptPath`; `booted` tells whether the game was started.
int runHeadless(const std::string& scriptPath, bool& booted) {
    std::vector<std::string> args = {"pindlewick", "--headless", "--null-render", "--assets",
                                     PW_SOURCE_DIR "/tests/fixtures", "--script", scriptPath};
    // These pointers lead into the strings of args, so args must stay alive and unchanged until
    // runProgram returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Cleared first, so that a true value afterwards can only come from this run's callback.
    booted = false;
    return engine::runProgram(static_cast<int>(argv.size()), argv.data(), [&](engine::App& app) {
        app.console().setEcho(false);
        booted = true;
    });
}

TEST(Program, ScriptThatCannotBeReadFailsBeforeTheGameStarts) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("pw-program-" + std::to_string(::getpid()));
    // Despite its name, folder.txt is a folder. Making it also makes dir, which the script on the
    // next line needs.
    fs::create_directories(dir / "folder.txt");
    std::ofstream(dir / "quit.txt") << "quit\n";

    struct Case {
        std::string path;
        int status;
        bool booted;
    } cases[] = {
        {(dir / "quit.txt").string(), engine::kScriptPassed, true},
        {(dir / "missing.txt").string(), engine::kScriptError, false},
        // A folder reads as nothing at all; it must not pass as an empty script.
        {(dir / "folder.txt").string(), engine::kScriptError, false},
    };
    for (const auto& c : cases) {
        bool booted = false;
        EXPECT_EQ(runHeadless(c.path, booted), c.status) << c.path;
        EXPECT_EQ(booted, c.booted) << c.path;
    }
    fs::remove_all(dir);
}

TEST(Program, RecordOfFilesListsWhatTheGameAskedForUnderTheTree) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("pw-record-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "quit.txt") << "quit\n";
    auto runWith = [&](const std::string& record) {
        std::vector<std::string> args = {"pindlewick", "--headless", "--null-render", "--assets",
                                         PW_SOURCE_DIR "/tests/fixtures", "--script", (dir / "quit.txt").string(),
                                         "--record-files", record};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return engine::runProgram(static_cast<int>(argv.size()), argv.data(), [](engine::App& app) {
            app.console().setEcho(false);
            // The textures are asked for in the reverse of the order expected below, so the test
            // passes only if the record is sorted.
            app.textures().get("skeleton/mini.png");
            app.textures().get("puzzle/none.png");  // asked for, and missing: kept all the same
        });
    };
    ASSERT_EQ(runWith((dir / "files.txt").string()), engine::kScriptPassed);
    // Read after runProgram has returned, when the record has been written.
    std::ifstream in(dir / "files.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"puzzle/none.png", "skeleton/mini.png"}));
    // A record that cannot be written fails a run that passed.
    EXPECT_EQ(runWith((dir / "no-folder" / "files.txt").string()), 3);
    // This also removes the record and the script, so a later process with the same id starts
    // afresh.
    fs::remove_all(dir);
}

} // namespace
