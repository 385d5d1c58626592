#include "store/centre_look_ray.h"

#include "platform/physics/physics.h"
#include "platform/transform.h"
#include "store/InputManager.h"

namespace rs {
namespace {

constexpr float kShortestDirection = 0.00001f;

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

Ray CentreLookRay(const Camera& camera, float depth) {
    return {ViewCentrePoint(camera, depth), ViewDirection(camera)};
}

Ray CentreCameraRay(const Camera& camera) {
    return camera.ScreenPointToRay(CentrePixel(camera));
}

Camera* StoreCamera() {
    if (const InputManager* input = InputManager::instance.get()) {
        if (Camera* camera = input->sceneCamera.get())
            return camera;
    }
    return Camera::main();
}

namespace {

bool Cast(const Ray& look, float length, int layers, QueryTriggerInteraction triggers,
          RaycastHit& hit) {
    return Physics::Raycast(look.origin, look.direction, length, hit, layers, triggers) &&
           hit.collider;
}

}  // namespace

bool CentreLookHit(float depth, float length, int layers, QueryTriggerInteraction triggers,
                   RaycastHit& hit) {
    const Camera* camera = StoreCamera();
    return camera && Cast(CentreLookRay(*camera, depth), length, layers, triggers, hit);
}

bool CentreCameraHit(float length, int layers, QueryTriggerInteraction triggers, RaycastHit& hit) {
    const Camera* camera = StoreCamera();
    return camera && Cast(CentreCameraRay(*camera), length, layers, triggers, hit);
}

}  // namespace rs
