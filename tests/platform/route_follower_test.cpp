/*
 * Drives a RouteFollower through simulated frames and checks its motion from outside: position,
 * heading, speed, waypoint index and wheel rotation. Each test gets its car from the fixture,
 * already placed on its route, then adjusts speed, turn rate or mode and runs frames or seconds of
 * game time. Together they cover reaching the end, holding and resuming, a corner tighter than the
 * car can turn, a stopped clock, and a heading changed by hand.
 */
#include "platform/vehicle/route_follower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/navigation/heading.h"
#include "platform/time.h"
#include "support/engine_test.h"

namespace rs {
namespace {

class RouteFollowerTest : public testing::EngineTest {
  protected:
    // The route has to be set before PlaceAtStart, which puts the car on the first waypoint facing
    // the second. The returned reference belongs to the new GameObject's component.
    RouteFollower& car(std::vector<Vec3> route) {
        GameObject& object = make("Car");
        RouteFollower& follower = object.AddComponent<RouteFollower>();
        follower.SetRoute(std::move(route));
        follower.PlaceAtStart();
        return follower;
    }
    // Seconds per simulated frame; the limits on turning and stopping below are worked out from
    // it.
    const float frame = 1.0f / 60.0f;
};

TEST_F(RouteFollowerTest, drives_the_route_facing_its_way_and_stops_on_the_last_waypoint) {
    // In along the road, a right-angle turn onto the forecourt, up to the pump.
    std::vector<Vec3> route{{-30, 0, 0}, {0, 0, 0}, {0, 0, 20}, {0, 0, 24}};
    // Passes a copy, since `route` is read again at the end for its last waypoint.
    RouteFollower& follower = car(route);
    int endings = 0;
    follower.onReachedEnd = [&] { ++endings; };
    Transform& t = follower.transform();
    // Travel along +x is a yaw of 90, so a yaw of 0 faces +z.
    EXPECT_NEAR(YawOf(t.rotation()), 90, 1e-3f) << "placed facing the second waypoint";

    float widestTurn = 0;
    float fastest = 0;
    Vec3 last = t.position();
    // Gives up after 1800 frames, 30 seconds, so a car that never arrives fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 60 * 30 && !follower.reachedEnd(); ++i) {
        float yaw = YawOf(t.rotation());
        runFrames(1);
        widestTurn = std::max(widestTurn, std::abs(DeltaAngle(yaw, YawOf(t.rotation()))));
        fastest = std::max(fastest, follower.currentSpeed());
        Vec3 step = t.position() - last;
        // A step this short has no dependable direction to normalise. For longer ones, 0.999
        // allows about 2.6 degrees between motion and heading.
        if (glm::length(step) > 1e-4f) {
            EXPECT_GT(glm::dot(glm::normalize(step), t.forward()), 0.999f)
                << "moves the way it faces";
        }
        EXPECT_NEAR(glm::dot(t.up(), kUp), 1, 1e-5f);
        last = t.position();
    }
    ASSERT_TRUE(follower.reachedEnd());
    EXPECT_EQ(endings, 1);
    // One past the last index: with four waypoints, 4 means none is left.
    EXPECT_EQ(follower.currentWaypoint(), 4);
    EXPECT_LT(GroundDistance(t.position(), route.back()), 0.3f);
    EXPECT_FLOAT_EQ(follower.currentSpeed(), 0);
    // The right-angle corner must be spread over many frames, none turning more than one frame's
    // share of turnRate.
    EXPECT_LE(widestTurn, follower.turnRate * frame + 1e-3f);
    EXPECT_NEAR(fastest, follower.speed, 1e-3f);

    Vec3 parked = t.position();
    runFor(2.0);
    EXPECT_EQ(t.position(), parked);
    EXPECT_EQ(endings, 1) << "the end is reported once";
}

// A brakingDeceleration of zero stands for stopping at once instead of slowing down.
struct HoldCase {
    const char* name;
    float brakingDeceleration;
};

class RouteFollowerHoldTable : public RouteFollowerTest,
                               public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RouteFollowerHoldTable, hold_stands_still_then_drive_resumes_to_the_end) {
    RouteFollower& follower = car({{0, 0, 0}, {0, 0, 100}});
    follower.brakingDeceleration = GetParam().brakingDeceleration;
    follower.acceleration = 4;
    runFor(3.0);
    float cruising = follower.currentSpeed();
    ASSERT_NEAR(cruising, follower.speed, 1e-3f);

    follower.mode = RouteMode::Hold;
    float heldFrom = follower.transform().position().z;
    runFor(2.0);
    float stoppedAt = follower.transform().position().z;
    EXPECT_FLOAT_EQ(follower.currentSpeed(), 0);
    float braking = follower.brakingDeceleration;
    // Braking from v covers v²/(2a), plus one frame's travel because speed changes in steps: 10
    // m/s at 8 m/s² gives 6.25 + 0.17 m. With no braking, only the single frame is allowed.
    float allowed =
        braking > 0 ? cruising * cruising / (2 * braking) + cruising * frame : cruising * frame;
    EXPECT_LE(stoppedAt - heldFrom, allowed);
    // A second wait catches a car that creeps on after its speed reads zero.
    runFor(2.0);
    EXPECT_FLOAT_EQ(follower.transform().position().z, stoppedAt) << "held still";
    EXPECT_FALSE(follower.reachedEnd());

    follower.mode = RouteMode::Drive;
    runFor(1.0);
    // From rest at 4 m/s² the first second covers about 2 m, so 1 m leaves room for stepping.
    EXPECT_GT(follower.transform().position().z, stoppedAt + 1);
    runFor(30.0);
    EXPECT_TRUE(follower.reachedEnd());
    EXPECT_NEAR(follower.transform().position().z, 100, 0.1f);
}

// The lambda turns each case's name into the test's suffix; gtest needs these unique and free of
// spaces and dashes.
INSTANTIATE_TEST_SUITE_P(RouteFollower, RouteFollowerHoldTable,
                         ::testing::Values(HoldCase{"braking", 8.0f}, HoldCase{"at_once", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RouteFollowerTest, a_corner_too_tight_to_hit_is_driven_past_not_circled) {
    // At 10 m/s and 45 degrees a second the car cannot come near (20, 0, 1).
    RouteFollower& follower = car({{0, 0, 0}, {20, 0, 0}, {20, 0, 1}, {-10, 0, 1}});
    // 45 degrees a second is 0.785 radians, so the tightest circle has a radius of 10 / 0.785 =
    // 12.7 m, while the next waypoint lies 1 m to the side.
    follower.speed = 10;
    follower.turnRate = 45;
    follower.acceleration = 0;
    runFor(30.0);
    EXPECT_TRUE(follower.reachedEnd());
}

TEST_F(RouteFollowerTest, frozen_at_time_scale_zero_and_wheels_roll_with_distance) {
    RouteFollower& follower = car({{0, 0, 0}, {0, 0, 50}});
    // Parented to the car, so the wheel's local rotation holds its roll without the car's heading.
    GameObject& wheel = make("Wheel", &follower.transform());
    follower.AddWheel(wheel.transform(), 0.5f);
    follower.acceleration = 0;
    // Frames still run but game time stands still, so the position must stay exactly at the start.
    Time::setTimeScale(0);
    runFrames(30);
    EXPECT_EQ(follower.transform().position(), Vec3(0));
    Time::setTimeScale(1);
    runFrames(6);
    float driven = follower.distanceDriven();
    // The route is straight along z from the origin, so z and the distance driven must agree.
    EXPECT_NEAR(follower.transform().position().z, driven, 1e-4f);
    // A wheel of radius 0.5 turns one radian per half metre, its top going forward.
    Vec3 top = wheel.transform().localRotation() * kUp;
    float turned = driven / 0.5f;
    EXPECT_NEAR(top.z, std::sin(turned), 1e-4f);
    EXPECT_NEAR(top.y, std::cos(turned), 1e-4f);
}

// A standing vehicle keeps its heading and its wheels' turn from frame to frame; one turned by
// hand while it stands steers on from the heading it was given, its wheels rolling on from theirs.
TEST_F(RouteFollowerTest, turned_by_hand_while_held_it_steers_from_there_and_its_wheels_roll_on) {
    RouteFollower& follower = car({{0, 0, 0}, {0, 0, 50}});
    GameObject& wheel = make("Wheel", &follower.transform());
    follower.AddWheel(wheel.transform(), 0.5f);
    // Stops the car at once, so two frames of Hold are enough before the wheel's rotation is
    // recorded.
    follower.brakingDeceleration = 0;
    runFor(1.0);
    follower.mode = RouteMode::Hold;
    runFrames(2);
    const Quat heldWheel = wheel.transform().localRotation();
    runFor(1.0);
    EXPECT_EQ(wheel.transform().localRotation(), heldWheel) << "wheels stand with the car";

    Transform& t = follower.transform();
    t.setRotation(QuatFromEuler({0, 60, 0}));
    runFrames(1);
    // The mode is still Hold here: a standing car goes on steering toward its waypoint at yaw 0. A
    // turnRate of 90 would leave 58.5 after one frame.
    EXPECT_NEAR(YawOf(t.rotation()), 60 - follower.turnRate * frame, 1e-3f)
        << "turns back toward its waypoint from the heading it was given";
    follower.mode = RouteMode::Drive;
    runFrames(5);
    // distanceDriven counts from the start, including the second before the hold, so the wheel
    // matches only if its earlier roll was kept.
    const float turned = follower.distanceDriven() / 0.5f;
    const Vec3 top = wheel.transform().localRotation() * kUp;
    EXPECT_NEAR(top.z, std::sin(turned), 1e-4f);
    EXPECT_NEAR(top.y, std::cos(turned), 1e-4f);
}

}  // namespace
}  // namespace rs
