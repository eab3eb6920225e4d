/*
 * Exercises the display tree without a screen: transforms, bounds, properties, removal, weak
 * handles and a few shapes. An object here can have two owners, its group and the test's own
 * shared_ptr, and the removal tests depend on that split. removeSelf() ends an object and its
 * descendants at once, but the tree keeps its hold until sweep(), so a test that expects memory to
 * be freed must drop its own pointers and sweep first. Angles are in degrees and y grows
 * downwards, so a positive turn takes x towards y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/display/display.h"
#include "tests/engine/display/glow.h"

using namespace engine;

namespace {
std::shared_ptr<Rect> rect(double w, double h, Group* parent = nullptr) {
    auto r = std::make_shared<Rect>(w, h);
    if (parent) parent->insert(r);
    return r;
}
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}
} // namespace

// Every row is checked both ways, so contentToLocal has to undo localToContent. Scale applies
// first, then rotation, then position: in the last row (10, 0) scales to (20, 0), turns to (0, 20)
// and lands on (100, 120).
TEST(Transform, LocalToContentThroughNestedGroups) {
    struct Case {
        const char* what;
        double gx, gy, gScale, gRot;
        Vec2 local, content;
    };
    const Case cases[] = {
        {"translate only", 100, 50, 1, 0, {10, 0}, {110, 50}},
        {"scale", 0, 0, 2, 0, {10, 5}, {20, 10}},
        {"rotate 90 clockwise", 0, 0, 1, 90, {10, 0}, {0, 10}},
        {"all three", 100, 100, 2, 90, {10, 0}, {100, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = std::make_shared<Group>();
        g->setPosition(c.gx, c.gy);
        g->setScale(c.gScale, c.gScale);
        g->setRotation(c.gRot);
        // Keeps its default transform, so the whole result has to come from the parent.
        auto inner = std::make_shared<Group>();
        g->insert(inner);
        expectNear(inner->localToContent(c.local), c.content);
        expectNear(inner->contentToLocal(c.content), c.local);
    }
}

// The anchor picks which point of the box sits on x and y. For 100 by 40 at (200, 100), the centre
// anchor puts the left edge at 200 - 50 = 150 and the top at 100 - 20 = 80.
TEST(Transform, ChangingTheAnchorKeepsXAndYAndMovesTheBox) {
    auto r = rect(100, 40);
    r->setPosition(200, 100);
    Bounds centred = r->contentBounds();
    EXPECT_DOUBLE_EQ(centred.xMin, 150);
    EXPECT_DOUBLE_EQ(centred.yMin, 80);
    r->setAnchor(0, 0);
    EXPECT_DOUBLE_EQ(r->x(), 200);
    EXPECT_DOUBLE_EQ(r->y(), 100);
    Bounds topLeft = r->contentBounds();
    EXPECT_DOUBLE_EQ(topLeft.xMin, 200);
    EXPECT_DOUBLE_EQ(topLeft.yMin, 100);
    r->setAnchor(1, 1);
    EXPECT_DOUBLE_EQ(r->contentBounds().xMax, 200);
    EXPECT_DOUBLE_EQ(r->contentBounds().yMax, 100);
}

// The group's box is the union of its children's boxes in content space. The rotated rect spans x
// 95 to 105 and y 90 to 110, the hidden one x 145 to 155, the scaled one x 85 to 115 and y 55 to
// 65.
TEST(Bounds, RotationScaleAndHiddenChildren) {
    auto g = std::make_shared<Group>();
    g->setPosition(100, 100);
    auto a = rect(20, 10, g.get());
    a->setRotation(90);  // 10 wide, 20 tall around the origin
    auto hidden = rect(10, 10, g.get());
    hidden->setPosition(50, 0);
    hidden->setVisible(false);
    auto scaled = rect(10, 10, g.get());
    scaled->setPosition(0, -40);
    scaled->setScale(3, 1);
    Bounds b = g->contentBounds();
    EXPECT_NEAR(b.xMin, 85, 1e-9);   // the scaled rect: 30 wide around x 100
    EXPECT_NEAR(b.xMax, 155, 1e-9);  // the hidden child still counts
    EXPECT_NEAR(b.yMin, 55, 1e-9);
    EXPECT_NEAR(b.yMax, 110, 1e-9);  // the rotated rect reaches 10 below
    EXPECT_NEAR(g->width(), 70, 1e-9);
}

TEST(Bounds, RotatedBoxGrowsToTheAxisAlignedHull) {
    auto r = rect(10, 10);
    r->setRotation(45);
    Bounds b = r->contentBounds();
    EXPECT_NEAR(b.width(), 10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(b.xMin, -5 * std::sqrt(2.0), 1e-9);
}

TEST(Size, WidthIsSizeNotScale) {
    auto r = rect(10, 10);
    r->setScale(2, 2);
    r->setWidth(30);
    EXPECT_DOUBLE_EQ(r->width(), 30);
    EXPECT_DOUBLE_EQ(r->xScale(), 2);
    EXPECT_DOUBLE_EQ(r->contentBounds().width(), 60);
    r->set(Prop::Width, 40);
    EXPECT_DOUBLE_EQ(r->get(Prop::Width), 40);
}

TEST(Props, GenericAccessReachesEveryProperty) {
    auto r = rect(10, 10);
    // Walks the enum by number, so Prop's values must run from 0 to Count without gaps. A new
    // property is then covered here by itself.
    for (int i = 0; i < int(Prop::Count); ++i) {
        Prop p = Prop(i);
        SCOPED_TRACE(propName(p));
        // A different value for each property keeps a neighbour's value from passing for the right
        // one.
        double v = p == Prop::Alpha ? 0.25 : 7.5 + i;
        r->set(p, v);
        EXPECT_DOUBLE_EQ(r->get(p), v);
        Prop back;
        ASSERT_TRUE(propFromName(propName(p), back));
        EXPECT_EQ(back, p);
    }
    Prop unused;
    EXPECT_FALSE(propFromName("colour", unused));
}

TEST(Removal, ReachesEveryChildWhateverTheHooksDoToTheSiblings) {
    // The first child's hook restacks or moves the last child while the group is going away.
    struct Case {
        const char* label;
        std::function<void(const std::shared_ptr<Rect>& last, Group& elsewhere)> hook;
    } cases[] = {
        {"sent to the back", [](const auto& last, Group&) { last->toBack(); }},
        {"moved to another group", [](const auto& last, Group& elsewhere) { elsewhere.insert(last); }},
    };
    // A walk by index over the live list would miss a child: after toBack the order is last,
    // first, middle, so index 1 is first again and last is never reached. Moving last to another
    // group must not rescue it either.
    for (const auto& c : cases) {
        auto root = std::make_shared<Group>();
        auto elsewhere = std::make_shared<Group>();
        auto g = std::make_shared<Group>();
        root->insert(g);
        auto first = rect(1, 1, g.get()), middle = rect(1, 1, g.get()), last = rect(1, 1, g.get());
        first->addRemoveHook([&, hook = c.hook](DisplayObject&) { hook(last, *elsewhere); });
        g->removeSelf();
        EXPECT_TRUE(first->isRemoved()) << c.label;
        EXPECT_TRUE(middle->isRemoved()) << c.label;
        EXPECT_TRUE(last->isRemoved()) << c.label;
    }
}

TEST(Removal, SpreadsToDescendantsAndEndsListenersAndHooks) {
    auto root = std::make_shared<Group>();
    auto g = std::make_shared<Group>();
    root->insert(g);
    auto inner = std::make_shared<Group>();
    g->insert(inner);
    auto leaf = rect(5, 5, inner.get());
    int heard = 0, hooks = 0;
    leaf->addEventListener("ping", [&](const Event&) { ++heard; });
    leaf->addRemoveHook([&](DisplayObject&) { ++hooks; });
    g->removeSelf();
    EXPECT_TRUE(g->isRemoved());
    EXPECT_TRUE(inner->isRemoved());
    EXPECT_TRUE(leaf->isRemoved());
    EXPECT_EQ(hooks, 1);
    leaf->dispatchEvent({"ping", {}});
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(root->numChildren(), 0u);
    EXPECT_EQ(g->parent(), nullptr);
    g->removeSelf();  // twice is harmless
    EXPECT_EQ(hooks, 1);
}

// A removed object keeps its last state, so code holding an old pointer can neither change it nor
// bring it back into a tree. A removed group likewise takes in no live object.
TEST(Removal, RemovedObjectIgnoresMutatorsAndInsertion) {
    auto g = std::make_shared<Group>();
    auto r = rect(10, 10, g.get());
    r->removeSelf();
    r->setX(99);
    r->setAlpha(0.5);
    r->set(Prop::Width, 70);
    r->addEventListener("ping", [](const Event&) { return true; });
    EXPECT_DOUBLE_EQ(r->x(), 0);
    EXPECT_DOUBLE_EQ(r->alpha(), 1);
    EXPECT_DOUBLE_EQ(r->width(), 10);
    EXPECT_FALSE(r->dispatchEvent({"ping", {}}));
    auto other = std::make_shared<Group>();
    other->insert(r);
    EXPECT_EQ(other->numChildren(), 0u);
    auto fresh = rect(1, 1);
    g->removeSelf();
    g->insert(fresh);
    EXPECT_EQ(fresh->parent(), nullptr);
}

TEST(Removal, RemovingItselfFromItsOwnListenerIsSafe) {
    auto g = std::make_shared<Group>();
    auto r = rect(10, 10, g.get());
    int after = 0;
    // The raw pointer adds no owner, so once r is reset the group alone keeps the rect alive and
    // the weak_ptr shows when the group lets go.
    r->addEventListener("ping", [&, raw = r.get()](const Event&) {
        raw->removeSelf();
        ++after;
    });
    std::weak_ptr<Rect> watch = r;
    r.reset();
    g->child(0)->dispatchEvent({"ping", {}});
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(watch.expired());  // still held until the safe point
    g->sweep();
    EXPECT_TRUE(watch.expired());
}

// Removal is what ends a handle, not deletion: r still owns the rect when lock() starts to give
// null. with() then skips its callback.
TEST(Ref, HandleOfRemovedOrFreedObjectDoesNothing) {
    auto g = std::make_shared<Group>();
    auto r = rect(10, 10, g.get());
    Ref<Rect> h(r);
    Ref<DisplayObject> base(h);
    EXPECT_TRUE(h.alive());
    int calls = 0;
    h.with([&](Rect& x) { ++calls; x.setX(5); });
    EXPECT_EQ(calls, 1);
    r->removeSelf();
    EXPECT_EQ(h.lock(), nullptr);
    EXPECT_EQ(base.lock(), nullptr);
    h.with([&](Rect&) { ++calls; });
    EXPECT_EQ(calls, 1);
    Ref<DisplayObject> late(h);  // made from a handle whose object is already gone
    EXPECT_TRUE(late.bound());
    EXPECT_FALSE(late.alive());
    EXPECT_FALSE(Ref<DisplayObject>().bound());
    r.reset();
    g->sweep();
    EXPECT_FALSE(h.alive());
}

TEST(Tree, InsertMovesBetweenGroupsAndRefusesCycles) {
    auto a = std::make_shared<Group>(), b = std::make_shared<Group>();
    auto r = rect(1, 1, a.get());
    b->insert(r);
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(r->parent(), b.get());
    b->insert(a);
    a->insert(b);  // b holds a: refused
    EXPECT_EQ(b->parent(), nullptr);
    auto c = rect(1, 1, b.get());
    // The children are r, a, c here; the front is the highest index and the back is 0. Inserting
    // at 1 afterwards gives r, new, a, c, which puts c at 3.
    r->toFront();
    EXPECT_EQ(b->child(2), r);
    r->toBack();
    EXPECT_EQ(b->child(0), r);
    b->insert(1, rect(2, 2));
    EXPECT_EQ(b->indexOf(c.get()), 3);
}

TEST(Polygon, DegenerateVertexListsDrawAndHitWithoutCrashing) {
    // Nothing, one point, a segment, three points on one line and a quad that crosses itself.
    const std::vector<std::vector<Vec2>> shapes = {
        {}, {{3, 3}}, {{0, 0}, {10, 10}}, {{0, 0}, {5, 5}, {10, 10}}, {{0, 0}, {10, 0}, {0, 10}, {10, 10}}};
    for (const auto& v : shapes) {
        auto p = std::make_shared<Polygon>(v);
        p->setEffect(softGlow());
        NullCanvas canvas;
        p->draw(DrawContext{canvas, Affine{}, 1, 1});
        (void)p->hitLocal({0, 0});
        EXPECT_GE(p->width(), 0);
    }
}

TEST(Polygon, ConcaveShapeHitsOnlyInside) {
    // An L shape centred on its box: the notch at the top right is empty.
    auto p = std::make_shared<Polygon>(std::vector<Vec2>{{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 30}, {0, 30}});
    // Local coordinates count from the middle of the 20 by 30 box, so (-5, 0) is vertex position
    // (5, 15) in the upright and (5, -5) is (15, 10) in the notch.
    EXPECT_DOUBLE_EQ(p->width(), 20);
    EXPECT_TRUE(p->hitLocal({-5, 0}));
    EXPECT_FALSE(p->hitLocal({5, -5}));
    NullCanvas canvas;
    p->draw(DrawContext{canvas, Affine{}, 1, 1});
    ASSERT_EQ(canvas.drawCalls, 1);
    EXPECT_EQ(canvas.triangles, 4);  // an ear-clipped hexagon, not a fan across the notch
}

TEST(Bounds, ContainerCountsOnlyItsBox) {
    auto c = std::make_shared<Container>(100, 50);
    c->setAnchor(0, 0);
    c->setPosition(10, 10);
    rect(400, 400, c.get());
    Bounds b = c->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 10);
    EXPECT_DOUBLE_EQ(b.xMax, 110);
    EXPECT_DOUBLE_EQ(b.yMax, 60);
    c->set(Prop::Width, 300);
    EXPECT_DOUBLE_EQ(c->contentBounds().xMax, 310);
}

// A child must not keep pointing at a freed parent. Once both groups are gone the leaf answers in
// its own space: its left edge is -5, without the old group's 50.
TEST(Removal, DescendantHeldElsewhereOutlivesItsFreedGroup) {
    auto root = std::make_shared<Group>();
    auto g = root->insert(std::make_shared<Group>());
    g->setPosition(50, 50);
    auto inner = g->insert(std::make_shared<Group>());
    auto leaf = rect(10, 10, inner.get());
    g->removeSelf();
    root->sweep();
    g.reset();
    inner.reset();  // both groups are freed now; the leaf is still held here
    EXPECT_EQ(leaf->parent(), nullptr);
    Bounds b = leaf->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, -5);
    EXPECT_DOUBLE_EQ(leaf->localToContent({0, 0}).x, 0);
}

// setEnds has to leave the same state as building a line from those ends, compared exactly, and
// must work in place so that the index between the two rects stays 1.
TEST(Line, MovedEndsMatchANewLineAndKeepTheirPlace) {
    auto g = std::make_shared<Group>();
    auto below = g->insert(std::make_shared<Rect>(4, 4));
    auto line = g->insert(std::make_shared<Line>(Vec2{1, 2}, Vec2{5, 6}));
    auto above = g->insert(std::make_shared<Rect>(4, 4));
    line->setEnds({10, 20}, {40, 60});
    const Line fresh({10, 20}, {40, 60});
    EXPECT_EQ(line->x(), fresh.x());
    EXPECT_EQ(line->y(), fresh.y());
    ASSERT_EQ(line->points().size(), 2u);
    EXPECT_EQ(line->points()[1].x, fresh.points()[1].x);
    EXPECT_EQ(line->points()[1].y, fresh.points()[1].y);
    EXPECT_EQ(g->indexOf(line.get()), 1);
    line->removeSelf();
    line->setEnds({0, 0}, {1, 1});  // a removed line stays as it was
    EXPECT_EQ(line->x(), 10);
}
