// The camera's view of the world: which way is right, what is in front, and
// that a touch's ray and a world point's screen position agree.

#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "support/engine_test.h"

namespace rs {
namespace {

class CameraTest : public testing::EngineTest {
  protected:
    // With the default angles the camera looks along +z. Each call makes a new object, so cameras
    // from earlier calls stay in the scene.
    Camera& makeCamera(const Vec3& position, const Vec3& euler = {0, 0, 0}) {
        GameObject& object = make("Camera");
        object.transform().setPosition(position);
        object.transform().setEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, should_see_forward_as_into_the_screen_and_plus_x_on_the_right) {
    Camera& camera = makeCamera({0, 0, 0});
    Vec3 ahead = camera.WorldToScreenPoint({0, 0, 10});
    Vec3 right = camera.WorldToScreenPoint({2, 0, 10});
    Vec3 up = camera.WorldToScreenPoint({0, 2, 10});
    // A point straight ahead lands in the middle of the 1280 by 720 screen, at (640, 360). The z
    // that comes back is the distance in front of the camera, here 10.
    EXPECT_NEAR(ahead.x, 640, 0.5);
    EXPECT_NEAR(ahead.y, 360, 0.5);
    EXPECT_FLOAT_EQ(ahead.z, 10);
    EXPECT_GT(right.x, ahead.x);
    EXPECT_GT(up.y, ahead.y);
    // In clip space a point in front lies between the near and far planes.
    Vec4 clip = camera.viewProjectionMatrix() * Vec4(0, 0, 10, 1);
    EXPECT_GT(clip.w, 0);
    EXPECT_LT(std::abs(clip.z / clip.w), 1);
    // A point behind the camera gets a negative z, which is how a caller tells it from one in
    // front.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -10}).z, 0);
}

TEST_F(CameraTest, should_cast_a_ray_through_the_pixel_a_point_lands_on) {
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 euler;
        bool orthographic;
        Vec3 target;
    };
    // Covers a plain perspective view, one turned about two axes, and an orthographic one looking
    // straight down.
    const Case cases[] = {
        {"straight", {0, 1, -5}, {0, 0, 0}, false, {1.5f, 2, 4}},
        {"turned and tilted", {3, 2, 1}, {20, 135, 0}, false, {0, 0, -3}},
        {"top-down map", {0, 30, 0}, {90, 0, 0}, true, {4, 0, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = makeCamera(c.position, c.euler);
        camera.orthographic = c.orthographic;
        Vec3 screen = camera.WorldToScreenPoint(c.target);
        Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        Vec3 toTarget = c.target - ray.origin;
        // The length of the ray up to the point nearest the target. It is a true distance only if
        // the ray's direction has unit length.
        float along = glm::dot(toTarget, ray.direction);
        EXPECT_GT(along, 0);
        // What remains after taking away the part along the ray is the target's sideways distance
        // from it, which must be almost nothing.
        EXPECT_LT(glm::length(toTarget - ray.direction * along), 1e-3f);
        // The screen point still carries its depth in z, so the way back can recover the exact
        // world point and not just a ray.
        EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(screen), c.target), 1e-3f);
    }
}

TEST_F(CameraTest, should_measure_screen_points_inside_its_viewport_rectangle) {
    Camera& corner = makeCamera({0, 0, 0});
    // The rectangle is in fractions of the screen: x starts at 0.75 * 1280 = 960 and y at 0.5 *
    // 720 = 360. It is 320 by 360 pixels, so its middle lies 160 and 180 further on.
    corner.rect = {0.75f, 0.5f, 0.25f, 0.5f};
    ViewportRect pixels = corner.pixelRect();
    EXPECT_FLOAT_EQ(pixels.x, 960);
    EXPECT_FLOAT_EQ(pixels.y, 360);
    Vec3 center = corner.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(center.x, 960 + 160, 0.5);
    EXPECT_NEAR(center.y, 360 + 180, 0.5);
}

TEST_F(CameraTest, should_pick_the_tagged_main_camera_and_skip_hidden_ones) {
    Camera& first = makeCamera({0, 0, 0});
    // With no camera tagged, an untagged one serves as the main camera.
    EXPECT_EQ(Camera::main(), &first);
    Camera& tagged = makeCamera({1, 0, 0});
    tagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // Hiding the tagged camera's object brings the choice back to the untagged one. Disabling that
    // component as well leaves none, and the result is null.
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.enabled = false;
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, should_list_drawing_cameras_by_depth_and_forget_destroyed_ones) {
    Camera& map = makeCamera({0, 0, 0});
    // The map is made first but has the greater depth, so the expected order, lowest depth first,
    // differs from the order of creation.
    map.depth = 1;
    Camera& view = makeCamera({0, 0, 0});
    view.depth = -1;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&view, &map}));
    Destroy(view.gameObject());
    // The list is read a frame after Destroy, so the test does not demand that the camera leaves
    // it at once.
    runFrames(1);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&map}));
}

TEST_F(CameraTest, should_hide_a_renderer_with_its_object_or_an_ancestor) {
    GameObject& car = make("Car");
    GameObject& wheel = CreatePrimitive(PrimitiveType::Cylinder, "Wheel", &car.transform());
    auto& renderer = *wheel.GetComponent<MeshRenderer>();
    EXPECT_TRUE(renderer.isVisible());
    car.SetActive(false);
    EXPECT_FALSE(renderer.isVisible());
    // The car is shown again first, so the renderer's own flag is the only thing left that can
    // hide it.
    car.SetActive(true);
    renderer.enabled = false;
    EXPECT_FALSE(renderer.isVisible());
}

TEST_F(CameraTest, should_bound_a_turned_and_scaled_shape) {
    GameObject& box = CreatePrimitive(PrimitiveType::Box, "Box");
    box.transform().setPosition({1, 2, 3});
    box.transform().setLocalScale({2, 1, 1});
    box.transform().setEulerAngles({0, 90, 0});
    Vec3 center, half;
    // Scaling makes the half extents (1, 0.5, 0.5). The quarter turn about y swings the long x
    // side onto z, giving (0.5, 0.5, 1) in world axes.
    box.GetComponent<MeshRenderer>()->WorldBounds(center, half);
    EXPECT_LT(glm::distance(center, Vec3(1, 2, 3)), 1e-5f);
    EXPECT_LT(glm::distance(half, Vec3(0.5f, 0.5f, 1)), 1e-5f);
}

// A camera that was looked through keeps its matrices until its pose, its lens or the screen
// changes: after each change its rays are those of a camera just made with the same settings.
TEST_F(CameraTest, should_cast_the_rays_of_its_current_pose_lens_and_screen) {
    // The camera hangs under a rig so that its world pose can change without its own local
    // transform being touched.
    GameObject& rig = make("Rig");
    Camera& kept = makeCamera({0, 1, 0});
    kept.transform().SetParent(&rig.transform());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up, since each acts on the camera as the case before left it. Order matters:
    // the orthographic size can only show once the map view has been switched on.
    const Case cases[] = {
        {"the rig moved",
         [&] {
             rig.transform().setPosition({3, 0, -2});
         }},
        {"the camera turned",
         [&] {
             kept.transform().setEulerAngles({10, 40, 0});
         }},
        {"a wider lens", [&] { kept.fieldOfView = 90; }},
        {"a nearer near plane", [&] { kept.nearClipPlane = 0.05f; }},
        {"a corner of the screen",
         [&] {
             kept.rect = {0.5f, 0, 0.5f, 0.5f};
         }},
        {"the screen resized", [&] { engine().SetScreenSize(800, 600); }},
        {"a map view", [&] { kept.orthographic = true; }},
        {"a closer map", [&] { kept.orthographicSize = 2; }},
    };
    // This pixel lies inside the camera's rectangle in each case, also after the resize: at 800 by
    // 600 the corner spans x 400 to 800 and y 0 to 300.
    const Vec2 pixel{700, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Looks through the camera before the change, so that there are matrices to go stale.
        // Without this call a missed update could pass unnoticed.
        kept.ScreenPointToRay(pixel);
        c.change();
        // The new camera has no parent, so it takes the world position and rotation. A case that
        // changes another lens setting needs that setting copied here too.
        Camera& fresh = makeCamera(kept.transform().position());
        fresh.transform().setRotation(kept.transform().rotation());
        fresh.fieldOfView = kept.fieldOfView;
        fresh.nearClipPlane = kept.nearClipPlane;
        fresh.rect = kept.rect;
        fresh.orthographic = kept.orthographic;
        fresh.orthographicSize = kept.orthographicSize;
        const Ray seen = kept.ScreenPointToRay(pixel);
        const Ray expected = fresh.ScreenPointToRay(pixel);
        EXPECT_LT(glm::distance(seen.origin, expected.origin), 1e-4f);
        EXPECT_LT(glm::distance(seen.direction, expected.direction), 1e-4f);
    }
}

}  // namespace
}  // namespace rs
