#pragma once
#include "engine/display/display_object.h"

// The puzzle's completion glow: a vignette whose radii come the wrong way round.
inline engine::FillEffect softGlow() {
    engine::FillEffect fx;
    fx.kind = engine::FillEffect::Kind::Vignette;
    fx.innerRadius = 0.6;
    fx.outerRadius = 0.1;
    return fx;
}
