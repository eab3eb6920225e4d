// The privacy page over another scene: its web view, and a close by its button or the back key
// that acts once and leaves the back-key stack as it found it.
#include <gtest/gtest.h>

#include <functional>

#include "game/common/comp_backbutton.h"
#include "game/common/scene-privacy.h"
#include "tests/game/common/parents_fixture.h"

namespace {

namespace P = game::scene_privacy;

// Builds the stack as in use: a scene beneath with its own go-back function, then the privacy page
// over it.
struct PrivacyRun : parentstest::Run {
    PrivacyRun() {
        // As registerScene does, keeping the scene made at hand: an overlay is found by no name.
        scenes.registerScene(P::kSceneName, [this] {
            auto s = std::make_unique<P::Scene>(ctx);
            // The pointer only looks at the scene; ownership passes to the scene manager with the
            // return.
            shown = s.get();
            return s;
        });
        enter("scene-theme-menu");
        backbutton.push([this] { ++belowBack; });  // the scene beneath's own
        // Shown last, so the page's function is pushed above belowBack's and is the one the back
        // key meets first.
        scenes.showOverlay(P::kSceneName);
    }
    P::Scene* privacy() { return shown; }
    // Valid only while the overlay stands, so the tests use it to find the close button and not
    // after the page has gone.
    P::Scene* shown = nullptr;
    int belowBack = 0;
};

TEST(PrivacyScene, ThePageShowsInAWebViewOverADarkBackdropThatTakesEveryTouch) {
    PrivacyRun r;
    EXPECT_EQ(r.scenes.overlayName(), P::kSceneName);
    // The view is 100 narrower and 40 lower than the screen, with the sizes cut to whole numbers.
    // The call is only recorded, so the page's file needn't exist.
    EXPECT_EQ(r.calls(), (std::vector<std::string>{"showWebView /nonexistent-assets/Privacy.htm 10 20 " +
                                                   std::to_string(static_cast<int>(r.screen.W - 100)) + " " +
                                                   std::to_string(static_cast<int>(r.screen.H - 40))}));
    EXPECT_EQ(r.backbutton.size(), 2u);
    // A touch away from the web view's controls must neither reach the scene beneath nor close the
    // page.
    r.tap(200, 600);
    EXPECT_EQ(r.beneath, 0);
    EXPECT_EQ(r.scenes.overlayName(), P::kSceneName);
}

TEST(PrivacyScene, TheCloseButtonActsOnceWhateverPhasesReachIt) {
    PrivacyRun r;
    // Forgets the showWebView of the opening, so the check sees only what closing does.
    r.native.clear();
    const auto c = parentstest::Run::centre(*r.privacy()->closeButton());
    // A full touch with a small move. Whichever phase closes the page, the ones after it must not
    // hide the view again or take the function beneath off the stack.
    r.stage.touch(engine::TouchPhase::Began, c.x, c.y);
    r.stage.touch(engine::TouchPhase::Moved, c.x + 1, c.y);
    r.stage.touch(engine::TouchPhase::Ended, c.x + 1, c.y);
    r.frames(2);
    EXPECT_EQ(r.calls(), (std::vector<std::string>{"hideWebView"}));
    EXPECT_EQ(r.scenes.overlayName(), "");
    EXPECT_EQ(r.backbutton.size(), 1u) << "only the page's own function goes";
    EXPECT_EQ(r.belowBack, 0);
}

TEST(PrivacyScene, TheBackKeyClosesThePageOnly) {
    PrivacyRun r;
    r.native.clear();
    r.backbutton.onKey("back", "down");
    r.backbutton.onKey("back", "up");
    r.frames(2);
    EXPECT_EQ(r.calls(), (std::vector<std::string>{"hideWebView"}));
    EXPECT_EQ(r.scenes.overlayName(), "");
    EXPECT_EQ(r.backbutton.size(), 1u);
    // The key closed the page without also running the function beneath it.
    EXPECT_EQ(r.belowBack, 0);
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
}

TEST(PrivacyScene, HiddenAnotherWayItTakesItsWebViewAndFunctionAlong) {
    PrivacyRun r;
    r.native.clear();
    r.scenes.hideOverlay();
    // Checked with no frame in between, so the web view and the function must be gone when
    // hideOverlay() returns.
    EXPECT_EQ(r.calls(), (std::vector<std::string>{"hideWebView"}));
    EXPECT_EQ(r.backbutton.size(), 1u);
}

// Whatever was pushed over the page's function stays when the page goes, however it goes.
TEST(PrivacyScene, ClosingTakesOnlyItsOwnFunctionOffTheStack) {
    struct Way {
        const char* name;
        std::function<void(PrivacyRun&)> close;
    };
    const Way ways[] = {
        {"close button", [](PrivacyRun& r) { r.tapOn(*r.privacy()->closeButton()); }},
        {"overlay hidden", [](PrivacyRun& r) { r.scenes.hideOverlay(); }},
        {"the scene beneath left",
         [](PrivacyRun& r) {
             // A scene of its own to leave for, so the page has to go because the scene beneath it
             // does.
             r.scenes.registerScene("elsewhere", [] { return std::make_unique<parentstest::Landing>(); });
             r.scenes.gotoScene("elsewhere");
             r.settle();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        PrivacyRun r;
        int aboveBack = 0;
        // Pushed after the page was shown, so the page's function now lies in the middle of three.
        // Taking off whatever is on top would remove the wrong one.
        r.backbutton.push([&aboveBack] { ++aboveBack; });
        way.close(r);
        r.frames(2);
        EXPECT_EQ(r.scenes.overlayName(), "");
        ASSERT_EQ(r.backbutton.size(), 2u);
        // The two calls run what is left from the top down, first aboveBack and then belowBack.
        // One of each shows that exactly the middle function was taken out.
        r.backbutton.simulate_back();
        r.backbutton.simulate_back();
        EXPECT_EQ(aboveBack, 1);
        EXPECT_EQ(r.belowBack, 1);
    }
}

} // namespace
