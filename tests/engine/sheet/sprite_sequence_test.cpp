/*
 * Drives animated sprites on a hand-stepped clock and compares the frames shown and the events
 * heard with exact expected times. Rig owns the clock, the stage and a log; its sprite method puts
 * a player on the stage and logs its events. Time moves only when a test steps it, so play comes
 * first and the checks follow after runFor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/stage.h"
#include "engine/sheet/sprite_sequence.h"

using namespace engine;

namespace {

// Seven growing frames, like the effects sheet's explosion, then a spare one.
ImageSheetPtr burstSheet() {
    // Frame i + 1 is 10 + i pixels square, so the size alone tells which one shows. Frames start
    // 20 apart; the last runs from 140 to 157, inside the 160 wide picture.
    std::vector<FrameTable::Frame> frames;
    for (int i = 0; i < 8; ++i) frames.push_back({"ex" + std::to_string(i + 1), i * 20, 0, 10 + i, 10 + i});
    return std::make_shared<ImageSheet>(std::make_shared<Texture>(Image(160, 20)), FrameTable::make(160, 20, frames),
                                        "FX.png");
}

struct Rig {
    Clock clock;
    Console console;
    Stage stage{clock, Viewport(1024, 768, 1024, 768), &console};
    std::vector<std::string> heard;  // "<ms> <phase> <frame>"

    Rig() { console.setEcho(false); }
    std::shared_ptr<SpriteSequence> sprite(std::vector<SpriteSequenceData> seqs) {
        auto s = std::make_shared<SpriteSequence>(clock, burstSheet(), std::move(seqs), &console);
        stage.root()->insert(s);
        // The listener captures this, so the Rig must stay in place while the sprite can still
        // send events. Adding 0.5 rounds to whole milliseconds: the first frame, at 16.67, logs as
        // 17.
        s->addEventListener("sprite", [this](const Event& e) {
            const SpriteEvent* se = e.as<SpriteEvent>();
            heard.push_back(std::to_string(int(clock.now() + 0.5)) + " " + se->phase + " " + std::to_string(se->frame));
        });
        return s;
    }
    // Frames of the game loop at 60 a second.
    void frames(int n) {
        // The clock moves before the stage steps, so an event is stamped with the time of the
        // frame that raised it.
        for (int i = 0; i < n; ++i) {
            clock.advance(Clock::kFrameMs);
            clock.countFrame();
            stage.step();
        }
    }
    void runFor(double ms) { frames(int(ms / Clock::kFrameMs + 0.5)); }
};

// time is for one pass through the frames, not for one frame, and 0 loops means without end.
SpriteSequenceData seq(const char* name, int start, int count, double time, int loops,
                       LoopDirection dir = LoopDirection::Forward) {
    SpriteSequenceData s;
    s.name = name;
    s.start = start;
    s.count = count;
    s.time = time;
    s.loopCount = loops;
    s.loopDirection = dir;
    return s;
}

} // namespace

TEST(SpriteSequence, AdvancesOnTheClockAndEndsAfterItsLoops) {
    Rig r;
    // 4 frames in 400 ms: 100 ms each; two passes.
    auto s = r.sprite({seq("pop", 1, 4, 400, 2)});
    s->play();
    EXPECT_EQ(s->frame(), 1);
    r.runFor(250);
    EXPECT_EQ(s->frame(), 3);
    EXPECT_DOUBLE_EQ(s->width(), 12);  // the frame's own size: ex3 is 12 x 12
    r.runFor(1000);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 4);  // the last frame stays
    // "began" is heard on the first step, yet the frame changes are counted from play itself: 100,
    // not 117. A new pass says "loop" in place of "next", and the last pass says "ended" without
    // going back to frame 1.
    std::vector<std::string> want = {"17 began 1", "100 next 2",  "200 next 3",  "300 next 4", "400 loop 1",
                                     "500 next 2", "600 next 3", "700 next 4", "800 ended 4"};
    EXPECT_EQ(r.heard, want);
}

TEST(SpriteSequence, TableOfFrameOrders) {
    struct Case {
        const char* label;
        SpriteSequenceData data;
        std::vector<int> sheetFrames;  // shown at 0, 100, 200, ... ms
    };
    SpriteSequenceData explicitFrames = seq("pick", 1, 0, 300, 0);
    explicitFrames.frames = {8, 2, 5};
    // Bounce shows the end frames twice in a row, at 100 ms each, as it turns round. A finished
    // sequence keeps its last frame, hence the repeated 3 in the last row.
    const Case cases[] = {
        {"start and count", seq("mid", 3, 3, 300, 0), {3, 4, 5, 3, 4, 5}},
        {"explicit frames", explicitFrames, {8, 2, 5, 8, 2, 5}},
        {"bounce", seq("b", 1, 3, 300, 0, LoopDirection::Bounce), {1, 2, 3, 3, 2, 1, 1, 2}},
        {"once", seq("one", 2, 2, 200, 1), {2, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        Rig r;
        auto s = r.sprite({c.data});
        s->play();
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.sheetFrames.size(); ++i) {
            // Read before stepping, so the first value is the one at 0 ms. Later reads fall right
            // on a frame change and expect the new frame.
            shown.push_back(s->sheetFrame());
            r.runFor(100);
        }
        EXPECT_EQ(shown, c.sheetFrames) << c.label;
    }
}

TEST(SpriteSequence, PauseSetSequenceAndSetFrame) {
    Rig r;
    auto s = r.sprite({seq("a", 1, 4, 400, 0), seq("b", 5, 3, 300, 0)});
    s->play();
    r.runFor(150);
    s->pause();
    int held = s->frame();
    r.runFor(500);
    EXPECT_EQ(s->frame(), held);
    // Changing the sequence goes to its first frame but doesn't resume a paused sprite.
    s->setSequence("b");
    EXPECT_EQ(s->sequence(), "b");
    EXPECT_EQ(s->sheetFrame(), 5);
    EXPECT_FALSE(s->isPlaying());
    s->setSequence("nope");
    EXPECT_TRUE(r.console.contains("no sequence \"nope\""));
    EXPECT_EQ(s->sequence(), "b");
    // Frames count within the sequence: frame 3 of "b", which starts at 5, is sheet frame 5 + 3 -
    // 1 = 7.
    s->setFrame(3);
    EXPECT_EQ(s->sheetFrame(), 7);
    s->play();
    r.runFor(100);
    EXPECT_EQ(s->sheetFrame(), 5);  // wrapped to the first frame of "b"
}

TEST(SpriteSequence, ListenerMayHideOrRemoveTheSpriteAtTheEndOfAPass) {
    Rig r;
    // The washing tools' burst: a looping sequence hidden at the end of its first pass.
    auto s = r.sprite({seq("explodeOut", 1, 7, 500, 0)});
    // Declared first so the lambda can capture it by reference; it gets its value when
    // addEventListener returns, before play is called.
    ListenerId id = 0;
    id = s->addEventListener("sprite", [&](const Event& e) {
        if (e.as<SpriteEvent>()->phase == "loop") {
            s->setVisible(false);
            s->removeEventListener(id);
        }
    });
    s->play();
    r.runFor(1200);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(std::count(r.heard.begin(), r.heard.end(), "500 loop 1"), 1);

    s->removeSelf();
    auto t = r.sprite({seq("explodeOut", 1, 7, 500, 0)});
    // The local t still owns the sprite after removeSelf, so the object outlives the event it is
    // handling.
    t->addEventListener("sprite", [&](const Event& e) {
        if (e.as<SpriteEvent>()->phase == "next") t->removeSelf();
    });
    r.heard.clear();
    t->play();
    r.runFor(1000);  // removed at its first "next": nothing more, no crash
    EXPECT_TRUE(t->isRemoved());
    EXPECT_EQ(r.heard.size(), 2u);  // began, next
}
