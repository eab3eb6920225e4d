/*
 * Draws small scenes through the canvas into a 64x32 headless frame and compares single pixels
 * read back from it with colours worked out by hand. The fixture opens the video, builds the
 * canvas on its renderer and frame texture, and starts a frame for both before a test body runs.
 * Tests paint with quad() and fill(), then sample with at(), which reads the frame once and
 * answers later calls from that copy. So drawing has to come before the first sample, unless the
 * test clears frameRead. The window size test needs none of this and calls a static function
 * directly.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/sdl_canvas.h"
#include "engine/render/video.h"

using engine::BlendMode;
using engine::Vertex;

namespace {

using Rgb = std::array<int, 3>;

class HeadlessCanvas : public ::testing::Test {
protected:
    // Halves, quarters and eighths of both sides are whole pixels, so the edges that tests put
    // there do not cut through a pixel.
    static constexpr int kW = 64, kH = 32;

    // The video has to be open first, because the canvas is built from its renderer and frame
    // texture. If an ASSERT fails here, GoogleTest skips the test body but still runs TearDown,
    // which therefore has to cope with a null canvas.
    void SetUp() override {
        console.setEcho(false);
        ASSERT_TRUE(video.open(engine::Video::Mode::Headless, kW, kH, "test", console))
            << (console.lines().empty() ? "" : console.lines().back());
        canvas = std::make_unique<engine::SdlCanvas>(video.renderer(), video.frameTexture());
        ASSERT_TRUE(canvas->blendModesSupported());
        video.beginFrame();
        canvas->beginFrame();
    }
    // Reverse order of SetUp: the canvas goes while the renderer it was given still exists.
    void TearDown() override {
        canvas.reset();
        video.close();
    }

    // Takes two opposite corners, not a corner and a size. Texture coordinates run from 0 to 1, so
    // the whole picture is stretched over the quad, and the colour acts as a tint, the same at all
    // four corners.
    void quad(float x0, float y0, float x1, float y1, engine::Color c, BlendMode blend = BlendMode::Normal,
              const engine::Texture* tex = nullptr) {
        const Vertex v[4] = {{x0, y0, c.r, c.g, c.b, c.a, 0, 0},
                             {x1, y0, c.r, c.g, c.b, c.a, 1, 0},
                             {x1, y1, c.r, c.g, c.b, c.a, 1, 1},
                             {x0, y1, c.r, c.g, c.b, c.a, 0, 1}};
        // Two triangles that share the diagonal from top left to bottom right.
        const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        canvas->drawTriangles(tex, v, idx, blend);
    }
    void fill(engine::Color c) { quad(0, 0, kW, kH, c); }

    // The first call copies the frame and later calls only look into that copy. Anything drawn
    // after the first call stays unseen until frameRead is set back to false.
    Rgb at(int x, int y) {
        if (!frameRead) {
            std::string error;
            EXPECT_TRUE(video.readFrame(frame, error)) << error;
            frameRead = true;
        }
        const auto* p = frame.at(x, y);
        return {p[0], p[1], p[2]};
    }

    // Allows 3 levels of difference per channel, because half alpha has no exact 8-bit value
    // (127.5) and blending rounds.
    static void expectNear(Rgb got, Rgb want, const char* what) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 3) << what << " channel " << i;
    }

    // Members are destroyed from the bottom up, so the canvas goes before the video, and the video
    // before the console it was opened with.
    engine::Console console;
    engine::Video video;
    std::unique_ptr<engine::SdlCanvas> canvas;
    engine::Image frame;
    bool frameRead = false;
};

// Colour channels are given as 0 to 255 and scaled to 0 to 1, but alpha is already a fraction:
// rgb(255, 0, 0, 0.5f) is half-clear red.
engine::Color rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

} // namespace

TEST_F(HeadlessCanvas, BlendModesOverAnOpaqueBackground) {
    struct Case {
        const char* name;
        engine::Color below, drawn;
        BlendMode blend;
        Rgb want;
    };
    // Worked by hand: half-alpha white over red gives 255 * 0.5 = 128 in green and blue; add at
    // half alpha gives 100 + 100 * 0.5 = 150; multiply gives 200 * 128 / 255 = 100; screen gives
    // 128 + 128 - 128 * 128 / 255 = 192.
    const Case cases[] = {
        {"normal, half alpha", rgb(255, 0, 0), rgb(255, 255, 255, 0.5f), BlendMode::Normal, {255, 128, 128}},
        {"normal, clear", rgb(10, 20, 30), rgb(255, 255, 255, 0), BlendMode::Normal, {10, 20, 30}},
        {"add", rgb(100, 0, 0), rgb(100, 100, 0), BlendMode::Add, {200, 100, 0}},
        {"add saturates", rgb(200, 0, 0), rgb(100, 0, 0), BlendMode::Add, {255, 0, 0}},
        {"add, half alpha", rgb(100, 0, 0), rgb(100, 100, 0, 0.5f), BlendMode::Add, {150, 50, 0}},
        {"multiply", rgb(200, 100, 50), rgb(128, 128, 128), BlendMode::Multiply, {100, 50, 25}},
        {"screen", rgb(128, 0, 0), rgb(128, 128, 128), BlendMode::Screen, {192, 128, 128}},
    };
    // One vertical strip per case, all in one frame.
    const float strip = float(kW) / std::size(cases);
    // With seven cases a strip is 64 / 7 = 9.14 pixels wide, so its edges fall inside pixels. The
    // checks below sample the middle (x = 4 for the first, 59 for the last), where a neighbouring
    // strip cannot reach.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        quad(i * strip, 0, (i + 1) * strip, kH, cases[i].below);
        quad(i * strip, 0, (i + 1) * strip, kH, cases[i].drawn, cases[i].blend);
    }
    video.present();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        expectNear(at(int((i + 0.5f) * strip), kH / 2), cases[i].want, cases[i].name);
}

TEST_F(HeadlessCanvas, PicturesArePremultipliedAndTinted) {
    engine::Image img(2, 1);
    // Two texels with straight alpha: red at alpha 128 on the left, opaque green on the right.
    const std::uint8_t px[8] = {255, 0, 0, 128, 0, 255, 0, 255};
    std::copy(px, px + 8, img.rgba.begin());
    engine::Texture tex(img);
    fill(rgb(0, 0, 255));
    // Over blue, the red texel leaves 255 * 128 / 255 = 128 red and 255 * 127 / 255 = 127 blue.
    // Samples are taken near the left and right ends, far from x = 32 where the two texels meet.
    quad(0, 0, kW, kH, rgb(255, 255, 255), BlendMode::Normal, &tex);
    quad(0, kH / 2.f, kW, kH, rgb(255, 255, 255, 1), BlendMode::Normal, &tex);
    // Opaque black wipes the lower half, so the tinted picture that follows is measured without
    // the blue and the earlier pictures below it.
    quad(0, kH / 2.f, kW, kH, rgb(0, 0, 0, 1), BlendMode::Normal);
    // The tint's alpha multiplies the texel's own: 0.5 * 128 / 255 is about 0.25, so the red texel
    // leaves 255 * 0.25 = 64 over black.
    quad(0, kH / 2.f, kW, kH, rgb(255, 0, 255, 0.5f), BlendMode::Normal, &tex);
    video.present();
    expectNear(at(2, 4), {128, 0, 127}, "half-clear red texel over blue");
    expectNear(at(kW - 2, 4), {0, 255, 0}, "opaque green texel");
    // Tint (255, 0, 255) at alpha 0.5 on the opaque green texel over black: nothing but dark.
    expectNear(at(kW - 2, kH - 4), {0, 0, 0}, "green tinted magenta");
    expectNear(at(2, kH - 4), {64, 0, 0}, "red texel at a quarter of its alpha");
}

TEST_F(HeadlessCanvas, ClipsNestAndAnEmptyClipHidesAll) {
    fill(rgb(0, 0, 0));
    // A clip is x, y, width, height, unlike the corner pairs of quad(). The next one asks for x
    // from 16 to 80 and is cut by this one to 16 to 32.
    canvas->pushClip({0, 0, kW / 2, kH});
    canvas->pushClip({kW / 4, 0, kW, kH / 2});  // intersects to the second quarter, top half
    fill(rgb(255, 0, 0));
    canvas->popClip();
    quad(0, kH / 2.f, kW, kH, rgb(0, 255, 0));  // the outer clip again: left half only
    // Zero width must mean that nothing shows. Were it taken as no further limit, the white fill
    // would cover the whole left half and spoil the samples at x = 2 and x = 18.
    canvas->pushClip({10, 10, 0, 5});
    fill(rgb(255, 255, 255));
    canvas->popClip();
    canvas->popClip();
    canvas->popClip();  // one too many is harmless
    // Lies outside every clip pushed above, so it shows only if the stack is truly empty after the
    // extra pop.
    quad(kW - 4, 0, kW, 4, rgb(0, 0, 255));
    video.present();
    expectNear(at(kW / 4 + 2, 4), {255, 0, 0}, "inside both clips");
    expectNear(at(2, 4), {0, 0, 0}, "outside the inner clip");
    expectNear(at(kW / 2 + 4, 4), {0, 0, 0}, "outside the outer clip");
    expectNear(at(2, kH - 4), {0, 255, 0}, "outer clip, lower half");
    expectNear(at(kW - 8, kH - 4), {0, 0, 0}, "right of the outer clip");
    expectNear(at(kW - 2, 2), {0, 0, 255}, "no clip left");
}

TEST_F(HeadlessCanvas, LayersCompositeWithAlphaBlendAndMask) {
    fill(rgb(255, 0, 0));

    // Left quarter: an opaque green layer put down at half alpha.
    canvas->pushClip({0, 0, kW / 4, kH});
    canvas->beginLayer();
    fill(rgb(0, 255, 0));
    // Alpha applies to the finished layer as a whole: 255 * 0.5 = 128 green over 255 * 0.5 = 128
    // remaining red.
    canvas->endLayer({0.5f, BlendMode::Normal, nullptr});
    canvas->popClip();

    // Second quarter: additive light drawn inside a layer stays additive when the layer lands.
    canvas->pushClip({kW / 4, 0, kW / 4, kH});
    canvas->beginLayer();
    // Added light must not count as coverage in the layer. If it did, the layer would hide the red
    // below on landing, but the sample expects red still at 255 with 100 green added.
    quad(0, 0, kW, kH, rgb(0, 100, 0), BlendMode::Add);
    canvas->endLayer({1, BlendMode::Normal, nullptr});
    canvas->popClip();

    // Right half: white layer masked by a 2x1 picture, white then black, stretched over the
    // right half's top row band; outside the mask's quad the layer is hidden.
    engine::Image m(2, 1);
    const std::uint8_t px[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    std::copy(px, px + 8, m.rgba.begin());
    engine::Texture maskTex(m);
    // The four points are the mask's corners in canvas pixels, clockwise from the top left: x 32
    // to 64, y 0 to 16. The descriptor only points at the texture, so both have to be alive when
    // endLayer() uses them.
    engine::MaskDesc mask{&maskTex, {{32, 0}, {64, 0}, {64, 16}, {32, 16}}};
    canvas->beginLayer();
    // Covers the full height of the right half, further down than the mask reaches, so the sample
    // at y = 28 proves that the layer is hidden outside the mask's quad.
    quad(kW / 2.f, 0, kW, kH, rgb(255, 255, 255));
    canvas->endLayer({1, BlendMode::Normal, &mask});
    video.present();

    expectNear(at(4, 8), {128, 128, 0}, "green layer at half alpha");
    expectNear(at(kW / 4 + 4, 8), {255, 100, 0}, "additive layer");
    expectNear(at(kW / 2 + 1, 8), {255, 255, 255}, "white half of the mask");
    expectNear(at(kW - 2, 8), {255, 0, 0}, "black half of the mask");
    expectNear(at(kW / 2 + 4, kH - 4), {255, 0, 0}, "outside the mask quad");
}

// Source-in inside a layer: the picture shows only where the layer is already covered, at the
// coverage's alpha, and replaces what was there; uncovered parts stay clear.
TEST_F(HeadlessCanvas, SourceInTakesTheTargetsCoverage) {
    // Red under the layer makes clear parts visible: wherever the layer ends up empty, the sample
    // is pure red.
    fill(rgb(255, 0, 0));
    engine::Image img(1, 1);
    const std::uint8_t green[4] = {0, 255, 0, 255};
    std::copy(green, green + 4, img.rgba.begin());
    engine::Texture picture(img);
    engine::Image halfImg(1, 1);
    const std::uint8_t halfGreen[4] = {0, 255, 0, 128};
    std::copy(halfGreen, halfGreen + 4, halfImg.rgba.begin());
    engine::Texture halfPicture(halfImg);

    // The layer is needed because source-in depends on the target's alpha. The opaque red frame
    // would count as covered everywhere.
    canvas->beginLayer();
    // Top half: the coverage, opaque blue on the left quarter, half-clear blue on the second.
    quad(0, 0, kW / 4.f, kH / 2.f, rgb(0, 0, 255));
    quad(kW / 4.f, 0, kW / 2.f, kH / 2.f, rgb(0, 0, 255, 0.5f));
    // Bottom half: the same coverage under a half-clear picture.
    quad(0, kH / 2.f, kW / 4.f, kH, rgb(0, 0, 255));
    quad(kW / 4.f, kH / 2.f, kW / 2.f, kH, rgb(0, 0, 255, 0.5f));
    // Runs across the full width although only the left half is covered, so the samples at x = 48
    // check that source-in adds nothing to uncovered parts.
    quad(0, 0, kW, kH / 2.f, rgb(255, 255, 255), BlendMode::SrcIn, &picture);
    quad(0, kH / 2.f, kW, kH, rgb(255, 255, 255), BlendMode::SrcIn, &halfPicture);
    canvas->endLayer({1, BlendMode::Normal, nullptr});
    video.present();

    struct Case {
        const char* name;
        int x, y;
        Rgb want;
    };
    // Result alpha is picture alpha times coverage alpha. With both at half it is 0.25, giving 255
    // * 0.25 = 64 green over 255 * 0.75 = 191 red. Blue is 0 in each case, since the picture
    // replaces the coverage colour instead of mixing with it.
    const Case cases[] = {
        {"opaque picture, opaque coverage: the picture alone", kW / 8, kH / 4, {0, 255, 0}},
        {"opaque picture, half coverage", 3 * kW / 8, kH / 4, {128, 128, 0}},
        {"opaque picture, no coverage: clear", 3 * kW / 4, kH / 4, {255, 0, 0}},
        {"half picture, opaque coverage", kW / 8, 3 * kH / 4, {128, 128, 0}},
        {"half picture, half coverage", 3 * kW / 8, 3 * kH / 4, {191, 64, 0}},
        {"half picture, no coverage: clear", 3 * kW / 4, 3 * kH / 4, {255, 0, 0}},
    };
    for (const auto& c : cases) expectNear(at(c.x, c.y), c.want, c.name);
}

TEST_F(HeadlessCanvas, BadInputDrawsNothingAndDoesNotCrash) {
    fill(rgb(9, 9, 9));
    // A texture without a picture must not fall back to a plain coloured quad, which would turn
    // the sampled pixel white.
    engine::Texture empty;
    quad(0, 0, kW, kH, rgb(255, 255, 255), BlendMode::Normal, &empty);
    const Vertex v[3] = {{0, 0}, {kW, 0}, {0, kH}};
    // Index 7 points past the three vertices, so the draw has to be refused before anything reads
    // that vertex.
    const std::uint32_t bad[3] = {0, 1, 7};
    canvas->drawTriangles(nullptr, v, bad, BlendMode::Normal);
    canvas->drawTriangles(nullptr, {}, {}, BlendMode::Normal);
    canvas->endLayer({1, BlendMode::Normal, nullptr});  // no layer open
    video.present();
    expectNear(at(2, 2), {9, 9, 9}, "untouched");
}

TEST_F(HeadlessCanvas, TexturesOutliveTheirRendererSafely) {
    auto tex = std::make_shared<engine::Texture>(engine::Image(4, 4));
    quad(0, 0, 4, 4, rgb(255, 255, 255), BlendMode::Normal, tex.get());
    // Drawing is what gives the texture its renderer-side data. Without that the rest of the test
    // would prove nothing, as there would be nothing to free.
    EXPECT_NE(tex->backend, nullptr);
    // TearDown resets the canvas and closes the video again after this, so closing twice has to be
    // allowed.
    canvas.reset();
    video.close();
    tex.reset();  // must not free into the destroyed renderer
}

TEST_F(HeadlessCanvas, ScreenshotWritesTheFrameAsPng) {
    fill(rgb(0, 0, 0));
    quad(0, 0, kW / 2.f, kH, rgb(255, 128, 0));
    video.present();
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("pw-shot-" + std::to_string(::getpid()));
    // Neither directory exists yet, so savePng() has to create the parents itself.
    const std::string path = (dir / "nested" / "shot.png").string();
    std::string error;
    ASSERT_TRUE(video.savePng(path, error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 fixes the byte order in memory to R, G, B, A on any machine, whatever format the PNG
    // loader chose. The conversion makes a new surface, so the loaded one can be freed straight
    // away.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kW);
    EXPECT_EQ(rgba->h, kH);
    // Rows are stepped by pitch, which may exceed width * 4. In row 5, pixel 3 starts at byte 12
    // and lies in the orange half, while pixel 62 lies in the black one.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * 5;
    EXPECT_EQ(row[4 * 3 + 0], 255);
    EXPECT_NEAR(row[4 * 3 + 1], 128, 1);
    EXPECT_EQ(row[4 * 3 + 3], 255);
    EXPECT_EQ(row[4 * (kW - 2) + 0], 0);
    SDL_FreeSurface(rgba);
    // No directory can be made under /proc, so this takes the failure path, which must return
    // false and fill in the error.
    EXPECT_FALSE(video.savePng("/proc/not-a-dir/x.png", error));
    EXPECT_NE(error, "");
    std::filesystem::remove_all(dir);
}

TEST(WindowSize, FitsTheDeviceAspectOnADesktop) {
    struct Case {
        int dw, dh, w, h;
    };
    // Widths above 1024 come down to 1024 and the height follows the aspect, rounded: 750 * 1024 /
    // 1334 = 575.7 gives 576. A device no wider than that, such as 960x640, keeps its own size.
    const Case cases[] = {{2048, 1536, 1024, 768}, {1334, 750, 1024, 576}, {960, 640, 960, 640},
                          {2160, 1080, 1024, 512}, {1280, 800, 1024, 640}, {1024, 600, 1024, 600}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        engine::Video::windowSizeFor(c.dw, c.dh, w, h);
        EXPECT_EQ(w, c.w) << c.dw;
        EXPECT_EQ(h, c.h) << c.dw;
    }
}

TEST_F(HeadlessCanvas, DrawsWaitingToGoTogetherKeepTheirOrder) {
    // Runs of one texture and blend go to SDL as one call: the order within and between them,
    // a refused draw in the middle of a run, a clip and a picture replaced mid-frame all hold.
    engine::Image white(1, 1);
    white.fill(255, 255, 255, 255);
    engine::Texture tex(white);
    fill(rgb(0, 0, 0));
    quad(0, 0, kW / 2.f, kH, rgb(255, 0, 0), BlendMode::Normal, &tex);
    quad(0, 0, kW / 4.f, kH, rgb(0, 255, 0), BlendMode::Normal, &tex);  // same run, on top
    const Vertex v[3] = {{0, 0}, {kW, 0}, {0, kH}};
    const std::uint32_t bad[3] = {0, 1, 9};
    canvas->drawTriangles(&tex, v, bad, BlendMode::Normal);             // refused, run goes on
    quad(0, 0, kW / 8.f, kH, rgb(0, 0, 255), BlendMode::Normal, &tex);
    // Grey is added over the whole left half, onto three colours at once. Channels already at 255
    // stay there, so blue becomes (40, 40, 255).
    quad(0, 0, kW / 2.f, kH, rgb(40, 40, 40), BlendMode::Add, &tex);    // another blend: a new run
    // Spans x 32 to 48, while the next quad asks for 32 to 64. The sample at x = 50 stays black
    // only if the waiting draw keeps the clip it was made under.
    canvas->pushClip({kW / 2, 0, kW / 4, kH});
    quad(kW / 2.f, 0, kW, kH, rgb(200, 200, 0), BlendMode::Normal, &tex);
    canvas->popClip();
    engine::Image grey(1, 1);
    grey.fill(100, 100, 100, 255);
    // Were the earlier quads drawn with the new grey, their colours would be scaled by 100 / 255
    // and red would come out near 100 instead of 255.
    tex.setImage(grey);  // uploaded anew: what waited with the old picture was drawn with it
    quad(kW - 4.f, 0, kW, kH, rgb(255, 255, 255), BlendMode::Normal, &tex);
    // There is no present() in this test, so reading the frame has to take in the draws that still
    // wait.
    expectNear(at(kW / 16, 4), {40, 40, 255}, "blue over green over red, then added grey");
    expectNear(at(3 * kW / 16, 4), {40, 255, 40}, "green, then added grey");
    expectNear(at(3 * kW / 8, 4), {255, 40, 40}, "red, then added grey");
    expectNear(at(5 * kW / 8, 4), {200, 200, 0}, "inside the clip");
    expectNear(at(7 * kW / 8 - 6, 4), {0, 0, 0}, "outside the clip");
    expectNear(at(kW - 2, 4), {100, 100, 100}, "the replaced picture");
}

TEST_F(HeadlessCanvas, AFilesPixelsGoOnceUploadedAndComeBackWhenNeeded) {
    // Once the renderer has a file's picture, the CPU copy goes; reading it (a mask, a hit test)
    // reads the file again. Pictures made in memory keep theirs.
    const auto dir = std::filesystem::path(PW_BINARY_DIR) / "test-canvas-release";
    std::filesystem::create_directories(dir);
    engine::Image red(4, 4);
    red.fill(255, 0, 0, 255);
    std::string error;
    ASSERT_TRUE(engine::writePng(red, (dir / "red.png").string(), error)) << error;
    engine::TextureCache cache(dir.string(), &console);
    cache.setPremultiplyAhead(true);
    auto file = cache.get("red.png");
    engine::Texture made(red);
    fill(rgb(0, 0, 0));
    quad(0, 0, kW / 2.f, kH, rgb(255, 255, 255), BlendMode::Normal, file.get());
    quad(kW / 2.f, 0, kW, kH, rgb(255, 255, 255), BlendMode::Normal, &made);
    expectNear(at(2, 2), {255, 0, 0}, "the file's picture");
    // Has to be asked before image() below, which brings the pixels back. Validity and size must
    // answer without them.
    EXPECT_EQ(file->heldBytes(), 0u);
    EXPECT_EQ(made.heldBytes(), red.rgba.size());
    EXPECT_TRUE(file->valid());
    EXPECT_EQ(file->pixelWidth(), 4);
    EXPECT_EQ(file->image().rgba, red.rgba);  // read again
    // 4 * 4 * 4 = 64 bytes for the file's picture alone; the one made in memory did not come from
    // the cache.
    EXPECT_EQ(cache.liveBytes(), red.rgba.size());
    // The directory may go only now, because image() had to find the file on disk again.
    std::filesystem::remove_all(dir);
}

TEST_F(HeadlessCanvas, SmallPicturesShareAPageWithoutBleedingAndTheirBoxesComeBack) {
    auto solid = [](int r, int g, int b, int side = 4) {
        engine::Image img(side, side);
        img.fill(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255);
        return std::make_shared<engine::Texture>(std::move(img));
    };
    // Drawn in turn, magnified, as the dots and their labels are: one call, no neighbour's colour.
    const auto red = solid(255, 0, 0), green = solid(0, 255, 0), blue = solid(0, 0, 255);
    fill(rgb(0, 0, 0));
    // Sends the background first, so its call is already in the count that the difference below
    // starts from.
    canvas->flush();
    const int before = canvas->frameStats().calls;
    // Twelve quads that change picture each time. They can go out as one call only if all three
    // pictures lie on the same page.
    for (int i = 0; i < 4; ++i) {
        quad(0, 0, kW / 2.f, kH, rgb(255, 255, 255), BlendMode::Normal, red.get());
        quad(kW / 2.f, 0, kW * 3 / 4.f, kH, rgb(255, 255, 255), BlendMode::Normal, green.get());
        quad(kW * 3 / 4.f, 0, kW, kH, rgb(255, 255, 255), BlendMode::Normal, blue.get());
    }
    canvas->flush();
    EXPECT_EQ(canvas->frameStats().calls - before, 1);
    EXPECT_EQ(canvas->atlasPages(), 1u);
    // Samples the outermost pixels of each quad (0 and 31 for red, 32 and 47 for green), where a
    // stretched 4x4 picture would first pick up colour from its neighbour on the page.
    for (int x : {0, kW / 2 - 1}) expectNear(at(x, 0), {255, 0, 0}, "red to its edges");
    for (int x : {kW / 2, kW * 3 / 4 - 1}) expectNear(at(x, kH - 1), {0, 255, 0}, "green to its edges");
    expectNear(at(kW - 1, kH / 2), {0, 0, 255}, "blue to its edge");
    // The samples above stored a copy of the frame; without this the last check would look at that
    // old copy.
    frameRead = false;

    // Pictures made and let go by the thousand (labels rewritten) reuse the boxes they leave.
    for (int i = 0; i < 2000; ++i) {
        // Sides run from 20 to 119, about 11 million pixels over all 2000 pictures. Each is
        // released at the end of its turn, so the page count stays low only if the boxes are used
        // again.
        auto label = solid(i % 256, 0, 0, 20 + i % 100);
        quad(0, 0, 8, 8, rgb(255, 255, 255), BlendMode::Normal, label.get());
    }
    EXPECT_LE(canvas->atlasPages(), 2u);
    // The page's boxes of pictures still held stay theirs.
    quad(0, 0, kW, kH, rgb(255, 255, 255), BlendMode::Normal, red.get());
    // Labels are shades of red, the last one 1999 % 256 = 207, so a box handed to such a label by
    // mistake would show as a darker red here.
    expectNear(at(kW / 2, kH / 2), {255, 0, 0}, "red kept its box");
}
