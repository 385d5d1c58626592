#pragma once
// A button runs its click handlers, in the order they were added, when the
// player presses and releases over it while it is interactable.

#include "platform/input.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace rs {

class Button : public Selectable {
  public:
    UiEvent<> onClick;

    void OnClick() override { onClick.Invoke(); }
};

// An on-screen button that stands for a key (E to pick up, Escape to pause):
// the game reads it through the input layer exactly like the keyboard.
// A Tap button taps the key on click (down for one frame, from the next
// frame); a Hold button keeps the key down while it is pressed. Its own click
// handlers still run.
class KeyButton : public Button {
  public:
    enum class Mode { Tap, Hold };

    KeyCode key = KeyCode::None;
    Mode mode = Mode::Tap;

    void OnPointerDown(Vec2 pixel) override;
    void OnPointerUp(Vec2 pixel) override;
    void OnClick() override;
    void OnDisable() override;

  private:
    void Release();
    KeyCode held_ = KeyCode::None;
};

// A button that reports being held: pressed when a finger goes down on it,
// released when the finger lifts (wherever it is) or the button goes away.
// The pump's fill button is one: fuel runs while it is held. A latching one
// (for players who cannot hold a button long) is pressed by one tap and
// released by the next, or when it goes away.
class HoldButton : public Button {
  public:
    UiEvent<> onPress;
    UiEvent<> onRelease;
    bool latching = false;

    bool held() const { return held_; }

    void OnPointerDown(Vec2 pixel) override;
    void OnPointerUp(Vec2 pixel) override;
    void OnDisable() override;

  private:
    void Release();
    bool held_ = false;
};

}  // namespace rs
