/*
 * Turns the middle pixel of a camera's viewport into a world point and into two kinds of ray, one
 * along the forward vector and one made by the camera itself.
 */
#include "store/centre_look_ray.h"

#include "platform/transform.h"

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

Ray CentreLookRay(const Camera& camera, float depth) {
    const Vec3 forward = camera.transform().forward();
    const float length = glm::length(forward);
    const Vec3 direction = length > kShortestDirection ? forward / length : Vec3(0);
    return {ViewCentrePoint(camera, depth), direction};
}

Ray CentreCameraRay(const Camera& camera) {
    return camera.ScreenPointToRay(CentrePixel(camera));
}

}  // namespace rs
