/*
 * Plays animations on numbered tracks and poses a skeleton with them. Update moves the track times
 * on and hands over to queued entries; apply writes the pose from the setup values. Both gather
 * due event keys and completions into one shared list, and drain delivers it only after the loops
 * over the tracks are finished, so listeners can change tracks freely. Call update before apply in
 * a frame, or the pose shows the earlier time.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::skel {

namespace {

// Loop ends handled in one step at most; a huge step on a tiny animation would otherwise spin.
constexpr double kMaxLoopsPerStep = 1000;
// Steps of 0.02 s add up to a hair under the key times; a key that close counts as reached.
constexpr double kEps = 1e-9;

// The keys must not be empty and must be sorted by time. Outside their range the first or last
// value holds; between two keys the value is blended linearly, so 10 at 0 s and 30 at 1 s give 15
// at 0.25 s. A stepped key keeps its value until the next one.
template <class Key, class Get>
auto sample(const std::vector<Key>& keys, double t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    auto va = get(a);
    if (a.stepped || b.time <= a.time) return va;
    auto vb = get(b);
    double f = (t - a.time) / (b.time - a.time);
    return va + (vb - va) * f;
}

// Just enough arithmetic for sample to blend pairs with the same formula as single numbers.
struct P2 {
    double x, y;
    P2 operator+(P2 o) const { return {x + o.x, y + o.y}; }
    P2 operator-(P2 o) const { return {x - o.x, y - o.y}; }
    P2 operator*(double f) const { return {x * f, y * f}; }
};

// Key values are relative to the setup pose: a setup rotation of 30 with a key of 15 gives 45,
// while scales multiply. Since results build on b.data and not on the bone's present value, a
// later track replaces what an earlier one set. Properties without keys are left alone.
void applyTimelines(const Animation& anim, double t, Skeleton& sk) {
    auto& bones = sk.bones();
    for (const BoneTimelines& bt : anim.bones) {
        Bone& b = bones[bt.bone];
        if (!bt.rotate.empty())
            b.rotation = b.data->rotation + sample(bt.rotate, t, [](const ScalarKey& k) { return k.value; });
        if (!bt.translate.empty()) {
            P2 p = sample(bt.translate, t, [](const PairKey& k) { return P2{k.x, k.y}; });
            b.x = b.data->x + p.x;
            b.y = b.data->y + p.y;
        }
        if (!bt.scale.empty()) {
            P2 s = sample(bt.scale, t, [](const PairKey& k) { return P2{k.x, k.y}; });
            b.scaleX = b.data->scaleX * s.x;
            b.scaleY = b.data->scaleY * s.y;
        }
    }
    auto& slots = sk.slots();
    for (const SlotTimelines& st : anim.slots) {
        if (st.attachment.empty() || t < st.attachment.front().time) continue;  // setup attachment holds
        auto it = std::upper_bound(st.attachment.begin(), st.attachment.end(), t,
                                   [](double v, const AttachmentKey& k) { return v < k.time; });
        // The last key at or before t. It exists because t has been checked against the first key;
        // an empty name clears the slot.
        const AttachmentKey& k = *(it - 1);
        slots[st.slot].attachment = k.name.empty() ? nullptr : sk.data().attachment(st.slot, k.name);
    }
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data, Console* console)
    : data_(std::move(data)), console_(console) {}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, std::string_view name, bool loop) {
    const SkeletonData* sd = data_ ? data_->skeletonData.get() : nullptr;
    const Animation* anim = sd ? sd->findAnimation(name) : nullptr;
    if (!anim) {
        if (console_)
            console_->print("Skeleton \"" + (sd ? sd->name : std::string()) + "\" has no animation \"" +
                            std::string(name) + "\"");
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->track = track;
    // A raw pointer taken from the skeleton data, so an entry kept by a caller must not outlive
    // that data.
    e->animation = anim;
    e->loop = loop;
    return e;
}

void AnimationState::interrupt(Track& t) {
    // The flag is needed besides the reset, because queued notes share ownership of the entry and
    // would still be delivered.
    if (t.current) t.current->interrupted = true;
    for (auto& q : t.queue) q->interrupted = true;
    t.current.reset();
    t.queue.clear();
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    // Made before the track is touched, so an unknown name leaves the running animation in place.
    auto e = makeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[track];
    interrupt(t);
    t.current = e;
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, std::string_view name, bool loop, double delay) {
    auto e = makeEntry(track, name, loop);
    if (!e) return nullptr;
    e->delay = delay;
    Track& t = tracks_[track];
    if (!t.current) t.current = e;
    else t.queue.push_back(e);
    return e;
}

void AnimationState::clearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    interrupt(it->second);
    tracks_.erase(it);
}

void AnimationState::clearTracks() {
    for (auto& [i, t] : tracks_) interrupt(t);
    tracks_.clear();
}

TrackEntry* AnimationState::current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

// Queues the events and completions in the stretch after lastApplied up to `to`. The first call
// also takes keys at time 0; later calls leave out the start, so a key hit exactly by one step is
// not fired again by the next. ref must own e, as the notes keep the entry alive.
void AnimationState::collect(TrackEntry& e, const std::shared_ptr<TrackEntry>& ref, double to) {
    const Animation& a = *e.animation;
    const double dur = a.duration;
    const bool fresh = !e.applied;
    double from = e.lastApplied;
    e.applied = true;
    // Never moves back, so setting trackTime to an earlier value does not repeat events.
    e.lastApplied = std::max(to, from);
    if (!fresh && to <= from) return;
    auto due = [&](double t) { return (fresh ? t >= 0 : t > from + kEps) && t <= to + kEps; };
    auto pushEvent = [&](const EventKey& k, double at) {
        Note n;
        n.entry = ref;
        n.event = SkeletonEvent{&data_->skeletonData->events[k.event], at, k.intValue, k.floatValue, k.stringValue};
        notes_.push_back(std::move(n));
    };

    if (!e.loop) {
        for (const EventKey& k : a.events)
            if (due(k.time)) pushEvent(k, k.time);
        if (!e.completed && to + kEps >= dur) {
            e.completed = true;
            notes_.push_back(Note{ref, true, {}});
        }
        return;
    }
    // Example: duration 2, from 1.5 to 4.5 covers passes 0 to 2. A key at 0.5 fires at 2.5 and
    // 4.5, and completions fall at 2 and 4; the one at 6 is not due yet.
    double firstLoop = fresh ? 0 : std::floor((from + kEps) / dur);
    double lastLoop = std::floor((to + kEps) / dur);
    // A looping animation of zero length divides by 0 and leaves here.
    if (!std::isfinite(firstLoop) || !std::isfinite(lastLoop)) return;
    // Past the cap the oldest passes are dropped and the latest ones kept.
    if (lastLoop - firstLoop > kMaxLoopsPerStep) firstLoop = lastLoop - kMaxLoopsPerStep;
    const int loops = static_cast<int>(std::max(0.0, lastLoop - firstLoop));
    for (int n = 0; n <= loops; ++n) {
        double k = firstLoop + n;
        for (const EventKey& key : a.events)
            if (due(key.time + k * dur)) pushEvent(key, key.time);
        if (due((k + 1) * dur)) notes_.push_back(Note{ref, true, {}});
    }
}

void AnimationState::update(double dt) {
    // Written as a negated test so that NaN also counts as 0.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    for (auto& [i, t] : tracks_) {
        if (!t.current) continue;
        t.current->trackTime += dt;
        // Queued entries take over once the one before them reaches their start.
        while (t.current && !t.queue.empty()) {
            auto& next = t.queue.front();
            double start = next->delay > 0 ? next->delay : t.current->animation->duration;
            if (t.current->trackTime + kEps < start) break;
            double over = std::max(0.0, t.current->trackTime - start);
            // apply will not see the old entry again, so its remaining notes up to the handover
            // are gathered now. It is not marked interrupted, so they are still delivered.
            collect(*t.current, t.current, start);
            // next refers to the queue's front, so it has to be copied before the pop. With a
            // start at 1 s and a track time of 1.2 s the new entry begins at 0.2 s, and the loop
            // checks whether that already reaches the entry after it.
            t.current = next;
            t.queue.pop_front();
            t.current->trackTime = over;
        }
    }
    drain();
}

void AnimationState::apply(Skeleton& skeleton) {
    skeleton.setToSetupPose();
    // Snapshot first: a listener called below may change the tracks.
    std::vector<std::shared_ptr<TrackEntry>> entries;
    for (auto& [i, t] : tracks_)
        if (t.current) entries.push_back(t.current);
    for (auto& e : entries) {
        if (e->animation->duration <= 0) continue;
        double time = e->loop ? std::fmod(e->trackTime, e->animation->duration)
                              : std::min(e->trackTime, e->animation->duration);
        applyTimelines(*e->animation, time, skeleton);
        // Takes the unwrapped track time, since collect needs it to tell the passes of a loop
        // apart.
        collect(*e, e, e->trackTime);
    }
    drain();
}

void AnimationState::drain() {
    if (draining_) return;  // the outer drain delivers what nested calls queue
    draining_ = true;
    // By index and with a copied note, because a listener may queue more notes and make the vector
    // reallocate.
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        Note n = notes_[i];
        if (n.entry->interrupted) continue;
        // A copy, so listeners can be added or removed during delivery; such changes count from
        // the next note on. The shared functions stay alive even if one removes itself while
        // running.
        auto listeners = listeners_;
        for (const ListenerEntry& l : listeners) {
            if (n.entry->interrupted) break;
            if (n.complete && l.complete) (*l.complete)(*n.entry);
            if (!n.complete && l.event) (*l.event)(*n.entry, n.event);
        }
    }
    notes_.clear();
    draining_ = false;
}

AnimationState::ListenerId AnimationState::onComplete(CompleteFn fn) {
    // Both kinds of listener draw from one id counter, so removeListener needs nothing but the id.
    listeners_.push_back({nextId_, std::make_shared<CompleteFn>(std::move(fn)), nullptr});
    return nextId_++;
}

AnimationState::ListenerId AnimationState::onEvent(EventFn fn) {
    listeners_.push_back({nextId_, nullptr, std::make_shared<EventFn>(std::move(fn))});
    return nextId_++;
}

void AnimationState::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const ListenerEntry& l) { return l.id == id; });
}

} // namespace engine::skel
