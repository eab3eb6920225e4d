// The settings window: its close cases, the lists' choices and what they save, the difficulty
// and language tabs, and the options table.
#include <cmath>

#include <gtest/gtest.h>

#include "game/common/comp_backbutton.h"
#include "game/common/comp_localization.h"
#include "game/comp-settings-menu.h"
#include "tests/game/menus_fixture.h"

namespace {

using game::comp_settings_menu::SettingsMenu;
namespace sm = game::comp_settings_menu;
using game::LetterCase;
using game::Mode;
using game::Order;

// A settings window in an owner that answers as the scenes do: "onClose" is clean, then
// removeWindow; its own go-back function lies under the window's on the back-key stack.
struct Owner : menustest::MenuRun {
    std::shared_ptr<SettingsMenu> menu;
    engine::GroupPtr view;
    // closes counts "onClose", the request made by the button or the backdrop. closed counts
    // "onClosed", which also follows the back key.
    int closes = 0, closed = 0, shows = 0, ownerBacks = 0;
    // Declared last, so it is destroyed first, before the menu and the view its listeners are tied
    // to.
    engine::Scope scope;

    // The asset folder can be replaced, which is how one test gets a window without languages.
    explicit Owner(std::string assets = menustest::standIn()) : MenuRun(std::move(assets)) {
        view = display.newGroup(&scene());
        backbutton.push([this] { ++ownerBacks; });
        menu = SettingsMenu::construct(ctx);
        view->insert(menu->group());
        menu->group()->listen(scope, "onClose", [this](const engine::Event&) {
            ++closes;
            menu->clean();
            menu->removeWindow();
        });
        menu->group()->listen(scope, "onClosed", [this](const engine::Event&) { ++closed; });
        menu->group()->listen(scope, "onShow", [this](const engine::Event&) { ++shows; });
    }
    // Waits until the window has come to rest, so that later taps find its parts in place.
    void open() {
        tapOn("settings-button");
        run(1100);
    }
};

TEST(SettingsWindow, EveryCloseSlidesOnceAndPopsOnlyTheWindowsFunction) {
    MENUS_NEED_STAND_IN();
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // "close", "backdrop", "back", "wait"
        // The number of "onClose" events expected. The back key closes the window without one, so
        // cases that begin with it expect 0 even when a button is pressed afterwards.
        int closes;
    } cases[] = {
        {"close button", {"close"}, 1},
        {"backdrop", {"backdrop"}, 1},
        {"back key", {"back"}, 0},
        {"close button twice", {"close", "close"}, 1},
        {"backdrop, then close button", {"backdrop", "close"}, 1},
        {"close button, then backdrop", {"close", "backdrop"}, 1},
        {"back key, then close button", {"back", "close"}, 0},
        {"back key, then backdrop", {"back", "backdrop"}, 0},
    };
    for (const auto& c : cases) {
        // A new owner for each case, so counts and the back-key stack start clean.
        Owner o;
        o.open();
        ASSERT_TRUE(o.menu->window()) << c.name;
        // The owner's function and the window's on top of it.
        EXPECT_EQ(o.backbutton.size(), 2u);
        for (const auto& step : c.steps) {
            if (step == "close") o.tapOn("settings-close");
            else if (step == "backdrop") o.tap(20, 20);
            else o.backbutton.simulate_back();
            o.run(200);  // within the 650 ms slide
        }
        // At most two steps of 200 ms have passed, so the 650 ms slide is still running and the
        // second step fell within it. That second press must not start another slide or pop
        // another function.
        EXPECT_TRUE(o.menu->closing()) << c.name;
        // Even after a single step this makes 900 ms, which is past the end of the slide.
        o.run(700);
        EXPECT_EQ(o.closes, c.closes) << c.name;
        EXPECT_EQ(o.closed, 1) << c.name;
        EXPECT_EQ(o.sound.count("Settings-Popup-close"), 1) << c.name;
        EXPECT_FALSE(o.menu->window()) << c.name;
        EXPECT_FALSE(o.named("settings-window")) << c.name;
        EXPECT_EQ(o.backbutton.size(), 1u) << c.name << ": the owner's function must stay";
        // One more press of the back key has to reach the owner, which proves that the closing
        // took only the window's function off the stack.
        o.backbutton.simulate_back();
        EXPECT_EQ(o.ownerBacks, 1) << c.name;
    }
}

TEST(SettingsWindow, TheButtonOpensOnAShortTouchOnlyAndTheWindowCoversIt) {
    MENUS_NEED_STAND_IN();
    Owner o;
    // The limit lies between these two touches: one held for 15 does not open the window, and one
    // held for 14 does.
    o.tapOn("settings-button", 15);
    o.run(100);
    EXPECT_FALSE(o.menu->window());
    o.tapOn("settings-button", 14);
    o.run(1100);
    EXPECT_TRUE(o.menu->window());
    EXPECT_EQ(o.shows, 1);
    EXPECT_EQ(o.sound.count("Settings-Popup-open"), 1);
    o.tapOn("settings-button");  // under the backdrop now: the backdrop takes it
    o.run(1000);
    EXPECT_EQ(o.shows, 1);
    // The tap meant for the button landed on the backdrop, so it closed the window and did not
    // open a second one.
    EXPECT_EQ(o.closes, 1);
}

TEST(SettingsWindow, ListChoicesSaveOnceAndTheChosenItemSavesNothing) {
    MENUS_NEED_STAND_IN();
    Owner o;
    // Set before opening, because the window marks the chosen items from the settings as it is
    // built.
    o.settings.game_conf.shape = 2;
    o.settings.game_conf.color_index = 1;
    o.open();
    o.tapOn("handle settings");
    const long before = o.writes("config");
    o.tapOn("shape 2");  // the chosen one
    EXPECT_EQ(o.writes("config"), before);
    // The chosen item still makes its sound although nothing is saved.
    EXPECT_EQ(o.sound.count("Settings-items"), 1);
    o.tapOn("shape 4");
    EXPECT_EQ(o.settings.game_conf.shape, 4);
    EXPECT_EQ(o.writes("config"), before + 1);
    o.tapOn("shape 2");
    EXPECT_EQ(o.settings.game_conf.shape, 2) << "the old choice is unlocked again";
    o.tapOn("color 4");
    EXPECT_EQ(o.settings.game_conf.color_index, 4);
    // Shape 4, shape 2 and colour 4 are three changes with one write each.
    EXPECT_EQ(o.writes("config"), before + 3);
    const auto stored = o.preference.get("config");
    EXPECT_EQ(stored["color_index"], 4);
    EXPECT_EQ(stored["shape"], 2);
    EXPECT_TRUE(stored.contains("dot_color")) << "the whole table, colours included";

    // Reopened, the window shows what was chosen.
    o.tap(20, 20);
    // The slide out takes 650 ms, and the window has to be gone before the button can open a new
    // one.
    o.run(800);
    o.open();
    o.tapOn("handle settings");
    // A chosen item is known by its first child being hidden. An item that cannot be found counts
    // as not marked.
    auto marked = [&](const std::string& name) {
        auto radio = o.named(name);
        return radio && !std::dynamic_pointer_cast<engine::Group>(radio)->children().front()->isVisible();
    };
    EXPECT_TRUE(marked("shape 2"));
    EXPECT_FALSE(marked("shape 4"));
    EXPECT_TRUE(marked("color 4"));
}

TEST(SettingsWindow, MusicAndSoundSwitchesSaveTheirKeys) {
    MENUS_NEED_STAND_IN();
    Owner o;
    o.open();
    o.tapOn("handle settings");
    // The switch starts on, so the first tap turns it off and the second turns it on again. The
    // stored values are the words "on" and "off".
    o.tapOn("radio Sound");
    EXPECT_FALSE(o.sound_controls.has_sound_enabled());
    EXPECT_EQ(o.preference.get("sound"), "off");
    o.tapOn("radio Sound");
    EXPECT_EQ(o.preference.get("sound"), "on");
    o.tapOn("radio Music");
    EXPECT_FALSE(o.sound_controls.has_music_enabled());
    EXPECT_EQ(o.preference.get("music"), "off");
}

TEST(LabelOptions, EachOptionOfEachListSetsItsFields) {
    struct Case {
        int k;
        Mode mode;
        LetterCase display;  // from upper/lower before, as it stands after
        Order order;
    } cases[] = {
        {1, Mode::Alphabets, LetterCase::Upper, Order::Beginning}, {2, Mode::Alphabets, LetterCase::Upper, Order::End},
        {3, Mode::Alphabets, LetterCase::Lower, Order::Beginning}, {4, Mode::Numbers, LetterCase::Lower, Order::Beginning},
        {5, Mode::Numbers, LetterCase::Lower, Order::End},
    };
    // The same five options are run for both lists, since they set the same fields and differ only
    // in where the choice is remembered.
    for (bool easy : {true, false})
        for (const auto& c : cases) {
            game::GameConf conf;
            conf.display = LetterCase::Lower;  // the numbers options leave the case as it was
            // 9 is not an option of either list, so any write to the wrong field would show.
            conf.easymode = conf.hardmode = 9;
            sm::applyLabelOption(conf, c.k, easy);
            EXPECT_EQ(conf.mode, c.mode) << c.k;
            // Options 1 and 2 switch to upper case, option 3 sets lower case, and 4 and 5 leave
            // the lower case set above.
            EXPECT_EQ(conf.display, c.k <= 2 ? LetterCase::Upper : c.display) << c.k;
            EXPECT_EQ(conf.order, c.order) << c.k;
            EXPECT_EQ(easy ? conf.easymode : conf.hardmode, c.k);
            EXPECT_EQ(easy ? conf.hardmode : conf.easymode, 9) << "the other list's choice stays";
        }
}

TEST(DifficultyTab, SwitchingAppliesThatListsStoredOptionAndRebuildsTheStrings) {
    MENUS_NEED_STAND_IN();
    Owner o;
    auto& conf = o.settings.game_conf;
    conf.dificulty = game::Difficulty::Hard;
    // Option 5 means numbers from the end, and the hard list's option 2 means letters from the
    // end. After the switch the mode therefore has to change to numbers.
    conf.easymode = 5;
    conf.hardmode = 2;
    o.open();
    EXPECT_FALSE(o.menu->easyList()->group->isVisible());
    const long before = o.writes("config");
    o.tapOn("radio Easy");
    EXPECT_EQ(conf.dificulty, game::Difficulty::Easy);
    EXPECT_EQ(conf.mode, Mode::Numbers);
    EXPECT_EQ(conf.order, Order::End);
    // Switching applies a stored choice but must not alter either list's memory of it.
    EXPECT_EQ(conf.easymode, 5);
    EXPECT_EQ(conf.hardmode, 2);
    // One tap on the tick writes the table twice.
    EXPECT_EQ(o.writes("config"), before + 2);
    EXPECT_TRUE(o.menu->easyList()->group->isVisible());
    EXPECT_FALSE(o.menu->hardList()->group->isVisible());
    EXPECT_EQ(o.preference.get("config")["dificulty"], "_low");

    // The chosen tick again does it all again: it is locked in "on".
    o.tapOn("radio Easy");
    EXPECT_EQ(o.writes("config"), before + 4);

    // A letter option rebuilds the tables for its case.
    o.tapOn("option easy 3");
    // Option 3 is lower-case letters, so the text for "1" becomes "a". This would still be the old
    // text if the tables were not rebuilt.
    EXPECT_EQ(conf.display, LetterCase::Lower);
    EXPECT_EQ(conf.mode, Mode::Alphabets);
    EXPECT_EQ(o.localization.get("1"), "a");
}

TEST(DifficultyTab, LanguagesWithoutLowerCaseHideOptionThreeOnce) {
    MENUS_NEED_STAND_IN();
    Owner o;
    o.settings.language = "Japanese";
    o.settings.game_conf.easymode = 3;  // chosen and in force, though hidden
    o.settings.game_conf.display = LetterCase::Lower;
    o.open();
    for (const auto& list : {o.menu->easyList(), o.menu->hardList()}) {
        // The items count from 0, so index 2 is option 3 and index 4 is option 5.
        EXPECT_FALSE(list->items[2]->group->isVisible());
        EXPECT_EQ(list->items[4]->group->y(), 100) << "option 5 in option 3's place";
    }
    // The place has to be set and not shifted: moving up by 50 again would give 50 instead of 100.
    o.menu->check_fix_options();
    EXPECT_EQ(o.menu->easyList()->items[4]->group->y(), 100) << "applied twice, moved once";
    // Hiding the option does not change the choice in force.
    EXPECT_EQ(o.settings.game_conf.display, LetterCase::Lower);

    // Returning to a language with lower case undoes both changes, and option 5 goes back to 150.
    o.settings.language = "English";
    o.menu->check_fix_options();
    EXPECT_TRUE(o.menu->easyList()->items[2]->group->isVisible());
    EXPECT_EQ(o.menu->easyList()->items[4]->group->y(), 150);
}

TEST(LanguagesTab, ARowSavesTheLanguageAndRelabelsTheOptionsButADragOnlyScrolls) {
    MENUS_NEED_STAND_IN();
    Owner o;
    o.open();
    o.tapOn("handle languages");
    // Enough rows are needed for the list to be longer than its view, or the drag below would have
    // nothing to scroll.
    ASSERT_GE(o.menu->languageRows().size(), 10u);
    auto french = o.named("language French");
    ASSERT_TRUE(french);
    // The place is taken before the drag, which starts on the row itself, so a drag mistaken for a
    // tap would choose French.
    const engine::Vec2 at = menustest::centre(french);
    // A drag of more than 10 units scrolls and chooses nothing.
    o.drag(at, {at.x, at.y - 60});
    o.run(100);
    EXPECT_EQ(o.settings.language, "English");
    EXPECT_GT(o.menu->languageScroll()->scrollY(), 0);
    EXPECT_GT(o.menu->indicator()->y(), 4) << "the indicator follows the scroll";

    // Back to the top, so the tap does not depend on how far the drag went.
    o.menu->languageScroll()->scrollTo(0);
    o.tapOn("language French");
    EXPECT_EQ(o.settings.language, "French");
    EXPECT_EQ(o.preference.get("language"), "French");
    // The literal is split because a hex escape takes in as many hex digits as follow it, and the
    // "a" of "ais" would be read as part of it.
    EXPECT_EQ(o.preference.get("language_name"), "Fran\xc3\xa7" "ais");
    // The difficulty tab was made anew, with the options in French.
    auto option1 = std::dynamic_pointer_cast<engine::Group>(o.named("option easy 1"));
    // Looked up only after the tap, as the options made before it were replaced.
    ASSERT_TRUE(option1);
    // The label is the first child of the option's first child, and the casts fail to null if that
    // structure changes.
    auto look = std::dynamic_pointer_cast<engine::Group>(option1->children().front());
    auto text = std::dynamic_pointer_cast<engine::Text>(look->children().front());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), o.localization.get("ABC"));
}

TEST(LanguagesTab, AnEmptyListHidesTheIndicator) {
    // No asset tree: no languages at all.
    Owner o("/nonexistent-assets");
    o.open();
    ASSERT_TRUE(o.menu->window());
    EXPECT_TRUE(o.menu->languageRows().empty());
    o.run(100);
    EXPECT_FALSE(o.menu->indicator()->isVisible());
    // The indicator's place is a division by the length of the list, so an empty list must not
    // leave it infinite or not a number.
    EXPECT_TRUE(std::isfinite(o.menu->indicator()->y()));
    o.tap(20, 20);
    o.run(800);
    EXPECT_FALSE(o.menu->indicatorListening()) << "the frame listener goes with the window";
}

TEST(LanguagesTab, HelpersRowTextLowerCaseRuleAndIndicator) {
    // A language whose own name is the same is written once, without brackets.
    EXPECT_EQ(sm::languageRowText("English", "English"), "English");
    EXPECT_EQ(sm::languageRowText("French", "Fran\xc3\xa7" "ais"), "French (Fran\xc3\xa7" "ais)");
    for (const char* l : {"Arabic", "Japanese", "Thai", "Hindi", "Bengali"}) EXPECT_TRUE(sm::hidesLowerCase(l));
    EXPECT_FALSE(sm::hidesLowerCase("Russian"));
    EXPECT_DOUBLE_EQ(*sm::indicatorTop(4, 0, 450), 4);
    // The indicator's 335 units of travel are shared out by the scroll: 90 of 450 gives 67, so it
    // stands at 4 + 67 = 71. Only the distance counts, not its sign.
    EXPECT_DOUBLE_EQ(*sm::indicatorTop(4, -90, 450), 4 + 90 * 335.0 / 450);
    EXPECT_DOUBLE_EQ(*sm::indicatorTop(4, 90, 450), 4 + 90 * 335.0 / 450);  // an overscroll at the top
    // A last argument of 0 or not a number gives no position at all, so the caller has to check
    // before using the result.
    EXPECT_FALSE(sm::indicatorTop(4, 0, 0));
    EXPECT_FALSE(sm::indicatorTop(4, 10, std::nan("")));
}

} // namespace
