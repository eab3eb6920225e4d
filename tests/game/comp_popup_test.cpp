// The photo board: photos from the cache, captions, moving between photos, downloads that end
// late or badly, and closing without harm to the back-key stack.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "game/comp_cache.h"
#include "game/comp_popup.h"
#include "tests/engine/data/not_files.h"
#include "tests/game/test_run.h"

namespace {

using game::comp_cache::Cache;
using game::comp_popup::Popup;
namespace fs = std::filesystem;

// Two real pictures that stand in for downloaded photos. cacheFile() copies one of them under the
// cache name of a photo number, so a test chooses a photo's content apart from its place in the
// list.
const std::string kPhoto1 = gametest::fixture("gameplay") + "/photos/one.jpg";
const std::string kPhoto2 = gametest::fixture("gameplay") + "/photos/two.jpg";

// Joins a cache and a board so that a test plays the network: cacheFile() puts a file in place,
// loaded() and failed() report the outcome, and the board reacts as it would to a real download.
// Photo numbers start at 1, like the board's own index. The scene's handler is pushed before a
// board exists, so a back-key stack of 1 means no board and 2 means an open one.
struct BoardRun : gametest::GameplayRun {
    std::shared_ptr<Cache> cache;
    std::shared_ptr<Popup> board;
    std::vector<std::string> list;
    // Counts the onEnded events, so a board that ended twice would show as 2.
    int ended = 0;

    explicit BoardRun(int photos = 5) {
        // No downloader: every miss waits for what the test reports on the cache.
        cache = Cache::construct(ctx, nullptr, cacheDir());
        // The cache's file names are derived from these addresses, which is why name(k) has to go
        // through the same list.
        for (int k = 1; k <= photos; ++k) list.push_back("https://img.example/vrell-animals/AnimalsImages/Horse/" + std::to_string(k) + ".jpg");
        backbutton.push([] {});  // the puzzle scene's own go-back function
    }
    // k runs from 1 to the number of photos; 0 would become a huge index after the cast.
    std::string name(int k) const { return game::comp_cache::fileName(list[static_cast<std::size_t>(k - 1)]); }
    // Changes the folder without telling the board. A test that wants the board to notice calls
    // loaded() afterwards.
    void cacheFile(int k, const std::string& from) { fs::copy_file(from, cache->path(name(k)), fs::copy_options::overwrite_existing); }
    // Three captions for five photos by default, so photos 4 and 5 show what happens when the
    // caption is missing: an empty one.
    void open(std::vector<std::string> captions = {"one", "two", "three"}) {
        game::comp_popup::Popup::Options o;
        o.cache = cache;
        board = Popup::construct(ctx, scene(), "image", list, captions, o);
        // Plays the part of the board's owner, who takes the group off the stage at the end. The
        // shared pointer in this struct keeps the Popup itself alive, so late events can still be
        // tried on it.
        board->group()->addEventListener("onEnded", [this](const engine::Event&) {
            ++ended;
            board->group()->removeSelf();
        });
        frame();
    }
    // The result carries a file name and no address or content. For a success to mean anything the
    // file must be in the cache before this call.
    void loaded(int k) { cache->dispatchToAll(engine::Event{"onLoaded", game::comp_cache::Loaded{name(k)}}); }
    void failed(int k) { cache->dispatchToAll(engine::Event{"onError", game::comp_cache::Loaded{name(k)}}); }
    // Works out the centre from the bounds at the moment of the call, so the object has to be at
    // rest where the tap should land.
    void touchEnd(const engine::ObjectPtr& o) {
        auto c = o->contentBounds();
        tap((c.xMin + c.xMax) / 2, (c.yMin + c.yMax) / 2);
    }
    // Goes through a midpoint so that the board sees a move before the end: swipe(600, 300)
    // touches at 600, 450 and 300.
    void swipe(double x0, double x1) {
        stage.touch(engine::TouchPhase::Began, x0, 400);
        stage.touch(engine::TouchPhase::Moved, (x0 + x1) / 2, 400);
        stage.touch(engine::TouchPhase::Ended, x1, 400);
    }
};

TEST(PhotoBoard, OpensWithACachedPhotoAtOnceAndItsCaption) {
    BoardRun r;
    r.cacheFile(1, kPhoto1);
    r.open();
    EXPECT_EQ(r.board->index(), 1);
    EXPECT_EQ(r.board->shownFile(), r.name(1));
    EXPECT_EQ(r.board->caption(), "one");
    // Compared with "true" and not with "false", because for a cached photo the indicator may
    // never have been asked for at all.
    EXPECT_NE(r.indicator(), "true");
    EXPECT_EQ(r.count("effect", "Assets/Sound/effects/Image-Popup-open.mp3"), 1);
    EXPECT_EQ(r.backbutton.size(), 2u);
}

// The steps form one chain, each starting from the photo the last one left: 1, then prev wraps to
// 5, next wraps back to 1, tap gives 2. A swipe to the left goes back and one to the right goes
// on, as 2 to 1 to 2 shows. Inserting or removing a row shifts the expected index of the rows
// after it.
TEST(PhotoBoard, MovesByArrowsTapsAndSwipesAndWraps) {
    struct Step {
        const char* how;  // "next", "prev", "tap", "left", "right"
        int index;
        const char* caption;
    };
    const std::vector<Step> steps = {
        {"prev", 5, ""}, {"next", 1, "one"}, {"tap", 2, "two"}, {"left", 1, "one"},
        {"right", 2, "two"}, {"next", 3, "three"}, {"next", 4, ""}, {"tap", 5, ""}, {"next", 1, "one"},
    };
    BoardRun r;
    // Odd photos get the first picture and even ones the second, so every photo is a cache hit and
    // no step waits for a download.
    for (int k = 1; k <= 5; ++k) r.cacheFile(k, k % 2 ? kPhoto1 : kPhoto2);
    r.open();
    r.run(3100);  // the entrance is over, the panel at rest
    for (const auto& s : steps) {
        const std::string how = s.how;
        if (how == "next") r.touchEnd(r.board->nextButton());
        else if (how == "prev") r.touchEnd(r.board->prevButton());
        else if (how == "tap") r.tap(400, 400);
        else if (how == "left") r.swipe(600, 300);
        else r.swipe(300, 600);
        SCOPED_TRACE(how);
        EXPECT_EQ(r.board->index(), s.index);
        EXPECT_EQ(r.board->shownFile(), r.name(s.index));
        EXPECT_EQ(r.board->caption(), s.caption);
    }
    // arrows play the button sound, swipes and taps nothing
    EXPECT_EQ(r.count("effect", "Assets/Sound/effects/Button.mp3"), 5);
}

// Follows a photo that cannot be fetched, from the wait to the failure and on to a recovery. The
// index moves at once with a tap, while the caption belongs to the picture on show, so the two
// differ until photo 2 arrives.
TEST(PhotoBoard, WithoutNetworkTheIndicatorThenTheNoNetworkPictureAndNoArrows) {
    BoardRun r;
    r.open();
    r.run(3100);
    EXPECT_EQ(r.indicator(), "true");
    r.failed(1);
    EXPECT_EQ(r.indicator(), "false");
    EXPECT_TRUE(r.board->showingNoNetwork());
    EXPECT_EQ(r.board->caption(), "one");
    EXPECT_FALSE(r.board->nextButton()->isVisible());
    EXPECT_FALSE(r.board->prevButton()->isVisible());
    // swipes still move, and a later download puts its photo back
    r.tap(400, 400);
    EXPECT_EQ(r.board->index(), 2);
    EXPECT_EQ(r.board->caption(), "one");  // the picture on show is still photo 1's
    // The file goes in before the report, since the board shows photo 2 from the cache once it
    // hears its name.
    r.cacheFile(2, kPhoto2);
    r.loaded(2);
    EXPECT_FALSE(r.board->showingNoNetwork());
    EXPECT_EQ(r.board->shownFile(), r.name(2));
    EXPECT_EQ(r.board->caption(), "two");
}

// Photo 1 is asked for first and answered last, when photo 2 is already on show. Its file really
// is in the cache by then, so nothing but the mismatch of names keeps it off the board.
TEST(PhotoBoard, ALateResultForAnotherPhotoChangesNothing) {
    BoardRun r;
    r.cacheFile(2, kPhoto2);
    r.open();  // photo 1 is on its way
    r.run(3100);
    r.tap(400, 400);
    ASSERT_EQ(r.board->shownFile(), r.name(2));
    r.cacheFile(1, kPhoto1);
    r.loaded(1);
    // A failure must be ignored as well as a success: taken for the current photo it would hide
    // the arrows and bring up the no-network picture.
    r.failed(1);
    EXPECT_EQ(r.board->index(), 2);
    EXPECT_EQ(r.board->shownFile(), r.name(2));
    EXPECT_EQ(r.board->caption(), "two");
    EXPECT_TRUE(r.board->nextButton()->isVisible());
    EXPECT_EQ(r.indicator(), "false");
}

TEST(PhotoBoard, ACachedFileThatIsNoPictureIsDroppedAndTheBoardGoesOn) {
    // One entry is a text page saved under a photo's name, the other breaks off after 14 bytes.
    // The space behind the last hex escape is needed, because the c that follows is itself a hex
    // digit and would be read into the escape.
    for (const std::string& bytes : {std::string("<html>404 not found</html>"), std::string("\xff\xd8\xff\xe0 cut short", 14)}) {
        BoardRun r;
        // Written straight to the cached path, so the board meets it as a hit and finds out about
        // the content when it loads it.
        gametest::TestRun::write(r.cache->path(r.name(1)), bytes);
        r.cacheFile(2, kPhoto2);
        r.open();
        r.run(3100);
        EXPECT_TRUE(r.board->showingNoNetwork());
        // The bad file has to go, or the next visit to this photo would hit it again instead of
        // asking for a new download.
        EXPECT_FALSE(fs::exists(r.cache->path(r.name(1))));
        r.tap(400, 400);
        EXPECT_EQ(r.board->shownFile(), r.name(2));
    }
}

// A cached photo that is no file, or far too big to be one, neither hangs the board nor fills
// memory: the no-network picture, and the next photo as usual.
TEST(PhotoBoard, ACachedEntryThatIsNoFileNeitherHangsNorGrows) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        BoardRun r;
        // The size is 8388609 bytes, one more than 8 MiB.
        NotFiles odd(r.tmp() / "odd", ".jpg", 8ull * 1024 * 1024 + 1);
        const fs::path entry = r.cache->path(r.name(1));
        // Moves the entry itself. A copy would try to read from a pipe or follow a link, and the
        // cache would end up with an ordinary file.
        fs::rename(odd.all()[static_cast<std::size_t>(kind)], entry);
        r.cacheFile(2, kPhoto2);
        // Opening and running happen inside the guard, since a blocking read could come in either;
        // the checks after it need a board that has come through both.
        EXPECT_TRUE(comesBack(entry, [&] {
            r.open();
            r.mainQueue.drain();
            r.run(3100);
        }));
        EXPECT_TRUE(r.board->showingNoNetwork());
        r.tap(400, 400);
        EXPECT_EQ(r.board->shownFile(), r.name(2));
    }
}

// Tries three second requests to close while the first is still being carried out: the button
// again, the backdrop, and the back key. A second pop would take the scene's own handler off the
// stack, so the size must end at 1 and not 0.
TEST(PhotoBoard, CloseButtonTwiceOrBackdropDuringTheFallGivesOneFallAndOnePop) {
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE(second);
        BoardRun r;
        r.cacheFile(1, kPhoto1);
        r.open();
        r.run(3100);
        r.touchEnd(r.board->closeButton());
        // 300 ms is part of the way through the fall; the 1000 ms after the second request let it
        // finish.
        r.run(300);
        if (second == 0) r.touchEnd(r.board->closeButton());
        else if (second == 1) r.tap(5, 5);  // the backdrop
        else r.backbutton.simulate_back();
        r.run(1000);
        EXPECT_EQ(r.ended, 1);
        EXPECT_EQ(r.count("effect", "Assets/Sound/effects/Image-Popup-close.mp3"), 1);
        EXPECT_EQ(r.backbutton.size(), 1u);  // the puzzle scene's function stays
    }
}

// Photo 1 is not cached, so the board closes while a download is pending and has to turn the
// indicator off itself.
TEST(PhotoBoard, TheBackKeyClosesItAndKeepsTheScenesHandler) {
    BoardRun r;
    r.open();
    EXPECT_EQ(r.indicator(), "true");
    r.backbutton.simulate_back();
    EXPECT_EQ(r.indicator(), "false");  // off as the board closes
    r.run(1100);
    EXPECT_EQ(r.ended, 1);
    EXPECT_EQ(r.backbutton.size(), 1u);
    // the download that ends afterwards touches nothing
    r.cacheFile(1, kPhoto1);
    // Both outcomes are reported to a Popup that still exists but whose group has left the stage.
    // A listener that still acted on them could switch the indicator or touch removed objects.
    r.loaded(1);
    r.failed(1);
    r.run(100);
    EXPECT_EQ(r.indicator(), "false");
}

// No touch is sent here: within 100 ms the video board ends by itself, and the handler that came
// with it must be off the stack again.
TEST(PhotoBoard, TheVideoBoardOnAndroidClearsItsGateWhenItGoes) {
    BoardRun r;
    r.device.isAndroid = true;
    game::comp_popup::Popup::Options o;
    o.cache = r.cache;
    auto count = std::make_shared<int>(0);
    o.parentalCount = count;
    auto board = Popup::construct(r.ctx, r.scene(), "video", {"clip"}, {}, o);
    ASSERT_TRUE(board->gate());
    EXPECT_EQ(r.backbutton.size(), 2u);
    // The listener refers to the local board by reference, so it may fire only while this test is
    // running, as it does in the run below.
    board->group()->addEventListener("onEnded", [&](const engine::Event&) { board->group()->removeSelf(); });
    r.run(100);
    EXPECT_EQ(r.backbutton.size(), 1u);
}

} // namespace
