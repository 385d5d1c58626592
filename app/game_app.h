#pragma once
// Starts the game from its options: the store, the engine, the scenes, and a
// window or a headless loop.

#include "app/options.h"

namespace rs {

// The scene the game starts in when --scene is not given.
inline constexpr const char* kStartScene = "GasStation";

int RunGame(const GameOptions& options);

}  // namespace rs
