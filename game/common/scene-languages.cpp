/*
 * Lays the languages out as touchable texts and turns a touch on one into a changed setting and a
 * scene change. createScene notes the scene to return to and builds the list; pick stores the
 * choice, rebuilds the strings and then leaves. The close button, a pick and the back key all end
 * in leave, where leaving_ lets the first one through and stops the rest. enterScene clears that
 * flag and takes hold of the back key, and exitScene gives the key up.
 */
#include "game/common/scene-languages.h"

#include "engine/core/log.h"
#include "engine/display/touch.h"
#include "engine/input/stage.h"
#include "engine/prefs/preferences.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::scene_languages {

namespace {
// Entries 0 to 4 stand in the first column; the rest go in the second, however many there are.
constexpr int kFirstColumn = 5;
constexpr double kRow = 45, kColumn = 225;
} // namespace

void Scene::createScene(const engine::SceneEvent& e) {
    auto& d = ctx_.display;
    const Screen& s = ctx_.screen;
    auto& v = *view();
    returnTo_ = e.params.str("coming_from", kDefaultReturn);

    close_ = d.newImageRect(&v, "common/Images/close.png", 42, 42);
    // Standing on the viewable area's bottom edge, 10 above it.
    close_->setAnchor(0, 1);
    close_->setPosition(10, s.VH - 10);
    close_->setName("languages-close");
    close_->listen(scope(), "touch", [this](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) {
            ctx_.sound_controls.play_effect("buttons-click");
            leave(returnTo_, engine::SceneEffect::SlideUp);
        }
        return true;
    });

    list_ = d.newGroup(&v);
    list_->setName("languages-list");
    engine::TextStyle style;
    style.font = "Helvetica";
    style.size = 22;
    style.boxWidth = 150;
    style.align = engine::TextAlign::Left;
    const auto& langs = ctx_.localization.the_lang_list();
    entries_.clear();
    for (std::size_t n = 0; n < langs.size(); ++n) {
        const bool first = static_cast<int>(n) < kFirstColumn;
        const double x = first ? 0 : kColumn;
        // The second column starts again at the top: entry 6 gets x 225 and y 45 * (6 - 5) = 45.
        const double y = kRow * static_cast<double>(first ? n : n - kFirstColumn);
        // The list's `name` becomes the entry's stored value, and the list's `value` is the text
        // shown and kept as lang_name.
        Entry entry{d.newText(list_.get(), langs[n].value, x, y, style), langs[n].name, langs[n].value};
        entry.text->setFillColor(38 / 255.0f, 21 / 255.0f, 7 / 255.0f);
        entry.text->setPosition(x, y);
        entry.text->setName("language-" + entry.value);
        entries_.push_back(entry);
    }
    for (const Entry& entry : entries_) {
        // The listener keeps its own copy of the entry, so it does not depend on the storage of
        // entries_.
        entry.text->listen(scope(), "touch", [this, entry](const engine::Event& ev) {
            const auto* t = ev.as<engine::TouchEvent>();
            if (t && t->phase == engine::TouchPhase::Ended) pick(entry);
            return true;
        });
        // Skipping comes after the listener is attached, so unchecked entries can be picked too.
        if (entry.value != ctx_.settings.language) continue;
        check_ = d.newImageRect(list_.get(), "common/Images/check.png", 19, 18);
        check_->setPosition(entry.text->x() - entry.text->width() / 2 - 15, entry.text->y());
    }
    list_->setPosition(s.CW / 2 + 25, s.CH / 2);
}

void Scene::pick(const Entry& entry) {
    // Tested before anything is written, so a second touch during the change of scene cannot alter
    // the saved language.
    if (leaving_) return;
    ctx_.sound_controls.play_effect("buttons-click");
    ctx_.settings.language = entry.value;
    ctx_.settings.language_name = entry.lang_name;
    ctx_.preference.setString("language", entry.value);
    ctx_.preference.setString("language_name", entry.lang_name);
    // The tables are rebuilt before leave, so the change of scene starts with the new language's
    // strings.
    ctx_.localization.construct();
    leave(returnTo_, engine::SceneEffect::SlideUp);
}

void Scene::leave(const std::string& scene, engine::SceneEffect effect) {
    if (leaving_) return;
    leaving_ = true;
    ctx_.scenes.gotoScene(scene, {effect, 400, {}});
}

void Scene::enterScene(const engine::SceneEvent&) {
    if (manager()) manager()->purgeAll();
    // Cleared on entering and not in createScene, so a scene entered again without being rebuilt
    // can still be left.
    leaving_ = false;
    // The back key goes through the stack as everywhere else, so one press makes one change.
    held_ = ctx_.backbutton.hold(scope().guard([this] { leave(kDefaultReturn, engine::SceneEffect::SlideDown); }));
    ctx_.stage.runtime().listen(scope(), "key", [this](const engine::Event&) {
        // Only prints: returning false leaves the key to its other listeners.
        ctx_.console.print("onBackButtonPressed langs");
        return false;
    });
}

void Scene::exitScene(const engine::SceneEvent&) { held_.reset(); }

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_languages
