#pragma once
// The station's named layers. 0-7 keep the engine's built-in names; the game's
// own start at 8:
//   8  Interactable  what the player's look ray can use (pipe, tap, lever, litter, computer…)
//   9  Player        the player's body
//   10 Car           customer cars and the fuel truck
//   11 Ground        floors, roads and land
//   12 Minimap       drawn by the minimap's camera only (its guiding line)

namespace rs::station {

inline constexpr int kInteractableLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr int kCarLayer = 10;
inline constexpr int kGroundLayer = 11;
inline constexpr int kMinimapLayer = 12;

// Names the five layers. Layer names belong to the process, so defining them
// again on every load of the station is harmless.
void DefineStationLayers();

}  // namespace rs::station
