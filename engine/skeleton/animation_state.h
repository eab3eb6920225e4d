#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton.h"

namespace engine {
class Console;
}

namespace engine::skel {

// An animation playing on a track.
struct TrackEntry {
    int track = 0;
    const Animation* animation = nullptr;
    bool loop = false;
    double trackTime = 0;  // seconds since the entry started
    double delay = 0;      // for a queued entry: when it follows the one before (0: at its end)

    const std::string& animationName() const { return animation->name; }

private:
    friend class AnimationState;
    bool applied = false;      // events after lastApplied are due; none before the first apply
    double lastApplied = 0;
    bool completed = false;    // a non-looping entry says "complete" once
    bool interrupted = false;  // replaced or cleared: it says nothing more
};

// A fired event key with the values it carries.
struct SkeletonEvent {
    const EventData* data = nullptr;
    double time = 0;
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;

    const std::string& name() const { return data->name; }
};

// Shared settings of the animation states of one skeleton. Animations always replace each other
// at once; the mix time is kept for callers that set it.
struct AnimationStateData {
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> d) : skeletonData(std::move(d)) {}
    std::shared_ptr<const SkeletonData> skeletonData;
    double defaultMix = 0;
};

// Tracks of animations applied to a skeleton. Notifications ("event" keys in time order, then
// "complete") are queued while posing and delivered after it, so a listener may set or clear
// animations, also on its own track; an entry that was replaced or cleared says nothing more.
class AnimationState {
public:
    using ListenerId = std::uint64_t;
    using CompleteFn = std::function<void(TrackEntry&)>;
    using EventFn = std::function<void(TrackEntry&, const SkeletonEvent&)>;

    explicit AnimationState(std::shared_ptr<const AnimationStateData> data, Console* console = nullptr);

    // Replaces the track's entry at once, from time 0; an unknown name prints a message, clears
    // nothing and gives null.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    // Queues an animation after the track's last one: at its end (delay <= 0) or `delay` seconds
    // after it started. On an empty track it starts now.
    std::shared_ptr<TrackEntry> addAnimation(int track, std::string_view name, bool loop, double delay = 0);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* current(int track) const;

    // Moves every track on by dt seconds (negative counts as 0).
    void update(double dt);
    // Poses the skeleton: setup pose, then each track's timelines in track order, then the due
    // notifications. Call skeleton.updateWorldTransform() afterwards.
    void apply(Skeleton& skeleton);

    ListenerId onComplete(CompleteFn fn);
    ListenerId onEvent(EventFn fn);
    void removeListener(ListenerId id);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    struct Note {
        std::shared_ptr<TrackEntry> entry;
        bool complete = false;
        SkeletonEvent event;
    };
    struct ListenerEntry {
        ListenerId id;
        std::shared_ptr<CompleteFn> complete;
        std::shared_ptr<EventFn> event;
    };

    std::shared_ptr<TrackEntry> makeEntry(int track, std::string_view name, bool loop);
    void interrupt(Track& t);
    // Queues what the entry says between two of its times (`from` excluded, `to` included).
    void collect(TrackEntry& e, const std::shared_ptr<TrackEntry>& ref, double to);
    void drain();

    std::shared_ptr<const AnimationStateData> data_;
    Console* console_;
    std::map<int, Track> tracks_;
    std::vector<Note> notes_;
    bool draining_ = false;
    std::vector<ListenerEntry> listeners_;
    ListenerId nextId_ = 1;
};

} // namespace engine::skel
