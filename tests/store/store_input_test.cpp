// The store's input hub: which button group the view centre chooses (one at
// most, from a table of what the view rests on), the four key events and
// their handlers joining and leaving, and the hub as the station builds it:
// the player's camera, the look-ray layers and the on-screen key buttons.

#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/camera.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scenes/station/layers.h"
#include "scenes/station/station_parts.h"
#include "scenes/station/store_input.h"
#include "store/InputManager.h"
#include "store/StoreLookTarget.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

// A look target whose answers are plain fields, so a test can change what the hub is told without
// building a real box, sign or counter.
class LookStandIn : public StoreLookTarget {
  public:
    Kind kind = Kind::DeliveryBox;
    bool counterMode = false;

    Kind lookKind() const override { return kind; }
    bool inCounterMode() const override { return counterMode; }
};

// Tells the hub whether furniture is being placed. The flag is false until a test sets it, so
// placement never starts by itself.
class PlacementStandIn : public FurniturePlacementState {
  public:
    bool placing = false;

    bool placementUnderWay() const override { return placing; }
};

// Counts the events it has joined.
class EventCounter : public Behaviour {
  public:
    int place = 0, right = 0, left = 0, exit = 0;

    void OnPlace() { ++place; }
    void OnRight() { ++right; }
    void OnLeft() { ++left; }
    void OnExit() { ++exit; }

    // Each event gets its own handler, so an event raised by the wrong key shows up as a count in
    // the wrong place. Joining twice would make each raise count twice.
    void JoinAll(InputManager& input) {
        input.Place.AddListener(*this, &EventCounter::OnPlace);
        input.Rotate_R.AddListener(*this, &EventCounter::OnRight);
        input.Rotate_L.AddListener(*this, &EventCounter::OnLeft);
        input.Exit.AddListener(*this, &EventCounter::OnExit);
    }
    // The order is place, right, left, exit, the same as in KeyCase::counts, so the two vectors
    // compare directly.
    std::vector<int> counts() const { return {place, right, left, exit}; }
};

// Leaves the place event from inside its own handler, as a finished placement does.
class OneShotPlacer : public Behaviour {
  public:
    int placed = 0;

    void OnPlace() {
        ++placed;
        // The removal runs while the event is still calling its handlers. It goes through the
        // registered hub, so that hub must be the one whose event was joined.
        InputManager::instance->Place.RemoveListener(*this, &OneShotPlacer::OnPlace);
    }
};

// Counts how often its object was switched off.
class DisableCounter : public Behaviour {
  public:
    int disabled = 0;

    // Catches a group that is switched off and on again within one frame, which a look at
    // activeSelf after the frame would miss.
    void OnDisable() override { ++disabled; }
};

// The tests' own name for what is on screen, kept apart from the hub's InputState; StateOf turns
// one into the other.
enum class Group { None, Products, Placement, Interaction };

// Used only in failure messages. The last return is reached only by a value outside the enum.
const char* GroupName(Group group) {
    switch (group) {
        case Group::None:
            return "no group";
        case Group::Products:
            return "the product buttons";
        case Group::Placement:
            return "the placement buttons";
        case Group::Interaction:
            return "the interaction buttons";
    }
    return "?";
}

// Gives the hub state that stands for a group, so a test can put that group up before the frame it
// checks. None leaves the switch and ends at InputState::none.
InputState StateOf(Group group) {
    switch (group) {
        case Group::Products:
            return InputState::Product;
        case Group::Placement:
            return InputState::Placement;
        case Group::Interaction:
            return InputState::interactButtons;
        case Group::None:
            break;
    }
    return InputState::none;
}

// A camera at eye height looking along +z, the hub with its three groups and
// a placement manager stand-in.
class InputHubTest : public EngineTest {
  protected:
    // Camera and cubes share this height, so a ray straight along +z meets the middle of a cube's
    // near face.
    static constexpr float kEyeY = 1.6f;

    InputHubTest() {
        // Stays open until the constructor returns, so the hub's camera and all three groups are
        // assigned inside it.
        Engine::BuildScope build;
        GameObject& eye = make("Eye");
        eye.transform().setPosition({0, kEyeY, 0});
        camera = &eye.AddComponent<Camera>();
        placement = &make("Placement").AddComponent<PlacementStandIn>();
        input = &make("InputManager").AddComponent<InputManager>();
        input->sceneCamera = camera;
        input->productsButtons = &make("productsButtons");
        input->PlacementButtons = &make("PlacementButtons");
        input->interactButtons = &make("interactButtons");
    }

    // A one-unit cube whose near face is `nearZ` ahead of the camera.
    GameObject& Cube(const char* name, float nearZ) {
        GameObject& cube = make(name);
        // The position is the cube's centre, hence the half unit: a near face at 1.5 puts the
        // centre at 2.0 and the far face at 2.5.
        cube.transform().setPosition({0, kEyeY, nearZ + 0.5f});
        cube.AddComponent<BoxCollider>();
        return cube;
    }
    // Puts the collider and the look target on the same object. The default of 1.5 is well within
    // reach, so cases that are not about distance can leave it out.
    LookStandIn& Target(const char* name, StoreLookTarget::Kind kind, float nearZ = 1.5f) {
        auto& target = Cube(name, nearZ).AddComponent<LookStandIn>();
        target.kind = kind;
        return target;
    }

    // Returns all groups that are up instead of the first one, so that two at once can be noticed.
    // Each group's own switch is read.
    std::vector<Group> shownGroups() const {
        std::vector<Group> shown;
        if (input->productsButtons->activeSelf())
            shown.push_back(Group::Products);
        if (input->PlacementButtons->activeSelf())
            shown.push_back(Group::Placement);
        if (input->interactButtons->activeSelf())
            shown.push_back(Group::Interaction);
        return shown;
    }
    // Two groups at once fail the test here, but the check does not stop it: the first in the
    // order products, placement, interaction is still returned.
    Group shownGroup() const {
        const std::vector<Group> shown = shownGroups();
        EXPECT_LE(shown.size(), 1u) << "more than one button group is up";
        return shown.empty() ? Group::None : shown.front();
    }

    Camera* camera = nullptr;
    PlacementStandIn* placement = nullptr;
    InputManager* input = nullptr;
};

// ---- The button group chosen by what the view rests on -------------------

enum class Seen {
    Nothing,
    Wall,
    Furniture,
    Box,
    OpenSign,
    Counter,
    CounterTop,         // a part under the counter's object
    CounterFromBehind,  // the counter while the player stands behind it
    SignBehindTrigger,  // a trigger volume between the eye and the sign
    SignAsTrigger,      // the sign's only collider is a trigger
    BoxJustInReach,     // near face 5.3 ahead: 4.8 along the ray from its start
    BoxJustOutOfReach,  // near face 5.7 ahead: 5.2 along the ray
    FurnitureOnOwnLayer,
};

// One row of the table: what lies ahead, the two flags the hub reads, the group up beforehand and
// the group wanted one frame later.
struct LookCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    Seen seen;
    bool inhand;
    bool placing;
    Group before;
    Group expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonGroupChoice : public InputHubTest, public ::testing::WithParamInterface<LookCase> {
  protected:
    // Builds the scene for one case in front of the fixture's camera. Nothing leaves the view
    // empty, which is a different case from a wall: the wall is hit but has no look target.
    void Lay(Seen seen) {
        using Kind = StoreLookTarget::Kind;
        switch (seen) {
            case Seen::Nothing:
                break;
            case Seen::Wall:
                Cube("Wall", 1.5f);
                break;
            case Seen::Furniture:
                Target("Shelf", Kind::PlacedFurniture);
                break;
            case Seen::Box:
                Target("Box", Kind::DeliveryBox);
                break;
            case Seen::OpenSign:
                Target("OpenSign", Kind::OpenSign);
                break;
            case Seen::Counter:
                Target("Counter", Kind::CheckoutCounter);
                break;
            // The collider is on the child and the look target on its parent, so the case passes
            // only if the hub also looks above the object it hit.
            case Seen::CounterTop: {
                GameObject& counter = make("Counter");
                counter.AddComponent<LookStandIn>().kind = Kind::CheckoutCounter;
                GameObject& top = Cube("CounterTop", 1.5f);
                top.transform().SetParent(&counter.transform());
                break;
            }
            case Seen::CounterFromBehind:
                // Identical to the plain counter except for this flag, so the flag alone explains
                // why no group is expected here.
                Target("Counter", Kind::CheckoutCounter).counterMode = true;
                break;
            // The trigger fills 1.0 to 2.0 and the sign begins at 2.5, so the ray crosses the
            // whole trigger before it reaches the sign. The sign must still be seen.
            case Seen::SignBehindTrigger: {
                Target("OpenSign", Kind::OpenSign, 2.5f);
                Cube("DoorZone", 1.0f).GetComponent<BoxCollider>()->isTrigger = true;
                break;
            }
            // The reverse of the case above: with no solid collider on the sign, the view counts
            // as resting on nothing.
            case Seen::SignAsTrigger:
                Target("OpenSign", Kind::OpenSign)
                    .gameObject()
                    .GetComponent<BoxCollider>()
                    ->isTrigger = true;
                break;
            case Seen::BoxJustInReach:
                // With the next case this brackets the reach: 4.8 along the ray must hit and 5.2
                // must miss. Both figures are 0.5 less than the near face's distance because the
                // ray starts that far ahead of the camera.
                Target("Box", Kind::DeliveryBox, 5.3f);
                break;
            case Seen::BoxJustOutOfReach:
                Target("Box", Kind::DeliveryBox, 5.7f);
                break;
            case Seen::FurnitureOnOwnLayer:
                // Moves the shelf off the default layer; the look ray must find it all the same.
                Target("Shelf", Kind::PlacedFurniture).gameObject().setLayer(23);
                break;
        }
    }
};

TEST_P(ButtonGroupChoice, shows_at_most_one_group_for_what_the_view_rests_on) {
    const LookCase& c = GetParam();
    // The hub gets one frame with an empty view before anything is laid, so its start-up cannot
    // disturb the state set below.
    runFrames(1);
    Lay(c.seen);
    input->inhand = c.inhand;
    placement->placing = c.placing;
    // Forces the starting group. In all rows but the two that keep a group it differs from the
    // expected one, so a hub that did nothing would fail.
    input->UpdateInputState(StateOf(c.before));

    runFrames(1);

    // The count is checked apart from the group because shownGroup names only one of them when two
    // are up.
    EXPECT_EQ(shownGroups().size(), c.expected == Group::None ? 0u : 1u);
    EXPECT_EQ(shownGroup(), c.expected)
        << "shows " << GroupName(shownGroup()) << ", not " << GroupName(c.expected);
}

// Short names that keep each row of the table readable.
constexpr Group kNone = Group::None, kProducts = Group::Products, kPlacing = Group::Placement,
                kUse = Group::Interaction;

// Columns are name, view, carrying, placing, group before and group expected. Placing outranks
// carrying: a box seen with both flags set goes from products to placement. An empty view takes
// the group down, even while placing, except when only carrying, where the group already up stays.
// A wall chooses a group only while carrying or placing.
INSTANTIATE_TEST_SUITE_P(
    WhatTheViewRestsOn, ButtonGroupChoice,
    ::testing::Values(
        LookCase{"nothing", Seen::Nothing, false, false, kUse, kNone},
        LookCase{"a_plain_wall", Seen::Wall, false, false, kUse, kNone},
        LookCase{"placed_furniture", Seen::Furniture, false, false, kNone, kUse},
        LookCase{"a_delivery_box", Seen::Box, false, false, kNone, kUse},
        LookCase{"the_open_sign", Seen::OpenSign, false, false, kNone, kUse},
        LookCase{"the_counter", Seen::Counter, false, false, kNone, kUse},
        LookCase{"a_part_of_the_counter", Seen::CounterTop, false, false, kNone, kUse},
        LookCase{"the_counter_from_behind_it", Seen::CounterFromBehind, false, false, kUse, kNone},
        LookCase{"the_sign_through_a_trigger_volume", Seen::SignBehindTrigger, false, false, kNone,
                 kUse},
        LookCase{"a_sign_that_is_only_a_trigger", Seen::SignAsTrigger, false, false, kUse, kNone},
        LookCase{"a_box_just_in_reach", Seen::BoxJustInReach, false, false, kNone, kUse},
        LookCase{"a_box_just_out_of_reach", Seen::BoxJustOutOfReach, false, false, kUse, kNone},
        LookCase{"furniture_on_any_layer", Seen::FurnitureOnOwnLayer, false, false, kNone, kUse},
        // Carrying a box.
        LookCase{"another_box_while_carrying", Seen::Box, true, false, kNone, kProducts},
        LookCase{"furniture_while_carrying", Seen::Furniture, true, false, kNone, kProducts},
        LookCase{"the_counter_while_carrying", Seen::Counter, true, false, kNone, kProducts},
        LookCase{"a_wall_while_carrying", Seen::Wall, true, false, kNone, kProducts},
        LookCase{"nothing_while_carrying_keeps_products", Seen::Nothing, true, false, kProducts,
                 kProducts},
        LookCase{"nothing_while_carrying_keeps_use", Seen::Nothing, true, false, kUse, kUse},
        // Placing a piece of furniture.
        LookCase{"a_wall_while_placing", Seen::Wall, false, true, kNone, kPlacing},
        LookCase{"a_box_while_placing", Seen::Box, false, true, kUse, kPlacing},
        LookCase{"a_box_while_placing_and_carrying", Seen::Box, true, true, kProducts, kPlacing},
        LookCase{"nothing_while_placing", Seen::Nothing, false, true, kPlacing, kNone}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// The box stays where it was, so only the loss of the camera can explain the group going down. The
// hub must cope with its sceneCamera having been destroyed.
TEST_F(InputHubTest, a_camera_that_is_gone_counts_as_looking_at_nothing) {
    Target("Box", StoreLookTarget::Kind::DeliveryBox);
    runFrames(1);
    ASSERT_EQ(shownGroup(), Group::Interaction);
    Destroy(camera->gameObject());
    runFrames(2);
    EXPECT_EQ(shownGroup(), Group::None);
}

// Runs one hub through three states without forcing any, so each choice has to replace the one
// before it.
TEST_F(InputHubTest, should_follow_the_view_from_frame_to_frame) {
    LookStandIn& box = Target("Box", StoreLookTarget::Kind::DeliveryBox);
    runFrames(1);
    EXPECT_EQ(shownGroup(), Group::Interaction);

    input->inhand = true;  // picked up
    runFrames(1);
    EXPECT_EQ(shownGroup(), Group::Products);

    // Twenty units is far beyond the ray's reach. The hand must be emptied too, since an empty
    // view while carrying would leave the products group up.
    box.transform().setPosition({0, kEyeY, 20});  // carried out of the way, hand empty again
    input->inhand = false;
    runFrames(1);
    EXPECT_EQ(shownGroup(), Group::None);
}

TEST_F(InputHubTest, a_group_that_stays_up_is_never_switched_off_in_between) {
    // A finger resting on a hold button would be dropped each time.
    auto& products = input->productsButtons->AddComponent<DisableCounter>();
    Target("Box", StoreLookTarget::Kind::DeliveryBox);
    input->inhand = true;
    runFrames(1);
    ASSERT_EQ(shownGroup(), Group::Products);
    // The choice is the same in each of these frames, so the hub has no reason to touch the group.
    // The counter has been there since before the first frame, so that one is covered as well.
    runFrames(10);
    EXPECT_EQ(shownGroup(), Group::Products);
    EXPECT_EQ(products.disabled, 0);
}

// ---- Key events -----------------------------------------------------------

struct KeyCase {
    // Ends up in the test's name, as in LookCase.
    const char* name;
    KeyCode key;
    std::vector<int> counts;  // place, rotate right, rotate left, exit
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyEvents : public InputHubTest, public ::testing::WithParamInterface<KeyCase> {
  protected:
    // The base fixture's constructor has finished by now, so the hub exists and its events can be
    // joined.
    KeyEvents() {
        counter = &make("Placer").AddComponent<EventCounter>();
        counter->JoinAll(*input);
    }
    EventCounter* counter = nullptr;
};

// The extra frames after the press give a repeated raise time to show itself.
TEST_P(KeyEvents, a_press_raises_its_event_once) {
    runFrames(1);
    pressKey(GetParam().key);
    runFrames(3);
    EXPECT_EQ(counter->counts(), GetParam().counts);
}

// The key stays down for ten frames, so an event raised for as long as the key is held would count
// about ten instead of one. Letting go must not add another.
TEST_P(KeyEvents, a_key_held_down_raises_its_event_once) {
    runFrames(1);
    engine().input().InjectKeyDown(GetParam().key);
    runFrames(10);
    engine().input().InjectKeyUp(GetParam().key);
    runFrames(2);
    EXPECT_EQ(counter->counts(), GetParam().counts);
}

// Each of the first four keys raises one event and leaves the other three at zero. E and Z belong
// to on-screen buttons but raise none of these events.
INSTANTIATE_TEST_SUITE_P(EachKey, KeyEvents,
                         ::testing::Values(KeyCase{"P_places", KeyCode::P, {1, 0, 0, 0}},
                                           KeyCase{"R_turns_right", KeyCode::R, {0, 1, 0, 0}},
                                           KeyCase{"L_turns_left", KeyCode::L, {0, 0, 1, 0}},
                                           KeyCase{"Escape_exits", KeyCode::Escape, {0, 0, 0, 1}},
                                           KeyCase{"E_raises_none", KeyCode::E, {0, 0, 0, 0}},
                                           KeyCase{"Z_raises_none", KeyCode::Z, {0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

// All four presses go in before the next frame, so the check for one key must not shut out the
// others.
TEST_F(InputHubTest, keys_pressed_together_raise_each_event_once) {
    auto& counter = make("Placer").AddComponent<EventCounter>();
    counter.JoinAll(*input);
    runFrames(1);
    for (KeyCode key : {KeyCode::P, KeyCode::R, KeyCode::L, KeyCode::Escape})
        pressKey(key);
    runFrames(3);
    EXPECT_EQ(counter.counts(), (std::vector<int>{1, 1, 1, 1}));
}

// Raising an event with an empty list must be harmless, and must not add anything to the list.
TEST_F(InputHubTest, pressing_place_with_nobody_listening_does_nothing) {
    runFrames(1);
    pressKey(KeyCode::P);
    runFrames(2);
    EXPECT_EQ(input->Place.listenerCount(), 0);
}

// ---- Joining and leaving an event ----------------------------------------

TEST_F(InputHubTest, a_handler_leaves_once_per_join_and_never_joined_ones_leave_nothing) {
    auto& counter = make("Placer").AddComponent<EventCounter>();
    auto& other = make("Other").AddComponent<EventCounter>();
    ActionEvent& place = input->Place;
    // A removal that finds nothing must not be held against later joins: the two that follow still
    // count as two.
    place.RemoveListener(counter, &EventCounter::OnPlace);  // never joined
    place.AddListener(counter, &EventCounter::OnPlace);
    // The same handler joined twice is listed twice, so one raise calls it twice.
    place.AddListener(counter, &EventCounter::OnPlace);
    place.AddListener(other, &EventCounter::OnPlace);
    // A removal has to match both the object and the operation. Neither this nor the next one
    // does, so three entries remain and the raise gives 2 and 1.
    place.RemoveListener(counter, &EventCounter::OnRight);  // joined with another operation
    place.RemoveListener(other, &EventCounter::OnLeft);
    place.Invoke();
    EXPECT_EQ(counter.place, 2);
    EXPECT_EQ(other.place, 1);

    // Takes away one of the two equal joins. The next raise brings counter to 3 and other to 2.
    place.RemoveListener(counter, &EventCounter::OnPlace);
    place.Invoke();
    EXPECT_EQ(counter.place, 3) << "one join is left";
    place.RemoveListener(counter, &EventCounter::OnPlace);
    // The first of this pair removes the last join and this one finds nothing. The final raise
    // reaches only other, which goes from 2 to 3.
    place.RemoveListener(counter, &EventCounter::OnPlace);
    place.Invoke();
    EXPECT_EQ(counter.place, 3);
    EXPECT_EQ(other.place, 3);
    EXPECT_EQ(place.listenerCount(), 1);
}

// Both handlers leave during the first raise. The first one's removal must not make the loop skip
// the second, and the second press must then find the list empty.
TEST_F(InputHubTest, a_handler_that_leaves_while_the_event_runs_is_not_called_again) {
    auto& first = make("First").AddComponent<OneShotPlacer>();
    auto& second = make("Second").AddComponent<OneShotPlacer>();
    input->Place.AddListener(first, &OneShotPlacer::OnPlace);
    input->Place.AddListener(second, &OneShotPlacer::OnPlace);
    runFrames(1);

    pressKey(KeyCode::P);
    runFrames(2);
    EXPECT_EQ(first.placed, 1);
    EXPECT_EQ(second.placed, 1) << "the raise runs the handlers present when it began";
    pressKey(KeyCode::P);
    runFrames(2);
    EXPECT_EQ(first.placed, 1);
    EXPECT_EQ(second.placed, 1);
    EXPECT_EQ(input->Place.listenerCount(), 0);
}

TEST_F(InputHubTest, a_destroyed_handler_drops_out_of_the_event) {
    auto& counter = make("Placer").AddComponent<EventCounter>();
    counter.JoinAll(*input);
    runFrames(1);
    Destroy(counter.gameObject());
    // Gives the destruction a frame to complete. The count is checked before the key is pressed,
    // so the entry must be gone without a raise having to clear it out.
    runFrames(1);
    EXPECT_EQ(input->Place.listenerCount(), 0);
    pressKey(KeyCode::P);
    runFrames(2);  // would call into a freed behaviour if it were still listed
    EXPECT_EQ(input->Place.listenerCount(), 0);
}

TEST_F(InputHubTest, registers_the_hub_that_started_last) {
    runFrames(1);
    EXPECT_EQ(InputManager::instance.get(), input);
    // No frame runs between adding this hub and the check, so it takes over the instance while it
    // is being added. The first hub still exists but is no longer the one registered.
    auto& second = make("SecondHub").AddComponent<InputManager>();
    EXPECT_EQ(InputManager::instance.get(), &second);
    EXPECT_FALSE(second.inhand) << "no box is carried at start";
}

// ---- The hub as the station builds it ------------------------------------

class StationInputTest : public EngineTest {
  protected:
    StationInputTest() {
        Engine::BuildScope build;
        station::DefineStationLayers();
        // A floor to stand on and a wall ahead of the player's eyes.
        GameObject& floor = make("Floor");
        // One unit thick and centred at -0.5, so its top is at height 0; the player starts just
        // above it at 0.02.
        floor.transform().setPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {20, 1, 20};
        GameObject& wall = make("Wall");
        // Half a unit deep, so its near face is at 2.25, within the look ray's reach. Tests that
        // set placing need it, because an empty view would bring up no group.
        wall.transform().setPosition({0, 1.6f, 2.5f});
        wall.AddComponent<BoxCollider>().size = {10, 4, 0.5f};
        placement = &make("Placement").AddComponent<PlacementStandIn>();
        parts.player = station::BuildPlayer();
        parts.player->transform().setPosition({0, 0.02f, 0});
        // Turns the player to face +z, towards the wall.
        parts.player->transform().setLocalEulerAngles({0, 0, 0});
        station::BuildStoreInput(parts);
    }

    // Dereferences the registered instance without a check, so a hub must have registered itself
    // before a test calls this.
    InputManager& hub() { return *InputManager::instance; }
    // Searches the whole active scene and returns the first match. The groups are found here even
    // while they are switched off.
    GameObject& Named(const char* name) {
        for (GameObject* object : engine().scenes().activeScene().allObjects()) {
            if (object->name() == name)
                return *object;
        }
        ADD_FAILURE() << "no object named " << name;
        // A reference has no empty value to return, so a wrong name ends the whole test run after
        // the failure is recorded.
        std::abort();
    }
    // The object must have a RectTransform; the result is dereferenced unchecked.
    Rect ScreenRectOf(const char* name) {
        return Named(name).GetComponent<RectTransform>()->screenRect();
    }

    station::StationParts parts;
    PlacementStandIn* placement = nullptr;
};

TEST_F(StationInputTest, looks_through_the_players_camera_with_the_stores_layers) {
    runFrames(1);
    Camera* eye = Named("PlayerCamera").GetComponent<Camera>();
    EXPECT_EQ(hub().sceneCamera.get(), eye);
    // The hub holds layer masks, not layer numbers, so each expected value is a single bit shifted
    // by the layer's number.
    EXPECT_EQ(hub().interactable, 1 << station::kInteractableLayer);
    EXPECT_EQ(hub().ground, 1 << station::kGroundLayer);
    EXPECT_EQ(hub().placementLayermask, 1 << 0) << "placed furniture stands on the default layer";
    // The player faces a plain wall with nothing in hand and nothing being placed, so all three
    // groups must be down after one frame.
    EXPECT_FALSE(Named("productsButtons").activeSelf());
    EXPECT_FALSE(Named("PlacementButtons").activeSelf());
    EXPECT_FALSE(Named("interactButtons").activeSelf());
}

// The two lists run in parallel: buttons[i] must carry keys[i], so they need the same length.
struct ButtonCase {
    const char* group;
    std::vector<const char*> buttons;
    std::vector<KeyCode> keys;
};

// Works on the built layout alone. No frame runs, so the hub cannot change the groups while the
// test switches them by hand.
TEST_F(StationInputTest, every_group_holds_key_buttons_on_screen_clear_of_each_other) {
    const ButtonCase groups[] = {
        {"productsButtons", {"ShelveBtn", "ThrowBtn"}, {KeyCode::C, KeyCode::Z}},
        {"PlacementButtons",
         {"PlaceBtn", "RotateRightBtn", "RotateLeftBtn"},
         {KeyCode::P, KeyCode::R, KeyCode::L}},
        {"interactButtons", {"InteractBtn"}, {KeyCode::E}},
    };
    const Rect screen{0, 0, 1280, 720};
    for (const ButtonCase& group : groups) {
        Named(group.group).SetActive(true);
        // Starts empty for each group, since only buttons of the same group are up together and
        // need to keep clear of each other.
        std::vector<Rect> placed;
        for (size_t i = 0; i < group.buttons.size(); ++i) {
            GameObject& button = Named(group.buttons[i]);
            EXPECT_EQ(button.transform().parent(), &Named(group.group).transform());
            KeyButton* key = button.GetComponent<KeyButton>();
            // Stops the test here, because the next line reads through the pointer.
            ASSERT_NE(key, nullptr) << group.buttons[i];
            EXPECT_EQ(key->key, group.keys[i]) << group.buttons[i];
            const Rect at = ScreenRectOf(group.buttons[i]);
            // The rectangles are upright, so having both opposite corners on the screen puts the
            // whole button on it.
            EXPECT_TRUE(screen.Contains(at.min()) && screen.Contains(at.max()))
                << group.buttons[i] << " is off the screen";
            for (const Rect& other : placed) {
                // Two upright rectangles are apart when one ends before the other begins on either
                // axis. Touching edges pass: one from x 0 to 100 and one from 100 to 200 do not
                // overlap.
                const bool apart = at.max().x <= other.min().x || other.max().x <= at.min().x ||
                                   at.max().y <= other.min().y || other.max().y <= at.min().y;
                EXPECT_TRUE(apart) << group.buttons[i] << " overlaps another button";
            }
            placed.push_back(at);
        }
        // Put back down so that the next group is measured alone.
        Named(group.group).SetActive(false);
    }
}

// Follows the whole path: a tap at the button's centre, the button's key, the hub, and then the
// event's handler.
TEST_F(StationInputTest, the_place_button_raises_the_place_event_once) {
    auto& counter = make("Placer").AddComponent<EventCounter>();
    runFrames(1);
    counter.JoinAll(hub());
    // With the wall in view, this flag makes the hub put up the placement group on the next frame.
    // The buttons have to be up before they are tapped.
    placement->placing = true;
    runFrames(1);
    ASSERT_TRUE(Named("PlacementButtons").activeSelf());

    TapAt(engine().input(), ScreenRectOf("PlaceBtn").center());
    runFrames(4);
    EXPECT_EQ(counter.counts(), (std::vector<int>{1, 0, 0, 0}));
    TapAt(engine().input(), ScreenRectOf("RotateLeftBtn").center());
    runFrames(4);
    // The counts carry over from the first tap, so place stays at 1 while left goes from 0 to 1.
    EXPECT_EQ(counter.counts(), (std::vector<int>{1, 0, 1, 0}));
}

// The pointer only moves and nothing is pressed. The placement group is brought up first so that
// there is a button to be over.
TEST_F(StationInputTest, knows_when_the_pointer_is_over_a_button) {
    placement->placing = true;
    runFrames(1);
    engine().input().InjectPointer(ScreenRectOf("PlaceBtn").center());
    runFrames(1);
    EXPECT_TRUE(hub().IsPointerOverUI());
    // The middle of a 1280 by 720 screen, which no placement button covers.
    engine().input().InjectPointer({640, 360});
    runFrames(1);
    EXPECT_FALSE(hub().IsPointerOverUI());
}

}  // namespace
}  // namespace rs::testing
