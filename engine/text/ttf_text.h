#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/display/text.h"
#include "engine/text/font_table.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Console;

// Text through SDL2_ttf with HarfBuzz shaping. Fonts are found by name through the font table
// (the asset tree's "fonts/" folder first, then the installed file); characters the font lacks
// come from fallback fonts, each run of one script shaped with its script and direction, so every
// language's own name shows. Lines wrap on spaces at the box width (long words at characters).
class TtfTextRasterizer : public TextRasterizer {
public:
    TtfTextRasterizer(std::string assetRoot, Console* console);
    ~TtfTextRasterizer() override;
    TtfTextRasterizer(const TtfTextRasterizer&) = delete;
    TtfTextRasterizer& operator=(const TtfTextRasterizer&) = delete;

    Vec2 measure(const std::string& text, const TextStyle& style) override;
    Image render(const std::string& text, const TextStyle& style, double pixelScale) override;

    // The file a font name opens (after the tree/system choice), or empty when none can be found.
    std::string fontPath(const std::string& name) const;
    // The font file of each run of the laid-out text, left to right as drawn (for checks).
    std::vector<std::string> runFonts(const std::string& text, const TextStyle& style);
    // Whether SDL2_ttf could start; without it texts fall back to plain boxes.
    bool ready() const { return ready_; }

    struct Layout;

private:
    struct Face {
        std::string path;
        int index = 0;
    };
    TTF_Font* open(const Face& face, int pixelSize);
    Face resolve(const FontFile& f) const;
    Face primaryFace(const std::string& name);
    // Lays the text out at a scale; with `breaks`, its lines break where those did.
    bool layout(const std::string& text, const TextStyle& style, double scale, Layout& out,
                const Layout* breaks = nullptr);

    std::string root_;
    Console* console_;
    bool ready_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<TTF_Font*, std::string> paths_;
    std::set<std::string> warned_;
    FallbackTextRasterizer plain_;
};

} // namespace engine
