/*
 * Builds a styled text as a group of up to three layers. renderWithStyle() makes the main text
 * first, because the sheen takes its size and the shadow its position from it, and then inserts
 * the layers back to front. The group keeps pointers to its layers, which the setters use later.
 */
#include "game/Classes/Text.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::Text {
namespace {

// A colour from the caller's digits; malformed digits say so and draw black.
engine::Color colorOf(engine::Console& console, const std::string& hex) {
    if (auto c = hex2rgb(hex)) return *c;
    console.print("Text colour \"" + hex + "\" is not six or eight hexadecimal digits");
    return engine::Color{0, 0, 0, 1};
}

} // namespace

// A malformed colour turns the text black; it does not keep the old colour.
void StyledText::setTextColor(const std::string& hex) {
    if (text_ && console_) text_->setFillColor(colorOf(*console_, hex));
}

void StyledText::setText(const std::string& text) {
    if (text_) text_->setText(text);
    if (shadow_) shadow_->setText(text);
}

std::shared_ptr<StyledText> renderWithStyle(engine::Display& display, engine::Random& random, engine::Console& console,
                                            const std::string& text, double size, StyleOptions options) {
    if (!options.ax) options.ay.reset();
    double ax = options.ax.value_or(0), ay = options.ay.value_or(0);

    auto g = std::make_shared<StyledText>();
    // Kept as a bare pointer for later colour changes, so the console must outlive the text.
    g->console_ = &console;
    engine::TextStyle style;
    style.font = options.font;
    style.size = size;
    engine::Color color = colorOf(console, options.color);

    // Made without a parent, so that the shadow can enter the group before it and lie behind.
    auto t = display.newText(nullptr, text, 0, 0, style);
    t->setFillColor(color);
    t->setAnchor(ax, ay);

    if (options.gradient) {
        // A sheen sweeps the letters: the gradient picture drawn over a copy of the text,
        // kept to where the text is, added on top at half strength.
        double w = t->width(), h = t->height();
        // As large as the text, so the 320-unit picture is cut to the text's box.
        auto snap = display.newSnapshot(nullptr, w, h);
        snap->setAnchor(0.5, 1);
        snap->setPosition(-0.25, -0.25);
        auto inner = display.newText(snap->group().get(), text, 0, 0, style);
        inner->setFillColor(color);
        auto overlay = display.newImageRect(snap->group().get(), "Assets/Images/fx/gradient_overlay.png", 320, 320);
        overlay->setAnchor(0, 0);
        // The picture's corner lands between -190 and -130 on each axis. At +30 it spans -130 to
        // 190, so 130 units either side of the origin are covered whatever is drawn. Two
        // statements fix the order of the draws, which function arguments would not.
        long long i = random.range(-30, 30);
        long long j = random.range(-30, 30);
        overlay->setPosition(-160 + static_cast<double>(i), -160 + static_cast<double>(j));
        overlay->setBlendMode(engine::BlendMode::Multiply);
        snap->setBlendMode(engine::BlendMode::Add);
        snap->setAlpha(0.5);
        g->sheen_ = snap;
        // The visible text then stands on the group's origin by its bottom centre.
        t->setAnchor(0, 0);
        // A text 120 by 40 goes to (-60, -40) and so ends at y 0, centred on x 0.
        t->setPosition(-w / 2, -h);
    }

    if (options.shadow) {
        auto s = display.newText(g.get(), text, 0, 0, style);
        s->setFillColor(0, 0, 0, 1);
        s->setAlpha(0.2);
        s->setAnchor(ax, ay);
        // Taken from the text's final place, so this must follow the sheen's branch: from (-60,
        // -40) the default offset gives (-59, -39).
        s->setPosition(t->x() + options.shadowX, t->y() + options.shadowY);
        g->shadow_ = s;
    }
    g->insert(t);
    g->text_ = t;
    if (g->sheen_) g->insert(g->sheen_);
    return g;
}

std::shared_ptr<StyledText> renderWithStyle(Context& ctx, const std::string& text, double size, StyleOptions options) {
    return renderWithStyle(ctx.display, ctx.random, ctx.console, text, size, std::move(options));
}

} // namespace game::Text
