/*
 * Wraps cairo image surfaces in an owning, movable Image and turns them into PNG or JPEG bytes,
 * with drawing helpers on top. Surfaces held by an Image are ARGB32, which the pixel readers rely
 * on when they take alpha from the top byte of each word. The encoders convert cairo's
 * premultiplied pixels to what the file format expects and return an empty string on failure. The
 * path helpers only add a shape to the context, leaving colour and fill or stroke to the caller.
 */
#include "tools/assetgen/lib/image.h"

#include <png.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <vector>

namespace assetgen {

// Sizes below one are raised to one, so a zero or negative size still gives a drawable surface.
Image::Image(int w, int h) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
}

// Takes ownership of the surface in every case: it is kept as it is, copied into a new ARGB32
// surface and released, or released at once if it carries an error.
Image::Image(cairo_surface_t* adopt) {
    if (adopt && cairo_surface_status(adopt) == CAIRO_STATUS_SUCCESS) {
        if (cairo_image_surface_get_format(adopt) == CAIRO_FORMAT_ARGB32) {
            surface_ = adopt;
            return;
        }
        // Normalise any other layout (e.g. RGB24 from an opaque PNG) to ARGB.
        int w = cairo_image_surface_get_width(adopt), h = cairo_image_surface_get_height(adopt);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* c = cairo_create(surface_);
        cairo_set_source_surface(c, adopt, 0, 0);
        cairo_paint(c);
        cairo_destroy(c);
    }
    if (adopt) cairo_surface_destroy(adopt);
}

Image::~Image() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// The source's handles are cleared so that its destructor releases nothing and the surface keeps a
// single owner.
Image::Image(Image&& o) noexcept : surface_(o.surface_), cr_(o.cr_) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

Image& Image::operator=(Image&& o) noexcept {
    if (this != &o) {
        this->~Image();
        surface_ = o.surface_;
        cr_ = o.cr_;
        o.surface_ = nullptr;
        o.cr_ = nullptr;
    }
    return *this;
}

int Image::width() const { return surface_ ? cairo_image_surface_get_width(surface_) : 0; }
int Image::height() const { return surface_ ? cairo_image_surface_get_height(surface_) : 0; }

// The context is created on first use and then reused, so colour, clip or transform set through it
// stays in force for later calls on the same image.
cairo_t* Image::cr() {
    if (!cr_) cr_ = cairo_create(surface_);
    return cr_;
}

const unsigned char* Image::data() const {
    // Cairo may still hold pending drawing; flushing makes sure it has reached the memory that is
    // about to be read.
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int Image::stride() const { return cairo_image_surface_get_stride(surface_); }

unsigned Image::alphaAt(int x, int y) const {
    // Outside the image everything counts as transparent. An image without a surface has width 0,
    // so it also returns here before any pixel is touched.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    const auto* px = reinterpret_cast<const std::uint32_t*>(data() + y * stride());
    return px[x] >> 24;
}

namespace {

// The string to append to travels as libpng's io pointer, set by png_set_write_fn in encodePng.
void pngWrite(png_structp png, png_bytep bytes, png_size_t n) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(bytes), n);
}
// Bytes go straight into the string, so there is nothing to flush.
void pngFlush(png_structp) {}

// Cairo keeps premultiplied native-endian words; files want straight RGBA bytes.
std::vector<unsigned char> straightRgba(const Image& img) {
    int w = img.width(), h = img.height();
    std::vector<unsigned char> rows(static_cast<std::size_t>(w) * h * 4);
    const unsigned char* base = img.data();
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(base + y * img.stride());
        unsigned char* o = rows.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = px[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a > 0 && a < 255) {
                // Undoes the premultiplication with rounding: alpha 128 and stored red 64 give (64
                // * 255 + 64) / 128 = 128. The cap holds the result to one byte, and fully opaque
                // pixels need no change.
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                // With zero alpha there is nothing to divide by, so the colour is set to black and
                // such pixels come out identical.
                r = g = b = 0;
            }
            o[x * 4 + 0] = static_cast<unsigned char>(r);
            o[x * 4 + 1] = static_cast<unsigned char>(g);
            o[x * 4 + 2] = static_cast<unsigned char>(b);
            o[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
    return rows;
}

} // namespace

std::string encodePng(const Image& img) {
    std::string out;
    if (!img.valid()) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The partly written bytes are dropped and an
    // empty string tells the caller that encoding failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    std::vector<unsigned char> rgba = straightRgba(img);
    int w = img.width(), h = img.height();
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {
// The library's manager must stay the first member, because jpegFail turns the pointer to it back
// into a pointer to the whole struct.
struct JpegErr {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
// The standard libjpeg handler ends the process on an error; jumping out lets encodeJpg return an
// empty result instead.
void jpegFail(j_common_ptr c) { std::longjmp(reinterpret_cast<JpegErr*>(c->err)->jump, 1); }
} // namespace

std::string encodeJpg(const Image& img, int quality) {
    if (!img.valid()) return {};
    int w = img.width(), h = img.height();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    const unsigned char* base = img.data();
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(base + y * img.stride());
        for (int x = 0; x < w; ++x) {
            // Flatten on white: a photo has no transparency.
            std::uint32_t p = px[x];
            unsigned a = p >> 24;
            unsigned char* o = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            // Premultiplied colour needs only the white that shows through: alpha 128 and stored
            // red 64 give 64 + 127 = 191. A premultiplied value is at most its alpha, so the sum
            // stays within 255.
            o[0] = static_cast<unsigned char>(((p >> 16) & 255) + (255 - a));
            o[1] = static_cast<unsigned char>(((p >> 8) & 255) + (255 - a));
            o[2] = static_cast<unsigned char>((p & 255) + (255 - a));
        }
    }
    jpeg_compress_struct c{};
    JpegErr err{};
    c.err = jpeg_std_error(&err.mgr);
    // Has to follow jpeg_std_error, which fills in the whole manager and would overwrite the
    // handler.
    err.mgr.error_exit = jpegFail;
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&c);
        std::free(mem);
        return {};
    }
    jpeg_create_compress(&c);
    // The library allocates the output buffer and enlarges it as needed, leaving it to this
    // function to free on both the normal and the error path.
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, so the loop needs no counter.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(c.next_scanline) * w * 3];
        jpeg_write_scanlines(&c, &row, 1);
    }
    // Finishing writes the last bytes and settles the buffer's address and size, so the copy into
    // the string has to come afterwards.
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<const char*>(mem), size);
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

Image decodePng(const fs::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {};
    }
    // Ownership passes to the Image, which also converts an opaque PNG's surface to ARGB32.
    return Image(s);
}

// Finds the smallest box around pixels whose alpha is strictly above the threshold. A single such
// pixel at (3, 5) gives {3, 5, 1, 1}.
Box opaqueBounds(const Image& img, unsigned threshold) {
    int w = img.width(), h = img.height();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (img.alphaAt(x, y) > threshold) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // No pixel passed the threshold, so the whole image is returned rather than an empty box.
    if (x1 < 0) return {0, 0, w, h};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The source is shifted so that the box's corner lands at the padding: with b.x 10 and pad 2 the
// offset is -8 and column 10 falls on column 2. The whole source is painted, so the margin shows
// whatever lies just outside the box.
Image crop(const Image& img, Box b, int pad) {
    Image out(b.w + 2 * pad, b.h + 2 * pad);
    cairo_t* c = out.cr();
    cairo_set_source_surface(c, img.surface(), pad - b.x, pad - b.y);
    cairo_paint(c);
    return out;
}

void drawFitted(cairo_t* cr, const Image& src, double x, double y, double w, double h) {
    if (!src.valid() || src.width() == 0 || src.height() == 0) return;
    // The smaller ratio keeps the proportions and the rest is split evenly: a 200 by 100 source in
    // a 100 by 100 area is halved to 100 by 50 and moved down by 25.
    double s = std::min(w / src.width(), h / src.height());
    cairo_save(cr);
    cairo_translate(cr, x + (w - src.width() * s) / 2, y + (h - src.height() * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    // The filter belongs to the source pattern, so it can be set only once the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void setColour(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half of either side would make the corners cross, so it is cut down: 20 by 10
    // with radius 8 uses 5.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Outer and inner corners alternate, starting with an outer one straight up. Five points give ten
// corners, 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? ro : ri;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Both halves run between the tip, 0.42 s below the centre, and the notch, 0.22 s above it, with
// mirrored control points.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.42 * s);
    cairo_curve_to(cr, cx - 0.62 * s, cy - 0.02 * s, cx - 0.42 * s, cy - 0.5 * s, cx, cy - 0.22 * s);
    cairo_curve_to(cr, cx + 0.42 * s, cy - 0.5 * s, cx + 0.62 * s, cy - 0.02 * s, cx, cy + 0.42 * s);
    cairo_close_path(cr);
}

// The rotation is in radians, and zero puts the first corner to the right of the centre.
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        double a = rot + i * 2 * M_PI / sides;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// The rotation is in degrees here. Neither radius may be zero, because a zero scale puts the cairo
// context into an error state. The transform is undone before returning, so a later stroke has an
// even width.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double degrees) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Paints everything inside the current clip, not just a strip of height h; beyond either end the
// nearest end colour continues.
void verticalGradient(cairo_t* cr, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so the local one can be dropped.
    cairo_pattern_destroy(g);
}

void label(cairo_t* cr, std::string_view text, double cx, double cy, double maxW, double maxH,
           Rgb colour, bool bold, double alpha) {
    if (text.empty() || maxW <= 2 || maxH <= 2) return;
    std::string t(text);
    cairo_save(cr);
    cairo_select_font_face(cr, "Roboto", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // Starts at four fifths of the height, at most 64, and shrinks by a tenth until the text fits:
    // a height of 24 tries 19.2, then 17.28. The number of tries is limited so that the loop
    // always ends.
    double size = std::min(maxH * 0.8, 64.0);
    cairo_text_extents_t ext;
    for (int i = 0; i < 40; ++i) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, t.c_str(), &ext);
        if (ext.width <= maxW && ext.height <= maxH) break;
        size *= 0.9;
    }
    // Centres the visible ink rather than the text origin, which is why the bearings are
    // subtracted along with half the size.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    setColour(cr, colour, alpha);
    cairo_show_text(cr, t.c_str());
    cairo_restore(cr);
}

} // namespace assetgen
