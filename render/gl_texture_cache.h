#pragma once
// GL copies of the game's in-memory pictures. A picture is uploaded the first
// time it is drawn and again when its version changes (painted walls); the
// copy of a picture nobody holds any more is freed at the next sweep.

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "platform/texture.h"

namespace rs {

class GlTextureCache {
  public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for `texture`, or a plain white one for none.
    GLuint Get(const TexturePtr& texture);
    // Frees the copies of pictures that are gone.
    void Sweep();

  private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        GLuint id = 0;
        uint64_t version = 0;
        bool repeat = false;
        bool smooth = true;
    };
    GLuint White();
    static void Upload(const Texture& texture, Entry& entry);

    GLuint white_ = 0;
    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace rs
