#pragma once
// Lifetimes by ownership instead of by hand: a Subscription ends one thing (a listener, a timer, a
// tween, a pending callback) when it is destroyed; a Scope ends everything bound to it at once.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A move-only hold on something that has to end. Destroying it, resetting it or assigning another
// to it ends what it holds, exactly once; an empty one holds nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Ends what it holds now; afterwards it holds nothing.
    void reset() {
        if (auto end = std::exchange(end_, nullptr)) end();
    }
    // Lets go without ending: what it held runs on by itself.
    void release() { end_ = nullptr; }
    bool active() const { return static_cast<bool>(end_); }
    explicit operator bool() const { return active(); }

private:
    std::function<void()> end_;
};

// What one lifetime (a component, a scene) started: its subscriptions end together, the last
// bound first, when the scope ends or is destroyed, and callbacks it guards do nothing from then
// on. A scope may be bound again after it ended; guards made before stay silent.
class Scope {
public:
    Scope() = default;
    ~Scope() { end(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Ends with the scope.
    void add(Subscription s) {
        if (s) subs_.push_back(std::move(s));
    }
    Scope& operator+=(Subscription s) {
        add(std::move(s));
        return *this;
    }
    // fn runs when the scope ends.
    void onEnd(std::function<void()> fn) { add(Subscription(std::move(fn))); }

    // fn, or nothing once the scope has ended (a non-void result is then its default value).
    // For callbacks that cannot be cancelled, such as a sound's end.
    template <class F>
    auto guard(F fn) const {
        return [alive = std::weak_ptr<const bool>(alive_), fn = std::move(fn)](auto&&... args) mutable {
            using R = std::invoke_result_t<F&, decltype(args)...>;
            if (alive.expired()) {
                if constexpr (std::is_void_v<R>) return;
                else return R{};
            }
            return fn(std::forward<decltype(args)>(args)...);
        };
    }
    // A token that expires when the scope ends, for holders that check it themselves.
    std::weak_ptr<const bool> token() const { return alive_; }

    // Ends everything bound so far, last bound first; safe from inside one of its own callbacks.
    void end() {
        alive_ = std::make_shared<const bool>(true);
        while (!subs_.empty()) {
            Subscription s = std::move(subs_.back());
            subs_.pop_back();
            s.reset();
        }
    }
    std::size_t size() const { return subs_.size(); }

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    std::vector<Subscription> subs_;
};

} // namespace engine
