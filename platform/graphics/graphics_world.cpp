/*
 * Reaches the current engine's GraphicsWorld and, through it, the scene-wide lighting settings.
 */
#include "platform/graphics/graphics_world.h"

namespace rs {

GraphicsWorld& GraphicsWorld::Current() {
    return Engine::Current().System<GraphicsWorld>();
}

RenderSettings& RenderSettings::Current() {
    return GraphicsWorld::Current().settings;
}

}  // namespace rs
