#pragma once
// The Android back key: a stack of go-back functions, one press acted on per 500 ms, and a lock
// that swallows every key while a scene needs quiet.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"

namespace game {

class BackButton {
public:
    using GoBack = std::function<void()>;
    // What the listener needs of the engine: a one-shot timer on the game's clock and app exit.
    struct Hooks {
        std::function<void(double ms, std::function<void()>)> startTimer;
        std::function<void()> quit;
        // Installs/removes the key listener; the listener answers true for "handled".
        std::function<void(std::function<bool(const std::string& key, const std::string& phase)>)> addKeyListener;
        std::function<void()> removeKeyListener;
    };

    explicit BackButton(Hooks hooks);

    void initlistener();
    void removelistener();
    void push(GoBack fn);
    void pop();
    void reset();
    void lock();
    void unlock();
    void simulate_back();

    // The key listener itself: true when the key was handled.
    bool onKey(const std::string& key, const std::string& phase);

    std::size_t size() const { return stack_.size(); }
    bool locked() const { return locked_; }
    // Set by a back "down", never cleared: an "up" acts only after one.
    bool downPress() const { return downPress_; }

private:
    Hooks hooks_;
    std::vector<GoBack> stack_;
    bool locked_ = false;
    bool downPress_ = false;
    engine::Scope scope_;  // the press gap's timer reaches the button only while it lives
};

} // namespace game
