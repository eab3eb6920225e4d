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
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    booted = false;
    return engine::runProgram(static_cast<int>(argv.size()), argv.data(), [&](engine::App& app) {
        app.console().setEcho(false);
        booted = true;
    });
}

TEST(Program, ScriptThatCannotBeReadFailsBeforeTheGameStarts) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("pw-program-" + std::to_string(::getpid()));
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

} // namespace
