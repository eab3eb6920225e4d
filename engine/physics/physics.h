#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/display/display_object.h"

namespace engine {

class Console;

enum class BodyType { Dynamic, Static };
enum class BodyShape { Box, Circle };

struct BodyOptions {
    BodyType type = BodyType::Dynamic;
    double density = 1;
    double friction = 0.3;
    double bounce = 0.2;
    BodyShape shape = BodyShape::Box;
    // Box size and circle radius in content units; 0 takes the object's scaled size (a circle:
    // half its smaller side).
    double width = 0, height = 0, radius = 0;
};

// Payload of "collision" events, dispatched on both objects and to the world's listeners after
// the step: removing either object from a listener is safe.
struct CollisionEvent {
    std::string phase;  // "began" or "ended"
    Ref<DisplayObject> object1, object2;
};

// The 2D physics world. Bodies live in the coordinates of their object's parent (content units,
// 30 to the metre, y down, rotation in degrees clockwise). After every step the objects follow
// their bodies; an object moved or turned by anything else takes its body along before the next
// step. The world steps 1/60 s at a time on the clock, catching up at most a few steps after a
// slow frame. A body goes when its object is removed; bodies are destroyed between steps only.
class Physics {
public:
    static constexpr double kStepMs = 1000.0 / 60.0;
    static constexpr int kMaxCatchUpSteps = 4;
    static constexpr double kUnitsPerMetre = 30;

    explicit Physics(const Clock& clock, Console* console = nullptr);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Starting again while running only keeps it running.
    void start();
    void pause();
    // Stops stepping; bodies stay until their objects go.
    void stop();
    bool isRunning() const;
    // Metres per second squared, y down.
    void setGravity(double gx, double gy);

    // Gives the object a body; false (with a message) when it is removed or already has one.
    bool addBody(const ObjectPtr& object, const BodyOptions& options = {});
    // Removes the object's body after the current step (at once outside a step).
    void removeBody(const DisplayObject& object);
    bool hasBody(const DisplayObject& object) const;
    std::size_t bodyCount() const;

    // Content units per second and degrees per second (clockwise); no-ops without a body.
    void setLinearVelocity(const DisplayObject& object, double vx, double vy);
    Vec2 linearVelocity(const DisplayObject& object) const;
    void setAngularVelocity(const DisplayObject& object, double degreesPerSecond);
    double angularVelocity(const DisplayObject& object) const;

    // Steps for the time the clock moved since the last call; the frame loop calls it each frame.
    void update();
    // Attaches update() to a dispatcher's "enterFrame" event (the stage's runtime); returns the
    // listener id.
    ListenerId attach(EventDispatcher& runtime);

    using CollisionFn = std::function<void(const CollisionEvent&)>;
    ListenerId addCollisionListener(CollisionFn fn);
    void removeCollisionListener(ListenerId id);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace engine
