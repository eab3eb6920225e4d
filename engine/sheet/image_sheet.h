#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/shapes.h"
#include "engine/display/texture.h"
#include "engine/sheet/frame_table.h"

namespace engine {

class Console;

// A texture sheet: one picture and the table of its frames. The table is in base content units;
// the picture may have any pixel size (the "-hd" one has twice the pixels) and the table is
// mapped onto it by the ratio of its pixel size to sheetContentWidth/Height.
class ImageSheet {
public:
    ImageSheet(TexturePtr texture, FrameTable table, std::string path = {});
    // The sheet picture through the cache, which picks "<name>-hd.png" at a content scale of 1.5
    // or more and falls back to the base file.
    static std::shared_ptr<ImageSheet> load(TextureCache& cache, const std::string& path, FrameTable table);

    const TexturePtr& texture() const { return texture_; }
    const FrameTable& table() const { return table_; }
    const std::string& path() const { return path_; }
    std::optional<int> frameIndex(std::string_view name) const { return table_.getFrameIndex(name); }
    int frameCount() const { return static_cast<int>(table_.frames.size()); }

    // Texture coordinates (0..1) of a frame's packed rectangle; false outside the table.
    bool frameUV(int index, double& u0, double& v0, double& u1, double& v1) const;

private:
    TexturePtr texture_;
    FrameTable table_;
    std::string path_;
};

using ImageSheetPtr = std::shared_ptr<ImageSheet>;

// A picture of one sheet frame. It measures the frame's untrimmed size; a trimmed frame's packed
// pixels are drawn at their offset inside that box. It holds the texture, so the picture stays
// drawable after every other holder of the sheet let go.
class SheetPicture : public Picture {
public:
    SheetPicture() = default;
    SheetPicture(ImageSheetPtr sheet, int index);
    const char* typeName() const override { return "image"; }

    const ImageSheetPtr& sheet() const { return sheet_; }
    // 1-based index in the sheet, 0 when the picture shows nothing.
    int sheetFrame() const { return index_; }

protected:
    // Shows another frame of a sheet; the drawn size becomes the frame's size unless keepSize.
    void showFrame(ImageSheetPtr sheet, int index, bool keepSize);
    void drawSelf(const DrawContext& ctx) const override;

private:
    ImageSheetPtr sheet_;
    int index_ = 0;
};

// A picture of a sheet frame by index or name, inserted into parent when given. An unknown frame
// prints a message and gives a picture that shows nothing, never null.
std::shared_ptr<SheetPicture> newSheetImage(Group* parent, const ImageSheetPtr& sheet, int index, Console* console);
std::shared_ptr<SheetPicture> newSheetImage(Group* parent, const ImageSheetPtr& sheet, std::string_view name,
                                            Console* console);
// The same drawn at a given size (the untrimmed box stretched to w x h).
std::shared_ptr<SheetPicture> newSheetImageRect(Group* parent, const ImageSheetPtr& sheet, int index, double w,
                                                double h, Console* console);

} // namespace engine
