#pragma once
// The screen as the game lays things out on it, in content units: a small value fixed at start-up.
#include <string>

namespace game {

struct Screen {
    std::string platform = "Android";  // "iOS" or "Android"
    double globalScale = 1;
    double aspectRatio = 4.0 / 3.0;  // portrait pixel height over width, >= 1
    std::string aspect = "sq";       // "sq" below 1.5, "wi" from 1.5
    double CW = 1024, CH = 768;      // content area (landscape)
    double W = 1024, H = 768;        // actual content area (the whole screen)
    double VW = 1024, VH = 768;      // viewable content area
    double OX = 0, OY = 0;           // content position of the screen's top-left corner

    bool isIOS() const { return platform == "iOS"; }
    // An iOS screen at least twice as long as wide (not the same as the device's is_iPhone).
    bool IsiPhone() const { return aspectRatio >= 2 && isIOS(); }
    std::string orientation() const { return VW != W ? "landscape" : "portrait"; }
};

} // namespace game
