/*
 * Loads pictures from a small asset tree and checks the sizes, pixels, sharing, placeholders and
 * messages that come back. The fixture writes the tree afresh for each test, which then reads it
 * through a TextureCache or straight through loadImageFile. The cache reports to the fixture's
 * console, so a test that looks for a message clears the console first or relies on it still being
 * empty. Files that claim huge sizes are built byte by byte, so the limits can be tried without
 * large pictures.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/data/read_file.h"
#include "engine/display/display.h"
#include "tests/engine/data/not_files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A small asset tree: a base picture, one with a "-hd" twin, and a corrupt file.
class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has a directory named after itself and emptied first, so files left by an
        // earlier run or written by another test cannot change the result.
        root = fs::path(PW_BINARY_DIR) / "test-textures" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "img");
        writePng("img/a.png", 4, 2);
        writePng("img/b.png", 6, 6);
        writePng("img/b-hd.png", 12, 12);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(root / "img/bad.png") << "not a picture";
        console.setEcho(false);
    }
    void writePng(const std::string& rel, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        ASSERT_EQ(IMG_SavePNG(s, (root / rel).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    fs::path root;
    Console console;
};
} // namespace

TEST_F(TextureFiles, HdVariantAtHighScaleFallsBackToBase) {
    struct Case {
        double scale;
        const char* path;
        int pixels;
        double contentWidth;
    };
    const Case cases[] = {
        {1.0, "img/b.png", 6, 6},
        {2.0, "img/b.png", 12, 6},  // twice the pixels, the same size on screen
        {1.5, "img/b.png", 12, 6},
        {2.0, "img/a.png", 4, 4},   // no "-hd" file: the base one
        {1.0, "/abs/img/b.png", 6, 6},  // outside the asset root, e.g. downloaded photos
        {2.0, "/abs/img/b.png", 12, 6},
    };
    for (const auto& c : cases) {
        // An absolute path must not be joined to the root, so those cases use a root that does not
        // exist. Relative paths get a cache on the real root below.
        TextureCache cache((root / "elsewhere").string(), &console, c.scale);
        std::string path = c.path;
        // "/abs/" is only a mark in the table: its five characters are cut off and the rest is put
        // under the real root.
        if (path.rfind("/abs/", 0) == 0) path = (root / path.substr(5)).string();
        else cache = TextureCache(root.string(), &console, c.scale);
        auto t = cache.get(path);
        EXPECT_EQ(t->pixelWidth(), c.pixels);
        EXPECT_DOUBLE_EQ(t->width(), c.contentWidth);
        EXPECT_FALSE(t->placeholder());
    }
    // A picture without a "-hd" twin is normal, so falling back to the base file must leave no
    // message.
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(TextureFiles, MissingOrBrokenFileGivesPlaceholderAndMessage) {
    TextureCache cache(root.string(), &console);
    for (const char* path : {"img/none.png", "img/bad.png", ""}) {
        console.clear();
        auto t = cache.get(path);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->placeholder());
        EXPECT_TRUE(t->image().valid());
        EXPECT_TRUE(console.contains(path)) << path;
    }
    Display display(cache, nullptr);
    // The requested 50 x 40 holds even for a placeholder, so a layout keeps its shape when a
    // picture is missing.
    auto p = display.newImageRect(nullptr, "img/none.png", 50, 40);
    EXPECT_TRUE(p->placeholder());
    EXPECT_DOUBLE_EQ(p->width(), 50);
}

TEST_F(TextureFiles, SharedWhileHeldThenFreed) {
    TextureCache cache(root.string(), &console);
    Display display(cache, nullptr);
    auto g = display.newGroup();
    auto p1 = display.newImage(g.get(), "img/a.png");
    auto p2 = display.newImage(g.get(), "img/a.png");
    EXPECT_EQ(p1->texture(), p2->texture());
    EXPECT_DOUBLE_EQ(p1->width(), 4);
    EXPECT_EQ(cache.liveCount(), 1u);
    // The weak pointer watches the texture without keeping it alive. Once p1 and p2 are dropped,
    // the group is the last owner, and the cache itself must hold nothing.
    std::weak_ptr<Texture> w = p1->texture();
    p1.reset();
    p2.reset();
    EXPECT_FALSE(w.expired());  // the group still draws them
    g.reset();
    EXPECT_TRUE(w.expired());
    EXPECT_EQ(cache.liveCount(), 0u);
}

TEST_F(TextureFiles, PicturesDecodedAheadMatchTheFilesAndPremultiplyOnce) {
    // Many asked for at once, decoded on the workers: each is its file's own pixels and size.
    for (int i = 0; i < 12; ++i) writePng("img/n" + std::to_string(i) + ".png", 3 + i, 2 + i % 4);
    TextureCache cache(root.string(), &console, 2.0);
    cache.setPremultiplyAhead(true);
    std::vector<TexturePtr> held;
    for (int i = 0; i < 12; ++i) held.push_back(cache.get("img/n" + std::to_string(i) + ".png"));
    held.push_back(cache.get("img/b.png"));
    // The returned pointer is dropped at once, so a decode may lose its only owner while under
    // way; that must cause no message.
    cache.get("img/a.png");  // let go before anyone looks at it
    for (int i = 0; i < 12; ++i) {
        Image want;
        ASSERT_TRUE(loadImageFile((root / ("img/n" + std::to_string(i) + ".png")).string(), want));
        EXPECT_EQ(held[std::size_t(i)]->image().rgba, want.rgba) << i;
        EXPECT_EQ(held[std::size_t(i)]->pixelWidth(), 3 + i);
    }
    EXPECT_DOUBLE_EQ(held.back()->width(), 6);  // the "-hd" twin at half its pixels
    EXPECT_EQ(held.back()->pixelWidth(), 12);
    // The expected bytes are made from a copy, which leaves the texture's own pixels as they were
    // for the comparison.
    std::vector<std::uint8_t> mine = held.back()->image().rgba;
    premultiply(mine);
    EXPECT_EQ(held.back()->takePremultiplied(), mine);
    EXPECT_TRUE(held.back()->takePremultiplied().empty());  // handed over once
    EXPECT_TRUE(console.lines().empty());

    // Premultiplying rounds to nearest, as dividing by 255 would.
    Image every(256, 256);
    // Colour runs across and alpha down, so the 256 x 256 image holds each pair of values once.
    for (int a = 0; a < 256; ++a)
        for (int x = 0; x < 256; ++x) {
            auto* p = every.at(x, a);
            p[0] = p[1] = p[2] = std::uint8_t(x);
            p[3] = std::uint8_t(a);
        }
    mine = every.rgba;
    premultiply(mine);
    // Adding 127 before the whole-number division rounds to nearest: 10 * 13 = 130 gives 257 / 255
    // = 1, where plain division would give 0. The factor 4 steps to a pixel's first byte.
    for (int a = 0; a < 256; ++a)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(mine[(std::size_t(a) * 256 + x) * 4], (x * a + 127) / 255) << x << "," << a;
}

TEST_F(TextureFiles, PrefetchedPicturesWaitForTheirSceneAndGoWhenReplaced) {
    TextureCache cache(root.string(), &console);
    cache.prefetch({"img/a.png", "img/b.png"});
    EXPECT_EQ(cache.liveCount(), 2u);
    // The first get takes over the prefetch's hold, so the picture goes as soon as this temporary
    // pointer does.
    std::weak_ptr<Texture> b = cache.get("img/b.png");  // asked for and let go at once
    EXPECT_TRUE(b.expired());
    auto a = cache.get("img/a.png");
    // A new list replaces the old one. The first picture survives only because the test holds it,
    // and the broken file counts as live before it is asked for.
    cache.prefetch({"img/bad.png"});
    EXPECT_EQ(cache.liveCount(), 2u);  // the one held, and the new one
    // Clearing here shows that the failure is reported when the picture is asked for, even though
    // it was prefetched earlier.
    console.clear();
    EXPECT_TRUE(cache.get("img/bad.png")->placeholder());
    EXPECT_TRUE(console.contains("img/bad.png"));
    cache.prefetch({});
    EXPECT_EQ(cache.liveCount(), 1u);
    EXPECT_EQ(a->pixelWidth(), 4);
}

namespace {
// Writes the lowest bytes of v, highest first, as PNG and JPEG store numbers: bigEndian(17, 2)
// gives 0x00 0x11.
std::string bigEndian(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
}
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char byte : bytes) {
        c ^= byte;
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}
// The argument starts with the four type letters. The length field leaves them out, but the
// checksum covers them, so "IEND" alone gives a length of 0.
std::string chunk(const std::string& typeAndData) {
    return bigEndian(static_cast<std::uint32_t>(typeAndData.size() - 4), 4) + typeAndData +
           bigEndian(crc32(typeAndData), 4);
}
// A well-formed PNG of about 250 bytes claiming a size; its picture data is no picture.
std::string pngClaiming(std::uint32_t w, std::uint32_t h) {
    // The lengths are given explicitly because a string built from a bare literal stops at its
    // first zero byte, which would cut the end of the header chunk.
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR" + bigEndian(w, 4) + bigEndian(h, 4) + std::string("\x08\x06\x00\x00\x00", 5)) +
           chunk("IDAT" + std::string(200, '\x11')) + chunk("IEND");
}
// A JPEG header with an application segment, a restart-free frame header of the claimed size and
// scan data cut short.
std::string jpegClaiming(std::uint16_t w, std::uint16_t h, char frameMarker = '\xc0') {
    std::string b("\xff\xd8", 2);
    b += std::string("\xff\xe0", 2) + bigEndian(16, 2) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    b += std::string("\xff\xff", 2);  // a fill byte before the next marker
    // The segment length counts its own two bytes: 2 + 1 + 2 + 2 + 10 = 17. Height comes before
    // width here, the reverse of PNG.
    b += std::string("\xff", 1) + frameMarker + bigEndian(17, 2) + '\x08' + bigEndian(h, 2) + bigEndian(w, 2) +
         std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return b + std::string("\xff\xda", 2) + std::string(300, '\x42');
}
} // namespace

TEST(PictureHeader, SizeComesFromThePngOrJpegHeader) {
    // The cut PNG keeps 20 bytes: signature, length, type and width, but no height. The cut JPEG
    // ends right after its frame marker, before any size.
    const struct {
        std::string bytes;
        bool known;
        int w, h;
    } cases[] = {
        {pngClaiming(20000, 20000), true, 20000, 20000},
        {pngClaiming(7, 3), true, 7, 3},
        {jpegClaiming(30000, 30000), true, 30000, 30000},
        {jpegClaiming(640, 480, '\xc2'), true, 640, 480},  // progressive
        {pngClaiming(7, 3).substr(0, 20), false, 0, 0},    // cut inside the header
        {jpegClaiming(640, 480).substr(0, 24), false, 0, 0},
        {"GIF89a and so on", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(pictureSize(c.bytes, w, h), c.known) << c.bytes.size();
        if (c.known) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

TEST_F(TextureFiles, PictureBombsAreRefusedFromTheirHeaderWithOneMessage) {
    // Binary mode matters because the PNG signature contains line-ending bytes that a text stream
    // may translate.
    std::ofstream(root / "img/bomb.png", std::ios::binary) << pngClaiming(20000, 20000);
    std::ofstream(root / "img/bomb.jpg", std::ios::binary) << jpegClaiming(30000, 30000);
    std::ofstream(root / "img/tall.jpg", std::ios::binary) << jpegClaiming(100, 9000);
    // A valid picture past a side of the general limit but inside the asset tree's.
    writePng("img/wide.png", 9000, 1);
    struct Case {
        const char* path;
        PictureLimits limits;
        const char* size;  // empty: the picture loads
    };
    const Case cases[] = {
        {"img/bomb.png", kPictureLimits, "20000x20000"},
        {"img/bomb.png", kAssetPictureLimits, "20000x20000"},
        {"img/bomb.jpg", kPictureLimits, "30000x30000"},
        {"img/tall.jpg", kPictureLimits, "100x9000"},
        {"img/wide.png", kPictureLimits, "9000x1"},
        {"img/wide.png", kAssetPictureLimits, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.limits.maxSide));
        Image img;
        std::string error;
        const bool ok = loadImageFile((root / c.path).string(), img, &error, c.limits);
        // An empty size in the table means the load must succeed. A side of 9000 is over the
        // general limit but within the asset tree's, while 20000 is over both.
        EXPECT_EQ(ok, *c.size == 0) << error;
        if (*c.size) {
            EXPECT_NE(error.find(std::string("the picture is ") + c.size + " pixels"), std::string::npos) << error;
            EXPECT_FALSE(img.valid());
        }
    }
    // The asset tree's pictures: one message naming the file and its size, and the placeholder.
    TextureCache cache(root.string(), &console);
    auto t = cache.get("img/bomb.png");
    EXPECT_TRUE(t->placeholder());
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("\"img/bomb.png\": the picture is 20000x20000 pixels"), std::string::npos)
        << console.lines()[0];
    // The cache uses the wider asset limits, so the 9000-pixel picture loads here although
    // kPictureLimits refuses it.
    EXPECT_FALSE(cache.get("img/wide.png")->placeholder());
}

TEST_F(TextureFiles, PicturesThatAreNotFilesAreRefusedWithoutHanging) {
    // The size passed is one byte more than a picture file may have, the smallest that must be
    // refused.
    NotFiles files(root / "odd", ".png", engine::data::maxBytes(engine::data::FileKind::Picture) + 1);
    for (const auto& path : files.all()) {
        SCOPED_TRACE(path.filename().string());
        Image img;
        std::string error;
        // Starts as true, so the check below passes only if the loader really returned false.
        bool ok = true;
        ASSERT_TRUE(comesBack(files.pipe, [&] { ok = loadImageFile(path.string(), img, &error); }));
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.empty());
        // An absolute path, as the photo cache's are, through the texture cache.
        TextureCache cache(root.string(), &console);
        console.clear();
        ASSERT_TRUE(comesBack(files.pipe, [&] { EXPECT_TRUE(cache.get(path.string())->placeholder()); }));
        EXPECT_TRUE(console.contains(path.string()));
    }
}
