/*
 * Lays text out in lines, measures it, and turns it into a texture that is drawn as one quad. The
 * fallback rasterizer treats text as a fixed grid, and both its measuring and its rendering go
 * through the same wrapping, so the pixels match the reported size. A text object measures as soon
 * as its content or style changes but leaves rasterizing to the next draw, with `dirty_` carrying
 * that debt between the two.
 */
#include "engine/display/text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {
// Lines of the text wrapped to at most `maxChars` characters on spaces (0: no wrapping).
std::vector<std::string> wrapLines(const std::string& text, std::size_t maxChars) {
    // Lengths count bytes, so a multi-byte UTF-8 character takes several places. A paragraph that
    // fits keeps its spacing, while a wrapped one has its runs of whitespace reduced to single
    // spaces.
    std::vector<std::string> lines;
    std::string para;
    std::istringstream in(text);
    while (std::getline(in, para)) {
        if (maxChars == 0 || para.size() <= maxChars) {
            lines.push_back(para);
            continue;
        }
        std::string line, word;
        std::istringstream words(para);
        while (words >> word) {
            // The 1 is the joining space: at a limit of 9, "aaaa bbbb" (4 + 1 + 4) stays on one
            // line. A word longer than the limit is not split and overruns its line.
            if (!line.empty() && line.size() + 1 + word.size() > maxChars) {
                lines.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        lines.push_back(line);
    }
    // Empty text still counts as one line, so it measures one line tall.
    if (lines.empty()) lines.push_back("");
    return lines;
}
std::size_t charsPerLine(const TextStyle& s) {
    if (s.boxWidth <= 0 || s.size <= 0) return 0;
    // At least 1, since 0 would turn wrapping off. A box of 100 at size 16 gives 100 / 9.6, so 10
    // characters.
    return std::max<std::size_t>(1, std::size_t(s.boxWidth / (0.6 * s.size)));
}
} // namespace

Vec2 FallbackTextRasterizer::measure(const std::string& text, const TextStyle& style) {
    auto lines = wrapLines(text, charsPerLine(style));
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    double w = style.boxWidth > 0 ? style.boxWidth : longest * 0.6 * style.size;
    double h = style.boxHeight > 0 ? style.boxHeight : lines.size() * 1.2 * style.size;
    return {w, h};
}

Image FallbackTextRasterizer::render(const std::string& text, const TextStyle& style, double pixelScale) {
    Vec2 sz = measure(text, style);
    // At least one pixel a side keeps the image valid for empty text; past 4096 the text is
    // cropped, not shrunk, as the cell size below ignores the clamp.
    int w = std::clamp(int(std::ceil(sz.x * pixelScale)), 1, 4096), h = std::clamp(int(std::ceil(sz.y * pixelScale)), 1, 4096);
    Image img(w, h);
    auto lines = wrapLines(text, charsPerLine(style));
    double cw = 0.6 * style.size * pixelScale, lh = 1.2 * style.size * pixelScale;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const auto& l = lines[li];
        double lineW = l.size() * cw;
        // Negative when a centred or right-aligned line is wider than the image; the loop bounds
        // below clip it.
        double x0 = style.align == TextAlign::Left ? 0 : (style.align == TextAlign::Center ? (w - lineW) / 2 : w - lineW);
        for (std::size_t ci = 0; ci < l.size(); ++ci) {
            if (l[ci] == ' ') continue;
            // A solid block per character stands in for the glyph.
            int bx0 = int(x0 + ci * cw + cw * 0.15), bx1 = int(x0 + (ci + 1) * cw - cw * 0.15);
            int by0 = int(li * lh + lh * 0.2), by1 = int((li + 1) * lh - lh * 0.2);
            for (int y = std::max(0, by0); y < std::min(h, by1); ++y)
                for (int x = std::max(0, bx0); x < std::min(w, bx1); ++x) {
                    auto* p = img.at(x, y);
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
        }
    }
    return img;
}

Text::Text(std::shared_ptr<TextRasterizer> rasterizer, std::string text, TextStyle style)
    : rasterizer_(rasterizer ? std::move(rasterizer) : std::make_shared<FallbackTextRasterizer>()),
      text_(std::move(text)), style_(std::move(style)) {
    remeasure();
}

void Text::remeasure() {
    Vec2 s = rasterizer_->measure(text_, style_);
    width_ = std::max(0.0, s.x);
    height_ = std::max(0.0, s.y);
    // Set even if the size came out the same, because the glyphs may differ.
    dirty_ = true;
}

void Text::setText(std::string t) {
    if (removed_ || t == text_) return;
    text_ = std::move(t);
    remeasure();
}

void Text::setStyle(TextStyle s) {
    if (removed_) return;
    style_ = std::move(s);
    remeasure();
}

void Text::setFontSize(double size) {
    if (removed_) return;
    style_.size = size;
    remeasure();
}

void Text::drawSelf(const DrawContext& ctx) const {
    if (text_.empty() || width_ <= 0 || height_ <= 0) return;
    // Rasterize at steps of a half power of two, so a text inside a scale tween is redrawn a few
    // times, not every frame.
    double scale = std::pow(2.0, std::ceil(std::log2(std::max(0.25, ctx.pixelScale)) * 2) / 2);
    // A pixel scale of 1.2 rounds up to about 1.41, and that raster serves until the scale passes
    // 1.41 or drops to 1.
    if (dirty_ || !cache_ || std::abs(cacheScale_ - scale) > 1e-9) {
        Image img = rasterizer_->render(text_, style_, scale);
        // `dirty_` and `cacheScale_` are untouched here, so the next draw tries again.
        if (!img.valid()) return;
        // Later rasters go into the same texture, whose generation then rises and tells the
        // renderer to upload again.
        if (!cache_) cache_ = std::make_shared<Texture>(std::move(img));
        else cache_->setImage(std::move(img));
        cacheScale_ = scale;
        dirty_ = false;
    }
    drawQuad(ctx, cache_.get(), 0, 0, 1, 1);
}

} // namespace engine
