/*
 * Checks that named rectangles of one packed picture come out as display objects with the right
 * size, place and texture coordinates. A small table of rectangles is joined with a blank texture
 * into a sheet, a picture is made from it by name or index, and drawOf draws it on a recording
 * canvas so its corners can be read back. Further tests cover failed lookups, the choice of a
 * double-size file by scale, and what keeps the texture alive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/display/canvas.h"
#include "engine/render/video.h"
#include "engine/sheet/image_sheet.h"

using namespace engine;

namespace {

// A few frames of the quiz and effects sheets, with their real trims.
FrameTable quizTable() {
    // After the name come the packed x, y, width and height, then the trim's left and top offset
    // and the untrimmed size. A frame that leaves the last four out counts as untrimmed:
    // bar-progress shows at its packed 585 x 20.
    return FrameTable::make(1007, 591, {
                                           {"answer-node", 443, 220, 206, 197, 2, 1, 208, 199},
                                           {"bar-progress", 2, 448, 585, 20},
                                           {"target-node", 661, 2, 204, 195, 2, 2, 208, 199},
                                           {"particle-star", 927, 107, 60, 60, 0, 0, 60, 60},
                                       });
}

TexturePtr blank(int w, int h, double ratio = 1) { return std::make_shared<Texture>(Image(w, h), "Sheet.png", ratio); }

// The one quad a picture draws, as pixel corners and texture coordinates.
struct Drawn {
    Vertex tl, br;
    int calls = 0;
};
// The corner with the smallest x + y is taken as the top-left and the one with the largest as the
// bottom-right, which holds for an upright rectangle: target-node's sums are 4, 208, 199 and 403.
// An object that draws nothing returns before any vertex is read.
Drawn drawOf(const DisplayObject& obj) {
    NullCanvas canvas(4000, 4000);
    obj.draw(DrawContext{canvas, Affine{}, 1, 1});
    Drawn d;
    d.calls = canvas.drawCalls;
    if (canvas.calls.empty()) return d;
    const auto& v = canvas.calls[0].vertices;
    d.tl = v[0];
    d.br = v[0];
    for (const Vertex& x : v) {
        if (x.x + x.y < d.tl.x + d.tl.y) d.tl = x;
        if (x.x + x.y > d.br.x + d.br.y) d.br = x;
    }
    return d;
}

// Owns a folder on disk for one test. Its name includes the running test's name, so it has to be
// made while a test is running.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("pw-sheet-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path / "Assets");
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

// Frame indices start at 1. With four frames, 0 and 5 lie just outside the range and give null.
TEST(ImageSheet, FrameIndexByName) {
    FrameTable t = quizTable();
    EXPECT_EQ(t.getFrameIndex("answer-node"), 1);
    EXPECT_EQ(t.getFrameIndex("target-node"), 3);
    EXPECT_EQ(t.getFrameIndex("no-such"), std::nullopt);
    EXPECT_EQ(t.frame(0), nullptr);
    EXPECT_EQ(t.frame(5), nullptr);
}

TEST(ImageSheet, FramesAreCutAtTheirRectanglesAndTrimmedOnesKeepTheirSize) {
    struct Case {
        const char* name;
        int pixelScale;  // picture pixels per content unit: 1 normal, 2 "-hd"
        double w, h;     // on-screen size
        double left, top, right, bottom;  // packed pixels in the picture's box (anchor top-left)
    };
    // The far edges are offset plus packed size, not the full size: target-node ends at 2 + 204 =
    // 206 and 2 + 195 = 197 inside its 208 x 199 box.
    const Case cases[] = {
        {"answer-node", 1, 208, 199, 2, 1, 208, 198},
        {"target-node", 1, 208, 199, 2, 2, 206, 197},
        {"bar-progress", 1, 585, 20, 0, 0, 585, 20},
        {"particle-star", 1, 60, 60, 0, 0, 60, 60},
        {"target-node", 2, 208, 199, 2, 2, 206, 197},  // the same table on a double-size picture
    };
    for (const Case& c : cases) {
        // On the double-size round the picture is 2014 x 1182 with ratio 2 while the table stays
        // at 1007 x 591, so the expected size and corners don't change.
        auto sheet = std::make_shared<ImageSheet>(blank(1007 * c.pixelScale, 591 * c.pixelScale, c.pixelScale),
                                                  quizTable(), "Sheet.png");
        Console console;
        console.setEcho(false);
        auto pic = newSheetImage(nullptr, sheet, c.name, &console);
        pic->setAnchor(0, 0);
        SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(c.pixelScale));
        EXPECT_DOUBLE_EQ(pic->width(), c.w);
        EXPECT_DOUBLE_EQ(pic->height(), c.h);
        Drawn d = drawOf(*pic);
        ASSERT_EQ(d.calls, 1);
        EXPECT_NEAR(d.tl.x, c.left, 1e-3);
        EXPECT_NEAR(d.tl.y, c.top, 1e-3);
        EXPECT_NEAR(d.br.x, c.right, 1e-3);
        EXPECT_NEAR(d.br.y, c.bottom, 1e-3);
        const FrameTable::Frame* f = sheet->table().frame(*sheet->frameIndex(c.name));
        // Texture coordinates are fractions of the whole picture, so multiplying by the table's
        // 1007 and 591 gives the packed rectangle back at either pixel size.
        EXPECT_NEAR(d.tl.u * 1007, f->x, 1e-2);
        EXPECT_NEAR(d.tl.v * 591, f->y, 1e-2);
        EXPECT_NEAR(d.br.u * 1007, f->x + f->width, 1e-2);
        EXPECT_NEAR(d.br.v * 591, f->y + f->height, 1e-2);
        EXPECT_TRUE(console.lines().empty());
    }
}

TEST(ImageSheet, StretchedTrimmedFrameScalesItsOffset) {
    auto sheet = std::make_shared<ImageSheet>(blank(1007, 591), quizTable(), "Sheet.png");
    auto pic = newSheetImageRect(nullptr, sheet, 3, 416, 398, nullptr);  // target-node at double size
    pic->setAnchor(0, 0);
    Drawn d = drawOf(*pic);
    // 416 / 208 and 398 / 199 both give 2, so the trim offset 2 becomes 4 and the far corner (206,
    // 197) becomes (412, 394).
    EXPECT_NEAR(d.tl.x, 4, 1e-3);
    EXPECT_NEAR(d.br.x, 412, 1e-3);
    EXPECT_NEAR(d.br.y, 394, 1e-3);
}

TEST(ImageSheet, UnknownFrameGivesMessageAndEmptyPicture) {
    auto sheet = std::make_shared<ImageSheet>(blank(1007, 591), quizTable(), "Assets/Images/Games/Education/Education.png");
    Console console;
    console.setEcho(false);
    auto byName = newSheetImage(nullptr, sheet, "uacc1", &console);
    auto byIndex = newSheetImage(nullptr, sheet, 99, &console);
    auto noSheet = newSheetImage(nullptr, nullptr, 1, &console);
    // A failed lookup by name, by index or on a null sheet still hands back an object: frame 0, no
    // width and no draw calls.
    for (auto* p : {byName.get(), byIndex.get(), noSheet.get()}) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->sheetFrame(), 0);
        EXPECT_EQ(p->width(), 0);
        EXPECT_EQ(drawOf(*p).calls, 0);
    }
    ASSERT_EQ(console.lines().size(), 3u);
    EXPECT_NE(console.lines()[0].find("no frame \"uacc1\""), std::string::npos);
    EXPECT_NE(console.lines()[0].find("Education.png"), std::string::npos);
}

TEST(ImageSheet, HdPictureChosenFromScaleOneAndAHalf) {
    TempDir dir;
    std::string err;
    ASSERT_TRUE(writePng(Image(20, 10), (dir.path / "Assets/S.png").string(), err)) << err;
    ASSERT_TRUE(writePng(Image(40, 20), (dir.path / "Assets/S-hd.png").string(), err)) << err;
    ASSERT_TRUE(writePng(Image(20, 10), (dir.path / "Assets/Only.png").string(), err)) << err;
    // The table is in base units, so "right" starts at 10 / 20 = 0.5 of the width in the 20 pixel
    // and the 40 pixel picture alike.
    FrameTable table = FrameTable::make(20, 10, {{"left", 0, 0, 10, 10}, {"right", 10, 0, 10, 10}});
    struct Case {
        double scale;
        const char* path;
        int pixelWidth;
    };
    // 1.49 and 1.5 pin the switch to the -hd file from both sides. Only.png has no such partner,
    // so it stays at 20 pixels even at scale 2, without a message.
    const Case cases[] = {{1.0, "Assets/S.png", 20}, {1.49, "Assets/S.png", 20}, {1.5, "Assets/S.png", 40},
                          {2.0, "Assets/S.png", 40}, {2.0, "Assets/Only.png", 20}};
    for (const Case& c : cases) {
        Console console;
        console.setEcho(false);
        TextureCache cache(dir.path.string(), &console, c.scale);
        auto sheet = ImageSheet::load(cache, c.path, table);
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.scale));
        EXPECT_EQ(sheet->texture()->pixelWidth(), c.pixelWidth);
        auto pic = newSheetImage(nullptr, sheet, "right", &console);
        EXPECT_DOUBLE_EQ(pic->width(), 10);  // base units whatever the picture
        pic->setAnchor(0, 0);
        Drawn d = drawOf(*pic);
        EXPECT_NEAR(d.tl.u, 0.5, 1e-6);
        EXPECT_NEAR(d.br.u, 1.0, 1e-6);
        EXPECT_TRUE(console.lines().empty());
    }
}

TEST(ImageSheet, PicturesKeepTheSheetPictureAlive) {
    std::weak_ptr<Texture> watch;
    std::shared_ptr<SheetPicture> pic;
    {
        auto tex = blank(1007, 591);
        watch = tex;
        auto sheet = std::make_shared<ImageSheet>(tex, quizTable(), "Sheet.png");
        pic = newSheetImage(nullptr, sheet, "equals-or-not", nullptr);  // an empty one holds nothing
        pic = newSheetImage(nullptr, sheet, "target-node", nullptr);
    }
    // The module let go of its sheet; the picture still draws from it.
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(drawOf(*pic).calls, 1);
    // The picture is the last owner by now, so dropping it must free the texture.
    pic.reset();
    EXPECT_TRUE(watch.expired());
}
