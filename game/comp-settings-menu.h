#pragma once
// The settings window of the landing scene and the theme map: a button in the bottom-right
// corner that opens a modal window with three tabs (difficulty and dot labels, languages, and
// music, sound, dot shape and colour). Every choice takes effect and is saved at once.
// Events on the component's group: "onShow" (the window was opened), "onClose" (the close
// button or the backdrop: the owner calls clean, then removeWindow) and "onClosed" (the window
// has slid out and goes).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "game/settings.h"

namespace game {

struct Context;

namespace comp_settings_menu {

// ---- the widgets ----

// A radio: two looks at its origin, exactly one shown. In a list the chosen radio is held "off"
// (its `off` look is the marked one) and locked; a lone radio's "on" is its ticked look.
struct Radio {
    engine::GroupPtr group;
    engine::ObjectPtr on, off;
    std::string state = "on";
    bool lockOn = false;
    int index = 0;  // its place in a list, 0 alone
    void setOn();
    void setOff();
};
using RadioPtr = std::shared_ptr<Radio>;

// Payload of a radio's "onChange": the state after the tap (unchanged when locked).
struct RadioChange {
    std::string state;
    int index = 0;
    Radio* radio = nullptr;
};
// Payload of a list's "onListChange".
struct ListChange {
    int index = 0;
};

struct RadioList {
    engine::GroupPtr group;
    std::vector<RadioPtr> items;  // index 1 first
    RadioPtr active;
};
using RadioListPtr = std::shared_ptr<RadioList>;

// A radio's looks: two picture paths loaded at 48 x 42, or two ready objects (`isImage`).
struct RadioLooks {
    std::string onPath, offPath;
    engine::ObjectPtr onObject, offObject;
    bool isImage = false;
};

// ---- the difficulty tab's label options ----

struct LabelOption {
    const char* easyLabel;  // a localization key for options 1 to 3, a fixed text for 4 and 5
    const char* hardLabel;
    bool localized;
    Mode mode;
    std::optional<LetterCase> display;  // none: the case stays as it was
    Order order;
};
// The five options, 1 first.
const std::array<LabelOption, 5>& label_options();
// Sets the fields of option k (1..5) and the chosen option of the Easy or Hard list.
void applyLabelOption(GameConf& conf, int k, bool easyList);

// ---- the languages tab ----

// "name (value)", or the name alone when the two are the same.
std::string languageRowText(const std::string& name, const std::string& value);
// Languages whose letters have no lower case: the lower-case option is hidden for them.
bool hidesLowerCase(const std::string& language);
// The position indicator's top for a list scrolled `offset` (of a list `listHeight` tall) in a
// view whose top is `viewTop`; none (the indicator hidden) for an empty list.
std::optional<double> indicatorTop(double viewTop, double offset, double listHeight);

struct LanguageRow {
    engine::GroupPtr group;
    std::shared_ptr<engine::Rect> rect;
    std::shared_ptr<engine::Text> tfield;
    std::string value, lang_name;
};

// ---- the component ----

class SettingsMenu {
public:
    // The component with its button built.
    static std::shared_ptr<SettingsMenu> construct(Context& ctx);
    ~SettingsMenu();
    SettingsMenu(const SettingsMenu&) = delete;
    SettingsMenu& operator=(const SettingsMenu&) = delete;

    // The component's group: the owner inserts it into its scene's group and listens on it.
    const engine::GroupPtr& group() const { return group_; }

    void init();
    void showWindow();
    void removeWindow();
    void clean();
    static engine::TextStyle getTextFormat();

    RadioPtr generateRadio(engine::Scope& scope, const std::string& label, const RadioLooks* looks, int index);
    RadioListPtr generateRadioList(engine::Scope& scope, const std::string& title, std::vector<RadioLooks> items,
                                   int selected, double gap, double offset, double x0, double y0,
                                   const std::vector<engine::Vec2>* positions = nullptr);
    engine::GroupPtr generateSettingsMenu();
    engine::GroupPtr generateDificultyMenu();
    engine::GroupPtr generateLangMenu();
    void update_setting(const std::string& key, int value);
    void push_settings();
    void update_colors(int index);
    void update_labels();
    void check_fix_options();

    // For tests and the owners' checks.
    const engine::GroupPtr& settingsMenuButton() const { return button_; }
    const engine::GroupPtr& window() const { return window_; }
    const engine::GroupPtr& menu() const { return menu_; }
    bool closing() const { return closing_; }
    struct Tab {
        engine::GroupPtr group;
        engine::ObjectPtr bg;
        engine::GroupPtr content;
    };
    const Tab& languagesTab() const { return tabs_[0]; }
    const Tab& settingsTab() const { return tabs_[1]; }
    const Tab& dificultyTab() const { return tabs_[2]; }
    const RadioListPtr& easyList() const { return easyList_; }
    const RadioListPtr& hardList() const { return hardList_; }
    const std::vector<LanguageRow>& languageRows() const { return rows_; }
    const std::shared_ptr<engine::RoundedRect>& indicator() const { return indicator_; }
    const std::shared_ptr<engine::ScrollView>& languageScroll() const { return scroll_; }
    bool indicatorListening() const { return indicatorFrames_.active(); }

private:
    explicit SettingsMenu(Context& ctx);
    void showTab(int which);
    void closeTapped(bool backdrop);
    void chooseOption(bool easyList, int k);
    void chooseDifficulty(bool easy);
    void chooseLanguage(std::size_t row);
    void markRow(std::size_t row, bool marked);
    engine::GroupPtr optionLook(const std::string& text, bool marked, bool rightAligned);

    Context& ctx_;
    engine::GroupPtr group_, button_;
    engine::GroupPtr window_, menu_;
    std::array<Tab, 3> tabs_;  // languages, settings, difficulty
    RadioListPtr easyList_, hardList_;
    RadioPtr easyRadio_, hardRadio_;
    std::optional<double> option5Y_;  // option 5's first y, so moving it twice moves it once
    std::vector<LanguageRow> rows_;
    std::shared_ptr<engine::ScrollView> scroll_;
    engine::GroupPtr list_;
    std::shared_ptr<engine::RoundedRect> indicator_;
    engine::Subscription indicatorFrames_;
    bool closing_ = false;
    // This opening's go-back function: off the stack at a close, or when the window goes.
    engine::Subscription backEntry_;
    engine::Scope scope_;        // the button, for the component's life
    engine::Scope windowScope_;  // the open window's listeners and tweens
    engine::Scope dificultyScope_;  // the difficulty tab's content, rebuilt on a language choice
};

} // namespace comp_settings_menu
} // namespace game
