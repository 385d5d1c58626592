#pragma once
// The feed of lost customers at the top centre of the HUD, under the task
// and warning lines.

#include "platform/transform.h"

namespace rs::station {

// Makes "WhyTheyLeftFeed" (with its behaviour) on the HUD canvas `hud`.
void BuildWhyTheyLeftFeed(Transform& hud);

}  // namespace rs::station
