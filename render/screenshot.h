#pragma once
// Reading back what was drawn and saving it as a PNG, for --screenshot and
// for the window tests.

#include <string>

#include "platform/texture.h"

namespace rs {

// The bound framebuffer's colour, rows from the top (as pictures are kept).
Texture ReadFramebuffer(int width, int height);
// Writes the picture as an opaque PNG; on failure logs why and returns false.
bool WritePng(const Texture& picture, const std::string& path);

}  // namespace rs
