#pragma once
// What the templates of moving things (cars, the fuel truck, customers) are
// made of: primitive parts placed in their root, and layers by name.

#include <string_view>

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/math.h"

namespace rs::templates {

// A primitive part of a model, at a local position, its size its scale.
GameObject& Part(PrimitiveType type, const char* name, Transform& parent, Color color, Vec3 at,
                 Vec3 scale);
// Puts the object on the named layer, if the scene has defined it.
void SetLayer(GameObject& object, std::string_view layer);

}  // namespace rs::templates
