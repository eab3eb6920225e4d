#pragma once
#include <memory>
#include <string>

#include "engine/display/display_object.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font;      // a font name or file the rasterizer resolves
    double size = 16;      // content units
    double boxWidth = 0;   // 0: one line as wide as the text; else wrapped to this width
    double boxHeight = 0;  // 0: as tall as the wrapped text
    TextAlign align = TextAlign::Left;
};

// Glyph work behind text objects (the SDL2_ttf one lives with the text code).
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Size in content units of the text laid out in the style.
    virtual Vec2 measure(const std::string& text, const TextStyle& style) = 0;
    // White glyphs on transparent (the object's fill colour tints them), `pixelScale` pixels per
    // content unit, laid out to the measured size.
    virtual Image render(const std::string& text, const TextStyle& style, double pixelScale) = 0;
};

// Fixed-advance boxes for headless tests: each character 0.6 x size wide, lines 1.2 x size tall,
// wrapping at boxWidth on spaces.
class FallbackTextRasterizer : public TextRasterizer {
public:
    Vec2 measure(const std::string& text, const TextStyle& style) override;
    Image render(const std::string& text, const TextStyle& style, double pixelScale) override;
};

class Text : public DisplayObject {
public:
    Text(std::shared_ptr<TextRasterizer> rasterizer, std::string text, TextStyle style);
    const char* typeName() const override { return "text"; }

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const TextStyle& style() const { return style_; }
    void setStyle(TextStyle s);
    void setFontSize(double size);
    // The measured size (or the box when given).
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double) override {}
    void setHeight(double) override {}

protected:
    void drawSelf(const DrawContext& ctx) const override;

private:
    void remeasure();
    std::shared_ptr<TextRasterizer> rasterizer_;
    std::string text_;
    TextStyle style_;
    mutable TexturePtr cache_;
    mutable double cacheScale_ = 0;
    mutable bool dirty_ = true;
};

} // namespace engine
