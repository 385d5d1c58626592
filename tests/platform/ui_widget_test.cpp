/*
 * Checks what text and image widgets hold and produce, without drawing anything. Text is tested
 * through its change observer and the styled runs it derives from tags. Image fills are tested on
 * the triangles they generate: the area and centre of those triangles are compared with values
 * known from geometry, so the way a shape is cut up does not matter. The last test runs tweens
 * against live widgets over simulated time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

class UiTextTest : public EngineTest {
  protected:
    // The observer is shared by all Text widgets and outlives a test. The one installed below
    // captures a local by reference, so it must be gone before another test changes a text.
    ~UiTextTest() override { Text::SetChangeObserver({}); }
};

TEST_F(UiTextTest, the_change_observer_hears_only_real_changes_with_the_widget_name) {
    Text& task = CreateUiObject("TaskText").AddComponent<Text>();
    // Set before the observer is installed, so this first change is not among the recorded lines.
    task.setText("Go To Computer");
    std::vector<std::string> lines;
    Text::SetChangeObserver([&](const Text& text, const std::string& newText) {
        // The observer is called before the new text is stored: text.text() still gives the old
        // words while newText carries the coming ones. Both are needed for the "old -> new" lines.
        lines.push_back(text.gameObject().name() + ": " + text.text() + " -> " + newText);
    });

    // Setting the same text again is not a change and must not be reported. Of these four calls
    // only the second and the last are heard, and clearing the text counts as a change.
    task.setText("Go To Computer");
    task.setText("Order Dust Bin");
    task.setText("Order Dust Bin");
    task.setText("");
    EXPECT_EQ(lines, (std::vector<std::string>{"TaskText: Go To Computer -> Order Dust Bin",
                                               "TaskText: Order Dust Bin -> "}));
    EXPECT_EQ(task.text(), "");

    // An empty function switches the reporting off, while the text itself can still be set.
    Text::SetChangeObserver({});
    task.setText("unheard");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(UiTextTest, runs_come_from_the_tags_only_when_rich_text_is_on) {
    Text& task = CreateUiObject("TaskText").AddComponent<Text>();
    task.fontSize = 30;
    task.fontStyle = FontStyle::Bold;
    task.color = Color::White();
    task.setText("<color=yellow>TASK : </color>Go");

    // The tag splits the text into two runs. The first takes its colour from the tag, and the
    // second falls back to the widget's own colour, size and bold style.
    const std::vector<TextRun>& runs = task.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "TASK : ");
    EXPECT_EQ(runs[0].style.color, Color(1, 1, 0, 1));
    EXPECT_EQ(runs[1].style.color, Color::White());
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_FLOAT_EQ(runs[1].style.size, 30);
    EXPECT_EQ(task.visibleText(), "TASK : Go");

    // The cached runs follow later changes of the text and the style.
    task.color = Color::Red();
    // runs() is called afresh after each change instead of reusing the reference above, because a
    // rebuild may replace what that reference points to.
    EXPECT_EQ(task.runs()[1].style.color, Color::Red());
    task.richText = false;
    ASSERT_EQ(task.runs().size(), 1u);
    // With rich text off the tags are ordinary characters, so the whole string comes back as a
    // single run.
    EXPECT_EQ(task.runs()[0].text, "<color=yellow>TASK : </color>Go");
    task.setText("Done");
    EXPECT_EQ(task.runs()[0].text, "Done");
}

class UiImageTest : public EngineTest {};

TEST_F(UiImageTest, fill_amount_is_clamped_and_a_bad_value_reads_as_empty) {
    Image& gauge = CreateUiObject("TrashGauge").AddComponent<Image>();
    struct Case {
        float set, read;
    };
    // NaN needs its own case because it fails every comparison, so a plain clamp would let it
    // through. It has to read as 0, whereas infinity is clamped to 1 like any value that is too
    // large.
    for (Case c : {Case{-0.5f, 0}, Case{0.3f, 0.3f}, Case{1.7f, 1},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0},
                   Case{std::numeric_limits<float>::infinity(), 1}}) {
        gauge.setFillAmount(c.set);
        EXPECT_FLOAT_EQ(gauge.fillAmount(), c.read) << "set " << c.set;
    }
}

// Area and centre of the triangles, in the rectangle's units.
struct Coverage {
    float area = 0;
    Vec2 centroid{0, 0};
};

// Takes a plain triangle list, three vertices to a triangle. Overlapping triangles would be
// counted twice, so an area that matches also suggests that the pieces do not overlap.
Coverage Cover(const std::vector<ImageVertex>& triangles) {
    Coverage c;
    // The bound is written as i + 2 < size so that an empty list ends the loop at once; size() - 2
    // would wrap round, being unsigned.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec2 a = triangles[i].position, b = triangles[i + 1].position,
             d = triangles[i + 2].position;
        // Half the cross product of two edges. The absolute value makes the result independent of
        // the winding order.
        float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        c.area += area;
        // Each triangle's centre is weighted by its area, and dividing by the total afterwards
        // gives the centre of the whole shape.
        c.centroid += area * (a + b + d) / 3.0f;
    }
    // An empty fill has no area, and dividing by it would turn the centre into NaN.
    if (c.area > 0)
        c.centroid /= c.area;
    return c;
}

// Area alone cannot tell which side was filled, so each case also gives the centre. The left
// quarter spans x from -1 to -0.5 and is centred at -0.75. Three quarters clockwise from the left
// lack only the lower left square, centred at (-0.5, -0.5), so the rest is centred at 0.5 / 3 =
// 1/6 on both axes.
struct FillCase {
    std::string name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 centroid;  // of the shown part, in a 2x2 rect centred on 0
};

class UiImageFillTest : public EngineTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiImageFillTest, the_filled_part_has_the_right_size_and_place) {
    const FillCase& c = GetParam();
    Image& image = CreateUiObject("Fill").AddComponent<Image>();
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.setFillAmount(c.amount);
    std::vector<ImageVertex> triangles = ImageTriangles(image, {-1, -1, 2, 2});
    Coverage cover = Cover(triangles);
    // The full rect has an area of 4, so a fill of 0.25 must cover exactly 1.
    EXPECT_NEAR(cover.area, 4 * c.amount, 1e-4f);
    EXPECT_NEAR(cover.centroid.x, c.centroid.x, 1e-3f);
    EXPECT_NEAR(cover.centroid.y, c.centroid.y, 1e-3f);
    for (const ImageVertex& v : triangles) {
        // Picture coordinates follow the positions: the picture is cut, not squeezed.
        EXPECT_NEAR(v.uv.x, (v.position.x + 1) / 2, 1e-5f);
        EXPECT_NEAR(v.uv.y, (v.position.y + 1) / 2, 1e-5f);
    }
}

// Clockwise is as seen on screen: from the bottom it runs to the left first.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiImageFillTest,
    ::testing::Values(
        FillCase{
            "left_quarter", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {-0.75f, 0}},
        FillCase{
            "from_the_right", FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, {0.5f, 0}},
        FillCase{
            "from_the_bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {0, -0.5f}},
        FillCase{"from_the_top", FillMethod::Vertical, FillOrigin::Top, true, 0.25f, {0, 0.75f}},
        FillCase{"clock_quarter_from_bottom",
                 FillMethod::Radial360,
                 FillOrigin::RadialBottom,
                 true,
                 0.25f,
                 {-0.5f, -0.5f}},
        FillCase{"anticlockwise_quarter",
                 FillMethod::Radial360,
                 FillOrigin::RadialBottom,
                 false,
                 0.25f,
                 {0.5f, -0.5f}},
        FillCase{
            "half_from_top", FillMethod::Radial360, FillOrigin::RadialTop, true, 0.5f, {0.5f, 0}},
        FillCase{"three_quarters_from_left",
                 FillMethod::Radial360,
                 FillOrigin::RadialLeft,
                 true,
                 0.75f,
                 {1.0f / 6, 1.0f / 6}},
        FillCase{"empty", FillMethod::Radial360, FillOrigin::RadialBottom, true, 0, {0, 0}},
        FillCase{"full", FillMethod::Radial360, FillOrigin::RadialRight, true, 1, {0, 0}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST_F(UiImageTest, a_radial_fill_ends_on_the_ray_at_its_angle) {
    Image& clock = CreateUiObject("Countdown").AddComponent<Image>();
    clock.type = ImageType::Filled;
    clock.fillMethod = FillMethod::Radial360;
    // Starting on the right and turning anticlockwise makes the fill angle the same as the usual
    // mathematical one, so atan2 can be compared with it directly.
    clock.fillOrigin = FillOrigin::RadialRight;
    clock.fillClockwise = false;
    for (float amount : {0.05f, 0.3f, 0.55f, 0.9f}) {
        clock.setFillAmount(amount);
        std::vector<ImageVertex> triangles = ImageTriangles(clock, {-1, -1, 2, 2});
        ASSERT_FALSE(triangles.empty());
        // Depends on the triangles being produced in sweep order, with the last vertex on the edge
        // where the fill stops.
        Vec2 end = triangles.back().position;
        float angle = std::atan2(end.y, end.x);
        // atan2 answers between -pi and pi. A fill of 0.55 ends at 198 degrees, which comes back
        // as -162 and needs a full turn added.
        if (angle < 0)
            angle += 2 * std::numbers::pi_v<float>;
        EXPECT_NEAR(angle, amount * 2 * std::numbers::pi_v<float>, 1e-4f) << amount;
        // On the border of this square the larger coordinate is 1 in size. A fill of 0.05 ends at
        // 18 degrees, at about (1, 0.325).
        EXPECT_NEAR(std::max(std::abs(end.x), std::abs(end.y)), 1, 1e-5f);  // on the border
    }
}

TEST_F(UiImageTest, preserve_aspect_centres_the_picture_at_its_own_shape) {
    Image& icon = CreateUiObject("Icon").AddComponent<Image>();
    // Twice as wide as high, so in a 100x100 rect the width is the limit: the picture becomes
    // 100x50 and is centred from y = 25 to 75.
    icon.sprite = Texture::Solid("wide", 40, 20, Color::White());
    icon.preserveAspect = true;
    Coverage cover = Cover(ImageTriangles(icon, {0, 0, 100, 100}));
    EXPECT_NEAR(cover.area, 100 * 50, 1e-2f);
    EXPECT_NEAR(cover.centroid.y, 50, 1e-4f);
}

TEST_F(UiImageTest, widget_tweens_drive_fill_and_opacity_and_stop_with_the_widget) {
    Image& gauge = CreateUiObject("PatienceGauge").AddComponent<Image>();
    CanvasGroup& banner = CreateUiObject("MessageBanner").AddComponent<CanvasGroup>();
    // Linear easing makes the midpoint predictable: from 1 to 0.25, half the time gives 0.625. The
    // loose tolerance below allows for the step size of the frames.
    Tweens::Fill(gauge, 0.25f, 1).SetEase(Ease::Linear);
    Tweens::Fade(banner, 0, 0.5f);
    runFor(0.5);
    EXPECT_NEAR(gauge.fillAmount(), 0.625f, 0.02f);
    EXPECT_FLOAT_EQ(banner.alpha(), 0);
    // 1.1 seconds have now passed in total, so the one second fill has ended and must rest exactly
    // on its target.
    runFor(0.6);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.25f);

    Tweens::Fill(gauge, 3, 1);  // past full: the image clamps every step
    runFor(0.5);
    EXPECT_LE(gauge.fillAmount(), 1);
    // The tween still has half a second to go when its image is destroyed, so running on covers
    // the steps in which it would have written to it.
    Destroy(gauge.gameObject());
    runFor(1);  // the tween dies with its image instead of writing to it
}

}  // namespace
}  // namespace rs
