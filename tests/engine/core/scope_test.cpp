// Subscriptions end what they hold once; a scope ends all it holds, last first, and silences
// what it guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scope.h"

namespace {

TEST(Subscription, EndsOnceWhetherResetMovedOrDestroyed) {
    int ends = 0;
    {
        engine::Subscription a([&] { ++ends; });
        // Moving hands over the duty to end, so a must not fire at its reset or its destruction,
        // and the count reaches 1 when b goes.
        engine::Subscription b = std::move(a);
        EXPECT_FALSE(a.active());
        EXPECT_TRUE(b.active());
        a.reset();  // a moved-from one holds nothing
        EXPECT_EQ(ends, 0);
    }
    EXPECT_EQ(ends, 1);

    engine::Subscription c([&] { ++ends; });
    c = engine::Subscription([&] { ends += 10; });  // assigning ends the old one
    // The old callback adds 1, giving 2. The moved-from temporary must not fire, or this would be
    // 12 already; the first reset below adds the 10, and the second adds nothing.
    EXPECT_EQ(ends, 2);
    c.reset();
    c.reset();
    EXPECT_EQ(ends, 12);

    engine::Subscription d([&] { ++ends; });
    d.release();
    EXPECT_EQ(ends, 12) << "a released one never ends what it held";
}

TEST(Scope, EndsEverythingLastFirstAndCanBeBoundAgain) {
    std::vector<std::string> order;
    engine::Scope scope;
    scope.onEnd([&] { order.push_back("a"); });
    scope += engine::Subscription([&] { order.push_back("b"); });
    scope.add({});  // an empty one is not kept
    EXPECT_EQ(scope.size(), 2u);
    scope.end();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    // Ending again calls nothing, as the first end emptied the scope.
    scope.end();
    EXPECT_EQ(order.size(), 2u);
    scope.onEnd([&] { order.push_back("c"); });
    {
        engine::Scope other;
        other.onEnd([&] { order.push_back("d"); });
    }
    EXPECT_EQ(order.back(), "d") << "destroying a scope ends it";
    scope.end();
    EXPECT_EQ(order.back(), "c");
}

TEST(Scope, GuardedCallbacksFallSilentWhenItEnds) {
    int calls = 0;
    std::function<bool(int)> guarded;
    std::function<void()> later;
    {
        engine::Scope scope;
        guarded = scope.guard([&](int v) {
            calls += v;
            return true;
        });
        later = scope.guard([&] { ++calls; });
        EXPECT_TRUE(guarded(2));
        scope.end();
        // A silenced guard still has to return something, so it gives the default value of its
        // return type, here false.
        EXPECT_FALSE(guarded(2)) << "the default answer once ended";
        auto fresh = scope.guard([&] { calls += 100; });
        fresh();  // made after the end: the scope lives again
        // The first call added 2 and the fresh one 100. The guards made before the end stay silent
        // even though the scope is in use again.
        EXPECT_EQ(calls, 102);
    }
    later();
    EXPECT_EQ(calls, 102) << "nor after the scope is gone";
}

TEST(Scope, ACallbackMayEndItsOwnScope) {
    engine::Scope scope;
    int ends = 0;
    scope.onEnd([&] { ++ends; });
    // Added last, so it runs first and calls end from within end. The other callback must still
    // run exactly once.
    scope.onEnd([&] { scope.end(); });
    scope.end();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scope.size(), 0u);
}

} // namespace
