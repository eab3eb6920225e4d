/*
 * Draws small object trees onto a NullCanvas and checks what it recorded: draw calls, vertices,
 * textures, clips, layers and masks. The usual path is to build an object, set its properties,
 * send it through drawTree and read canvas.calls. A canvas used for a second draw is reset first,
 * so that counts and calls[0] belong to the latest draw. Counts are asserted before calls[0] is
 * indexed in most places, because an empty list must stop the test there. The Viewport test and
 * the text measurements check plain numbers without needing a draw.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/display/display.h"
#include "tests/engine/display/glow.h"

using namespace engine;

namespace {
// Builds the context a root object starts from: full alpha and a transform that only scales. The
// scale goes in twice, once as the transform and once as a plain number, and the two must agree.
// At scale 2 a point at 10 lands on pixel 20.
void drawTree(const ObjectPtr& o, Canvas& c, double scale = 1) {
    o->draw(DrawContext{c, Affine::scale(scale, scale), 1, scale});
}
} // namespace

TEST(Draw, HiddenAndTransparentObjectsDrawNothing) {
    auto g = std::make_shared<Group>();
    auto a = g->insert(std::make_shared<Rect>(10, 10));
    auto b = g->insert(std::make_shared<Rect>(10, 10));
    auto c = g->insert(std::make_shared<Rect>(10, 10));
    // One rectangle is dropped for being hidden and one for its zero alpha, so the single call
    // left is that of the untouched one; the group adds no call of its own.
    b->setVisible(false);
    c->setAlpha(0);
    NullCanvas canvas;
    drawTree(g, canvas);
    EXPECT_EQ(canvas.drawCalls, 1);
    g->setAlpha(0.5);
    a->setAlpha(0.5);
    // Without the reset the call from the first draw would still be counted, and calls[0] would be
    // the opaque one.
    canvas.reset();
    drawTree(g, canvas);
    ASSERT_EQ(canvas.drawCalls, 1);
    EXPECT_FLOAT_EQ(canvas.calls[0].vertices[0].a, 0.25f);  // alphas multiply down the tree
}

TEST(Draw, QuadLandsInPixelsThroughTheViewport) {
    Viewport vp(1024, 768, 2048, 1536);
    EXPECT_DOUBLE_EQ(vp.scale(), 2);
    auto r = std::make_shared<Rect>(10, 20);
    r->setAnchor(0, 0);
    r->setPosition(5, 5);
    NullCanvas canvas(2048, 1536);
    r->draw(DrawContext{canvas, vp.contentToPixels(), 1, vp.scale()});
    ASSERT_EQ(canvas.drawCalls, 1);
    // Position 5, size 10 x 20 and scale 2 give x from 5 * 2 = 10 to 15 * 2 = 30, and y from 10 to
    // (5 + 20) * 2 = 50. One low and one high edge are enough to catch a wrong offset or a wrong
    // scale.
    Bounds px;
    for (const auto& v : canvas.calls[0].vertices) px.add(Vec2{v.x, v.y});
    EXPECT_DOUBLE_EQ(px.xMin, 10);
    EXPECT_DOUBLE_EQ(px.yMax, 50);
}

TEST(Viewport, LetterboxIsAlignedLeftAndTop) {
    struct Case {
        int pw, ph;
        double scale, visibleW, visibleH;
    };
    // The scale is the smaller of pw / 1024 and ph / 768, and the visible size is the pixels
    // divided by it. For 1920 x 1080 the ratios are 1.875 and 1.40625, so the height decides and
    // 1920 / 1.40625 = 1365.33 units are visible across. For 1200 x 1920 the width decides and
    // 1920 / 1.171875 = 1638.4 units are visible down.
    const Case cases[] = {
        {1024, 768, 1, 1024, 768},     // 4:3
        {1920, 1080, 1.40625, 1365.333333, 768},  // 16:9: wider than the content
        {1200, 1920, 1.171875, 1024, 1638.4},     // taller than the content
    };
    for (const auto& c : cases) {
        Viewport vp(1024, 768, c.pw, c.ph);
        EXPECT_NEAR(vp.scale(), c.scale, 1e-6);
        EXPECT_NEAR(vp.visibleWidth(), c.visibleW, 1e-3);
        EXPECT_NEAR(vp.visibleHeight(), c.visibleH, 1e-3);
        // Content zero stays at pixel zero for each shape of screen, so the spare room is at the
        // right or the bottom and not split between two sides.
        Vec2 origin = vp.toPixels({0, 0});
        EXPECT_DOUBLE_EQ(origin.x, 0);
        EXPECT_DOUBLE_EQ(origin.y, 0);
        Vec2 back = vp.toContent(vp.toPixels({300, 200}));
        EXPECT_NEAR(back.x, 300, 1e-9);
        EXPECT_NEAR(back.y, 200, 1e-9);
    }
}

TEST(Draw, ContainerClipsInPixelsAndSnapshotUsesALayer) {
    auto c = std::make_shared<Container>(100, 50);
    c->setPosition(200, 100);
    // The child is far larger than the 100 x 50 container, so it has to be clipped. Pushes and
    // pops must balance, or the clip would stay on for whatever is drawn next.
    c->insert(std::make_shared<Rect>(500, 500));
    NullCanvas canvas;
    drawTree(c, canvas, 2);
    EXPECT_EQ(canvas.clipPushes, 1);
    EXPECT_EQ(canvas.clipPops, 1);
    auto s = std::make_shared<Snapshot>(40, 40);
    s->group()->insert(std::make_shared<Circle>(10));
    s->setAlpha(0.5);
    canvas.reset();
    drawTree(s, canvas);
    EXPECT_EQ(canvas.layersBegun, 1);
    EXPECT_EQ(canvas.layersEnded, 1);
    ASSERT_EQ(canvas.drawCalls, 1);
    EXPECT_EQ(canvas.calls[0].layerDepth, 1);
    EXPECT_FLOAT_EQ(canvas.calls[0].vertices[0].a, 1.0f);  // the layer carries the alpha, not the circle
}

TEST(Draw, MaskWrapsTheObjectInAMaskedLayer) {
    auto tex = std::make_shared<Texture>(Image(8, 8));
    auto r = std::make_shared<Rect>(10, 10);
    r->setMask(tex);
    r->setMaskX(3);
    NullCanvas canvas;
    drawTree(r, canvas);
    EXPECT_EQ(canvas.masksApplied, 1);
    // A depth of 1 shows that the rectangle was drawn inside the layer the mask is applied to, not
    // straight onto the canvas. Here at() throws on an empty list instead of reading past it.
    EXPECT_EQ(canvas.calls.at(0).layerDepth, 1);
}

TEST(Draw, AMaskedPictureIsDrawnWithTheMaskInItsPixelsAndNoLayer) {
    // A 20 x 10 opaque picture under a 10 x 10 mask whose left half is white, scaled 2 and
    // centred on the picture: the picture's left half shows, its right half does not.
    Image pic(20, 10);
    pic.fill(200, 100, 50, 255);
    Image m(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            std::uint8_t* px = m.at(x, y);
            // Alpha is 255 on both halves, so it is the mask's colour, white or black, that
            // decides what shows.
            px[0] = px[1] = px[2] = x < 5 ? 255 : 0;
            px[3] = 255;
        }
    auto picTex = std::make_shared<Texture>(pic);
    auto maskTex = std::make_shared<Texture>(m);
    // Each call makes a new picture with the same settings. With the anchor at the top left, the
    // mask's centre at (10, 5) is the picture's centre, and 10 x 10 scaled by 2 and 1 covers the
    // 20 x 10 picture exactly.
    auto masked = [&] {
        auto p = std::make_shared<Picture>(picTex, 20, 10);
        p->setAnchor(0, 0);
        p->setMask(maskTex);
        p->setMaskScaleX(2);
        p->setMaskScaleY(1);
        p->setMaskX(10);
        p->setMaskY(5);
        return p;
    };
    auto a = masked();
    NullCanvas canvas;
    drawTree(a, canvas);
    EXPECT_EQ(canvas.layersBegun, 0);
    ASSERT_EQ(canvas.drawCalls, 1);
    const Texture* drawn = canvas.calls[0].texture;
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn, picTex.get());
    const Image& out = drawn->image();
    // Picture column 2 falls on mask column 1, which is white, and column 17 on mask column 8,
    // which is black.
    EXPECT_EQ(out.at(2, 5)[3], 255);
    EXPECT_EQ(out.at(17, 5)[3], 0);
    EXPECT_EQ(out.at(2, 5)[0], 200) << "the colour stays";
    // A copy showing the same (a highlight) draws the same pixels, made once.
    auto b = masked();
    b->setBlendMode(BlendMode::Screen);
    canvas.reset();
    drawTree(b, canvas);
    EXPECT_EQ(canvas.calls.at(0).texture, drawn);
    EXPECT_EQ(canvas.calls.at(0).blend, BlendMode::Screen) << "blended with what lies beneath it";
    // Moving the mask makes the pixels again; a picture whose corners move keeps the layer.
    b->setMaskX(0);
    EXPECT_EQ(b->maskedTexture()->image().at(2, 5)[3], 0);
    a->setCornerOffset(0, {1, 1});
    canvas.reset();
    drawTree(a, canvas);
    EXPECT_EQ(canvas.masksApplied, 1);
}

// Each case puts its effect on a 100 x 100 rectangle and reads the alpha at the middle of the left
// and right sides. That needs a mesh with vertices at half height, which a bare four-corner quad
// would not have.
TEST(Draw, FillEffectsShapeTheVertexColours) {
    struct Case {
        const char* what;
        FillEffect fx;
        float alphaAtLeft, alphaAtRight;
    };
    FillEffect wipe;
    wipe.kind = FillEffect::Kind::LinearWipe;
    wipe.progress = 0.5;
    FillEffect full = wipe;
    full.progress = 1;
    FillEffect none = wipe;
    none.progress = 0;
    // The middle of a side is 0.5 from the centre, and the alpha ramps from 1 at 0.1 to 0 at 0.6,
    // so the table expects (0.6 - 0.5) / (0.6 - 0.1) = 0.2.
    FillEffect vignette = softGlow();  // radii the wrong way round: still a soft ring
    FillEffect backwards = wipe;
    backwards.direction = {-1, 0};
    FillEffect soft = wipe;
    soft.smoothness = 1;  // the edge spreads over the whole picture
    FillEffect gradient;
    gradient.kind = FillEffect::Kind::RadialGradient;
    gradient.color1 = {1, 1, 1, 1};
    // The second colour has alpha 0 and is reached at radius 0.5, which is just where the middle
    // of each side lies.
    gradient.color2 = {1, 1, 1, 0};
    gradient.innerRadius = 0.1;
    gradient.outerRadius = 0.5;
    const Case cases[] = {
        {"wipe half way", wipe, 1, 0},
        {"wipe done", full, 1, 1},
        {"wipe not started", none, 0, 0},
        {"vignette edges fade", vignette, 0.2f, 0.2f},
        {"wipe from the right", backwards, 0, 1},
        {"soft wipe", soft, 1, 0},
        {"radial gradient reaches its outer colour", gradient, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = std::make_shared<Rect>(100, 100);
        r->setAnchor(0, 0);
        r->setEffect(c.fx);
        NullCanvas canvas;
        drawTree(r, canvas);
        ASSERT_EQ(canvas.drawCalls, 1);
        // No alpha is -1, so a missing vertex at either place fails the comparison below.
        float left = -1, right = -1;
        for (const auto& v : canvas.calls[0].vertices) {
            if (v.x == 0 && v.y == 50) left = v.a;
            if (v.x == 100 && v.y == 50) right = v.a;
        }
        EXPECT_NEAR(left, c.alphaAtLeft, 1e-4);
        EXPECT_NEAR(right, c.alphaAtRight, 1e-4);
    }
}

TEST(Draw, RoundedRectPaintsItsPictureCutToTheCorners) {
    auto tex = std::make_shared<Texture>(Image(4, 4), "icon");
    auto r = std::make_shared<RoundedRect>(100, 50, 10);
    r->setAnchor(0, 0);
    r->setFillTexture(tex);
    NullCanvas canvas;
    drawTree(r, canvas);
    ASSERT_EQ(canvas.drawCalls, 1);
    const auto& call = canvas.calls[0];
    EXPECT_EQ(call.texture, tex.get());
    // The extremes start reversed, so the first vertex sets both. Reaching 0 and 1 shows that the
    // picture spans the whole box although its corners are cut; at x = 50, for instance, u must be
    // 0.5.
    float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
    for (const auto& v : call.vertices) {
        EXPECT_NEAR(v.u, v.x / 100, 1e-5);
        EXPECT_NEAR(v.v, v.y / 50, 1e-5);
        uMin = std::min(uMin, v.u), uMax = std::max(uMax, v.u), vMin = std::min(vMin, v.v), vMax = std::max(vMax, v.v);
    }
    EXPECT_FLOAT_EQ(uMin, 0);
    EXPECT_FLOAT_EQ(uMax, 1);
    EXPECT_FLOAT_EQ(vMin, 0);
    EXPECT_FLOAT_EQ(vMax, 1);
    // With radius 10 the arc comes no nearer the corner than 10 - 7.07 = 2.93 on both axes at
    // once, so a vertex below 1 on both would mean a square corner.
    for (const auto& v : call.vertices) EXPECT_FALSE(v.x < 1 && v.y < 1) << "the corner is cut";
}

TEST(Draw, CornerOffsetsMoveTheQuadCorners) {
    auto r = std::make_shared<Rect>(100, 100);
    r->setAnchor(0, 0);
    // The offset is added to the corner's own place: the bottom right goes from (100, 100) to
    // (100, 120). The bounds must follow, hence the yMax of 120.
    r->set(Prop::Corner1X, -10);
    r->set(Prop::Corner1Y, -10);
    r->set(Prop::Corner3Y, 20);
    NullCanvas canvas;
    drawTree(r, canvas);
    ASSERT_EQ(canvas.drawCalls, 1);
    bool movedTopLeft = false, movedBottomRight = false;
    for (const auto& v : canvas.calls[0].vertices) {
        if (v.x == -10 && v.y == -10) movedTopLeft = true;
        if (v.x == 100 && v.y == 120) movedBottomRight = true;
    }
    EXPECT_TRUE(movedTopLeft);
    EXPECT_TRUE(movedBottomRight);
    EXPECT_DOUBLE_EQ(r->contentBounds().yMax, 120);
}

TEST(Text, FallbackMeasuresAndWraps) {
    auto ras = std::make_shared<FallbackTextRasterizer>();
    TextStyle style;
    style.size = 10;
    auto t = std::make_shared<Text>(ras, "hello", style);
    // Five characters at size 10 measure 30, so each is 6 wide, and one line is 12 high.
    EXPECT_DOUBLE_EQ(t->width(), 30);
    EXPECT_DOUBLE_EQ(t->height(), 12);
    style.boxWidth = 24;  // four characters a line
    t->setStyle(style);
    // "ab cd" would need 30 and the box is 24, so each word gets its own line: three lines of 12
    // make 36. The width is the box's, not the 12 of the longest line, and at scale 2 the texture
    // is 48 pixels wide.
    t->setText("ab cd ef");
    EXPECT_DOUBLE_EQ(t->width(), 24);
    EXPECT_DOUBLE_EQ(t->height(), 36);
    NullCanvas canvas;
    drawTree(t, canvas, 2);
    ASSERT_EQ(canvas.drawCalls, 1);
    ASSERT_NE(canvas.calls[0].texture, nullptr);
    EXPECT_EQ(canvas.calls[0].texture->pixelWidth(), 48);
}

TEST(Draw, PictureStrokesPaintEachSegment) {
    auto brush = std::make_shared<Texture>(Image(4, 4));
    struct Case {
        const char* what;
        std::function<ObjectPtr()> make;
        int calls, textured;
    };
    // A plain stroke is one call for the whole path, while a picture stroke is one call per
    // segment. The triangle therefore gives one fill and three textured sides, the closing one
    // included, so 4 calls with 3 textured. Two points enclose no area, so only the stroke is
    // drawn.
    const Case cases[] = {
        {"plain line", [] {
             auto l = std::make_shared<Line>(Vec2{0, 0}, Vec2{10, 0});
             l->append({10, 10});
             return l;
         }, 1, 0},
        {"line with a picture stroke", [&] {
             auto l = std::make_shared<Line>(Vec2{0, 0}, Vec2{10, 0});
             l->append({10, 10});
             l->setStrokeTexture(brush);
             l->setStrokeWidth(10);
             return l;
         }, 2, 2},
        {"polygon with a picture stroke", [&] {
             auto p = std::make_shared<Polygon>(std::vector<Vec2>{{0, 0}, {10, 0}, {0, 10}});
             p->setStroke(Color{1, 0, 0, 1}, 2);
             p->setStrokeTexture(brush);
             return p;
         }, 4, 3},
        {"two-point polygon: stroke only", [&] {
             auto p = std::make_shared<Polygon>(std::vector<Vec2>{{0, 0}, {10, 10}});
             p->setStroke(Color{1, 0, 0, 1}, 2);
             return p;
         }, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NullCanvas canvas;
        drawTree(c.make(), canvas);
        EXPECT_EQ(canvas.drawCalls, c.calls);
        int textured = 0;
        for (const auto& call : canvas.calls) textured += call.texture == brush.get();
        EXPECT_EQ(textured, c.textured);
    }
}

namespace {
// Counts how often glyphs are rasterized.
struct CountingRasterizer : FallbackTextRasterizer {
    int renders = 0;
    // Counts the call and hands it on unchanged, so the text looks and measures as with the plain
    // fallback.
    Image render(const std::string& text, const TextStyle& style, double pixelScale) override {
        ++renders;
        return FallbackTextRasterizer::render(text, style, pixelScale);
    }
};
} // namespace

TEST(Text, ScaleTweenRasterizesAFewTimesNotEveryFrame) {
    auto ras = std::make_shared<CountingRasterizer>();
    auto t = std::make_shared<Text>(ras, "7", TextStyle{});
    // Starts at 1 so that the scale is never zero. It grows 60 times over the loop, less than six
    // doublings, so rendering once per doubling would stay within the limit of 8 while rendering
    // each frame would need 60.
    for (int i = 1; i <= 60; ++i) {
        t->setScale(i / 60.0, i / 60.0);
        NullCanvas canvas;
        drawTree(t, canvas, 2);
    }
    EXPECT_LE(ras->renders, 8);
    int before = ras->renders;
    t->setText("8");
    NullCanvas canvas;
    drawTree(t, canvas, 2);
    // The scale is the same as in the last frame, so the one extra render comes from the new
    // string alone.
    EXPECT_EQ(ras->renders, before + 1);
}

TEST(Draw, PolygonEffectKeepsTheOutlineAndRampsInside) {
    // A triangle with a soft glow: no vertex may fall outside it, and the alpha must fade outwards.
    auto p = std::make_shared<Polygon>(std::vector<Vec2>{{0, 0}, {100, 0}, {50, 100}});
    p->setAnchor(0, 0);
    p->setEffect(softGlow());
    NullCanvas canvas;
    drawTree(p, canvas);
    ASSERT_EQ(canvas.drawCalls, 1);
    // The outline alone is a single triangle; the shape has to be divided for the alpha to vary
    // inside it.
    EXPECT_GT(canvas.triangles, 20);
    float centre = 0, corner = 1;
    for (const auto& v : canvas.calls[0].vertices) {
        // The sides are y = 0, y = 2x and y = 2(100 - x). Vertices on them are accepted here, so
        // the result does not hang on how hitLocal treats points exactly on the outline.
        bool onEdge = v.y < 1e-3 || std::abs(2 * v.x - v.y) < 1e-3 || std::abs(2 * (100 - v.x) - v.y) < 1e-3;
        EXPECT_TRUE(onEdge || p->hitLocal({v.x, v.y})) << v.x << "," << v.y;
        // Within 4 units of the centre the distance stays below the 0.1 where the fade starts, so
        // the alpha is 1. The corner is about 0.71 away, past 0.6, so it is 0.
        if (std::abs(v.x - 50) < 4 && std::abs(v.y - 50) < 4) centre = std::max(centre, v.a);
        if (v.x == 0 && v.y == 0) corner = v.a;
    }
    EXPECT_FLOAT_EQ(centre, 1.0f);
    EXPECT_FLOAT_EQ(corner, 0.0f);
}

TEST(Draw, PolygonKeepsItsTrianglesAndFollowsItsPlaceAndEffectEachFrame) {
    // The reveal's shape: concave, drawn again every frame while it moves, fades and its glow changes.
    auto p = std::make_shared<Polygon>(std::vector<Vec2>{{0, 0}, {100, 0}, {100, 100}, {50, 40}, {0, 100}});
    p->setAnchor(0, 0);
    for (bool glow : {false, true}) {
        if (glow) p->setEffect(softGlow());
        p->setPosition(0, 0);
        p->setAlpha(1);
        NullCanvas first, moved;
        drawTree(p, first);
        p->setPosition(10, 20);
        p->setAlpha(0.5);
        drawTree(p, moved);
        ASSERT_EQ(first.drawCalls, 1);
        ASSERT_EQ(moved.drawCalls, 1);
        const auto &a = first.calls[0], &b = moved.calls[0];
        // Equal index lists mean that moving and fading leave the triangulation alone; only the
        // vertices may differ, by the offset and by the halved alpha.
        EXPECT_EQ(a.indices, b.indices) << glow;
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        for (std::size_t i = 0; i < a.vertices.size(); ++i) {
            EXPECT_FLOAT_EQ(b.vertices[i].x, a.vertices[i].x + 10);
            EXPECT_FLOAT_EQ(b.vertices[i].y, a.vertices[i].y + 20);
            EXPECT_FLOAT_EQ(b.vertices[i].a, a.vertices[i].a * 0.5f);
        }
        // Each triangle stays inside the concave outline: its centre is on the shape.
        for (std::size_t i = 0; i + 2 < a.indices.size(); i += 3) {
            // The first draw was at (0, 0) and scale 1, so its vertices are also local coordinates
            // and can go to hitLocal, although the polygon has moved since. A triangle across the
            // notch at (50, 40) would have its centre outside.
            const auto &u = a.vertices[a.indices[i]], &v = a.vertices[a.indices[i + 1]], &w = a.vertices[a.indices[i + 2]];
            EXPECT_TRUE(p->hitLocal({(u.x + v.x + w.x) / 3, (u.y + v.y + w.y) / 3})) << glow;
        }
    }
    // A wider glow shows at once on the same triangles.
    FillEffect wide = softGlow();
    wide.outerRadius = 0.9;
    wide.innerRadius = 0.8;
    NullCanvas before, after;
    drawTree(p, before);
    p->setEffect(wide);
    drawTree(p, after);
    EXPECT_EQ(before.calls[0].indices, after.calls[0].indices);
    // The polygon is still at alpha 0.5, so the largest possible gain is 0.5. The corners, about
    // 0.71 from the centre, go from fully faded to inside the new inner radius.
    float gained = 0;
    for (std::size_t i = 0; i < before.calls[0].vertices.size(); ++i)
        gained = std::max(gained, after.calls[0].vertices[i].a - before.calls[0].vertices[i].a);
    EXPECT_GT(gained, 0.2f);
}
