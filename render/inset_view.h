#pragma once
// A camera drawn into a corner of the screen (the minimap) is drawn into a
// picture of its own only every few frames, and that picture is copied into
// its corner every frame: what it shows moves slowly, and a copy costs a
// fraction of drawing the station again.

#include <epoxy/gl.h>

namespace rs {

class InsetView {
  public:
    static constexpr int kDrawEvery = 4;

    InsetView() = default;
    ~InsetView();
    InsetView(const InsetView&) = delete;
    InsetView& operator=(const InsetView&) = delete;

    // Whether the picture must be drawn again this frame (every kDrawEvery-th
    // frame, and whenever its size changed); if so, binds it for drawing.
    bool Begin(int width, int height);
    // Copies the picture into the bound screen's rectangle at (x, y).
    void CopyTo(int x, int y) const;

  private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depthStencil_ = 0;
    int width_ = 0, height_ = 0;
    int frame_ = 0;
};

}  // namespace rs
