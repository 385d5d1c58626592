#pragma once
// Headings on the ground plane, for things that stay upright while they turn:
// walkers and vehicles face their way by turning about the vertical axis only.

#include "platform/math.h"
#include "platform/transform.h"

namespace rs {

// The yaw in degrees that faces along `direction` (its vertical part ignored);
// +z is 0 and +x is 90, as the y rotation of QuatFromEuler.
float YawOf(const Vec3& direction);

// The yaw an upright object has now, read from its rotation's forward axis.
float YawOf(const Quat& rotation);

// `current` turned toward `target` by at most `maxDegrees`, the short way round.
float TurnYawToward(float current, float target, float maxDegrees);

// Distance on the ground plane, ignoring height.
float GroundDistance(const Vec3& a, const Vec3& b);

// The upright rotation that faces along `yaw` degrees.
Quat UprightRotation(float yaw);

// A heading worked out last, kept with the value it came from: a walker or a vehicle holds its
// heading for many frames (a straight stretch, a queue, a stand at the pump), and the same value
// gives it again without an arc tangent or a sine.
template <typename From, typename To, auto Make>
class KeptHeading {
  public:
    const To& operator()(const From& from) {
        if (!known_ || !SameBits(from, from_)) {
            from_ = from;
            answer_ = Make(from);
            known_ = true;
        }
        return answer_;
    }

  private:
    From from_{};
    To answer_{};
    bool known_ = false;
};

// The yaw an upright rotation faces, the yaw along a direction, the rotation facing a yaw.
using KeptYawOfRotation = KeptHeading<Quat, float, static_cast<float (*)(const Quat&)>(YawOf)>;
using KeptYawAlong = KeptHeading<Vec3, float, static_cast<float (*)(const Vec3&)>(YawOf)>;
using KeptUprightRotation = KeptHeading<float, Quat, UprightRotation>;

}  // namespace rs
