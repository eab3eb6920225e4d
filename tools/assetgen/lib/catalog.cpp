/*
 * Builds the catalogue of animals, languages and facts that the lookups here read. The languages
 * with their alphabets and labels are written in the code, while loadCatalog reads animals and
 * facts from two tab-separated files. The two sides meet in the language names: a language in the
 * list needs a column of the same name in animals.tsv, and loading fails without it. The lookups
 * return pointers into the loaded catalogue, so load it first and leave its animal list unchanged
 * while they are in use.
 */
#include "tools/assetgen/lib/catalog.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

// Compares names exactly, including case, and returns null when none matches. The pointer refers
// to an element of `animals`, so adding to or reloading that list may invalidate it.
const Animal* Catalog::find(const std::string& name) const {
    for (const Animal& a : animals)
        if (a.name == name) return &a;
    return nullptr;
}

// Keeps the order of the file. An empty `t` finds the animals whose theme column holds "-", since
// loadCatalog stores that as an empty theme.
std::vector<const Animal*> Catalog::theme(const std::string& t) const {
    std::vector<const Animal*> r;
    for (const Animal& a : animals)
        if (a.theme == t) r.push_back(&a);
    return r;
}

// The number of letters that can be counted on in both cases whatever the language: a position
// below it is valid in each list. With the languages below it is 26, set by English and French. An
// empty catalogue gives 0 instead of the large starting value.
int Catalog::minLetters() const {
    int m = 1 << 20;
    for (const Language& l : languages)
        m = std::min<int>(m, static_cast<int>(std::min(l.upper.size(), l.lower.size())));
    return languages.empty() ? 0 : m;
}

// The key must match the theme's spelling exactly. A theme that is not listed gets a shared empty
// list, so callers can loop over the result without a check. Both results are static, so the
// reference stays valid.
const std::vector<std::string>& themeVariants(const std::string& theme) {
    static const std::map<std::string, std::vector<std::string>> v = {
        {"Farm", {"big", "small"}},
        {"Grassland", {"green", "yellow"}},
        {"Jungle", {"leaf", "big", "small", "treeupside", "treetop"}},
        {"Watter", {"island", "sea", "searock", "iceberg", "low-ground", "underwatter"}},
    };
    static const std::vector<std::string> none;
    auto it = v.find(theme);
    return it == v.end() ? none : it->second;
}

namespace {

// Splits at white space, not at bytes, so a letter of several UTF-8 bytes stays whole and the list
// sizes count letters.
std::vector<std::string> letters(const std::string& utf8) {
    std::vector<std::string> out;
    std::istringstream in(utf8);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Adds the alphabet labels to the given words, taking them from the language's own letters. The
// keys are fixed names, not the text shown: "ABC" holds "А Б В" for Russian, and "XYZ" holds "Ä Ö
// Ü" for German.
Language lang(std::string name, std::string native, std::string voice, const std::string& up,
              const std::string& low, std::map<std::string, std::string> words) {
    Language l{std::move(name), std::move(native), std::move(voice), letters(up), letters(low), std::move(words), {}};
    auto join = [](const std::vector<std::string>& v, std::size_t from, std::size_t n, bool rev) {
        std::string s;
        for (std::size_t i = 0; i < n && from + i < v.size(); ++i) {
            // Reversed, the index counts down from the end of the range: with from = 23 and n = 3
            // it takes 25, 24, 23, giving "Z Y X" for English.
            std::size_t k = rev ? from + n - 1 - i : from + i;
            if (!s.empty()) s += ' ';
            s += v[k];
        }
        return s;
    };
    // The alphabet needs at least three capital letters, because n - 3 is unsigned and would wrap
    // around below that.
    std::size_t n = l.upper.size();
    l.words["ABC"] = join(l.upper, 0, 3, false);
    l.words["XYZ"] = join(l.upper, n - 3, 3, false);
    l.words["ZYX"] = join(l.upper, n - 3, 3, true);
    l.words["abc"] = join(l.lower, 0, 3, false);
    return l;
}

// espeak-ng's Arabic voice says some numbers written in digits differently from run to run
// (14, 17); the words are read the same every time.
Language arabicNumbers(Language l) {
    // The position is the number less one: the first entry is 1 and the thirtieth is 30, so an
    // entry left out would shift those after it.
    l.numberWords = {"واحد", "اثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة", "عشرة",
                     "أحد عشر", "اثنا عشر", "ثلاثة عشر", "أربعة عشر", "خمسة عشر", "ستة عشر", "سبعة عشر",
                     "ثمانية عشر", "تسعة عشر", "عشرون", "واحد وعشرون", "اثنان وعشرون", "ثلاثة وعشرون",
                     "أربعة وعشرون", "خمسة وعشرون", "ستة وعشرون", "سبعة وعشرون", "ثمانية وعشرون",
                     "تسعة وعشرون", "ثلاثون"};
    return l;
}

// The first argument of an entry is the name that loadCatalog looks for among the columns of
// animals.tsv, so renaming a language here means renaming its column too. Upper and lower case
// lists are written in the same order, letter for letter.
std::vector<Language> languages() {
    const std::string latinU = "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z";
    const std::string latinL = "a b c d e f g h i j k l m n o p q r s t u v w x y z";
    const std::string kana = "あ い う え お か き く け こ さ し す せ そ た ち つ て と な に ぬ ね の "
                             "は ひ ふ へ ほ ま み む め も や ゆ よ ら り る れ ろ わ を ん";
    const std::string arabic = "ا ب ت ث ج ح خ د ذ ر ز س ش ص ض ط ظ ع غ ف ق ك ل م ن ه و ي";
    const std::string devanagari = "अ आ इ ई उ ऊ ए ऐ ओ औ क ख ग घ ङ च छ ज झ ञ ट ठ ड ढ ण त थ द ध न "
                                   "प फ ब भ म य र ल व श ष स ह";
    const std::string thai = "ก ข ฃ ค ฅ ฆ ง จ ฉ ช ซ ฌ ญ ฎ ฏ ฐ ฑ ฒ ณ ด ต ถ ท ธ น บ ป ผ ฝ พ ฟ ภ ม ย ร ล ว ศ ษ ส ห ฬ อ ฮ";
    const std::string bengali = "অ আ ই ঈ উ ঊ ঋ এ ঐ ও ঔ ক খ গ ঘ ঙ চ ছ জ ঝ ঞ ট ঠ ড ঢ ণ ত থ দ ধ ন "
                                "প ফ ব ভ ম য র ল শ ষ স হ";
    return {
        lang("English", "English", "en-us", latinU, latinL,
             {{"farm", "Farm"}, {"aquatic", "Sea"}, {"jungle", "Jungle"}, {"grassland", "Grassland"}}),
        lang("French", "Français", "fr-fr", latinU, latinL,
             {{"farm", "Ferme"}, {"aquatic", "Mer"}, {"jungle", "Jungle"}, {"grassland", "Savane"}}),
        lang("German", "Deutsch", "de", latinU + " Ä Ö Ü", latinL + " ä ö ü",
             {{"farm", "Bauernhof"}, {"aquatic", "Meer"}, {"jungle", "Dschungel"}, {"grassland", "Savanne"}}),
        lang("Spanish", "Español", "es", "A B C D E F G H I J K L M N Ñ O P Q R S T U V W X Y Z",
             "a b c d e f g h i j k l m n ñ o p q r s t u v w x y z",
             {{"farm", "Granja"}, {"aquatic", "Mar"}, {"jungle", "Selva"}, {"grassland", "Pradera"}}),
        lang("Russian", "Русский", "ru",
             "А Б В Г Д Е Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я",
             "а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я",
             {{"farm", "Ферма"}, {"aquatic", "Море"}, {"jungle", "Джунгли"}, {"grassland", "Саванна"}}),
        // Scripts without letter case list the same letters for both cases.
        lang("Japanese", "日本語", "ja", kana, kana,
             {{"farm", "牧場"}, {"aquatic", "海"}, {"jungle", "ジャングル"}, {"grassland", "草原"}}),
        arabicNumbers(lang("Arabic", "العربية", "ar", arabic, arabic,
             {{"farm", "مزرعة"}, {"aquatic", "بحر"}, {"jungle", "غابة"}, {"grassland", "مرعى"}})),
        lang("Hindi", "हिन्दी", "hi", devanagari, devanagari,
             {{"farm", "खेत"}, {"aquatic", "समुद्र"}, {"jungle", "जंगल"}, {"grassland", "घास का मैदान"}}),
        lang("Thai", "ไทย", "th", thai, thai,
             {{"farm", "ฟาร์ม"}, {"aquatic", "ทะเล"}, {"jungle", "ป่า"}, {"grassland", "ทุ่งหญ้า"}}),
        lang("Bengali", "বাংলা", "bn", bengali, bengali,
             {{"farm", "খামার"}, {"aquatic", "সমুদ্র"}, {"jungle", "জঙ্গল"}, {"grassland", "তৃণভূমি"}}),
    };
}

} // namespace

// Starts from an empty catalogue, so nothing of an earlier load remains. On failure it returns
// false with a message in `error`, and `out` may already hold part of the data, so it should not
// be used then.
bool loadCatalog(const fs::path& dataDir, Catalog& out, std::string& error) {
    out = Catalog{};
    out.languages = languages();
    std::string text;
    if (!readFile(dataDir / "animals.tsv", text)) {
        error = "cannot read " + (dataDir / "animals.tsv").string();
        return false;
    }
    std::istringstream in(text);
    std::string line;
    // The header names the columns; those after the art are languages, in the list's order.
    std::vector<std::string> header;
    // Blank lines and comments are counted too, so the number in a message matches the line in a
    // text editor.
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        if (line[0] == '#') {
            // The first line starting with '#' is taken as the header, without its leading marks
            // and spaces; later ones are plain comments.
            if (header.empty()) header = splitTabs(line.substr(line.find_first_not_of("# ")));
            continue;
        }
        auto f = splitTabs(line);
        // Five columns come before the languages: name, theme, photos, cries and art. A data row
        // above the header fails here as well, since the header is still empty. Equal counts also
        // make header[i] valid in the loop below.
        if (header.size() < 5 || f.size() != header.size()) {
            error = "animals.tsv line " + std::to_string(lineNo) + ": expected " + std::to_string(header.size()) +
                    " fields";
            return false;
        }
        Animal a;
        a.name = f[0];
        a.theme = f[1] == "-" ? "" : f[1];
        // atoi yields 0 for text that is not a number, so such a field counts as no photos, and
        // likewise for the cries.
        a.photos = std::atoi(f[2].c_str());
        a.cries = std::atoi(f[3].c_str());
        a.art = f[4];
        // The animal's key doubles as its English name, so English passes the check below without
        // a column of its own.
        a.names["English"] = a.name;
        for (std::size_t i = 5; i < f.size(); ++i) a.names[header[i]] = f[i];
        a.row = line;
        out.animals.push_back(std::move(a));
    }
    // Looking at the first animal is enough, because the rows share one header and were checked to
    // have as many fields. With no animals there is nothing to check.
    for (const Language& l : out.languages)
        if (!out.animals.empty() && !out.animals.front().names.count(l.name)) {
            error = "animals.tsv has no column for " + l.name;
            return false;
        }
    if (!readFile(dataDir / "facts.tsv", text)) {
        error = "cannot read " + (dataDir / "facts.tsv").string();
        return false;
    }
    out.factsSource = text;
    std::istringstream fin(text);
    while (std::getline(fin, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto f = splitTabs(line);
        // The first field is the key and the rest are its facts. When a key occurs twice, the
        // later line replaces the earlier one.
        out.facts[f[0]] = std::vector<std::string>(f.begin() + 1, f.end());
    }
    return true;
}

} // namespace assetgen
