/*
 * Runs a Box2D world in fixed steps and keeps display objects and their bodies in agreement.
 * update() turns clock time into whole steps; a step carries outside moves into the bodies,
 * advances the world, copies the result back to the objects and only then tells listeners about
 * contacts. Bodies go by a running id, which Box2D carries as user data, and a second map leads
 * from an object's address to that id. Remove hooks and the frame listener hold the shared state
 * weakly, so they do nothing once the Physics is gone.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kMinSize = 1;  // content units; Box2D cannot weigh a shape without area
bool finite(double v) { return std::isfinite(v); }
} // namespace

struct Physics::Impl : b2ContactListener {
    struct Body {
        b2Body* body = nullptr;
        Ref<DisplayObject> object;
        // Kept apart from the weak reference so destroy() can still clear byObject after the
        // object has been freed.
        const DisplayObject* key = nullptr;
        double x = 0, y = 0, rotation = 0;  // what the body last gave its object
    };
    // Ids rather than pointers, so a contact whose body is destroyed before delivery is simply not
    // found.
    struct Contact {
        std::uint64_t a, b;
        bool began;
    };
    struct Listener {
        ListenerId id;
        // Shared, so a copied listener list keeps a function alive even if it is removed while
        // running.
        std::shared_ptr<CollisionFn> fn;
    };

    Impl(const Clock& c, Console* con) : clock(c), console(con), world(b2Vec2(0, 9.8f)) {
        world.SetContactListener(this);
    }
    ~Impl() override {
        // The contacts vector is destroyed before the world, so no late callback may reach it.
        world.SetContactListener(nullptr);
    }

    const Clock& clock;
    Console* console;
    b2World world;
    bool running = false;
    // Both in milliseconds: the clock at the last update, and time not yet stepped.
    double last = 0, backlog = 0;
    std::unordered_map<std::uint64_t, Body> bodies;
    std::unordered_map<const DisplayObject*, std::uint64_t> byObject;
    // Ids are not reused, so an old remove hook or queued contact cannot hit a newer body.
    std::uint64_t nextBody = 1;
    std::vector<Contact> contacts;
    std::vector<Listener> listeners;
    ListenerId nextListener = 1;

    static std::uint64_t idOf(b2Fixture* f) { return f->GetBody()->GetUserData().pointer; }
    // Box2D calls these in the middle of a step, when bodies must not be changed, so they only
    // take notes for deliverContacts().
    void BeginContact(b2Contact* c) override { contacts.push_back({idOf(c->GetFixtureA()), idOf(c->GetFixtureB()), true}); }
    void EndContact(b2Contact* c) override { contacts.push_back({idOf(c->GetFixtureA()), idOf(c->GetFixtureB()), false}); }

    Body* find(const DisplayObject& o) {
        auto it = byObject.find(&o);
        if (it == byObject.end()) return nullptr;
        Body& b = bodies[it->second];
        // A freed object's address may come back for another object: the record must still be it.
        auto live = b.object.lock();
        if (!live || live.get() != &o) return nullptr;
        return &b;
    }

    void destroy(std::uint64_t id) {
        auto it = bodies.find(id);
        if (it == bodies.end()) return;
        auto bo = byObject.find(it->second.key);
        // The address is unmapped only while it still leads to this body.
        if (bo != byObject.end() && bo->second == id) byObject.erase(bo);
        b2Body* body = it->second.body;
        // The record goes first: DestroyBody may report ended contacts, and deliverContacts() then
        // skips them because the id is unknown. Destroying a body therefore sends no "ended"
        // event.
        bodies.erase(it);
        world.DestroyBody(body);  // never inside Step: user code runs only between steps
    }

    // Objects moved by anything but their body take the body along.
    void pushObjects() {
        // destroy() erases from the map being walked, so dead ids are collected and handled after
        // the loop.
        std::vector<std::uint64_t> gone;
        for (auto& [id, b] : bodies) {
            auto o = b.object.lock();
            if (!o) {
                gone.push_back(id);
                continue;
            }
            double x = o->x(), y = o->y(), r = o->rotation();
            if (!finite(x) || !finite(y) || !finite(r)) continue;
            // Compared with what pullObjects() last stored, so a difference means something else
            // moved the object. At 30 units to the metre, x = 90 becomes 3 m, and 90 degrees about
            // 1.571 radians.
            if (x != b.x || y != b.y || r != b.rotation) {
                b.body->SetTransform(b2Vec2(float(x / kUnitsPerMetre), float(y / kUnitsPerMetre)), float(r * kPi / 180));
                // Box2D skips sleeping bodies; without waking, a body moved into mid-air could
                // hang there.
                b.body->SetAwake(true);
                b.x = x;
                b.y = y;
                b.rotation = r;
            }
        }
        for (auto id : gone) destroy(id);
    }

    void pullObjects() {
        for (auto& [id, b] : bodies) {
            // The simulation does not move static bodies, and skipping them spares their objects a
            // rounding through float.
            if (b.body->GetType() == b2_staticBody) continue;
            auto o = b.object.lock();
            if (!o) continue;
            b2Vec2 p = b.body->GetPosition();
            b.x = p.x * kUnitsPerMetre;
            b.y = p.y * kUnitsPerMetre;
            b.rotation = b.body->GetAngle() * 180 / kPi;
            o->setPosition(b.x, b.y);
            o->setRotation(b.rotation);
        }
    }

    void deliverContacts() {
        std::vector<Contact> due;
        // Listeners may destroy bodies, which can append to contacts; swapping keeps this loop's
        // list fixed and leaves new entries for the next step.
        due.swap(contacts);
        for (const Contact& c : due) {
            auto a = bodies.find(c.a), b = bodies.find(c.b);
            if (a == bodies.end() || b == bodies.end()) continue;
            ObjectPtr oa = a->second.object.lock(), ob = b->second.object.lock();
            if (!oa || !ob) continue;  // one of them went earlier in this delivery
            CollisionEvent ev{c.began ? "began" : "ended", Ref<DisplayObject>(oa), Ref<DisplayObject>(ob)};
            // Copied for each contact, so listeners may add or remove others meanwhile; one
            // removed during a contact may still hear that contact.
            auto copy = listeners;
            for (const Listener& l : copy) (*l.fn)(ev);
            // Checked anew before each dispatch, since a listener may just have removed the
            // object. The locked pointers keep both alive until then.
            if (!oa->isRemoved()) oa->dispatchEvent(Event{"collision", ev});
            if (!ob->isRemoved()) ob->dispatchEvent(Event{"collision", ev});
        }
    }

    void step() {
        pushObjects();
        // The last two arguments are Box2D's velocity and position iterations; the step length
        // stays constant whatever the frame rate.
        world.Step(float(kStepMs / 1000.0), 8, 3);
        pullObjects();
        deliverContacts();
    }
};

Physics::Physics(const Clock& clock, Console* console) : impl_(std::make_shared<Impl>(clock, console)) {}

Physics::~Physics() {
    // Destroying the world frees every body; objects keep their last position.
    impl_->listeners.clear();
}

void Physics::start() {
    if (impl_->running) return;
    impl_->running = true;
    // Time spent paused or before the start is not simulated, and an unfinished part of a step is
    // dropped.
    impl_->last = impl_->clock.now();
    impl_->backlog = 0;
}

// Called from a collision listener, this lets the current step finish, and update() then runs no
// more.
void Physics::pause() { impl_->running = false; }
void Physics::stop() { impl_->running = false; }
bool Physics::isRunning() const { return impl_->running; }

void Physics::setGravity(double gx, double gy) {
    if (!finite(gx) || !finite(gy)) return;
    impl_->world.SetGravity(b2Vec2(float(gx), float(gy)));
}

bool Physics::addBody(const ObjectPtr& object, const BodyOptions& o) {
    if (!object || object->isRemoved()) {
        if (impl_->console) impl_->console->print("Physics: no body for a removed object");
        return false;
    }
    if (impl_->find(*object)) {
        if (impl_->console) impl_->console->print("Physics: the object already has a body");
        return false;
    }
    // A stale record at this address belongs to an object that was freed without removal.
    if (auto stale = impl_->byObject.find(object.get()); stale != impl_->byObject.end()) impl_->destroy(stale->second);

    double x = finite(object->x()) ? object->x() : 0, y = finite(object->y()) ? object->y() : 0;
    double r = finite(object->rotation()) ? object->rotation() : 0;
    b2BodyDef def;
    def.type = o.type == BodyType::Static ? b2_staticBody : b2_dynamicBody;
    def.position.Set(float(x / kUnitsPerMetre), float(y / kUnitsPerMetre));
    def.angle = float(r * kPi / 180);
    std::uint64_t id = impl_->nextBody++;
    def.userData.pointer = static_cast<uintptr_t>(id);
    b2Body* body = impl_->world.CreateBody(&def);

    // A mirrored object has a negative scale but needs a positive size: width 100 at scale -0.5
    // gives 50 units. Explicit option sizes are not scaled.
    double sx = std::abs(object->xScale()), sy = std::abs(object->yScale());
    double w = o.width > 0 ? o.width : object->width() * sx, h = o.height > 0 ? o.height : object->height() * sy;
    if (!finite(w) || w < kMinSize) w = kMinSize;
    if (!finite(h) || h < kMinSize) h = kMinSize;
    // The shape sits on the object's box, which the anchor places around x, y.
    b2Vec2 centre(float((0.5 - object->anchorX()) * object->width() * sx / kUnitsPerMetre),
                  float((0.5 - object->anchorY()) * object->height() * sy / kUnitsPerMetre));
    // With anchorX 0 and a scaled width of 60, the centre lies 30 units, or 1 m, right of the
    // body's origin; anchorX 0.5 gives no offset.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) centre.SetZero();

    // Both shapes are declared out here because fd.shape points at one of them until CreateFixture
    // copies it.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (o.shape == BodyShape::Circle) {
        double radius = o.radius > 0 ? o.radius : std::min(w, h) / 2;
        if (!finite(radius) || radius < kMinSize / 2) radius = kMinSize / 2;
        circle.m_radius = float(radius / kUnitsPerMetre);
        circle.m_p = centre;
        fd.shape = &circle;
    } else {
        // SetAsBox takes half sizes, so a width of 60 units is passed as 1 m.
        box.SetAsBox(float(w / 2 / kUnitsPerMetre), float(h / 2 / kUnitsPerMetre), centre, 0);
        fd.shape = &box;
    }
    // A density of 0 falls back to 1, while friction and bounce accept 0 as a real setting.
    fd.density = float(finite(o.density) && o.density > 0 ? o.density : 1);
    fd.friction = float(finite(o.friction) && o.friction >= 0 ? o.friction : 0);
    fd.restitution = float(finite(o.bounce) && o.bounce >= 0 ? o.bounce : 0);
    body->CreateFixture(&fd);

    Impl::Body rec;
    rec.body = body;
    rec.object = Ref<DisplayObject>(object);
    rec.key = object.get();
    // Storing the starting values keeps the first pushObjects() from taking them for an outside
    // move.
    rec.x = x;
    rec.y = y;
    rec.rotation = r;
    impl_->bodies.emplace(id, rec);
    impl_->byObject[object.get()] = id;
    std::weak_ptr<Impl> weak = impl_;
    // The hook carries the id, not the address, so after removeBody() and a second addBody() the
    // older hook finds nothing to destroy.
    object->addRemoveHook([weak, id](DisplayObject&) {
        if (auto impl = weak.lock()) impl->destroy(id);
    });
    return true;
}

void Physics::removeBody(const DisplayObject& object) {
    auto it = impl_->byObject.find(&object);
    if (it != impl_->byObject.end()) impl_->destroy(it->second);
}

bool Physics::hasBody(const DisplayObject& object) const { return impl_->find(object) != nullptr; }
std::size_t Physics::bodyCount() const { return impl_->bodies.size(); }

void Physics::setLinearVelocity(const DisplayObject& object, double vx, double vy) {
    Impl::Body* b = impl_->find(object);
    if (!b || !finite(vx) || !finite(vy)) return;
    b->body->SetLinearVelocity(b2Vec2(float(vx / kUnitsPerMetre), float(vy / kUnitsPerMetre)));
    b->body->SetAwake(true);
}

Vec2 Physics::linearVelocity(const DisplayObject& object) const {
    Impl::Body* b = impl_->find(object);
    if (!b) return {};
    b2Vec2 v = b->body->GetLinearVelocity();
    return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}

void Physics::setAngularVelocity(const DisplayObject& object, double degreesPerSecond) {
    Impl::Body* b = impl_->find(object);
    if (!b || !finite(degreesPerSecond)) return;
    b->body->SetAngularVelocity(float(degreesPerSecond * kPi / 180));
    b->body->SetAwake(true);
}

double Physics::angularVelocity(const DisplayObject& object) const {
    Impl::Body* b = impl_->find(object);
    return b ? b->body->GetAngularVelocity() * 180 / kPi : 0;
}

void Physics::update() {
    Impl& i = *impl_;
    if (!i.running) return;
    double now = i.clock.now();
    i.backlog += now - i.last;
    i.last = now;
    // The small addition lets a backlog that rounding left just short of a step count as whole. A
    // backlog of 25 ms gives one step and leaves about 8.3 ms.
    int steps = static_cast<int>(std::floor(i.backlog / kStepMs + 1e-6));
    // A 100 ms stall is worth six steps: four run and the rest is forgotten.
    if (steps > kMaxCatchUpSteps) {
        // After a long stall the world goes on from now rather than racing to catch up.
        steps = kMaxCatchUpSteps;
        i.backlog = 0;
    } else {
        // The rounding allowance can take slightly more than was there, hence the floor at zero.
        i.backlog = std::max(0.0, i.backlog - steps * kStepMs);
    }
    for (int s = 0; s < steps && i.running; ++s) i.step();
}

ListenerId Physics::attach(EventDispatcher& runtime) {
    std::weak_ptr<Impl> weak = impl_;
    Physics* self = this;
    // Only the Physics owns the state, so a successful lock also shows that self is still valid.
    return runtime.addEventListener("enterFrame", [weak, self](const Event&) {
        if (weak.lock()) self->update();
    });
}

ListenerId Physics::addCollisionListener(CollisionFn fn) {
    impl_->listeners.push_back({impl_->nextListener, std::make_shared<CollisionFn>(std::move(fn))});
    return impl_->nextListener++;
}

void Physics::removeCollisionListener(ListenerId id) {
    std::erase_if(impl_->listeners, [id](const Impl::Listener& l) { return l.id == id; });
}

} // namespace engine
