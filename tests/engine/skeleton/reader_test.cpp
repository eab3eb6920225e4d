/*
 * Feeds texture atlases and skeleton JSON, mostly as inline text, to their parsers and checks both
 * the data and the complaints. Bad input has to give no result and one console line that names the
 * source and the fault. Good data is followed further: the atlas is parsed first, a reader built
 * on it turns JSON into skeleton data, and a Skeleton made from that data yields the corners and
 * texture coordinates of its slots.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton.h"

using namespace engine::skel;

namespace {

const std::string kDir = std::string(PW_SOURCE_DIR) + "/tests/fixtures/skeleton/";

// The atlas behind the faulty skeletons below. A skin that uses "a" finds it here, so its own
// fault is what gets reported, while "zz" fails the lookup itself.
const char* kAtlas =
    "page.png\n"
    "size: 64, 32\n"
    "a\n"
    "  xy: 0, 0\n"
    "  size: 16, 16\n";

struct BadCase {
    const char* label;
    const char* text;
    const char* message;  // part of the console line
};

} // namespace

TEST(AtlasReader, ReadsPagesAndRegions) {
    engine::Console console;
    console.setEcho(false);
    // Lines end in CRLF, and the blank line closes the first page, so "two.png" is read as a new
    // page and not as one more region.
    auto atlas = Atlas::parse(
        "one.png\r\nsize: 64, 32\r\nfilter: Linear,Linear\r\nleft\r\n  rotate: true\r\n  xy: 2, 4\r\n"
        "  size: 10, 20\r\n  orig: 12, 24\r\n  offset: 1, 3\r\n  index: -1\r\n\r\ntwo.png\r\nsize: 8, 8\r\n"
        "dot\r\n  xy: 0, 0\r\n  size: 8, 8\r\n",
        "t.atlas", &console);
    ASSERT_TRUE(atlas) << console.lines().back();
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_EQ(atlas->pages()[1].file, "two.png");
    const AtlasRegion* left = atlas->findRegion("left");
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->rotate);
    EXPECT_EQ(left->page, 0);
    EXPECT_EQ(left->x, 2);
    // The size is the picture's own, before the turn: this region takes up 20 x 10 on the page.
    EXPECT_EQ(left->height, 20);
    EXPECT_EQ(left->origWidth, 12);
    EXPECT_EQ(left->offsetY, 3);
    const AtlasRegion* dot = atlas->findRegion("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->page, 1);
    EXPECT_EQ(dot->origWidth, 8);  // orig defaults to size
    // filter and index are not checked above, but they have to pass without a message.
    EXPECT_TRUE(console.lines().empty());
}

TEST(AtlasReader, MalformedAtlasGivesMessageAndNothing) {
    // Far edges count: 6 + 4 = 10 is past 8. A rotated region swaps its sides first, so 6 x 2
    // needs a height of 6 and fails on a page 4 high, though unturned it would fit. 2147483647
    // fits a 32-bit int but overflows once 4 is added, so the bounds check must cope with it;
    // 99999999999 doesn't fit and is a bad number. For the trim, offset 1 + size 4 = 5 is more
    // than orig 4. Page names must be plain file names: even a subfolder is refused.
    const BadCase cases[] = {
        {"empty", "", "no page"},
        {"page without size", "p.png\na\n  xy: 0, 0\n  size: 4, 4\n", "has no size"},
        {"bad page size", "p.png\nsize: big\n", "bad page size"},
        {"region without xy", "p.png\nsize: 8, 8\na\n  size: 4, 4\n", "has no xy"},
        {"region without size", "p.png\nsize: 8, 8\na\n  xy: 0, 0\n", "has no size"},
        {"zero size", "p.png\nsize: 8, 8\na\n  xy: 0, 0\n  size: 0, 4\n", "empty size"},
        {"outside page", "p.png\nsize: 8, 8\na\n  xy: 6, 0\n  size: 4, 4\n", "outside its page"},
        {"rotated outside", "p.png\nsize: 8, 4\na\n  rotate: true\n  xy: 0, 0\n  size: 6, 2\n", "outside its page"},
        {"huge xy", "p.png\nsize: 8, 8\na\n  xy: 2147483647, 0\n  size: 4, 4\n", "outside its page"},
        {"number overflow", "p.png\nsize: 8, 8\na\n  xy: 99999999999, 0\n  size: 4, 4\n", "bad xy"},
        {"negative", "p.png\nsize: 8, 8\na\n  xy: -1, 0\n  size: 4, 4\n", "outside its page"},
        {"offset past orig", "p.png\nsize: 8, 8\na\n  xy: 0, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 1, 0\n",
         "does not fit"},
        {"twice", "p.png\nsize: 8, 8\na\n  xy: 0, 0\n  size: 4, 4\na\n  xy: 4, 4\n  size: 4, 4\n", "defined twice"},
        {"setting first", "p.png\nsize: 8, 8\n  xy: 0, 0\n", "before any region"},
        {"bad rotate", "p.png\nsize: 8, 8\na\n  rotate: maybe\n  xy: 0, 0\n  size: 4, 4\n", "bad rotate"},
        {"garbage", "\x01\x02\x03\n: :\n", "line"},
        {"page outside folder", "../../secret.png\nsize: 8, 8\n", "not a file of the atlas"},
        {"page in a subfolder", "sub/p.png\nsize: 8, 8\n", "not a file of the atlas"},
    };
    for (const BadCase& c : cases) {
        engine::Console console;
        console.setEcho(false);
        auto atlas = Atlas::parse(c.text, "bad.atlas", &console);
        EXPECT_FALSE(atlas) << c.label;
        // Stops the test when the count is wrong, since the next lines read the first entry. A
        // second line would mean that one fault was reported twice or that parsing went on after
        // it.
        ASSERT_EQ(console.lines().size(), 1u) << c.label;
        EXPECT_NE(console.lines()[0].find("\"bad.atlas\""), std::string::npos) << c.label;
        EXPECT_NE(console.lines()[0].find(c.message), std::string::npos) << c.label << ": " << console.lines()[0];
    }
}

TEST(SkeletonReader, MalformedSkeletonGivesMessageAndNothing) {
    // The texts hold little more than what is needed to reach the fault. A parent must come
    // earlier in the list, and a second bone without one is refused. Key times may not be negative
    // or go backwards, and an animation needs a key after 0 so that its duration isn't zero. 1e300
    // is valid JSON but fits no int, so it has to be refused by range.
    const BadCase cases[] = {
        {"not json", "{\"bones\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "not an object"},
        {"no bones", "{}", "\"bones\" is missing"},
        {"bones not array", "{\"bones\": 3}", "not an array"},
        {"empty bones", "{\"bones\": []}", "is empty"},
        {"bone without name", "{\"bones\": [{}]}", "\"name\" is missing"},
        {"name not string", "{\"bones\": [{\"name\": 5}]}", "not a string"},
        {"x not number", "{\"bones\": [{\"name\": \"r\", \"x\": \"1\"}]}", "not a number"},
        {"unknown parent", "{\"bones\": [{\"name\": \"r\"}, {\"name\": \"b\", \"parent\": \"q\"}]}", "not defined before"},
        {"second root", "{\"bones\": [{\"name\": \"r\"}, {\"name\": \"b\"}]}", "has no parent"},
        {"bone twice", "{\"bones\": [{\"name\": \"r\"}, {\"name\": \"r\", \"parent\": \"r\"}]}", "defined twice"},
        {"slot bone unknown", "{\"bones\": [{\"name\": \"r\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"x\"}]}",
         "is not defined"},
        {"slot attachment not in skin",
         "{\"bones\": [{\"name\": \"r\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"r\", \"attachment\": \"a\"}]}",
         "not in the skin"},
        {"region not in atlas",
         "{\"bones\": [{\"name\": \"r\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"r\"}],"
         " \"skins\": {\"default\": {\"s\": {\"zz\": {\"width\": 1, \"height\": 1}}}}}",
         "not in the atlas"},
        {"zero width",
         "{\"bones\": [{\"name\": \"r\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"r\"}],"
         " \"skins\": {\"default\": {\"s\": {\"a\": {\"width\": 0, \"height\": 1}}}}}",
         "must be above 0"},
        {"mesh attachment",
         "{\"bones\": [{\"name\": \"r\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"r\"}],"
         " \"skins\": {\"default\": {\"s\": {\"a\": {\"type\": \"mesh\", \"width\": 1, \"height\": 1}}}}}",
         "not supported"},
        {"bad colour", "{\"bones\": [{\"name\": \"r\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"r\", \"color\": \"zz\"}]}",
         "RRGGBBAA"},
        {"undeclared event", "{\"bones\": [{\"name\": \"r\"}], \"animations\": {\"a\": {\"events\": [{\"time\": 1, \"name\": \"e\"}]}}}",
         "not declared"},
        {"zero duration",
         "{\"bones\": [{\"name\": \"r\"}], \"animations\": {\"a\": {\"bones\": {\"r\": {\"rotate\": [{\"time\": 0}]}}}}}",
         "no key after time 0"},
        {"keys out of order",
         "{\"bones\": [{\"name\": \"r\"}], \"animations\": {\"a\": {\"bones\": {\"r\": {\"rotate\": [{\"time\": 1}, {\"time\": 0.5}]}}}}}",
         "not in time order"},
        {"negative time",
         "{\"bones\": [{\"name\": \"r\"}], \"animations\": {\"a\": {\"bones\": {\"r\": {\"rotate\": [{\"time\": -1}]}}}}}",
         "negative"},
        {"unknown timeline",
         "{\"bones\": [{\"name\": \"r\"}], \"animations\": {\"a\": {\"bones\": {\"r\": {\"shear\": [{\"time\": 1}]}}}}}",
         "unknown timeline"},
        {"timeline bone unknown", "{\"bones\": [{\"name\": \"r\"}], \"animations\": {\"a\": {\"bones\": {\"q\": {}}}}}",
         "is not defined"},
        {"huge int", "{\"bones\": [{\"name\": \"r\"}], \"events\": {\"e\": {\"int\": 1e300}}}", "out of range"},
        {"key not object", "{\"bones\": [{\"name\": \"r\"}], \"animations\": {\"a\": {\"events\": [7]}}}", "not an object"},
    };
    engine::Console quiet;
    quiet.setEcho(false);
    auto atlas = Atlas::parse(kAtlas, "t.atlas", &quiet);
    ASSERT_TRUE(atlas);
    SkeletonReader reader(std::make_shared<Atlas>(*atlas), nullptr);
    for (const BadCase& c : cases) {
        // A new console for each case, so the count of 1 belongs to that text alone.
        engine::Console console;
        console.setEcho(false);
        SkeletonReader r(std::make_shared<Atlas>(*atlas), &console);
        // A scale other than 1 must not change which fault is reported.
        r.scale = 1.25;
        auto data = r.readText(c.text, "bad.json");
        EXPECT_EQ(data, nullptr) << c.label;
        ASSERT_EQ(console.lines().size(), 1u) << c.label;
        EXPECT_NE(console.lines()[0].find("\"bad.json\""), std::string::npos) << c.label;
        EXPECT_NE(console.lines()[0].find(c.message), std::string::npos) << c.label << ": " << console.lines()[0];
    }
}

TEST(SkeletonReader, MissingFilesGiveMessageAndNothing) {
    engine::Console console;
    console.setEcho(false);
    EXPECT_FALSE(Atlas::load(kDir + "absent.atlas", &console));
    // No atlas is given: the missing file has to be reported without one.
    SkeletonReader reader(nullptr, &console);
    EXPECT_EQ(reader.readFile(kDir + "absent.json"), nullptr);
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_NE(console.lines()[0].find("absent.atlas"), std::string::npos);
    EXPECT_NE(console.lines()[1].find("absent.json"), std::string::npos);
}

TEST(SkeletonReader, AFolderInTheFilesPlaceIsUnreadableNotMalformed) {
    engine::Console console;
    console.setEcho(false);
    // kDir is a folder. On some systems it opens like a file and fails only on reading, so the
    // loader has to notice the failed read and not go on with empty text, which would be reported
    // as malformed.
    EXPECT_FALSE(Atlas::load(kDir, &console));
    SkeletonReader reader(nullptr, &console);
    EXPECT_EQ(reader.readFile(kDir), nullptr);
    ASSERT_EQ(console.lines().size(), 2u);
    for (const auto& line : console.lines()) EXPECT_NE(line.find("could not be read"), std::string::npos) << line;
}

TEST(SkeletonReader, ScaleMultipliesLengthsNotAnglesAndQuadsFollowBones) {
    engine::Console console;
    console.setEcho(false);
    auto atlas = Atlas::load(kDir + "mini.atlas", &console);
    ASSERT_TRUE(atlas);
    SkeletonReader reader(std::make_shared<Atlas>(*atlas), &console);
    reader.scale = 2;
    auto data = reader.readFile(kDir + "mini.json");
    ASSERT_TRUE(data) << console.lines().back();
    // Unscaled, the same fixture puts the hip at 10 and ends the head's move at 8, so a scale of 2
    // gives 20 here and 16 in the translate key below.
    EXPECT_DOUBLE_EQ(data->bones[1].y, 20);
    EXPECT_DOUBLE_EQ(data->bones[1].length, 10);
    EXPECT_DOUBLE_EQ(data->slots[1].color.a, 128 / 255.0f);
    const Animation* wave = data->findAnimation("wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_DOUBLE_EQ(wave->duration, 1);
    EXPECT_DOUBLE_EQ(wave->bones[0].rotate[1].value, 90);     // angles unscaled
    EXPECT_DOUBLE_EQ(wave->bones[0].translate[2].x, 16);      // positions scaled
    EXPECT_EQ(wave->events[2].stringValue, "right");          // a key's own string wins
    EXPECT_EQ(wave->events[1].stringValue, "left");           // else the declared one

    // The quad is read straight after construction, with no update call, so the constructor must
    // leave the setup pose ready to use.
    Skeleton sk(data);
    RegionQuad q;
    ASSERT_TRUE(sk.quad(0, q));  // body: 16 x 32 around the hip at (0, 20)
    // Corner 0 is the top-left and corner 2 the bottom-right, with y growing upwards: 20 + 16 = 36
    // and 20 - 16 = 4.
    EXPECT_DOUBLE_EQ(q.corners[0].x, -8);
    EXPECT_DOUBLE_EQ(q.corners[0].y, 36);
    EXPECT_DOUBLE_EQ(q.corners[2].x, 8);
    EXPECT_DOUBLE_EQ(q.corners[2].y, 4);
    // The region's top-left pixel lands on the quad's top-left corner.
    EXPECT_DOUBLE_EQ(q.uvs[0].x, 0);
    EXPECT_DOUBLE_EQ(q.uvs[0].y, 0);
    EXPECT_DOUBLE_EQ(q.uvs[2].x, 0.5);
    EXPECT_DOUBLE_EQ(q.uvs[2].y, 1);
}

TEST(SkeletonReader, TrimmedAndRotatedRegionsMapTheirPixels) {
    engine::Console console;
    console.setEcho(false);
    auto atlas = Atlas::parse(
        "p.png\nsize: 40, 20\n"
        "trim\n  xy: 0, 0\n  size: 10, 10\n  orig: 20, 20\n  offset: 5, 0\n"
        "turn\n  rotate: true\n  xy: 20, 0\n  size: 20, 10\n",
        "t.atlas", &console);
    ASSERT_TRUE(atlas) << console.lines().back();
    SkeletonReader reader(std::make_shared<Atlas>(*atlas), &console);
    auto data = reader.readText(
        R"({"bones": [{"name": "r"}], "slots": [{"name": "a", "bone": "r", "attachment": "trim"},
            {"name": "b", "bone": "r", "attachment": "turn"}],
            "skins": {"default": {"a": {"trim": {"width": 40, "height": 40}}, "b": {"turn": {"width": 20, "height": 10}}}}})",
        "t.json");
    ASSERT_TRUE(data) << console.lines().back();
    Skeleton sk(data);
    RegionQuad q;
    // The attachment is centred on the bone and spans -20 to 20, at 2 units a pixel. The offset
    // counts from the bottom-left, so the left edge is -20 + 5 * 2 = -10 and the bottom is -20;
    // the 10 packed pixels add 20 both ways, giving 10 on the right and 0 at the top.
    ASSERT_TRUE(sk.quad(0, q));
    // The 20 x 20 original spans 40 x 40; the packed 10 x 10 sits 5 in from the left, on the bottom.
    EXPECT_DOUBLE_EQ(q.corners[0].x, -10);
    EXPECT_DOUBLE_EQ(q.corners[0].y, 0);
    EXPECT_DOUBLE_EQ(q.corners[2].x, 10);
    EXPECT_DOUBLE_EQ(q.corners[2].y, -20);
    // The cell runs from x 20 to 30 and y 0 to 20 on the 40 x 20 page. The picture's top edge runs
    // down the cell's right side, so corner 1, the top-right, is at (30, 20), or (0.75, 1), and
    // corner 3, the bottom-left, is at (20, 0), or (0.5, 0).
    ASSERT_TRUE(sk.quad(1, q));
    // Stored turned clockwise in a 10 x 20 cell: the picture's top-left is the cell's top-right.
    EXPECT_DOUBLE_EQ(q.uvs[0].x, 30 / 40.0);
    EXPECT_DOUBLE_EQ(q.uvs[0].y, 0);
    EXPECT_DOUBLE_EQ(q.uvs[1].x, 30 / 40.0);
    EXPECT_DOUBLE_EQ(q.uvs[1].y, 1);
    EXPECT_DOUBLE_EQ(q.uvs[3].x, 0.5);
    EXPECT_DOUBLE_EQ(q.uvs[3].y, 0);
}
