#pragma once
// The touch-control layer: key codes, axes, the pointer and touches. The
// window, the on-screen buttons and the tests all feed it through the same
// Inject* calls; events take effect at the start of the next frame, so a key
// pressed between frames reads as "down this frame" for exactly one frame.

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
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};
inline constexpr int kKeyCodeCount = 512;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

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
};

}  // namespace rs
