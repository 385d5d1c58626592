#pragma once
// A camera drawn into a corner of the screen (the minimap) is drawn into a
// picture of its own only every few frames, and that picture is put into its
// corner every frame: what it shows moves slowly, and putting it there costs a
// fraction of drawing the station again.
//
// The picture is drawn after the screen's cameras, while a software GL is
// still rasterising them, and it reaches the screen in the frame after: it is
// put there by drawing a copy of it that was never drawn into, made at the
// start of that frame, not by a framebuffer blit. A software GL does a blit as
// a copy in memory, which must first wait for everything drawn so far, and it
// waits for what it has queued before it samples a picture drawn into lately
// (see gl_picture_copy.h).

#include <epoxy/gl.h>

#include "render/gl_program.h"

namespace rs {

// The program and vertex array that put an inset's picture on the screen,
// shared by every inset.
class InsetPainter {
  public:
    InsetPainter() = default;
    ~InsetPainter();
    InsetPainter(const InsetPainter&) = delete;
    InsetPainter& operator=(const InsetPainter&) = delete;

    bool Init();
    // Draws `picture` (width x height texels) texel for texel at (x, y) of the
    // bound framebuffer.
    void Paint(GLuint picture, int x, int y, int width, int height) const;

  private:
    GlProgram program_;
    GLint origin_ = -1;
    GLuint vertexArray_ = 0;
};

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
    // After a drawing begun by Begin: it is put on screen once ShowDrawn is called.
    void End();
    // Makes the last drawing the picture CopyTo puts on screen.
    void ShowDrawn();
    // Whether there is a picture of this size to put on screen.
    bool Shows(int width, int height) const {
        return shows_ && width == width_ && height == height_;
    }
    // Puts the picture into the bound screen's rectangle at (x, y).
    void CopyTo(const InsetPainter& painter, int x, int y) const;

  private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint color_ = 0;  // a texture, drawn into
    GLuint shown_ = 0;  // a copy of color_ to sample; 0 where the GL cannot copy
    GLuint depthStencil_ = 0;
    int width_ = 0, height_ = 0;
    int frame_ = 0;
    bool drawn_ = false;  // a drawing is waiting for ShowDrawn
    bool shows_ = false;
};

}  // namespace rs
