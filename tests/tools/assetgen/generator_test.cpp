// The generator itself: repeatable bytes, nothing redone on a second run, a clear stop without
// the emoji package, and the outline tracer and dot picker on small shapes.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include <unistd.h>

#include "tests/tools/assetgen/tree_fixture.h"
#include "tools/assetgen/lib/art.h"
#include "tools/assetgen/lib/audio.h"
#include "tools/assetgen/lib/figures.h"
#include "tools/assetgen/lib/outline.h"
#include "tools/assetgen/lib/pictures.h"

namespace {

namespace fs = std::filesystem;

// Drawing labels loads fonts through fontconfig; release its caches so leak checks stay clean.
class FontCaches : public ::testing::Environment {
public:
    // Cairo lets go first: its static data can still hold fontconfig objects, and FcFini must come
    // after the last user of them.
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};
// GoogleTest takes ownership of the environment and deletes it, so nothing here does. The constant
// exists only to make the registration run before main starts the tests.
const auto* const kFontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);

// The code stays -1 when the command could not be started, so a check for exit code 0 fails
// instead of passing on an empty result.
struct Result {
    int code = -1;
    std::string out;
};

// Runs the generator through the shell and waits for it to end. Standard error is folded into the
// output, so tests can look for error messages and counts in the same string. The arguments are
// pasted in as they are and must arrive already quoted.
Result runGenerator(const std::string& args) {
    Result r;
    std::string cmd = std::string("'") + ASSETGEN_EXE + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // A line longer than 511 characters comes in several pieces, and appending them puts it
    // together again.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    // pclose gives a wait status, not the exit code itself: on Linux an exit with 1 arrives as
    // 256, and WEXITSTATUS turns it back into 1.
    r.code = WEXITSTATUS(pclose(p));
    return r;
}

// Each value stands in single quotes so that spaces in a path survive the shell, which also means
// that no value may contain a single quote. The last parameter lets a test point the generator at
// another emoji folder.
std::string subsetArgs(const fs::path& dir, const std::string& only, const std::string& twemoji = ASSETGEN_TWEMOJI) {
    return "--out '" + (dir / "assets").string() + "' --photos '" + (dir / "photos").string() + "' --data '" +
           ASSETGEN_DATA + "' --twemoji '" + twemoji + "' --only '" + only + "' --jobs 4";
}

// Maps each file's path, relative to the root, to its bytes. Relative paths make trees under
// different roots comparable, and a missing, extra or changed file makes two snapshots unequal.
// The root must exist, because the directory iterator throws otherwise. The stamps file is left
// out, so it has no say in the comparison.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().filename() != ".assetgen-stamps")
            files[fs::relative(e.path(), root).string()] = tree::read(e.path());
    return files;
}

// Gives each test an empty place of its own, named after the process and the test, so tests
// running at the same time never write into each other's output.
class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        // Other checkouts on the machine run these tests too: the folder is this run's own.
        dir = fs::temp_directory_path() / ("assetgen-test-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are used again, so a run that was killed may have left a folder of the
        // same name. Old output in it would make a first run look up to date.
        fs::remove_all(dir);
    }
    // GoogleTest calls this after a failed ASSERT too, so the folder does not outlive the test.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Three runs per subset: the first into folder a has to make something, the second into a has to
// make nothing and leave the bytes alone, and the third into an empty folder b has to arrive at
// the same bytes.
TEST_F(Generator, SecondRunRedoesNothingAndAFreshRunGivesTheSameBytes) {
    // An animal (picture, layouts, map picture), a spoken word and a sheet: each kind of recipe.
    for (const char* only : {"animal/Goat", "Assets/Sound/Speech/Numbers/English/7.mp3", "Assets/Images/Fx/", "mascot"}) {
        SCOPED_TRACE(only);
        // The subsets share the folder, so it is emptied to give each a true first run and a
        // snapshot of its own files only.
        fs::remove_all(dir);
        Result first = runGenerator(subsetArgs(dir / "a", only));
        ASSERT_EQ(first.code, 0) << first.out;
        // The space before the 0 matters: without it "10 made" would match as well.
        EXPECT_EQ(first.out.find(" 0 made"), std::string::npos) << first.out;
        auto before = snapshot(dir / "a");
        Result second = runGenerator(subsetArgs(dir / "a", only));
        ASSERT_EQ(second.code, 0) << second.out;
        EXPECT_NE(second.out.find(" 0 made"), std::string::npos) << second.out;
        // The snapshot covers both the assets and the photos folder, so a file touched in either
        // would show.
        EXPECT_EQ(snapshot(dir / "a"), before);
        ASSERT_EQ(runGenerator(subsetArgs(dir / "b", only)).code, 0);
        EXPECT_EQ(snapshot(dir / "b"), before) << "two runs gave different bytes";
    }
}

TEST_F(Generator, SpeechIsTheSameOnEveryRun) {
    // Every language's numbers, where a voice is most likely to vary.
    for (const char* lang : {"English", "French", "German", "Spanish", "Russian", "Japanese", "Arabic", "Hindi", "Thai",
                             "Bengali"}) {
        // Both trees gather the files of all ten languages, and the comparison is made once, after
        // the loop.
        std::string only = std::string("Assets/Sound/Speech/Numbers/") + lang + "/";
        ASSERT_EQ(runGenerator(subsetArgs(dir / "a", only)).code, 0);
        ASSERT_EQ(runGenerator(subsetArgs(dir / "b", only)).code, 0);
    }
    auto a = snapshot(dir / "a/assets"), b = snapshot(dir / "b/assets");
    // Ten languages with at least 20 files each. Without this floor, two nearly empty trees would
    // agree and the test would pass on nothing.
    ASSERT_GE(a.size(), 10u * 20);
    // The count is asked first because at() throws for a missing path. Comparing inside
    // EXPECT_TRUE reports the path instead of printing whole sound files.
    for (const auto& [path, bytes] : a) EXPECT_TRUE(b.count(path) && b.at(path) == bytes) << path << " differs";
}

// Runs on the shared tree of the build instead of this test's folder, and without a subset, so
// every recipe is looked at. If there were work to do, the run would write into files that other
// tests read.
TEST_F(Generator, TheBuildsOwnTreeIsCompleteAndUpToDate) {
    // The build made the whole tree; running again over it must find nothing to do.
    Result r = runGenerator("--out '" + tree::assets().string() + "' --photos '" + tree::photos().string() +
                            "' --data '" + ASSETGEN_DATA + "' --twemoji '" + ASSETGEN_TWEMOJI + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 made"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" 0 failed"), std::string::npos) << r.out;
}

// Removes one product of an animal that has several. Exactly one file may be made again, so the
// others must be recognised as still good, and the new file must equal the old one.
TEST_F(Generator, ADeletedFileIsMadeAgain) {
    ASSERT_EQ(runGenerator(subsetArgs(dir, "animal/Cat")).code, 0);
    fs::path layout = dir / "assets/Assets/Images/Farm/Puzzles/Cat/layout_low.xml";
    // The bytes have to be read before the removal, as they are the only copy to compare with.
    std::string was = tree::read(layout);
    fs::remove(layout);
    Result again = runGenerator(subsetArgs(dir, "animal/Cat"));
    EXPECT_NE(again.out.find(" 1 made"), std::string::npos) << again.out;
    EXPECT_EQ(tree::read(layout), was);
}

TEST_F(Generator, AMissingEmojiPackageStopsWithAClearMessage) {
    // SetUp has just cleared the folder, so this path inside it cannot exist.
    Result r = runGenerator(subsetArgs(dir, "animal/Cow", (dir / "no-such-folder").string()));
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("Twemoji"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("install-deps.sh"), std::string::npos) << r.out;
}

// The callback only lays out a path, and the single fill here paints all of it at once. Several
// subpaths therefore combine under cairo's default winding rule, which the ring case needs for its
// hole.
assetgen::Image shapeImage(int w, int h, void (*draw)(cairo_t*)) {
    assetgen::Image img(w, h);
    cairo_set_source_rgb(img.cr(), 0, 0, 0);
    draw(img.cr());
    cairo_fill(img.cr());
    return img;
}

TEST(Outline, FollowsTheLargestShapeRoundItsEdge) {
    struct Case {
        const char* what;
        void (*draw)(cairo_t*);
        double cx, cy, minR, maxR;  // every outline point lies between these distances from (cx, cy)
    };
    const Case cases[] = {
        {"disc", [](cairo_t* c) { cairo_arc(c, 200, 200, 150, 0, 2 * M_PI); }, 200, 200, 140, 156},
        {"disc beside a speck",
         [](cairo_t* c) {
             // Every point of the speck is at least 266 from (220, 200), far beyond the limit of
             // 126, so tracing the speck instead of the disc fails.
             cairo_arc(c, 220, 200, 120, 0, 2 * M_PI);
             cairo_new_sub_path(c);
             cairo_rectangle(c, 10, 10, 12, 12);
         },
         220, 200, 110, 126},
        {"ring: only the outer edge",
         [](cairo_t* c) {
             cairo_arc(c, 200, 200, 150, 0, 2 * M_PI);
             // Without a new subpath cairo would join the end of the outer circle to the start of
             // the inner one with a line.
             cairo_new_sub_path(c);
             // The inner circle runs the other way, so the windings cancel to 0 inside it and the
             // fill leaves a hole. Its radius of 90 is below the minimum of 140, so a tracer that
             // followed it would be caught.
             cairo_arc_negative(c, 200, 200, 90, 2 * M_PI, 0);
         },
         200, 200, 140, 156},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto img = shapeImage(400, 400, k.draw);
        auto o = assetgen::traceOutline(img);
        // An empty outline would pass the distance loop without a single check.
        ASSERT_GT(o.size(), 50u);
        for (const auto& p : o) {
            double r = std::hypot(p.x - k.cx, p.y - k.cy);
            ASSERT_GE(r, k.minR);
            ASSERT_LE(r, k.maxR);
        }
        // Clockwise on screen (y down): the signed area is positive.
        double area = 0;
        // The shoelace sum is twice the area, but only its sign counts. For (0,0), (1,0), (1,1),
        // which turns clockwise with y down, it is 0 + 1 + 0 = 1. The modulo joins the last point
        // to the first.
        for (std::size_t i = 0; i < o.size(); ++i) {
            const auto& a = o[i];
            const auto& b = o[(i + 1) % o.size()];
            area += a.x * b.y - b.x * a.y;
        }
        EXPECT_GT(area, 0);
    }
}

TEST(Outline, DotsKeepTheirSpacingAndComeInDrawingOrder) {
    // The rectangle spans 10 to 450 and 10 to 290, so its centre is (230, 150), the point the
    // angles below are measured from.
    auto img = shapeImage(460, 300, [](cairo_t* c) { cairo_rectangle(c, 10, 10, 440, 280); });
    auto o = assetgen::traceOutline(img);
    for (int wanted : {4, 8, 14, 20, 40}) {
        SCOPED_TRACE(wanted);
        auto dots = assetgen::pickDots(o, wanted);
        EXPECT_TRUE(assetgen::spacingFaults(dots).empty());
        EXPECT_LE(static_cast<int>(dots.size()), wanted);
        // Spacing may cost some dots, so fewer than wanted are accepted: at least 2 for 4, 6 for
        // 8, and 8 from 14 upwards.
        EXPECT_GE(dots.size(), std::min<std::size_t>(wanted, 10) - 2);
        // Going round: the angle about the centre only ever turns one way.
        double turned = 0;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const auto& a = dots[i];
            const auto& b = dots[(i + 1) % dots.size()];
            // The raw difference jumps where atan2 wraps. Going from 3.0 to -3.0 gives -6.0, which
            // the loops below bring back to about 0.28, the short way round.
            double d = std::atan2(b.y - 150, b.x - 230) - std::atan2(a.y - 150, a.x - 230);
            while (d <= -M_PI) d += 2 * M_PI;
            while (d > M_PI) d -= 2 * M_PI;
            EXPECT_GT(d, 0);
            turned += d;
        }
        // Exactly one full turn: dots that went round twice would also turn one way throughout,
        // but add up to twice this.
        EXPECT_NEAR(turned, 2 * M_PI, 1e-6);
    }
}

TEST(Outline, SpacingFaultsNameTheOffendingDots) {
    using P = assetgen::Pt;
    // Each case pairs dots with the number of faults expected. In the second, the first two dots
    // are 40 apart along the longer axis and 50 in a straight line, which counts twice. In the
    // third, dots 1 and 3 are about 46 apart but not neighbours, which counts once. A lone dot is
    // a fault in itself.
    const std::vector<std::pair<std::vector<P>, std::size_t>> cases = {
        {{{0, 0}, {100, 0}, {100, 100}}, 0},
        {{{0, 0}, {40, 30}, {200, 0}}, 2},          // joined pair too close, and overlapping
        {{{0, 0}, {100, 0}, {10, 45}, {200, 200}}, 1},  // 1 and 3 overlap without being joined
        {{{0, 0}}, 1},
    };
    for (const auto& [dots, faults] : cases) EXPECT_EQ(assetgen::spacingFaults(dots).size(), faults);
}

TEST(Art, FallsBackToTheEmojiFontThenToADrawnShape) {
    assetgen::ArtSources src;
    src.twemojiDir = "/nonexistent";
    auto lion = assetgen::renderArt(src, "1f981", "Lion", 300, 300);
    // The font depends on the machine, so the emoji step is checked only where its file is
    // present.
    if (fs::exists(src.notoEmojiFont)) {
        EXPECT_EQ(lion.source, assetgen::ArtSource::NotoEmoji);
        EXPECT_GT(lion.image.width(), 250);
    }
    // A kind with no figure of its own still gets a body.
    for (const char* art : {"shape:starfish", "shape:dragon"}) {
        SCOPED_TRACE(art);
        auto drawn = assetgen::renderArt(src, art, "Starfish", 300, 300);
        EXPECT_EQ(drawn.source, assetgen::ArtSource::Drawn);
        // Asserted before any pixel is read, since the alpha checks need a real image.
        ASSERT_TRUE(drawn.image.valid());
        EXPECT_GT(drawn.image.alphaAt(drawn.image.width() / 2, drawn.image.height() / 2), 200u);
        EXPECT_EQ(drawn.image.alphaAt(0, 0), 0u) << "the background must stay transparent";
    }
}

// The animals the emoji sets lack are figures in their own colours, filling the box an emoji
// would, with one outline to trace their dots from.
TEST(Art, AnimalsWithoutEmojiAreDrawnFiguresFillingTheBox) {
    // Both emoji sources point at paths meant not to exist, which leaves the drawn figures as the
    // only way to a picture.
    assetgen::ArtSources src;
    src.twemojiDir = "/nonexistent";
    src.notoEmojiFont = "/nonexistent.ttf";
    for (const char* kind : {"ostrich", "seahorse", "starfish", "stingray", "urchin", "woodpecker", "cheetah"}) {
        SCOPED_TRACE(kind);
        // A kind without a figure still gets a body, so a picture alone would not prove that this
        // animal has its own.
        ASSERT_TRUE(assetgen::hasFigure(kind));
        auto art = assetgen::renderArt(src, std::string("shape:") + kind, "(unused)", 470, 470);
        ASSERT_TRUE(art.image.valid());
        const auto& img = art.image;
        EXPECT_NEAR(std::max(img.width(), img.height()), 470, 2);
        EXPECT_LE(std::min(img.width(), img.height()), 472);
        // Several colours, as an emoji has, not one block of grey.
        std::map<unsigned, int> colours;
        const unsigned char* px = img.data();
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) {
                // Rows are addressed by the stride, as a row may take more bytes than its pixels
                // need.
                const unsigned char* p = px + y * img.stride() + x * 4;
                // The top three bits of each channel form a bucket, so close shades count as one
                // colour: 200, 100, 30 gives 6 + 3 * 8 + 0 = 30. Pixels that are not fully opaque
                // are skipped, which keeps soft edges from adding colours.
                if (p[3] == 255) ++colours[(p[0] >> 5) | ((p[1] >> 5) << 3) | ((p[2] >> 5) << 6)];
            }
        int strong = 0;
        // With every third pixel sampled both ways, more than 200 samples stand for roughly 1800
        // pixels, so small details do not count as a colour.
        for (auto [c, n] : colours) strong += n > 200;
        EXPECT_GE(strong, 3);
        auto outline = assetgen::traceOutline(img);
        ASSERT_GT(outline.size(), 100u);
        EXPECT_TRUE(assetgen::spacingFaults(assetgen::pickDots(outline, 14)).empty());
    }
}

// Scenery has no way to words: whatever text a recipe carries, a scenery picture comes out the same.
TEST(Pictures, SceneryDrawsNoWords) {
    using assetgen::Scenery;
    using assetgen::Style;
    // Compares finished PNG bytes, so a difference of one pixel is enough to tell two recipes
    // apart.
    auto bytes = [](assetgen::PictureRecipe r) { return assetgen::encodePng(assetgen::drawPicture(r)); };
    const std::vector<Scenery> kinds = {Scenery::Hills, Scenery::LowHills, Scenery::FarmFields, Scenery::FarmMeadow,
                                        Scenery::MillRidge, Scenery::Island, Scenery::Waves, Scenery::Rock,
                                        Scenery::Iceberg, Scenery::SeaFloor, Scenery::Deep, Scenery::Leaves,
                                        Scenery::BigTree, Scenery::SmallTrees, Scenery::Hanging, Scenery::Canopy,
                                        Scenery::Savanna, Scenery::Meadow};
    for (Style style : {Style::Landscape, Style::Scene})
        for (Scenery kind : kinds) {
            SCOPED_TRACE(std::to_string(static_cast<int>(style)) + " " + std::to_string(static_cast<int>(kind)));
            // Only the fourth field differs between the two recipes, so any difference in the
            // bytes can come from nothing but the words.
            EXPECT_EQ(bytes({style, 240, 180, "yellow", "Assets/Images/Farm/x.png", kind}),
                      bytes({style, 240, 180, "", "Assets/Images/Farm/x.png", kind}));
        }
    for (Style style : {Style::Sky, Style::Cloud, Style::Glow, Style::MillTower, Style::MillSails})
        EXPECT_EQ(bytes({style, 120, 90, "Farm", "seed"}), bytes({style, 120, 90, "", "seed"}));
    // The same comparison sees the words of a picture that carries them.
    for (Style style : {Style::Panel, Style::Poster, Style::NoNetwork})
        EXPECT_NE(bytes({style, 240, 180, "Farm", "seed"}), bytes({style, 240, 180, "", "seed"}));
}

TEST(Audio, SoundsDifferByNameAndSurviveAWavRoundTrip) {
    auto a = assetgen::synthesize("Assets/Sound/cheer.mp3", assetgen::SoundStyle::Effect);
    auto b = assetgen::synthesize("Assets/Sound/smile.mp3", assetgen::SoundStyle::Effect);
    EXPECT_GT(a.seconds(), 0.05);
    EXPECT_NE(a.samples, b.samples);
    // The same name must give the same samples again, or the inequality above could be mere chance
    // variation.
    EXPECT_EQ(assetgen::synthesize("Assets/Sound/cheer.mp3", assetgen::SoundStyle::Effect).samples, a.samples);
    auto back = assetgen::decodeWav(assetgen::encodeWav(a));
    ASSERT_EQ(back.samples.size(), a.samples.size());
    EXPECT_EQ(back.rate, a.rate);
    // Every 97th sample is enough to find a shift or a wrong scale, and the tolerance leaves room
    // for rounding in the encoded samples. The equal lengths asserted above keep the index in
    // range.
    for (std::size_t i = 0; i < a.samples.size(); i += 97) EXPECT_NEAR(back.samples[i], a.samples[i], 1e-3);
    // Input that is no proper WAV yields an empty sound and must not throw.
    EXPECT_TRUE(assetgen::decodeWav("RIFF....WAVEjunk").samples.empty());
    EXPECT_TRUE(assetgen::decodeWav("").samples.empty());
}

} // namespace
