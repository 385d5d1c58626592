/*
 * Checks how CanvosPos_Gas turns a canvas that hangs from a moving parent. Each case places a
 * camera and a turned, unevenly scaled holder, runs two frames and compares the canvas's world
 * axes with the line from the camera to the canvas.
 */
#include <gtest/gtest.h>

#include "forecourt/CanvosPos_Gas.h"
#include "platform/graphics/camera.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

struct FacingCase {
    const char* name;
    Vec3 camera;
    // The turn of what the canvas hangs from (a car, a customer, a spinning coin).
    Vec3 parentEuler;
};

// GoogleTest finds this by its name and parameter type and uses it to show a case by name instead
// of as raw bytes.
void PrintTo(const FacingCase& c, std::ostream* out) {
    *out << c.name;
}

class CanvasFacing : public EngineTest, public ::testing::WithParamInterface<FacingCase> {};

// Read from where the player stands: its front turned from the camera, upright, not rolled.
TEST_P(CanvasFacing, turns_its_front_away_from_the_camera_and_stays_upright) {
    const FacingCase& c = GetParam();
    GameObject& eye = make("Main Camera");
    eye.AddComponent<Camera>();
    eye.transform().setPosition(c.camera);
    GameObject& holder = make("Car");
    holder.transform().setPosition({2, 0.5f, -1});
    holder.transform().setLocalEulerAngles(c.parentEuler);
    // The uneven scale checks that a stretched parent does not upset the canvas's facing.
    holder.transform().setLocalScale({1.5f, 1, 0.5f});
    GameObject& canvas = make("TimerCanvas", &holder.transform());
    canvas.transform().setLocalPosition({0, 2, 0});
    canvas.transform().setLocalScale(Vec3(0.01f));
    canvas.AddComponent<CanvosPos_Gas>();
    runFrames(2);

    const Transform& placed = canvas.transform();
    // Taken from the world position, which includes the holder's turn and scale.
    const Vec3 away = glm::normalize(placed.position() - c.camera);
    const Vec3 forward = placed.forward();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(forward[axis], away[axis], 1e-4f) << "forward axis " << axis;
    // A level right axis means no roll, but an upside-down canvas would pass that too, so the up
    // axis is checked as well. Seen from straight above, up lies flat with y at 0, hence the small
    // tolerance.
    EXPECT_NEAR(placed.right().y, 0, 1e-4f);
    EXPECT_GE(placed.up().y, -1e-4f);
}

// The last case puts the camera at (2, 9, -1), right over the canvas at (2, 2.5, -1), where the
// view line is vertical and gives no heading. Case names become test names, so they must be unique
// and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Views, CanvasFacing,
    ::testing::Values(FacingCase{"from_the_front", {2, 2.5f, -6}, {0, 0, 0}},
                      FacingCase{"from_straight_behind", {2, 2.5f, 4}, {0, 0, 0}},
                      FacingCase{"from_the_side_under_a_turned_car", {-3, 1.7f, -1}, {0, 130, 0}},
                      FacingCase{"from_below_and_aslant", {4, 0.2f, 1}, {0, -40, 0}},
                      FacingCase{"from_above_a_tipped_holder", {0, 6, -3}, {20, 75, 10}},
                      FacingCase{"from_straight_above", {2, 9, -1}, {0, 200, 0}}),
    [](const ::testing::TestParamInfo<FacingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rs
