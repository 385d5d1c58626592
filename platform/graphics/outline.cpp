/*
 * Puts outlines on the engine's list and tells which have a band to show.
 */
#include "platform/graphics/outline.h"

#include "platform/game_object.h"
#include "platform/graphics/graphics_world.h"

namespace rs {

Outline::Outline() {
    GraphicsWorld::Current().outlines.Add(this);
}

bool Outline::isShowing() const {
    return enabled && width > 0 && gameObject().activeInHierarchy();
}

}  // namespace rs
