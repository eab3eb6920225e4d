/*
 * Maps font names to font files and lists the fonts to fall back on. findFontName gives the table
 * entry for a name; defaultFont and fallbackFonts choose by weight alone. What they return lives
 * in constant tables that last as long as the program, so callers may keep it and must not free
 * it. Nothing here looks at the disk: whether a file exists is for the caller to find out.
 */
#include "engine/text/font_table.h"

#include <cctype>

namespace engine {

namespace {

// Each path prefix ends in a slash and joins the literal after it at compile time, so DEJAVU
// "DejaVuSans.ttf" is one string.
#define ROBOTO "/usr/share/fonts/truetype/roboto/unhinted/"
#define NOTO "/usr/share/fonts/truetype/noto/"
#define NOTO_OT "/usr/share/fonts/opentype/noto/"
#define DEJAVU "/usr/share/fonts/truetype/dejavu/"

const FontFile kRobotoBold{"Roboto-Bold.ttf", ROBOTO "RobotoTTF/Roboto-Bold.ttf"};
const FontFile kRobotoRegular{"Roboto-Regular.ttf", ROBOTO "RobotoTTF/Roboto-Regular.ttf"};
const FontFile kCondensedBold{"RobotoCondensed-Bold.ttf", ROBOTO "RobotoCondensed-Bold.ttf"};
const FontFile kCondensedRegular{"RobotoCondensed-Regular.ttf", ROBOTO "RobotoCondensed-Regular.ttf"};
const FontFile kSerif{"NotoSerif-Regular.ttf", NOTO "NotoSerif-Regular.ttf"};
const FontFile kMonoBold{"DejaVuSansMono-Bold.ttf", DEJAVU "DejaVuSansMono-Bold.ttf"};
const FontFile kSans{"NotoSans-Regular.ttf", NOTO "NotoSans-Regular.ttf"};
const FontFile kSansBold{"NotoSans-Bold.ttf", NOTO "NotoSans-Bold.ttf"};

// Stand-ins: "arial" and "Helvetica" are plain sans faces, "Times" a serif, "Courier New Bold" a
// bold monospace; the system font is Noto Sans.
const FontName kNames[] = {
    {"RobotoCondensed-Bold", kCondensedBold},
    {"RobotoCondensed-Regular", kCondensedRegular},
    {"Roboto-Bold", kRobotoBold},
    {"Roboto-Bold.ttf", kRobotoBold},
    {"Roboto-Regular", kRobotoRegular},
    {"Roboto-Regular.ttf", kRobotoRegular},
    {"arial", kRobotoRegular},
    {"Helvetica", kRobotoRegular},
    {"Times", kSerif},
    {"Courier New Bold", kMonoBold},
    {kSystemFont, kSans},
    {kSystemFontBold, kSansBold},
};

// Order decides: the first font here that has a character wins, and the plain sans comes before
// the script fonts. No entry sets faceIndex, so the .ttc collection opens at face 0.
const std::vector<FontFile> kFallbackRegular = {
    kSans,
    {"NotoSansArabic-Regular.ttf", NOTO "NotoSansArabic-Regular.ttf"},
    {"NotoSansHebrew-Regular.ttf", NOTO "NotoSansHebrew-Regular.ttf"},
    {"NotoSansThai-Regular.ttf", NOTO "NotoSansThai-Regular.ttf"},
    {"NotoSansDevanagari-Regular.ttf", NOTO "NotoSansDevanagari-Regular.ttf"},
    {"NotoSansBengali-Regular.ttf", NOTO "NotoSansBengali-Regular.ttf"},
    {"NotoSansTamil-Regular.ttf", NOTO "NotoSansTamil-Regular.ttf"},
    {"NotoSansArmenian-Regular.ttf", NOTO "NotoSansArmenian-Regular.ttf"},
    {"NotoSansGeorgian-Regular.ttf", NOTO "NotoSansGeorgian-Regular.ttf"},
    {"NotoSansCJK-Regular.ttc", NOTO_OT "NotoSansCJK-Regular.ttc"},
    {"DejaVuSans.ttf", DEJAVU "DejaVuSans.ttf"},
};

// Same order of scripts as the regular list. Tamil, Armenian and Georgian name their Regular files
// here too, so characters taken from those keep the normal weight.
const std::vector<FontFile> kFallbackBold = {
    kSansBold,
    {"NotoSansArabic-Bold.ttf", NOTO "NotoSansArabic-Bold.ttf"},
    {"NotoSansHebrew-Bold.ttf", NOTO "NotoSansHebrew-Bold.ttf"},
    {"NotoSansThai-Bold.ttf", NOTO "NotoSansThai-Bold.ttf"},
    {"NotoSansDevanagari-Bold.ttf", NOTO "NotoSansDevanagari-Bold.ttf"},
    {"NotoSansBengali-Bold.ttf", NOTO "NotoSansBengali-Bold.ttf"},
    {"NotoSansTamil-Regular.ttf", NOTO "NotoSansTamil-Regular.ttf"},
    {"NotoSansArmenian-Regular.ttf", NOTO "NotoSansArmenian-Regular.ttf"},
    {"NotoSansGeorgian-Regular.ttf", NOTO "NotoSansGeorgian-Regular.ttf"},
    {"NotoSansCJK-Bold.ttc", NOTO_OT "NotoSansCJK-Bold.ttc"},
    {"DejaVuSans-Bold.ttf", DEJAVU "DejaVuSans-Bold.ttf"},
};

// Compares byte by byte after a length check. The cast matters: tolower on a negative char is
// undefined.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

} // namespace

const FontName* findFontName(std::string_view name) {
    for (const FontName& n : kNames)
        if (name == n.name) return &n;
    // A second pass, so an exact spelling wins over one that differs in case: "ARIAL" misses above
    // and finds "arial" here.
    for (const FontName& n : kNames)
        if (sameIgnoringCase(name, n.name)) return &n;
    return nullptr;
}

const FontFile& defaultFont(bool bold) { return bold ? kSansBold : kSans; }

const std::vector<FontFile>& fallbackFonts(bool bold) { return bold ? kFallbackBold : kFallbackRegular; }

} // namespace engine
