#pragma once
// The base of widgets the player presses: buttons, toggles, sliders. It keeps
// the interactable flag, the pressed state the event system reports, and the
// state tint it gives its target graphic.

#include "platform/color.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/graphic.h"

namespace rs {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;
};

class Selectable : public Behaviour {
  public:
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Its own flag, enabled on an active object, and every canvas group above allowing it.
    bool IsInteractable() const;
    // Held down by a pointer that is still over it.
    bool pressed() const { return pressed_; }

    // The graphic tinted by state; the graphic on this object when not set.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

    // --- called by the event system, pixel positions with a bottom-left origin ---
    virtual void OnPointerDown(Vec2 /*pixel*/) {}
    virtual void OnDrag(Vec2 /*pixel*/) {}
    virtual void OnPointerUp(Vec2 /*pixel*/) {}
    // A press and release over this widget while it is interactable.
    virtual void OnClick() {}

    void OnEnable() override { ApplyTint(); }
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

  private:
    friend class EventSystem;
    void setPressed(bool pressed);
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> targetGraphic_;
};

}  // namespace rs
