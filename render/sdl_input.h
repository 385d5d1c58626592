#pragma once
// Turns SDL's keyboard, mouse and touch events into the touch-control layer.
// Keys keep their own names (WASD and the arrows walk, E, Z, C, P, R, L and
// Escape are the game's keys); the left mouse button is also touch 0, so
// on-screen buttons work with a mouse; holding the right button looks around.
// Positions go out in framebuffer pixels with the origin at the bottom left.
// Keys go in as physical keys, so the player's bindings apply. Game
// controllers (SDL's gamepad mapping) are opened as they are plugged in:
// their buttons and sticks go to the layer's pad calls.

#include <SDL.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/input.h"
#include "render/touch_controls.h"

namespace rs {

// The game's key for an SDL key, or KeyCode::None for keys the game ignores.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

class SdlInput {
  public:
    // "Mouse X" / "Mouse Y" per pixel the mouse moves while looking.
    static constexpr float kLookPerPixel = 0.1f;

    // Sizes of the window (SDL's event coordinates) and of its framebuffer.
    void SetSizes(int windowWidth, int windowHeight, int framebufferWidth, int framebufferHeight);

    // Starts SDL's game controllers and opens those plugged in already.
    void EnableGamepads();
    // A stick's raw axis (−32768…32767) as −1…1, nothing inside the dead zone.
    static float StickValue(Sint16 raw);

    // Feeds one event to `input`; returns false for events it does not use.
    bool Handle(const SDL_Event& event, Input& input);

    bool quitRequested() const { return quit_; }
    // True once per F3 press.
    bool TakeOverlayToggle();
    // Whether the pointer should be held by the window for looking around.
    bool wantsRelativeMouse() const { return looking_; }

  private:
    Vec2 FromWindow(float x, float y) const;
    int TouchIdFor(SDL_FingerID finger);
    void ReleaseEverything(Input& input);
    void OpenGamepad(int deviceIndex);
    void ReleasePad(Input& input);

    int windowWidth_ = 1, windowHeight_ = 1;
    int framebufferWidth_ = 1, framebufferHeight_ = 1;
    bool quit_ = false;
    bool overlayToggle_ = false;
    bool looking_ = false;
    bool mouseTouching_ = false;
    std::set<KeyCode> held_;
    std::vector<std::pair<SDL_FingerID, int>> fingers_;
    TouchControls touchControls_;
    std::vector<SDL_GameController*> pads_;
    std::set<PadButton> padHeld_;
    Vec2 sticks_[2]{{0, 0}, {0, 0}};
};

}  // namespace rs
