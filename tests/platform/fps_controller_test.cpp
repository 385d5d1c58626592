/*
 * Walks a first-person player through small worlds of boxes and checks where it ends up. The
 * fixture lays the floor, adds the controller and lets two frames pass; the tests then add
 * obstacles, inject keys or mouse moves and run simulated time before reading the player's
 * transform. Expected distances come from the controller's speed and the capsule's radius, with
 * some tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// Counts what a zone of the world sees of the player.
class ZoneWatch : public Behaviour {
  public:
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider& other) override {
        heard.push_back("enter " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        heard.push_back("exit " + other.gameObject().name());
    }
};

// The player stands at the origin on a wide floor whose top is at y 0, facing +z.
class FirstPersonTest : public EngineTest {
  protected:
    FirstPersonTest() {
        solid("Floor", {0, -0.5f, 0}, {40, 1, 40});
        GameObject& player = make("Player");
        controller = &player.AddComponent<FirstPersonController>();
        runFrames(2);
    }
    // The box is centred on its position, so a face lies half a size away: a depth of 0.2 at z 2.1
    // puts the near face at z 2.
    BoxCollider& solid(std::string name, const Vec3& position, const Vec3& size) {
        GameObject& object = make(std::move(name));
        object.transform().setPosition(position);
        BoxCollider& collider = object.AddComponent<BoxCollider>();
        collider.size = size;
        return collider;
    }
    Transform& player() { return controller->transform(); }
    Input& input() { return engine().input(); }
    // Runs one more frame after the release so that it is taken in before the caller goes on. Keys
    // pressed outside this call stay down.
    void hold(KeyCode key, double seconds) {
        input().InjectKeyDown(key);
        runFor(seconds);
        input().InjectKeyUp(key);
        runFrames(1);
    }

    FirstPersonController* controller;
};

TEST_F(FirstPersonTest, walks_forward_at_its_speed_and_stays_on_the_floor) {
    hold(KeyCode::W, 1.0);
    const Vec3 at = player().position();
    EXPECT_NEAR(at.z, controller->walkSpeed, 0.15f);
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.y, 0, 0.02f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NE(player().gameObject().GetComponent<CapsuleCollider>(), nullptr);
}

TEST_F(FirstPersonTest, walks_where_it_looks_and_pitch_stops_at_the_limit) {
    // Dividing by the sensitivity makes the turn 90 degrees, from +z to +x.
    input().InjectAxisDelta("Mouse X", 90.0f / controller->lookSensitivity);
    runFrames(1);
    hold(KeyCode::W, 1.0);
    EXPECT_NEAR(player().position().x, controller->walkSpeed, 0.15f) << "turned to face +x";
    EXPECT_NEAR(player().position().z, 0, 0.02f);

    input().InjectAxisDelta("Mouse Y", 500.0f);
    runFrames(1);
    // Pitch is negative when looking up, although the view's y is positive.
    EXPECT_FLOAT_EQ(controller->pitch(), -controller->maxPitch);
    const Vec3 view = controller->cameraPivot->forward();
    EXPECT_NEAR(view.y, std::sin(glm::radians(controller->maxPitch)), 1e-3f) << "looking up";
    hold(KeyCode::W, 0.5);
    EXPECT_NEAR(player().position().y, 0, 0.02f) << "looking up does not lift the walk";
}

TEST_F(FirstPersonTest, a_wall_stops_it_and_it_slides_along) {
    solid("Wall", {0, 1, 2.1f}, {10, 2, 0.2f});  // its near face at z 2
    hold(KeyCode::W, 2.0);
    const float radius = player().gameObject().GetComponent<CapsuleCollider>()->radius;
    EXPECT_NEAR(player().position().z, 2 - radius, 0.03f);

    // D stays down while hold() works W, so the player pushes diagonally into the wall for a
    // second. Its share along x is the speed divided by sqrt(2), and the check asks for 70 percent
    // of that.
    input().InjectKeyDown(KeyCode::D);
    hold(KeyCode::W, 1.0);
    input().InjectKeyUp(KeyCode::D);
    EXPECT_NEAR(player().position().z, 2 - radius, 0.03f);
    EXPECT_GT(player().position().x, 0.7f * controller->walkSpeed / std::sqrt(2.0f))
        << "the sideways part of the move still goes";
    EXPECT_NEAR(player().position().y, 0, 0.02f) << "did not climb the wall";
}

TEST_F(FirstPersonTest, steps_up_a_kerb_but_not_a_low_wall) {
    solid("Kerb", {0, 0.1f, 3}, {4, 0.2f, 2});         // 0.2 m high, from z 2 to z 4
    solid("LowWall", {0, 0.25f, 6.5f}, {4, 0.5f, 1});  // 0.5 m high, from z 6
    hold(KeyCode::W, 1.0);
    EXPECT_NEAR(player().position().y, 0.2f, 0.03f) << "on top of the kerb";
    // In this time it leaves the kerb at z 4 and is stopped by the low wall, 0.3 short of the face
    // at z 6.
    hold(KeyCode::W, 2.0);
    EXPECT_NEAR(player().position().z, 6 - 0.3f, 0.05f);
    EXPECT_NEAR(player().position().y, 0, 0.03f) << "stepped off the kerb's far side";
}

TEST_F(FirstPersonTest, falls_onto_the_ground_and_stays_there) {
    player().setPosition({0, 1.5f, 0});
    // At 9.81 m/s² a drop of 1.5 m takes about 0.55 s, so one second is enough to land.
    runFor(1.0);
    EXPECT_NEAR(player().position().y, 0, 0.02f);
    EXPECT_TRUE(controller->isGrounded());
    runFor(2.0);
    EXPECT_NEAR(player().position().y, 0, 0.02f) << "does not sink or drift";
}

TEST_F(FirstPersonTest, switched_off_it_ignores_input_and_stands_still) {
    controller->setEnabled(false);
    const Vec3 before = player().position();
    const Quat facing = player().rotation();
    input().InjectAxisDelta("Mouse X", 30);
    // The stick value stays set, so the walk resumes later without new input; the mouse move is
    // spent while the controller is off.
    input().InjectAxis("Vertical", 1);
    runFor(1.0);
    EXPECT_EQ(player().position(), before);
    EXPECT_EQ(player().rotation(), facing);

    controller->setEnabled(true);
    runFor(0.5);
    EXPECT_GT(player().position().z, 1.0f) << "walks again once switched back on";
}

TEST_F(FirstPersonTest, its_capsule_enters_and_leaves_trigger_zones) {
    GameObject& counter = make("Counter");
    counter.transform().setPosition({0, 1, 3});
    auto& zone = counter.AddComponent<BoxCollider>();
    // The zone reaches from z 2.5 to z 3.5, so a player past z 4.5 is clear of it and the exit
    // must have been heard.
    zone.size = {2, 2, 1};
    zone.isTrigger = true;
    auto& watch = counter.AddComponent<ZoneWatch>();
    hold(KeyCode::W, 2.0);
    EXPECT_GT(player().position().z, 4.5f) << "a trigger does not block the walk";
    EXPECT_EQ(watch.heard, (std::vector<std::string>{"enter Player", "exit Player"}));
}

TEST_F(FirstPersonTest, a_car_driving_into_the_player_pushes_it_aside) {
    // The rear face is at 2.1 - 2 = 0.1 and the player's radius is 0.3, so with no input at all it
    // has to end up at about z -0.2 or further back.
    solid("Car", {0, 0.7f, 2.1f}, {2, 1.4f, 4});  // its rear face 0.2 m into the player
    runFrames(2);
    EXPECT_LT(player().position().z, 0.1f - 0.3f + 0.02f);
    EXPECT_NEAR(player().position().y, 0, 0.02f);
}

}  // namespace
}  // namespace rs
