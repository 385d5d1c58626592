#pragma once
// An SDL window with a GL context current on it: OpenGL 3.3 core where the
// system has it, else OpenGL ES 3.0 (phones), which the shaders also speak.

#include <SDL.h>

#include <string>

namespace rs {

struct WindowOptions;

class GlWindow {
  public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Starts SDL's video and makes the window; on failure returns false and
    // `error` says what failed and why.
    bool Open(const WindowOptions& options, std::string& error);

    SDL_Window* window() const { return window_; }
    void windowSize(int& width, int& height) const;
    void framebufferSize(int& width, int& height) const;
    // "OpenGL 4.5 (Core Profile) Mesa …", for the log.
    std::string description() const;
    void Swap() { SDL_GL_SwapWindow(window_); }

  private:
    bool TryContext(const WindowOptions& options, bool gles);

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace rs
