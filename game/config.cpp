/*
 * Fits the content area to the screen's shape and moves the puzzle settings, progress and language
 * between the preference store and the game's own structures. Loading starts from defaults and
 * lays over them only the stored values that pass a check, so one bad value costs that value and a
 * console line, not the whole load. loadSettings reads through gameConfFromJson, which relies on
 * the same spellings that toStored writes. loadLanguage stands apart, as it also needs the
 * languages list to check the stored name.
 */
#include "game/config.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/common/comp_localization.h"

namespace game {

namespace {

using nlohmann::json;

// Ratios come from integer pixel sizes; keep 1024 / (4/3) at 768, not 769.
int ceilSide(double x) { return static_cast<int>(std::ceil(x - 1e-9)); }

bool oneOf(const json& v, std::initializer_list<const char*> allowed) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    for (const char* a : allowed) if (s == a) return true;
    return false;
}

// Writes to out only on success, so the caller's default survives a bad value. A whole number
// stored as 3.0 passes and 3.5 does not; the range check comes before the cast, which keeps the
// cast within int.
bool wholeIn(const json& v, int lo, int hi, int* out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (d != std::floor(d) || d < lo || d > hi) return false;
    *out = static_cast<int>(d);
    return true;
}

// The palette's channels are whole 255ths: stored as those, not as their float neighbours.
double stored255(float v) {
    // A channel of 0.2f times 255 comes to about 51.000001, near enough to 51 to be stored as
    // 51/255, a plain 0.2. A channel of 0.5 gives 127.5, which is no whole step, and is stored
    // unchanged.
    const double n = std::round(static_cast<double>(v) * 255);
    return std::fabs(v * 255.0 - n) < 1e-3 ? n / 255.0 : static_cast<double>(v);
}

json colorJson(const Color& c) {
    json a = json::array({stored255(c.r), stored255(c.g), stored255(c.b)});
    if (c.a != 1) a.push_back(stored255(c.a));
    return a;
}

template <class E>
std::optional<E> pick(const std::string& s, std::initializer_list<std::pair<const char*, E>> table) {
    for (const auto& [name, value] : table)
        if (s == name) return value;
    return std::nullopt;
}

} // namespace

ContentArea contentArea(double r, bool iPhoneClass) {
    // A 4:3 screen gets 864 by 1152 here, but 768 by 1024 when it is not of the iPhone class. At
    // exactly 1.5 this branch and the next agree on 768 by 1152.
    if (iPhoneClass && r <= 1.5) return {ceilSide(1152 / r), 1152};
    // At exactly 1.5 the short side keeps 768, as above it, so the area keeps the screen's shape.
    if (r >= 1.5) return {768, ceilSide(768 * r)};
    return {ceilSide(1024 / r), 1024};
}

std::string aspectOf(double r) { return r < 1.5 ? "sq" : "wi"; }

void configureScreen(Screen& screen, int pixelWidth, int pixelHeight, bool iPhoneClass) {
    // The longer size counts as the width whichever way round the two come, so the result is
    // landscape in either case.
    const int longPx = std::max(pixelWidth, pixelHeight);
    const int shortPx = std::max(1, std::min(pixelWidth, pixelHeight));
    screen.aspectRatio = static_cast<double>(std::max(longPx, shortPx)) / shortPx;
    screen.aspect = aspectOf(screen.aspectRatio);
    const ContentArea area = contentArea(screen.aspectRatio, iPhoneClass);
    screen.CW = area.longSide;
    screen.CH = area.shortSide;
    // The smaller of the two scales lets the whole content area fit on the screen; W and H are
    // then the screen's size in content units. For 2048 by 1536 outside the iPhone class, the area
    // is 1024 by 768, the scale 2, and W and H come to 1024 and 768.
    const double scale = std::min(longPx / screen.CW, shortPx / screen.CH);
    screen.W = longPx / scale;
    screen.H = shortPx / scale;
    screen.VW = screen.CW;
    screen.VH = screen.CH;
    screen.OX = 0;
    screen.OY = 0;
}

std::string toStored(Mode mode) { return modeName(mode); }
std::string toStored(LetterCase display) { return display == LetterCase::Lower ? "lower" : "upper"; }
// The spelling "begining" is part of the stored format: reading matches it exactly, so changing it
// here alone would make saved orders fall back to the default.
std::string toStored(Order order) { return order == Order::End ? "end" : "begining"; }
std::string toStored(Difficulty dificulty) { return dificulty == Difficulty::Easy ? "_low" : ""; }

std::optional<Mode> modeFromStored(const std::string& s) {
    return pick<Mode>(s, {{"Numbers", Mode::Numbers}, {"Alphabets", Mode::Alphabets}});
}
std::optional<LetterCase> displayFromStored(const std::string& s) {
    return pick<LetterCase>(s, {{"upper", LetterCase::Upper}, {"lower", LetterCase::Lower}});
}
std::optional<Order> orderFromStored(const std::string& s) {
    return pick<Order>(s, {{"begining", Order::Beginning}, {"end", Order::End}});
}
Difficulty difficultyFromStored(const std::string& s) { return s == "_low" ? Difficulty::Easy : Difficulty::Hard; }

nlohmann::json gameConfToJson(const GameConf& c, bool withColors) {
    json j = {
        {"theme", c.theme}, {"mode", toStored(c.mode)}, {"display", toStored(c.display)},
        {"order", toStored(c.order)}, {"easymode", c.easymode}, {"hardmode", c.hardmode},
        {"dificulty", toStored(c.dificulty)}, {"shape", c.shape}, {"color_index", c.color_index},
    };
    if (withColors) {
        const DotColorSet& set = c.colors();
        j["dot_color"] = colorJson(set.dot_color);
        j["border_color"] = colorJson(set.border_color);
        j["text_color"] = colorJson(set.text_color);
        j["line_color"] = colorJson(set.line_color);
    }
    return j;
}

GameConf gameConfFromJson(const nlohmann::json& stored, std::vector<std::string>* bad) {
    GameConf c;
    auto flag = [&](const char* field) { if (bad) bad->push_back(field); };
    // With no table to read, all nine fields are reported and the defaults returned whole.
    if (!stored.is_object()) {
        for (const char* f : {"theme", "mode", "display", "order", "easymode", "hardmode",
                              "dificulty", "shape", "color_index"})
            flag(f);
        return c;
    }
    auto text = [&](const char* field, std::initializer_list<const char*> allowed) -> std::optional<std::string> {
        auto it = stored.find(field);
        if (it != stored.end() && oneOf(*it, allowed)) return it->get<std::string>();
        flag(field);
        return std::nullopt;
    };
    auto number = [&](const char* field, int& out, int lo, int hi) {
        auto it = stored.find(field);
        if (it == stored.end() || !wholeIn(*it, lo, hi, &out)) flag(field);
    };
    if (auto v = text("theme", {"Farm", "Grassland", "Jungle", "Watter"})) c.theme = *v;
    // Dereferencing without a check holds because text() lets through only spellings that
    // modeFromStored knows. A new spelling must go into both lists, or this would dereference an
    // empty optional; display and order work the same way.
    if (auto v = text("mode", {"Numbers", "Alphabets"})) c.mode = *modeFromStored(*v);
    if (auto v = text("display", {"upper", "lower"})) c.display = *displayFromStored(*v);
    if (auto v = text("order", {"begining", "end"})) c.order = *orderFromStored(*v);
    number("easymode", c.easymode, 1, 5);
    number("hardmode", c.hardmode, 1, 5);
    if (auto v = text("dificulty", {"_low", ""})) c.dificulty = difficultyFromStored(*v);
    number("shape", c.shape, 1, 4);
    number("color_index", c.color_index, 1, 4);
    // Stored colours are left where they are: the set follows color_index at every start.
    return c;
}

bool loadSettings(Settings& settings, engine::Preferences& store, engine::Console& console) {
    json stored = store.get("config");
    const bool first = stored.is_null();
    GameConf& conf = settings.game_conf;
    if (first) {
        conf = GameConf{};
        // Saving at once makes the next start find a table, so only the first one returns true. On
        // later starts the repaired settings are not written back here, so a bad field is reported
        // again until something else overwrites it.
        store.set("config", gameConfToJson(conf, false));
    } else {
        std::vector<std::string> bad;
        conf = gameConfFromJson(stored, &bad);
        for (const auto& field : bad)
            console.print("Stored config: \"" + field + "\" is missing or invalid, using its default");
    }
    // Set after the read, so a stored theme never wins.
    conf.theme = "Grassland";
    settings.animal_list.clear();

    settings.solved_puzzles = {{"Farm", {}}, {"Grassland", {}}, {"Jungle", {}}, {"Watter", {}}};
    json solved = store.get("solved_puzzles");
    if (solved.is_null()) return first;
    if (!solved.is_object()) {
        console.print("Stored solved_puzzles is not a table, starting with no puzzles solved");
        return first;
    }
    // The four empty themes above serve only when no usable table is stored. From here the stored
    // keys alone decide which themes exist: a table holding just "Farm" leaves just "Farm".
    settings.solved_puzzles.clear();
    for (auto it = solved.begin(); it != solved.end(); ++it) {
        // The entry is made before the type check, so a theme that is skipped still ends up
        // present, with no marks.
        auto& marks = settings.solved_puzzles[it.key()];
        if (!it->is_object()) {
            console.print("Stored solved_puzzles: \"" + it.key() + "\" is not a table, skipped");
            continue;
        }
        for (auto a = it->begin(); a != it->end(); ++a)
            if (a->is_number()) marks[a.key()] = 1;  // 1 is the only mark the game writes
    }
    return first;
}

void loadLanguage(Settings& settings, engine::Preferences& store, Localization& localization,
                  engine::Console& console) {
    // English goes in first so that both early returns below leave a complete pair.
    settings.language = "English";
    settings.language_name = "English";
    json stored = store.get("language");
    if (stored.is_null()) return;
    bool known = false;
    if (stored.is_string()) {
        for (const auto& rec : localization.the_lang_list())
            if (rec.name == stored.get_ref<const std::string&>()) known = true;
    }
    // A stored value that is not a string ends up here too, which is why the message prints it
    // with dump().
    if (!known) {
        console.print("Stored language " + stored.dump() + " is not in the languages list, using English");
        return;
    }
    settings.language = stored.get<std::string>();
    json name = store.get("language_name");
    settings.language_name = name.is_string() ? name.get<std::string>() : "";
}

} // namespace game
