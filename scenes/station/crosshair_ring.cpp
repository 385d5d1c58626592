#include "scenes/station/crosshair_ring.h"

#include <algorithm>
#include <cmath>

namespace rs::station {
namespace {

constexpr int kSize = 64;
constexpr float kOuter = 30, kInner = 20;  // the ring's edges, from the middle
constexpr float kDot = 5;                  // the middle dot's radius
constexpr float kRim = 3;                  // the dark edge round each shape

// How much of a shape spanning [from, to] (in distance from the middle) covers
// distance d, with the dark rim outside it: white inside, dark at the rim.
Color Shade(float d, float from, float to) {
    const float inside = std::min(d - from, to - d);  // > 0 within the shape
    if (inside >= 0.5f)
        return Color(1, 1, 1, 1);
    if (inside > -kRim)
        return Color(0, 0, 0, std::clamp(0.8f * (1 + inside / kRim), 0.0f, 0.8f));
    return Color(1, 1, 1, 0);
}

}  // namespace

TexturePtr CrossHairRing() {
    static TexturePtr made;
    if (made)
        return made;
    made = Texture::Solid("CrossHairRing", kSize, kSize, Color(1, 1, 1, 0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f);
            const Color ring = Shade(d, kInner, kOuter);
            const Color dot = Shade(d, -1, kDot);
            made->SetPixel(x, y, ring.a >= dot.a ? ring : dot);
        }
    }
    return made;
}

}  // namespace rs::station
