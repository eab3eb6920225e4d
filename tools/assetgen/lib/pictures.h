#pragma once
#include <string>

#include "tools/assetgen/lib/image.h"
#include "tools/assetgen/lib/scenery.h"

namespace assetgen {

enum class Style {
    Panel,      // rounded board with its label
    Button,     // round button with a symbol or word
    Tab,        // tab picture: a board with a title strip
    White,      // white shape on transparency, for tinting (text names the shape)
    Outline,    // white ring of a shape, for tinting
    Sky,        // vertical sky gradient, opaque
    Landscape,  // the recipe's scenery under a transparent sky
    Scene,      // the recipe's scenery on an opaque sky (JPG backgrounds)
    Cloud,
    DiscMask,   // white disc on black
    RectMask,   // white area with a black border
    Window,     // frame with a transparent window (the photo board)
    Rays,
    Smiley,
    Balloon,
    Strip,      // thin white strip (line paint)
    Glow,       // soft bright disc for additive drawing
    Poster,     // a scene with a caption: photos, pictures of other apps
    NoNetwork,  // a cloud crossed out, its words above the photo board's caption band
    MillTower,  // a windmill's tapering tower
    MillSails,  // a windmill's four sails round their hub
    // A page on a transparent picture: text "Title|top bottom [title y]|x y w h Word|...": a panel
    // over the band from top to bottom, and a button with its word over each place a finger acts on.
    Page,
};

struct PictureRecipe {
    Style style = Style::Panel;
    int width = 0, height = 0;
    std::string text;  // label, symbol or shape name; scenery styles draw no words
    std::string seed;  // colour seed (defaults to the path)
    Scenery scenery = Scenery::Hills;  // what Landscape, Scene and Poster show
    bool ink = false;  // White and Outline: drawn dark, for pictures shown untinted on a light board
};

Image drawPicture(const PictureRecipe& recipe);

} // namespace assetgen
