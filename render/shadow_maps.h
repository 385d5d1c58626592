#pragma once
// The sun's depth pictures: the kept one, of the casters that stand still,
// drawn again only when they or the sun's view of them change; and the
// frame's one, the kept picture with the moving casters drawn over it. The
// lit pass samples a copy of whichever of the two is in use, never drawn into
// itself (see gl_picture_copy.h), where the GL copies pictures. Between two
// drawings of the moving casters only the squares they covered are copied,
// not the whole picture. They are sampled with depth comparison and linear
// filtering, which OpenGL 3.3 and ES 3.0 both offer for depth pictures.

#include <epoxy/gl.h>

#include <vector>

namespace rs {

// A rectangle of a shadow map in texels, [x0, x1) x [y0, y1).
struct TexelRect {
    int x0, y0, x1, y1;
};

// Rectangles that overlap or touch are merged into their bounds as they are
// added, so a walker's or a car's parts make one rectangle.
class TexelRects {
  public:
    void Add(TexelRect rect);
    void Add(const TexelRects& other);
    void Clear() { rects_.clear(); }
    const std::vector<TexelRect>& rects() const { return rects_; }

  private:
    std::vector<TexelRect> rects_;
};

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
    // Makes the frame's picture the kept one again and binds it for drawing
    // the moving casters, which cover `covered` of it.
    void BeginFrame(const TexelRects& covered);
    // The picture for the lit pass to sample: the kept shadows alone, or
    // with the moving casters drawn since the last BeginFrame.
    GLuint Sampled(bool withMoving);

  private:
    struct Target {
        GLuint texture = 0;
        GLuint framebuffer = 0;
    };
    enum class Holds { Nothing, Kept, Frame };
    GLuint MakePicture() const;
    bool MakeTarget(Target& target) const;
    static void Release(Target& target);
    void Copy(const Target& from, GLuint to, const TexelRects* only) const;

    int size_ = 0;
    bool copyImage_ = false;  // glCopyImageSubData is offered
    Target kept_, frame_;
    bool frameIsKept_ = false;  // but for frameCovered_
    TexelRects frameCovered_;   // by the moving casters drawn into the frame's picture
    GLuint sampled_ = 0;        // 0 where the GL cannot copy: the targets are sampled
    Holds sampledHolds_ = Holds::Nothing;
    TexelRects sampledStale_;  // where a sampled frame's picture differs from frame_
};

}  // namespace rs
