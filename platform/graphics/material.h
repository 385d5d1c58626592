#pragma once
// How a surface looks: a colour lit by the scene's light, an emission colour
// that glows regardless of light, and an optional picture scaled by `tiling`
// and shifted by `offset` (scrolling the offset animates the guidance line's
// stripes). Transparent surfaces blend by the colour's alpha (times the
// picture's) and are drawn after the solid ones, farthest first.

#include "platform/color.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace rs {

struct Material {
    Color color = Color::White();
    Color emission = Color::Black();
    TexturePtr texture;
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0};
    bool transparent = false;
    // Ignores the light: the surface shows its colour (and picture) as it is.
    bool unlit = false;
};

}  // namespace rs
