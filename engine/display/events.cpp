/*
 * Keeps named listeners in one list and calls those matching an event's name in the order they
 * were added. Listeners may add, remove or dispatch again while running: removal then only marks
 * entries, and the outermost dispatch erases them when it finishes.
 */
#include "engine/display/events.h"

#include <algorithm>

namespace engine {

ListenerId EventDispatcher::addListener(std::string name, Listener fn) {
    ListenerId id = nextId_++;
    // The callable sits behind a shared pointer so a running dispatch can hold it while entries_
    // reallocates.
    entries_.push_back(Entry{id, std::move(name), std::make_shared<Listener>(std::move(fn))});
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& e : entries_)
        if (e.id == id) e.removed = true;
    // Erasing during a dispatch would invalidate what the loop is using, so the entry stays marked
    // until the depth returns to 0.
    if (dispatching_ == 0)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                       entries_.end());
}

void EventDispatcher::removeAllListeners() {
    for (auto& e : entries_) e.removed = true;
    if (dispatching_ == 0) entries_.clear();
}

bool EventDispatcher::hasListener(const std::string& name) const {
    for (const auto& e : entries_)
        if (!e.removed && e.name == name) return true;
    return false;
}

bool EventDispatcher::dispatchEvent(const Event& e) { return dispatch(e, true); }
bool EventDispatcher::dispatchToAll(const Event& e) { return dispatch(e, false); }

bool EventDispatcher::dispatch(const Event& e, bool stopOnConsume) {
    // Only the listeners present now take part; ones added meanwhile wait for the next dispatch.
    std::vector<ListenerId> ids;
    for (const auto& en : entries_)
        if (!en.removed && en.name == e.name) ids.push_back(en.id);
    if (ids.empty()) return false;
    bool consumed = false;
    ++dispatching_;
    for (ListenerId id : ids) {
        // Entries stay in id order (appended, erased in place), so a binary search finds it.
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& en, ListenerId v) { return en.id < v; });
        // Looked up afresh for each id, so a listener removed by an earlier one in this dispatch
        // is skipped. The local copy keeps the callable alive while it runs.
        std::shared_ptr<Listener> fn;
        if (it != entries_.end() && it->id == id && !it->removed) fn = it->fn;
        if (!fn) continue;
        if ((*fn)(e)) {
            consumed = true;
            if (stopOnConsume) break;
        }
    }
    --dispatching_;
    if (dispatching_ == 0)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& en) { return en.removed; }),
                       entries_.end());
    return consumed;
}

} // namespace engine
