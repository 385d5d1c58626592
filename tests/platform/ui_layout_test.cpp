/*
 * Checks where widgets land on screen by building small hierarchies under a canvas and comparing
 * their computed rectangles with numbers worked out by hand. Screen coordinates start at the
 * bottom left with y pointing up, and the expected values rest on a starting screen of 1280x720.
 * Most tests use the fixture's plain canvas, while the parameterised suite builds its own canvas
 * so that it can set the screen size and scaler for each case. The last two tests go past plain
 * layout, to the draw list gathered from several canvases and to a canvas placed in the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_list.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// Compares the four numbers one by one, so a failure tells which edge or size is off. The default
// tolerance of a thousandth of a unit absorbs float rounding in the chained transforms.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class UiLayoutTest : public EngineTest {
  protected:
    // The canvas must exist before any test body runs, because make() hangs widgets under it when
    // no parent is given.
    UiLayoutTest() { canvas_ = &CreateUiObject("Canvas").AddComponent<Canvas>(); }

    // Relies on CreateUiObject giving the object a RectTransform, since the result is dereferenced
    // without a check. Pass a parent to nest a widget; leaving it out puts the widget directly on
    // the canvas.
    RectTransform& make(const std::string& name, Transform* parent = nullptr) {
        GameObject& object = CreateUiObject(name, parent ? parent : &canvas_->transform());
        return *object.GetComponent<RectTransform>();
    }

    Canvas* canvas_;
};

TEST_F(UiLayoutTest, point_anchors_keep_the_size_and_place_the_pivot_from_the_anchor) {
    RectTransform& corner = make("corner");
    // The arguments are anchor, offset of the pivot from that anchor, size and pivot. The anchor
    // is the screen's top right (1280, 720), so the pivot lands at (1270, 700); being the widget's
    // own top right corner, it puts the lower left at (1170, 650).
    corner.PlaceAt({1, 1}, {-10, -20}, {100, 50}, {1, 1});
    ExpectRect(corner.screenRect(), {1170, 650, 100, 50});
    // The local rect is measured from the pivot. With the pivot in the top right corner the whole
    // widget lies on the negative side.
    ExpectRect(corner.rect(), {-100, -50, 100, 50});

    RectTransform& centred = make("centred");
    // Without a pivot argument the widget is centred on its position: the pivot is at (640, 460),
    // so the left edge is 640 - 100 = 540 and the bottom 460 - 20 = 440.
    centred.PlaceAt({0.5f, 0.5f}, {0, 100}, {200, 40});
    ExpectRect(centred.screenRect(), {540, 440, 200, 40});
    ExpectRect(centred.rect(), {-100, -20, 200, 40});
}

TEST_F(UiLayoutTest, stretched_anchors_follow_the_parent_and_offsets_inset_the_edges) {
    RectTransform& bar = make("bar");
    // SetRect takes the two anchors, then the offsets of the lower left and upper right corners.
    // The anchors span 1280x360, and insetting each side by 10 leaves 1260x340.
    bar.SetRect({0, 0}, {1, 0.5f}, {10, 10}, {-10, -10});
    ExpectRect(bar.screenRect(), {10, 10, 1260, 340});

    // Nothing is set on the bar again, so its rect has to be worked out from the new screen size:
    // 2000 - 20 = 1980 wide and 500 - 20 = 480 high.
    engine().SetScreenSize(2000, 1000);
    ExpectRect(bar.screenRect(), {10, 10, 1980, 480});
}

TEST_F(UiLayoutTest, children_are_laid_out_in_their_parents_rect) {
    RectTransform& panel = make("panel");
    panel.PlaceAt({0, 0}, {100, 100}, {400, 200}, {0, 0});
    RectTransform& header = make("header", &panel.transform());
    // Both anchors sit on the panel's top edge, so the height comes from the offsets alone: the
    // strip hangs 30 units down from y = 300, starting at 270.
    header.SetRect({0, 1}, {1, 1}, {0, -30}, {0, 0});
    RectTransform& icon = make("icon", &header.transform());
    // The anchor is the middle of the header's left edge, (100, 285). Five units to the right and
    // half the icon's height down give (105, 275).
    icon.PlaceAt({0, 0.5f}, {5, 0}, {20, 20}, {0, 0.5f});

    ExpectRect(header.screenRect(), {100, 270, 400, 30});
    ExpectRect(icon.screenRect(), {105, 275, 20, 20});
}

TEST_F(UiLayoutTest, setting_one_offset_keeps_the_opposite_edge) {
    RectTransform& panel = make("panel");
    panel.setPivot({0.25f, 0.75f});  // offsets are edges: the pivot must not matter
    panel.SetRect({0, 0}, {1, 1}, {10, 20}, {-30, -40});
    ExpectRect(panel.screenRect(), {10, 20, 1240, 660});

    // Only the lower left corner moves. The upper right stays at (1250, 680), so the size shrinks
    // from 1240x660 to 1200x620.
    panel.setOffsetMin({50, 60});
    EXPECT_EQ(panel.offsetMax(), Vec2(-30, -40));
    ExpectRect(panel.screenRect(), {50, 60, 1200, 620});

    panel.setOffsetMax({0, 0});
    EXPECT_EQ(panel.offsetMin(), Vec2(50, 60));
    ExpectRect(panel.screenRect(), {50, 60, 1230, 660});
}

TEST_F(UiLayoutTest, scale_applies_about_the_pivot_and_reaches_the_children) {
    RectTransform& panel = make("panel");
    panel.PlaceAt({0, 0}, {200, 100}, {100, 50}, {0, 0});
    RectTransform& child = make("child", &panel.transform());
    // The child sits in the panel's top right corner and covers 90 to 100 by 40 to 50 in the
    // panel's units. Scaled by 2 and 3 and moved by (200, 100), that starts at (380, 220) and
    // measures 20x30.
    child.PlaceAt({1, 1}, {0, 0}, {10, 10}, {1, 1});

    panel.transform().setLocalScale({2, 3, 1});
    ExpectRect(panel.screenRect(), {200, 100, 200, 150});
    ExpectRect(child.screenRect(), {380, 220, 20, 30});
    // The local rect is the unscaled one: the scale lives in the transform.
    ExpectRect(panel.rect(), {0, 0, 100, 50});

    // A zero scale cannot be inverted to bring a screen point back into local space, so a hit test
    // has to answer no, even for the point exactly on the panel's pivot.
    panel.transform().setLocalScale({0, 0, 0});
    EXPECT_FALSE(panel.ContainsScreenPoint({200, 100}));
    EXPECT_FALSE(child.ContainsScreenPoint({200, 100}));
}

TEST_F(UiLayoutTest, the_transform_position_nudges_a_widget_in_its_parents_units) {
    RectTransform& panel = make("panel");
    panel.PlaceAt({0, 0}, {100, 100}, {200, 200}, {0, 0});
    panel.transform().setLocalScale({2, 2, 1});
    RectTransform& badge = make("badge", &panel.transform());
    badge.PlaceAt({0, 0}, {10, 10}, {20, 20}, {0, 0});
    // The nudge adds to the anchored place before the parent's scale applies: (10 + 5, 10 - 5) =
    // (15, 5), doubled to (30, 10) and added to the panel's corner at (100, 100).
    badge.transform().setLocalPosition({5, -5, 123});  // z plays no part
    ExpectRect(badge.screenRect(), {130, 110, 40, 40});
}

TEST_F(UiLayoutTest, a_turned_widget_hit_tests_its_true_shape) {
    RectTransform& needle = make("needle");
    needle.PlaceAt({0, 0}, {640, 360}, {200, 20});
    needle.transform().setLocalEulerAngles({0, 0, 90});
    // Standing upright now: long along y, thin along x.
    ExpectRect(needle.screenRect(), {630, 260, 20, 200});
    EXPECT_TRUE(needle.ContainsScreenPoint({640, 450}));
    // This point lies inside the widget as it was before the turn, 540 to 740 along x, so a hit
    // test that ignored the rotation would accept it.
    EXPECT_FALSE(needle.ContainsScreenPoint({730, 360}));
}

// One setup for the scaler; a match of 0 follows the width ratio and 1 the height ratio.
struct ScalerCase {
    Vec2 reference;
    Vec2 screen;
    float match;
    float expectedScale;
};

class UiCanvasScalerTest : public EngineTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(UiCanvasScalerTest, scale_blends_width_and_height_ratios_on_a_log_scale) {
    const ScalerCase& c = GetParam();
    engine().SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    GameObject& object = CreateUiObject("Canvas");
    Canvas& canvas = object.AddComponent<Canvas>();
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = c.reference;
    scaler.setMatchWidthOrHeight(c.match);
    // The blend is the width ratio to the power (1 - match) times the height ratio to the power
    // match. At 0.5 with ratios 1.25 and 1 this gives about 1.118, where a plain average would
    // give 1.125.
    EXPECT_NEAR(canvas.scaleFactor(), c.expectedScale, 1e-4f);

    // The canvas is the screen in canvas units, so a corner widget still hugs the corner.
    RectTransform& corner =
        *CreateUiObject("corner", &object.transform()).GetComponent<RectTransform>();
    corner.PlaceAt({1, 1}, {-10, -10}, {100, 100}, {1, 1});
    // Size and margin both grow with the scale. At 1.25 on a 2400 wide screen the side is 125 and
    // the inset 12.5, so the left edge is at 2262.5.
    float side = 100 * c.expectedScale;
    float inset = 10 * c.expectedScale;
    ExpectRect(corner.screenRect(),
               {c.screen.x - inset - side, c.screen.y - inset - side, side, side});
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiCanvasScalerTest,
    ::testing::Values(
        // Same shape as the reference: every match gives the same scale.
        ScalerCase{{1920, 1080}, {1280, 720}, 0, 2.0f / 3},
        ScalerCase{{1920, 1080}, {1280, 720}, 1, 2.0f / 3},
        ScalerCase{{1920, 1080}, {1280, 720}, 0.5f, 2.0f / 3},
        // A wide phone: width says 1.25, height says 1, half-way is their geometric mean.
        ScalerCase{{1920, 1080}, {2400, 1080}, 0, 1.25f},
        ScalerCase{{1920, 1080}, {2400, 1080}, 1, 1},
        ScalerCase{{1920, 1080}, {2400, 1080}, 0.5f, std::sqrt(1.25f)},
        // A reference of another shape: 1280x720 over 800x600 is 1.6 wide, 1.2 high.
        ScalerCase{{800, 600}, {1280, 720}, 0, 1.6f}, ScalerCase{{800, 600}, {1280, 720}, 1, 1.2f},
        ScalerCase{{800, 600}, {1280, 720}, 0.5f, std::sqrt(1.6f * 1.2f)},
        ScalerCase{{800, 600}, {2400, 1080}, 0.5f, std::sqrt(3.0f * 1.8f)},
        // Out-of-range matches are clamped.
        ScalerCase{{800, 600}, {1280, 720}, 7, 1.2f}));

TEST_F(UiLayoutTest, draw_list_follows_sorting_order_then_hierarchy_and_multiplies_group_alpha) {
    auto image = [](const std::string& name, Transform& parent) -> Image& {
        return CreateUiObject(name, &parent).AddComponent<Image>();
    };
    GameObject& topObject = CreateUiObject("Top");
    // An order above the fixture canvas's puts this one in the second view, so it is drawn later
    // and on top.
    topObject.AddComponent<Canvas>().sortingOrder = 5;
    Image& top = image("top", topObject.transform());

    Image& panel = image("panel", canvas_->transform());
    // Group alphas multiply down the hierarchy: the panel's 0.5 times the inner group's own 0.5
    // makes the 0.25 expected below.
    panel.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    Image& inner = image("inner", panel.transform());
    inner.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    Image& later = image("later", canvas_->transform());
    // The next three images must be left out of the list, each for its own reason: a disabled
    // component, an inactive object, and a scale that leaves no height to draw.
    image("disabled", canvas_->transform()).setEnabled(false);
    image("inactive", canvas_->transform()).gameObject().SetActive(false);
    image("flat", canvas_->transform()).transform().setLocalScale({1, 0, 1});

    std::vector<UiCanvasView> views = CollectCanvases(engine());
    // ASSERT rather than EXPECT, because the indexing that follows would read past the end if a
    // view or an item were absent.
    ASSERT_EQ(views.size(), 2u);
    ASSERT_EQ(views[0].items.size(), 3u);
    EXPECT_EQ(views[0].items[0].graphic, &panel);
    EXPECT_EQ(views[0].items[1].graphic, &inner);
    EXPECT_FLOAT_EQ(views[0].items[1].groupAlpha, 0.25f);
    EXPECT_EQ(views[0].items[2].graphic, &later);
    ASSERT_EQ(views[1].items.size(), 1u);
    EXPECT_EQ(views[1].items[0].graphic, &top);

    // Disabling the canvas component drops its whole view, not just its images.
    topObject.GetComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(CollectCanvases(engine()).size(), 1u);
}

TEST_F(UiLayoutTest, a_world_space_canvas_is_sized_by_its_own_rect_in_local_units) {
    GameObject& gaugeObject = CreateUiObject("PatienceGauge");
    Canvas& gauge = gaugeObject.AddComponent<Canvas>();
    gauge.renderMode = RenderMode::WorldSpace;
    // The screen size plays no part here. The canvas is 200x40 units about its centre, so its left
    // half starts at (-100, -20) and is 100 wide.
    gaugeObject.GetComponent<RectTransform>()->setSizeDelta({200, 40});
    gaugeObject.transform().setPosition({3, 2, 1});
    gaugeObject.transform().setLocalScale(Vec3(0.01f));
    RectTransform& fill = make("Fill", &gaugeObject.transform());
    fill.SetRect({0, 0}, {0.5f, 1});

    ExpectRect(fill.screenRect(), {-100, -20, 100, 40});
    // The canvas's upper right corner in local units. At 0.01 scale it is 1 and 0.2 away from the
    // position (3, 2), which gives (4, 2.2).
    Vec4 corner = gauge.worldMatrix() * Vec4(100, 20, 0, 1);
    EXPECT_NEAR(corner.x, 4, 1e-5f);
    EXPECT_NEAR(corner.y, 2.2f, 1e-5f);
    EXPECT_FLOAT_EQ(gauge.scaleFactor(), 1);
}

}  // namespace
}  // namespace rs
