// The side menu after a solved puzzle, built from the animal's facts.
#include <gtest/gtest.h>

#include "engine/display/shapes.h"
#include "game/comp_facts.h"
#include "game/comp_ingame_menu.h"
#include "tests/game/test_run.h"

namespace {

using game::comp_facts::Facts;
using game::comp_ingame_menu::Menu;

// Both kinds of event go into one list as pairs of event name and action, so a test can check
// their order as well as their content. The listeners hold `this`, so the run must outlive the
// menu's events and must not be moved.
struct MenuRun : gametest::GameplayRun {
    MenuRun() { runSettings.imageStoreBase = "https://img.example"; }
    std::vector<std::pair<std::string, std::string>> heard;
    std::shared_ptr<Menu> make(const std::string& animal, const std::string& next) {
        settings.game_conf.theme = "Farm";
        auto f = Facts::construct(ctx, animal);
        auto m = Menu::construct(ctx, next, *f);
        // The group has to be in the scene before touchEnd is used, since taps are given as screen
        // positions and not sent to an object directly.
        scene().insert(m->group());
        for (const char* name : {"onMenuItemSelected", "onNextLevelSelected"})
            m->group()->addEventListener(name, [this, name](const engine::Event& e) {
                heard.emplace_back(name, e.as<game::comp_ingame_menu::Selected>()->action);
            });
        return m;
    }
    // Taps the middle of the object's bounds on the screen: bounds from 100 to 140 give 120. This
    // holds wherever the object's parents have moved it.
    void touchEnd(const engine::ObjectPtr& o) {
        auto c = o->contentBounds();
        tap((c.xMin + c.xMax) / 2, (c.yMin + c.yMax) / 2);
    }
};

// Without a cry there is no sound button, sound() is null, and the plate moves up by 50. The
// picture keeps its distance of 106 from the plate, so it stands at 436 with the button and at 386
// without.
TEST(SideMenu, ThePlateStandsHigherWithoutACry) {
    struct Case {
        const char* animal;
        bool sound;
        double plateY;
    };
    for (const Case& c : {Case{"Cow", true, 330}, Case{"Crab", false, 280}}) {
        MenuRun r;
        auto m = r.make(c.animal, "Wide");
        EXPECT_EQ(m->sound() != nullptr, c.sound) << c.animal;
        EXPECT_DOUBLE_EQ(m->plate()->y(), c.plateY) << c.animal;
        EXPECT_DOUBLE_EQ(m->icon()->y(), c.plateY + 106);
    }
}

TEST(SideMenu, TheNextAnimalsPictureFitsABoxOf140) {
    struct Case {
        const char* next;
        double w, h;
    };
    // The longer side becomes 140 and the other follows the picture's proportions, so a picture
    // twice as wide as high gets 140 by 70.
    for (const Case& c : {Case{"Wide", 140, 70}, Case{"Tall", 70, 140}}) {
        MenuRun r;
        auto m = r.make("Cow", c.next);
        EXPECT_DOUBLE_EQ(m->icon()->width(), c.w) << c.next;
        EXPECT_DOUBLE_EQ(m->icon()->height(), c.h) << c.next;
    }
}

TEST(SideMenu, TapsReportTheirActionsAndThePlateIsNotTaken) {
    MenuRun r;
    auto m = r.make("Cow", "Wide");
    r.touchEnd(m->sound());
    r.touchEnd(m->photos());
    // The picture reports the next animal's name as its action, under its own event, while the two
    // buttons report fixed words.
    r.touchEnd(m->icon());
    // the plate's edge, outside the picture
    auto plate = m->plate()->contentBounds();
    r.tap(plate.xMin + 4, plate.yMin + 4);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"onMenuItemSelected", "sound"}, {"onMenuItemSelected", "image"}, {"onNextLevelSelected", "Wide"}};
    EXPECT_EQ(r.heard, want);
    // Four taps but three button sounds: the one on the plate's edge must be silent as well as
    // unreported.
    EXPECT_EQ(r.count("effect", "Assets/Sound/effects/Button.mp3"), 3);
}

TEST(SideMenu, ThePhotoButtonWigglesUntilTappedThenFinishesItsCycle) {
    MenuRun r;
    auto m = r.make("Cow", "Wide");
    r.run(3750 * 2 + 100);
    // The counter goes up when a cycle begins. After 7600 ms two cycles of 3750 are over and the
    // third has just started.
    EXPECT_EQ(m->cycles(), 3);
    r.touchEnd(m->sound());  // the sound button leaves it wiggling
    r.run(3750);
    EXPECT_EQ(m->cycles(), 4);
    r.touchEnd(m->photos());
    // The tap sets the flag but does not cut the movement short. The fourth cycle runs to its end
    // and no fifth begins, so after three more cycle lengths the count is still 4 and the button
    // rests at its normal angle and size.
    EXPECT_TRUE(m->stopshakeit);
    r.run(3750 * 3);
    EXPECT_EQ(m->cycles(), 4);
    EXPECT_DOUBLE_EQ(m->photos()->rotation(), 0);
    EXPECT_DOUBLE_EQ(m->photos()->xScale(), 1);
}

} // namespace
