#pragma once
#include "tools/assetgen/lib/image.h"

namespace assetgen {

// What a piece of scenery shows. Variants of one theme differ in these shapes and in colour; no
// scenery carries words.
enum class Scenery {
    Hills,       // rolling hills in two bands
    LowHills,    // one low band of hills
    FarmFields,  // a high hill for the windmills over golden fields
    FarmMeadow,  // a high hill for the windmills over a meadow with bushes
    MillRidge,   // the map's back hills, high where its windmills stand
    Island,      // a sandy island with a palm in the sea
    Waves,       // open sea with wave crests
    Rock,        // a grey rock rising from the sea
    Iceberg,     // a white iceberg
    SeaFloor,    // sand, stones and shells under shallow water (opaque)
    Deep,        // deep water with weed and bubbles (opaque)
    Leaves,      // big jungle leaves rising from the ground
    BigTree,     // one big tree
    SmallTrees,  // a row of small trees
    Hanging,     // branches and creepers hanging from above
    Canopy,      // a band of treetops
    Savanna,     // golden grass with a flat-topped tree
    Meadow,      // green hills with flowers
};

struct Ground {
    Rgb back, front;
};

// Draws the kind over transparency, leaving the sky clear (SeaFloor and Deep fill the picture).
void paintScenery(cairo_t* cr, Scenery kind, double w, double h, const Ground& ground, Rng& rng);

} // namespace assetgen
