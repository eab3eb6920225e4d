#include <gtest/gtest.h>

#include <map>

#include "game/common/comp_backbutton.h"

namespace {

// A back key on a hand-driven clock: timers fire when the test moves time on.
struct AppBackKey : ::testing::Test {
    double now = 0;
    std::multimap<double, std::function<void()>> timers;
    int quits = 0;
    bool busy = false;
    std::function<bool(const std::string&, const std::string&)> listener;
    std::unique_ptr<game::BackButton> bb;
    std::vector<std::string> calls;

    void SetUp() override {
        game::BackButton::Hooks hooks;
        hooks.startTimer = [this](double ms, std::function<void()> fn) { timers.emplace(now + ms, std::move(fn)); };
        hooks.quit = [this] { ++quits; };
        hooks.addKeyListener = [this](auto fn) { listener = std::move(fn); };
        hooks.removeKeyListener = [this] { listener = nullptr; };
        hooks.busy = [this] { return busy; };
        bb = std::make_unique<game::BackButton>(hooks);
        bb->initlistener();
    }
    void advance(double ms) {
        now += ms;
        while (!timers.empty() && timers.begin()->first <= now) {
            auto fn = timers.begin()->second;
            timers.erase(timers.begin());
            fn();
        }
    }
    bool press() {
        bool a = listener("back", "down");
        bool b = listener("back", "up");
        return a && b;
    }
    game::BackButton::GoBack named(std::string n) {
        return [this, n] { calls.push_back(n); };
    }
};

TEST_F(AppBackKey, PressRunsTopThenPopsAndEmptyStackQuits) {
    ASSERT_TRUE(listener);
    bb->push(named("a"));
    bb->push(named("b"));
    EXPECT_TRUE(press());
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_EQ(bb->size(), 1u);
    advance(500);
    press();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(bb->size(), 0u);
    EXPECT_EQ(quits, 0);
    advance(500);
    press();
    EXPECT_EQ(quits, 1);
}

TEST_F(AppBackKey, OnePressPer500Ms) {
    for (int i = 0; i < 3; ++i) bb->push(named("f" + std::to_string(i)));
    press();
    advance(300);
    EXPECT_TRUE(press()) << "the second press is consumed";
    EXPECT_EQ(calls.size(), 1u);
    advance(199);
    press();
    EXPECT_EQ(calls.size(), 1u);
    advance(1);
    press();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AppBackKey, StackOperationsAndWhatTheCalledFunctionDoes) {
    struct Case { const char* what; std::function<void(game::BackButton&)> inCall; std::size_t left; };
    const Case cases[] = {
        {"plain", [](game::BackButton&) {}, 1},
        {"pushes: the pushed one goes, the caller stays", [](game::BackButton& b) { b.push([] {}); }, 2},
        {"pops itself: one more goes", [](game::BackButton& b) { b.pop(); }, 0},
        {"resets: nothing left to pop", [](game::BackButton& b) { b.reset(); }, 0},
    };
    for (const auto& c : cases) {
        bb->reset();
        bb->push(named("bottom"));
        bb->push([&] { c.inCall(*bb); });
        advance(1000);
        press();
        EXPECT_EQ(bb->size(), c.left) << c.what;
    }
    advance(1000);
    bb->reset();
    bb->pop();
    EXPECT_EQ(bb->size(), 0u) << "pop on empty does nothing";
    bb->push(named("s"));
    bb->simulate_back();
    EXPECT_EQ(bb->size(), 0u);
    EXPECT_FALSE(bb->locked()) << "simulate_back takes no lock";
    bb->simulate_back();
    EXPECT_EQ(quits, 0);
}

// A held function leaves with its holder, from wherever it stands, and only it: a scene or window
// that holds its own leaves the stack as it found it, whichever way it goes.
TEST_F(AppBackKey, AHeldFunctionGoesWithItsHolderAndOnlyIt) {
    bb->push(named("scene"));
    engine::Subscription window = bb->hold(named("window"));
    bb->push(named("board"));
    window.reset();  // from under the board
    EXPECT_EQ(bb->size(), 2u);
    press();
    EXPECT_EQ(calls, std::vector<std::string>{"board"});
    advance(500);
    press();
    EXPECT_EQ(calls, (std::vector<std::string>{"board", "scene"}));
    EXPECT_EQ(quits, 0);

    // Taken by a press, its holder's end takes nothing more.
    bb->push(named("scene"));
    engine::Subscription held = bb->hold(named("window"));
    advance(500);
    press();
    held.reset();
    EXPECT_EQ(bb->size(), 1u);

    // Let go by its holder during its own call (a window closing itself): it goes, nothing else.
    {
        engine::Scope windowScope;
        bb->push(windowScope, [&] { windowScope.end(); });
        advance(500);
        press();
        EXPECT_EQ(bb->size(), 1u);
    }
    // One that pushes during its call stays on top, as a plain one does, until its holder goes.
    engine::Scope passThrough;
    std::function<void()> self = [&] { bb->push(passThrough, self); };
    bb->push(passThrough, self);
    advance(500);
    press();
    EXPECT_EQ(bb->size(), 2u);
    passThrough.end();
    EXPECT_EQ(bb->size(), 1u);
    // A hold that outlives the button does no harm.
    engine::Subscription late = bb->hold(named("late"));
    bb.reset();
    late.reset();
}

// During a scene change a press is swallowed, as touches are: the scene it would leave is going.
TEST_F(AppBackKey, APressDuringASceneChangeIsSwallowed) {
    bb->push(named("x"));
    busy = true;
    EXPECT_TRUE(press());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(bb->locked());
    bb->reset();
    EXPECT_TRUE(press());
    EXPECT_EQ(quits, 0) << "not even an empty stack quits";
    busy = false;
    press();
    EXPECT_EQ(quits, 1);
}

TEST_F(AppBackKey, LockConsumesEveryKey) {
    bb->push(named("x"));
    EXPECT_FALSE(listener("volumeUp", "down")) << "unlocked, volume keys go to the system";
    bb->lock();
    for (const char* k : {"back", "volumeUp", "volumeDown", "menu"}) {
        EXPECT_TRUE(listener(k, "down")) << k;
        EXPECT_TRUE(listener(k, "up")) << k;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(quits, 0);
    bb->unlock();
    EXPECT_FALSE(listener("volumeDown", "down"));
    press();
    EXPECT_EQ(calls.size(), 1u);
    // A lock taken during the press's 500 ms ends with its timer.
    advance(200);
    bb->lock();
    advance(300);
    EXPECT_FALSE(bb->locked());
}

TEST_F(AppBackKey, BackUpBeforeAnyDownGoesToTheSystem) {
    bb->push(named("x"));
    EXPECT_FALSE(listener("back", "up"));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(bb->downPress());
    EXPECT_TRUE(listener("back", "down"));
    EXPECT_TRUE(bb->downPress());
    EXPECT_TRUE(listener("back", "up"));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(bb->downPress()) << "never cleared";
    bb->removelistener();
    EXPECT_FALSE(listener);
}

} // namespace
