/*
 * Hands the boxes of floors and obstacles over as geometry for the navigation mesh. Each marker's
 * constructor fetches the navigation system, and an obstacle also announces itself there. AppendTo
 * later adds the marker's box under the transform it has at that moment, unless HasArea turns the
 * size away; then a warning is logged and nothing is added.
 */
#include "platform/navigation/nav_surface.h"

#include <limits>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh.h"

namespace rs {
namespace {

// A NaN fails its comparison, so it is refused like a negative size.
bool HasArea(const Vec3& size) {
    return size.x > 0 && size.z > 0 && size.y >= 0;
}

void WarnBadSize(const Component& marker, const char* kind, const Vec3& size) {
    Log::Warning(std::string(kind) + " on '" + marker.gameObject().name() + "' has size (" +
                 std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
                 std::to_string(size.z) +
                 "): width and depth must be above 0 and height not below 0; it is left out of "
                 "the navigation mesh");
}

}  // namespace

// A marker made while a scene is built makes sure the navigation system exists
// by the time the engine reports the load, so the mesh is baked then.
NavWalkable::NavWalkable() {
    Engine::Current().System<NavigationSystem>();
}

void NavWalkable::AppendTo(NavGeometry& geometry) const {
    if (!HasArea(size)) {
        WarnBadSize(*this, "NavWalkable", size);
        return;
    }
    geometry.AddWalkableBox(transform().localToWorldMatrix(), center, size);
}

NavObstacle::NavObstacle() {
    Engine::Current().System<NavigationSystem>().ObstacleMade(*this);
}

void NavObstacle::AppendTo(NavGeometry& geometry) const {
    if (!HasArea(size)) {
        WarnBadSize(*this, "NavObstacle", size);
        return;
    }
    geometry.AddCarvedBox(transform().localToWorldMatrix(), center, size);
}

Bounds NavObstacle::worldBounds() const {
    const Mat4 toWorld = transform().localToWorldMatrix();
    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(std::numeric_limits<float>::lowest());
    // The three bits of `i` pick the side on x, y and z: 5 gives (0.5, -0.5, 0.5). Every corner is
    // needed, since under rotation any of them can be an extreme.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        const Vec3 world(toWorld * Vec4(center + corner * size, 1.0f));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return Bounds::FromMinMax(low, high);
}

}  // namespace rs
