#pragma once
// Words painted on a sign in the world (the shop's fascia, the store's name
// over its door): a world canvas laid on the sign's face, so the letters are
// drawn by the same text pass as every other text in the game.

#include <string>

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui/text.h"

namespace rs::station {

// Letters `height` metres tall across a `width` metre band centred on
// `center`, read by someone looking at the sign from the side its face turns
// to: `facingYaw` is the direction the face looks in, in degrees about y
// (0 towards +z, 90 towards +x).
Text& SignLettering(const std::string& name, Transform* parent, Vec3 center, float facingYaw,
                    float width, float height, const std::string& words, Color color);

}  // namespace rs::station
