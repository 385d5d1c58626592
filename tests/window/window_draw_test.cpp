// What the window draws for the render test scene: each shape where the
// camera sees it and in its own colour, the outline around the box, the
// minimap in its corner, the task text's tagged words in their colour and the
// gauge filled to exactly half.

#include <gtest/gtest.h>

#include <array>

#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/line_renderer.h"
#include "platform/ui/rect_transform.h"
#include "scenes/render_test_scene.h"
#include "window_fixture.h"

namespace rs {
namespace {

using testing::PixelAt;

// Runs the render test scene in a real window and checks its last frame pixel by pixel. The
// fixture keeps the finished run, with its engine still alive, in a static member. Tests ask that
// engine's cameras and UI rectangles where a thing should be, then read the picture there.
// Positions count from the bottom left, as PixelAt expects. The small colour checks allow for
// shading and rounding, and Describe puts the colour seen into the failure message.
bool Mostly(const Color& c, float Color::*channel) {
    float value = c.*channel;
    float others = c.r + c.g + c.b - value;
    // The channel must beat three quarters of the other two together: (0.5, 0.2, 0.2) passes as
    // red since 0.5 > 0.3, while an even grey of 0.5 fails against 0.75. The floor of 0.25 rejects
    // near-black pixels, whose balance means little.
    return value > 0.25f && value > others * 0.75f;
}
// The default allows about 10 steps of 255 in each channel. Alpha is ignored.
bool Near(const Color& a, const Color& b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
bool Yellow(const Color& c) {
    return c.r > 0.8f && c.g > 0.7f && c.b < 0.35f;
}
// Green stops at 0.65 here and starts above 0.7 in Yellow, so no colour passes both.
bool Orange(const Color& c) {
    return c.r > 0.85f && c.g > 0.35f && c.g < 0.65f && c.b < 0.2f;
}
bool White(const Color& c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}

std::string Describe(const Color& c) {
    return "rgb(" + std::to_string(int(c.r * 255)) + ", " + std::to_string(int(c.g * 255)) + ", " +
           std::to_string(int(c.b * 255)) + ")";
}

// Wraps the registration in the plain function pointer that RunSceneInWindow takes, with the
// second argument fixed at 0.
void RegisterOnlyRenderTest(SceneManager& scenes) {
    RegisterRenderTestScene(scenes, 0);
}

// Every check runs on both kinds of GL context the game can get: the
// desktop's OpenGL 3.3 core and the phones' OpenGL ES 3.
class WindowDrawTest : public ::testing::TestWithParam<const char*> {
  protected:
    static void TearDownTestSuite() {
        // gtest makes a new fixture object for each test, so the shared run is static and is freed
        // here. The null pointer makes SetUp open a new window if the suite runs again.
        delete run_;
        run_ = nullptr;
    }
    void SetUp() override {
        RS_SKIP_WITHOUT_DISPLAY();
        std::string api = GetParam();
        // A run is reused only while the API is the same as in the test before; a change of
        // parameter opens a new window.
        if (!run_ || api != runApi_) {
            // The old engine must be gone before the next one is made, since the last engine made
            // is the current one.
            delete run_;
            // Set before the window opens, and removed afterwards so that the choice does not
            // reach later tests in this process.
            setenv("ROADSTOP_GL", api.c_str(), 1);
            // Half a second at 60 frames a second is 30 frames, of which the last is kept.
            run_ = new testing::WindowRun(
                testing::RunSceneInWindow(RegisterOnlyRenderTest, "RenderTest", 0.5));
            unsetenv("ROADSTOP_GL");
            runApi_ = api;
        }
        ASSERT_EQ(run_->exitCode, 0);
        // The picture is filled in only after the screenshot has loaded, so the size checks also
        // catch a missing image.
        ASSERT_EQ(picture().width, 1280);
        ASSERT_EQ(picture().height, 720);
        // The reported context must match the requested API, or a test could pass on the wrong
        // one.
        ASSERT_EQ(run_->context.starts_with("OpenGL ES"), api == "es") << run_->context;
    }

    static const Texture& picture() { return run_->picture; }
    // The result is used without a null check, so the name must belong to an active object.
    static Transform& find(const char* name) { return GameObject::Find(name)->transform(); }
    static Camera& camera(const char* name) {
        return *GameObject::Find(name)->GetComponent<Camera>();
    }
    // Where the main camera puts a world point, in pixels from the bottom left.
    static Vec3 onScreen(const char* object) {
        return camera(render_test::kCamera).WorldToScreenPoint(find(object).position());
    }
    static Rect uiRect(const char* name) {
        return GameObject::Find(name)->GetComponent<RectTransform>()->screenRect();
    }

    static testing::WindowRun* run_;
    static std::string runApi_;
};

testing::WindowRun* WindowDrawTest::run_ = nullptr;
std::string WindowDrawTest::runApi_;

TEST_P(WindowDrawTest, should_draw_each_shape_in_front_where_the_camera_sees_it) {
    struct Case {
        const char* object;
        // A pointer to a member lets one loop check a different channel for each shape.
        float Color::*channel;
    };
    const Case cases[] = {{render_test::kRedBox, &Color::r},
                          {render_test::kGreenSphere, &Color::g},
                          {render_test::kBlueCylinder, &Color::b}};
    for (const Case& c : cases) {
        Vec3 at = onScreen(c.object);
        // z is the depth in front of the camera. A point behind it could still give x and y on the
        // screen, so this comes before the pixel is read.
        ASSERT_GT(at.z, 0) << c.object << " is not in front of the camera";
        Color seen = PixelAt(picture(), at.x, at.y);
        EXPECT_TRUE(Mostly(seen, c.channel))
            << c.object << " at " << at.x << ", " << at.y << " shows " << Describe(seen);
    }
    // The box stands at -x and the sphere at +x: left and right on the screen.
    EXPECT_LT(onScreen(render_test::kRedBox).x, 640);
    EXPECT_GT(onScreen(render_test::kGreenSphere).x, 640);
}

// The parameter is a reference to an array of exactly three, so the compiler refuses any other
// length.
Color Bytes(const int (&rgb)[3]) {
    return Color::FromBytes(rgb[0], rgb[1], rgb[2]);
}

TEST_P(WindowDrawTest, should_show_a_picture_upright_and_not_mirrored) {
    const Transform& sign = find(render_test::kSign);
    struct Case {
        Vec2 local;  // on the quad, -0.5..0.5
        int color;
    };
    // The upper quarters have colours 0 and 1 and both lower ones have 2. An upside-down sign
    // would show 2 at the top, and a mirrored one would swap 0 and 1.
    const Case cases[] = {
        {{-0.25f, 0.25f}, 0}, {{0.25f, 0.25f}, 1}, {{-0.25f, -0.25f}, 2}, {{0.25f, -0.25f}, 2}};
    for (const Case& c : cases) {
        Vec3 at = camera(render_test::kCamera)
                      .WorldToScreenPoint(sign.TransformPoint({c.local.x, c.local.y, 0}));
        Color seen = PixelAt(picture(), at.x, at.y);
        EXPECT_TRUE(Near(seen, Bytes(render_test::kSignColors[c.color])))
            << "at " << c.local.x << ", " << c.local.y << ": " << Describe(seen);
    }
}

TEST_P(WindowDrawTest, should_draw_the_guidance_line_in_stripes_along_its_points) {
    const auto& points =
        GameObject::Find(render_test::kGuidanceLine)->GetComponent<LineRenderer>()->positions;
    int stripes[2] = {0, 0}, other = 0;
    // Writing i + 1 on the left avoids size() - 1, which would wrap to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // The samples start a little way in from each segment's first point and are spaced by a
        // twentieth of its length.
        for (float t = 0.05f; t < 1; t += 0.05f) {
            Vec3 at = camera(render_test::kCamera)
                          .WorldToScreenPoint(glm::mix(points[i], points[i + 1], t));
            Color seen = PixelAt(picture(), at.x, at.y);
            if (Near(seen, Bytes(render_test::kStripeColors[0]))) {
                ++stripes[0];
            } else if (Near(seen, Bytes(render_test::kStripeColors[1]))) {
                ++stripes[1];
            } else {
                ++other;
            }
        }
    }
    EXPECT_GT(stripes[0], 6);
    EXPECT_GT(stripes[1], 6);
    // A few samples may fall on the blended edge between two stripes and match neither colour.
    EXPECT_LE(other, 3) << "points along the line not in a stripe colour";
}

TEST_P(WindowDrawTest, should_not_draw_a_shape_under_an_inactive_parent_or_with_its_renderer_off) {
    const char* hidden[] = {render_test::kHiddenBox, render_test::kDisabledBox};
    for (const char* name : hidden) {
        // Inactive objects are not found by name; the scene keeps them all.
        GameObject* box = nullptr;
        for (GameObject* object : run_->engine->scenes().activeScene().allObjects()) {
            if (object->name() == name)
                box = object;
        }
        // Without this a renamed box would leave nothing to look at, and the test could not show
        // that it is hidden.
        ASSERT_NE(box, nullptr) << name;
        Vec3 at = camera(render_test::kCamera).WorldToScreenPoint(box->transform().position());
        Color seen = PixelAt(picture(), at.x, at.y);
        // Looks for strong green and blue with little red at the place where the box would be.
        EXPECT_FALSE(seen.g > 0.6f && seen.b > 0.6f && seen.r < 0.3f)
            << name << " shows " << Describe(seen);
    }
}

TEST_P(WindowDrawTest, should_fill_the_sky_with_the_camera_clear_colour) {
    Color sky = camera(render_test::kCamera).clearColor;
    // Row 712 is close to the top edge: only seven rows lie above it.
    Color seen = PixelAt(picture(), 640, 712);
    EXPECT_TRUE(Near(seen, sky)) << Describe(seen);
}

TEST_P(WindowDrawTest, should_ring_the_outlined_box_just_outside_its_silhouette) {
    // The highest corner of the box on screen; the band lies right above it.
    const Transform& box = find(render_test::kRedBox);
    // Starts far below the screen so that the first corner replaces it.
    Vec3 top(0, -1e9f, 0);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the signs of x, y and z. Corner 5, binary 101, is
        // (0.5, -0.5, 0.5).
        Vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                   (corner & 4) ? 0.5f : -0.5f);
        Vec3 screen = camera(render_test::kCamera).WorldToScreenPoint(box.TransformPoint(local));
        if (screen.y > top.y)
            top = screen;
    }
    // The three samples bracket the band: 2.5 pixels above the corner lies in it, 12 above is past
    // it and 6 below is back on the red box.
    Color band = PixelAt(picture(), top.x, top.y + 2.5f);
    EXPECT_TRUE(Orange(band)) << Describe(band);
    Color outside = PixelAt(picture(), top.x, top.y + 12);
    EXPECT_FALSE(Orange(outside)) << Describe(outside);
    Color inside = PixelAt(picture(), top.x, top.y - 6);
    EXPECT_TRUE(Mostly(inside, &Color::r)) << Describe(inside);
}

TEST_P(WindowDrawTest, should_draw_the_minimap_camera_in_its_corner) {
    Camera& minimap = camera(render_test::kMinimapCamera);
    Vec3 cylinder = minimap.WorldToScreenPoint(find(render_test::kBlueCylinder).position());
    ViewportRect corner = minimap.pixelRect();
    // The point must fall within the minimap's width, so that the blue seen there is the minimap's
    // and not the main view's.
    ASSERT_GT(cylinder.x, corner.x);
    ASSERT_LT(cylinder.x, corner.x + corner.width);
    Color seen = PixelAt(picture(), cylinder.x, cylinder.y);
    EXPECT_TRUE(Mostly(seen, &Color::b)) << Describe(seen);
    // The red box is drawn there too, from above.
    Vec3 box = minimap.WorldToScreenPoint(find(render_test::kRedBox).position());
    EXPECT_TRUE(Mostly(PixelAt(picture(), box.x, box.y), &Color::r));
}

TEST_P(WindowDrawTest, should_stop_the_half_filled_gauge_at_its_middle) {
    Rect gauge = uiRect(render_test::kGaugeBack);
    const Color fill = Color::FromBytes(255, 0, 255);
    const Color back = Color::FromBytes(20, 20, 30);
    float middle = gauge.y + gauge.height / 2;
    // The samples keep a twentieth of the width away from the middle on both sides, clear of a
    // blended edge. On a gauge 200 wide the fill ends at 100, and the nearest samples are at 90
    // and 110.
    for (float fraction : {0.05f, 0.25f, 0.45f}) {
        Color seen = PixelAt(picture(), gauge.x + gauge.width * fraction, middle);
        EXPECT_TRUE(Near(seen, fill)) << "at " << fraction << ": " << Describe(seen);
    }
    for (float fraction : {0.55f, 0.75f, 0.95f}) {
        Color seen = PixelAt(picture(), gauge.x + gauge.width * fraction, middle);
        EXPECT_TRUE(Near(seen, back)) << "at " << fraction << ": " << Describe(seen);
    }
}

TEST_P(WindowDrawTest, should_write_the_tagged_words_in_their_colour_before_the_rest) {
    // "<color=yellow>TASK : </color>Go To Computer": yellow letters first,
    // then white ones, all inside the text's rectangle.
    Rect text = uiRect(render_test::kTaskText);
    // Starting values that any real pixel replaces. With no letters found they would satisfy the
    // order check, so the counts are checked as well.
    float lastYellow = -1, firstWhite = 1e9f;
    int yellow = 0, white = 0, outside = 0;
    for (int y = 0; y < picture().height; ++y) {
        for (int x = 0; x < picture().width; ++x) {
            // Half a pixel is added to aim at the pixel's centre. PixelAt rounds down, so it still
            // reads column x and row y.
            Color c = PixelAt(picture(), x + 0.5f, y + 0.5f);
            bool isYellow = Yellow(c), isWhite = White(c);
            if (!isYellow && !isWhite)
                continue;
            if (!text.Contains({x + 0.5f, y + 0.5f})) {
                // Only the text is yellow or white on this screen (the sign is grey-lit).
                outside += isYellow;
                continue;
            }
            if (isYellow) {
                ++yellow;
                lastYellow = std::max(lastYellow, static_cast<float>(x));
            } else {
                ++white;
                firstWhite = std::min(firstWhite, static_cast<float>(x));
            }
        }
    }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(white, 200);
    // The limits are taken over every row, so white letters on a second line that began further
    // left would fail this.
    EXPECT_LT(lastYellow, firstWhite);
    EXPECT_EQ(outside, 0) << "yellow pixels outside the text";
}

// Each string is both the value put in ROADSTOP_GL and the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Gl, WindowDrawTest, ::testing::Values("core", "es"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace rs
