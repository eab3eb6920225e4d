#pragma once
// The Android back key: a stack of go-back functions, one press acted on per 500 ms, and a lock
// that swallows every key while a scene needs quiet.
#include <cstdint>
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
        // True while a scene change runs: a press then is swallowed, as touches are, since the
        // scene it would leave is going already.
        std::function<bool()> busy;
    };

    explicit BackButton(Hooks hooks);

    void initlistener();
    void removelistener();
    void push(GoBack fn);
    // Pushes fn for as long as its holder wants it: ending the subscription takes fn off the
    // stack wherever it is (nothing when a press or a pop took it already). A scene, window or
    // board that holds its function this way leaves the stack as it found it, however it goes.
    [[nodiscard]] engine::Subscription hold(GoBack fn);
    // The same, held until the scope ends.
    void push(engine::Scope& scope, GoBack fn) { scope.add(hold(std::move(fn))); }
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
    struct Entry {
        std::uint64_t id;
        GoBack fn;
    };
    void release(std::uint64_t id);
    // Runs the top function and pops, as a press does.
    void runTop();

    Hooks hooks_;
    std::vector<Entry> stack_;
    std::uint64_t nextId_ = 0;
    std::uint64_t calling_ = 0;        // the entry whose function a press is running
    bool callingReleased_ = false;     // and its holder let it go meanwhile
    bool locked_ = false;
    bool downPress_ = false;
    // Holds reach the button through this, so they may outlive it.
    std::shared_ptr<BackButton*> self_ = std::make_shared<BackButton*>(this);
    engine::Scope scope_;  // the press gap's timer reaches the button only while it lives
};

} // namespace game
