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

void say(Context& ctx, const std::string& line) {
    if (ctx.console) ctx.console->print(line);
}

bool oneOf(const json& v, std::initializer_list<const char*> allowed) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    for (const char* a : allowed) if (s == a) return true;
    return false;
}

bool wholeIn(const json& v, int lo, int hi, int* out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (d != std::floor(d) || d < lo || d > hi) return false;
    *out = static_cast<int>(d);
    return true;
}

json colorJson(const Color& c) {
    json a = json::array();
    for (double x : c) a.push_back(x);
    return a;
}

} // namespace

ContentArea contentArea(double r, bool iPhoneClass) {
    if (iPhoneClass && r <= 1.5) return {ceilSide(1152 / r), 1152};
    // At exactly 1.5 the short side keeps 768, as above it, so the area keeps the screen's shape.
    if (r >= 1.5) return {768, ceilSide(768 * r)};
    return {ceilSide(1024 / r), 1024};
}

std::string aspectOf(double r) { return r < 1.5 ? "sq" : "wi"; }

std::vector<DotColorSet> makeDotColors() {
    const Color border{0, 0, 0, 0.2};
    const Color white{1, 1, 1}, black{0, 0, 0};
    const Color red{1, 0, 0}, magenta{1, 0, 212 / 255.0}, purple{128 / 255.0, 0, 1}, yellow{1, 1, 0};
    return {
        {red, border, white, red},
        {magenta, border, white, magenta},
        {purple, border, white, purple},
        {yellow, border, black, yellow},
    };
}

void configureScreen(Context& ctx, int pixelWidth, int pixelHeight, bool iPhoneClass) {
    const int longPx = std::max(pixelWidth, pixelHeight);
    const int shortPx = std::max(1, std::min(pixelWidth, pixelHeight));
    ctx.aspectRatio = static_cast<double>(std::max(longPx, shortPx)) / shortPx;
    ctx.aspect = aspectOf(ctx.aspectRatio);
    const ContentArea area = contentArea(ctx.aspectRatio, iPhoneClass);
    ctx.CW = area.longSide;
    ctx.CH = area.shortSide;
    const double scale = std::min(longPx / ctx.CW, shortPx / ctx.CH);
    ctx.W = longPx / scale;
    ctx.H = shortPx / scale;
    ctx.VW = ctx.CW;
    ctx.VH = ctx.CH;
    ctx.OX = 0;
    ctx.OY = 0;
}

nlohmann::json gameConfToJson(const GameConf& c, bool withColors) {
    json j = {
        {"theme", c.theme}, {"mode", c.mode}, {"display", c.display}, {"order", c.order},
        {"easymode", c.easymode}, {"hardmode", c.hardmode}, {"dificulty", c.dificulty},
        {"shape", c.shape}, {"color_index", c.color_index},
    };
    if (withColors) {
        j["dot_color"] = colorJson(c.dot_color);
        j["border_color"] = colorJson(c.border_color);
        j["text_color"] = colorJson(c.text_color);
        j["line_color"] = colorJson(c.line_color);
    }
    return j;
}

GameConf gameConfFromJson(const nlohmann::json& stored, std::vector<std::string>* bad) {
    GameConf c;
    auto flag = [&](const char* field) { if (bad) bad->push_back(field); };
    if (!stored.is_object()) {
        for (const char* f : {"theme", "mode", "display", "order", "easymode", "hardmode",
                              "dificulty", "shape", "color_index"})
            flag(f);
        return c;
    }
    auto text = [&](const char* field, std::string& out, std::initializer_list<const char*> allowed) {
        auto it = stored.find(field);
        if (it != stored.end() && oneOf(*it, allowed)) out = it->get<std::string>();
        else flag(field);
    };
    auto number = [&](const char* field, int& out, int lo, int hi) {
        auto it = stored.find(field);
        if (it == stored.end() || !wholeIn(*it, lo, hi, &out)) flag(field);
    };
    text("theme", c.theme, {"Farm", "Grassland", "Jungle", "Watter"});
    text("mode", c.mode, {"Numbers", "Alphabets"});
    text("display", c.display, {"upper", "lower"});
    text("order", c.order, {"begining", "end"});
    number("easymode", c.easymode, 1, 5);
    number("hardmode", c.hardmode, 1, 5);
    text("dificulty", c.dificulty, {"_low", ""});
    number("shape", c.shape, 1, 4);
    number("color_index", c.color_index, 1, 4);
    // Stored colours are replaced from color_index at every start; read them for completeness.
    auto color = [&](const char* field, Color& out) {
        auto it = stored.find(field);
        if (it == stored.end() || !it->is_array() || it->size() < 3 || it->size() > 4) return;
        Color col;
        for (const auto& x : *it) {
            if (!x.is_number()) return;
            col.push_back(x.get<double>());
        }
        out = col;
    };
    color("dot_color", c.dot_color);
    color("border_color", c.border_color);
    color("text_color", c.text_color);
    color("line_color", c.line_color);
    return c;
}

void applyColorIndex(GameConf& conf, const std::vector<DotColorSet>& sets) {
    if (sets.empty()) return;
    int i = conf.color_index;
    if (i < 1 || i > static_cast<int>(sets.size())) i = 1;
    const DotColorSet& s = sets[static_cast<std::size_t>(i - 1)];
    conf.dot_color = s.dot_color;
    conf.border_color = s.border_color;
    conf.text_color = s.text_color;
    conf.line_color = s.line_color;
}

const std::vector<LangName>& lang_names() {
    static const std::vector<LangName> table = {
        {"en", "English", "English"},       {"ar", "Arabic", "العربية"},
        {"zh", "Chinese", "中国的"},         {"zh-Hant", "Chinese", "中国的"},
        {"zh-Hans", "Chinese", "中国的"},    {"fr", "French", "Français"},
        {"de", "German", "Deutsch"},        {"it", "Italian", "Italiano"},
        {"ko", "Korean", "한국의"},          {"pt", "Portuguese", "Português"},
        {"ru", "Russian", "Русский"},       {"es", "Spanish", "Español"},
        {"tr", "Turkish", "Türk"},          {"ja", "Japanese", "にほんご"},
    };
    return table;
}

bool loadSettings(Context& ctx) {
    json stored = ctx.preference ? ctx.preference->get("config") : json();
    const bool first = stored.is_null();
    if (first) {
        ctx.game_conf = GameConf{};
        if (ctx.preference) ctx.preference->set("config", gameConfToJson(ctx.game_conf, false));
    } else {
        std::vector<std::string> bad;
        ctx.game_conf = gameConfFromJson(stored, &bad);
        for (const auto& field : bad)
            say(ctx, "Stored config: \"" + field + "\" is missing or invalid, using its default");
    }
    ctx.game_conf.theme = "Grassland";
    if (ctx.dot_colors.empty()) ctx.dot_colors = makeDotColors();
    applyColorIndex(ctx.game_conf, ctx.dot_colors);
    ctx.animal_list.clear();

    ctx.solved_puzzles = {{"Farm", {}}, {"Grassland", {}}, {"Jungle", {}}, {"Watter", {}}};
    json solved = ctx.preference ? ctx.preference->get("solved_puzzles") : json();
    if (solved.is_null()) return first;
    if (!solved.is_object()) {
        say(ctx, "Stored solved_puzzles is not a table, starting with no puzzles solved");
        return first;
    }
    ctx.solved_puzzles.clear();
    for (auto it = solved.begin(); it != solved.end(); ++it) {
        auto& marks = ctx.solved_puzzles[it.key()];
        if (!it->is_object()) {
            say(ctx, "Stored solved_puzzles: \"" + it.key() + "\" is not a table, skipped");
            continue;
        }
        for (auto a = it->begin(); a != it->end(); ++a)
            if (a->is_number()) marks[a.key()] = 1;  // 1 is the only mark the game writes
    }
    return first;
}

void loadLanguage(Context& ctx) {
    ctx.language = "English";
    ctx.language_name = "English";
    if (!ctx.preference) return;
    json stored = ctx.preference->get("language");
    if (stored.is_null()) return;
    bool known = false;
    if (stored.is_string() && ctx.localization) {
        for (const auto& rec : ctx.localization->the_lang_list())
            if (rec.name == stored.get_ref<const std::string&>()) known = true;
    }
    if (!known) {
        say(ctx, "Stored language " + stored.dump() + " is not in the languages list, using English");
        return;
    }
    ctx.language = stored.get<std::string>();
    json name = ctx.preference->get("language_name");
    ctx.language_name = name.is_string() ? name.get<std::string>() : "";
}

} // namespace game
