#include "scenes/station/scan_crosshair.h"

#include <algorithm>
#include <cmath>

namespace rs::station {
namespace {

constexpr int kSize = 128;
constexpr int kStroke = 7;      // the corners' width
constexpr int kCornerArm = 38;  // how far each corner reaches along its sides
constexpr int kLineInset = 14;  // the scan line stops short of the frame
constexpr float kLineHalf = 2;  // half the scan line's solid thickness
constexpr float kGlowHalf = 9;  // how far its glow fades out on each side
constexpr float kGlowAlpha = 0.35f;

// Whether (x, y) lies on one of the four corner brackets.
bool OnCorner(int x, int y) {
    const int fromLeft = x, fromRight = kSize - 1 - x;
    const int fromTop = y, fromBottom = kSize - 1 - y;
    const int nearX = std::min(fromLeft, fromRight);
    const int nearY = std::min(fromTop, fromBottom);
    return (nearX < kStroke && nearY < kCornerArm) || (nearY < kStroke && nearX < kCornerArm);
}

// The scan line's opacity at (x, y): solid in its core, a soft glow beside it.
float ScanLine(int x, int y) {
    if (x < kLineInset || x >= kSize - kLineInset)
        return 0;
    const float off = std::abs((y + 0.5f) - kSize / 2.0f);
    if (off <= kLineHalf)
        return 1;
    if (off >= kGlowHalf)
        return 0;
    const float fade = 1 - (off - kLineHalf) / (kGlowHalf - kLineHalf);
    return kGlowAlpha * fade * fade;
}

}  // namespace

TexturePtr ScanCrossHairPicture() {
    static TexturePtr made;
    if (made)
        return made;
    made = Texture::Solid("ScanCrossHair", kSize, kSize, Color(1, 1, 1, 0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float alpha = OnCorner(x, y) ? 1 : ScanLine(x, y);
            if (alpha > 0)
                made->SetPixel(x, y, Color(1, 1, 1, alpha));
        }
    }
    return made;
}

}  // namespace rs::station
