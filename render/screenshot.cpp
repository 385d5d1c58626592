/*
 * Copies the bound framebuffer into a top-down RGBA picture and saves such a picture as a PNG.
 */
#include "render/screenshot.h"

#include <epoxy/gl.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rs {

Texture ReadFramebuffer(int width, int height) {
    Texture picture;
    picture.name = "framebuffer";
    picture.width = width;
    picture.height = height;
    size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * height);
    // Rows must have no padding for the offsets below; an alignment of 8 would stretch a 3-pixel
    // row from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.rgba.resize(bottomUp.size());
    // OpenGL returns the bottom row first, so rows are copied in reverse: with a height of 3, row
    // 0 comes from row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&picture.rgba[y * rowBytes], &bottomUp[(height - 1 - y) * rowBytes], rowBytes);
    }
    // The window is opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    return picture;
}

bool WritePng(const Texture& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4) {
        Log::Error("cannot write the screenshot " + path + ": the picture is empty");
        return false;
    }
    // Cleared so that a failure is not explained by an error left over from an earlier call.
    errno = 0;
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4)) {
        std::string reason = errno ? std::strerror(errno) : "the PNG writer failed";
        Log::Error("cannot write the screenshot " + path + ": " + reason);
        return false;
    }
    return true;
}

}  // namespace rs
