/*
 * Maps in-memory pictures to GL textures and uploads again only when a picture or its sampling
 * settings have changed. Get is the way in: it looks up the picture's address, confirms the owner
 * and calls Upload when something differs. Entries hold weak pointers, so the cache does not keep
 * a picture alive, and Sweep later frees the textures left behind. The GL context has to be
 * current for all of it, the destructor included.
 */
#include "render/gl_texture_cache.h"

#include <cstdint>

#include "platform/log.h"

namespace rs {

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : entries_)
        glDeleteTextures(1, &entry.id);
    if (white_)
        glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::White() {
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    // Four bytes per pixel, so 64 x 32 needs 8192. A negative side makes this number meaningless,
    // but the check below tests the sides before comparing it.
    size_t expected = static_cast<size_t>(texture.width) * texture.height * 4;
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() < expected) {
        Log::Warning("the picture '" + texture.name + "' has " +
                     std::to_string(texture.rgba.size()) + " bytes for " +
                     std::to_string(texture.width) + " x " + std::to_string(texture.height) +
                     " pixels; it is drawn white");
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.rgba.data());
    }
    GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLint filter = texture.smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so the texture
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // The version is recorded for a picture of the wrong size too, so its warning comes once per
    // change and not on every draw.
    entry.version = texture.version;
    entry.repeat = texture.repeat;
    entry.smooth = texture.smooth;
}

// An upload leaves the texture bound to the active unit, but a cache hit binds nothing, so callers
// have to bind the returned name themselves.
GLuint GlTextureCache::Get(const TexturePtr& texture) {
    if (!texture)
        return White();
    Entry& entry = entries_[texture.get()];
    // A new picture, or a new one that took the address of a freed picture.
    if (entry.owner.lock() != texture) {
        // A reused address keeps its GL name and gets new contents. A fresh entry has an empty
        // owner, so it also takes this branch and gets its name here.
        entry.owner = texture;
        if (!entry.id)
            glGenTextures(1, &entry.id);
        Upload(*texture, entry);
    } else if (entry.version != texture->version || entry.repeat != texture->repeat ||
               entry.smooth != texture->smooth) {
        Upload(*texture, entry);
    }
    return entry.id;
}

void GlTextureCache::Sweep() {
    std::erase_if(entries_, [](auto& item) {
        if (!item.second.owner.expired())
            return false;
        // The GL name has to go before the entry does, since the entry holds the only record of
        // it.
        glDeleteTextures(1, &item.second.id);
        return true;
    });
}

}  // namespace rs
