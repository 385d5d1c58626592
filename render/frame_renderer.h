#pragma once
// Everything drawn in one frame of the window, in order: the 3D pass (every
// camera), the UI pass (the canvases, with the main camera's view for panels
// placed in the world), then the frame-time overlay when it is on. The window
// loop and the render benchmark both draw through it.

#include <memory>
#include <string>

#include "render/debug_text.h"
#include "render/scene_renderer.h"

namespace rs {

class Engine;
struct UiPass;

class FrameRenderer {
  public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Needs the GL context current; false (with the reason logged) on failure.
    bool Init();
    void Draw(Engine& engine, int framebufferWidth, int framebufferHeight);
    // One line of block letters at the top left, over everything.
    void DrawOverlay(const std::string& line, int framebufferWidth, int framebufferHeight);

    const RenderStats& sceneStats() const { return scene_.stats(); }

  private:
    SceneRenderer scene_;
    DebugText overlay_;
    std::unique_ptr<UiPass> ui_;
};

}  // namespace rs
