/*
 * Turns the catalog into build groups, each pairing a recipe string with a list of outputs and a
 * maker that produces them. Animal groups render the art, trace its outline and choose dots for a
 * hard and an easy layout. Map groups read back the small pictures that the animal groups wrote
 * and find a place for each, so those pictures must exist first. Photo groups paste the same art
 * onto drawn posters. Makers address outputs by index, so the order of the push_back calls and the
 * indexes must change together.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/lib/figures.h"
#include "tools/assetgen/lib/gens.h"
#include "tools/assetgen/lib/layout.h"
#include "tools/assetgen/lib/outline.h"

namespace assetgen {

AnimalBox animalBox(const std::string& name) {
    // The washing game's stain and leaf spots need these three larger than the rest.
    if (name == "Hippopotamus") return {780, 600};
    if (name == "Giraffe") return {600, 570};
    if (name == "Deer") return {620, 590};
    return {470, 470};
}

// The remainder is 0 to 44, so sides run from 120 to 164. Taking it from the name varies the sizes
// on a map yet gives an animal the same size on each run.
double mapPictureSide(const std::string& name) { return 120 + static_cast<double>(hash64(name) % 45); }

// Describes where the picture comes from, so that a changed source changes the recipe. An emoji
// file adds a hash of its content, a built-in figure adds kFigureVersion, and anything else
// records whether the Noto font is present. With no emoji file found, "shape:ostrich" becomes
// "shape:ostrich:figure2".
std::string artRecipe(const ArtSources& art, const Animal& a) {
    std::string r = a.art;
    if (fs::path f = twemojiFile(art, a.art); !f.empty()) {
        std::string svg;
        readFile(f, svg);
        r += ":" + hex64(hash64(svg));
    } else if (a.art.rfind("shape:", 0) == 0 && hasFigure(a.art.substr(6))) {
        r += ":" + std::string(kFigureVersion);
    } else {
        r += ":" + std::string(std::filesystem::exists(art.notoEmojiFont) ? "noto" : "drawn");
    }
    return r;
}

namespace {

std::string puzzleDir(const Animal& a) { return "Assets/Images/" + a.folderTheme() + "/Puzzles/" + a.name + "/"; }
std::string mapPicture(const Animal& a) { return "Assets/Images/" + a.theme + "/main-menu/objects/" + a.name + ".png"; }

// Deals the variants out in turn by the animal's position in its theme list: with 3 variants,
// positions 0 to 4 get 0, 1, 2, 0, 1. Adding an animal in the middle therefore shifts the
// background of those after it; their recipes include it and change too.
std::string bgFor(const Catalog& cat, const Animal& a) {
    const auto& v = themeVariants(a.folderTheme());
    if (v.empty()) return "";
    auto list = cat.theme(a.theme);
    std::size_t i = 0;
    for (; i < list.size(); ++i)
        if (list[i]->name == a.name) break;
    return v[i % v.size()];
}

} // namespace

void addAnimals(std::vector<Group>& t, const Catalog& cat, const ArtSources& art) {
    // Upper limit for the hard dots, held between 2 and 24 and tied to the shortest alphabet. It
    // is part of the recipe because a new language can lower it.
    int maxLetters = std::max(2, std::min(24, cat.minLetters()));
    for (const Animal& a : cat.animals) {
        Group g;
        g.id = "animal/" + a.name;
        std::string bg = bgFor(cat, a);
        g.recipe = std::string(kAnimalVersion) + "|" + a.row + "|" + artRecipe(art, a) + "|" + bg + "|" +
                   std::to_string(maxLetters);
        AnimalBox box = animalBox(a.name);
        std::string dir = puzzleDir(a);
        g.outputs.push_back({dir + a.name + ".png", "png", 0, 0, "solution"});
        g.outputs.push_back({dir + "layout.xml", "xml", 0, 0, "layout hard"});
        g.outputs.push_back({dir + "layout_low.xml", "xml", 0, 0, "layout easy"});
        if (a.onMap()) g.outputs.push_back({mapPicture(a), "png", 0, 0, "map"});
        // Captures copies, so the maker holds no reference into the catalog or to the loop
        // variables.
        g.make = [a, box, bg, maxLetters](Context& ctx, const Group& g) {
            ArtResult big = renderArt(ctx.art, a.art, a.name, box.maxW, box.maxH);
            if (!big.image.valid()) {
                ctx.print("assetgen: no picture for " + a.name);
                return false;
            }
            if (!ctx.write(g, g.outputs[0].path, encodePng(big.image))) return false;
            // The fourth output exists only under this same condition. The small picture is
            // rendered from the art at its own size, not scaled down from the big one.
            if (a.onMap()) {
                double side = mapPictureSide(a.name);
                ArtResult small = renderArt(ctx.art, a.art, a.name, side, side);
                if (!ctx.write(g, g.outputs[3].path, encodePng(small.image))) return false;
            }
            std::vector<Pt> outline = traceOutline(big.image);
            double perimeter = 0;
            // The modulo joins the last point to the first, so the closing edge counts in the
            // perimeter.
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const Pt& p = outline[i];
                const Pt& q = outline[(i + 1) % outline.size()];
                perimeter += std::hypot(p.x - q.x, p.y - q.y);
            }
            // About one hard dot per 85 pixels of outline, and half as many easy ones. With a
            // limit of 24, a perimeter of 1700 gives 20 and 10, 500 is raised to 8 and 4, and 3000
            // is cut to 24 and 12.
            int hardWanted = std::clamp(static_cast<int>(perimeter / 85), 8, maxLetters);
            int easyWanted = std::clamp(hardWanted / 2, 4, 12);
            std::vector<Pt> hard = pickDots(outline, hardWanted);
            // The easy puzzle must have fewer dots than the hard one. While the picker returns too
            // many, the loop asks for one fewer, down to a request of 2.
            std::vector<Pt> easy = pickDots(outline, easyWanted);
            while (easy.size() >= hard.size() && easyWanted > 2) easy = pickDots(outline, --easyWanted);
            if (hard.size() < 3 || easy.size() < 2 || easy.size() >= hard.size()) {
                ctx.print("assetgen: the outline of " + a.name + " is too small for its dots");
                return false;
            }
            int w = big.image.width(), h = big.image.height();
            Layout lh = placeLayout(a.name, w, h, hard, bg);
            Layout le = placeLayout(a.name, w, h, easy, bg);
            return ctx.write(g, g.outputs[1].path, layoutXml(lh)) && ctx.write(g, g.outputs[2].path, layoutXml(le));
        };
        t.push_back(std::move(g));
    }
}

void addMaps(std::vector<Group>& t, const Catalog& cat, const ArtSources& art) {
    for (const std::string& theme : kThemes) {
        Group g;
        g.id = "map/" + theme;
        g.phase = 1;
        g.recipe = "map4|" + theme;
        std::vector<std::string> names;
        for (const Animal* a : cat.theme(theme)) {
            // Each animal's row and art recipe go in because placement depends on the picture
            // sizes.
            g.recipe += "|" + a->row + "|" + artRecipe(art, *a);
            names.push_back(a->name);
        }
        g.outputs.push_back({"Assets/Data/" + theme + ".xml", "xml", 0, 0, "map"});
        g.make = [theme, names](Context& ctx, const Group& g) {
            std::vector<MapAnimal> list;
            for (const std::string& n : names) {
                Image pic = decodePng(ctx.assets / ("Assets/Images/" + theme + "/main-menu/objects/" + n + ".png"));
                if (!pic.valid()) {
                    ctx.print("assetgen: the map picture of " + n + " is missing");
                    return false;
                }
                MapAnimal m;
                m.name = n;
                m.w = pic.width();
                m.h = pic.height();
                // A null spot means no badge, and animals on the Watter map go without one even if
                // they have a spot.
                if (const BadgeSpot* b = badgeSpot(n); b && theme != "Watter") {
                    m.badge = true;
                    m.badgeDx = b->dx;
                    m.badgeDy = b->dy;
                    m.mirrored = b->mirrored;
                }
                list.push_back(m);
            }
            std::string failed;
            if (!placeMap(list, mapRules(theme), theme, &failed)) {
                ctx.print("assetgen: no room for " + failed + " on the " + theme + " map");
                return false;
            }
            return ctx.write(g, g.outputs[0].path, mapXml(list));
        };
        t.push_back(std::move(g));
    }
}

void addPhotoStore(std::vector<Group>& t, const Catalog& cat, const ArtSources& art) {
    for (const Animal& a : cat.animals) {
        Group g;
        g.id = "photos/" + a.name;
        g.photoStore = true;
        g.recipe = "photo4|" + a.row + "|" + artRecipe(art, a);
        // File names count from 1 but outputs from 0, hence the n - 1 in the maker.
        for (int n = 1; n <= a.photos; ++n)
            g.outputs.push_back({"vrell-animals/AnimalsImages/" + a.name + "/" + std::to_string(n) + ".jpg", "jpg", 878,
                                 487, ""});
        g.make = [a](Context& ctx, const Group& g) {
            ArtResult pic = renderArt(ctx.art, a.art, a.name, 380, 380);
            for (int n = 1; n <= a.photos; ++n) {
                Image img = drawPicture({Style::Poster, 878, 487, a.name + " " + std::to_string(n),
                                         a.name + std::to_string(n)});
                // Moves the art sideways from photo to photo: n = 1, 2, 3, 4 start at x = 157,
                // 254, 351, 88. The largest possible start, 419, plus the width of 400 still fits
                // in 878.
                drawFitted(img.cr(), pic.image, 60 + (n * 97) % 360, 56, 400, 350);
                if (!ctx.write(g, g.outputs[static_cast<std::size_t>(n - 1)].path, encodeJpg(img))) return false;
            }
            return true;
        };
        t.push_back(std::move(g));
    }
}

} // namespace assetgen
