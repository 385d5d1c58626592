#pragma once
// Small steps every forecourt behaviour takes on scene objects that may be
// missing (not built yet, or destroyed): each does nothing then.

#include <string>

#include "platform/game_object.h"

namespace rs {

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// Writes the task line at the top of the forecourt screen.
void SetTaskLine(std::string text);

}  // namespace rs
