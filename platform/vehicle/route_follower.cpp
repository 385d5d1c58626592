/*
 * Moves a transform over the ground plane through a list of points, turning and changing speed by
 * limited amounts per frame. A route comes in through either SetRoute, which also sums the lengths
 * used for braking; PlaceAtStart is optional and works on a route already set. Each Update first
 * skips points already passed, then steers, picks a speed, moves, spins the wheels and checks for
 * passed points again. The index of the current point links these steps: once it equals the
 * route's size the end is latched, and the callback runs as the last act of that Update.
 */
#include "platform/vehicle/route_follower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation/heading.h"
#include "platform/time.h"

namespace rs {
namespace {

// The last waypoint is where the vehicle stops, so it has to be hit this closely.
constexpr float kStopTolerance = 0.05f;

Vec2 Ground(const Vec3& v) {
    return {v.x, v.z};
}

// `current` moved toward `target` by at most `rate * dt`; a rate of 0 or less jumps.
float Approach(float current, float target, float rate, float dt) {
    if (rate <= 0)
        return target;
    float step = rate * dt;
    return current < target ? std::min(target, current + step) : std::max(target, current - step);
}

}  // namespace

void RouteFollower::SetRoute(std::vector<Vec3> waypoints) {
    route_ = std::move(waypoints);
    after_.assign(route_.size(), 0.0f);
    // Summed from the back: legs of 10 and 5 m give 15, 5, 0. Routes of no or one point skip the
    // loop.
    for (size_t i = route_.size(); i-- > 1;) {
        after_[i - 1] = after_[i] + GroundDistance(route_[i - 1], route_[i]);
    }
    legStart_ = transform().position();
    current_ = 0;
    reachedEnd_ = false;
}

void RouteFollower::SetRoute(const std::vector<Ref<Transform>>& waypoints) {
    std::vector<Vec3> points;
    points.reserve(waypoints.size());
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (Transform* marker = waypoints[i].get()) {
            points.push_back(marker->position());
        } else {
            // The index counts in the list passed in; points after a skipped marker move down in
            // the stored route.
            Log::Warning("RouteFollower on '" + gameObject().name() + "': waypoint " +
                         std::to_string(i) + " of the route no longer exists; it is skipped");
        }
    }
    SetRoute(std::move(points));
}

void RouteFollower::PlaceAtStart() {
    if (route_.empty())
        return;
    Quat facing = transform().rotation();
    // With one point, or two at the same place, there is no direction to face, so the present
    // rotation stays.
    if (route_.size() > 1 && GroundDistance(route_[0], route_[1]) > 0) {
        facing = UprightRotation(YawOf(route_[1] - route_[0]));
    }
    transform().SetPositionAndRotation(route_[0], facing);
    legStart_ = route_[0];
    current_ = route_.size() > 1 ? 1 : 0;
    reachedEnd_ = false;
    currentSpeed_ = 0;
}

void RouteFollower::AddWheel(Transform& wheel, float radius) {
    // Written as a negation so that NaN is refused too.
    if (!(radius > 0)) {
        Log::Warning("RouteFollower on '" + gameObject().name() + "': wheel '" +
                     wheel.gameObject().name() + "' has radius " + std::to_string(radius) +
                     "; it needs one above 0 and will not spin");
        return;
    }
    wheels_.push_back({&wheel, radius, wheel.localRotation()});
}

float RouteFollower::remainingDistance() const {
    if (current_ >= route_.size())
        return 0;
    return GroundDistance(transform().position(), route_[current_]) + after_[current_];
}

bool RouteFollower::Passed(size_t waypoint, const Vec3& position) const {
    bool last = waypoint + 1 == route_.size();
    float distance = GroundDistance(position, route_[waypoint]);
    if (distance <= (last ? kStopTolerance : waypointRadius))
        return true;
    // For a leg from (0, 0) to (10, 0), a vehicle at (10.5, 3) is outside a radius of 1, but the
    // dot product is 5, so the point counts as passed.
    Vec2 leg = Ground(route_[waypoint] - (waypoint > 0 ? route_[waypoint - 1] : legStart_));
    // A leg without length has no direction; only the distance test can pass such a point.
    if (glm::dot(leg, leg) < 1e-8f)
        return false;
    return glm::dot(Ground(position - route_[waypoint]), leg) > 0;
}

bool RouteFollower::SkipPassed(const Vec3& position) {
    while (current_ < route_.size() && Passed(current_, position))
        ++current_;
    // The latch makes this true once per route. An empty route never reports an end.
    if (reachedEnd_ || route_.empty() || current_ < route_.size())
        return false;
    reachedEnd_ = true;
    return true;
}

void RouteFollower::Update() {
    float dt = Time::deltaTime();
    if (dt <= 0)
        return;
    Vec3 position = transform().position();
    float yaw = facing_(transform().rotation());
    bool endedNow = SkipPassed(position);

    float wanted = 0;
    bool steering = !reachedEnd_ && current_ < route_.size();
    if (steering) {
        const Vec3& target = route_[current_];
        if (GroundDistance(position, target) > 1e-4f) {
            yaw = TurnYawToward(yaw, toward_(target - position), turnRate * dt);
        }
        if (mode == RouteMode::Drive) {
            wanted = speed;
            // Slow enough to stop on the last waypoint.
            if (brakingDeceleration > 0) {
                // From v² = 2ad: at 8 m/s² with 4 m left the limit is 8 m/s, with 1 m left 4 m/s.
                wanted = std::min(wanted, std::sqrt(2 * brakingDeceleration * remainingDistance()));
            }
        }
    }
    currentSpeed_ = Approach(currentSpeed_, wanted,
                             currentSpeed_ < wanted ? acceleration : brakingDeceleration, dt);
    if (reachedEnd_)
        currentSpeed_ = 0;

    float step = currentSpeed_ * dt;
    if (steering && current_ + 1 == route_.size()) {
        // Keeps the last step from overshooting the stop, also when braking is instant and nothing
        // slowed the approach.
        step = std::min(step, GroundDistance(position, route_[current_]));
    }
    const Quat& facing = upright_(yaw);
    Vec3 moved = position + facing * kForward * step;
    if (steering) {
        // Height follows the road toward the next waypoint.
        const Vec3& target = route_[current_];
        float across = GroundDistance(position, target);
        // With 10 m to go, a target 1 m higher and a step of 0.5 m, the vehicle rises 0.05 m.
        moved.y += across > step && across > 0 ? (target.y - position.y) * (step / across)
                                               : target.y - position.y;
    }
    transform().SetPositionAndRotation(moved, facing);
    distanceDriven_ += step;
    SpinWheels();

    if (SkipPassed(moved))
        endedNow = true;
    if (endedNow) {
        // State is settled before the callback, and nothing follows it, so a route set inside it
        // stays intact.
        currentSpeed_ = 0;
        // A copy: the callback may hand this vehicle its next route and callback.
        std::function<void()> callback = onReachedEnd;
        if (callback)
            callback();
    }
}

void RouteFollower::SpinWheels() {
    for (Wheel& wheel : wheels_) {
        if (Transform* t = wheel.transform.get()) {
            // A standing vehicle's wheels keep their turn.
            if (!wheel.spun || !SameBits(distanceDriven_, wheel.spunAt)) {
                // Worked out from the total distance, not added per frame: 10 m on a 0.5 m radius
                // is 20 rad, about 1.15 after whole turns.
                float turn =
                    std::fmod(distanceDriven_ / wheel.radius, 2 * std::numbers::pi_v<float>);
                wheel.turned = wheel.rest * glm::angleAxis(turn, kRight);
                wheel.spunAt = distanceDriven_;
                wheel.spun = true;
            }
            t->setLocalRotation(wheel.turned);
        }
    }
}

}  // namespace rs
