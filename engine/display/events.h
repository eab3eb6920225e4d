#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/scope.h"

namespace engine {

// A named event with a typed payload (TouchEvent, TapEvent, KeyEvent, FrameEvent or the game's
// own structs). data.type() tells which.
struct Event {
    std::string name;
    std::any data;

    template <class T>
    const T* as() const { return std::any_cast<T>(&data); }
};

using ListenerId = std::uint64_t;
// Returning true consumes the event (touch phases, taps, keys); other events ignore the answer.
using Listener = std::function<bool(const Event&)>;

// Named listeners, removed by their token. Listeners added during a dispatch are first called by
// the next dispatch; ones removed during a dispatch are not called again in it.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() { *self_ = nullptr; }

    // fn may return bool (consumed) or void (never consumes).
    template <class F>
    ListenerId addEventListener(std::string name, F&& fn) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, const Event&>, void>) {
            return addListener(std::move(name), Listener([f = std::forward<F>(fn)](const Event& e) mutable {
                                   f(e);
                                   return false;
                               }));
        } else {
            return addListener(std::move(name), Listener(std::forward<F>(fn)));
        }
    }
    // The same, held by a subscription that removes the listener when it ends (harmless once
    // this dispatcher is gone).
    template <class F>
    Subscription listen(std::string name, F&& fn) {
        ListenerId id = addEventListener(std::move(name), std::forward<F>(fn));
        if (id == 0) return {};
        return Subscription([self = std::weak_ptr<EventDispatcher*>(self_), id] {
            if (auto s = self.lock(); s && *s) (*s)->removeEventListener(id);
        });
    }
    // The same, bound to a scope.
    template <class F>
    void listen(Scope& scope, std::string name, F&& fn) {
        scope.add(listen(std::move(name), std::forward<F>(fn)));
    }
    // Unknown or already removed tokens are ignored.
    void removeEventListener(ListenerId id);
    void removeAllListeners();
    bool hasListener(const std::string& name) const;

    // Calls the listeners of e.name in registration order until one returns true; returns whether
    // one did.
    bool dispatchEvent(const Event& e);
    // Calls every listener of e.name; returns whether any returned true.
    bool dispatchToAll(const Event& e);

protected:
    // Objects that are gone refuse new listeners (returning 0).
    virtual ListenerId addListener(std::string name, Listener fn);

private:
    bool dispatch(const Event& e, bool stopOnConsume);

    struct Entry {
        ListenerId id;
        std::string name;
        std::shared_ptr<Listener> fn;  // shared so a listener removed mid-call stays alive until it returns
        bool removed = false;
    };
    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
    int dispatching_ = 0;
    // Subscriptions reach the dispatcher through this, so they can outlive it.
    std::shared_ptr<EventDispatcher*> self_ = std::make_shared<EventDispatcher*>(this);
};

} // namespace engine
