// The landing scene: the row's fit, the panels, the buttons' platform roads, the iOS rate
// button's count and version table, and the title after a language change.
#include <gtest/gtest.h>

#include "game/common/Classes/MoreAppsPage.h"
#include "game/common/Classes/Parental.h"
#include "game/common/parents-roads.h"
#include "game/common/scene-parents.h"

#include "game/comp-settings-menu.h"
#include "game/scene-theme-menu.h"
#include "tests/game/menus_fixture.h"

namespace {

namespace landing = game::scene_theme_menu;

TEST(Landing, RowScaleByAspectRatio) {
    const double rowW = 961, rowH = 520;
    struct Case {
        double ratio, want;
    } cases[] = {
        {1.8, (768 - 220) / rowH},  {2.1, (768 - 220) / rowH},  {1.79, (1382 - 350) / rowW},
        {1.5, (1382 - 350) / rowW}, {1.49, (1382 - 120) / rowW},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(landing::rowScale(c.ratio, 1382, 768, rowW, rowH), c.want) << c.ratio;
}

// Versions must be compared as numbers, part by part: as plain text "9.3.5" would sort after
// "10.3" and take the wrong road. A version that is empty, not a number or without a minor part
// falls back to the popup.
TEST(Landing, IosRateRoadByVersion) {
    using R = landing::RateRoad;
    struct Case {
        const char* version;
        R road;
    } cases[] = {
        {"10.3", R::Review}, {"11.0", R::Review}, {"10.3.1", R::Review}, {"17.2", R::Review}, {"10.2.1", R::Popup},
        {"9.3.5", R::Popup}, {"", R::Popup},       {"abc", R::Popup},     {"9", R::Popup},
    };
    for (const auto& c : cases) EXPECT_EQ(landing::iosRateRoad(c.version), c.road) << c.version;
}

TEST(Landing, TitlesAndTheirSize) {
    // The count is pinned, so adding or removing a title means changing this number too.
    EXPECT_EQ(landing::global_titles().size(), 31u);
    EXPECT_EQ(landing::titleFor("Japanese"), "Pindlewick");
    EXPECT_EQ(landing::titleFor("Klingon"), "Pindlewick");
    EXPECT_EQ(landing::titleSize("Japanese"), 40);
    EXPECT_EQ(landing::titleSize("French"), 60);
}

// Platform and version are set before the first enter(), so the scene is built with them already
// in place. The main menu is a bare scene, there only to give the landing scene somewhere to go.
struct LandingRun : menustest::MenuRun {
    explicit LandingRun(const std::string& platform = "Android", const std::string& version = "") {
        screen.platform = platform;
        device.platformVersion = version;
        landing::registerScene(ctx);
        scenes.registerScene("scene-main-menu", [] { return std::make_unique<engine::Scene>(); });
        enter();
    }
    void enter() {
        scenes.gotoScene(landing::kSceneName);
        run(100);
    }
    // Looked up afresh on each call, because leaving and entering again may replace the scene. It
    // is null when the landing scene isn't there, and the helpers below don't check for that.
    landing::Scene* scene() { return dynamic_cast<landing::Scene*>(scenes.find(landing::kSceneName)); }
    // Counts over the whole run, not since the last tap.
    long calls(const std::string& name) const {
        long n = 0;
        for (const auto& c : native.calls()) n += c.name == name;
        return n;
    }
    bool rateShown() { return scene()->rateButton()->isVisible(); }
    void rate(double dx = 0) { tapOn("Assets/Images/interface/button-rate.png", dx); }
};

TEST(Landing, TheRateButtonTakesItsPlatformsRoad) {
    MENUS_NEED_STAND_IN();
    {
        LandingRun android;
        android.rate();
        android.rate();
        EXPECT_EQ(android.calls("openURL"), 2);
        EXPECT_EQ(android.native.calls().back().args.at(0), "market://details?id=com.zorvik.apk.Pindlewick");
        EXPECT_TRUE(android.preference.get("heart_count").is_null()) << "nothing is counted";
        EXPECT_TRUE(android.rateShown());
    }
    struct Case {
        const char* version;
        const char* call;
    } cases[] = {{"10.3", "requestReview"}, {"9.3.5", "showRatingPopup"}};
    // Each version gets a run of its own, so the count starts from nothing; the second counted tap
    // is the one that hides the button.
    for (const auto& c : cases) {
        LandingRun ios("iOS", c.version);
        ios.rate(15);  // too far to the side: nothing
        EXPECT_TRUE(ios.preference.get("heart_count").is_null());
        ios.rate(14);
        EXPECT_EQ(ios.preference.get("heart_count"), 1);
        EXPECT_TRUE(ios.rateShown());
        ios.rate();
        EXPECT_EQ(ios.preference.get("heart_count"), 2);
        EXPECT_FALSE(ios.rateShown()) << "hidden at once";
        EXPECT_EQ(ios.calls(c.call), 2) << c.version;
        // The value may stand anywhere among the arguments, so their order isn't pinned.
        if (std::string(c.call) == "showRatingPopup") {
            const auto& args = ios.native.calls().back().args;
            EXPECT_NE(std::find(args.begin(), args.end(), "555010199"), args.end());
        }
        // Leaving and entering within the same run keeps its preferences, so the stored count of 2
        // is still there when the button is shown again.
        ios.scenes.gotoScene("scene-main-menu");
        ios.run(100);
        ios.enter();
        EXPECT_FALSE(ios.rateShown()) << "never again on this installation";
    }
}

TEST(Landing, TheParentsButtonsTakeTheirPlatformsRoads) {
    MENUS_NEED_STAND_IN();
    LandingRun android;
    // Needed because the right answer at the gate goes on to this scene; the iOS run below never
    // leaves the landing scene.
    game::scene_parents::registerScene(android.ctx);
    android.tapOn("Assets/Images/more-apps.png");
    ASSERT_NE(android.scene()->roads()->gate(), nullptr) << "the gate before the maker's other apps";
    android.tapOn(*android.scene()->roads()->gate()->closeButton());
    android.run(600);
    EXPECT_EQ(android.scene()->roads()->gate(), nullptr);
    android.tapOn("Assets/Images/interface/button-info.png");
    auto* gate = android.scene()->roads()->gate();
    ASSERT_NE(gate, nullptr) << "the gate before the parents' scene, which leads to the other apps too";
    android.run(1200);
    // The key is found from the question's own sum, so the test holds for whatever numbers the
    // gate asks. Don't use the gate pointer after this, since the answer closes the gate.
    android.tapOn(*gate->key(gate->question().sum()));
    android.run(600);
    EXPECT_EQ(android.scenes.currentSceneName(), landing::kParentsScene);

    LandingRun ios("iOS", "12.0");
    ios.tapOn("Assets/Images/interface/button-info.png");
    ASSERT_NE(ios.scene()->roads()->gate(), nullptr) << "the gate before the information panel";
    ios.tapOn(*ios.scene()->roads()->gate()->closeButton());
    ios.run(600);
    ios.tapOn("Assets/Images/more-apps.png");
    EXPECT_NE(ios.scene()->roads()->page(), nullptr) << "the page asks the gate itself, later";
    // Three taps were made in this run, and just one of them plays this sound.
    EXPECT_EQ(ios.sound.count("Button"), 1);
    EXPECT_EQ(ios.scenes.currentSceneName(), landing::kSceneName);
}

TEST(Landing, APanelChoosesWhereTheTouchEndsAndLeavesOnce) {
    MENUS_NEED_STAND_IN();
    LandingRun r;
    EXPECT_EQ(r.backbutton.size(), 0u) << "the landing scene empties the back-key stack";
    // Both centres are taken before the touch, while the panels are sure to be there.
    const engine::Vec2 farm = menustest::centre(r.named("panel Farm"));
    const engine::Vec2 jungle = menustest::centre(r.named("panel Jungle"));
    r.stage.touch(engine::TouchPhase::Began, farm.x, farm.y);
    r.stage.touch(engine::TouchPhase::Moved, jungle.x, jungle.y);
    r.stage.touch(engine::TouchPhase::Ended, jungle.x, jungle.y);
    // No frame runs between the two touches. If this tap were heeded, the theme would end as Farm
    // or the sound would play twice.
    r.tap(farm.x, farm.y);  // a second tap while the change runs changes nothing
    r.run(600);
    EXPECT_EQ(r.settings.game_conf.theme, "Jungle");
    EXPECT_EQ(r.sound.count("Theme-touch"), 1);
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-main-menu");
}

TEST(Landing, TheTitleTakesTheNewLanguagesSizeOnEitherClose) {
    MENUS_NEED_STAND_IN();
    for (bool backKey : {false, true}) {
        LandingRun r;
        // The constructor has already entered the scene in the default language, so it is left and
        // entered again to build the title in Japanese, at size 40.
        r.settings.language = "Japanese";
        r.scenes.gotoScene("scene-main-menu");
        r.run(100);
        r.enter();
        EXPECT_EQ(r.scene()->title()->style().size, 40);
        r.tapOn("settings-button");
        r.run(1100);
        r.tapOn("handle languages");
        r.tapOn("language English");
        EXPECT_EQ(r.scene()->title()->style().size, 40) << "not before the window closes";
        if (backKey) r.backbutton.simulate_back();
        else r.tapOn("settings-close");
        r.run(800);
        EXPECT_EQ(r.scene()->title()->style().size, 60) << (backKey ? "back key" : "close button");
        // Either close must also take the window's entry off the back-key stack, or the next back
        // key would go to a window that is gone.
        EXPECT_EQ(r.backbutton.size(), 0u);
    }
}

} // namespace
