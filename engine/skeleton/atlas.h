#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Console;
}

namespace engine::skel {

// One picture of an atlas, named relative to the atlas's folder.
struct AtlasPage {
    std::string file;
    int width = 0, height = 0;  // pixels, as the atlas declares them
};

// A named rectangle of a page (pixels, top-left origin). `width`/`height` are the size as shown;
// a rotated region occupies height x width in the page, turned 90 degrees clockwise.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool rotate = false;
    int origWidth = 0, origHeight = 0;  // untrimmed size
    int offsetX = 0, offsetY = 0;       // packed pixels inside the untrimmed picture, from left and bottom
};

// The text atlas of a skeleton (format in docs/formats.md).
class Atlas {
public:
    // Parses atlas text; `name` only labels console messages. A malformed atlas prints what is
    // wrong and gives nothing.
    static std::optional<Atlas> parse(std::string_view text, const std::string& name, Console* console);
    // Reads and parses a file; a missing file prints a message and gives nothing.
    static std::optional<Atlas> load(const std::string& file, Console* console);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    const AtlasRegion* findRegion(std::string_view name) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::map<std::string, std::size_t, std::less<>> byName_;
};

} // namespace engine::skel
