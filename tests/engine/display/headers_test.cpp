/*
 * Compiles several engine headers together and checks that a listener added inside a handler is
 * first called by the next dispatch; the a == 1 test adds it only once.
 */
#include <gtest/gtest.h>

#include "engine/anim/easing.h"
#include "engine/anim/timers.h"
#include "engine/anim/transition.h"
#include "engine/display/display.h"
#include "engine/input/stage.h"
#include "engine/scene/scene_manager.h"

TEST(EventDispatcher, ListenerAddedDuringDispatchWaitsForTheNext) {
    engine::EventDispatcher d;
    int a = 0, b = 0;
    d.addEventListener("e", [&](const engine::Event&) {
        ++a;
        if (a == 1) d.addEventListener("e", [&](const engine::Event&) { ++b; });
    });
    d.dispatchEvent({"e", {}});
    EXPECT_EQ(b, 0);
    d.dispatchEvent({"e", {}});
    EXPECT_EQ(b, 1);
}
