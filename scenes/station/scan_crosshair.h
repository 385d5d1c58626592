#pragma once
// The crosshair the barcode scanner shows over an item on the counter: the
// four corners of a viewfinder and a scan line across its middle, drawn
// white on clear so the crosshair's colour tints it (red while aiming, green
// while a scan runs).

#include "platform/texture.h"

namespace rs::station {

TexturePtr ScanCrossHairPicture();

}  // namespace rs::station
