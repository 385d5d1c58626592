#pragma once
// The touch-control layer: key codes, axes, the pointer and touches. The
// window, the on-screen buttons and the tests all feed it through the same
// Inject* calls; events take effect at the start of the next frame, so a key
// pressed between frames reads as "down this frame" for exactly one frame.
//
// Keys of the keyboard come in as physical keys and are turned into the
// game's key codes through the player's bindings, so everything that reads a
// key follows a rebinding. A gamepad's buttons press fixed game keys and its
// sticks walk ("Horizontal"/"Vertical") and look ("Look X"/"Look Y"). The
// layer remembers which of the two was used last, for the labels that name
// the buttons to press.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace rs {

// Values follow the usual engine key codes (E is 101, Escape is 27).
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    // The gamepad's start button: pauses the game.
    Pause = 19,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};
inline constexpr int kKeyCodeCount = 512;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A gamepad's buttons by where they sit (South is A on most pads).
enum class PadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
enum class PadStick { Left, Right };
enum class InputDevice { KeyboardAndPointer, Gamepad };

// The game key a pad button presses (use, back, the store's keys, pause), or None.
KeyCode GameKeyOf(PadButton button);
// The pad button that presses a game key, if one does.
bool PadButtonFor(KeyCode key, PadButton& button);
// Short names for labels: "E", "Esc", "Space", "F3"; "A", "B", "LB", "Start".
std::string KeyName(KeyCode key);
std::string PadButtonName(PadButton button);

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};  // pixels, origin at the bottom left
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // --- feeding (window, on-screen controls, tests) ---
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // A press and release that still reads as down for one frame.
    void InjectKeyTap(KeyCode key);
    // Held value of an axis such as "Horizontal", "Vertical" (−1…1, from a
    // stick), or a per-frame delta such as "Mouse X", "Mouse Y" (summed, reset
    // each frame).
    void InjectAxis(std::string_view axis, float value);
    void InjectAxisDelta(std::string_view axis, float delta);
    void InjectPointer(const Vec2& position);
    void InjectTouch(int fingerId, TouchPhase phase, const Vec2& position);
    // A key of the keyboard, turned into a game key through the bindings.
    void InjectPhysicalKeyDown(KeyCode physical);
    void InjectPhysicalKeyUp(KeyCode physical);
    void InjectPadButton(PadButton button, bool down);
    // A stick's position, −1…1 on each axis with up positive, held until the next.
    void InjectPadStick(PadStick stick, Vec2 value);

    // --- bindings (the settings) ---
    // The physical key that presses `gameKey` from now on. A key already bound
    // to another game key swaps with it, so no key presses two things and none
    // is left without one. Binding a key to itself restores it.
    void BindKey(KeyCode gameKey, KeyCode physical);
    KeyCode BoundKey(KeyCode gameKey) const;
    // The game key a physical key presses now (None for a key bound away).
    KeyCode GameKeyFor(KeyCode physical) const;
    void ClearBindings();
    // Counts up on every change of a binding, for labels that show them.
    int bindingsVersion() const { return bindingsVersion_; }
    // The next physical key pressed is kept for TakeCapturedKey instead of
    // reaching the game (the settings' "press a key"); the pad's back button
    // gives Escape, which cancels.
    void CaptureNextKey();
    bool capturingKey() const { return capturing_; }
    // The captured key once, then None.
    KeyCode TakeCapturedKey();
    InputDevice lastDevice() const { return lastDevice_; }

    // Applies what was injected since the last frame.
    void BeginFrame();

    // --- reading (game code) ---
    bool GetKeyDown(KeyCode key) const { return flag(downThisFrame_, key); }
    bool GetKey(KeyCode key) const { return flag(held_, key); }
    bool GetKeyUp(KeyCode key) const { return flag(upThisFrame_, key); }
    bool GetKeyDown(int code) const { return GetKeyDown(static_cast<KeyCode>(code)); }
    bool anyKeyDown() const { return anyDown_; }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
    // Keys for "Horizontal"/"Vertical" (WASD and arrows) add to the stick value, clamped.
    float GetAxis(std::string_view axis) const;
    Vec2 mousePosition() const { return pointer_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }

  private:
    static KeyCode MouseKey(int button) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
    }
    static bool flag(const std::array<bool, kKeyCodeCount>& set, KeyCode key) {
        int code = static_cast<int>(key);
        return code > 0 && code < kKeyCodeCount && set[code];
    }
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct AxisValue {
        std::string name;
        float held = 0;
        float pendingDelta = 0;
        float frameDelta = 0;
    };
    AxisValue& axis(std::string_view name);
    const AxisValue* findAxis(std::string_view name) const;

    std::vector<KeyEvent> pendingKeys_;
    std::array<bool, kKeyCodeCount> held_{};
    std::array<bool, kKeyCodeCount> downThisFrame_{};
    std::array<bool, kKeyCodeCount> upThisFrame_{};
    std::vector<KeyCode> releaseNextFrame_;
    bool anyDown_ = false;
    std::vector<AxisValue> axes_;
    Vec2 pointer_{0, 0};
    Vec2 pendingPointer_{0, 0};
    std::vector<Touch> touches_;
    std::vector<Touch> pendingTouches_;

    struct Binding {
        KeyCode gameKey;
        KeyCode physical;
    };
    std::vector<Binding> bindings_;
    // The game key each held physical key pressed, so its release matches
    // even if the binding changed meanwhile.
    std::vector<Binding> pressed_;
    int bindingsVersion_ = 0;
    bool capturing_ = false;
    KeyCode captured_ = KeyCode::None;
    InputDevice lastDevice_ = InputDevice::KeyboardAndPointer;
};

}  // namespace rs
