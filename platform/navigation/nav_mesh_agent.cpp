/*
 * Walks a game object along corner paths over the navigation mesh. SetDestination stores the
 * corners, and Update then spends each frame's distance on them, slides the located point over the
 * mesh and turns the object toward the way it moved. Both go through Relocate first, because the
 * located point is valid for one bake only and the object may have been moved from outside. The
 * corners, the next corner's index, the status and the speed are shared state that ResetPath
 * clears together. The located point outlives a path and is forgotten when the agent is disabled.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace rs {
namespace {

// How far from the mesh an agent may stand and still be put on it.
constexpr Vec3 kPlacementReach{1.0f, 2.0f, 1.0f};
// A pose farther than this from where the agent last walked was set by someone else.
constexpr float kMovedElsewhere = 0.01f;
// Closer than this to its stop, the agent has arrived.
constexpr float kArrived = 1e-3f;

std::string Describe(const Vec3& point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
           std::to_string(point.z) + ")";
}

}  // namespace

// The system is looked up once and kept as a plain pointer, so it has to outlive the agent.
NavMeshAgent::NavMeshAgent() : navigation_(&Engine::Current().System<NavigationSystem>()) {}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavMeshAgent on '" + gameObject().name() +
                     "': a disabled or inactive agent cannot be sent anywhere");
        return false;
    }
    if (!Relocate(OldPath::Replaced)) {
        Log::Warning("NavMeshAgent on '" + gameObject().name() + "' stands at " +
                     Describe(transform().position()) +
                     ", not on the navigation mesh; it cannot walk to " + Describe(target));
        return false;
    }
    // Compares bits, not nearness, so even a tiny change of target searches again.
    if (hasPath() && SameBits(target, wantedDestination_) && FoundFromHere())
        return true;  // the same ends on the same mesh: the same way
    std::vector<Vec3> corners;
    NavPathStatus status = navigation().FindPath(location_, target, corners);
    if (status == NavPathStatus::Invalid) {
        ResetPath();
        return false;
    }
    // Keeps the target as asked, not the path's end, so a search after a new bake can reach what
    // was only partly reachable before.
    wantedDestination_ = target;
    corners_ = std::move(corners);
    // Corner 0 is the start itself, so walking begins toward corner 1.
    nextCorner_ = 1;
    pathStatus_ = status;
    foundFrom_ = location_;
    return true;
}

// The next corner is still 1 while the agent walks the first leg, so the located point has to
// match as well.
bool NavMeshAgent::FoundFromHere() const {
    return nextCorner_ == 1 && foundFrom_.polygon == location_.polygon &&
           foundFrom_.meshVersion == location_.meshVersion &&
           SameBits(foundFrom_.point, location_.point);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    NavLocation found = navigation().Locate(position, kPlacementReach);
    if (!found.valid())
        return false;
    ResetPath();
    location_ = found;
    transform().setPosition(found.point);
    return true;
}

void NavMeshAgent::ResetPath() {
    corners_.clear();
    nextCorner_ = 0;
    pathStatus_ = NavPathStatus::Invalid;
    currentSpeed_ = 0;
    velocity_ = Vec3(0);
}

Vec3 NavMeshAgent::steeringTarget() const {
    if (corners_.empty())
        return transform().position();
    // Walk leaves the index one past the end after the last corner; the clamp then still gives the
    // end of the path.
    return corners_[std::min(nextCorner_, corners_.size() - 1)];
}

float NavMeshAgent::remainingDistance() const {
    if (nextCorner_ >= corners_.size())
        return 0;
    float total = GroundDistance(transform().position(), corners_[nextCorner_]);
    for (size_t i = nextCorner_ + 1; i < corners_.size(); ++i) {
        total += GroundDistance(corners_[i - 1], corners_[i]);
    }
    return total;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!isActiveAndEnabled())
        return false;
    Vec3 position = transform().position();
    if (location_.valid() && location_.meshVersion == navigation().meshVersion() &&
        glm::distance(position, location_.point) < kMovedElsewhere) {
        return true;
    }
    return navigation().Locate(position, kPlacementReach).valid();
}

bool NavMeshAgent::Relocate(OldPath old) {
    Vec3 position = transform().position();
    bool stale = !location_.valid() || location_.meshVersion != navigation().meshVersion();
    // An agent that does not move its object is found anew wherever the object went.
    const Vec3 stoodAt = updatePosition ? location_.point : lastPosition_;
    if (!stale && glm::distance(position, stoodAt) < kMovedElsewhere)
        return true;
    lastPosition_ = position;

    location_ = navigation().Locate(position, kPlacementReach);
    if (!location_.valid()) {
        ResetPath();
        return false;
    }
    if (updatePosition)
        transform().setPosition(location_.point);
    if (hasPath() && old == OldPath::FindAgain) {
        // The old corners were for another mesh or another start.
        pathStatus_ = navigation().FindPath(location_, wantedDestination_, corners_);
        nextCorner_ = 1;
        foundFrom_ = location_;
        if (pathStatus_ == NavPathStatus::Invalid)
            ResetPath();
    }
    return true;
}

void NavMeshAgent::Update() {
    float dt = Time::deltaTime();
    // Without elapsed time the velocity below would divide by zero.
    if (dt <= 0)
        return;
    if (!Relocate() || !hasPath() || isStopped) {
        currentSpeed_ = 0;
        velocity_ = Vec3(0);
        return;
    }
    float left = remainingDistance() - stoppingDistance;
    if (left <= kArrived) {
        currentSpeed_ = 0;
        velocity_ = Vec3(0);
        return;
    }
    float wanted = speed;
    if (acceleration > 0) {
        // The speed from which braking at this rate stops within the distance left: at
        // acceleration 8 with 0.25 m left it is sqrt(2 * 8 * 0.25) = 2 m/s.
        if (autoBraking)
            wanted = std::min(wanted, std::sqrt(2 * acceleration * left));
        currentSpeed_ = std::min(wanted, currentSpeed_ + acceleration * dt);
    } else {
        currentSpeed_ = wanted;
    }
    Vec3 start = location_.point;
    // Capped at what is left, so a long frame does not carry the agent past its stopping distance.
    Walk(std::min(currentSpeed_ * dt, left));
    Vec3 moved = location_.point - start;
    velocity_ = moved / dt;
    TurnToward(moved, dt);
}

// One step can pass several corners: with 1 m to spend and the corner 0.4 m away, the other 0.6 m
// goes toward the next one.
void NavMeshAgent::Walk(float distance) {
    while (distance > 0 && nextCorner_ < corners_.size()) {
        const Vec3& corner = corners_[nextCorner_];
        float toCorner = GroundDistance(location_.point, corner);
        Vec3 goal = corner;
        if (toCorner > distance) {
            goal = location_.point + (corner - location_.point) * (distance / toCorner);
            distance = 0;
        } else {
            distance -= toCorner;
            ++nextCorner_;
        }
        location_ = navigation().MoveAlong(location_, goal);
    }
    if (updatePosition)
        transform().setPosition(location_.point);
}

void NavMeshAgent::TurnToward(const Vec3& direction, float dt) {
    // Compares squared lengths: a ground move under a millionth of a metre gives no dependable
    // heading, so the rotation stays.
    if (direction.x * direction.x + direction.z * direction.z < 1e-12f)
        return;
    const float yaw =
        TurnYawToward(faced_(transform().rotation()), YawOf(direction), angularSpeed * dt);
    transform().setRotation(turned_(yaw));
}

void NavMeshAgent::OnDisable() {
    ResetPath();
    // An empty location makes the next Relocate search the mesh again, wherever the object is by
    // then.
    location_ = {};
}

}  // namespace rs
