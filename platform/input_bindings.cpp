// The keyboard's bindings, the gamepad and the names the labels show.

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/input.h"

namespace rs {
namespace {

// One row serves both directions: the button finds its key when pressed, and the key finds its
// button for the labels.
struct PadKey {
    PadButton button;
    KeyCode key;
    const char* name;
};

// The pad presses the same keys the keyboard does: use and back on the two
// thumb buttons, the store's box and placement keys around them.
constexpr std::array kPadKeys = {
    PadKey{PadButton::South, KeyCode::E, "A"},
    PadKey{PadButton::East, KeyCode::Escape, "B"},
    PadKey{PadButton::West, KeyCode::C, "X"},
    PadKey{PadButton::North, KeyCode::Z, "Y"},
    PadKey{PadButton::LeftShoulder, KeyCode::L, "LB"},
    PadKey{PadButton::RightShoulder, KeyCode::R, "RB"},
    PadKey{PadButton::Start, KeyCode::Pause, "Start"},
    PadKey{PadButton::Back, KeyCode::None, "Back"},
    PadKey{PadButton::DpadUp, KeyCode::P, "Up"},
    PadKey{PadButton::DpadDown, KeyCode::None, "Down"},
    PadKey{PadButton::DpadLeft, KeyCode::None, "Left"},
    PadKey{PadButton::DpadRight, KeyCode::None, "Right"},
};

// A stick pushed this far counts as the pad being used.
constexpr float kStickInUse = 0.3f;

}  // namespace

// Buttons whose row holds None press nothing; InjectPadButton drops them.
KeyCode GameKeyOf(PadButton button) {
    for (const PadKey& entry : kPadKeys) {
        if (entry.button == button)
            return entry.key;
    }
    return KeyCode::None;
}

// None is turned away first because several rows carry it, and the search would otherwise answer
// with the Back button. When the result is false, button keeps the value it had.
bool PadButtonFor(KeyCode key, PadButton& button) {
    if (key == KeyCode::None)
        return false;
    for (const PadKey& entry : kPadKeys) {
        if (entry.key == key) {
            button = entry.button;
            return true;
        }
    }
    return false;
}

std::string PadButtonName(PadButton button) {
    for (const PadKey& entry : kPadKeys) {
        if (entry.button == button)
            return entry.name;
    }
    return "?";
}

// The letter, digit and function key ranges rely on the enum values running without gaps: F5 is
// 286, and 286 - 282 + 1 gives 5. Keys without a name show their code, so Mouse0 becomes "#323".
std::string KeyName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('A' + (code - static_cast<int>(KeyCode::A))));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return std::string(1, static_cast<char>('0' + (code - static_cast<int>(KeyCode::Alpha0))));
    if (key >= KeyCode::F1 && key <= KeyCode::F12)
        return "F" + std::to_string(code - static_cast<int>(KeyCode::F1) + 1);
    switch (key) {
        case KeyCode::Escape:
            return "Esc";
        case KeyCode::Space:
            return "Space";
        case KeyCode::Return:
            return "Enter";
        case KeyCode::Tab:
            return "Tab";
        case KeyCode::Backspace:
            return "Backspace";
        case KeyCode::Delete:
            return "Delete";
        case KeyCode::UpArrow:
            return "Up";
        case KeyCode::DownArrow:
            return "Down";
        case KeyCode::LeftArrow:
            return "Left";
        case KeyCode::RightArrow:
            return "Right";
        case KeyCode::LeftShift:
        case KeyCode::RightShift:
            return "Shift";
        case KeyCode::LeftControl:
        case KeyCode::RightControl:
            return "Ctrl";
        case KeyCode::Pause:
            return "Pause";
        case KeyCode::None:
            return "-";
        default:
            return "#" + std::to_string(code);
    }
}

// --- the keyboard through the bindings ---------------------------------------

void Input::InjectPhysicalKeyDown(KeyCode physical) {
    lastDevice_ = InputDevice::KeyboardAndPointer;
    // The capture comes before the bindings are consulted, so the key kept is the physical one,
    // which is what BindKey expects.
    if (capturing_) {
        capturing_ = false;
        captured_ = physical;
        // Its release must not reach the game either.
        pressed_.push_back({KeyCode::None, physical});
        return;
    }
    // The game key is looked up once, at the press, and remembered in pressed_ for the release.
    const KeyCode key = GameKeyFor(physical);
    // A repeated press replaces the entry of the earlier one instead of adding a second.
    std::erase_if(pressed_, [physical](const Binding& held) { return held.physical == physical; });
    pressed_.push_back({key, physical});
    if (key != KeyCode::None)
        InjectKeyDown(key);
}

void Input::InjectPhysicalKeyUp(KeyCode physical) {
    auto held = std::find_if(pressed_.begin(), pressed_.end(), [physical](const Binding& entry) {
        return entry.physical == physical;
    });
    // The remembered key wins over the current binding. If physical E went down as game key E and
    // E is then bound to F, letting go still releases E, which would otherwise stay held. Only a
    // release without a remembered press asks the bindings.
    const KeyCode key = held != pressed_.end() ? held->gameKey : GameKeyFor(physical);
    if (held != pressed_.end())
        pressed_.erase(held);
    if (key != KeyCode::None)
        InjectKeyUp(key);
}

// bindings_ lists only the keys that differ from their default, so a game key without an entry is
// pressed by its own key.
KeyCode Input::BoundKey(KeyCode gameKey) const {
    for (const Binding& binding : bindings_) {
        if (binding.gameKey == gameKey)
            return binding.physical;
    }
    return gameKey;
}

KeyCode Input::GameKeyFor(KeyCode physical) const {
    // This pass has to finish before the next one starts. After E and F are swapped the list holds
    // both as game keys too, and testing for that in the same loop would answer None for physical
    // E.
    for (const Binding& binding : bindings_) {
        if (binding.physical == physical)
            return binding.gameKey;
    }
    // A game key whose own key was bound elsewhere no longer answers to it.
    for (const Binding& binding : bindings_) {
        if (binding.gameKey == physical)
            return KeyCode::None;
    }
    return physical;
}

// Binding E to F in an empty list stores E on F and F on E. Binding E to G after that gives E on G
// and G on F, while F stays on E. A call with None on either side changes nothing and leaves the
// version alone.
void Input::BindKey(KeyCode gameKey, KeyCode physical) {
    if (gameKey == KeyCode::None || physical == KeyCode::None)
        return;
    // Both lookups must come before the first set: once E is on F, they would answer with the new
    // binding and the swap would lose E's old key.
    const KeyCode previous = BoundKey(gameKey);
    const KeyCode displaced = GameKeyFor(physical);
    auto set = [this](KeyCode game, KeyCode key) {
        std::erase_if(bindings_, [game](const Binding& b) { return b.gameKey == game; });
        // A key on its own default needs no entry, so binding E back to E after a swap with F
        // removes both entries.
        if (key != game)
            bindings_.push_back({game, key});
    };
    set(gameKey, physical);
    if (displaced != KeyCode::None && displaced != gameKey)
        set(displaced, previous);
    ++bindingsVersion_;
}

// Keys held at this moment still release correctly, because pressed_ is left as it is.
void Input::ClearBindings() {
    bindings_.clear();
    ++bindingsVersion_;
}

// Forgets a captured key that was never taken, so TakeCapturedKey can't return a stale one.
void Input::CaptureNextKey() {
    capturing_ = true;
    captured_ = KeyCode::None;
}

KeyCode Input::TakeCapturedKey() {
    return std::exchange(captured_, KeyCode::None);
}

// --- the gamepad --------------------------------------------------------------

void Input::InjectPadButton(PadButton button, bool down) {
    if (down)
        lastDevice_ = InputDevice::Gamepad;
    // Only this button ends a capture from the pad; the others still press their game keys
    // meanwhile. Its later release sends an up for Escape, which BeginFrame ignores unless Escape
    // is held.
    if (down && capturing_ && button == PadButton::East) {
        capturing_ = false;
        captured_ = KeyCode::Escape;
        return;
    }
    // Pad buttons bypass the bindings, so rebinding the keyboard leaves them unchanged.
    const KeyCode key = GameKeyOf(button);
    if (key == KeyCode::None)
        return;
    if (down)
        InjectKeyDown(key);
    else
        InjectKeyUp(key);
}

void Input::InjectPadStick(PadStick stick, Vec2 value) {
    value = glm::clamp(value, Vec2(-1), Vec2(1));
    // Only the device switch has a threshold. A stick resting at 0.1 doesn't change the labels,
    // but its 0.1 still reaches the axis.
    if (std::abs(value.x) > kStickInUse || std::abs(value.y) > kStickInUse)
        lastDevice_ = InputDevice::Gamepad;
    const bool walking = stick == PadStick::Left;
    InjectAxis(walking ? "Horizontal" : "Look X", value.x);
    InjectAxis(walking ? "Vertical" : "Look Y", value.y);
}

}  // namespace rs
