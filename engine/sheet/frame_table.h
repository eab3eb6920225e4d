#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Where each named picture of a texture sheet lies, in base content units (the units of the
// normal-size picture). Plain data: sheet modules and the asset generator both build these.
struct FrameTable {
    struct Frame {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;  // packed rectangle in the sheet picture
        // Where the packed rectangle lies inside the untrimmed picture; the untrimmed size is
        // the size the frame takes on screen. All 0 for a frame that was not trimmed.
        int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
        bool trimmed = false;

        int screenWidth() const { return trimmed ? sourceWidth : width; }
        int screenHeight() const { return trimmed ? sourceHeight : height; }
    };

    std::vector<Frame> frames;  // frames[0] is index 1
    int sheetContentWidth = 0;
    int sheetContentHeight = 0;
    std::map<std::string, int, std::less<>> frameIndex;  // name -> index (1 first)

    // Builds a table from frames in index order; a frame given source fields counts as trimmed.
    static FrameTable make(int contentWidth, int contentHeight, std::vector<Frame> list) {
        FrameTable t;
        t.sheetContentWidth = contentWidth;
        t.sheetContentHeight = contentHeight;
        t.frames = std::move(list);
        for (std::size_t i = 0; i < t.frames.size(); ++i) {
            Frame& f = t.frames[i];
            if (f.sourceWidth > 0 && f.sourceHeight > 0) f.trimmed = true;
            t.frameIndex.emplace(f.name, static_cast<int>(i) + 1);
        }
        return t;
    }

    // The index of a frame name, or nothing for a name the sheet does not hold.
    std::optional<int> getFrameIndex(std::string_view name) const {
        auto it = frameIndex.find(name);
        if (it == frameIndex.end()) return std::nullopt;
        return it->second;
    }

    // The frame at a 1-based index, or null outside the table.
    const Frame* frame(int index) const {
        if (index < 1 || index > static_cast<int>(frames.size())) return nullptr;
        return &frames[static_cast<std::size_t>(index) - 1];
    }
};

} // namespace engine
