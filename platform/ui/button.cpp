/*
 * Turns pointer presses into injected key input or press and release events, remembering what is
 * held so that letting go or being disabled ends it.
 */
#include "platform/ui/button.h"

#include "platform/engine.h"

namespace rs {

void KeyButton::OnPointerDown(Vec2) {
    if (mode != Mode::Hold || key == KeyCode::None)
        return;
    // Kept apart from `key`, which may change mid-press: the release must lift the key that went
    // down.
    held_ = key;
    Engine::Current().input().InjectKeyDown(held_);
}

void KeyButton::OnPointerUp(Vec2) {
    Release();
}

void KeyButton::OnClick() {
    Button::OnClick();
    if (mode == Mode::Tap && key != KeyCode::None)
        Engine::Current().input().InjectKeyTap(key);
}

void KeyButton::OnDisable() {
    // A hidden button must not leave its key stuck down.
    Release();
    Button::OnDisable();
}

void KeyButton::Release() {
    if (held_ == KeyCode::None)
        return;
    Engine::Current().input().InjectKeyUp(held_);
    held_ = KeyCode::None;
}

void HoldButton::OnPointerDown(Vec2) {
    // When latching, pointer up is ignored: one press holds, the next lets go.
    if (held_) {
        if (latching)
            Release();
        return;
    }
    held_ = true;
    onPress.Invoke();
}

void HoldButton::OnPointerUp(Vec2) {
    if (!latching)
        Release();
}

void HoldButton::OnDisable() {
    Release();
    Button::OnDisable();
}

void HoldButton::Release() {
    if (!held_)
        return;
    // Cleared before the event, so a handler that disables the button cannot fire onRelease twice.
    held_ = false;
    onRelease.Invoke();
}

}  // namespace rs
