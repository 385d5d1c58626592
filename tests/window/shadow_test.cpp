// The sun's shadows follow what casts them: a box that moves takes its shadow
// along, both while it counts as moving and once it has stood still long
// enough for its shadow to be kept from frame to frame, and while it never
// stops; and which casters count as moving.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/time.h"
#include "render/caster_motion.h"
#include "window_fixture.h"

namespace rs {
namespace {

constexpr Vec3 kFrom{-3, 3, 0}, kTo{3, 3, 0};
// Long enough for the box to settle into the kept shadows before it moves.
constexpr float kMoveAt = 1.5f;

class MoveOnce final : public Behaviour {
  public:
    void Update() override {
        if (Time::time() >= kMoveAt)
            transform().setPosition(kTo);
    }
};

// Walks from kFrom to kTo over kCrossSeconds, moving every frame.
constexpr float kCrossSeconds = 2;
class MoveSteadily final : public Behaviour {
  public:
    void Update() override {
        const float share = std::min(Time::time() / kCrossSeconds, 1.0f);
        transform().setPosition(kFrom + (kTo - kFrom) * share);
    }
};

// The sun at 60 degrees, and the main camera looking straight down from `height`.
void AddSunAndCameraAbove(float height, float orthographicSize) {
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().setEulerAngles({60, 0, 0});
    sun.AddComponent<Light>();
    GameObject& eye = GameObject::Create("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, height, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = orthographicSize;
}

template <typename Motion>
void BuildShadowScene() {
    AddSunAndCameraAbove(12, 8);
    GameObject& floor = CreatePrimitive(PrimitiveType::Plane, "Floor");
    floor.transform().setLocalScale({4, 1, 4});
    GameObject& box = CreatePrimitive(PrimitiveType::Box, "Caster");
    box.transform().setPosition(kFrom);
    box.AddComponent<Motion>();
}

template <typename Motion>
void RegisterShadowScene(SceneManager& scenes) {
    scenes.Register(0, "Shadows", [](Scene&) { BuildShadowScene<Motion>(); });
}

// Where the box's shadow falls on the floor when it stands at `at`.
Vec3 ShadowOf(Vec3 at) {
    Vec3 down = glm::normalize(Light::Sun()->direction());
    return at + down * (-at.y / down.y);
}

float Brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3;
}

TEST(ShadowTest, should_draw_the_shadow_under_where_the_caster_is_now) {
    RS_SKIP_WITHOUT_DISPLAY();
    struct Case {
        const char* when;
        double seconds;
    };
    const Case cases[] = {{"just after it moved", kMoveAt + 0.2},
                          {"once it stood still again", kMoveAt + 2.0}};
    for (const Case& c : cases) {
        testing::WindowRun run =
            testing::RunSceneInWindow(RegisterShadowScene<MoveOnce>, "Shadows", c.seconds);
        ASSERT_EQ(run.exitCode, 0) << c.when;
        const Camera& camera = *Camera::main();
        auto seen = [&](Vec3 world) {
            Vec3 at = camera.WorldToScreenPoint(world);
            return Brightness(testing::PixelAt(run.picture, at.x, at.y));
        };
        const float shadowNow = seen(ShadowOf(kTo));
        const float shadowBefore = seen(ShadowOf(kFrom));
        EXPECT_LT(shadowNow, shadowBefore * 0.8f) << c.when << ": no shadow where the box is now";
    }
}

// Moving shadows are drawn every other frame, and between drawings only the
// squares of the map the moving casters covered are put back: the shadow of
// a box that never stops must keep up with it and leave no trail behind.
TEST(ShadowTest, should_keep_the_shadow_of_a_caster_moving_every_frame_under_it) {
    RS_SKIP_WITHOUT_DISPLAY();
    testing::WindowRun run =
        testing::RunSceneInWindow(RegisterShadowScene<MoveSteadily>, "Shadows", kCrossSeconds / 2);
    ASSERT_EQ(run.exitCode, 0);
    const Camera& camera = *Camera::main();
    auto seen = [&](Vec3 world) {
        Vec3 at = camera.WorldToScreenPoint(world);
        return Brightness(testing::PixelAt(run.picture, at.x, at.y));
    };
    const Vec3 now = GameObject::Find("Caster")->transform().position();
    ASSERT_GT(glm::distance(now, kFrom), 2.0f) << "the box should be on its way";
    const float shadowNow = seen(ShadowOf(now));
    // Where the box set off, and where it was a third of the way there.
    for (const Vec3 behind : {kFrom, kFrom + (now - kFrom) / 3.0f})
        EXPECT_LT(shadowNow, seen(ShadowOf(behind)) * 0.8f)
            << "a shadow stayed behind at x = " << behind.x;
}

// The sun's map covers some 30 m round the view's focus; a shape beyond it is
// drawn without looking the map up at all, and must still look as lit as a
// shape in the open inside it.
void BuildReachScene(Scene&) {
    AddSunAndCameraAbove(50, 60);
    for (auto [name, x] : {std::pair{"Near", 0.0f}, std::pair{"Beyond", 90.0f}}) {
        GameObject& box = CreatePrimitive(PrimitiveType::Box, name);
        box.transform().setPosition({x, 1, 0});
        box.transform().setLocalScale({6, 2, 6});
        // Grey, so the sun's share is not lost where white would saturate.
        box.GetComponent<MeshRenderer>()->material.color = Color(0.4f, 0.4f, 0.4f);
    }
}

TEST(ShadowTest, should_light_a_shape_beyond_the_sun_map_as_one_in_the_open_inside_it) {
    RS_SKIP_WITHOUT_DISPLAY();
    testing::WindowRun run = testing::RunSceneInWindow(
        [](SceneManager& scenes) { scenes.Register(0, "Reach", BuildReachScene); }, "Reach", 0.5);
    ASSERT_EQ(run.exitCode, 0);
    const Camera& camera = *Camera::main();
    auto topOf = [&](const char* name) {
        Vec3 at = camera.WorldToScreenPoint(GameObject::Find(name)->transform().position() +
                                            Vec3(0, 1, 0));
        return Brightness(testing::PixelAt(run.picture, at.x, at.y));
    };
    const float near = topOf("Near");
    ASSERT_GT(near, 0.3f) << "the box in reach should be in the sun";
    EXPECT_NEAR(topOf("Beyond"), near, near * 0.15f)
        << "the box beyond the map should be lit like the one in reach";
}

TEST(CasterMotionTest, should_count_a_caster_as_moving_until_it_has_stood_still_long_enough) {
    CasterMotion motion;
    int caster = 0;
    auto frame = [&](uint64_t pose) {
        motion.BeginFrame();
        bool moving = motion.Moving(&caster, pose);
        motion.EndFrame();
        return moving;
    };
    EXPECT_TRUE(frame(1)) << "a new caster";
    for (int i = 1; i < CasterMotion::kSettleFrames; ++i)
        ASSERT_TRUE(frame(1)) << "still settling after " << i << " frames";
    EXPECT_FALSE(frame(1)) << "settled";
    EXPECT_TRUE(frame(2)) << "moved again";
    // One not asked about for a frame is forgotten, and new when it shows again.
    for (int i = 0; i <= CasterMotion::kSettleFrames; ++i)
        frame(2);
    motion.BeginFrame();
    motion.EndFrame();
    EXPECT_TRUE(frame(2)) << "shown again after a hidden frame";
}

}  // namespace
}  // namespace rs
