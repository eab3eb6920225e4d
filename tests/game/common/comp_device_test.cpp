/*
 * Checks how a Device works out its platform flags from the model name, its tall flag from the
 * screen size and its connection flag from a network probe. The first two are ready once the
 * object is built, so those tests only construct and read. The probe is handed in as a function,
 * which lets a test keep the callback and answer whenever it likes without a real network.
 * isConnected starts false and waits for that answer, which may even come after the Device is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/common/comp_device.h"

namespace {

TEST(AppDevice, FlagsFromModelName) {
    struct Case {
        const char* model;
        bool apple, iPad, iPhone, android, google, kindle, nook;
    };
    // Matching is case-sensitive, so "ipad" and "nook" end up as ordinary Google devices, as does
    // an empty name. "iP" is enough to count as Apple, and anything there that is not an iPad is
    // treated as an iPhone, the iPod included. "Kindle Fire" must match as a whole, since "Kindle
    // Fire HD" is not taken for one.
    const Case cases[] = {
        {"iPad7,5", true, true, false, false, false, false, false},
        {"iPad", true, true, false, false, false, false, false},
        {"iPhone12,1", true, false, true, false, false, false, false},
        {"iPod9,1", true, false, true, false, false, false, false},
        {"iP", true, false, true, false, false, false, false},
        {"ipad", false, false, false, true, true, false, false},
        {"IPhone", false, false, false, true, true, false, false},
        {"KFTT", false, false, false, true, false, true, false},
        {"Kindle Fire", false, false, false, true, false, true, false},
        {"Kindle Fire HD", false, false, false, true, true, false, false},
        {"WFJWI", false, false, false, true, false, true, false},
        {"BNRV200", false, false, false, true, false, false, true},
        {"NookColor", false, false, false, true, false, false, true},
        {"nook", false, false, false, true, true, false, false},
        {"SM-G900", false, false, false, true, true, false, false},
        {"", false, false, false, true, true, false, false},
    };
    for (const auto& c : cases) {
        game::Device d({c.model, 1080, 1920, false, true});
        EXPECT_EQ(d.isApple, c.apple) << c.model;
        EXPECT_EQ(d.is_iPad, c.iPad) << c.model;
        EXPECT_EQ(d.is_iPhone, c.iPhone) << c.model;
        EXPECT_EQ(d.isAndroid, c.android) << c.model;
        EXPECT_EQ(d.isGoogle, c.google) << c.model;
        EXPECT_EQ(d.isKindleFire, c.kindle) << c.model;
        EXPECT_EQ(d.isNook, c.nook) << c.model;
        EXPECT_FALSE(d.isConnected);
        EXPECT_FALSE(d.isWiFi);
        EXPECT_FALSE(d.is3g);
    }
}

TEST(AppDevice, ScreenSimulatorAndShaders) {
    struct Case { int w, h; bool tall; };
    // The flag follows height over width: 960/640 = 1.5 is not tall, while 1280/800 = 1.6 is. A
    // screen wider than it is high is not tall either.
    const Case cases[] = {{640, 960, false}, {960, 640, false}, {800, 1280, true}, {1536, 2048, false}, {1080, 2160, true}};
    for (const auto& c : cases) EXPECT_EQ(game::Device({"X", c.w, c.h}).isTall, c.tall) << c.w << "x" << c.h;
    game::Device sim({"iPhone", 750, 1334, true, false});
    EXPECT_TRUE(sim.isSimulator);
    EXPECT_FALSE(sim.hasEffects);
    EXPECT_TRUE(game::Device({"X", 1, 1}).hasEffects);
}

TEST(AppDevice, ProbeRunsOnlyWithAHostAndNeverWaits) {
    game::Device d({"X", 1080, 1920});
    int asked = 0;
    // Keeps the callback instead of calling it, so the test can look at the flag between the
    // request and its answer.
    std::function<void(bool)> answer;
    auto probe = [&](const std::string& host, int port, double timeoutMs, std::function<void(bool)> cb) {
        ++asked;
        EXPECT_EQ(host, "127.0.0.1");
        EXPECT_EQ(port, 80);
        EXPECT_GT(timeoutMs, 0);
        EXPECT_LE(timeoutMs, 5000) << "a silent network must not hold anything for long";
        answer = std::move(cb);
    };
    d.startProbe("", probe);
    EXPECT_EQ(asked, 0) << "no host, no request";
    d.startProbe("127.0.0.1", probe);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(d.isConnected) << "the answer comes later";
    answer(false);
    EXPECT_FALSE(d.isConnected);
    // The same callback is used again to show that an earlier failure does not stop a later
    // success from setting the flag.
    answer(true);
    EXPECT_TRUE(d.isConnected);

    // An answer that arrives after the flags are gone does nothing.
    std::function<void(bool)> late;
    {
        // The Device dies at the end of this block while late still holds its callback. Calling
        // that afterwards must not write to the destroyed object, so the callback has to notice
        // that its owner is gone.
        game::Device gone({"X", 1, 1});
        gone.startProbe("127.0.0.1", [&](auto&&, int, double, std::function<void(bool)> cb) { late = cb; });
    }
    late(true);
}

} // namespace
