#pragma once
// A small navigation fixture: a 20 m square floor with a 14 m wall across its
// middle, so a way from z −6 to z +6 must bend round one of the wall's ends.
// Call it inside a build scope, then bake.

#include "platform/game_object.h"
#include "platform/navigation/nav_surface.h"

namespace rs::testing {

inline void MakeWalledFloor() {
    GameObject::Create("Floor").AddComponent<NavWalkable>().size = {20, 0.2f, 20};
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().setPosition({0, 0.5f, 0});
    wall.AddComponent<NavObstacle>().size = {14, 1, 0.5f};
}

}  // namespace rs::testing
