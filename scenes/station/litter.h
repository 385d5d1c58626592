#pragma once
// Litter on the forecourt. A piece's origin is where the game lays litter,
// kLitterHeight above the ground; its model hangs down from there and lies on
// the ground. It is tagged "Trash" on the Interactable layer, with a collider a
// little larger than the model so the look ray finds it easily.

#include <string>

#include "platform/game_object.h"
#include "platform/math.h"

namespace rs::station {

enum class LitterKind { Can, Cup, Paper, Bottle, Wrapper };
inline constexpr int kLitterKindCount = 5;

GameObject& MakeLitter(LitterKind kind, std::string name, Transform* parent, Vec3 origin,
                       float yaw = 0);

}  // namespace rs::station
