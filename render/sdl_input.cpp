/*
 * Translates SDL events into the game's keys, pointer, touches and gamepad input. Handle takes one
 * event at a time, converts its codes and coordinates, and injects the result into Input;
 * positions rely on the sizes last given to SetSizes. What is held down (keys, pad buttons,
 * sticks, the mouse's touch) is remembered here, so that it can be let go when the window loses
 * focus or a pad is unplugged. The left mouse button doubles as touch 0, and real fingers also
 * feed the on-screen touch controls.
 */
#include "render/sdl_input.h"

#include <algorithm>
#include <cmath>

namespace rs {

KeyCode KeyCodeFromSdl(SDL_Keycode key) {
    // Letters, digits and the control characters share their values with the game's codes.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        return static_cast<KeyCode>(key);
    }
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        // Both Enter keys become Return, so the game cannot tell them apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        default:
            break;
    }
    // Relies on F1 to F12 being consecutive in both enumerations: F3 is two past SDLK_F1, so it
    // becomes the code two past KeyCode::F1.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    return KeyCode::None;
}

// Sizes are kept at 1 or more because FromWindow divides by the window's, and a window may report
// 0.
void SdlInput::SetSizes(int windowWidth, int windowHeight, int framebufferWidth,
                        int framebufferHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    framebufferWidth_ = std::max(1, framebufferWidth);
    framebufferHeight_ = std::max(1, framebufferHeight);
}

// Window units and framebuffer pixels differ on high-density screens, hence the scale. The final
// -1 puts the top row on the last pixel row: in a 600-high window with a 600-high framebuffer, y 0
// becomes 599 and y 599 becomes 0.
Vec2 SdlInput::FromWindow(float x, float y) const {
    float scaleX = static_cast<float>(framebufferWidth_) / windowWidth_;
    float scaleY = static_cast<float>(framebufferHeight_) / windowHeight_;
    // SDL counts rows from the top; the game from the bottom.
    return {x * scaleX, (static_cast<float>(windowHeight_) - y) * scaleY - 1};
}

// Gives a finger a small number that stays its own until Handle removes the entry on lifting. With
// 0 and 2 in use, a new finger gets 1; with the mouse button down and no other fingers, it also
// gets 1.
int SdlInput::TouchIdFor(SDL_FingerID finger) {
    for (const auto& [sdl, id] : fingers_) {
        if (sdl == finger)
            return id;
    }
    // The lowest number not in use; 0 is the mouse's while its button is down.
    int id = 0;
    auto taken = [&](int candidate) {
        if (candidate == 0 && mouseTouching_)
            return true;
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& entry) { return entry.second == candidate; });
    };
    // Ends after at most one step more than there are numbers in use, since those are finite.
    while (taken(id))
        ++id;
    fingers_.emplace_back(finger, id);
    return id;
}

namespace {

// On false, `button` is left unset, so the caller must not read it.
bool PadButtonFromSdl(Uint8 sdl, PadButton& button) {
    switch (sdl) {
        case SDL_CONTROLLER_BUTTON_A:
            button = PadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            button = PadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            button = PadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            button = PadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            button = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            button = PadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            button = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            button = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            button = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            button = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            button = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            button = PadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

// A resting stick rarely reads exactly 0.
constexpr float kStickDeadZone = 0.2f;

}  // namespace

// Dividing by 32767 takes the lowest raw value, -32768, slightly past -1, hence the clamp. A raw
// 16384 is about 0.5 and gives (0.5 - 0.2) / 0.8, about 0.375, so a stick leaving the dead zone
// starts from 0 without a jump.
float SdlInput::StickValue(Sint16 raw) {
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(value) < kStickDeadZone)
        return 0;
    // The live range starts at 0 just outside the dead zone.
    const float live = (std::abs(value) - kStickDeadZone) / (1 - kStickDeadZone);
    return value < 0 ? -live : live;
}

// Opens the pads already plugged in; later ones arrive through Handle as device events. If SDL
// cannot start its controller support, the game simply goes on without pads.
void SdlInput::EnableGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        OpenGamepad(i);
}

void SdlInput::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    // SDL hands back the same pointer for a controller that is already open, and a pad can be met
    // both in the start-up scan and in an added event, so it is listed only once.
    if (pad && std::find(pads_.begin(), pads_.end(), pad) == pads_.end())
        pads_.push_back(pad);
}

// Buttons and sticks are remembered once for all pads together, so this lets go of everything held
// on any of them. Sticks already at rest send nothing.
void SdlInput::ReleasePad(Input& input) {
    for (PadButton button : padHeld_)
        input.InjectPadButton(button, false);
    padHeld_.clear();
    for (int stick = 0; stick < 2; ++stick) {
        if (sticks_[stick] != Vec2(0, 0))
            input.InjectPadStick(stick == 0 ? PadStick::Left : PadStick::Right, {0, 0});
        sticks_[stick] = {0, 0};
    }
}

// Reading clears the flag, so a press of F3 is reported once; several presses between two calls
// count as one.
bool SdlInput::TakeOverlayToggle() {
    bool toggled = overlayToggle_;
    overlayToggle_ = false;
    return toggled;
}

void SdlInput::ReleaseEverything(Input& input) {
    for (KeyCode key : held_) {
        // Mouse buttons went down through InjectKeyDown and keys through InjectPhysicalKeyDown, so
        // each must come up by its matching call. The range test needs the three mouse codes to be
        // consecutive.
        if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2)
            input.InjectKeyUp(key);
        else
            input.InjectPhysicalKeyUp(key);
    }
    held_.clear();
    ReleasePad(input);
    if (mouseTouching_) {
        // Canceled rather than Ended: the button was not lifted, the window merely lost it.
        // Clearing the flag also keeps a late button-up from ending the touch a second time.
        input.InjectTouch(0, TouchPhase::Canceled, input.mousePosition());
        mouseTouching_ = false;
    }
    looking_ = false;
}

// Returns true when the event was used here, false when it means nothing to this class. A quit is
// only noted in quit_.
bool SdlInput::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return true;
        case SDL_WINDOWEVENT:
            // Keys let go while another window had the focus would stay down for ever.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                ReleaseEverything(input);
            return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat counts as handled but injects nothing, so a held key goes down just
            // once.
            if (event.key.repeat)
                return true;
            KeyCode key = KeyCodeFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None)
                return false;
            bool down = event.type == SDL_KEYDOWN;
            if (down) {
                held_.insert(key);
                input.InjectPhysicalKeyDown(key);
                if (key == KeyCode::F3)
                    overlayToggle_ = true;
                // Escape ends mouse look even while the right button is still down; pressing that
                // button again resumes it.
                if (key == KeyCode::Escape)
                    looking_ = false;
            } else {
                held_.erase(key);
                input.InjectPhysicalKeyUp(key);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, as OpenGamepad expects; for a removed
            // one it is an instance id.
            OpenGamepad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Null when the device was never opened as a controller; then there is nothing to
            // close.
            SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
            if (gone) {
                std::erase(pads_, gone);
                SDL_GameControllerClose(gone);
            }
            // A pad pulled out with a button down would hold it for ever.
            ReleasePad(input);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton button;
            if (!PadButtonFromSdl(event.cbutton.button, button))
                return false;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (down)
                padHeld_.insert(button);
            else
                padHeld_.erase(button);
            input.InjectPadButton(button, down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float value = StickValue(event.caxis.value);
            // SDL's sticks count down as positive; the game's up.
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    sticks_[0].x = value;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    sticks_[0].y = -value;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    sticks_[1].x = value;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    sticks_[1].y = -value;
                    break;
                default:
                    return false;
            }
            const bool left = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                              event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
            // SDL reports one axis per event, but the game takes whole sticks, so the other axis
            // is sent again with its last remembered value.
            input.InjectPadStick(left ? PadStick::Left : PadStick::Right, sticks_[left ? 0 : 1]);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Touch screens also send made-up mouse events; their fingers are handled below.
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return false;
            // While looking, motion is sent as relative turns and the pointer stays where it was;
            // a touch held by the left button does not move either.
            if (looking_) {
                input.InjectAxisDelta("Mouse X",
                                      static_cast<float>(event.motion.xrel) * kLookPerPixel);
                // SDL's yrel grows downwards, so the sign is turned to make upward motion
                // positive.
                input.InjectAxisDelta("Mouse Y",
                                      -static_cast<float>(event.motion.yrel) * kLookPerPixel);
                return true;
            }
            Vec2 at =
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            input.InjectPointer(at);
            if (mouseTouching_)
                input.InjectTouch(0, TouchPhase::Moved, at);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return false;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            KeyCode key;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT:
                    key = KeyCode::Mouse0;
                    break;
                case SDL_BUTTON_RIGHT:
                    key = KeyCode::Mouse1;
                    break;
                case SDL_BUTTON_MIDDLE:
                    key = KeyCode::Mouse2;
                    break;
                default:
                    return false;
            }
            if (down) {
                held_.insert(key);
                input.InjectKeyDown(key);
            } else {
                held_.erase(key);
                input.InjectKeyUp(key);
            }
            // Look mode lasts as long as the right button is held.
            if (key == KeyCode::Mouse1)
                looking_ = down;
            if (key == KeyCode::Mouse0) {
                Vec2 at = FromWindow(static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y));
                // The pointer is moved before the touch is sent, so both agree on the position.
                input.InjectPointer(at);
                // Testing the flag keeps Began and Ended in pairs: a button-up after a focus loss
                // already canceled the touch sends no Ended.
                if (down && !mouseTouching_) {
                    mouseTouching_ = true;
                    input.InjectTouch(0, TouchPhase::Began, at);
                } else if (!down && mouseTouching_) {
                    mouseTouching_ = false;
                    input.InjectTouch(0, TouchPhase::Ended, at);
                }
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as 0 to 1 fractions from the top left, so only the
            // framebuffer size matters: y 0.25 in 1000 pixels becomes 750 from the bottom.
            Vec2 at{event.tfinger.x * static_cast<float>(framebufferWidth_),
                    (1 - event.tfinger.y) * static_cast<float>(framebufferHeight_)};
            SDL_FingerID finger = event.tfinger.fingerId;
            int id = TouchIdFor(finger);
            if (event.type == SDL_FINGERDOWN) {
                input.InjectTouch(id, TouchPhase::Began, at);
                // The touch controls follow a finger by SDL's own id, not by the small number
                // given to the game.
                touchControls_.Down(finger, at, framebufferWidth_, framebufferHeight_);
            } else if (event.type == SDL_FINGERMOTION) {
                input.InjectTouch(id, TouchPhase::Moved, at);
                touchControls_.Move(finger, at, input);
            } else {
                input.InjectTouch(id, TouchPhase::Ended, at);
                touchControls_.Up(finger, input);
                // Removed only after Ended has gone out, which frees the number for the next
                // finger.
                std::erase_if(fingers_,
                              [finger](const auto& entry) { return entry.first == finger; });
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace rs
