#pragma once
#include <string>

#include "tools/assetgen/lib/image.h"

namespace assetgen {

enum class Style {
    Panel,      // rounded board with its label
    Button,     // round button with a symbol or word
    Tab,        // tab picture: a board with a title strip
    White,      // white shape on transparency, for tinting (text names the shape)
    Outline,    // white ring of a shape, for tinting
    Sky,        // vertical sky gradient, opaque
    Landscape,  // transparent sky above an opaque ground
    Scene,      // full opaque picture (JPG backgrounds)
    Cloud,
    DiscMask,   // white disc on black
    RectMask,   // white area with a black border
    Window,     // frame with a transparent window (the photo board)
    Rays,
    Smiley,
    Balloon,
    Strip,      // thin white strip (line paint)
    Glow,       // soft bright disc for additive drawing
};

struct PictureSpec {
    Style style = Style::Panel;
    int width = 0, height = 0;
    std::string text;  // label, symbol or shape name
    std::string seed;  // colour seed (defaults to the path)
    bool ink = false;  // White and Outline: drawn dark, for pictures shown untinted on a light board
};

Image drawPicture(const PictureSpec& spec);

} // namespace assetgen
