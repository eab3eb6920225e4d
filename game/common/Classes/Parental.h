#pragma once
// The addition gate that stands before the parents' actions: "a+b=" answered on a keypad of the
// digits 1 to 9. It only reports: "onCorrect" for the right key, "onClose" for the close button;
// the owner removes it (drops it) and acts. A wrong key shakes the panel and blocks every touch
// for a second, then a new sum is asked.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace engine { class Random; }

namespace game {

struct Context;
namespace Text { class StyledText; }

namespace Parental {

// The keypad's digits.
inline constexpr int kFirstKey = 1, kLastKey = 9;

struct Question {
    int a = 0, b = 0;
    int sum() const { return a + b; }
    // "4+3=": no blanks.
    std::string text() const;
};

// a from 3 to 5 and b from 2 to 4, so the sum lies between 5 and 9.
Question newQuestion(engine::Random& random);

class Gate {
public:
    // Builds the gate into parent, above what is there, and starts its entrance. Its backdrop
    // takes every touch from the first frame on, while it fades in from alpha 0.
    static std::shared_ptr<Gate> construct(Context& ctx, engine::Group& parent);
    // Removes the gate; nothing it started runs on.
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    const engine::GroupPtr& group() const { return group_; }
    // The shake: four 250 ms moves of the panel around its rest x.
    void no();

    const Question& question() const { return question_; }
    // Parts, for owners' tests.
    const std::shared_ptr<engine::Rect>& backdrop() const { return backdrop_; }
    const engine::GroupPtr& panelGroup() const { return panelGroup_; }
    const std::shared_ptr<engine::Picture>& panel() const { return panel_; }
    const std::shared_ptr<engine::Picture>& closeButton() const { return close_; }
    const engine::GroupPtr& key(int digit) const { return keys_.at(static_cast<std::size_t>(digit - kFirstKey)).group; }
    const engine::GroupPtr& keypad() const { return keypad_; }
    const std::shared_ptr<Text::StyledText>& questionText() const { return text_; }
    double restX() const { return restX_; }
    double restY() const { return restY_; }

private:
    explicit Gate(Context& ctx) : ctx_(ctx) {}
    void build(engine::Group& parent);
    void pose();
    // Whether the key takes the touch's phase.
    bool keyTouch(int digit, const engine::TouchEvent& t);
    void release();

    Context& ctx_;
    engine::GroupPtr group_, panelGroup_, keypad_;
    std::shared_ptr<engine::Rect> backdrop_;
    std::shared_ptr<engine::Picture> panel_, close_;
    std::shared_ptr<Text::StyledText> text_;
    struct Key {
        engine::GroupPtr group;
        std::shared_ptr<engine::Picture> picture;
        std::shared_ptr<Text::StyledText> digit;
    };
    std::vector<Key> keys_;
    Question question_;
    double restX_ = 0, restY_ = 0;
    engine::Subscription cooldown_;  // the wrong key's blocker and its new question
    engine::Scope scope_;
};

} // namespace Parental
} // namespace game
