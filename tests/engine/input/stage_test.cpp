/*
 * Drives a Stage by hand, with touches, keys and frames, and checks who hears what and in which
 * order. A touch goes to the objects under the point from front to back, then to the runtime's
 * screen-wide listeners if nobody consumed it; focus overrides that route for the rest of one
 * touch. A frame advances the clock and then steps the stage, which runs timers, tweens and frame
 * listeners before it reaches the safe points and frees removed objects. The tests share a string
 * log, and comparing it whole catches missing, extra and misplaced calls alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/containers.h"
#include "engine/display/shapes.h"
#include "engine/input/stage.h"

using namespace engine;

namespace {
struct StageFixture : ::testing::Test {
    // Must stay declared before stage, which is constructed from it; members are initialised in
    // order of declaration.
    Clock clock;
    Stage stage{clock, Viewport(1024, 768, 1024, 768)};
    std::vector<std::string> log;

    // With the default centre anchor, x and y are the middle of the box: one of 100 by 100 at
    // (100, 100) covers 50 to 150 on both axes.
    std::shared_ptr<Rect> box(Group* parent, double x, double y, double w = 100, double h = 100) {
        auto r = std::make_shared<Rect>(w, h);
        r->setPosition(x, y);
        parent->insert(r);
        return r;
    }
    // Logs "<name>:<phase>" and answers `consume`.
    void listen(const ObjectPtr& o, const std::string& name, bool consume) {
        // Captures the name by value because the listener outlives this call.
        o->addEventListener("touch", [this, name, consume](const Event& e) {
            log.push_back(name + ":" + e.as<TouchEvent>()->phaseName());
            return consume;
        });
    }
    void tap(double x, double y) {
        stage.touch(TouchPhase::Began, x, y);
        stage.touch(TouchPhase::Ended, x, y);
    }
    // The clock moves and counts before the step, so timers see the new time and the first frame
    // event carries number 1.
    void frame() {
        clock.advance(Clock::kFrameMs);
        clock.countFrame();
        stage.step();
    }
    Group* layer() { return stage.sceneLayer().get(); }
};
} // namespace

TEST_F(StageFixture, WhatAPointHits) {
    struct Case {
        const char* what;
        std::function<void(Rect&, Group&)> setup;
        bool hit;
    };
    // The point is (40, 40) and the plain box covers -50 to 50. At scale 0.1 it shrinks to -5 to
    // 5, and anchor (1, 1) shifts it to -100 to 0. The 10 by 400 box turned by 90 degrees at (200,
    // 40) covers x 0 to 400 and y 35 to 45, which takes in the point.
    const Case cases[] = {
        {"plain", [](Rect&, Group&) {}, true},
        {"hidden", [](Rect& r, Group&) { r.setVisible(false); }, false},
        {"hidden parent", [](Rect&, Group& g) { g.setVisible(false); }, false},
        {"alpha 0", [](Rect& r, Group&) { r.setAlpha(0); }, false},
        {"alpha 0 but hit-testable", [](Rect& r, Group&) { r.setAlpha(0); r.setHitTestable(true); }, true},
        {"scaled away", [](Rect& r, Group&) { r.setScale(0.1, 0.1); }, false},
        {"scaled parent brings it over", [](Rect& r, Group& g) { r.setPosition(50, 0); g.setScale(2, 2); }, true},
        {"rotated away", [](Rect& r, Group&) { r.setSize(400, 10); r.setRotation(90); r.setPosition(200, 0); }, false},
        {"rotated onto the point", [](Rect& r, Group&) { r.setSize(10, 400); r.setRotation(90); r.setPosition(200, 40); }, true},
        {"anchor moves it off", [](Rect& r, Group&) { r.setAnchor(1, 1); }, false},
        {"removed", [](Rect& r, Group&) { r.removeSelf(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = std::make_shared<Group>();
        layer()->insert(g);
        auto r = box(g.get(), 0, 0);  // centred on the origin
        c.setup(*r, *g);
        auto hits = stage.hitTest({40, 40});
        bool found = std::find(hits.begin(), hits.end(), r) != hits.end();
        EXPECT_EQ(found, c.hit);
        // Empties the layer, and the step sweeps it, so that one case's box can't be hit in the
        // next.
        g->removeSelf();
        stage.step();
    }
}

// The sticking box covers x 70 to 130 while the container ends at 100, so 95 hits it and 120 does
// not. At a width of 200 the point at 120 lies inside both.
TEST_F(StageFixture, ClippingContainerHidesWhatLiesOutside) {
    auto c = std::make_shared<Container>(100, 100);
    c->setAnchor(0, 0);
    layer()->insert(c);
    auto inside = box(c.get(), 50, 50, 40, 40);
    auto sticking = box(c.get(), 100, 50, 60, 20);  // half outside
    EXPECT_FALSE(stage.hitTest({50, 50}).empty());
    auto h = stage.hitTest({120, 50});
    EXPECT_TRUE(h.empty());
    h = stage.hitTest({95, 50});
    EXPECT_EQ(h.front(), sticking);
    c->setWidth(200);  // a wider container reveals it
    h = stage.hitTest({120, 50});
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.front(), sticking);
}

// Later insertions lie in front. The front box answers false and lets the touch through to the
// middle one, which consumes it, so neither the back box nor the screen-wide listener hears the
// start.
TEST_F(StageFixture, FrontToBackUntilOneConsumes) {
    auto back = box(layer(), 100, 100);
    auto middle = box(layer(), 100, 100);
    auto front = box(layer(), 100, 100);
    listen(back, "back", true);
    listen(middle, "middle", true);
    listen(front, "front", false);
    int screen = 0;
    stage.runtime().addEventListener("touch", [&](const Event&) { ++screen; });
    stage.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "middle:began"}));
    EXPECT_EQ(screen, 0);
    stage.touch(TouchPhase::Ended, 500, 500);  // nothing there: screen-wide listeners get it
    EXPECT_EQ(screen, 1);
}

TEST_F(StageFixture, GroupsHearTheirChildrenAfterThem) {
    auto g = std::make_shared<Group>();
    layer()->insert(g);
    auto a = box(g.get(), 100, 100);
    listen(a, "child", false);
    listen(g, "group", false);
    stage.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group:began"}));
}

TEST_F(StageFixture, EventCarriesStartPosition) {
    auto a = box(layer(), 100, 100);
    std::vector<TouchEvent> seen;
    // Copies each event, since the checks run after the dispatch that delivered it is over.
    stage.runtime().addEventListener("touch", [&](const Event& e) { seen.push_back(*e.as<TouchEvent>()); });
    stage.touch(TouchPhase::Began, 600, 300);
    stage.touch(TouchPhase::Moved, 620, 310);
    stage.touch(TouchPhase::Ended, 640, 320);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_DOUBLE_EQ(seen[2].x, 640);
    EXPECT_DOUBLE_EQ(seen[2].xStart, 600);
    EXPECT_DOUBLE_EQ(seen[2].yStart, 300);
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
}

// Focus belongs to one touch id and lasts until that touch ends or the focused object is removed.
// In the second half the removal frees the touch in mid-course, so the next move goes to b, which
// lies under the finger.
TEST_F(StageFixture, FocusRoutesTheRestOfTheTouchUntilItEndsOrTheObjectGoes) {
    auto a = box(layer(), 100, 100);
    auto b = box(layer(), 400, 100);
    a->addEventListener("touch", [&](const Event& e) {
        const auto* t = e.as<TouchEvent>();
        log.push_back(std::string("a:") + t->phaseName());
        if (t->phase == TouchPhase::Began) t->router->setFocus(a, t->id);
        return true;
    });
    listen(b, "b", true);
    stage.touch(TouchPhase::Began, 100, 100);
    stage.touch(TouchPhase::Moved, 400, 100);  // over b, still a's
    stage.touch(TouchPhase::Ended, 400, 100);
    stage.touch(TouchPhase::Began, 400, 100);  // a new touch is everyone's again
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:moved", "a:ended", "b:began"}));
    stage.touch(TouchPhase::Ended, 400, 100);
    log.clear();
    stage.touch(TouchPhase::Began, 100, 100);
    a->removeSelf();
    stage.touch(TouchPhase::Moved, 400, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:moved"}));
}

// While finger 0 is down, everything from finger 1 is dropped, its lifting included. It can start
// a touch of its own only after finger 0 has ended.
TEST_F(StageFixture, OneFingerAtATime) {
    auto a = box(layer(), 100, 100);
    listen(a, "a", true);
    stage.touch(TouchPhase::Began, 100, 100, 0);
    stage.touch(TouchPhase::Began, 100, 100, 1);
    stage.touch(TouchPhase::Moved, 110, 100, 1);
    stage.touch(TouchPhase::Ended, 110, 100, 1);
    stage.touch(TouchPhase::Ended, 100, 100, 0);
    stage.touch(TouchPhase::Began, 100, 100, 1);  // the second finger once the first lifted
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:ended", "a:began"}));
}

TEST_F(StageFixture, TapsAreSeparateFromTouches) {
    auto a = box(layer(), 100, 100);
    auto b = box(layer(), 300, 100);
    std::vector<int> taps;
    a->addEventListener("tap", [&](const Event& e) {
        taps.push_back(e.as<TapEvent>()->numTaps);
        return true;
    });
    listen(a, "a", true);  // consuming the touch does not stop the tap
    tap(100, 100);
    EXPECT_EQ(taps, std::vector<int>{1});
    clock.advance(100);
    // A second tap 100 ms later and 2 units away continues the series, so numTaps is 2.
    tap(102, 100);
    EXPECT_EQ(taps, (std::vector<int>{1, 2}));
    clock.advance(1000);
    stage.touch(TouchPhase::Began, 100, 100);
    // Still inside a's box, which reaches x 150, so it is the 40 units of travel that rule out the
    // tap.
    stage.touch(TouchPhase::Ended, 140, 100);  // moved too far: no tap
    stage.touch(TouchPhase::Began, 300, 100);
    stage.touch(TouchPhase::Ended, 100, 100);  // began elsewhere
    EXPECT_EQ(taps.size(), 2u);
}

// Blocked input is dropped, not queued: neither objects nor screen-wide listeners hear it, then or
// later. The tap after unblocking logs two entries, its start and its end.
TEST_F(StageFixture, BlockedInputIsSwallowed) {
    auto a = box(layer(), 100, 100);
    listen(a, "a", true);
    int screen = 0;
    stage.runtime().addEventListener("tap", [&](const Event&) { ++screen; });
    stage.setInputBlocked(true);
    tap(100, 100);
    tap(700, 700);
    stage.setInputBlocked(false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(screen, 0);
    tap(100, 100);
    EXPECT_EQ(log.size(), 2u);
}

// Scrolling counts from where the view took over, not from where the touch began: from y 30 to 0
// gives 30, although the finger started at 50. The content is 100 + 400 = 500 high in a view of
// 200, so scrolling stops at 500 - 200 = 300.
TEST_F(StageFixture, ScrollViewTakesOverATouchFromAChild) {
    auto sv = std::make_shared<ScrollView>(200, 200);
    layer()->insert(sv);
    auto item = std::make_shared<Rect>(200, 100);
    item->setAnchor(0, 0);
    sv->content()->insert(item);
    auto item2 = std::make_shared<Rect>(200, 400);
    item2->setAnchor(0, 0);
    item2->setY(100);
    sv->content()->insert(item2);
    item->addEventListener("touch", [&](const Event& e) {
        const auto* t = e.as<TouchEvent>();
        log.push_back(std::string("item:") + t->phaseName());
        if (t->phase == TouchPhase::Began) t->router->setFocus(item, t->id);
        // Hands the touch over from inside the item's own listener, which is called again with the
        // cancelled phase. Logging first keeps moved ahead of cancelled, and as that phase is
        // neither began nor moved, the second call changes no focus.
        if (t->phase == TouchPhase::Moved && std::abs(t->y - t->yStart) > 10) sv->takeFocus(*t);
        return true;
    });
    stage.touch(TouchPhase::Began, 50, 50);
    stage.touch(TouchPhase::Moved, 50, 45);
    stage.touch(TouchPhase::Moved, 50, 30);  // far enough: the scroll view takes it from here
    stage.touch(TouchPhase::Moved, 50, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"item:began", "item:moved", "item:moved", "item:cancelled"}));
    EXPECT_DOUBLE_EQ(sv->scrollY(), 30);
    stage.touch(TouchPhase::Moved, 50, -1000);
    EXPECT_DOUBLE_EQ(sv->scrollY(), 300);  // no further than the content
    stage.touch(TouchPhase::Ended, 50, -1000);
}

// key() answers true if a listener handled the key. A false from the first listener passes the key
// on, and for volumeUp both answer false, so the caller learns that nobody wanted it.
TEST_F(StageFixture, KeyListenersAllHearInOrderAndAnyMayHandle) {
    stage.runtime().addEventListener("key", [&](const Event& e) {
        log.push_back("first:" + e.as<KeyEvent>()->keyName + ":" + e.as<KeyEvent>()->phase);
        return false;
    });
    stage.runtime().addEventListener("key", [&](const Event& e) {
        log.push_back("second");
        return e.as<KeyEvent>()->keyName == "back";
    });
    EXPECT_TRUE(stage.key("back", "down"));
    EXPECT_FALSE(stage.key("volumeUp", "up"));
    EXPECT_EQ(log, (std::vector<std::string>{"first:back:down", "second", "first:volumeUp:up", "second"}));
}

TEST_F(StageFixture, FrameListenersAddedOrRemovedDuringAFrame) {
    // Captured by reference below, because the id is known only after the first listener has been
    // added.
    ListenerId second = 0;
    auto& rt = stage.runtime();
    rt.addEventListener("enterFrame", [&](const Event& e) {
        log.push_back("a@" + std::to_string(e.as<FrameEvent>()->frame));
        // Holds for the first call alone. The removal takes effect at once, so second never runs,
        // while the added listener waits for the next frame.
        if (log.size() == 1) {
            rt.removeEventListener(second);
            rt.addEventListener("enterFrame", [&](const Event&) { log.push_back("late"); });
        }
    });
    second = rt.addEventListener("enterFrame", [&](const Event&) { log.push_back("second"); });
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"a@1"});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "a@2", "late"}));
}

// The timer and the tween both have zero length, so one step completes them and shows the order of
// its stages. With a.reset() done, only the tree still holds the removed box, and the sweep in the
// same step frees it.
TEST_F(StageFixture, StepRunsTimersTweensThenFrameListenersAndSweeps) {
    auto a = box(layer(), 0, 0);
    stage.timers().performWithDelay(0, [&](const TimerEvent&) { log.push_back("timer"); });
    TweenParams p;
    p.time = 0;
    p.onComplete = [&] { log.push_back("tween"); };
    stage.transitions().wait(p);
    stage.runtime().addEventListener("enterFrame", [&](const Event&) { log.push_back("frame"); });
    stage.addSafePoint([&] { log.push_back("safe"); });
    a->removeSelf();
    std::weak_ptr<Rect> w = a;
    a.reset();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "tween", "frame", "safe"}));
    EXPECT_TRUE(w.expired());
}

// The window has twice as many pixels as content units each way, so pixel 200 is unit 100, the
// middle of the box, and pixel 1000 is unit 500, well off it.
TEST_F(StageFixture, TouchesInPixelsGoThroughTheViewport) {
    stage.viewport().configure(1024, 768, 2048, 1536);
    auto a = box(layer(), 100, 100);
    listen(a, "a", true);
    stage.touchPixels(TouchPhase::Began, 200, 200);
    stage.touchPixels(TouchPhase::Ended, 1000, 1000);
    EXPECT_EQ(log, std::vector<std::string>{"a:began"});
}

namespace {
// Counts its update calls, standing in for a sprite that animates itself.
struct Ticker : Rect {
    Ticker() : Rect(1, 1) {}
    void update(double nowMs) override { last = nowMs, ++calls; }
    double last = -1;
    int calls = 0;
};
} // namespace

// The walk goes into a snapshot's own group as well. Objects that were removed, or never inserted,
// get no update even though the test still owns them.
TEST_F(StageFixture, UpdateHooksReachEveryLiveObjectEvenInsideSnapshots) {
    auto plain = layer()->insert(std::make_shared<Ticker>());
    auto snap = layer()->insert(std::make_shared<Snapshot>(10, 10));
    auto inside = snap->group()->insert(std::make_shared<Ticker>());
    auto gone = layer()->insert(std::make_shared<Ticker>());
    gone->removeSelf();
    auto detached = std::make_shared<Ticker>();
    frame();
    frame();
    EXPECT_EQ(plain->calls, 2);
    EXPECT_EQ(inside->calls, 2);
    EXPECT_DOUBLE_EQ(inside->last, clock.now());
    EXPECT_EQ(gone->calls, 0);
    EXPECT_EQ(detached->calls, 0);
}

TEST_F(StageFixture, UpdatesThatRestackOrAddChildrenLeaveThisFramesWalkAsItWas) {
    // Each ticker of the frame's tree is updated once; what one adds waits for the next frame.
    std::vector<std::shared_ptr<Ticker>> made;
    struct Shuffler : Ticker {
        std::function<void()> onUpdate;
        void update(double nowMs) override {
            Ticker::update(nowMs);
            if (onUpdate) onUpdate();
        }
    };
    auto first = layer()->insert(std::make_shared<Ticker>());
    auto shuffler = layer()->insert(std::make_shared<Shuffler>());
    auto last = layer()->insert(std::make_shared<Ticker>());
    // After this the list reads last, shuffler, first, new. A walk by index over the live list
    // would go on to first a second time and never reach last, so the stage has to walk the tree
    // as it stood when the frame began.
    shuffler->onUpdate = [&] {
        first->toFront();
        last->toBack();
        made.push_back(layer()->insert(std::make_shared<Ticker>()));
    };
    frame();
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(shuffler->calls, 1);
    EXPECT_EQ(last->calls, 1);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->calls, 0);
    frame();
    EXPECT_EQ(first->calls, 2);
    EXPECT_EQ(last->calls, 2);
    EXPECT_EQ(made[0]->calls, 1);
}

// The objects under the point may vanish while the touch is on its way to them. The back box is
// removed before its turn and hears nothing, and as nobody consumed the touch, it still goes on to
// the screen-wide listener. Memory is freed only in the next frame, after the running listener has
// returned.
TEST_F(StageFixture, ObjectsRemovedDuringDispatchAreSkippedAndFreedSafely) {
    auto g = std::make_shared<Group>();
    layer()->insert(g);
    auto back = box(g.get(), 100, 100);
    auto front = box(layer(), 100, 100);
    std::weak_ptr<Group> watch = g;
    listen(back, "back", false);
    front->addEventListener("touch", [&](const Event& e) {
        log.push_back(std::string("front:") + e.as<TouchEvent>()->phaseName());
        front->removeSelf();  // itself, from its own listener
        g->removeSelf();      // and the group behind, before its turn
        return false;
    });
    int screen = 0;
    stage.runtime().addEventListener("touch", [&](const Event&) { ++screen; });
    stage.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(log, std::vector<std::string>{"front:began"});
    EXPECT_EQ(screen, 1);
    g.reset();
    back.reset();
    frame();
    EXPECT_TRUE(watch.expired());
    stage.touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(screen, 2);
}

// When a's tween ends at 100 ms it removes b, whose own timer is due at 150 ms and whose tween
// ends at 200 ms. Neither may report afterwards, so the log stays empty.
TEST_F(StageFixture, TweenAndTimerCallbacksMayRemoveWhatOthersAnimate) {
    auto a = box(layer(), 0, 0);
    auto b = box(layer(), 0, 0);
    TweenParams p;
    p.time = 100;
    p.props = {{Prop::X, 100}};
    // A weak handle, because a shared_ptr inside the callback would keep b alive and the expiry
    // check would fail.
    Ref<Rect> rb(b);
    p.onComplete = [rb] { rb.with([](Rect& r) { r.removeSelf(); }); };
    stage.transitions().to(a, p);
    TweenParams q = p;
    q.time = 200;
    q.onComplete = [&] { log.push_back("b done"); };
    stage.transitions().to(b, q);
    stage.timers().performWithDelay(150, [&](const TimerEvent&) { log.push_back("b timer"); }, 1, b);
    std::weak_ptr<Rect> wb = b;
    b.reset();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(wb.expired());
    EXPECT_DOUBLE_EQ(a->x(), 100);
}

TEST_F(StageFixture, MaskedAwayPartsTakeNoTouches) {
    // A 4x4 mask: white on its left half, black on its right; shown at 100 x 100 units.
    Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            auto* px = img.at(x, y);
            px[0] = px[1] = px[2] = x < 2 ? 255 : 0;
            px[3] = 255;
        }
    auto g = std::make_shared<Group>();
    g->setPosition(500, 300);
    layer()->insert(g);
    auto r = box(g.get(), 0, 0, 400, 400);
    g->setMask(std::make_shared<Texture>(img));
    // Each mask pixel becomes 25 units, so the mask covers x 450 to 550 and y 250 to 350 around
    // the group, white up to x 500. Points beyond the mask count as masked away, even inside the
    // 400 by 400 box.
    g->setMaskScaleX(25);
    g->setMaskScaleY(25);
    struct Case {
        double x, y;
        bool hit;
    };
    const Case cases[] = {{480, 300, true}, {520, 300, false}, {380, 300, false}, {480, 420, false}};
    for (const auto& c : cases) {
        auto hits = stage.hitTest({c.x, c.y});
        EXPECT_EQ(std::find(hits.begin(), hits.end(), r) != hits.end(), c.hit) << c.x << "," << c.y;
    }
    // The white half now runs from 490 to 540 and takes in the point at 520.
    g->setMaskX(40);  // the mask moves with its offset
    auto hits = stage.hitTest({520, 300});
    EXPECT_NE(std::find(hits.begin(), hits.end(), r), hits.end());
}
