#include "store/centre_look_ray.h"

#include "platform/physics/physics.h"
#include "platform/transform.h"
#include "store/InputManager.h"

namespace rs {
namespace {

constexpr float kShortestDirection = 0.00001f;

// The viewport's own offset counts: x 100 and width 800 give 500, not 400.
Vec2 CentrePixel(const Camera& camera) {
    const ViewportRect pixels = camera.pixelRect();
    return {pixels.x + 0.5f * pixels.width, pixels.y + 0.5f * pixels.height};
}

}  // namespace

Vec3 ViewCentrePoint(const Camera& camera, float depth) {
    const Vec2 centre = CentrePixel(camera);
    return camera.ScreenToWorldPoint({centre.x, centre.y, depth});
}

Vec3 ViewDirection(const Camera& camera) {
    const Vec3 forward = camera.transform().forward();
    const float length = glm::length(forward);
    return length > kShortestDirection ? forward / length : Vec3(0);
}

Camera* StoreCamera() {
    if (const InputManager* input = InputManager::instance.get()) {
        if (Camera* camera = input->sceneCamera.get())
            return camera;
    }
    return Camera::main();
}

// Every look starts on the line along the camera's forward vector, from its own distance in front
// of it, so the hub, the counter, the boxes, the furniture, the sign and the bin share one cast a
// frame between them.
bool CentreLookHit(const Camera& camera, float depth, float length, int layers,
                   QueryTriggerInteraction triggers, RaycastHit& hit) {
    const Transform& eye = camera.transform();
    return Physics::LookRaycast(eye.position(), eye.forward(), depth, length, hit, layers,
                                triggers) &&
           hit.collider;
}

bool CentreLookHit(float depth, float length, int layers, QueryTriggerInteraction triggers,
                   RaycastHit& hit) {
    const Camera* camera = StoreCamera();
    return camera && CentreLookHit(*camera, depth, length, layers, triggers, hit);
}

// The camera's ray through the view centre starts on the near plane, on the same line.
bool CentreCameraHit(float length, int layers, QueryTriggerInteraction triggers, RaycastHit& hit) {
    const Camera* camera = StoreCamera();
    return camera && CentreLookHit(*camera, camera->nearClipPlane, length, layers, triggers, hit);
}

}  // namespace rs
