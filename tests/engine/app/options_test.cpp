/*
 * Checks how flags, machine defaults, a settings file and the device table become the values the
 * engine starts with. The flag tests look at the error that parseOptions returns before they read
 * its options. The settings tests share a fixture that writes a temporary file and loads it with a
 * muted console. They read both the returned settings and the console's lines, because
 * loadSettings reports trouble there and still hands back usable values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/app/device.h"
#include "engine/app/options.h"
#include "engine/core/log.h"
#include "tests/engine/data/not_files.h"

TEST(Options, FlagsAreRead) {
    auto p = engine::parseOptions({"--headless", "--script", "a.txt", "--device", "nook", "--assets",
                                   "/as", "--data", "/d", "--seed", "77", "--settings", "s.cfg",
                                   "--log", "l.txt", "--null-render"});
    // A failed parse stops the test here, since the fields below would then say nothing about the
    // flags.
    ASSERT_EQ(p.error, "");
    const auto& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.nullRender);
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.device, "nook");
    EXPECT_EQ(o.assetsDir, "/as");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.seed, 77u);
    EXPECT_EQ(o.settingsFile, "s.cfg");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_FALSE(o.fullscreen);
    // Fullscreen gets a parse of its own because --headless refuses it, as BadFlagsAreRefused
    // checks.
    EXPECT_TRUE(engine::parseOptions({"--fullscreen", "--device", "iphone"}).options.fullscreen);
}

TEST(Options, BadFlagsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--device", "phone"}, {"--device"}, {"--seed", "12x"}, {"--seed", "-3"},
        {"--seed", ""},        {"--wobble"}, {"--script", "a.txt"},  // a script needs --headless
        {"--log"},
        {"--headless", "--script", "a.txt", "--fullscreen"},  // fullscreen is the window's
    };
    for (const auto& args : cases) {
        auto p = engine::parseOptions(args);
        // args[0] names the failing row, so a row added to the table must hold at least one
        // argument.
        EXPECT_NE(p.error, "") << args[0];
    }
}

TEST(Options, FrameSizeIsWidthByHeightInPixels) {
    auto good = engine::parseOptions({"--frame", "1366x768"});
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.options.frameWidth, 1366);
    EXPECT_EQ(good.options.frameHeight, 768);
    EXPECT_EQ(engine::parseOptions({}).options.frameWidth, 0);  // the device's shape
    // The refused forms are a missing side, a third side, zero, a minus sign, a side that is too
    // large, and stray letters or spaces. 10x99999 shows that a side has an upper bound as well as
    // a lower one.
    for (const char* bad : {"1366", "x768", "1366x", "1366x768x2", "0x0", "-5x10", "10x99999", "ax b", "1366 x768"})
        EXPECT_NE(engine::parseOptions({"--frame", bad}).error, "") << bad;
    EXPECT_NE(engine::parseOptions({"--frame"}).error, "");
}

TEST(Options, DefaultsFollowTheMachine) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* data;
    };
    // The XDG folder wins when there is one. With a null one, the data goes under .local/share in
    // the home folder, so home /h gives /h/.local/share/pindlewick.
    const Case cases[] = {
        {"/x", "/h", "/x/pindlewick"},
        {"", "/h", "/h/.local/share/pindlewick"},
        {nullptr, "/h", "/h/.local/share/pindlewick"},
    };
    for (const auto& c : cases) {
        engine::Options o;
        engine::resolveDefaults(o, "/opt/pw", c.xdg, c.home);
        EXPECT_EQ(o.assetsDir, "/opt/pw/assets");
        EXPECT_EQ(o.dataDir, c.data);
    }
    // Folders set beforehand must survive: resolveDefaults fills gaps and does not overwrite, so a
    // folder given by flag beats the environment.
    engine::Options given;
    given.assetsDir = "/mine";
    given.dataDir = "/keep";
    engine::resolveDefaults(given, "/opt/pw", "/x", "/h");
    EXPECT_EQ(given.assetsDir, "/mine");
    EXPECT_EQ(given.dataDir, "/keep");
}

TEST(Settings, NoNetworkAddressByDefault) {
    auto s = engine::Settings::defaults();
    EXPECT_EQ(s.imageStoreBase, "");
    EXPECT_EQ(s.appsListServiceAddress, "");
    EXPECT_EQ(s.probeHost, "");
    EXPECT_EQ(s.makerPageWebLink, "");
}

class SettingsFile : public ::testing::Test {
protected:
    std::string write(const std::string& text) {
        // The process id in the name keeps test processes that run at the same time from writing
        // over each other's file. A second write in one test replaces the first.
        path_ = (std::filesystem::temp_directory_path() /
                 ("pw-settings-" + std::to_string(::getpid()) + ".cfg")).string();
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the path is returned to the loader.
        std::ofstream(path_) << text;
        return path_;
    }
    void TearDown() override { std::remove(path_.c_str()); }
    std::string path_;
    engine::Console console;
    void SetUp() override { console.setEcho(false); }
};

TEST_F(SettingsFile, KeyValueLinesOverDefaults) {
    auto s = engine::loadSettings(write("# local server\nimageStoreBase = http://127.0.0.1:8000/\n"
                                        "probeHost=127.0.0.1\nnonsense\nwho=me\n"),
                                  console);
    EXPECT_EQ(s.imageStoreBase, "http://127.0.0.1:8000/");
    EXPECT_EQ(s.probeHost, "127.0.0.1");
    // A key that the file leaves out keeps its default.
    EXPECT_EQ(s.makerPublisherName, engine::Settings::defaults().makerPublisherName);
    EXPECT_TRUE(console.contains("line 4"));
    EXPECT_TRUE(console.contains("unknown key who"));
}

TEST_F(SettingsFile, JsonObject) {
    auto s = engine::loadSettings(
        write(R"({"ratePopupStoreID": "42", "infoRateStoreID": 7, "x": "y"})"), console);
    EXPECT_EQ(s.ratePopupStoreID, "42");
    // The file gives the number 7, not a string, so the value is refused and the default stays,
    // while the string beside it is taken.
    EXPECT_EQ(s.infoRateStoreID, engine::Settings::defaults().infoRateStoreID);
    EXPECT_TRUE(console.contains("infoRateStoreID is not text"));
    EXPECT_TRUE(console.contains("unknown key x"));
}

TEST_F(SettingsFile, BrokenOrMissingFileGivesDefaults) {
    auto s = engine::loadSettings(write("{ \"imageStoreBase\": "), console);
    EXPECT_EQ(s.imageStoreBase, "");
    EXPECT_TRUE(console.contains("not a JSON object"));
    auto m = engine::loadSettings("/nonexistent/pw.cfg", console);
    EXPECT_EQ(m.makerMailAddress, engine::Settings::defaults().makerMailAddress);
    EXPECT_TRUE(console.contains("cannot read /nonexistent/pw.cfg"));
    // A folder in the file's place is said, not taken silently as an empty file.
    const std::string folder = path_ + ".d";
    std::filesystem::create_directories(folder);
    auto f = engine::loadSettings(folder, console);
    // TearDown removes only path_, so the folder has to be removed here, once the load is over.
    std::filesystem::remove(folder);
    EXPECT_EQ(f.makerMailAddress, engine::Settings::defaults().makerMailAddress);
    EXPECT_TRUE(console.contains("cannot read " + folder));
}

TEST_F(SettingsFile, PipeOrDeviceInTheFilesPlaceGivesDefaultsWithoutHanging) {
    NotFiles files(write("") + ".odd", ".cfg", 1);
    for (const auto& path : {files.pipe, files.zero}) {
        engine::Settings s;
        // The lambda fills s by reference, and the checks below run only when comesBack returned
        // true, so a load that hangs is not followed by a look at its result.
        ASSERT_TRUE(comesBack(files.pipe, [&] { s = engine::loadSettings(path.string(), console); }));
        EXPECT_EQ(s.makerMailAddress, engine::Settings::defaults().makerMailAddress);
        // The console keeps its lines from one pass to the next, so the path in the text ties the
        // message to this pass's file.
        EXPECT_TRUE(console.contains("cannot read " + path.string() + " (is not a regular file"));
    }
    std::filesystem::remove_all(path_ + ".odd");
}

TEST(Devices, EveryProfileIsLandscapeWithItsAspect) {
    struct Case {
        const char* name;
        const char* platform;
        const char* model;
        double aspect;
    };
    // A null model or an aspect of 0 means that the loop skips that check for the device; the
    // other checks still run.
    const Case cases[] = {
        {"ipad", "iOS", "iPad", 4.0 / 3},
        {"iphone", "iOS", "iPhone", 16.0 / 9},
        {"iphone-classic", "iOS", "iPhone", 1.5},
        {"android-phone", "Android", nullptr, 16.0 / 9},
        {"android-tablet", "Android", nullptr, 1.6},
        {"android-wide", "Android", nullptr, 2.0},
        {"kindle-fire", "Android", "KFTT", 0},
        {"nook", "Android", "BNRV200", 0},
    };
    for (const auto& c : cases) {
        const auto* d = engine::findDevice(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->platform, c.platform);
        if (c.model) {
            EXPECT_EQ(d->model, c.model);
        }
        EXPECT_GT(d->pixelWidth, d->pixelHeight) << c.name;
        if (c.aspect > 0) {
            // The cast keeps this from being a whole-number division, which would turn 4:3 into 1.
            // The margin of 0.01 allows for sizes rounded to whole pixels.
            EXPECT_NEAR(double(d->pixelWidth) / d->pixelHeight, c.aspect, 0.01) << c.name;
        }
        // Android models must not pass for Apple ones ("iP..." means Apple to the game).
        if (std::string(c.platform) == "Android") {
            // rfind with position 0 can match only at the very start, so this is a prefix test: 0
            // means the model begins with iP, and anything else passes.
            EXPECT_NE(d->model.rfind("iP", 0), 0u);
        }
    }
    // Names must match whole: ipad2 begins with a known name and still finds nothing.
    EXPECT_EQ(engine::findDevice("ipad2"), nullptr);
}
