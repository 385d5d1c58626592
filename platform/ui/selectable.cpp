/*
 * Works out a widget's state and passes it to the target graphic as a tint. ApplyTint runs on
 * enable, on a change of flag or press, and in every LateUpdate, which picks up changes with no
 * setter here, such as a canvas group above.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"

namespace rs {

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupsAllowInteraction(transform());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* set = targetGraphic_.get())
        return set;
    return GetComponent<Graphic>();
}

void Selectable::setPressed(bool pressed) {
    if (pressed_ == pressed)
        return;
    pressed_ = pressed;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (transition != Transition::ColorTint)
        return;
    Graphic* target = targetGraphic();
    if (!target)
        return;
    // Disabled wins over pressed, so a held widget that gets blocked shows as disabled.
    Color state = !IsInteractable() ? colors.disabledColor
                  : pressed_        ? colors.pressedColor
                                    : colors.normalColor;
    float m = colors.colorMultiplier;
    target->setStateTint({std::min(state.r * m, 1.0f), std::min(state.g * m, 1.0f),
                          std::min(state.b * m, 1.0f), std::min(state.a * m, 1.0f)});
}

void Selectable::OnDisable() {
    // A widget disabled while held must not come back pressed. The white tint hands the graphic
    // back its own colour.
    pressed_ = false;
    if (transition != Transition::ColorTint)
        return;
    if (Graphic* target = targetGraphic())
        target->setStateTint(Color::White());
}

}  // namespace rs
