#pragma once
// The string tables of the current language, read from the asset tree's property lists.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine { class Console; }

namespace game {

struct Settings;

struct LangName {
    std::string code;
    std::string name;    // English
    std::string native;
};
// The 14 language codes with their English and own names.
const std::vector<LangName>& lang_names();

struct LanguageRecord {
    std::string name;   // English name, also the folder name
    std::string value;  // the language's own name
};

class Localization {
public:
    // Reads the settings' language, mode and letter case; `assetsDir` is the root of the asset
    // tree ("" means the working folder).
    Localization(const Settings& settings, engine::Console& console, std::string assetsDir);

    void construct();
    // The text of a key; the key itself when there is none, or in mode "Numbers" when it reads
    // as a number.
    std::string get(const std::string& key) const;
    // A number key: in mode "Numbers" the number itself, else the text of its key when there is one.
    std::variant<double, std::string> get(double key) const;
    int get_alphabet_count() const { return lettersCount_; }
    const std::vector<LanguageRecord>& the_lang_list();
    std::optional<std::string> get_lang_code() const;
    void dispose();

private:
    std::vector<std::pair<std::string, std::string>> read(const std::string& relPath);
    void addFile(const std::string& relPath, int* count);

    const Settings& settings_;
    engine::Console& console_;
    std::string assetsDir_;
    std::map<std::string, std::string> lookup_;
    int lettersCount_ = 0;
    std::optional<std::vector<LanguageRecord>> langList_;
};

} // namespace game
