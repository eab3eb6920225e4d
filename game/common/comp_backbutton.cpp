/*
 * Runs go-back functions from a stack when the back key is released. A press enters through onKey,
 * which filters it, closes a gap lock and hands over to runTop, or quits the app when the stack is
 * empty. Entries carry rising ids, so a held function can be released from the middle of the
 * stack, even while it is running.
 */
#include "game/common/comp_backbutton.h"

#include <algorithm>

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

void BackButton::push(GoBack fn) { stack_.push_back({++nextId_, std::move(fn)}); }

engine::Subscription BackButton::hold(GoBack fn) {
    push(std::move(fn));
    return engine::Subscription([self = std::weak_ptr<BackButton*>(self_), id = nextId_] {
        if (auto s = self.lock(); s && *s) (*s)->release(id);
    });
}

// Letting a running function erase itself at once would make runTop's pop take the entry below:
// with [A, B] and B running, A would be lost.
void BackButton::release(std::uint64_t id) {
    // The function a press runs goes with the press's own pop, after it returns.
    if (id == calling_) {
        callingReleased_ = true;
        return;
    }
    auto it = std::find_if(stack_.begin(), stack_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != stack_.end()) stack_.erase(it);
}

void BackButton::pop() {
    if (!stack_.empty()) stack_.pop_back();
}

void BackButton::reset() { stack_.clear(); }
void BackButton::lock() { locked_ = true; }
void BackButton::unlock() { locked_ = false; }

void BackButton::runTop() {
    const Entry top = stack_.back();  // a copy: the call may change the stack under it
    // The outer call's marks are saved because a go-back function may itself call simulate_back.
    const std::uint64_t outer = std::exchange(calling_, top.id);
    const bool outerReleased = std::exchange(callingReleased_, false);
    if (top.fn) top.fn();
    const bool released = callingReleased_;
    calling_ = outer;
    callingReleased_ = outerReleased;
    // Whatever is on top after the call goes: a function that pushed keeps itself on top.
    pop();
    // If B pushed C, the pop took C and B is still stacked, so a release asked for during the call
    // is carried out here.
    if (released) release(top.id);
}

void BackButton::simulate_back() {
    if (!stack_.empty()) runTop();
}

bool BackButton::onKey(const std::string& key, const std::string& phase) {
    if (locked_) return true;
    if (key != "back") return false;
    if (phase == "down") {
        downPress_ = true;
        return true;
    }
    if (phase != "up" || !downPress_) return false;
    if (hooks_.busy && hooks_.busy()) return true;

    locked_ = true;
    if (hooks_.startTimer) hooks_.startTimer(kPressGapMs, scope_.guard([this] { locked_ = false; }));
    if (!stack_.empty()) runTop();
    else if (hooks_.quit) hooks_.quit();
    return true;
}

} // namespace game
