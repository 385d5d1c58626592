#pragma once
// The sun's two depth pictures: the kept one, of the casters that stand still,
// drawn again only when they or the sun's view of them change; and the
// frame's one, a copy of the kept picture with the moving casters drawn over
// it. Both are sampled with depth comparison and linear filtering, which
// OpenGL 3.3 and ES 3.0 both offer for depth pictures.

#include <epoxy/gl.h>

namespace rs {

class ShadowMaps {
  public:
    ShadowMaps() = default;
    ~ShadowMaps();
    ShadowMaps(const ShadowMaps&) = delete;
    ShadowMaps& operator=(const ShadowMaps&) = delete;

    // False (with a logged reason) where this GL cannot draw into a depth picture.
    bool Init(int size);
    bool ready() const { return kept_.framebuffer != 0; }
    int size() const { return size_; }

    // Binds the kept picture for drawing, cleared, with its viewport.
    void BeginKept();
    // Copies the kept picture into the frame's and binds that for drawing.
    void BeginFrame();
    GLuint kept() const { return kept_.texture; }
    GLuint frame() const { return frame_.texture; }

  private:
    struct Target {
        GLuint texture = 0;
        GLuint framebuffer = 0;
    };
    bool Make(Target& target);
    static void Release(Target& target);

    int size_ = 0;
    bool copyImage_ = false;  // glCopyImageSubData is offered
    Target kept_, frame_;
};

}  // namespace rs
