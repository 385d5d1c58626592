#pragma once
// Markers the navigation bake reads from the scene. They carry their own box,
// in the object's local space, so floors and obstacles need no collider.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/physics/bounds.h"

namespace rs {

// A floor agents walk on. A zero height (the default) is a flat rectangle
// through `center`; a box of some height is walked on its top (a kerb, a step).
class NavWalkable final : public Component {
  public:
    NavWalkable();

    Vec3 center{0, 0, 0};
    Vec3 size{1, 0, 1};

    void AppendTo(NavGeometry& geometry) const;
};

// A solid the agents walk round: its box cuts a hole in any floor it stands on
// or hangs less than an agent's height above, widened by the agent radius.
// A disabled one is left out of the next bake (a furniture preview is only a
// picture of a piece, nothing to walk round).
class NavObstacle final : public Component {
  public:
    NavObstacle();

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool enabled = true;

    void AppendTo(NavGeometry& geometry) const;
    // The world box round it, from its transform as it is now.
    Bounds worldBounds() const;
};

}  // namespace rs
