#pragma once
// The store's look rays start at the centre of the player's view. The input
// hub and the box use the depth form (from a point a little in front of the
// camera, along its forward vector); the pick-up of placed furniture uses the
// camera's own ray through the centre, from the near plane.

#include "platform/graphics/camera.h"
#include "platform/graphics/ray.h"
#include "platform/math.h"

namespace rs {

// The world point at the centre of the camera's view, `depth` in front of it.
Vec3 ViewCentrePoint(const Camera& camera, float depth);
// From the view centre at `depth` along the camera's forward vector. A forward
// vector too short to have a direction gives a zero direction, which hits nothing.
Ray CentreLookRay(const Camera& camera, float depth);
// The camera's own ray through the view centre.
Ray CentreCameraRay(const Camera& camera);

}  // namespace rs
