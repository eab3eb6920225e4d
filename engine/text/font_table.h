#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A font file: its name in the asset tree's "fonts/" folder and the installed system file used
// when the tree does not hold it.
struct FontFile {
    const char* file;    // e.g. "Roboto-Bold.ttf"
    const char* system;  // e.g. "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
    int faceIndex = 0;   // face inside a collection (.ttc)
};

// The game's font names and the file each stands for. The one table of font names.
struct FontName {
    const char* name;
    FontFile font;
};

// The folder of the asset tree that holds font files.
inline constexpr const char* kFontFolder = "fonts";
// The names the platform's system fonts go by.
inline constexpr const char* kSystemFont = "native.systemFont";
inline constexpr const char* kSystemFontBold = "native.systemFontBold";

// The entry for a font name (exact match first, then ignoring case), or null.
const FontName* findFontName(std::string_view name);
// The font used when a name is unknown or its file is missing.
const FontFile& defaultFont(bool bold);
// Fonts tried in order for characters the chosen font lacks (every script of the languages list).
const std::vector<FontFile>& fallbackFonts(bool bold);

} // namespace engine
