#pragma once
// Small steps every forecourt behaviour takes on scene objects that may be
// missing (not built yet, or destroyed): each does nothing then.

#include <string>

#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace rs {

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

inline void SetText(const Ref<Text>& text, std::string value) {
    if (text)
        text->setText(std::move(value));
}

// Moves the gauge a share `t` of the way to its target, so it glides rather
// than jumps when a value changes (and stands still while the game is paused).
inline void EaseFill(const Ref<Image>& gauge, float target, float t) {
    if (gauge)
        gauge->setFillAmount(gauge->fillAmount() + (target - gauge->fillAmount()) * t);
}

// Writes the task line at the top of the forecourt screen.
void SetTaskLine(std::string text);

}  // namespace rs
