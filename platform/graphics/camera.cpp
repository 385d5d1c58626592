/*
 * Picks which cameras draw and converts between world space and screen pixels. A camera lists
 * itself when constructed, and main and allCameras filter that list by isRendering. The
 * conversions all start from pixelRect and the combined matrix from Matrices, which is rebuilt
 * only when a value it was made from differs. World-to-screen and screen-to-world share one
 * meaning of z: distance along the camera's forward axis, not along the ray.
 */
#include "platform/graphics/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphics/graphics_world.h"

namespace rs {

Camera::Camera() {
    // The list holds weak references, so no matching removal is needed on destruction.
    GraphicsWorld::Current().cameras.Add(this);
}

bool Camera::isRendering() const {
    return enabled && gameObject().activeInHierarchy();
}

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    GraphicsWorld::Current().cameras.ForEach([&](Camera& camera) {
        if (!camera.isRendering())
            return;
        if (!first)
            first = &camera;
        if (!tagged && camera.gameObject().CompareTag("MainCamera"))
            tagged = &camera;
    });
    // A tagged camera wins even if an untagged one was made earlier.
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> drawing;
    GraphicsWorld::Current().cameras.ForEach([&](Camera& camera) {
        if (camera.isRendering())
            drawing.push_back(&camera);
    });
    // Stable, so cameras of equal depth stay in the order they were made: depths 0, 1, 0 draw
    // first, third, second.
    std::stable_sort(drawing.begin(), drawing.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return drawing;
}

ViewportRect Camera::pixelRect() const {
    const Engine& engine = Engine::Current();
    float width = static_cast<float>(engine.screenWidth());
    float height = static_cast<float>(engine.screenHeight());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Clamps the far corner, not the size: x 0.75 with width 0.5 on an 800 pixel screen starts at
    // 600 and is cut to 200 wide.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * width, y0 * height, (x1 - x0) * width, (y1 - y0) * height};
}

float Camera::aspect() const {
    ViewportRect pixels = pixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    // The pose leaves out scale, so a scaled object does not distort the view.
    Mat4 pose =
        glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    // The flip is applied last: a point 5 units ahead has z = 5 after the inverse and -5 in eye
    // space.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one, so the depth range is never zero: near 0.3 with far
    // 0.1 gives far 0.3003.
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    if (orthographic) {
        float halfHeight = orthographicSize;
        float halfWidth = halfHeight * aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(),
                            nearPlane, farPlane);
}

// Must cover every value viewMatrix and projectionMatrix depend on, or Matrices would go on
// returning an old result after that value changed. The rectangle and screen size are here because
// they decide the aspect.
Camera::ViewInputs Camera::CurrentInputs() const {
    const Engine& engine = Engine::Current();
    ViewInputs inputs;
    inputs.poseAt = transform().worldChangedAt();
    inputs.fieldOfView = fieldOfView;
    inputs.nearClipPlane = nearClipPlane;
    inputs.farClipPlane = farClipPlane;
    inputs.orthographicSize = orthographicSize;
    inputs.x = rect.x;
    inputs.y = rect.y;
    inputs.width = rect.width;
    inputs.height = rect.height;
    inputs.screenWidth = engine.screenWidth();
    inputs.screenHeight = engine.screenHeight();
    inputs.orthographic = orthographic;
    return inputs;
}

const Camera::ViewMatrices& Camera::Matrices() const {
    const ViewInputs inputs = CurrentInputs();
    // `made` forces the first build, whatever the inputs. Later calls overwrite the same cache, so
    // a reference kept from here can change its contents.
    if (!matrices_.made || !(inputs == matrices_.inputs)) {
        matrices_.inputs = inputs;
        matrices_.viewProjection = projectionMatrix() * viewMatrix();
        matrices_.inverseViewProjection = glm::inverse(matrices_.viewProjection);
        matrices_.made = true;
    }
    return matrices_;
}

namespace {
Vec3 Unproject(const Mat4& inverseViewProjection, float ndcX, float ndcY, float ndcZ) {
    Vec4 point = inverseViewProjection * Vec4(ndcX, ndcY, ndcZ, 1);
    // Dividing by w undoes the perspective scaling.
    return Vec3(point) / point.w;
}
}  // namespace

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
    ViewportRect pixels = pixelRect();
    // Measured within the camera's own rectangle: for one 200 wide starting at 600, pixel 700
    // gives 100 / 200 * 2 - 1 = 0, its centre. The minimum of 1 avoids dividing by an empty
    // rectangle.
    float ndcX = (pixel.x - pixels.x) / std::max(pixels.width, 1.0f) * 2 - 1;
    float ndcY = (pixel.y - pixels.y) / std::max(pixels.height, 1.0f) * 2 - 1;
    const Mat4& inverse = Matrices().inverseViewProjection;
    Vec3 nearPoint = Unproject(inverse, ndcX, ndcY, -1);
    Vec3 farPoint = Unproject(inverse, ndcX, ndcY, 1);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    ViewportRect pixels = pixelRect();
    Vec4 clip = viewProjectionMatrix() * Vec4(world, 1);
    // A point level with a perspective camera has w near 0, so a tiny value stands in. Behind the
    // camera w is negative and x, y come out mirrored; check z before using them.
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    float distance = glm::dot(world - transform().position(), transform().forward());
    return {pixels.x + (clip.x / w * 0.5f + 0.5f) * pixels.width,
            pixels.y + (clip.y / w * 0.5f + 0.5f) * pixels.height, distance};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    Ray ray = ScreenPointToRay({screen.x, screen.y});
    // The ray starts on the near plane; walk until `z` in front of the camera.
    Vec3 forward = transform().forward();
    float along = glm::dot(ray.direction, forward);
    float startDepth = glm::dot(ray.origin - transform().position(), forward);
    // A slanted ray gains less depth per unit, hence the division: z 5, start depth 0.5 and along
    // 0.9 give 4.5 / 0.9 = 5. A ray with almost no forward part stays at its origin.
    float distance = along > 1e-6f ? (screen.z - startDepth) / along : 0;
    return ray.GetPoint(distance);
}

}  // namespace rs
