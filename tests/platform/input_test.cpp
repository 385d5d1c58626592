/*
 * Feeds events to an Input and reads its state frame by frame. Injected events wait until
 * BeginFrame, which applies them and ends the one-frame states of the frame before, so what a
 * check sees depends on how many BeginFrame calls precede it.
 */
#include <gtest/gtest.h>

#include "platform/input.h"

namespace rs {
namespace {

TEST(Input, a_key_reads_down_for_one_frame_held_until_released_and_up_for_one_frame) {
    Input input;
    input.InjectKeyDown(KeyCode::E);
    EXPECT_FALSE(input.GetKey(KeyCode::E));  // nothing happens between frames
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
    // E is the sole key pressed, so the number 101 must name the same key.
    EXPECT_TRUE(input.GetKeyDown(101));
    EXPECT_TRUE(input.anyKeyDown());
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::E));
    EXPECT_TRUE(input.GetKey(KeyCode::E));
    input.InjectKeyUp(KeyCode::E);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::E));
    EXPECT_FALSE(input.GetKey(KeyCode::E));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::E));
}

TEST(Input, a_tap_is_down_for_exactly_one_frame_even_when_tapped_between_frames) {
    Input input;
    // Press and release are both waiting before the first frame; the release is held back by one
    // frame, or the press would be lost.
    input.InjectKeyTap(KeyCode::P);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::P));
    EXPECT_TRUE(input.GetKey(KeyCode::P));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(KeyCode::P));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::P));
}

TEST(Input, walking_axes_add_keys_to_the_stick_and_stay_within_one) {
    Input input;
    input.InjectAxis("Vertical", 0.5f);
    input.InjectKeyDown(KeyCode::W);
    input.InjectKeyDown(KeyCode::A);
    input.BeginFrame();
    // Stick 0.5 plus key 1 makes 1.5, which is cut to 1.
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);
    // Deltas that arrive before the same frame add up: 3 + 2 = 5.
    input.InjectAxisDelta("Mouse X", 3);
    input.InjectAxisDelta("Mouse X", 2);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5.0f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);  // a look delta lasts one frame
}

TEST(Input, touches_begin_move_and_end_and_a_tap_within_one_frame_still_begins) {
    Input input;
    input.InjectTouch(0, TouchPhase::Began, {100, 200});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.mousePosition(), Vec2(100, 200));
    input.InjectTouch(0, TouchPhase::Moved, {110, 200});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10, 0));
    // With no new event the finger still counts as a touch, now at rest.
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.InjectTouch(0, TouchPhase::Ended, {110, 200});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);

    input.InjectTouch(1, TouchPhase::Began, {5, 5});
    input.InjectTouch(1, TouchPhase::Ended, {5, 5});
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    // GetTouch takes a place in the list, not the finger's number: finger 1 is found at 0. Its end
    // waits for the next frame, as a key tap's release does.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace rs
