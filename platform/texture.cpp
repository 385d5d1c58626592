/*
 * Creates and edits RGBA pixel buffers in memory. Solid sizes the buffer before filling it through
 * SetPixel, and both pixel accessors share one row-by-row offset and ignore coordinates outside
 * the picture. Pixel writes leave `version` alone, so after editing a texture already in use the
 * caller must call Touch to have it uploaded again.
 */
#include "platform/texture.h"

#include <algorithm>
#include <cmath>

namespace rs {
namespace {
uint8_t ToByte(float value) {
    // Clamping before scaling stops out-of-range colours from wrapping in the cast: 1.7 gives 255,
    // and 0.5 gives 127.5, rounded to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height, Color color) {
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    texture->width = std::max(1, width);
    texture->height = std::max(1, height);
    texture->rgba.resize(static_cast<size_t>(texture->width) * texture->height * 4);
    for (int y = 0; y < texture->height; ++y) {
        for (int x = 0; x < texture->width; ++x)
            texture->SetPixel(x, y, color);
    }
    return texture;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color::Clear();
    // Widening to size_t first avoids int overflow. In a picture 4 wide, pixel (1, 2) starts at
    // byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

}  // namespace rs
