/*
 * Looks up the texts of the chosen language, with the key itself as the answer when there is none.
 * construct merges three property lists into lookup_, and both get methods read from it, so a new
 * language or letter case shows only after another construct. The game mode, in contrast, is
 * checked on each get. The language list is separate: it is read on first use and then kept.
 */
#include "game/common/comp_localization.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/data/plist.h"

#include "game/globals.h"
#include "game/settings.h"

namespace game {

namespace {

// The whole text is one decimal number, spaces around it allowed.
bool readsAsNumber(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return false;
    std::size_t e = s.find_last_not_of(" \t\r\n");
    std::string t = s.substr(b, e - b + 1);
    // strtod also takes "inf", "nan" and hexadecimal such as "0x10"; this filter refuses them
    // first.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    // The number must use up the whole text: "1-2" passes the filter, but strtod stops at the
    // minus.
    return end && *end == '\0';
}

std::string decimal(double n) {
    // Writes 5.0 as "5", so that it can match a text key; 2.5 stays "2.5". The limit keeps the
    // cast within range.
    if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
        return std::to_string(static_cast<long long>(n));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

} // namespace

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

Localization::Localization(const Settings& settings, engine::Console& console, std::string assetsDir)
    : settings_(settings), console_(console), assetsDir_(std::move(assetsDir)) {}

engine::PlistPairs Localization::read(const std::string& relPath) {
    return engine::plist::load(joinAssetPath(assetsDir_, relPath), console_);
}

void Localization::addFile(const std::string& relPath, int* count) {
    auto pairs = read(relPath);
    // Counts the pairs in the file, including those whose key was already known.
    if (count) *count = static_cast<int>(pairs.size());
    for (auto& [k, v] : pairs) lookup_[k] = v;
}

void Localization::construct() {
    // Otherwise keys missing from the new language would still show the old one's text.
    lookup_.clear();
    const std::string& lang = settings_.language;
    const char* letters = settings_.game_conf.display == LetterCase::Lower ? "ldata.plist" : "data.plist";
    // The order matters: a key found again in a later file replaces the earlier text. Only this
    // first file sets lettersCount_.
    addFile("Assets/Sound/Speech/Alphabets/" + lang + "/" + letters, &lettersCount_);
    addFile("Assets/Sound/Speech/Animals/" + lang + "/data.plist", nullptr);
    addFile("Assets/Sound/Speech/Alphabets/" + lang + "/diifdata.plist", nullptr);
}

std::string Localization::get(const std::string& key) const {
    // In this mode a numeric key comes back untouched, even when the files have a text for it;
    // other keys are still looked up.
    if (settings_.game_conf.mode == Mode::Numbers && readsAsNumber(key)) return key;
    auto it = lookup_.find(key);
    return it != lookup_.end() ? it->second : key;
}

// The caller has to check which type came back: a key without a text returns as the number.
std::variant<double, std::string> Localization::get(double key) const {
    if (settings_.game_conf.mode == Mode::Numbers) return key;
    auto it = lookup_.find(decimal(key));
    if (it != lookup_.end()) return it->second;
    return key;
}

const std::vector<LanguageRecord>& Localization::the_lang_list() {
    if (!langList_) {
        // Made before the read, so even an empty result is kept and the file is not read again.
        langList_.emplace();
        for (auto& [k, v] : read("Assets/Data/languages.plist"))
            langList_->push_back({k, v});
    }
    return *langList_;
}

std::optional<std::string> Localization::get_lang_code() const {
    // The first match wins: the three Chinese entries share their names, so the answer for them is
    // "zh".
    for (const auto& l : lang_names())
        if (l.name == settings_.language) return l.code;
    return std::nullopt;
}

void Localization::dispose() {
    // Until the next construct, get returns its keys; the letter count and the language list stay.
    lookup_.clear();
}

} // namespace game
