#pragma once
// A picture held in memory as RGBA bytes: wall paints, wall pictures, icons,
// the guidance line's stripes. The renderer uploads it on first use and again
// whenever `version` changes (the painting kit edits pixels in place).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"

namespace rs {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
    uint64_t version = 1;
    bool repeat = false;  // wrap (scrolling stripes) or clamp (icons)
    bool smooth = true;   // linear or nearest filtering

    static std::shared_ptr<Texture> Solid(std::string name, int width, int height, Color color);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Touch() { ++version; }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace rs
