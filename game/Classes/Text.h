#pragma once
// Text with a soft shadow and an optional sheen, as the mini-games and the parental gate draw it.
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display.h"

namespace engine {
class Console;
class Random;
} // namespace engine

namespace game {
struct Context;
}

namespace game::Text {

struct StyleOptions {
    std::string font = "Roboto-Bold.ttf";
    std::string color;  // six or eight hexadecimal digits
    // Both 0 unless ax is given (a lone ay is then 0 too).
    std::optional<double> ax, ay;
    bool shadow = true;
    double shadowX = 1, shadowY = 1;
    bool gradient = false;  // the sheen
};

// The group of a styled text: the shadow (when on), the text, the sheen (when on), back to front.
class StyledText : public engine::Group {
public:
    // Recolours the text only, not the shadow or the sheen.
    void setTextColor(const std::string& hex);
    // Puts the text into the text and the shadow, not into the sheen.
    void setText(const std::string& text);

    const std::shared_ptr<engine::Text>& text() const { return text_; }
    const std::shared_ptr<engine::Text>& shadow() const { return shadow_; }
    const std::shared_ptr<engine::Snapshot>& sheen() const { return sheen_; }

private:
    friend std::shared_ptr<StyledText> renderWithStyle(engine::Display&, engine::Random&, engine::Console&,
                                                      const std::string&, double, StyleOptions);
    std::shared_ptr<engine::Text> text_, shadow_;
    std::shared_ptr<engine::Snapshot> sheen_;
    engine::Console* console_ = nullptr;  // says what is wrong with a colour; set by renderWithStyle
};

// The sheen's place is a random draw; a malformed colour is named on the console.
std::shared_ptr<StyledText> renderWithStyle(Context& ctx, const std::string& text, double size,
                                            StyleOptions options = {});
std::shared_ptr<StyledText> renderWithStyle(engine::Display& display, engine::Random& random, engine::Console& console,
                                            const std::string& text, double size, StyleOptions options = {});

} // namespace game::Text
