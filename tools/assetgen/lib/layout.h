#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/lib/outline.h"

namespace assetgen {

// A puzzle layout as the stage reads it: the solution picture's child and the dots in order.
struct Layout {
    std::string bg;
    std::string picture;       // the solution's file stem
    double x = 0, y = 0;       // the solution child's x, y
    std::vector<Pt> dots;      // x, y as written
};

// The design stage the solution picture sits in (stage units).
struct Envelope {
    double left = 40, top = 20, right = 900, bottom = 680;
};

// Puts a picture of w x h in the envelope and turns outline pixels into dot coordinates.
Layout placeLayout(const std::string& picture, int w, int h, const std::vector<Pt>& pixelDots,
                   const std::string& bg, const Envelope& env = {});
std::string layoutXml(const Layout& l);
bool parseLayout(const std::string& xml, Layout& out, std::string& error);

struct Rect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool overlaps(const Rect& o, double gap = 0) const {
        return x0 < o.x1 + gap && o.x0 < x1 + gap && y0 < o.y1 + gap && o.y0 < y1 + gap;
    }
};

struct MapAnimal {
    std::string name;
    int w = 0, h = 0;
    bool badge = false;       // wears the shower badge
    double badgeDx = 0, badgeDy = 0;
    bool mirrored = false;
    double x = 0, y = 0;      // chosen centre
};

struct MapRules {
    double xMin = 0, xMaxRight = 0;  // x − w/2 ≥ xMin; x + w ≤ xMaxRight (wiggle room)
    double yMin = 300, yMax = 740;   // where feet may stand (rect inside)
    std::vector<Rect> keepClear;     // game entries and their margins
};

MapRules mapRules(const std::string& theme);
// The badge's rectangle around a candidate at its centre (rotation margin included).
Rect badgeRect(const MapAnimal& a);
// Places every animal once, in order, on the theme's ground; false when one finds no room.
bool placeMap(std::vector<MapAnimal>& animals, const MapRules& rules, const std::string& seed,
              std::string* failed = nullptr);
std::string mapXml(const std::vector<MapAnimal>& animals);

// Shower badge candidates: name -> (dx, dy, mirrored).
struct BadgeSpot { double dx, dy; bool mirrored; };
const BadgeSpot* badgeSpot(const std::string& animal);

} // namespace assetgen
