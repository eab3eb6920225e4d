#pragma once
#include <string>
#include <vector>

#include "tools/assetgen/lib/image.h"

namespace assetgen {

struct Pt { double x = 0, y = 0; };

// The outer outline of the picture's largest opaque shape, as pixel points going round it
// (clockwise on screen), starting at its top-most, left-most point. Small gaps between parts
// are bridged so an animal with thin legs still gives one outline.
std::vector<Pt> traceOutline(const Image& img, int cell = 4, unsigned alphaMin = 64);

struct DotRules {
    double consecutiveMin = 64;  // Chebyshev distance between joined dots, closing pair included
    double anyMin = 52;          // Euclidean distance between any two dots
};

// About `wanted` points along the outline in drawing order that keep the rules; fewer where the
// outline is too small for that many.
std::vector<Pt> pickDots(const std::vector<Pt>& outline, int wanted, const DotRules& rules = {});
// Where the rules fail, one message per fault; empty when the dots are well spaced.
std::vector<std::string> spacingFaults(const std::vector<Pt>& dots, const DotRules& rules = {});

} // namespace assetgen
