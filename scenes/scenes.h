#pragma once
// Every scene of the game, registered by build index and name.

#include <string>

#include "platform/scene.h"

namespace rs {

void RegisterScenes(SceneManager& scenes);
// The registered names, for messages.
std::string SceneNames(const SceneManager& scenes);

}  // namespace rs
