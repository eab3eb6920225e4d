#pragma once
#include <string>
#include <string_view>

#include "tools/assetgen/lib/image.h"

namespace assetgen {

enum class ArtSource { Twemoji, NotoEmoji, Drawn };

struct ArtResult {
    Image image;
    ArtSource source = ArtSource::Drawn;
};

// Where the emoji art lives; twemojiDir holds the package's "<codepoints>.svg" files.
struct ArtSources {
    fs::path twemojiDir;
    fs::path notoEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// The animal's coloured picture, trimmed to its opaque pixels and scaled so that its box is
// at most maxW x maxH. `art` is a codepoint sequence ("1f404", "1f426-200d-2b1b") or
// "shape:<kind>" for a drawn figure (figures.h); a kind without one gets a plain body showing `name`.
ArtResult renderArt(const ArtSources& src, std::string_view art, std::string_view name, double maxW,
                    double maxH);

// One emoji from the colour-bitmap font, or an invalid picture when the font lacks it.
Image renderNotoEmoji(const fs::path& font, char32_t codepoint, double size);
// The last stand-in, for an animal with neither emoji nor figure: a plain body with its name on it.
Image drawShapeAnimal(std::string_view kind, std::string_view name, double w, double h);
// The emoji's SVG source file, or an empty path when the package lacks it.
fs::path twemojiFile(const ArtSources& src, std::string_view art);

} // namespace assetgen
