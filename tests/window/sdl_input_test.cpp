// The keyboard, mouse and touch screen reach the game through the
// touch-control layer the same way the on-screen buttons and tests do.

#include <gtest/gtest.h>

#include "render/sdl_input.h"
#include "support/engine_test.h"

namespace rs {
namespace {

// Hand-built SDL events go through an SdlInput bridge, and the tests check what the engine's Input
// then reports. The first test checks the key table alone; the others share a fixture that holds
// the bridge and reaches an engine. Its helpers send events, a frame is run, and then axes, keys
// and touches are read. Held keys, buttons and fingers last from frame to frame, so the order of
// events within a test matters.
TEST(SdlKeysTest, should_map_the_game_keys_to_their_own_codes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode game;
    };
    // Caps Lock stands for keys the game has no code for: they must come out as None.
    const Case cases[] = {
        {SDLK_w, KeyCode::W},
        {SDLK_a, KeyCode::A},
        {SDLK_e, KeyCode::E},
        {SDLK_z, KeyCode::Z},
        {SDLK_c, KeyCode::C},
        {SDLK_p, KeyCode::P},
        {SDLK_r, KeyCode::R},
        {SDLK_l, KeyCode::L},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F3, KeyCode::F3},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
    }
}

class SdlInputTest : public testing::EngineTest {
  protected:
    // Window size first, framebuffer size second, so mouse coordinates double on their way to the
    // game.
    SdlInputTest() { bridge.SetSizes(640, 360, 1280, 720); }

    // The event skips SDL's queue and is handled at once, so bridge state such as
    // wantsRelativeMouse() can be checked before a frame is run.
    void send(const SDL_Event& event) { bridge.Handle(event, engine().input()); }
    void key(SDL_Keycode code, bool down) {
        // Zeroing the event leaves key.repeat at 0, which marks a fresh press and not an
        // auto-repeat.
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = code;
        send(event);
    }
    void button(Uint8 which, bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = which;
        event.button.x = x;
        event.button.y = y;
        send(event);
    }
    // Position and movement are set separately, as SDL reports them; the look test repeats one
    // position and still expects the movement to count.
    void motion(int x, int y, int dx, int dy) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        send(event);
    }
    // SDL gives finger positions as fractions from 0 to 1 with y growing downwards, where mouse
    // positions are in window units.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        send(event);
    }
    Input& input() { return engine().input(); }

    SdlInput bridge;
};

TEST_F(SdlInputTest, should_walk_with_wasd_and_release_held_keys_when_focus_is_lost) {
    key(SDLK_w, true);
    key(SDLK_d, true);
    runFrames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up is sent for W or D, so handling this event has to release them.
    send(focus);
    runFrames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0);
    EXPECT_FALSE(input().GetKey(KeyCode::D));
}

TEST_F(SdlInputTest, should_press_a_game_key_once_even_when_the_keyboard_repeats) {
    key(SDLK_e, true);
    runFrames(1);
    EXPECT_TRUE(input().GetKeyDown(KeyCode::E));
    // Built by hand because key() leaves the repeat flag at 0.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_e;
    repeat.key.repeat = 1;
    send(repeat);
    runFrames(1);
    // A repeat must neither count as a new press nor end the hold.
    EXPECT_FALSE(input().GetKeyDown(KeyCode::E));
    EXPECT_TRUE(input().GetKey(KeyCode::E));
}

TEST_F(SdlInputTest, should_make_the_left_button_touch_zero_in_bottom_left_pixels) {
    // The window is half the framebuffer's size (a high-density screen).
    button(SDL_BUTTON_LEFT, true, 100, 20);
    runFrames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).fingerId, 0);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    // Doubling gives (200, 40) from the top left; counted from the bottom, with 719 as the top
    // row, y becomes 719 - 40 = 679.
    EXPECT_EQ(input().GetTouch(0).position, Vec2(200, 719 - 40));
    EXPECT_TRUE(input().GetMouseButtonDown(0));

    motion(110, 20, 10, 0);
    runFrames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().mousePosition(), Vec2(220, 679));

    button(SDL_BUTTON_LEFT, false, 110, 20);
    runFrames(1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame, so the list is empty a frame later.
    runFrames(1);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlInputTest, should_look_around_only_while_the_right_button_is_held) {
    motion(50, 50, 30, -20);
    runFrames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0);

    button(SDL_BUTTON_RIGHT, true, 50, 50);
    EXPECT_TRUE(bridge.wantsRelativeMouse());
    motion(50, 50, 30, -20);
    runFrames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 30 * SdlInput::kLookPerPixel);
    // Moving the mouse up looks up.
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), 20 * SdlInput::kLookPerPixel);
    EXPECT_EQ(input().touchCount(), 0);

    // Escape lets the pointer go and still reaches the game.
    key(SDLK_ESCAPE, true);
    // Checked before a frame is run: the pointer is let go while the event is handled.
    EXPECT_FALSE(bridge.wantsRelativeMouse());
    runFrames(1);
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape));
}

TEST_F(SdlInputTest, should_turn_fingers_into_touches_and_the_left_one_into_a_stick) {
    // Left finger: a stick pushed up and to the right.
    finger(SDL_FINGERDOWN, 71, 0.2f, 0.8f);
    // Right finger: a tap that does not move.
    finger(SDL_FINGERDOWN, 72, 0.8f, 0.5f);
    runFrames(1);
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().GetTouch(0).fingerId, 0);
    EXPECT_EQ(input().GetTouch(1).fingerId, 1);
    // 0.8 * 1280 = 1024, and 0.5 * 720 = 360 whichever edge y is counted from.
    EXPECT_EQ(input().GetTouch(1).position, Vec2(1024, 360));
    // The stick is measured from where the finger landed, so a press without movement gives no
    // axis value.
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0);

    float reach = TouchControls::kStickReach * 720;
    // Dividing by 720 turns the reach from pixels back into SDL's fraction. The finger goes
    // straight up by one full reach, so Vertical is 1 and Horizontal stays near 0.
    finger(SDL_FINGERMOTION, 71, 0.2f, 0.8f - reach / 720);
    runFrames(1);
    EXPECT_NEAR(input().GetAxis("Vertical"), 1, 1e-3);
    EXPECT_NEAR(input().GetAxis("Horizontal"), 0, 1e-3);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0);

    finger(SDL_FINGERUP, 71, 0.2f, 0.5f);
    finger(SDL_FINGERUP, 72, 0.8f, 0.5f);
    // Two frames, since an ended touch can still be listed in the first.
    runFrames(2);
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlInputTest, should_look_with_a_finger_dragged_on_the_right_half) {
    finger(SDL_FINGERDOWN, 5, 0.75f, 0.5f);
    // Press and drag arrive within one frame, and the drag must still count. 40 / 1280 is 40
    // framebuffer pixels as a fraction of the width.
    finger(SDL_FINGERMOTION, 5, 0.75f + 40.0f / 1280, 0.5f);
    runFrames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 40 * TouchControls::kLookPerPixel);
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0);
}

TEST_F(SdlInputTest,
       a_gamepad_presses_the_game_keys_walks_with_its_left_stick_and_lets_go_when_unplugged) {
    struct Press {
        Uint8 sdl;
        KeyCode key;
    };
    for (const Press& press : {Press{SDL_CONTROLLER_BUTTON_A, KeyCode::E},
                               Press{SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
                               Press{SDL_CONTROLLER_BUTTON_X, KeyCode::C},
                               Press{SDL_CONTROLLER_BUTTON_START, KeyCode::Pause}}) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.button = press.sdl;
        send(event);
        runFrames(1);
        EXPECT_TRUE(input().GetKeyDown(press.key)) << static_cast<int>(press.sdl);
        // The rest of the event is kept, so the release names the same button as the press.
        event.type = SDL_CONTROLLERBUTTONUP;
        send(event);
        runFrames(1);
        EXPECT_FALSE(input().GetKey(press.key));
    }
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stick.caxis.value = -32767;  // pushed away from the player
    send(stick);
    SDL_Event held{};
    held.type = SDL_CONTROLLERBUTTONDOWN;
    held.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    // A stays held and the stick stays pushed, so that unplugging has both to undo.
    send(held);
    runFrames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 1);
    EXPECT_EQ(input().lastDevice(), InputDevice::Gamepad);
    // No button-up or centring event comes first: the removal alone must clear the axis and the
    // key.
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    send(gone);
    runFrames(1);
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0);
    EXPECT_FALSE(input().GetKey(KeyCode::E));
    // 3000 of 32767 is about 9 percent of the stick's travel.
    EXPECT_FLOAT_EQ(SdlInput::StickValue(3000), 0) << "inside the dead zone";
}

}  // namespace
}  // namespace rs
