#pragma once
// Plain block-letter text straight on the screen, for the frame-time overlay
// (F3): it needs no font file and does not depend on the game's UI.

#include <epoxy/gl.h>

#include <string_view>

#include "platform/color.h"
#include "render/gl_program.h"

namespace rs {

class DebugText {
  public:
    DebugText() = default;
    ~DebugText();
    DebugText(const DebugText&) = delete;
    DebugText& operator=(const DebugText&) = delete;

    bool Init();
    // Draws `text` with its top-left corner at (x, y) pixels from the top
    // left, letters `scale` times their 7-pixel height, on a dark box.
    void Draw(std::string_view text, float x, float y, float scale, Color color,
              int framebufferWidth, int framebufferHeight);

  private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace rs
