/*
 * Shows single frames of a texture sheet. A frame is looked up by its 1-based index in the sheet's
 * table, its content units are turned into texture coordinates and picture pixels, and drawing
 * puts the packed rectangle inside the untrimmed box. The creating functions all end in one
 * helper, which answers an unknown frame with an empty picture, so the caller gets an object
 * either way.
 */
#include "engine/sheet/image_sheet.h"

#include "engine/core/log.h"
#include "engine/display/draw_util.h"

namespace engine {

ImageSheet::ImageSheet(TexturePtr texture, FrameTable table, std::string path)
    : texture_(std::move(texture)), table_(std::move(table)), path_(std::move(path)) {}

std::shared_ptr<ImageSheet> ImageSheet::load(TextureCache& cache, const std::string& path, FrameTable table) {
    return std::make_shared<ImageSheet>(cache.get(path), std::move(table), path);
}

// On false the four outputs are left unset and must not be read. A frame at x 32, 64 wide, in a
// sheet of 256 units gives u0 0.125 and u1 0.375, whether the picture has 256 or 512 pixels.
bool ImageSheet::frameUV(int index, double& u0, double& v0, double& u1, double& v1) const {
    const FrameTable::Frame* f = table_.frame(index);
    if (!f || !texture_ || table_.sheetContentWidth <= 0 || table_.sheetContentHeight <= 0) return false;
    // Texture coordinates are fractions of the content size, so any pixel size of the picture maps.
    u0 = double(f->x) / table_.sheetContentWidth;
    v0 = double(f->y) / table_.sheetContentHeight;
    u1 = double(f->x + f->width) / table_.sheetContentWidth;
    v1 = double(f->y + f->height) / table_.sheetContentHeight;
    return true;
}

SheetPicture::SheetPicture(ImageSheetPtr sheet, int index) { showFrame(std::move(sheet), index, false); }

void SheetPicture::showFrame(ImageSheetPtr sheet, int index, bool keepSize) {
    if (removed_) return;
    const FrameTable::Frame* f = sheet ? sheet->table().frame(index) : nullptr;
    // A null sheet and an index outside the table end the same way: index_ 0 makes drawSelf return
    // early.
    if (!f) {
        sheet_.reset();
        index_ = 0;
        setTexture(nullptr);
        if (!keepSize) width_ = height_ = 0;
        return;
    }
    if (!sheet_ || sheet_->texture() != sheet->texture()) setTexture(sheet->texture());
    // f points into the table of this sheet. sheet_ owns the sheet from here on, so f stays valid
    // below.
    sheet_ = std::move(sheet);
    index_ = index;
    const TexturePtr& tex = sheet_->texture();
    if (tex && sheet_->table().sheetContentWidth > 0 && sheet_->table().sheetContentHeight > 0) {
        // Table units to picture pixels, rounded to the nearest: 384 pixels for 256 units give
        // 1.5, so x 33 becomes 49.5 and then 50.
        double kx = double(tex->pixelWidth()) / sheet_->table().sheetContentWidth;
        double ky = double(tex->pixelHeight()) / sheet_->table().sheetContentHeight;
        setFrame(Frame{int(f->x * kx + 0.5), int(f->y * ky + 0.5), int(f->width * kx + 0.5), int(f->height * ky + 0.5)});
    }
    setName(sheet_->path() + "#" + f->name);
    if (!keepSize) {
        width_ = f->screenWidth();
        height_ = f->screenHeight();
    }
}

void SheetPicture::drawSelf(const DrawContext& ctx) const {
    if (!sheet_ || index_ == 0) return;
    const TexturePtr& tex = sheet_->texture();
    const FrameTable::Frame* f = sheet_->table().frame(index_);
    // An empty screen size has to stop here, since the scale factors below divide by it.
    if (!tex || !tex->valid() || !f || f->screenWidth() <= 0 || f->screenHeight() <= 0) return;
    double u0, v0, u1, v1;
    if (!sheet_->frameUV(index_, u0, v0, u1, v1)) return;
    // The packed pixels cover their part of the untrimmed box, scaled with the drawn size.
    Vec2 o = boxOrigin();
    double kx = width() / f->screenWidth(), ky = height() / f->screenHeight();
    // Example: a box 100 units wide drawn at 200 gives kx 2, so sourceX 10 moves the left edge by
    // 20 and 50 packed units cover 100.
    double left = o.x + (f->trimmed ? f->sourceX : 0) * kx, top = o.y + (f->trimmed ? f->sourceY : 0) * ky;
    double w = f->width * kx, h = f->height * ky;
    Vec2 local[4] = {{left, top}, {left, top + h}, {left + w, top + h}, {left + w, top}};
    Vec2 px[4];
    for (int i = 0; i < 4; ++i) {
        // Corner i takes offset i, so the order of local[] must agree with the numbering of
        // cornerOffset.
        Vec2 c = cornerOffset(i);
        px[i] = ctx.toPixels.apply({local[i].x + c.x, local[i].y + c.y});
    }
    detail::drawEffectQuad(ctx.canvas, tex.get(), px, u0, v0, u1, v1, drawColor(ctx), effect(), blendMode());
}

namespace {
std::shared_ptr<SheetPicture> make(Group* parent, const ImageSheetPtr& sheet, int index, Console* console,
                                   const std::string& asked) {
    if (!sheet || !sheet->table().frame(index)) {
        if (console)
            console->print("Sheet \"" + (sheet ? sheet->path() : std::string()) + "\" has no frame " + asked);
        index = 0;
    }
    auto pic = std::make_shared<SheetPicture>(index ? sheet : nullptr, index);
    if (parent) parent->insert(pic);
    return pic;
}
} // namespace

std::shared_ptr<SheetPicture> newSheetImage(Group* parent, const ImageSheetPtr& sheet, int index, Console* console) {
    return make(parent, sheet, index, console, std::to_string(index));
}

std::shared_ptr<SheetPicture> newSheetImage(Group* parent, const ImageSheetPtr& sheet, std::string_view name,
                                            Console* console) {
    // Indices start at 1, so 0 for an unknown name fails the lookup in make, which then reports
    // the quoted name.
    std::optional<int> index = sheet ? sheet->frameIndex(name) : std::nullopt;
    return make(parent, sheet, index.value_or(0), console, "\"" + std::string(name) + "\"");
}

std::shared_ptr<SheetPicture> newSheetImageRect(Group* parent, const ImageSheetPtr& sheet, int index, double w,
                                                double h, Console* console) {
    auto pic = newSheetImage(parent, sheet, index, console);
    // The size is set last because construction has already set the frame's own size.
    pic->setSize(w, h);
    return pic;
}

} // namespace engine
