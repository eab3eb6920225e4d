#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {

// What an engine timer and an engine tween share: an id, the object it may belong to, and its
// paused and ended states.
struct ScheduledEntry {
    std::uint64_t id = 0;
    Ref<DisplayObject> owner;
    bool bound = false;  // made for an object, so it ends when the object goes
    bool paused = false;
    bool dead = false;

    // Whether it still runs; one whose object went ends here, without a word.
    bool live() {
        if (dead) return false;
        if (bound && !owner.alive()) dead = true;
        return !dead;
    }
};

// The registry of timers or tweens: ended ones are marked at once and let go after the step, so
// callbacks may start, cancel, pause or resume others while it runs.
template <class Entry>
class Schedule {
public:
    std::uint64_t add(Entry e, Ref<DisplayObject> owner) {
        e.id = next_++;
        e.bound = owner.bound();
        e.owner = std::move(owner);
        list_.push_back(std::move(e));
        return list_.back().id;
    }

    // Ends the matching entries, the newest first (an ending's callback may look at the others);
    // `ended(entry)` gives what to call for each once it is marked.
    template <class Pred, class Ended>
    int endIf(Pred pred, Ended ended) {
        int n = 0;
        for (std::size_t i = list_.size(); i-- > 0;) {
            if (list_[i].dead || !pred(list_[i])) continue;
            list_[i].dead = true;
            ++n;
            std::function<void()> cb = ended(list_[i]);
            if (cb) cb();
        }
        return n;
    }

    // Pauses (or resumes) the matching running entries, the oldest first; `changed(entry)` keeps
    // the entry's time and gives what to call.
    template <class Pred, class Changed>
    int pauseIf(Pred pred, bool pause, Changed changed) {
        int n = 0;
        for (std::size_t i = 0; i < list_.size(); ++i) {
            if (!list_[i].live() || list_[i].paused == pause || !pred(list_[i])) continue;
            list_[i].paused = pause;
            ++n;
            std::function<void()> cb = changed(list_[i]);
            if (cb) cb();
        }
        return n;
    }

    // Visits, by index, each running entry that existed when the step began (ones made by a
    // callback wait for the next step), then lets the ended ones go. The visitor reads entries
    // through `at(i)` again after any callback, which may move the list.
    template <class Visit>
    void step(Visit visit) {
        bool outer = !stepping_;
        stepping_ = true;
        std::size_t n = list_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Paused ones too, so a later resume finds nothing of an object that went.
            if (!list_[i].live() || list_[i].paused) continue;
            visit(i);
        }
        if (outer) {
            stepping_ = false;
            list_.erase(std::remove_if(list_.begin(), list_.end(), [](const Entry& e) { return e.dead; }), list_.end());
        }
    }

    Entry& at(std::size_t i) { return list_[i]; }

    bool isActive(std::uint64_t id) const {
        for (const auto& e : list_)
            if (e.id == id) return !e.dead;
        return false;
    }

    std::size_t size() const {
        return std::size_t(std::count_if(list_.begin(), list_.end(), [](const Entry& e) { return !e.dead; }));
    }

private:
    std::vector<Entry> list_;
    std::uint64_t next_ = 1;
    bool stepping_ = false;
};

} // namespace engine
