/*
 * Runs the scene, the panels placed in the world and the flat UI for one frame, with a separate
 * call for the text overlay. Init has to succeed before Draw, which dereferences ui_ unchecked.
 * World panels are drawn from inside the scene pass through a callback, and the remaining UI
 * follows once that pass returns.
 */
#include "render/frame_renderer.h"

#include <exception>

#include "platform/engine.h"
#include "platform/graphics/camera.h"
#include "platform/log.h"
#include "render/ui_renderer.h"

namespace rs {

struct UiPass {
    UiRenderer renderer;
};

// Both are defined here, where UiPass is complete, because the header only forward-declares it.
FrameRenderer::FrameRenderer() = default;
FrameRenderer::~FrameRenderer() = default;

bool FrameRenderer::Init() {
    if (!scene_.Init() || !overlay_.Init())
        return false;
    // A UiRenderer that throws while being built becomes a logged failure, like the other parts'
    // false.
    try {
        ui_ = std::make_unique<UiPass>();
    } catch (const std::exception& error) {
        Log::Error(std::string("the user interface cannot be drawn: ") + error.what());
        return false;
    }
    return true;
}

void FrameRenderer::Draw(Engine& engine, int framebufferWidth, int framebufferHeight) {
    Camera* main = Camera::main();
    // With no main camera the pointer is null and matches no camera, so world panels are skipped.
    scene_.Draw(framebufferWidth, framebufferHeight,
                [&](const Camera& camera, const Mat4& viewProjection) {
                    // Gauges over cars belong to the player's view, not the minimap.
                    if (&camera == main)
                        ui_->renderer.DrawWorld(engine, viewProjection);
                });
    DrawUi(ui_->renderer, engine, framebufferWidth, framebufferHeight);
}

void FrameRenderer::DrawOverlay(const std::string& line, int framebufferWidth,
                                int framebufferHeight) {
    overlay_.Draw(line, 8, 8, 2, Color::White(), framebufferWidth, framebufferHeight);
}

}  // namespace rs
