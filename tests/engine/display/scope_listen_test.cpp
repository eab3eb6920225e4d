// Listeners held by subscriptions go when the subscription ends, and a subscription may outlive
// its dispatcher.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/events.h"

namespace {

TEST(ListenSubscription, RemovesTheListenerAndOutlivesTheDispatcher) {
    int heard = 0;
    engine::Subscription kept;
    {
        engine::EventDispatcher d;
        engine::Scope scope;
        kept = d.listen("ping", [&](const engine::Event&) { ++heard; });
        d.listen(scope, "ping", [&](const engine::Event&) { heard += 10; });
        d.dispatchToAll(engine::Event{"ping", {}});
        EXPECT_EQ(heard, 11);
        scope.end();
        d.dispatchToAll(engine::Event{"ping", {}});
        EXPECT_EQ(heard, 12);
        // One that ends itself from inside its own call.
        engine::Subscription once;
        once = d.listen("pong", [&](const engine::Event&) {
            ++heard;
            once.reset();
        });
        d.dispatchToAll(engine::Event{"pong", {}});
        d.dispatchToAll(engine::Event{"pong", {}});
        EXPECT_EQ(heard, 13);
        EXPECT_FALSE(d.hasListener("pong"));
    }
    kept.reset();  // its dispatcher is gone: nothing to do, no harm
    EXPECT_FALSE(kept.active());
}

} // namespace
