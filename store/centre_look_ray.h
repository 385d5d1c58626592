#pragma once
// The store's look rays start at the centre of the player's view. The input
// hub and the box use the depth form (from a point a little in front of the
// camera, along its forward vector); the pick-up of placed furniture uses the
// camera's own ray through the centre, from the near plane.

#include "platform/graphics/camera.h"
#include "platform/math.h"
#include "platform/physics/queries.h"

namespace rs {

// The world point at the centre of the camera's view, `depth` in front of it.
Vec3 ViewCentrePoint(const Camera& camera, float depth);
// The camera's forward vector made unit length, or zero when it is too short.
Vec3 ViewDirection(const Camera& camera);

// The camera every store look and tap starts from: the input hub's, or the main one.
Camera* StoreCamera();
// What the store camera's look ray meets first, in the depth form or the camera-ray form;
// false when there is no camera or the ray meets nothing within `length`.
bool CentreLookHit(float depth, float length, int layers, QueryTriggerInteraction triggers,
                   RaycastHit& hit);
// The depth form from a given camera.
bool CentreLookHit(const Camera& camera, float depth, float length, int layers,
                   QueryTriggerInteraction triggers, RaycastHit& hit);
bool CentreCameraHit(float length, int layers, QueryTriggerInteraction triggers, RaycastHit& hit);

}  // namespace rs
