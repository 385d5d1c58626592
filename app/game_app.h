#pragma once
// Starts the game from its options: the store, the engine, the scenes, and a
// window or a headless loop.

#include "app/options.h"

namespace rs {

// The scene the game starts in when --scene is not given: the splash, and
// for a scenario script (a road on the station) the station itself.
inline constexpr const char* kStartScene = "Splash";
inline constexpr const char* kScriptStartScene = "GasStation";

int RunGame(const GameOptions& options);

}  // namespace rs
