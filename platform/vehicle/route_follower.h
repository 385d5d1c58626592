#pragma once
// Drives a car or the fuel truck along a waypoint route: it speeds up at its
// acceleration to its cruising speed, steers toward the next waypoint at its
// turning rate (about the vertical axis only, so it always moves the way it
// faces), and brakes to stop on the last waypoint. Hold brakes to a stand at
// brakingDeceleration (at once when that is 0) and stays; Drive goes on.
//
// A waypoint is passed when the vehicle comes within waypointRadius of it or
// drives past it (beyond the line through it across the leg that leads to it),
// so a tight corner never leaves it circling. The last waypoint counts when
// reached or driven past; then reachedEnd is set and onReachedEnd is called once.
//
// Only the Transform moves: the physics engine carries the vehicle's trigger
// colliders along with it.

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/navigation/heading.h"
#include "platform/transform.h"

namespace rs {

enum class RouteMode { Drive, Hold };

class RouteFollower final : public Behaviour {
  public:
    float speed = 8.0f;                // cruising speed, metres per second
    float turnRate = 90.0f;            // degrees per second
    float acceleration = 3.0f;         // metres per second²; 0: full speed at once
    float brakingDeceleration = 8.0f;  // metres per second²; 0: stops at once
    float waypointRadius = 1.0f;       // metres
    RouteMode mode = RouteMode::Drive;
    // Called once when the last waypoint is passed.
    std::function<void()> onReachedEnd;

    // Starts the route from the first waypoint; the vehicle drives there from
    // where it is, keeping its speed.
    void SetRoute(std::vector<Vec3> waypoints);
    // The markers' positions are read now; markers already gone are skipped.
    void SetRoute(const std::vector<Ref<Transform>>& waypoints);
    // Puts the vehicle on the first waypoint, facing the second, standing.
    void PlaceAtStart();
    // A wheel to spin with the distance driven, about its own x axis.
    void AddWheel(Transform& wheel, float radius);

    const std::vector<Vec3>& route() const { return route_; }
    // The waypoint being driven to; route().size() once the end is reached.
    int currentWaypoint() const { return static_cast<int>(current_); }
    bool reachedEnd() const { return reachedEnd_; }
    float currentSpeed() const { return currentSpeed_; }
    float distanceDriven() const { return distanceDriven_; }
    // Left to drive: to the next waypoint, then along the rest of the route.
    float remainingDistance() const;

    void Update() override;

  private:
    struct Wheel {
        Ref<Transform> transform;
        float radius;
        Quat rest;
        // The turn last given, and the distance driven it was worked out for.
        Quat turned{1, 0, 0, 0};
        float spunAt = 0;
        bool spun = false;
    };

    bool Passed(size_t waypoint, const Vec3& position) const;
    // Moves past the waypoints already passed; true when this ends the route.
    bool SkipPassed(const Vec3& position);
    void SpinWheels();

    std::vector<Vec3> route_;
    std::vector<float> after_;  // route length from each waypoint to the last
    Vec3 legStart_{0, 0, 0};    // where the leg to the first waypoint began
    size_t current_ = 0;
    bool reachedEnd_ = false;
    float currentSpeed_ = 0;
    float distanceDriven_ = 0;
    std::vector<Wheel> wheels_;
    KeptYawOfRotation facing_;     // the yaw of the rotation found on the transform
    KeptYawAlong toward_;          // the yaw toward the waypoint
    KeptUprightRotation upright_;  // the rotation of the yaw driven along
};

}  // namespace rs
