// The information scene: its tabs, hot spots, banners and home button; and, against an apps-list
// service on this machine, the list shown and kept, answers that fail or are malformed showing
// and keeping nothing, and a second start with the same update id asking for no list.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/common/comp_backbutton.h"
#include "game/common/comp_slideView_info.h"
#include "game/common/scene-info.h"
#include "tests/engine/net/test_server.h"
#include "tests/game/common/parents_fixture.h"

namespace {

namespace I = game::scene_info;
namespace fs = std::filesystem;

// The two addresses differ only in the action parameter, so the server can answer and count the id
// question and the list request as separate routes.
const std::string kUpdate = "/api/apps-list/?apkID=com.zorvik.apk.Pindlewick&action=updateID";
const std::string kList = "/api/apps-list/?apkID=com.zorvik.apk.Pindlewick";

// The object of that name under g, searched depth first.
const engine::DisplayObject* named(const engine::DisplayObject& o, const std::string& name) {
    // An object is compared before its children, so a parent wins over a child of the same name,
    // and among siblings the earlier branch wins. Null means the name is nowhere below; the
    // callers here dereference the result at once, so the name they ask for must be on the stage.
    if (o.name() == name) return &o;
    // Only groups have children to search. Any other object gives null from the cast and ends its
    // branch.
    if (const auto* g = dynamic_cast<const engine::Group*>(&o))
        for (const auto& c : g->children())
            if (const auto* f = named(*c, name)) return f;
    return nullptr;
}

// The raw bytes of a small PNG, used as the body of the icon and screenshot answers. Binary mode
// keeps the bytes as they are on platforms that translate line ends. A file that can't be opened
// gives an empty string.
std::string picture() {
    std::ifstream in(gametest::fixture("skeleton") + "/mini.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A run with its own server, the scene registered over a cache folder, and scene changes recorded.
// The server exists even when the scene isn't given its address.
struct InfoRun : parentstest::Run {
    TestServer server;
    // Kept as a member because the tests look in it for the files that downloads leave behind.
    std::string folder = cacheDir();

    explicit InfoRun(bool withService = true) {
        // The address is filled in before the scene is entered. With withService false it stays as
        // the base run has it, and the idle server can still show that nobody connected.
        if (withService) runSettings.appsListServiceAddress = "http://127.0.0.1:" + std::to_string(server.port());
        I::registerScene(ctx, folder);
        recordChanges();
    }
    // Looked up at each call rather than held, so after leaving and entering again the reference
    // is to whatever scene now stands under the name.
    I::Scene& info() { return *dynamic_cast<I::Scene*>(scenes.find(I::kSceneName)); }
    // Frames, with the downloads' answers delivered, until `done` holds or a few seconds pass.
    template <class Pred>
    bool settleNet(Pred done) {
        // The deadline turns an answer that never comes into a false result instead of an endless
        // loop.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Queued answers are delivered first, so the frame that follows already runs with
            // their effects. The sleep before it leaves the server and the downloads time to work.
            mainQueue.drain();
            frame();
        }
        // Asked once more after the loop, so a condition met by the very last frame still counts
        // as success.
        return done();
    }
    std::string stored(const char* key) const {
        // The marker separates a key that was never written from one that holds an empty string.
        auto v = preference.getString(key);
        return v ? *v : "(none)";
    }
};

// Settles for 300 ms without waiting on anything (settleNet's five seconds would be too long).
void briefly(InfoRun& r) {
    // Used where a test has to show that something does not happen, so there is no condition to
    // wait for. With 2 ms of sleep a round, it makes at most about 150 rounds.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        r.mainQueue.drain();
        r.frame();
    }
}

std::string listAnswer(const TestServer& s) {
    // Three apps, each for a different path. The first has both ids, a good icon and a screenshot
    // address with no route. The second has no package and no pictures. The third has no appID, an
    // icon address that isn't http, and a good screenshot. The text is built at run time because
    // the picture addresses carry the server's port.
    return R"([{"apkID":"com.zorvik.apk.SeaSongs","appID":"555010300","title":"Sea Songs",)"
           R"("description":"Songs of the sea","protocol":"seasongs://","icon":")" + s.url("/icon.png") +
           R"(","screenshot":")" + s.url("/gone.png") + R"("},)"
           R"({"apkID":"","appID":"555010301","title":"Only on iOS","icon":"","screenshot":""},)"
           R"({"apkID":"com.zorvik.apk.FarmFriends","appID":"","title":"Farm Friends","icon":"file:///etc/passwd",)"
           R"("screenshot":")" + s.url("/shot.png") + R"("}])";
}

TEST(InfoScene, ANewListIsShownKeptAndOnlyThenItsIdAndTheSameIdAsksForNoListAgain) {
    InfoRun r;
    // The line end is part of the answer on purpose: the stored id is expected to be 7 without it.
    r.server.route(kUpdate, 200, "7\n");
    r.server.route(kList, 200, listAnswer(r.server));
    r.server.route("/icon.png", 200, picture());
    r.server.route("/shot.png", 200, picture());
    r.enter(I::kSceneName);
    // The checks below read rows, files and stored values with no further wait, so all of these
    // must be in place by the time list() is set.
    ASSERT_TRUE(r.settleNet([&] { return r.info().list() != nullptr; }));
    EXPECT_TRUE(r.console.contains("checking app update ID"));
    EXPECT_TRUE(r.console.contains("update ID not equal, updating ....."));
    // Three apps with an icon and a screenshot each make 3 x 2 = 6. The empty addresses and the
    // file address are counted as well.
    EXPECT_TRUE(r.console.contains("game list loaded with 6 items to load"));
    EXPECT_TRUE(r.console.contains("loading file " + r.server.url("/icon.png")));
    EXPECT_FALSE(r.info().slides()->view()->isVisible()) << "the list takes the banners' place";

    // Android leaves out the app without a package, and its place stays empty.
    std::vector<engine::ObjectPtr> rows = r.info().list()->content()->children();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->y(), 0);
    // Farm Friends is third in the answer. With the second place left empty it stands two places
    // down, at 400, rather than directly under the first row.
    EXPECT_EQ(rows[1]->y(), 400);
    auto row = std::dynamic_pointer_cast<engine::Group>(rows[0])->children();
    // The cast succeeds only when a picture stands in the icon's place. For a picture that
    // couldn't be had, a plain rectangle stands there, as the checks by type name below show.
    auto icon = std::dynamic_pointer_cast<engine::Picture>(row[1]);
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->placeholder());
    EXPECT_EQ(std::string(row.back()->typeName()), "rect") << "a screenshot that failed is a plain rectangle";
    auto farmRow = std::dynamic_pointer_cast<engine::Group>(rows[1])->children();
    EXPECT_EQ(std::string(farmRow[1]->typeName()), "rect") << "a file:// icon is never fetched";
    EXPECT_EQ(std::string(farmRow.back()->typeName()), "image");
    // A download is filed as its kind, the package and .png. The screenshot that failed leaves no
    // file at all, although the kept entry below still names it.
    EXPECT_TRUE(fs::exists(fs::path(r.folder) / "icon_com.zorvik.apk.SeaSongs.png"));
    EXPECT_FALSE(fs::exists(fs::path(r.folder) / "screenshot_com.zorvik.apk.SeaSongs.png"));

    // All three apps are kept though only two have rows: leaving out an app without a package
    // affects what is shown, not what is stored.
    const nlohmann::json kept = nlohmann::json::parse(r.stored("more_apps"));
    ASSERT_EQ(kept.size(), 3u);
    // The kept form differs from the answer. The pictures are local file names instead of
    // addresses, appID becomes ios and apkID becomes apk.
    EXPECT_EQ(kept[0], (nlohmann::json{{"icon", "icon_com.zorvik.apk.SeaSongs.png"},
                                       {"screenshot", "screenshot_com.zorvik.apk.SeaSongs.png"},
                                       {"title", "Sea Songs"},
                                       {"description", "Songs of the sea"},
                                       {"protocol", "seasongs://"},
                                       {"ios", "555010300"},
                                       {"apk", "com.zorvik.apk.SeaSongs"},
                                       {"dir", 1}}));
    EXPECT_EQ(r.stored("updateID"), "7");

    // A row's icon opens the app's store window; a touch that moves on scrolls instead.
    r.tapOn(*icon);
    EXPECT_EQ(r.calls(), (std::vector<std::string>{"showAppStoreWindow 555010300 com.zorvik.apk.SeaSongs google samsung amazon"}));
    // Empties the record, so the check after the drag sees only what the drag caused.
    r.native.clear();
    const auto c = parentstest::Run::centre(*icon);
    r.stage.touch(engine::TouchPhase::Began, c.x, c.y);
    // The finger moves 30 up and lifts there, still starting from the icon's centre, so only the
    // distance separates this from the tap above.
    r.stage.touch(engine::TouchPhase::Moved, c.x, c.y - 30);
    r.stage.touch(engine::TouchPhase::Ended, c.x, c.y - 30);
    EXPECT_TRUE(r.calls().empty());

    // The second start: the same id, so no list is asked for.
    r.scenes.gotoScene("scene-theme-menu");
    // The scene change has to finish before the scene is entered again, or the second entry
    // wouldn't be a fresh start.
    r.settle();
    r.enter(I::kSceneName);
    ASSERT_TRUE(r.settleNet([&] { return r.console.contains("update ID is equal"); }));
    // The console line alone doesn't prove that no list request follows, so a wrongly sent one
    // gets time to reach the server before the counts are read.
    briefly(r);
    // One id question for each of the two entries, but one list request in all.
    EXPECT_EQ(r.server.requests(kUpdate), 2);
    EXPECT_EQ(r.server.requests(kList), 1);
    // With an equal id the banners stay, even though a list is in the preferences from the first
    // start.
    EXPECT_EQ(r.info().list(), nullptr);
    EXPECT_TRUE(r.info().slides()->view()->isVisible());
}

TEST(InfoScene, AnAnswerThatFailsOrIsMalformedShowsNothingAndKeepsNothing) {
    struct Case {
        const char* what;
        int updateStatus;
        int listStatus;
        std::string list;
        const char* says;  // the console line the end is known by
    };
    // Each case breaks one step. The list cases answer the id properly so that the list is
    // reached. The two id cases offer an empty array, which is a valid list and would be stored if
    // the scene went on past the bad id.
    const Case cases[] = {
        {"the list is not found", 200, 404, "no", "Network error!"},
        {"the list fails", 200, 500, "trouble", "Network error!"},
        {"the list is malformed", 200, 200, "[{\"apkID\":", "malformed JSON"},
        {"the list is an error page", 200, 200, "<html>Not Found</html>", "malformed JSON"},
        {"the list is no array", 200, 200, "{\"apps\":[]}", "the answer is no list"},
        {"the update id is not found", 404, 200, "[]", "update ID network error"},
        {"the update id is a page", 200, 200, "[]", "the update id is not a short line of text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case, since the checks for unwritten keys and for console lines would
        // be spoiled by anything left from the case before.
        InfoRun r;
        // Picks out the last case by its expected line. The 404 case says "update ID" in capitals
        // and so doesn't match; it gets the plain 9 with its failing status.
        const bool pageForId = std::string(c.says).find("update id is not") != std::string::npos;
        r.server.route(kUpdate, c.updateStatus, pageForId ? "<html>\n<body>hi</body>\n</html>" : "9");
        r.server.route(kList, c.listStatus, c.list);
        r.enter(I::kSceneName);
        ASSERT_TRUE(r.settleNet([&] { return r.console.contains(c.says); }));
        // Something shown or stored late, after the console line, would still be caught by the
        // checks below.
        briefly(r);
        EXPECT_EQ(r.info().list(), nullptr);
        EXPECT_TRUE(r.info().slides()->view()->isVisible());
        EXPECT_EQ(r.stored("more_apps"), "(none)");
        // The id must stay unwritten along with the list. A stored id would match at the next
        // start, and the list that failed would not be asked for again.
        EXPECT_EQ(r.stored("updateID"), "(none)");
    }
}

// A list with nothing for this platform is kept, but the banners stay in its place.
TEST(InfoScene, AListWithNoRowToShowLeavesTheBanners) {
    struct Case {
        const char* what;
        std::string list;
        // The number of apps expected in the stored list, not the number of rows.
        std::size_t kept;
    };
    const Case cases[] = {
        {"an empty list", "[]", 0},
        {"only apps without a package", R"([{"apkID":"","appID":"555010301","title":"Only on iOS"}])", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InfoRun r;
        r.server.route(kUpdate, 200, "4");
        r.server.route(kList, 200, c.list);
        r.enter(I::kSceneName);
        // list() stays null here, so the stored id marks the end instead. It is written after the
        // list, which makes it right to read more_apps straight away.
        ASSERT_TRUE(r.settleNet([&] { return r.stored("updateID") == "4"; }));
        EXPECT_EQ(r.info().list(), nullptr);
        EXPECT_TRUE(r.info().slides()->view()->isVisible());
        EXPECT_EQ(nlohmann::json::parse(r.stored("more_apps")).size(), c.kept);
    }
}

TEST(InfoScene, NoServiceAddressMakesNoRequest) {
    InfoRun r(false);
    r.enter(I::kSceneName);
    briefly(r);
    // Connections are counted rather than requests for one address, so contact for whatever
    // purpose would show.
    EXPECT_EQ(r.server.connections(), 0);
    EXPECT_FALSE(r.console.contains("checking app update ID"));
}

TEST(InfoScene, TabsShowTheirPagesAndTheHotSpotsBannersAndHomeButtonAct) {
    InfoRun r(false);
    r.runSettings.makerPageWebLink = "https://social.example.invalid/pindlewick";
    r.enter(I::kSceneName);
    I::Scene& s = r.info();
    ASSERT_EQ(s.pages().size(), 4u);
    EXPECT_EQ(s.tabs()[0].mode, "on");
    EXPECT_EQ(s.tabs()[0].bg->alpha(), 1);
    EXPECT_EQ(s.tabs()[1].mode, "off");
    // A tab that is off keeps an alpha of 0.01, not 0. The tolerance allows for 0.01 having no
    // exact binary form.
    EXPECT_NEAR(s.tabs()[1].bg->alpha(), 0.01, 1e-6);

    // A banner's tap: its store window, in the Android store alone.
    r.tapOn(*named(*r.stage.root(), "scene-info-banner-1"));
    // The two spaces come from an empty first argument: a banner has a package but passes no
    // appID, where the row icon of the list test passes both.
    EXPECT_EQ(r.calls(), (std::vector<std::string>{"showAppStoreWindow  " + I::banners()[0].apk + " google"}));
    r.native.clear();

    struct Case {
        int tab;
        const char* spot;
        std::vector<std::string> calls;
    };
    const std::string mail = "composeMail " + r.runSettings.makerMailAddress + " Hi! ";
    // Two cases share tab 4, so the second one also taps a tab that is already chosen and expects
    // it to stay on. The social spot must try the app link first and the web link after it.
    const std::vector<Case> cases = {
        {2, "scene-info-rate", {"showRatingPopup 555010199 google samsung amazon"}},
        {3, "scene-info-about-mail", {mail}},
        {4, "scene-info-mail", {mail}},
        {4, "scene-info-social", {"openURL " + r.runSettings.makerPageAppLink, "openURL https://social.example.invalid/pindlewick"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spot);
        // Pages and tabs are numbered from 1, while the vectors start at 0, hence the subtraction
        // here and below.
        r.tapOn(*s.tabs()[static_cast<std::size_t>(c.tab - 1)].group);
        EXPECT_EQ(s.currentPage(), c.tab);
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(s.pages()[static_cast<std::size_t>(p - 1)]->isVisible(), p == c.tab);
        EXPECT_EQ(s.tabs()[static_cast<std::size_t>(c.tab - 1)].mode, "on");
        // The mode of the chosen tab alone wouldn't show that the former one was switched off, so
        // those that are on are counted.
        int on = 0;
        for (const auto& t : s.tabs()) on += t.mode == "on";
        EXPECT_EQ(on, 1);
        const auto& spot = *named(*r.stage.root(), c.spot);
        r.slideOn(spot, 10);
        EXPECT_TRUE(r.calls().empty()) << "10 across is no tap";
        // With 10 refused and 9 accepted, the limit lies exactly between them. The calls compared
        // next can only come from this second slide.
        r.slideOn(spot, 9);
        EXPECT_EQ(r.calls(), c.calls);
        r.native.clear();
    }

    // Home: the go-back function goes, and the landing scene slides in from the right.
    ASSERT_EQ(r.backbutton.size(), 1u);
    r.tapOn(*named(*r.stage.root(), "scene-info-home"));
    // The second tap comes before the change has settled. The list of changes below has one entry
    // for coming in and one for leaving, so a repeated change would show.
    r.tapOn(*named(*r.stage.root(), "scene-info-home"));
    r.settle();
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
    EXPECT_EQ(r.backbutton.size(), 0u);
    // The record writes a change as the scene's name, the effect as a number and the time, so the
    // effect is turned into its number here.
    const std::string left = std::to_string(static_cast<int>(engine::SceneEffect::SlideLeft));
    EXPECT_EQ(r.changes, (std::vector<std::string>{"common.scene-info 0 500", "scene-theme-menu " + left + " 400"}));

    // The back key leads the same way.
    r.enter(I::kSceneName);
    r.backbutton.onKey("back", "down");
    r.backbutton.onKey("back", "up");
    r.settle();
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
    EXPECT_EQ(r.backbutton.size(), 0u);
    EXPECT_EQ(r.changes.back(), "scene-theme-menu " + left + " 400");
}

// The scene's go-back function goes with it whichever way it is left, and only its own.
TEST(InfoScene, EveryWayOutLeavesTheStackAsItFoundIt) {
    // A name for the trace and the action that leaves the scene. The action gets the run, so each
    // way starts from a new one.
    struct Way {
        const char* name;
        std::function<void(InfoRun&)> leave;
    };
    const Way ways[] = {
        {"home button", [](InfoRun& r) { r.tapOn(*named(*r.stage.root(), "scene-info-home")); }},
        {"back key",
         [](InfoRun& r) {
             r.backbutton.onKey("back", "down");
             r.backbutton.onKey("back", "up");
         }},
        {"another scene asked for", [](InfoRun& r) { r.scenes.gotoScene("scene-theme-menu"); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        InfoRun r(false);
        int belowBack = 0;
        // Pushed before the scene is entered, so it lies beneath the scene's own function.
        r.backbutton.push([&belowBack] { ++belowBack; });
        r.enter(I::kSceneName);
        ASSERT_EQ(r.backbutton.size(), 2u);
        way.leave(r);
        r.settle();
        EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
        ASSERT_EQ(r.backbutton.size(), 1u);
        // The size alone can't tell which function is left. Running it and finding belowBack at 1
        // proves that the earlier one survived.
        r.backbutton.simulate_back();
        EXPECT_EQ(belowBack, 1);
    }
}

} // namespace
