/*
 * Drives widgets with injected touches, mouse and keys, then checks which handlers ran and in what
 * order. The fixture sets up a canvas, places widgets by pixel and gives each button a listener
 * that appends its name to clicks_, the list most tests read their result from. Injected input is
 * picked up when a frame runs, so tests run frames between the steps of a gesture, and a tap takes
 * two. A click depends on the graphic found under the finger at both press and release, and on the
 * state of its button, canvas and groups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// A canvas on a 1280x720 screen with helpers to place widgets by their
// bottom-left corner in pixels and to tap like a finger.
class UiEventTest : public EngineTest {
  protected:
    // Sorting order 0 leaves room for tests to add canvases above and below this one.
    UiEventTest() { canvas_ = &makeCanvas("Canvas", 0); }

    Canvas& makeCanvas(const std::string& name, int sortingOrder) {
        Canvas& canvas = CreateUiObject(name).AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    GameObject& place(const std::string& name, Vec2 corner, Vec2 size,
                      Transform* parent = nullptr) {
        GameObject& object = CreateUiObject(name, parent ? parent : &canvas_->transform());
        // A widget at {100, 100} sized {200, 80} covers x 100 to 300 and y 100 to 180, so a tap at
        // {150, 120} hits it and one at {350, 120} misses. Under another parent the corner counts
        // from that parent's corner.
        object.GetComponent<RectTransform>()->PlaceAt({0, 0}, corner, size, {0, 0});
        return object;
    }

    // An image with a button that logs its clicks by the object's name.
    template <class B = Button>
    B& makeButton(const std::string& name, Vec2 corner = {100, 100}, Vec2 size = {200, 80},
                  Transform* parent = nullptr) {
        GameObject& object = place(name, corner, size, parent);
        // The image gives the raycast a graphic to hit, and the button on the same object receives
        // the click.
        object.AddComponent<Image>();
        B& button = object.AddComponent<B>();
        // The name is captured by value because the listener outlives this call. It is added
        // first, so it logs ahead of listeners that a test adds later.
        button.onClick.AddListener([this, name] { clicks_.push_back(name); });
        return button;
    }

    void tap(Vec2 pixel) {
        TapAt(engine().input(), pixel);
        runFrames(2);  // the touch begins in one frame and ends in the next
    }

    Canvas* canvas_;
    std::vector<std::string> clicks_;
};

TEST_F(UiEventTest, a_tap_on_a_button_runs_its_handlers_in_order_once) {
    Button& button = makeButton("ComputerBtn");
    button.onClick.AddListener([this] { clicks_.push_back("second"); });
    runFrames(1);

    tap({150, 120});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"ComputerBtn", "second"}));
    // Idle frames after the release must not repeat the click.
    runFrames(3);
    EXPECT_EQ(clicks_.size(), 2u);

    tap({350, 120});  // beside it
    EXPECT_EQ(clicks_.size(), 2u);
}

TEST_F(UiEventTest, a_press_counts_only_if_released_over_the_same_button) {
    makeButton("A", {100, 100});
    makeButton("B", {400, 100});
    Input& input = engine().input();

    input.InjectTouch(0, TouchPhase::Began, {150, 120});
    runFrames(1);
    // The finger goes down on A and comes up on B, so neither button gets a click.
    input.InjectTouch(0, TouchPhase::Moved, {450, 120});
    runFrames(1);
    input.InjectTouch(0, TouchPhase::Ended, {450, 120});
    runFrames(1);
    EXPECT_TRUE(clicks_.empty());

    // Sliding off and back on before letting go still clicks.
    input.InjectTouch(1, TouchPhase::Began, {150, 120});
    runFrames(1);
    // This point lies over neither button. The press still belongs to A, which is why coming back
    // can complete it.
    input.InjectTouch(1, TouchPhase::Moved, {700, 700});
    runFrames(1);
    input.InjectTouch(1, TouchPhase::Moved, {160, 130});
    runFrames(1);
    input.InjectTouch(1, TouchPhase::Ended, {160, 130});
    runFrames(1);
    EXPECT_EQ(clicks_, std::vector<std::string>{"A"});
}

TEST_F(UiEventTest, the_mouse_clicks_like_a_finger) {
    makeButton("StockBtn");
    Input& input = engine().input();
    // The position goes in first, since the mouse button event carries none of its own.
    input.InjectPointer({150, 120});
    input.InjectKeyDown(KeyCode::Mouse0);
    runFrames(1);
    input.InjectKeyUp(KeyCode::Mouse0);
    runFrames(1);
    EXPECT_EQ(clicks_, std::vector<std::string>{"StockBtn"});
}

TEST_F(UiEventTest, top_most_graphic_wins_by_sorting_order_then_by_hierarchy) {
    makeButton("under", {100, 100});
    makeButton("over", {150, 100});  // later sibling, draws on top
    // The buttons overlap from x 150 to 300, so this tap lies inside both and only their order
    // decides.
    tap({170, 120});
    EXPECT_EQ(clicks_, std::vector<std::string>{"over"});

    // A canvas made first but sorted higher is on top of everything.
    Canvas& pause = makeCanvas("PauseCanvas", 10);
    makeButton("ResumeBtn", {0, 0}, {400, 400}, &pause.transform());
    Canvas& below = makeCanvas("Below", -1);
    // It fills the screen and is made last, yet sorting order -1 keeps it from taking the tap.
    makeButton("hidden below", {0, 0}, {1280, 720}, &below.transform());
    clicks_.clear();
    tap({170, 120});
    EXPECT_EQ(clicks_, std::vector<std::string>{"ResumeBtn"});

    // A child draws over its parent: tapping a button's label still reaches the button.
    clicks_.clear();
    pause.setEnabled(false);
    Button& parent = makeButton("parent", {600, 300}, {200, 100});
    GameObject& label = place("label", {0, 0}, {200, 100}, &parent.transform());
    label.AddComponent<Text>().setText("Buy");
    // The label covers the whole button and handles no clicks itself, so the click has to travel
    // up the hierarchy to the button.
    tap({650, 350});
    EXPECT_EQ(clicks_, std::vector<std::string>{"parent"});
}

// Each case takes a button at (100, 100) and something that must keep a tap at
// (150, 120) from clicking it.
class UiBlockedClickTest;
struct BlockCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    // Takes the fixture by reference, which is why that class is declared ahead of this struct. It
    // runs once the button is in place.
    std::function<void(UiBlockedClickTest&, Button&)> setup;
};

// The using lines make protected members public, because the lambdas in the case list are not
// members of the fixture and could not reach them otherwise.
class UiBlockedClickTest : public UiEventTest, public ::testing::WithParamInterface<BlockCase> {
  public:
    using UiEventTest::canvas_;
    using UiEventTest::place;
};

TEST_P(UiBlockedClickTest, no_click_reaches_the_button) {
    Button& button = makeButton("TrashPickBtn");
    // The obstacle is set up before the frame below, so that the tap meets the changed layout.
    GetParam().setup(*this, button);
    runFrames(1);
    tap({150, 120});
    EXPECT_TRUE(clicks_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiBlockedClickTest,
    ::testing::Values(BlockCase{"hidden_button",
                                [](UiBlockedClickTest&, Button& b) {
                                    b.gameObject().SetActive(false);
                                }},
                      BlockCase{"hidden_parent",
                                [](UiBlockedClickTest& t, Button& b) {
                                    GameObject& panel = t.place("panel", {0, 0}, {1280, 720});
                                    // Passing false keeps the button's local placement. As the
                                    // panel's corner is at {0, 0}, the button stays on the same
                                    // pixels and the tap still aims at it.
                                    b.transform().SetParent(&panel.transform(), false);
                                    panel.SetActive(false);
                                }},
                      BlockCase{"disabled_canvas", [](UiBlockedClickTest& t,
                                                      Button&) { t.canvas_->setEnabled(false); }},
                      BlockCase{"not_interactable",
                                [](UiBlockedClickTest&, Button& b) { b.setInteractable(false); }},
                      BlockCase{"button_component_disabled",
                                [](UiBlockedClickTest&, Button& b) { b.setEnabled(false); }},
                      BlockCase{"scaled_to_zero",
                                [](UiBlockedClickTest&, Button& b) {
                                    // At zero scale the button has no area left for a tap to land
                                    // on.
                                    b.transform().setLocalScale({0, 0, 0});
                                }},
                      BlockCase{"blocking_image_over_it",
                                [](UiBlockedClickTest& t, Button&) {
                                    // As a later sibling it lies over the button and takes the
                                    // tap, although it has no click handling.
                                    t.place("Blocker", {0, 0}, {1280, 720}).AddComponent<Image>();
                                }},
                      BlockCase{"group_not_interactable",
                                [](UiBlockedClickTest& t, Button& b) {
                                    GameObject& panel = t.place("panel", {0, 0}, {1280, 720});
                                    // The panel has no image, so the group's setting stops the
                                    // click and not a graphic lying in the way.
                                    panel.AddComponent<CanvasGroup>().interactable = false;
                                    b.transform().SetParent(&panel.transform(), false);
                                }},
                      BlockCase{"group_blocks_no_raycasts",
                                [](UiBlockedClickTest& t, Button& b) {
                                    GameObject& panel = t.place("panel", {0, 0}, {1280, 720});
                                    // This setting takes the button out of the raycast, so the tap
                                    // finds nothing there, while the case above refuses the click
                                    // by state.
                                    panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
                                    b.transform().SetParent(&panel.transform(), false);
                                }}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST_F(UiEventTest, a_group_that_blocks_no_raycasts_lets_taps_through_to_what_is_below) {
    Button& below = makeButton("below");
    GameObject& banner = place("MessageBanner", {0, 0}, {1280, 720});
    banner.AddComponent<Image>();
    CanvasGroup& group = banner.AddComponent<CanvasGroup>();
    // A group blocks raycasts by default, so the banner's image on top takes this tap and the
    // button below gets nothing.
    tap({150, 120});
    EXPECT_TRUE(clicks_.empty());

    group.blocksRaycasts = false;
    tap({150, 120});
    EXPECT_EQ(clicks_, std::vector<std::string>{"below"});
    EXPECT_EQ(EventSystem::Current().Raycast({150, 120}).graphic, below.GetComponent<Image>());
}

TEST_F(UiEventTest, a_non_raycast_target_neither_blocks_nor_counts_as_over_ui) {
    Image& crosshair = place("Crosshair", {600, 320}, {80, 80}).AddComponent<Image>();
    crosshair.raycastTarget = false;
    Input& input = engine().input();
    // This is the middle of the crosshair, which spans x 600 to 680 and y 320 to 400, so only its
    // raycastTarget flag keeps the pointer from being over UI.
    input.InjectPointer({640, 360});
    runFrames(1);
    EXPECT_FALSE(IsPointerOverUI());

    crosshair.raycastTarget = true;
    // No frame runs in between: the query uses the flag as it is now, not an answer kept from the
    // last frame.
    EXPECT_TRUE(IsPointerOverUI());
    input.InjectPointer({10, 10});
    runFrames(1);
    EXPECT_FALSE(IsPointerOverUI());
}

TEST_F(UiEventTest, a_held_button_is_pressed_and_tinted_while_the_finger_is_on_it) {
    Button& button = makeButton("PetrolFillBtn");
    Image& image = *button.GetComponent<Image>();
    runFrames(1);
    EXPECT_EQ(image.stateTint(), button.colors.normalColor);

    Input& input = engine().input();
    input.InjectTouch(0, TouchPhase::Began, {150, 120});
    runFrames(1);
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(image.stateTint(), button.colors.pressedColor);

    input.InjectTouch(0, TouchPhase::Moved, {900, 600});
    runFrames(1);
    // Pressed follows the finger: leaving the button clears it even though the touch is still
    // down.
    EXPECT_FALSE(button.pressed());

    input.InjectTouch(0, TouchPhase::Ended, {900, 600});
    runFrames(1);
    button.setInteractable(false);
    runFrames(1);
    // The tint is read after a frame has run, which gives the button time to show its new state.
    EXPECT_EQ(image.stateTint(), button.colors.disabledColor);
    EXPECT_EQ(image.color, Color::White());  // the game's own colour is left alone
}

TEST_F(UiEventTest, a_click_handler_may_destroy_its_own_button) {
    Button& button = makeButton("CloseBtn");
    // A plain reference would dangle after the destruction, while this one turns false and can
    // still be tested.
    Ref<GameObject> object = &button.gameObject();
    // The button is destroyed while its own click is being delivered. The logging listener came
    // first, so the click is recorded all the same.
    button.onClick.AddListener([object] { Destroy(object.get()); });
    tap({150, 120});
    runFrames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(clicks_, std::vector<std::string>{"CloseBtn"});
}

TEST_F(UiEventTest, a_key_button_taps_its_key_into_the_input_layer) {
    KeyButton& interact = makeButton<KeyButton>("InteractBtn");
    // The mode stays at its default, which taps the key: it goes down for one frame and comes up
    // without further input.
    interact.key = KeyCode::E;
    Input& input = engine().input();

    TapAt(input, {150, 120});
    runFrames(2);
    EXPECT_EQ(clicks_, std::vector<std::string>{"InteractBtn"});
    EXPECT_FALSE(input.GetKeyDown(KeyCode::E));  // tapped during this frame: reads next frame
    runFrames(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
    runFrames(1);
    EXPECT_FALSE(input.GetKey(KeyCode::E));
}

TEST_F(UiEventTest, a_hold_key_button_keeps_its_key_down_while_pressed) {
    KeyButton& fill = makeButton<KeyButton>("PetrolFillBtn");
    fill.key = KeyCode::Z;
    fill.mode = KeyButton::Mode::Hold;
    Input& input = engine().input();

    input.InjectTouch(0, TouchPhase::Began, {150, 120});
    // The first frame handles the press, and the key reads as down from the next one, as with the
    // tap above.
    runFrames(2);
    EXPECT_TRUE(input.GetKey(KeyCode::Z));
    runFrames(5);
    EXPECT_TRUE(input.GetKey(KeyCode::Z));

    // Hidden while held: the key comes up rather than staying stuck.
    fill.gameObject().SetActive(false);
    runFrames(1);
    // The touch has not ended, so hiding the button is what releases the key.
    EXPECT_FALSE(input.GetKey(KeyCode::Z));
}

TEST_F(UiEventTest, toggles_flip_on_click_and_a_group_keeps_exactly_one_on) {
    ToggleGroup& group = place("Paints", {0, 0}, {10, 10}).AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        std::string name = "Paint" + std::to_string(i);
        // The toggles start at x 100, 300 and 500 and are 100 wide, so the taps at {350, 150} land
        // on Paint1.
        GameObject& object = place(name, {100.0f + 200 * i, 100}, {100, 100});
        object.AddComponent<Image>();
        Toggle& toggle = object.AddComponent<Toggle>();
        Image& check =
            place(name + "Check", {0, 0}, {20, 20}, &object.transform()).AddComponent<Image>();
        // The check mark shows the state through its tint: alpha 1 while the toggle is on and 0
        // while it is off.
        toggle.setGraphic(&check);
        toggle.onValueChanged.AddListener(
            [&changes, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        toggle.setGroup(&group);
        toggles.push_back(&toggle);
    }
    // Set without notice, or the recorded changes would begin with an entry for Paint0 going on.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->stateTint().a, 1);
    EXPECT_FLOAT_EQ(toggles[1]->graphic()->stateTint().a, 0);

    tap({350, 150});
    // The others hear that they went off before the new one's handlers run.
    EXPECT_EQ(changes, (std::vector<std::string>{"Paint0 off", "Paint1 on"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());

    // Clicking the one that is on cannot leave the group empty.
    changes.clear();
    tap({350, 150});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());

    // The click that was refused a moment ago now turns off the last toggle, with a single notice.
    group.allowSwitchOff = true;
    tap({350, 150});
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(changes, std::vector<std::string>{"Paint1 off"});
}

TEST_F(UiEventTest, a_slider_follows_the_finger_and_moves_its_fill) {
    GameObject& object = place("Hue", {100, 100}, {400, 40});
    object.AddComponent<Image>();
    Slider& slider = object.AddComponent<Slider>();
    RectTransform& fill =
        *place("Fill", {0, 0}, {0, 0}, &object.transform()).GetComponent<RectTransform>();
    fill.SetRect({0, 0}, {1, 1});
    // The slider drives the fill by moving its right anchor to the normalised value, so
    // anchorMax().x shows how far the bar reaches.
    slider.setFillRect(&fill);
    slider.SetRange(0, 10);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

    Input& input = engine().input();
    // The slider spans x 100 to 500, so 200 is (200 - 100) / 400 = 0.25 of the way, or 2.5 on a
    // range of 0 to 10.
    input.InjectTouch(0, TouchPhase::Began, {200, 120});
    runFrames(1);
    EXPECT_NEAR(slider.value(), 2.5f, 1e-4f);
    input.InjectTouch(0, TouchPhase::Moved, {900, 120});  // past the end: clamped
    runFrames(1);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1);
    input.InjectTouch(0, TouchPhase::Ended, {900, 120});
    runFrames(1);

    slider.setWholeNumbers(true);
    // 0.33 of the range is 3.3, which whole numbers round to 3. The fill follows the rounded
    // value, 3 / 10 = 0.3, and not the 0.33 passed in.
    slider.setNormalizedValue(0.33f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_NEAR(fill.anchorMax().x, 0.3f, 1e-6f);
    // The three notices are 2.5, 10 and 3. Lifting the finger and switching to whole numbers while
    // at 10 leave the value alone and so report nothing.
    EXPECT_EQ(values.size(), 3u);
}

}  // namespace
}  // namespace rs
