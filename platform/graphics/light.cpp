/*
 * Puts each light on the engine's list and picks the sun from it.
 */
#include "platform/graphics/light.h"

#include "platform/game_object.h"
#include "platform/graphics/graphics_world.h"

namespace rs {

Light::Light() {
    GraphicsWorld::Current().lights.Add(this);
}

bool Light::isShining() const {
    return enabled && gameObject().activeInHierarchy();
}

Vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::Sun() {
    Light* sun = nullptr;
    // The walk cannot stop early, so the `!sun` test keeps the first shining light.
    GraphicsWorld::Current().lights.ForEach([&](Light& light) {
        if (!sun && light.isShining())
            sun = &light;
    });
    return sun;
}

}  // namespace rs
