#pragma once
#include <cairo.h>

#include <string>
#include <string_view>

#include "tools/assetgen/lib/util.h"

namespace assetgen {

// An ARGB picture (cairo's premultiplied layout) with a drawing context.
class Image {
public:
    Image() = default;
    Image(int w, int h);
    explicit Image(cairo_surface_t* adopt);
    ~Image();
    Image(Image&& o) noexcept;
    Image& operator=(Image&& o) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool valid() const { return surface_ != nullptr; }
    int width() const;
    int height() const;
    cairo_t* cr();  // created on first use; owned by the picture
    cairo_surface_t* surface() const { return surface_; }
    const unsigned char* data() const;
    int stride() const;
    unsigned alphaAt(int x, int y) const;

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// PNG bytes with no time or text chunks, so equal pictures give equal files.
std::string encodePng(const Image& img);
std::string encodeJpg(const Image& img, int quality = 88);
Image decodePng(const fs::path& p);

struct Box { int x = 0, y = 0, w = 0, h = 0; };
// The smallest rectangle holding every pixel with alpha above the threshold.
Box opaqueBounds(const Image& img, unsigned threshold = 8);
Image crop(const Image& img, Box b, int pad = 0);
// Scales a picture to fit w x h, centred, keeping its proportions.
void drawFitted(cairo_t* cr, const Image& src, double x, double y, double w, double h);

void setColour(cairo_t* cr, Rgb c, double a = 1);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation);
// An ellipse turned by `degrees` (clockwise), as a new sub-path.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double degrees = 0);
// Paints the whole picture from `top` at y 0 to `bottom` at y h.
void verticalGradient(cairo_t* cr, double h, Rgb top, Rgb bottom);
// Text centred in a box, shrunk until it fits; bold when asked.
void label(cairo_t* cr, std::string_view text, double cx, double cy, double maxW, double maxH,
           Rgb colour, bool bold = true, double alpha = 1);

} // namespace assetgen
