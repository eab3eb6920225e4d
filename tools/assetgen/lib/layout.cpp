/*
 * Works out positions for two kinds of screen and writes them as XML. For a puzzle, placeLayout
 * centres the picture in an envelope and shifts its outline points into stage units; layoutXml
 * writes the result and parseLayout reads it back. For an animal map, placeMap searches for free
 * spots within a MapRules and stores them in the animals' x and y, so mapXml belongs after a
 * placeMap that returned true. Sizes and badge fields must be set before placing, as the search
 * depends on them.
 */
#include "tools/assetgen/lib/layout.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "tools/assetgen/lib/util.h"

namespace assetgen {

namespace {
// Whole numbers lose their decimals and others keep one: 280 gives "280", 329.64 gives "329.6".
// The tolerance lets a sum that is off by a rounding error still count as whole. The value must
// fit an int.
std::string num(double v) {
    char buf[32];
    if (std::abs(v - std::round(v)) < 1e-9) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::round(v)));
    else std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
} // namespace

Layout placeLayout(const std::string& picture, int w, int h, const std::vector<Pt>& pix,
                   const std::string& bg, const Envelope& env) {
    Layout l;
    l.bg = bg;
    l.picture = picture;
    // With the default envelope (860 x 660) a 400 x 300 picture gets left 40 + 230 = 270 and top
    // 20 + 180 = 200, so x, y are 280, 210 and outline pixel (10, 10) becomes dot (280, 205). The
    // max with 0 pins an oversized picture to the left or top edge.
    double left = std::round(env.left + std::max(0.0, (env.right - env.left - w) / 2));
    double top = std::round(env.top + std::max(0.0, (env.bottom - env.top - h) / 2));
    // The stage draws the solution 10 units left of and above its x, y, and each dot 5 lower.
    l.x = left + 10;
    l.y = top + 10;
    for (const Pt& p : pix) l.dots.push_back({std::round(left + p.x), std::round(top - 5 + p.y)});
    return l;
}

std::string layoutXml(const Layout& l) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout";
    if (!l.bg.empty()) s += " bg=\"" + l.bg + "\"";
    s += ">\n  <picture asset=\"1\" solution=\"1\" name=\"" + l.picture + "\" x=\"" + num(l.x) + "\" y=\"" +
         num(l.y) + "\"/>\n";
    // parseLayout ignores these names and goes by element order, so the vector's order is what
    // counts.
    for (std::size_t i = 0; i < l.dots.size(); ++i)
        s += "  <dot name=\"" + std::to_string(i + 1) + "\" x=\"" + num(l.dots[i].x) + "\" y=\"" +
             num(l.dots[i].y) + "\"/>\n";
    s += "</layout>\n";
    return s;
}

// Tells children apart by attributes, not tags: asset with solution is the picture, asset alone is
// passed over, no asset means a dot. Malformed XML leaves out untouched, while a wrong solution
// count returns false with out already filled.
bool parseLayout(const std::string& xml, Layout& out, std::string& error) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        error = "not well-formed XML";
        return false;
    }
    pugi::xml_node root = doc.document_element();
    out = Layout{};
    out.bg = root.attribute("bg").value();
    int solutions = 0;
    for (pugi::xml_node c : root.children()) {
        if (c.type() != pugi::node_element) continue;
        if (c.attribute("asset")) {
            if (c.attribute("solution")) {
                ++solutions;
                out.picture = c.attribute("name").value();
                out.x = c.attribute("x").as_double();
                out.y = c.attribute("y").as_double();
            }
        } else {
            out.dots.push_back({c.attribute("x").as_double(), c.attribute("y").as_double()});
        }
    }
    if (solutions != 1) {
        error = std::to_string(solutions) + " solution pictures";
        return false;
    }
    return true;
}

const BadgeSpot* badgeSpot(const std::string& animal) {
    static const std::map<std::string, BadgeSpot> t = {
        {"Elephant", {60, -60, false}}, {"Hippopotamus", {-80, 0, false}}, {"Zebra", {0, -100, true}},
        {"Giraffe", {-50, -150, false}}, {"Ostrich", {-50, -70, false}}, {"Horse", {-50, -70, false}},
        {"Goat", {-20, -50, true}},      {"Dog", {-50, -30, false}},       {"Sheep", {-50, -30, false}},
        {"Donkey", {50, -70, true}},     {"Cow", {-70, -80, false}},       {"Pig", {-30, -60, false}},
        {"Camel", {-30, -100, false}},   {"Deer", {50, -50, true}},        {"Squirrel", {50, -50, true}},
    };
    // The pointer leads into a static table and stays valid for the whole run; an unlisted name
    // gives nullptr.
    auto it = t.find(animal);
    return it == t.end() ? nullptr : &it->second;
}

MapRules mapRules(const std::string& theme) {
    MapRules r;
    // Entry rectangles already carry the bobbing margins.
    if (theme == "Farm") {
        r.xMin = 0;
        // placeOnce adds the 90 back for badges: here an animal's x + w ends at 2038, while its
        // badge may reach 2128.
        r.xMaxRight = 2128 - 90;
        r.yMin = 250;
        r.keepClear = {{329.6, -4.9, 470.4, 244.7}, {1096, -7.1, 1304, 251.4}};
    } else if (theme == "Grassland") {
        r.xMin = 0;
        r.xMaxRight = 3120 - 90 - 70;
        r.yMin = 250;
        r.keepClear = {{1129.6, -4.9, 1270.4, 244.7}, {396, -7.1, 604, 251.4}};
    } else if (theme == "Jungle") {
        r.xMin = 0;
        r.xMaxRight = 3120 - 90 - 75;
        r.yMin = 250;
        r.keepClear = {{1729.6, -4.9, 1870.4, 244.7}, {896, -7.1, 1104, 251.4}};
    } else {  // Watter
        // A theme name that matches none of the above gets these rules too.
        r.xMin = 0;
        r.xMaxRight = 3000 - 90 - 75;
        r.yMin = 300;
        // The submarine and the bubbles rising from it.
        r.keepClear = {{429.6, 45.1, 570.4, 294.7}, {1996, 42.9, 2204, 301.4}, {1112.5, 211.9, 1287.5, 578.1}};
    }
    r.yMax = 750;
    return r;
}

// The offset leads from the animal's centre to a bottom corner of the 123 x 108 badge: the right
// one, or the left one when mirrored. A Dog at (500, 400) with offset (-50, -30) has that corner
// at (450, 370), giving 312 to 465 across and 247 to 385 down.
Rect badgeRect(const MapAnimal& a) {
    const double m = 15;  // room for the ±10 degree rock
    double bx = a.x + a.badgeDx, by = a.y + a.badgeDy;
    if (a.mirrored) return {bx - m, by - 108 - m, bx + 123 + m, by + m};
    return {bx - 123 - m, by - 108 - m, bx + m, by + m};
}

namespace {
Rect box(const MapAnimal& a) { return {a.x - a.w / 2.0, a.y - a.h / 2.0, a.x + a.w / 2.0, a.y + a.h / 2.0}; }
} // namespace

namespace {

// One greedy pass: an animal takes its cheapest free spot and is not moved again, so an early one
// can block a later one. A failed pass leaves its positions behind for the next to overwrite.
bool placeOnce(std::vector<MapAnimal>& animals, const MapRules& rules, Rng& rng, std::string* failed) {
    std::vector<Rect> taken = rules.keepClear;
    const double gap = 12;
    std::size_t n = animals.size();
    double span = rules.xMaxRight - rules.xMin;
    for (std::size_t i = 0; i < n; ++i) {
        MapAnimal& a = animals[i];
        // If the lower limit passes the upper one there are no candidates, and the animal counts
        // as not placed.
        double xLo = std::max(rules.xMin + a.w / 2.0, 1.0), xHi = rules.xMaxRight - a.w;
        double yLo = std::max(rules.yMin + a.h / 2.0, a.h / 2.0);
        double yHi = std::min(rules.yMax - a.h / 2.0, 768 - a.h / 2.0);
        // Spread the animals along the landscape: each looks first near its own stretch.
        double home = rules.xMin + span * (i + 0.5) / n;
        struct Cand { double x, y, cost; };
        std::vector<Cand> cands;
        for (double x = std::ceil(xLo); x <= xHi; x += 8)
            for (double y = std::ceil(yLo); y <= yHi; y += 8)
                cands.push_back({x, y, std::abs(x - home) + rng.range(0, 120)});
        std::sort(cands.begin(), cands.end(), [](const Cand& p, const Cand& q) { return p.cost < q.cost; });
        bool placed = false;
        for (const Cand& c : cands) {
            a.x = c.x;
            a.y = c.y;
            Rect r = box(a);
            bool ok = true;
            for (const Rect& t : taken) ok = ok && !r.overlaps(t, gap);
            if (!ok) continue;
            if (a.badge) {
                // The animal's own box is not in taken yet, so a badge may overlap its wearer but
                // nobody else.
                Rect b = badgeRect(a);
                ok = b.y0 >= 0 && b.x0 >= rules.xMin && b.x1 <= rules.xMaxRight + 90;
                for (const Rect& t : taken) ok = ok && !b.overlaps(t, gap);
                if (!ok) continue;
                taken.push_back(b);
            }
            taken.push_back(r);
            placed = true;
            break;
        }
        if (!placed) {
            if (failed) *failed = a.name;
            return false;
        }
    }
    return true;
}

} // namespace

bool placeMap(std::vector<MapAnimal>& animals, const MapRules& rules, const std::string& seed,
              std::string* failed) {
    // One generator serves all attempts, so a retry draws new jitter. Read failed only after a
    // false result: an earlier attempt may have set it before a later one succeeded.
    Rng rng("map:" + seed);
    for (int attempt = 0; attempt < 12; ++attempt)
        if (placeOnce(animals, rules, rng, failed)) return true;
    return false;
}

std::string mapXml(const std::vector<MapAnimal>& animals) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<animals>\n";
    for (const MapAnimal& a : animals)
        s += "  <animal name=\"" + a.name + "\" x=\"" + num(a.x) + "\" y=\"" + num(a.y) + "\"/>\n";
    s += "</animals>\n";
    return s;
}

} // namespace assetgen
