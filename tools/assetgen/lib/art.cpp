/*
 * Finds a picture for an animal by trying sources in turn: a Twemoji SVG file, a glyph from the
 * colour emoji font, a drawn figure, and last a plain body carrying the name. renderArt runs this
 * chain and moves on when an emoji source yields an invalid image. The SVG, font and figure
 * renderers share one callback shape, so fitTrimmed can call each of them twice, once to measure
 * and once at the final scale. The plain body is drawn straight at the box size and then cropped.
 * Failures travel as invalid images or empty paths, without messages.
 */
#include "tools/assetgen/lib/art.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "tools/assetgen/lib/figures.h"

namespace assetgen {

// An empty `art`, a "shape:" request and a file that does not exist give the same empty path,
// which renderArt takes as "try the next source". The error_code overload keeps a file system
// error from throwing.
fs::path twemojiFile(const ArtSources& src, std::string_view art) {
    if (art.empty() || art.substr(0, 6) == "shape:") return {};
    fs::path p = src.twemojiDir / (std::string(art) + ".svg");
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p : fs::path{};
}

namespace {

Image renderSvg(const fs::path& file, double size) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &err);
    if (!h) {
        if (err) g_error_free(err);
        return {};
    }
    // Rounded up to whole pixels, since fitTrimmed asks for fractional sizes: 100.2 gives a 101
    // pixel square, and the viewport uses the rounded size too.
    int px = static_cast<int>(std::ceil(size));
    Image img(px, px);
    RsvgRectangle vp{0, 0, static_cast<double>(px), static_cast<double>(px)};
    bool ok = rsvg_handle_render_document(h, img.cr(), &vp, &err);
    if (err) g_error_free(err);
    g_object_unref(h);
    if (!ok) return {};
    return img;
}

// `arg` is untyped, so it must point to the type that `render` casts it back to, and must outlive
// both calls.
Image fitTrimmed(Image (*render)(const void*, double), const void* arg, double maxW, double maxH) {
    // Render once to learn where the art lies in its square, then again at the scale that
    // makes the trimmed art fill the box, so edges stay crisp at any size.
    const double probe = 360;
    Image first = render(arg, probe);
    if (!first.valid()) return {};
    Box b = opaqueBounds(first);
    // The tighter side decides. For a 200x100 box and art that measures 300x180 in the probe, s =
    // min(0.667, 0.556), so the second rendering is 200 pixels square and the art in it about
    // 167x100.
    double s = std::min(maxW / b.w, maxH / b.h);
    double size = probe * s;
    Image full = render(arg, size);
    if (!full.valid()) return {};
    // Measured afresh, because edge pixels round differently at the new scale and the probe's
    // bounds would not match exactly.
    Box nb = opaqueBounds(full);
    return crop(full, nb, 0);
}

Image svgRender(const void* arg, double size) { return renderSvg(*static_cast<const fs::path*>(arg), size); }

struct NotoArg {
    fs::path font;
    char32_t cp;
};
Image figureRender(const void* arg, double size) {
    return drawFigure(*static_cast<const std::string_view*>(arg), size);
}

Image notoRender(const void* arg, double size) {
    auto* a = static_cast<const NotoArg*>(arg);
    return renderNotoEmoji(a->font, a->cp, size);
}

} // namespace

Image renderNotoEmoji(const fs::path& font, char32_t cp, double size) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return {};
    FT_Face face = nullptr;
    Image out;
    if (FT_New_Face(lib, font.c_str(), 0, &face) == 0) {
        // A bitmap font holds fixed sizes and cannot be set to a free one, so the first is
        // selected and the glyph is scaled afterwards.
        if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
        FT_UInt gi = FT_Get_Char_Index(face, cp);
        // The pixel mode test guards the copy below, which counts on four bytes a pixel; a grey
        // glyph is refused.
        if (gi != 0 && FT_Load_Glyph(face, gi, FT_LOAD_COLOR) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
            face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
            const FT_Bitmap& bm = face->glyph->bitmap;
            // BGRA premultiplied bytes are cairo's ARGB32 words on a little-endian machine.
            Image glyph(static_cast<int>(bm.width), static_cast<int>(bm.rows));
            // Cairo requires a flush before its pixels are touched directly and mark_dirty
            // afterwards, or it may work from stale contents.
            cairo_surface_flush(glyph.surface());
            unsigned char* dst = cairo_image_surface_get_data(glyph.surface());
            int ds = glyph.stride();
            // Copied row by row, as the two bitmaps may pad their rows differently.
            for (unsigned y = 0; y < bm.rows; ++y)
                std::memcpy(dst + y * ds, bm.buffer + y * bm.pitch, bm.width * 4);
            cairo_surface_mark_dirty(glyph.surface());
            int px = static_cast<int>(std::ceil(size));
            out = Image(px, px);
            drawFitted(out.cr(), glyph, 0, 0, px, px);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return out;
}

Image drawShapeAnimal(std::string_view kind, std::string_view name, double w, double h) {
    Image img(static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = img.cr();
    Rgb body = nameColour(name, 0.6, 0.85), dark = nameColour(name, 0.7, 0.45);
    double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 4;
    // A body, a head and legs; a bird's stand taller.
    const bool bird = kind == "bird";
    // The scale turns the circle into an ellipse. It is undone before stroking so that the outline
    // keeps an even width.
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.1, cy + r * 0.1);
    cairo_scale(cr, 0.62, bird ? 0.42 : 0.36);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    // Starts a separate outline; without it cairo would join the body to the head with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + r * 0.55, cy - r * (bird ? 0.55 : 0.25), r * 0.24, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, cx + r * (bird ? 0.42 : 0.35), cy - r * (bird ? 0.5 : 0.2), r * 0.12, r * (bird ? 0.55 : 0.3));
    for (double lx : {-0.35, 0.15}) {
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, cx + lx * r, cy + r * 0.35, r * 0.1, r * 0.6);
    }
    setColour(cr, body);
    // Keeps the path so that the stroke below can outline the same parts.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColour(cr, dark);
    cairo_stroke(cr);
    // The name on a dark plate, readable over the shape and beyond its edges.
    double pw = std::min(w - 8, r * 1.5), ph = std::max(18.0, h * 0.14);
    roundRect(cr, cx - pw / 2, cy - ph / 2, pw, ph, ph / 3);
    setColour(cr, dark, 0.9);
    cairo_fill(cr);
    label(cr, name, cx, cy, pw * 0.9, ph * 0.8, {1, 1, 1});
    return img;
}

ArtResult renderArt(const ArtSources& src, std::string_view art, std::string_view name, double maxW,
                    double maxH) {
    ArtResult r;
    if (fs::path f = twemojiFile(src, art); !f.empty()) {
        r.image = fitTrimmed(svgRender, &f, maxW, maxH);
        r.source = ArtSource::Twemoji;
        if (r.image.valid()) return r;
    }
    // The font lookup takes a single code point, so joined sequences such as "1f426-200d-2b1b"
    // skip it. The text must be hexadecimal, because std::stoul throws on other input: "1f404"
    // becomes 0x1F404.
    if (!art.empty() && art.substr(0, 6) != "shape:" && art.find('-') == std::string_view::npos) {
        NotoArg a{src.notoEmojiFont, static_cast<char32_t>(std::stoul(std::string(art), nullptr, 16))};
        r.image = fitTrimmed(notoRender, &a, maxW, maxH);
        r.source = ArtSource::NotoEmoji;
        if (r.image.valid()) return r;
    }
    // An emoji that could not be rendered arrives here too and is treated as kind "animal".
    std::string_view kind = art.substr(0, 6) == "shape:" ? art.substr(6) : "animal";
    r.source = ArtSource::Drawn;
    if (hasFigure(kind)) {
        // Drawn like the emoji: trimmed and fitted to the same box.
        r.image = fitTrimmed(figureRender, &kind, maxW, maxH);
        return r;
    }
    Image drawn = drawShapeAnimal(kind, name, maxW, maxH);
    r.image = crop(drawn, opaqueBounds(drawn), 0);
    return r;
}

} // namespace assetgen
