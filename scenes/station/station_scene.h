#pragma once
// The gas station: the forecourt with its pump, shop, vending row and car
// wash, the store on the lower ground, the player, the HUD and the opening
// sequence, with the game's managers wired to them.

#include "platform/scene.h"

namespace rs {

inline constexpr const char* kStationSceneName = "GasStation";

void RegisterStationScene(SceneManager& scenes, int buildIndex);
// Builds the station into the scene being loaded (inside the engine's build scope).
void BuildStationScene(Scene& scene);

}  // namespace rs
