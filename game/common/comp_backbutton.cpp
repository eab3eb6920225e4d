#include "game/common/comp_backbutton.h"


namespace game {

namespace {
constexpr double kPressGapMs = 500;
} // namespace

BackButton::BackButton(Hooks hooks) : hooks_(std::move(hooks)) {}

void BackButton::initlistener() {
    if (!hooks_.addKeyListener) return;
    hooks_.addKeyListener([this](const std::string& key, const std::string& phase) {
        return onKey(key, phase);
    });
}

void BackButton::removelistener() {
    if (hooks_.removeKeyListener) hooks_.removeKeyListener();
}

void BackButton::push(GoBack fn) { stack_.push_back(std::move(fn)); }

void BackButton::pop() {
    if (!stack_.empty()) stack_.pop_back();
}

void BackButton::reset() { stack_.clear(); }
void BackButton::lock() { locked_ = true; }
void BackButton::unlock() { locked_ = false; }

void BackButton::simulate_back() {
    if (stack_.empty()) return;
    GoBack top = stack_.back();  // a copy: the call may change the stack under it
    if (top) top();
    pop();
}

bool BackButton::onKey(const std::string& key, const std::string& phase) {
    if (locked_) return true;
    if (key != "back") return false;
    if (phase == "down") {
        downPress_ = true;
        return true;
    }
    if (phase != "up" || !downPress_) return false;

    locked_ = true;
    if (hooks_.startTimer) hooks_.startTimer(kPressGapMs, scope_.guard([this] { locked_ = false; }));
    if (!stack_.empty()) {
        GoBack top = stack_.back();
        if (top) top();
        // Whatever is on top after the call goes: a function that pushed keeps itself on top.
        pop();
    } else if (hooks_.quit) {
        hooks_.quit();
    }
    return true;
}

} // namespace game
