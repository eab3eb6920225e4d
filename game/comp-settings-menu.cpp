/*
 * Puts up a settings button and, when it is tapped, builds a window with three tabs that is taken
 * apart again after it closes. Choices act at once: the handlers change the shared settings or the
 * sound controls directly, and closing the window has nothing left to apply. Widgets report
 * upwards by events, a radio to its list and the list to the menu. Listeners hang on three scopes,
 * for the component, the window and the difficulty tab; the last is separate because a new
 * language rebuilds that tab while the window stays open. The window is taken down by
 * removeWindow, which is handed to the back-key stack on opening.
 */
#include "game/comp-settings-menu.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/display/touch.h"
#include "engine/input/stage.h"
#include "engine/prefs/preferences.h"
#include "game/button-tap.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_device.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_fx.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/config.h"
#include "game/context.h"

namespace game::comp_settings_menu {

namespace {

constexpr engine::Color kLabel{83 / 255.0f, 71 / 255.0f, 65 / 255.0f, 1};
constexpr engine::Color kNote{213 / 255.0f, 74 / 255.0f, 26 / 255.0f, 1};
constexpr engine::Color kIndicator{186 / 255.0f, 47 / 255.0f, 21 / 255.0f, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};

// These tables, kContentOrigin, kHandleCentre and tabs_ share one index: 0 languages, 1 settings,
// 2 difficulty. update_labels and the first visible tab rely on 2 being the difficulty tab.
const char* const kTabPictures[3] = {"Assets/Images/interface/menu-languages.png",
                                     "Assets/Images/interface/menu-settings.png",
                                     "Assets/Images/interface/menu-dificulty.png"};
const char* const kTabNames[3] = {"languages", "settings", "difficulty"};
// The content's origin from the tab's centre, and the hit area over each tab's handle.
const engine::Vec2 kContentOrigin[3] = {{-110, -115}, {-190, -105}, {-190, -105}};
const engine::Vec2 kHandleCentre[3] = {{106.5, -260}, {-2.5, -260}, {-111.5, -250}};

// Places of options 1 to 5 inside a difficulty list. The rows are 50 apart, and check_fix_options
// uses that same 50 to move the fifth option into the third one's place.
const engine::Vec2 kOptionPlaces[5] = {{10, 50}, {150, 50}, {10, 100}, {150, 100}, {10, 150}};

const char* const kShapes[4] = {"circle", "hex", "star", "heart"};

template <class T>
T* payload(const engine::Event& e) {
    return const_cast<T*>(e.as<T>());
}

} // namespace

// ---- widgets ----

void Radio::setOn() {
    // Either look may be null; the state changes all the same, and it is the state that a
    // RadioChange carries. No event is sent from here, so code may set a radio without setting off
    // its listeners.
    if (on) on->setVisible(true);
    if (off) off->setVisible(false);
    state = "on";
}

void Radio::setOff() {
    if (off) off->setVisible(true);
    if (on) on->setVisible(false);
    state = "off";
}

// An option's number is its place in this table counted from 1, and that number is what easymode
// and hardmode hold. Moving an entry would change the meaning of numbers already stored.
const std::array<LabelOption, 5>& label_options() {
    static const std::array<LabelOption, 5> options = {{
        {"ABC", "ABC", true, Mode::Alphabets, LetterCase::Upper, Order::Beginning},
        {"XYZ", "ZYX", true, Mode::Alphabets, LetterCase::Upper, Order::End},
        {"abc", "abc", true, Mode::Alphabets, LetterCase::Lower, Order::Beginning},
        {"1 2 3", "1 2 3", false, Mode::Numbers, std::nullopt, Order::Beginning},
        {"18 19 20", "3 2 1", false, Mode::Numbers, std::nullopt, Order::End},
    }};
    return options;
}

// A number outside 1 to 5 leaves the settings as they are. The number options carry no letter
// case, so the earlier one survives them: option 5 on the easy list sets Numbers, End and easymode
// 5, and leaves display alone.
void applyLabelOption(GameConf& conf, int k, bool easyList) {
    if (k < 1 || k > 5) return;
    const LabelOption& o = label_options()[static_cast<std::size_t>(k - 1)];
    conf.mode = o.mode;
    if (o.display) conf.display = *o.display;
    conf.order = o.order;
    (easyList ? conf.easymode : conf.hardmode) = k;
}

// Equal names are shown once: "English" with "English" stays "English", while "German" with
// "Deutsch" gives "German (Deutsch)".
std::string languageRowText(const std::string& name, const std::string& value) {
    return name == value ? name : name + " (" + value + ")";
}

// The comparison is exact, so these spellings must match the names in the language list. A
// language not named here keeps its lower-case option.
bool hidesLowerCase(const std::string& language) {
    for (const char* l : {"Arabic", "Japanese", "Thai", "Hindi", "Bengali"})
        if (language == l) return true;
    return false;
}

// The negated test also turns away a NaN height, and an empty list gives no position, which hides
// the indicator. Otherwise the share of the list scrolled past is scaled by 335: with viewTop 4,
// offset -200 and height 900 the result is 4 + 200 * 335 / 900, about 78.4. The sign of the offset
// does not matter.
std::optional<double> indicatorTop(double viewTop, double offset, double listHeight) {
    if (!(listHeight > 0)) return std::nullopt;
    return std::max(0.0, viewTop + std::abs(offset) * 335 / listHeight);
}

// ---- the component ----

SettingsMenu::SettingsMenu(Context& ctx) : ctx_(ctx) {}

SettingsMenu::~SettingsMenu() = default;

std::shared_ptr<SettingsMenu> SettingsMenu::construct(Context& ctx) {
    std::shared_ptr<SettingsMenu> menu(new SettingsMenu(ctx));
    menu->group_ = ctx.display.newGroup(nullptr);
    menu->group_->setName("settings-menu");
    // Once its group goes (the owner's scene is purged), nothing of the window may act any more.
    SettingsMenu* self = menu.get();
    menu->group_->addRemoveHook(menu->scope_.guard([self](engine::DisplayObject&) {
        // The frame listener hangs on the runtime and belongs to neither scope, so it has to be
        // dropped by itself. It reads the scroll view and the list on each frame.
        self->indicatorFrames_.reset();
        self->dificultyScope_.end();
        self->windowScope_.end();
    }));
    menu->init();
    return menu;
}

engine::TextStyle SettingsMenu::getTextFormat() {
    engine::TextStyle s;
    s.font = "Times";
    s.size = 30;
    s.boxWidth = 150;
    s.align = engine::TextAlign::Left;
    return s;
}

void SettingsMenu::init() {
    button_ = ctx_.display.newGroup(group_.get());
    button_->setName("settings-button");
    ctx_.display.newImageRect(button_.get(), "Assets/Images/interface/button-settings.png", 77, 77);
    // The picture is centred on the group, so half its size is taken off: its right edge lies 40
    // from the screen's right side and its lower edge 10 above the bottom.
    button_->setPosition(ctx_.screen.W - 77.0 / 2 - 40, ctx_.screen.H - 77.0 / 2 - 10);
    onButtonTap(*button_, scope_, 15, [this] {
        ctx_.sound_controls.play_effect("Settings-Popup-open");
        showWindow();
        group_->dispatchEvent(engine::Event{"onShow", {}});
    });
}

// Builds a radio from ready objects, from the two given picture paths, or from the check pictures
// when there are no looks. It starts "on", and callers that need the other state call setOff
// afterwards. The touch listener holds the radio, so the radio lives at least as long as that
// listener.
RadioPtr SettingsMenu::generateRadio(engine::Scope& scope, const std::string& label, const RadioLooks* looks, int index) {
    auto r = std::make_shared<Radio>();
    r->group = ctx_.display.newGroup(nullptr);
    if (looks && looks->isImage) {
        r->on = looks->onObject;
        r->off = looks->offObject;
        r->group->insert(r->on);
        r->group->insert(r->off);
    } else {
        const std::string onPath = looks ? looks->onPath : "Assets/Images/interface/check-on.png";
        const std::string offPath = looks ? looks->offPath : "Assets/Images/interface/check-off.png";
        r->on = ctx_.display.newImageRect(r->group.get(), onPath, 48, 42);
        r->off = ctx_.display.newImageRect(r->group.get(), offPath, 48, 42);
    }
    // Both looks share one top left corner, so the radio does not jump when one replaces the
    // other.
    for (const auto& look : {r->on, r->off}) {
        look->setAnchor(0, 0);
        look->setPosition(0, 0);
    }
    if (!label.empty()) {
        auto text = ctx_.display.newText(r->group.get(), label, 0, 0, getTextFormat());
        text->setAnchor(0, 0);
        text->setFillColor(kLabel);
        text->setPosition(r->on->x() + r->on->width() + 10, r->on->y());
    }
    // Lists number their radios from 1; radios that stand alone pass 0 and are told apart by their
    // own listeners.
    r->index = index;
    r->setOn();
    r->group->listen(scope, "touch", [this, r](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t || t->phase != engine::TouchPhase::Ended) return true;
        ctx_.sound_controls.play_effect("Settings-items");
        // The lock stops the toggle but not the report: a tap on a locked radio still sends
        // "onChange" with its unchanged state, and listeners have to cope with that.
        if (!r->lockOn) {
            if (r->state == "on") r->setOff();
            else r->setOn();
        }
        r->group->dispatchEvent(engine::Event{"onChange", RadioChange{r->state, r->index, r.get()}});
        return true;
    });
    return r;
}

// Makes a group of radios of which one is chosen. Here the meaning is turned round: the chosen
// radio is the one that is "off", and the rest are "on". If 1 is chosen and 3 is tapped, radio 3
// goes "off" and reports; the list then sets 1 back to "on", unlocks it, makes 3 active, sends
// ListChange with 3 and locks 3.
RadioListPtr SettingsMenu::generateRadioList(engine::Scope& scope, const std::string& title, std::vector<RadioLooks> items,
                                             int selected, double gap, double offset, double x0, double y0,
                                             const std::vector<engine::Vec2>* positions) {
    auto list = std::make_shared<RadioList>();
    list->group = ctx_.display.newGroup(nullptr);
    auto heading = ctx_.display.newText(list->group.get(), title, 0, 0, getTextFormat());
    heading->setAnchor(0, 0);
    heading->setFillColor(kLabel);
    for (std::size_t i = 1; i <= items.size(); ++i) {
        RadioPtr radio = generateRadio(scope, "", &items[i - 1], static_cast<int>(i));
        list->group->insert(radio->group);
        // Given places win; a radio beyond their end falls back to the row. As i starts at 1, the
        // first radio is already one step in: for width 48, gap 22 and offset 50 the radios stand
        // at 120, 190, 260.
        if (positions && i <= positions->size())
            radio->group->setPosition((*positions)[i - 1].x, (*positions)[i - 1].y);
        else
            radio->group->setPosition(x0 + offset + (radio->group->width() + gap) * static_cast<double>(i), y0);
        list->items.push_back(radio);
        // The list lives as long as its radios' listeners: until its group goes or the scope ends.
        radio->group->listen(scope, "onChange", [list](const engine::Event& e) {
            RadioList* raw = list.get();
            const auto* c = e.as<RadioChange>();
            // A tap on the chosen radio is reported although it is locked. Without this test it
            // would be set back to "on" and so look unchosen.
            if (!c || (raw->active && c->radio == raw->active.get())) return true;
            if (raw->active) {
                raw->active->setOn();
                raw->active->lockOn = false;
            }
            for (const auto& item : raw->items)
                if (item.get() == c->radio) raw->active = item;
            raw->group->dispatchEvent(engine::Event{"onListChange", ListChange{c->index}});
            if (raw->active) raw->active->lockOn = true;
            return true;
        });
    }
    // A number outside the list leaves no radio chosen, and the first tap then picks one. No event
    // is sent for the starting choice.
    if (selected >= 1 && selected <= static_cast<int>(list->items.size())) {
        list->active = list->items[static_cast<std::size_t>(selected - 1)];
        list->active->setOff();
        list->active->lockOn = true;
    }
    return list;
}

// Changes the settings in memory only, and ignores an unknown key. The caller follows with
// push_settings to have the change stored.
void SettingsMenu::update_setting(const std::string& key, int value) {
    GameConf& conf = ctx_.settings.game_conf;
    if (key == "shape") conf.shape = value;
    else if (key == "color_index") conf.color_index = value;
    else if (key == "easymode") conf.easymode = value;
    else if (key == "hardmode") conf.hardmode = value;
}

// All of the game settings are written under one key, so each call stores the other current values
// as well.
void SettingsMenu::push_settings() { ctx_.preference.set("config", gameConfToJson(ctx_.settings.game_conf, true)); }

void SettingsMenu::update_colors(int index) {
    ctx_.settings.game_conf.color_index = index;
    push_settings();
}

engine::GroupPtr SettingsMenu::generateSettingsMenu() {
    auto content = ctx_.display.newGroup(nullptr);
    SoundControls& sound = ctx_.sound_controls;

    RadioPtr music = generateRadio(windowScope_, "Music", nullptr, 0);
    music->group->setName("radio Music");
    content->insert(music->group);
    // setOff sends no event, so showing the stored state does not reach the sound controls. The
    // same holds for the effects radio below.
    if (!sound.has_music_enabled()) music->setOff();
    music->group->listen(windowScope_, "onChange", [&sound](const engine::Event& e) {
        const auto* c = e.as<RadioChange>();
        if (!c) return true;
        if (c->state == "on") {
            sound.enable_music();
            sound.play_music();
        } else {
            sound.stop_music();
        }
        return true;
    });

    RadioPtr effects = generateRadio(windowScope_, "Sound", nullptr, 0);
    effects->group->setName("radio Sound");
    content->insert(effects->group);
    effects->group->setPosition(music->group->x() + music->group->width() - 20, 0);
    if (!sound.has_sound_enabled()) effects->setOff();
    effects->group->listen(windowScope_, "onChange", [&sound](const engine::Event& e) {
        const auto* c = e.as<RadioChange>();
        if (!c) return true;
        if (c->state == "on") sound.enable_sounds();
        else sound.disable_sounds();
        return true;
    });

    std::vector<RadioLooks> shapes;
    for (const char* s : kShapes) {
        RadioLooks look;
        look.onPath = std::string("Assets/Images/interface/shape-") + s + ".png";
        // The "-on" picture goes to the off look because a list shows its chosen radio as "off".
        look.offPath = std::string("Assets/Images/interface/shape-") + s + "-on.png";
        shapes.push_back(look);
    }
    // A list of the tab at (0, y), its radios named for scripts, `chosen` told each new choice.
    auto place = [&](const RadioListPtr& list, const std::string& item, double y, std::function<void(int)> chosen) {
        for (std::size_t k = 0; k < list->items.size(); ++k)
            list->items[k]->group->setName(item + " " + std::to_string(k + 1));
        content->insert(list->group);
        list->group->setPosition(0, y);
        list->group->listen(windowScope_, "onListChange", [chosen = std::move(chosen)](const engine::Event& e) {
            if (const auto* c = e.as<ListChange>()) chosen(c->index);
            return true;
        });
    };
    place(generateRadioList(windowScope_, "Shapes", shapes, ctx_.settings.game_conf.shape, 22, 50, 0, 0), "shape", 90,
          [this](int k) {
              update_setting("shape", k);
              push_settings();
          });

    std::vector<RadioLooks> colors;
    for (const DotColorSet& set : dot_colors()) {
        RadioLooks look;
        // The two pictures are made without a parent, and generateRadio then moves them into the
        // radio's group. Both are tinted with the set's dot colour, so only the picture tells a
        // chosen colour from the others. The index reported for a colour is its place in
        // dot_colors() counted from 1.
        look.isImage = true;
        look.onObject = ctx_.display.newImageRect(nullptr, "Assets/Images/interface/color-node.png", 60, 54);
        look.offObject = ctx_.display.newImageRect(nullptr, "Assets/Images/interface/color-node-on.png", 60, 54);
        look.onObject->setFillColor(set.dot_color);
        look.offObject->setFillColor(set.dot_color);
        colors.push_back(look);
    }
    place(generateRadioList(windowScope_, "Colors", colors, ctx_.settings.game_conf.color_index, 12, 35, 0, -5), "color",
          170, [this](int k) { update_colors(k); });
    return content;
}

// Builds one of the two looks of a text option. The text starts at 0, so the check of a marked
// look lies at x -25, outside the text's left edge, and the text keeps the same place in both
// looks.
engine::GroupPtr SettingsMenu::optionLook(const std::string& text, bool marked, bool rightAligned) {
    engine::TextStyle style = getTextFormat();
    style.size = 28;
    style.boxWidth = 200;
    style.align = rightAligned ? engine::TextAlign::Right : engine::TextAlign::Left;
    auto look = ctx_.display.newGroup(nullptr);
    auto t = ctx_.display.newText(look.get(), text, 0, 0, style);
    t->setAnchor(0, 0);
    t->setFillColor(marked ? kBlack : kLabel);
    if (marked) {
        auto check = ctx_.display.newImageRect(look.get(), "Assets/Images/interface/small-check.png", 19, 17);
        check->setAnchor(0, 0);
        check->setPosition(t->x() - 25, t->y() + 10);
    }
    return look;
}

// Builds both option lists and shows the one for the current difficulty, so a later switch only
// changes which is visible. The widget pointers are overwritten here, so on a rebuild
// update_labels ends the old listeners first.
engine::GroupPtr SettingsMenu::generateDificultyMenu() {
    auto content = ctx_.display.newGroup(nullptr);
    content->setName("difficulty content");
    const GameConf& conf = ctx_.settings.game_conf;
    const bool arabicRight = ctx_.settings.language == "Arabic" && !ctx_.device.isApple;
    const std::vector<engine::Vec2> places(std::begin(kOptionPlaces), std::end(kOptionPlaces));
    // The new lists start with their fifth option in its full place, so a height remembered from
    // the old ones is dropped.
    option5Y_.reset();

    auto makeList = [&](bool easy) {
        std::vector<RadioLooks> looks;
        for (std::size_t k = 0; k < 5; ++k) {
            const LabelOption& o = label_options()[k];
            const std::string key = easy ? o.easyLabel : o.hardLabel;
            const std::string text = o.localized ? ctx_.localization.get(key) : key;
            // Only the localized letter options are aligned to the right; the number options stay
            // on the left in Arabic too.
            const bool right = o.localized && arabicRight;
            RadioLooks look;
            look.isImage = true;
            // The unmarked text is the on look and the marked one the off look, to fit a list
            // whose chosen radio is "off".
            look.onObject = optionLook(text, false, right);
            look.offObject = optionLook(text, true, right);
            looks.push_back(look);
        }
        RadioListPtr list =
            generateRadioList(dificultyScope_, "", looks, easy ? conf.easymode : conf.hardmode, 0, 0, 0, 0, &places);
        list->group->setName(easy ? "list Easy" : "list Hard");
        for (std::size_t k = 0; k < list->items.size(); ++k)
            list->items[k]->group->setName(std::string(easy ? "option easy " : "option hard ") + std::to_string(k + 1));
        list->group->setScale(1.15, 1.15);
        list->group->setPosition(25, 10);
        engine::TextStyle noteStyle;
        noteStyle.font = "Times";
        noteStyle.size = 18;
        auto note = ctx_.display.newText(list->group.get(), easy ? "** Less Dots" : "** More Dots", 253, 220, noteStyle);
        note->setFillColor(kNote);
        content->insert(list->group);
        list->group->listen(dificultyScope_, "onListChange", [this, easy](const engine::Event& e) {
            if (const auto* c = e.as<ListChange>()) chooseOption(easy, c->index);
            return true;
        });
        return list;
    };
    easyList_ = makeList(true);
    hardList_ = makeList(false);
    check_fix_options();

    easyRadio_ = generateRadio(dificultyScope_, "Easy", nullptr, 0);
    easyRadio_->group->setName("radio Easy");
    content->insert(easyRadio_->group);
    hardRadio_ = generateRadio(dificultyScope_, "Hard", nullptr, 0);
    hardRadio_->group->setName("radio Hard");
    content->insert(hardRadio_->group);
    hardRadio_->group->setPosition(easyRadio_->group->x() + easyRadio_->group->width() - 20, 0);

    // For these two radios "on" does mean chosen, unlike in the lists. The chosen one is locked,
    // so a tap cannot switch it off and leave no difficulty chosen.
    const bool easy = conf.dificulty == Difficulty::Easy;
    (easy ? easyRadio_ : hardRadio_)->lockOn = true;
    (easy ? hardRadio_ : easyRadio_)->setOff();
    easyList_->group->setVisible(easy);
    hardList_->group->setVisible(!easy);

    for (bool which : {true, false}) {
        RadioPtr radio = which ? easyRadio_ : hardRadio_;
        radio->group->listen(dificultyScope_, "onChange", [this, which](const engine::Event& e) {
            const auto* c = e.as<RadioChange>();
            // A tap on the other radio turns it "on" before it reports, so the state is right
            // here. A tap on the locked one also arrives as "on" and applies the same difficulty
            // again.
            if (c && c->state == "on") chooseDifficulty(which);
            return true;
        });
    }
    return content;
}

// The settings take the option before they are stored and before the localization is built anew,
// so both work from the new choice.
void SettingsMenu::chooseOption(bool easyList, int k) {
    applyLabelOption(ctx_.settings.game_conf, k, easyList);
    push_settings();
    ctx_.localization.construct();
}

// Each difficulty remembers its own option, and a switch applies the one that belongs to it. With
// easymode 1 and hardmode 4, going to Hard also changes the mode from Alphabets to Numbers. The
// chosen radio needs no setOn, as the tap has already turned it on.
void SettingsMenu::chooseDifficulty(bool easy) {
    RadioPtr chosen = easy ? easyRadio_ : hardRadio_;
    RadioPtr other = easy ? hardRadio_ : easyRadio_;
    other->setOff();
    other->lockOn = false;
    chosen->lockOn = true;
    (easy ? hardList_ : easyList_)->group->setVisible(false);
    (easy ? easyList_ : hardList_)->group->setVisible(true);
    GameConf& conf = ctx_.settings.game_conf;
    conf.dificulty = easy ? Difficulty::Easy : Difficulty::Hard;
    chooseOption(easy, easy ? conf.easymode : conf.hardmode);
    push_settings();
}

// Hides the third option for languages without lower case and closes the gap: the fifth goes from
// y 150 to 100. The move starts from the remembered height, not the present one, so a second call,
// as in update_labels, does not lift it by another 50. One height serves both lists because they
// use the same places.
void SettingsMenu::check_fix_options() {
    const bool hide = hidesLowerCase(ctx_.settings.language);
    for (const auto& list : {easyList_, hardList_}) {
        if (!list || list->items.size() < 5) continue;
        list->items[2]->group->setVisible(!hide);
        const auto& fifth = list->items[4]->group;
        if (!option5Y_) option5Y_ = fifth->y();
        fifth->setY(hide ? *option5Y_ - 50 : *option5Y_);
    }
}

// Rebuilds the difficulty tab so that its texts come from the new localization. Without an open
// window there is no tab group and nothing happens.
void SettingsMenu::update_labels() {
    Tab& tab = tabs_[2];
    if (!tab.group) return;
    const double x = tab.content ? tab.content->x() : kContentOrigin[2].x;
    const double y = tab.content ? tab.content->y() : kContentOrigin[2].y;
    // Ended before the rebuild, because generateDificultyMenu puts its new listeners on this same
    // scope; ending it later would silence them too.
    dificultyScope_.end();
    if (tab.content) tab.content->removeSelf();
    tab.content = generateDificultyMenu();
    tab.group->insert(tab.content);
    tab.content->setPosition(x, y);
    check_fix_options();
}

void SettingsMenu::markRow(std::size_t row, bool marked) {
    if (row >= rows_.size()) return;
    LanguageRow& r = rows_[row];
    r.tfield->setFillColor(marked ? kBlack : kLabel);
    if (marked) r.rect->setFillColor(1, 1, 1, 0.7f);
    else r.rect->setFillColor(0.1f, 0.1f, 0.1f, 0.05f);
}

// Builds the rows first and the scroll view after them, which is why the row listener tests
// scroll_ before using it. A row is 43 high and the step is 45, which leaves 2 between rows.
engine::GroupPtr SettingsMenu::generateLangMenu() {
    auto content = ctx_.display.newGroup(nullptr);
    list_ = ctx_.display.newGroup(nullptr);
    rows_.clear();
    const auto& languages = ctx_.localization.the_lang_list();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        LanguageRow row;
        row.group = ctx_.display.newGroup(list_.get());
        row.group->setName("language " + languages[i].name);
        row.group->setY(45.0 * static_cast<double>(i));
        row.rect = ctx_.display.newRect(row.group.get(), 0, 0, 380, 43);
        row.rect->setAnchor(0, 0);
        engine::TextStyle style;
        style.font = "Times";
        style.size = 24;
        row.tfield = ctx_.display.newText(row.group.get(), languageRowText(languages[i].name, languages[i].value), 10, 5, style);
        row.tfield->setAnchor(0, 0);
        // The names cross over here: the row's `value` is the entry's name, which is compared with
        // settings.language and stored as "language". Its `lang_name` is the entry's value, stored
        // as "language_name".
        row.value = languages[i].name;
        row.lang_name = languages[i].value;
        rows_.push_back(row);
        markRow(i, row.value == ctx_.settings.language);
        row.group->listen(windowScope_, "touch", [this, i](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            if (!t) return true;
            // More than 10 units from the start in either direction counts as scrolling, and the
            // touch is handed to the scroll view; a smaller movement still leaves a tap that
            // chooses the row.
            if (t->phase == engine::TouchPhase::Moved &&
                (std::abs(t->x - t->xStart) > 10 || std::abs(t->y - t->yStart) > 10)) {
                if (scroll_) scroll_->takeFocus(*t);
            } else if (t->phase == engine::TouchPhase::Ended) {
                chooseLanguage(i);
            }
            return true;
        });
    }
    scroll_ = ctx_.display.newScrollView(content.get(), -75, 4, 400, 290);
    scroll_->content()->insert(list_);
    const double listHeight = list_->height();
    scroll_->setScrollHeight(listHeight);

    indicator_ = ctx_.display.newRoundedRect(content.get(), 0, 0, 10, 45, 4);
    indicator_->setAnchor(0, 0);
    indicator_->setFillColor(kIndicator);
    indicator_->setPosition(scroll_->x() + scroll_->width() - 2 * 10, scroll_->y());
    indicator_->setName("language indicator");
    // Reads the scroll view, the list and the indicator through the members, so the frame listener
    // must be gone before those are reset. It also runs once at the end of the set-up, so the
    // indicator is right before the first frame.
    auto place = [this] {
        const auto top = indicatorTop(scroll_->y(), scroll_->scrollY(), list_->height());
        indicator_->setVisible(top.has_value());
        if (top) indicator_->setY(*top);
    };
    place();
    indicatorFrames_ = ctx_.stage.runtime().listen("enterFrame", [place](const engine::Event&) { place(); });
    return content;
}

void SettingsMenu::chooseLanguage(std::size_t row) {
    if (row >= rows_.size()) return;
    ctx_.sound_controls.play_effect("Settings-items");
    // The old row is found through settings.language, so this has to come before the new language
    // is written.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].value == ctx_.settings.language) markRow(i, false);
    markRow(row, true);
    ctx_.settings.language = rows_[row].value;
    ctx_.settings.language_name = rows_[row].lang_name;
    ctx_.preference.set("language", ctx_.settings.language);
    ctx_.preference.set("language_name", ctx_.settings.language_name);
    // The localization comes before update_labels, since the rebuilt options fetch their texts
    // from it.
    ctx_.localization.construct();
    update_labels();
}

void SettingsMenu::showTab(int which) {
    for (int k = 0; k < 3; ++k)
        if (tabs_[static_cast<std::size_t>(k)].group) tabs_[static_cast<std::size_t>(k)].group->setVisible(k == which);
    ctx_.sound_controls.play_effect("Settings-tabs");
}

// window_ stays set until the closing slide has ended, so a tap during the slide does not build a
// second window.
void SettingsMenu::showWindow() {
    if (window_) return;
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    backEntry_ = ctx_.backbutton.hold([this] { removeWindow(); });
    // Covers the case where the component's group goes while the window is open: the entry then
    // leaves the stack along with the window's listeners.
    windowScope_.onEnd([this] { backEntry_.reset(); });

    engine::Group* parent = group_->parent();
    // The window goes into the parent of the button's group, so it is drawn over what that parent
    // already holds. Without a parent it goes into the component's own group.
    window_ = ctx_.display.newGroup(parent ? parent : group_.get());
    window_->setName("settings-window");
    auto backdrop = comp_fx::get_blurred_image(ctx_.screen);
    backdrop->setName("settings-backdrop");
    window_->insert(backdrop);
    backdrop->listen(windowScope_, "touch", [this](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) closeTapped(true);
        return true;
    });

    menu_ = ctx_.display.newGroup(window_.get());
    menu_->setName("settings-panel");
    auto bg = ctx_.display.newImageRect(menu_.get(), "Assets/Images/interface/menu-bg.png", 568, 723);
    // Takes the touches on the panel, so that they do not reach the backdrop behind it, where an
    // ended touch closes the window.
    bg->listen(windowScope_, "touch", [](const engine::Event&) { return true; });

    for (int k = 0; k < 3; ++k) {
        Tab& tab = tabs_[static_cast<std::size_t>(k)];
        tab.group = ctx_.display.newGroup(menu_.get());
        tab.group->setName(std::string("tab ") + kTabNames[k]);
        tab.group->setPosition(8, -80);
        tab.bg = ctx_.display.newImageRect(tab.group.get(), kTabPictures[k], 426, 445);
        tab.content = k == 0 ? generateLangMenu() : k == 1 ? generateSettingsMenu() : generateDificultyMenu();
        tab.group->insert(tab.content);
        tab.content->setPosition(kContentOrigin[k].x, kContentOrigin[k].y);
        tab.group->setVisible(k == 2);
    }
    // The handles are made after all three tabs, so they lie above whichever tab is shown and can
    // be touched on each of them.
    for (int k = 0; k < 3; ++k) {
        auto handle = ctx_.display.newRect(menu_.get(), kHandleCentre[k].x, kHandleCentre[k].y, 75, 75);
        handle->setName(std::string("handle ") + kTabNames[k]);
        // Not drawn, yet touched: the handles are painted on the background.
        handle->setAlpha(0);
        handle->setHitTestable(true);
        handle->listen(windowScope_, "touch", [this, k](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            if (t && t->phase == engine::TouchPhase::Ended) showTab(k);
            return true;
        });
    }

    menu_->setRotation(45);
    menu_->setPosition(W / 2 + 200, H + 420);
    comp_easingx::Options in;
    // The panel comes to rest with its lower edge 70 below the screen: for H 768 and height 723
    // its centre stops at 768 - 361.5 + 70 = 476.5, and its edge at 838.
    in.props = {{engine::Prop::Rotation, 0}, {engine::Prop::X, W / 2}, {engine::Prop::Y, H - bg->height() / 2 + 70}};
    in.time = 1000;
    in.transition = "outQuart";
    ctx_.easingx.to(windowScope_, menu_, in);

    auto close = ctx_.display.newImageRect(menu_.get(), "Assets/Images/interface/close.png", 79, 70);
    close->setName("settings-close");
    close->setAnchor(0, 0);
    close->setPosition(220, -360);
    close->listen(windowScope_, "touch", [this](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) closeTapped(false);
        return true;
    });
}

void SettingsMenu::closeTapped(bool backdrop) {
    // Once the window is going, neither another close nor its pop may follow: the function under
    // the window's on the back-key stack is the owner's.
    if (closing_ || !window_) return;
    // The order differs between the two ways. On a backdrop tap the entry has left the back-key
    // stack before "onClose" goes out; on the close button the listeners run while it is still
    // held.
    if (backdrop) {
        backEntry_.reset();
        group_->dispatchEvent(engine::Event{"onClose", {}});
    } else {
        ctx_.sound_controls.play_effect("Button");
        group_->dispatchEvent(engine::Event{"onClose", {}});
        backEntry_.reset();
    }
}

// Stops only the indicator's frame updates; the window and its other listeners stay as they are.
void SettingsMenu::clean() { indicatorFrames_.reset(); }

// Slides the panel out and leaves the dismantling to the end of the slide. closing_ is set for
// that time, so a further call or tap does not start a second slide.
void SettingsMenu::removeWindow() {
    if (closing_ || !window_) return;
    indicatorFrames_.reset();
    closing_ = true;
    ctx_.sound_controls.play_effect("Settings-Popup-close");
    comp_easingx::Options out;
    out.props = {{engine::Prop::Y, ctx_.screen.H + 400}};
    out.time = 650;
    out.transition = "inQuart";
    // "onClosed" is sent while window_ is still set, so showWindow does nothing if a listener
    // calls it from there. The pointers are cleared before windowScope_ ends: its end drops the
    // back entry, and a removeWindow call at that point would find no window and return.
    out.onComplete = [this](engine::DisplayObject&) {
        closing_ = false;
        group_->dispatchEvent(engine::Event{"onClosed", {}});
        if (window_) window_->removeSelf();
        window_.reset();
        menu_.reset();
        tabs_ = {};
        easyList_.reset();
        hardList_.reset();
        easyRadio_.reset();
        hardRadio_.reset();
        rows_.clear();
        scroll_.reset();
        list_.reset();
        indicator_.reset();
        dificultyScope_.end();
        windowScope_.end();
    };
    // The slide hangs on the window's scope, so it ends with the component's group and does not go
    // on to act on a window that is gone.
    ctx_.easingx.to(windowScope_, menu_, out);
}

} // namespace game::comp_settings_menu
