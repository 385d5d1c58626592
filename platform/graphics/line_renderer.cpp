/*
 * Puts line renderers on the engine's list and tells which have a band to draw.
 */
#include "platform/graphics/line_renderer.h"

#include "platform/game_object.h"
#include "platform/graphics/graphics_world.h"

namespace rs {

LineRenderer::LineRenderer() {
    material.unlit = true;
    GraphicsWorld::Current().lineRenderers.Add(this);
}

bool LineRenderer::isVisible() const {
    // The band may taper to nothing at one end, but not at both.
    return enabled && positions.size() >= 2 && (startWidth > 0 || endWidth > 0) && gameObject().activeInHierarchy();
}

}  // namespace rs
