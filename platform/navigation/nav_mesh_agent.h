#pragma once
// A walker on the navigation mesh: shoppers and walk-in customers. Give it a
// destination and each frame it walks the path's corners at its speed
// (speeding up at its acceleration, slowing down to stop at the end when
// autoBraking), turns about the vertical axis to face its way, and stands on the
// mesh's surface. It stops once within stoppingDistance of the end: the path is
// kept (hasPath stays true, remainingDistance <= stoppingDistance) and the
// velocity is zero. Paths are found at once, so pathPending is always false.
//
// A destination that cannot be reached gives a partial path to the nearest
// reachable point, which the agent walks to (pathStatus() says Partial); one
// nowhere near the mesh gives no path and SetDestination returns false. See
// nav_mesh.h for the details. Agents do not avoid each other.

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/navigation/heading.h"
#include "platform/navigation/nav_mesh.h"

namespace rs {

class NavMeshAgent final : public Behaviour {
  public:
    NavMeshAgent();

    float speed = 3.5f;           // metres per second at full walk
    float angularSpeed = 360.0f;  // degrees per second while turning
    float acceleration = 8.0f;    // metres per second², also the braking rate
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    // Holds the agent where it stands, keeping its path; it walks on when cleared.
    bool isStopped = false;
    // Off: the agent only finds paths from wherever its object is and never
    // places the object itself (the guidance line's agent rides on the player).
    bool updatePosition = true;

    // Finds a path from where the agent stands. False (and no path) when the
    // agent is disabled or off the mesh, or the destination is nowhere near it.
    bool SetDestination(const Vec3& target);
    // Moves the agent to the mesh point nearest `position`, dropping its path.
    // False (and the agent stays) when there is no mesh near it.
    bool Warp(const Vec3& position);
    void ResetPath();

    // Where the path ends (the destination moved onto the mesh, or the reachable
    // point nearest it).
    Vec3 destination() const { return corners_.empty() ? Vec3(0) : corners_.back(); }
    bool hasPath() const { return !corners_.empty(); }
    bool pathPending() const { return false; }
    NavPathStatus pathStatus() const { return pathStatus_; }
    // The path as found: the start first, the end last.
    const std::vector<Vec3>& pathCorners() const { return corners_; }
    // The corner the agent is walking to.
    Vec3 steeringTarget() const;
    // Left to walk along the path, on the ground plane; 0 without a path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const;

    void Update() override;
    void OnDisable() override;

  private:
    NavigationSystem& navigation() const { return *navigation_; }
    enum class OldPath { FindAgain, Replaced };
    // Finds the mesh under the agent if it has none yet, the mesh was re-baked,
    // or something else moved the agent; a path that was being walked is then found
    // again from there, unless a new one is about to replace it (a new destination:
    // the guiding lines send theirs every frame the player moved).
    bool Relocate(OldPath old = OldPath::FindAgain);
    // The path was found from where the agent stands and not walked since.
    bool FoundFromHere() const;
    void Walk(float distance);
    void TurnToward(const Vec3& direction, float dt);

    NavigationSystem* navigation_;
    NavLocation location_;
    NavLocation foundFrom_;  // where the path was found from
    std::vector<Vec3> corners_;
    size_t nextCorner_ = 0;
    NavPathStatus pathStatus_ = NavPathStatus::Invalid;
    Vec3 wantedDestination_{0, 0, 0};
    Vec3 lastPosition_{0, 0, 0};
    float currentSpeed_ = 0;
    Vec3 velocity_{0, 0, 0};

    KeptYawOfRotation faced_;     // the yaw of the rotation found on the transform
    KeptUprightRotation turned_;  // the rotation of the yaw turned to
};

}  // namespace rs
