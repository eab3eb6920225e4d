/*
 * Runs one table of native calls against two implementations of NativeServices and checks how each
 * reports them. The desktop one writes a line of text to the console and to the act log; the
 * recording one keeps a name with a list of string arguments. The other tests cover the answers to
 * URL calls: the recorder looks them up in a table, and the desktop refuses addresses that are not
 * plain web addresses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/native/desktop_native.h"
#include "engine/native/recording_native.h"

namespace {

using engine::NativeServices;

// One call with both expected reports. logged leaves out the time and the "native" prefix, which
// the desktop test adds, and recorded lists the arguments flat, so two stores become two separate
// strings.
struct CallCase {
    const char* what;
    std::function<void(NativeServices&)> call;
    std::string logged;  // the desktop's act-log detail
    engine::native::RecordingNative::Call recorded;
};

// A new row is picked up by both tests. The desktop test also relies on the table as a whole:
// exactly one row may exit, and the last activity indicator row must switch it on.
const CallCase kCalls[] = {
    {"store window", [](NativeServices& n) { n.showStoreWindow(555010199); }, "showStoreWindow 555010199",
     {"showStoreWindow", {"555010199"}}},
    {"review", [](NativeServices& n) { n.requestReview(); }, "requestReview", {"requestReview", {}}},
    {"rating popup", [](NativeServices& n) { n.showRatingPopup({555010199, {"google", "amazon"}}); },
     "showRatingPopup ios=555010199 android=\"google,amazon\"", {"showRatingPopup", {"555010199", "google", "amazon"}}},
    {"app store window", [](NativeServices& n) { n.showAppStoreWindow({"555010199", "com.zorvik.apk.SeaSongs", {"google", "samsung"}}); },
     "showAppStoreWindow ios=\"555010199\" android=\"com.zorvik.apk.SeaSongs\" stores=\"google,samsung\"",
     {"showAppStoreWindow", {"555010199", "com.zorvik.apk.SeaSongs", "google", "samsung"}}},
    {"mail", [](NativeServices& n) { n.composeMail("parents@example.invalid", "Hi!", ""); },
     "composeMail to=\"parents@example.invalid\" subject=\"Hi!\" body=\"\"",
     {"composeMail", {"parents@example.invalid", "Hi!", ""}}},
    {"mail with a line break and quotes", [](NativeServices& n) { n.composeMail("a@b", "say \"hi\"", "one\ntwo"); },
     "composeMail to=\"a@b\" subject=\"say \\\"hi\\\"\" body=\"one\\ntwo\"", {"composeMail", {"a@b", "say \"hi\"", "one\ntwo"}}},
    {"open market link", [](NativeServices& n) { n.openURL("market://details?id=com.zorvik.apk.Pindlewick"); },
     "openURL market://details?id=com.zorvik.apk.Pindlewick -> false",
     {"openURL", {"market://details?id=com.zorvik.apk.Pindlewick"}}},
    {"can open", [](NativeServices& n) { n.canOpenURL("https://example.invalid/page"); },
     "canOpenURL https://example.invalid/page -> false", {"canOpenURL", {"https://example.invalid/page"}}},
    {"immersive", [](NativeServices& n) { n.setImmersiveMode("immersiveSticky"); }, "setImmersiveMode immersiveSticky",
     {"setImmersiveMode", {"immersiveSticky"}}},
    {"indicator", [](NativeServices& n) { n.setActivityIndicator(true); }, "setActivityIndicator true",
     {"setActivityIndicator", {"true"}}},
    {"web view", [](NativeServices& n) { n.showWebView("/res/Privacy.htm", {10, 20, 1266, 728}); },
     "showWebView \"/res/Privacy.htm\" x=10 y=20 width=1266 height=728",
     {"showWebView", {"/res/Privacy.htm", "10", "20", "1266", "728"}}},
    {"hide web view", [](NativeServices& n) { n.hideWebView(); }, "hideWebView", {"hideWebView", {}}},
    {"status bar", [](NativeServices& n) { n.setStatusBar(true); }, "setStatusBar hidden", {"setStatusBar", {"hidden"}}},
    {"exit", [](NativeServices& n) { n.exitApp(); }, "exitApp", {"exitApp", {}}},
};

TEST(DesktopNative, PrintsAndLogsEveryCallWithItsArguments) {
    engine::Clock clock;
    engine::ActLog log(&clock);
    engine::Console console;
    console.setEcho(false);
    int exits = 0;
    engine::native::DesktopNative native(console, &log, false, [&] { ++exits; });
    for (const auto& c : kCalls) {
        SCOPED_TRACE(c.what);
        // Both are cleared for each row, so the size checks prove that a call writes exactly one
        // line, even when its text contains a line break.
        log.clear();
        console.clear();
        c.call(native);
        ASSERT_EQ(log.lines().size(), 1u);
        // The leading 0 is the time: the clock is never advanced.
        EXPECT_EQ(log.lines()[0], "0 native " + c.logged);
        ASSERT_EQ(console.lines().size(), 1u);
        EXPECT_EQ(console.lines()[0], "native " + c.logged);
    }
    // Exiting calls the function given to the constructor, which is why the test process survives
    // that row.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(native.activityIndicator());
}

TEST(RecordingNative, RecordsEveryCallWithItsArguments) {
    engine::native::RecordingNative native;
    for (const auto& c : kCalls) c.call(native);
    // One recorder takes all the calls, so entry i must match row i. The size is asserted first to
    // keep the index below in range.
    ASSERT_EQ(native.calls().size(), std::size(kCalls));
    for (std::size_t i = 0; i < std::size(kCalls); ++i) EXPECT_EQ(native.calls()[i], kCalls[i].recorded) << kCalls[i].what;
}

// Addresses in the table get their own answer; one that is not listed gets defaultAnswer, which
// starts as false.
TEST(RecordingNative, OpenURLAnswersFromItsTable) {
    engine::native::RecordingNative native;
    native.answers["fb://page/1"] = false;
    native.answers["https://example.invalid/maker"] = true;
    EXPECT_FALSE(native.openURL("fb://page/1"));
    EXPECT_TRUE(native.openURL("https://example.invalid/maker"));
    EXPECT_FALSE(native.canOpenURL("other://x"));
    native.defaultAnswer = true;
    EXPECT_TRUE(native.canOpenURL("other://x"));
}

TEST(DesktopNative, OnlyWebAddressesMayReachTheSystemOpener) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.invalid/a?b=c", true},
        {"http://127.0.0.1:8080/", true},
        {"market://details?id=x", false},
        {"mailto:a@b", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"-e https://x", false},
        {"https://x/ --flag", false},
        {"https://x/\nsecond", false},
        {"HTTPS://x", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::native::isWebAddress(c.url), c.web) << c.url;

    // With the opener switched on, a non-web address is still refused without launching anything.
    engine::Console console;
    console.setEcho(false);
    // Works without an act log; the console still gets its line when the address is refused.
    engine::native::DesktopNative native(console, nullptr, true);
    EXPECT_FALSE(native.openURL("market://details?id=x"));
    EXPECT_FALSE(native.canOpenURL("--help"));
    EXPECT_TRUE(console.contains("openURL market://details?id=x -> false"));
}

} // namespace
