#pragma once
// Settings for a whole branch of widgets: an opacity multiplied down the
// hierarchy (a banner fading out), whether its buttons respond, and whether
// it stops taps at all (a faded-out banner should not swallow them).

#include "platform/behaviour.h"

namespace rs {

class Transform;

class CanvasGroup final : public Behaviour {
  public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void setAlpha(float alpha);

    UiPart uiPart() const override { return UiPart::CanvasGroup; }

  private:
    float alpha_ = 1;
};

// Whether every enabled group at or above `object` lets its widgets respond.
bool GroupsAllowInteraction(const Transform& object);

}  // namespace rs
