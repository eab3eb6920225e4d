/*
 * Checks the text rasterizer through three views of the same string: its measured size, the
 * rendered picture and the list of font files its runs use. Most expectations are relative, such
 * as a multiple of one line's height, so they don't depend on exact glyph metrics. Font problems
 * show up as console lines, which is why tests count them. The last test puts the rasterizer
 * behind a text object and checks that its size follows the string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/display/text.h"
#include "engine/text/ttf_text.h"

using namespace engine;

namespace {

// A box width of 0 stands for unboxed text, whose measured width is then that of the string
// itself.
TextStyle style(const char* font, double size, double box = 0, TextAlign align = TextAlign::Left) {
    TextStyle s;
    s.font = font;
    s.size = size;
    s.boxWidth = box;
    s.align = align;
    return s;
}

// The starting values are inverted on purpose: the first inked pixel replaces both minX and maxX.
// With no ink they stay inverted, so check the pixel count before using them.
struct Ink {
    int pixels = 0;
    int minX = 1 << 30, maxX = -1;
};
// Counts a pixel only when its fourth channel is above 64, which leaves faint glyph edges out of
// the extent.
Ink inkOf(const Image& img) {
    Ink k;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y)[3] > 64) {
                ++k.pixels;
                k.minX = std::min(k.minX, x);
                k.maxX = std::max(k.maxX, x);
            }
    return k;
}

// The console comes before the rasterizer that holds its address. The asset root doesn't exist, so
// the fonts these tests rely on have to be found without it.
struct Rig {
    Console console;
    TtfTextRasterizer text{"/nonexistent-asset-root", &console};
    Rig() { console.setEcho(false); }
};

} // namespace

TEST(TtfText, GameFontNamesOpenTheirFiles) {
    Rig r;
    ASSERT_TRUE(r.text.ready());
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {{"RobotoCondensed-Bold", "RobotoCondensed-Bold.ttf"},
                          {"RobotoCondensed-Regular", "RobotoCondensed-Regular.ttf"},
                          {"Roboto-Bold.ttf", "Roboto-Bold.ttf"},
                          {"Roboto-Bold", "Roboto-Bold.ttf"},
                          {"arial", "Roboto-Regular.ttf"},
                          {"Times", "NotoSerif-Regular.ttf"},
                          {"Helvetica", "Roboto-Regular.ttf"},
                          {"Courier New Bold", "DejaVuSansMono-Bold.ttf"},
                          {kSystemFont, "NotoSans-Regular.ttf"}};
    for (const Case& c : cases) {
        std::string path = r.text.fontPath(c.name);
        EXPECT_NE(path.find(c.file), std::string::npos) << c.name << " -> " << path;
        // Plain Latin text must come out as a single run from exactly the file that fontPath()
        // names, so both lookups have to agree.
        EXPECT_EQ(r.text.runFonts("Abc", style(c.name, 20)), std::vector<std::string>{path}) << c.name;
    }
    // Aliases such as "arial" count as known names and must not log a message.
    EXPECT_TRUE(r.console.lines().empty());
}

TEST(TtfText, MeasuredSizeGrowsWithTheStringAndWrapsInABox) {
    Rig r;
    TextStyle one = style("RobotoCondensed-Regular", 30);
    Vec2 a = r.text.measure("Lion", one), b = r.text.measure("Lion and tiger", one);
    EXPECT_GT(a.x, 20);
    EXPECT_GT(b.x, a.x * 2);
    EXPECT_DOUBLE_EQ(a.y, b.y);
    EXPECT_GT(a.y, 30 * 0.9);
    EXPECT_LT(a.y, 30 * 1.6);
    // In a box: the box's width, and one more line for each wrap.
    TextStyle boxed = style("RobotoCondensed-Regular", 30, b.x * 0.7);
    // The box is 70% of the unwrapped width, so the three words can't fit on one line and take
    // two. The reported width is the box's, not that of the longest line.
    Vec2 wrapped = r.text.measure("Lion and tiger", boxed);
    EXPECT_DOUBLE_EQ(wrapped.x, b.x * 0.7);
    EXPECT_DOUBLE_EQ(wrapped.y, 2 * a.y);
    Vec2 many = r.text.measure("Lion and tiger and bear and wolf and fox", boxed);
    EXPECT_GE(many.y, 4 * a.y);
    // A word wider than the box breaks inside it instead of overflowing.
    TextStyle narrow = style("RobotoCondensed-Regular", 30, a.x * 0.6);
    EXPECT_DOUBLE_EQ(r.text.measure("Lion", narrow).y, 2 * a.y);
    // Explicit line breaks count too.
    EXPECT_DOUBLE_EQ(r.text.measure("Lion\nTiger\n", one).y, 3 * a.y);
}

TEST(TtfText, PictureMatchesTheMeasuredSizeAtEveryScale) {
    Rig r;
    TextStyle s = style("RobotoCondensed-Regular", 30, 200);
    const std::string caption = "A goat climbs the steep rocks of the mountain every morning";
    Vec2 size = r.text.measure(caption, s);
    // One letter in the same style gives the height of a single line, which turns the total height
    // into a line count.
    double lineH = r.text.measure("A", s).y;
    int lines = int(std::lround(size.y / lineH));
    ASSERT_GE(lines, 3);
    for (double scale : {1.0, 1.5, 2.0, 3.0}) {
        Image img = r.text.render(caption, s, scale);
        // The width is rounded up from box times scale, for example 300 at scale 1.5.
        EXPECT_EQ(img.w, int(std::ceil(200 * scale))) << scale;
        // Same line breaks at every scale: only a pixel of rounding per line may differ.
        EXPECT_NEAR(img.h, size.y * scale, lines + 1) << scale;
    }
}

TEST(TtfText, AlignmentPlacesLinesInTheBox) {
    Rig r;
    struct Case {
        TextAlign align;
        double centre;  // where the ink's middle lies, as a fraction of the box
    };
    // "Hi" is narrow in a box of 400, so its middle lies near an edge or at the centre. The
    // tolerance of 0.06 is 24 pixels: left-aligned ink may be centred from 16 to 64.
    const Case cases[] = {{TextAlign::Left, 0.1}, {TextAlign::Center, 0.5}, {TextAlign::Right, 0.9}};
    for (const Case& c : cases) {
        Image img = r.text.render("Hi", style("Roboto-Bold", 40, 400, c.align), 1);
        ASSERT_EQ(img.w, 400);
        Ink k = inkOf(img);
        ASSERT_GT(k.pixels, 0);
        EXPECT_NEAR((k.minX + k.maxX) / 2.0 / img.w, c.centre, 0.06);
    }
}

TEST(TtfText, EveryLanguageNameShowsThroughFallbackFonts) {
    Rig r;
    struct Case {
        const char* label;
        const char* text;
        const char* font;  // part of the file name the letters come from
    };
    const Case cases[] = {
        {"Arabic", "العربية", "Arabic"},      {"Thai", "ไทย", "Thai"},
        {"Hindi", "हिन्दी", "Devanagari"},     {"Bengali", "বাংলা", "Bengali"},
        {"Chinese", "中文", "CJK"},           {"Japanese", "日本語", "CJK"},
        {"Korean", "한국어", "CJK"},          {"Russian", "Русский", "Roboto"},
        {"Greek", "Ελληνικά", "Roboto"},      {"Hebrew", "עברית", "Hebrew"},
    };
    for (const Case& c : cases) {
        TextStyle s = style("Times", 28, 200);
        // This replaces the font passed to style(), so Russian and Greek are expected from Roboto
        // while the other scripts must come from a fallback file.
        s.font = "RobotoCondensed-Bold";
        auto fonts = r.text.runFonts(c.text, s);
        ASSERT_EQ(fonts.size(), 1u) << c.label;
        EXPECT_NE(fonts[0].find(c.font), std::string::npos) << c.label << " -> " << fonts[0];
        Image img = r.text.render(c.text, s, 2);
        EXPECT_GT(inkOf(img).pixels, 100) << c.label;
        // Measured without a box, because a boxed style would report 200 whatever the glyphs are.
        EXPECT_GT(r.text.measure(c.text, style("RobotoCondensed-Bold", 28)).x, 10) << c.label;
    }
}

TEST(TtfText, MixedScriptsSplitIntoRunsRightToLeftFirst) {
    Rig r;
    auto fonts = r.text.runFonts("French (Français) العربية", style("Times", 24));
    ASSERT_GE(fonts.size(), 2u);
    // The line starts with a left-to-right letter, so the Latin run is drawn first.
    EXPECT_NE(fonts.front().find("NotoSerif"), std::string::npos);
    EXPECT_NE(fonts.back().find("Arabic"), std::string::npos);
    // Runs are listed in drawing order from left to right, not in string order: the Arabic comes
    // first in the string but last in the list.
    auto rtl = r.text.runFonts("العربية (Arabic)", style("Times", 24));
    ASSERT_GE(rtl.size(), 2u);
    EXPECT_NE(rtl.front().find("NotoSerif"), std::string::npos);  // drawn leftmost in a right-to-left line
    EXPECT_NE(rtl.back().find("Arabic"), std::string::npos);
}

TEST(TtfText, BadInputStillRendersAndSaysWhy) {
    Rig r;
    // Unknown font: one message, then the system font.
    Vec2 s = r.text.measure("Hello", style("NoSuchFont", 20));
    EXPECT_GT(s.x, 0);
    // The same name again must not add a second message, so the count below stays at 1.
    r.text.measure("Hello", style("NoSuchFont", 20));
    ASSERT_EQ(r.console.lines().size(), 1u);
    EXPECT_NE(r.console.lines()[0].find("\"NoSuchFont\""), std::string::npos);
    // Broken UTF-8, control characters, absurd sizes: no crash, bounded pictures.
    const std::string odd[] = {"\xff\xfe bad \xc3", std::string("nul\0byte", 8), "\x01\x02\t\r", ""};
    // The string with a NUL is built with an explicit length of 8, which keeps the "byte" after
    // the zero; a plain literal would end at "nul".
    for (const std::string& t : odd) {
        Image img = r.text.render(t, style("Roboto-Bold", 20, 100), 1);
        EXPECT_TRUE(img.valid());
    }
    // Each side is capped at 4096, so an enormous size can't ask for an enormous picture.
    Image huge = r.text.render("W", style("Roboto-Bold", 1e9), 1);
    EXPECT_LE(huge.w, 4096);
    EXPECT_LE(huge.h, 4096);
    // A negative size and a scale near zero must still give a valid picture.
    Image tiny = r.text.render("W", style("Roboto-Bold", -5, 0), 1e-9);
    EXPECT_TRUE(tiny.valid());
}

TEST(TtfText, DrivesTextObjects) {
    // An empty root and a null console are accepted here, so the rasterizer has to work without a
    // place to log.
    auto r = std::make_shared<TtfTextRasterizer>("", nullptr);
    Text label(r, "Lion", style("RobotoCondensed-Bold", 30, 63, TextAlign::Center));
    EXPECT_DOUBLE_EQ(label.width(), 63);  // a boxed text reports its box
    // Taken before the text changes: the longer string wraps in the 63 wide box, so a larger
    // height afterwards shows that setText() leads to a new measurement.
    double h = label.height();
    label.setText("Lion and a very long tail");
    EXPECT_GT(label.height(), h);
}
