/*
 * Filters what a vehicle's trigger box meets and passes it to the vehicle's own trigger methods.
 * With no road reach, contacts go straight through Hearer. With one, the player's enter and exit
 * go to PlayerSeen, which merges them with the route test that FixedUpdate makes, so two sources
 * sound like one to the vehicle.
 */
#include "forecourt/VehicleSensor.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/route_follower.h"

namespace rs {
namespace {

Vec2 Ground(const Vec3& v) {
    return {v.x, v.z};
}

// How far `point` lies from the segment from `a` to `b`, on the ground.
float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
    // Projects the point onto the segment and clamps to its ends. For a = (0, 0), b = (10, 0) and
    // point (12, 3), t is 120 / 100, cut to 1, so the distance is measured from b: about 3.6. A
    // segment of almost no length counts as the point a, which avoids dividing by zero.
    const Vec2 leg = b - a;
    const float length2 = glm::dot(leg, leg);
    const float t =
        length2 > 1e-8f ? std::clamp(glm::dot(point - a, leg) / length2, 0.0f, 1.0f) : 0;
    return glm::length(point - (a + leg * t));
}

}  // namespace

Behaviour* VehicleSensor::Hearer(const Collider& other) const {
    Behaviour* target = vehicle.get();
    // A vehicle on its way out hears nothing more: the step that removed it
    // may still report the sensor's other overlaps.
    if (!target || target->gameObject().destroyPending())
        return nullptr;
    const GameObject& what = other.gameObject();
    const bool obstacle = what.CompareTag("Car") || what.CompareTag("Player");
    // True when both sides agree: an Obstacles sensor passes on only cars and the player, a Stops
    // sensor only the rest.
    return obstacle == (watch == Watch::Obstacles) ? target : nullptr;
}

bool VehicleSensor::PlayerOnRoadAhead(const Collider& player) const {
    const auto* box = GetComponent<BoxCollider>();
    const RouteFollower* ai = vehicle ? vehicle->GetComponent<RouteFollower>() : nullptr;
    if (!box || !ai || ai->reachedEnd())
        return false;
    const Transform& self = transform();
    const Bounds body = player.bounds();
    // Adding the player's larger half extent makes a touching edge count, not just the centre: a
    // box 2 wide and an extent of 0.3 give 1.3.
    const float halfWidth = box->size.get().x * 0.5f + std::max(body.extents.x, body.extents.z);
    const Vec2 at = Ground(body.center);
    // From the bumper (where the box begins) along the route still to drive.
    const float bumper = box->center.get().z - box->size.get().z * 0.5f;
    Vec2 from = Ground(self.position() + self.forward() * bumper);
    float left = roadReach;
    const std::vector<Vec3>& route = ai->route();
    // Spends the reach leg by leg. With a reach of 10 and legs of 6 and 8, the first is tested
    // whole and leaves 4; the second is cut to its first half, and the negative remainder ends the
    // loop.
    for (size_t i = static_cast<size_t>(ai->currentWaypoint()); i < route.size() && left > 0; ++i) {
        Vec2 to = Ground(route[i]);
        const float leg = glm::length(to - from);
        if (leg < 1e-4f)
            continue;
        if (leg > left)
            to = from + (to - from) * (left / leg);
        if (DistanceToSegment(at, from, to) < halfWidth)
            return true;
        left -= leg;
        from = to;
    }
    return false;
}

void VehicleSensor::PlayerSeen(Collider& player, bool byBox, bool seen) {
    // Must be read before the flag below changes. If the box sees the player, then the road does,
    // then the box loses him and at last the road, the vehicle hears one enter at the first step
    // and one exit at the last.
    const bool metBefore = boxSeesPlayer_ || roadSeesPlayer_;
    (byBox ? boxSeesPlayer_ : roadSeesPlayer_) = seen;
    const bool metNow = boxSeesPlayer_ || roadSeesPlayer_;
    if (metNow == metBefore)
        return;
    if (Behaviour* target = Hearer(player)) {
        if (metNow)
            target->OnTriggerEnter(player);
        else
            target->OnTriggerExit(player);
    }
}

void VehicleSensor::FixedUpdate() {
    if (roadReach <= 0 || watch != Watch::Obstacles)
        return;
    GameObject* person = GameObject::FindWithTag("Player");
    Collider* body =
        person && person->activeInHierarchy() ? person->GetComponent<Collider>() : nullptr;
    if (!body)
        return;
    const bool onRoad = PlayerOnRoadAhead(*body);
    if (onRoad != roadSeesPlayer_)
        PlayerSeen(*body, false, onRoad);
}

void VehicleSensor::OnTriggerEnter(Collider& other) {
    if (roadReach > 0 && other.gameObject().CompareTag("Player")) {
        PlayerSeen(other, true, true);
        return;
    }
    if (Behaviour* target = Hearer(other))
        target->OnTriggerEnter(other);
}

void VehicleSensor::OnTriggerStay(Collider& other) {
    // Not merged with the road test: a player seen only on the route brings an enter and an exit,
    // but no stay.
    if (Behaviour* target = Hearer(other))
        target->OnTriggerStay(other);
}

void VehicleSensor::OnTriggerExit(Collider& other) {
    if (roadReach > 0 && other.gameObject().CompareTag("Player")) {
        PlayerSeen(other, true, false);
        return;
    }
    if (Behaviour* target = Hearer(other))
        target->OnTriggerExit(other);
}

}  // namespace rs
