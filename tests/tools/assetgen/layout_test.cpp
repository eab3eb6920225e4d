// Every puzzle layout of every map animal at both difficulties, and the theme map files,
// checked against the rules the stage and the map rely on.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tests/tools/assetgen/tree_fixture.h"

namespace {

// These are folder and file names in the asset tree, so the spelling has to match the disk
// exactly, "Watter" included.
const char* kThemes[] = {"Farm", "Grassland", "Jungle", "Watter"};

// Position as written in the layout file, before the 5 units that drawing adds to y.
struct Dot { double x, y; };
// With several solutions the last one read wins, so the name and position mean something only when
// the count is 1.
struct Parsed {
    int solutions = 0;
    std::string solution, bg;
    double sx = 0, sy = 0;
    std::vector<Dot> dots;
};

// Sorts the children of the root into the solution picture and the dots, which keep their file
// order because neighbours in the list are joined. A file that cannot be read gives an empty
// result with no solutions, which the stage test rejects.
Parsed parse(const tree::fs::path& file) {
    Parsed p;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return p;
    pugi::xml_node root = doc.document_element();
    p.bg = root.attribute("bg").value();
    for (pugi::xml_node c : root.children()) {
        // Comments and text are nodes too, and would otherwise be taken for dots at 0, 0.
        if (c.type() != pugi::node_element) continue;
        // An element with an asset is a picture and never a dot. Pictures that are not the
        // solution are passed over.
        if (c.attribute("asset")) {
            if (c.attribute("solution")) {
                ++p.solutions;
                p.solution = c.attribute("name").value();
                p.sx = c.attribute("x").as_double();
                p.sy = c.attribute("y").as_double();
            }
        } else {
            p.dots.push_back({c.attribute("x").as_double(), c.attribute("y").as_double()});
        }
    }
    return p;
}

// Names in file order. A file that does not load gives an empty list, which shows up later as a
// wrong count of animals.
std::vector<std::string> mapNames(const std::string& theme) {
    std::vector<std::string> names;
    pugi::xml_document doc;
    doc.load_file((tree::assets() / "Assets/Data" / (theme + ".xml")).c_str());
    for (pugi::xml_node a : doc.document_element().children()) names.push_back(a.attribute("name").value());
    return names;
}

// Walks the keys of the language list, takes each as a folder name and counts the keys in that
// folder's two letter files. The smallest count wins, so a file that fails to load pulls the
// result down to 0 and fails the caller's floor of 20.
int lettersCount() {
    // The smallest alphabet among the shipped languages bounds the Hard dot count.
    int m = 1000;
    pugi::xml_document langs;
    langs.load_file((tree::assets() / "Assets/Data/languages.plist").c_str());
    // The document element is the plist, its first child the dictionary, and the keys are that
    // dictionary's children.
    for (pugi::xml_node k : langs.document_element().first_child().children("key")) {
        for (const char* f : {"data.plist", "ldata.plist"}) {
            pugi::xml_document d;
            d.load_file((tree::assets() / "Assets/Sound/Speech/Alphabets" / k.text().get() / f).c_str());
            int n = 0;
            // empty() asks whether the node handle is null, not whether the key has text, so each
            // key found adds one.
            for (pugi::xml_node c : d.document_element().first_child().children("key")) n += !c.empty();
            m = std::min(m, n);
        }
    }
    return m;
}

class Layouts : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as the tests load PNG pictures.
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

// Takes both layouts of each animal through the same checks on picture and dots, then compares the
// two with each other. The totals after the loops prove that no theme was silently skipped.
TEST_F(Layouts, EveryAnimalAtBothDifficultiesKeepsTheStageRules) {
    const int letters = lettersCount();
    // Stops early on a broken alphabet file, which would otherwise be reported once for every
    // animal.
    ASSERT_GE(letters, 20);
    std::map<std::string, std::set<std::string>> variantsUsed;
    int checked = 0;
    for (const char* theme : kThemes) {
        for (const std::string& name : mapNames(theme)) {
            auto dir = tree::assets() / "Assets/Images" / theme / "Puzzles" / name;
            Parsed hard = parse(dir / "layout.xml"), easy = parse(dir / "layout_low.xml");
            // Only the Hard layout's background is gathered for the check of the variants at the
            // end.
            variantsUsed[theme].insert(hard.bg);
            for (auto* l : {&hard, &easy}) {
                // The loop runs over pointers to the two results, so the address tells which one
                // is in hand.
                const char* which = l == &hard ? "Hard" : "Easy";
                SCOPED_TRACE(std::string(theme) + "/" + name + " " + which);
                ASSERT_EQ(l->solutions, 1);
                EXPECT_EQ(l->solution, name) << "the solution should be the animal's own picture";
                SDL_Surface* pic = IMG_Load((dir / (l->solution + ".png")).c_str());
                ASSERT_NE(pic, nullptr);
                // The loop below pairs each dot with the next one round. A single dot would be its
                // own neighbour at distance 0.
                ASSERT_GE(l->dots.size(), 2u);
                // The solution is drawn 10 units up and left of its x, y.
                double left = l->sx - 10, top = l->sy - 10, right = left + pic->w, bottom = top + pic->h;
                // The whole picture must lie within 40 to 900 across and 20 to 680 down. A
                // solution at x 50 has its left edge at 40 and just passes.
                EXPECT_GE(left, 40);
                EXPECT_LE(right, 900);
                EXPECT_GE(top, 20);
                EXPECT_LE(bottom, 680);
                const auto& d = l->dots;
                for (std::size_t i = 0; i < d.size(); ++i) {
                    // Dots are drawn 5 units below their y and must sit on or near the picture.
                    double x = d[i].x, y = d[i].y + 5;
                    EXPECT_TRUE(x >= left - 30 && x <= right + 30 && y >= top - 30 && y <= bottom + 30)
                        << "dot " << i + 1 << " at " << x << "," << y << " is off the picture";
                    // The modulo makes the last dot and the first a joined pair as well, so the
                    // closing line is checked too.
                    const Dot& n = d[(i + 1) % d.size()];
                    // Takes the larger of the two axis distances. Dots 60 across and 10 down from
                    // each other pass, while 45 across and 45 down fail although they are almost
                    // 64 apart in a straight line.
                    double cheb = std::max(std::abs(n.x - d[i].x), std::abs(n.y - d[i].y));
                    EXPECT_GE(cheb, 60) << "dots " << i + 1 << " and " << (i + 1) % d.size() + 1 << " are joined";
                    // Starting at i + 1 visits each pair once, joined or not. Here the straight
                    // distance counts.
                    for (std::size_t k = i + 1; k < d.size(); ++k)
                        EXPECT_GE(std::hypot(d[k].x - d[i].x, d[k].y - d[i].y), 50)
                            << "dots " << i + 1 << " and " << k + 1 << " overlap";
                }
                SDL_FreeSurface(pic);
            }
            // Easy must have strictly fewer dots than Hard, so a theme that reused one layout for
            // both would fail.
            EXPECT_LT(easy.dots.size(), hard.dots.size()) << name;
            EXPECT_LE(easy.dots.size(), 20u) << name;
            EXPECT_LE(static_cast<int>(hard.dots.size()), letters) << name;
            ++checked;
        }
    }
    // 17 + 19 + 26 + 19, the counts per theme that the map test below expects. A map file that
    // failed to load would leave its theme unchecked and show only here.
    EXPECT_EQ(checked, 81);
    // Every background variant of a theme is chosen by some animal.
    const std::map<std::string, std::set<std::string>> variants = {
        {"Farm", {"big", "small"}},
        {"Grassland", {"green", "yellow"}},
        {"Jungle", {"leaf", "big", "small", "treeupside", "treetop"}},
        {"Watter", {"island", "sea", "searock", "iceberg", "low-ground", "underwatter"}},
    };
    for (auto& [theme, want] : variants) {
        // Every variant used is a known one, and the equal sizes on the next line then leave no
        // known one unused.
        for (const std::string& v : variantsUsed[theme]) EXPECT_TRUE(want.count(v)) << theme << " " << v;
        EXPECT_EQ(variantsUsed[theme].size(), want.size()) << theme;
    }
}

// Spoken numbers have to reach the largest Hard layout, and at least 20, the most dots an Easy
// layout may have. Only the English files are looked for.
TEST_F(Layouts, SpeechCoversTheLargestHardLayout) {
    std::size_t most = 0;
    for (const char* theme : kThemes)
        for (const std::string& name : mapNames(theme))
            most = std::max(most, parse(tree::assets() / "Assets/Images" / theme / "Puzzles" / name / "layout.xml").dots.size());
    for (std::size_t k = 1; k <= std::max<std::size_t>(20, most); ++k)
        EXPECT_TRUE(tree::fs::exists(tree::assets() / "Assets/Sound/Speech/Numbers/English" / (std::to_string(k) + ".mp3")))
            << k;
}

// Where the Farm background puts its windmills and its landscape picture (full width, anchored at
// its bottom, or at 0.77 of its height on wide screens), on each profile's content area: every
// windmill's foot is on the ground. On the 2:1 screen the picture rises so far above the feet that
// the crest which keeps the 16:10 screen's windmills from floating hides most of each windmill;
// everywhere else the sails stay in the sky.
TEST_F(Layouts, FarmWindmillsStandOnTheGroundOnEveryScreen) {
    // The wide flag selects the 0.77 anchoring of the picture, and shortIPhone moves the windmills
    // 60 units down.
    struct Screen { const char* device; double w, h; bool wide, shortIPhone; };
    const Screen screens[] = {{"ipad", 1024, 768, false, false},          {"iphone", 1366, 768, true, false},
                              {"iphone-classic", 1152, 768, true, true}, {"android-tablet", 1229, 768, true, false},
                              {"android-wide", 1536, 768, true, false},  {"nook", 1311, 768, true, false}};
    // dx is measured from the middle of the screen, and the scale applies to the distances from a
    // windmill's centre to its foot and its hub.
    struct Mill { double dx, y, scale; };
    struct Variant { const char* file; std::vector<Mill> mills; };
    const Variant variants[] = {
        {"main-small.png", {{-25, 280, 0.75}, {80, 340, 0.85}, {-125, 260, 0.65}}},
        {"main.png", {{-25, 250, 0.75}, {80, 250, 0.85}, {-125, 270, 0.65}}},
    };
    for (const Variant& v : variants) {
        SDL_Surface* loaded = IMG_Load((tree::assets() / "Assets/Images/Farm/backgrounds/big" / v.file).c_str());
        ASSERT_NE(loaded, nullptr) << v.file;
        // Converting to RGBA32 puts alpha in the fourth byte of every pixel, whatever format the
        // PNG was loaded in.
        SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // Opacity of the landscape at a point in picture pixels. Above the picture there is only
        // sky, so 0 comes back. Sideways and below, the nearest edge pixel answers, which keeps
        // the read inside the surface.
        auto alpha = [&](double x, double y) {
            int px = std::clamp(static_cast<int>(x), 0, pic->w - 1), py = static_cast<int>(y);
            if (py < 0) return 0;
            py = std::min(py, pic->h - 1);
            return static_cast<int>(static_cast<Uint8*>(pic->pixels)[py * pic->pitch + px * 4 + 3]);
        };
        for (const Screen& s : screens) {
            // k stretches a width of 1024 to the screen, so left comes out as 0 on every screen.
            // With the wide flag, 0.77 of the scaled height lies above the bottom edge of the
            // screen and the rest falls below it.
            const double k = s.w / 1024, top = s.h - (s.wide ? 0.77 : 1) * pic->h * k, left = s.w / 2 - 512 * k;
            const double lower = s.shortIPhone ? 60 : 0;
            for (const Mill& m : v.mills) {
                SCOPED_TRACE(std::string(v.file) + " " + s.device + " windmill at dx " + std::to_string(m.dx));
                // Screen position of the foot. The first windmill of main-small.png on the ipad
                // has x = 512 - 25 = 487 and foot = 30 + 280 + 0 + 59.5 * 0.75, about 354.6.
                // Subtracting left or top and dividing by k turns such a point into picture
                // pixels.
                const double x = s.w / 2 + m.dx, foot = 30 + m.y + lower + 59.5 * m.scale;
                // Within three pixels below the foot the ground has begun.
                EXPECT_GE(alpha((x - left) / k, std::max(0.0, (foot - top) / k) + 3), 128) << "the windmill floats";
                if (std::string(s.device) == "android-wide") continue;
                // The hub lies 50 scaled units above the centre, at 272.5 for that same windmill.
                // The landscape must be almost transparent there, or it would hide the sails.
                const double hub = 30 + m.y + lower - 50 * m.scale;
                EXPECT_LT(alpha((x + 2 * m.scale - left) / k, (hub - top) / k), 64) << "the sails are buried";
            }
        }
        SDL_FreeSurface(pic);
    }
}

// Top left and bottom right corner, with y growing downwards.
struct Box { double x0, y0, x1, y1; };
// The strict comparisons let boxes touch: one ending at x 10 and one starting at x 10 do not
// overlap.
bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Each theme is read twice. The first pass places all animals and checks their room, and the
// second tests the badges against the complete set of places.
TEST_F(Layouts, MapsListEachThemeAnimalOnceInRoomOnTheGround) {
    // theme: animals-layer left offset, landscape width, count, entry rectangles (margins included)
    struct Theme { const char* name; double lx, width; std::size_t count; std::vector<Box> entries; };
    const Theme themes[] = {
        {"Farm", 0, 2128, 17, {{329.6, -4.9, 470.4, 244.7}, {1096, -7.1, 1304, 251.4}}},
        {"Grassland", 70, 3120, 19, {{1129.6, -4.9, 1270.4, 244.7}, {396, -7.1, 604, 251.4}}},
        {"Jungle", 75, 3120, 26, {{1729.6, -4.9, 1870.4, 244.7}, {896, -7.1, 1104, 251.4}}},
        {"Watter", 75, 3000, 19,
         {{429.6, 45.1, 570.4, 294.7}, {1996, 42.9, 2204, 301.4}, {1112.5, 411.9, 1287.5, 578.1}}},
    };
    // Kept across the themes, so an animal listed in two different maps is caught as well.
    std::set<std::string> all;
    for (const Theme& t : themes) {
        SCOPED_TRACE(t.name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((tree::assets() / "Assets/Data" / (std::string(t.name) + ".xml")).c_str()));
        std::vector<Box> placed;
        std::size_t n = 0;
        for (pugi::xml_node a : doc.document_element().children()) {
            ++n;
            std::string name = a.attribute("name").value();
            EXPECT_TRUE(all.insert(name).second) << name << " is listed twice";
            SDL_Surface* pic = IMG_Load((tree::assets() / "Assets/Images" / t.name / "main-menu/objects" / (name + ".png")).c_str());
            ASSERT_NE(pic, nullptr) << name;
            // The position is the centre of the picture, so half the size is taken off and added
            // to get its edges.
            double x = a.attribute("x").as_double(), y = a.attribute("y").as_double();
            double w = pic->w, h = pic->h;
            SDL_FreeSurface(pic);
            EXPECT_GT(x, 0) << name;
            // None of the offsets in the table is negative, so the bound is 0 in every theme.
            EXPECT_GE(x - w / 2, std::max(0.0, -t.lx)) << name;
            // x is a centre, yet the full width is taken off. On the Farm a picture 100 wide may
            // have its centre at 2128 - 90 - 0 - 100 = 1938 at most.
            EXPECT_LE(x, t.width - 90 - t.lx - w) << name;
            EXPECT_GE(y - h / 2, 0) << name;
            EXPECT_LE(y + h / 2, 768) << name;
            Box b{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
            for (const Box& e : t.entries) EXPECT_FALSE(overlap(b, e)) << name << " covers a game entry";
            // Comparing with the animals placed so far, and adding this one afterwards, covers
            // every pair once.
            for (const Box& o : placed) EXPECT_FALSE(overlap(b, o)) << name << " overlaps another animal";
            placed.push_back(b);
        }
        EXPECT_EQ(n, t.count);
        // The shower badge (123 x 108, bottom-right corner at the animal's centre plus its offset,
        // bottom-left when mirrored) needs room clear of the other animals and the entries.
        if (std::string(t.name) == "Watter") continue;
        struct Spot { double dx, dy; bool mirrored; };
        const std::map<std::string, Spot> spots = {
            {"Elephant", {60, -60, false}}, {"Hippopotamus", {-80, 0, false}}, {"Zebra", {0, -100, true}},
            {"Giraffe", {-50, -150, false}}, {"Ostrich", {-50, -70, false}}, {"Horse", {-50, -70, false}},
            {"Goat", {-20, -50, true}},      {"Dog", {-50, -30, false}},       {"Sheep", {-50, -30, false}},
            {"Donkey", {50, -70, true}},     {"Cow", {-70, -80, false}},       {"Pig", {-30, -60, false}},
            {"Camel", {-30, -100, false}},   {"Deer", {50, -50, true}},        {"Squirrel", {50, -50, true}},
        };
        std::size_t i = 0;
        // A second pass is needed because a badge could cover an animal that comes later in the
        // file.
        for (pugi::xml_node a : doc.document_element().children()) {
            auto it = spots.find(a.attribute("name").value());
            // The index moves on before animals without a badge are skipped, so it keeps matching
            // the order of the placed boxes.
            std::size_t self = i++;
            if (it == spots.end()) continue;
            double bx = a.attribute("x").as_double() + it->second.dx, by = a.attribute("y").as_double() + it->second.dy;
            // For an animal at (500, 400), the Elephant's offset puts the corner at (560, 340) and
            // the badge spans 437 to 560 by 232 to 340. The mirrored Zebra has its corner at (500,
            // 300) and spans 500 to 623 by 192 to 300.
            Box badge = it->second.mirrored ? Box{bx, by - 108, bx + 123, by} : Box{bx - 123, by - 108, bx, by};
            // The badge may not stick out above the map. The Giraffe's offset of -150 and the
            // height of 108 mean that its y has to be at least 258.
            EXPECT_GE(badge.y0, 0) << it->first;
            for (std::size_t k = 0; k < placed.size(); ++k)
                if (k != self) {
                    // The animal's own box is left out, since a badge may lie over the animal it
                    // belongs to.
                    EXPECT_FALSE(overlap(badge, placed[k])) << it->first << "'s badge covers an animal";
                }
            for (const Box& e : t.entries) EXPECT_FALSE(overlap(badge, e)) << it->first << "'s badge covers an entry";
        }
    }
}

} // namespace
