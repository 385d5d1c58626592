#pragma once
// The crosshair's everyday picture: a ring with a dot in its middle, drawn
// white with a thin dark rim so its colour (red, green over something usable)
// tints it and it reads against a bright sky and a red pump screen alike.

#include "platform/texture.h"

namespace rs::station {

TexturePtr CrossHairRing();

}  // namespace rs::station
