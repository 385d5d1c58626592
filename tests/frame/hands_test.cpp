// The player's hands on the forecourt: a camera at the origin, tagged boxes
// around it at known places, the real action buttons on a canvas, and the
// managers the hands call, idle on an inactive object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "forecourt/BarCodeScannerManager_Gas.h"
#include "forecourt/BasketManager_Gas.h"
#include "forecourt/CustomerHandler_Gas.h"
#include "forecourt/GasStationManager_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/pref_keys.h"
#include "frame/scene_objects.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/station/action_buttons.h"
#include "scenes/station/layers.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// ShownButtons lists in this order, so an expected list of several buttons must keep to it as
// well.
constexpr const char* kActionButtons[] = {
    "ComputerBtn",    "TrashPickBtn",  "CustomerIntercationBtn",
    "BarcodeScanBtn", "PertolPipeBtn", "PetrolFillBtn",
    "GasTankTap",     "PoleBtn",       "WaterGunBtn",
    "VendingBtn",     "TrashBagBtn"};

// Where things stand around the player, who looks from the origin.
constexpr Vec3 kPipeAt{0, 0, 2};
// All the places looked at lie within the look's reach of 10. The corner ones are about 7.1 away,
// and the computer behind the counter about 8.5.
constexpr Vec3 kTankAt{5, 0, 0};
constexpr Vec3 kPoleAt{-5, 0, 0};
constexpr Vec3 kLitterAt{0, 0, -5};
constexpr Vec3 kWaterTankAt{5, 0, 5};
constexpr Vec3 kCustomerAt{-5, 0, 5};
constexpr Vec3 kBinAt{5, 0, -5};
constexpr Vec3 kBagHeldAt{-5, 0, -5};
constexpr Vec3 kShopItemAt{-5, 0, 2};
constexpr Vec3 kNothingAt{0, 5, 0};  // straight up: open sky
// The area around this point runs from -4.5 to -1.5 in x and from -7.5 to -4.5 in z, so a player
// at the origin is outside it.
constexpr Vec3 kCounterAt{-3, 0, -6};

// A test turns the camera with LookAt or moves the body with StandAt, presses a button, lets time
// run for the moves, and reads the prefs and the managers' fields.
class HandsTest : public EngineTest {
  protected:
    HandsTest() {
        // The layers come first, because the mask below looks one up by its name.
        station::DefineStationLayers();
        Prefs::SetInt(Keys::Petrol, 100);
        // Lives to the end of the constructor, so the whole scene is made within it.
        Engine::BuildScope build;

        GameObject& frame = make("Frame");
        // Switched off before the managers are added, so they never come to life and only hold the
        // fields the hands use.
        frame.SetActive(false);
        game = &frame.AddComponent<GamePlayHandler_Gas>();
        hud = &frame.AddComponent<UIHANDLER_Gas>();
        pump = &frame.AddComponent<GasStationManager_Gas>();
        // Idle managers do not announce themselves, so their instances are set by hand for the
        // hands to find.
        GamePlayHandler_Gas::instance = game;
        UIHANDLER_Gas::instance = hud;
        GasStationManager_Gas::instance = pump;
        basket = &make("Basket").AddComponent<BasketManager_Gas>();
        scanner = &make("Scanner").AddComponent<BarCodeScannerManager_Gas>();
        path = &make("Path").AddComponent<PathHandler_Gas>();

        GameObject& canvas = CreateUiObject("Hud");
        canvas.AddComponent<Canvas>();
        canvas.GetComponent<RectTransform>()->Fill();
        game->TaskText = &CreateUiObject("TaskText", &canvas.transform()).AddComponent<Text>();
        game->BasketButton = &CreateUiObject("BasketButton", &canvas.transform());
        game->BarCodeScannerBtn = &CreateUiObject("BarCodeScannerBtn", &canvas.transform());

        player = &make("Player");
        // The counter area notices the player by this body; the camera alone has no collider.
        auto& body = player->AddComponent<CapsuleCollider>();
        body.height = 1.8f;
        // A child of the player, so the look moves along when a test stands the player elsewhere.
        eye = &make("PlayerCamera", &player->transform());
        eye->setTag("MainCamera");
        eye->AddComponent<Camera>();
        hands = &player->AddComponent<PlayerRaycastManager_Gas>();
        // Names the layer that Interactable() puts its boxes on. A box on another layer would not
        // be one the look is meant to meet.
        hands->Intractable = LayerMask::GetMask({"Interactable"});
        hands->raycastlength = 10;
        // Fills in the hands' buttons and crosshair, so it needs both the canvas and the hands
        // made above.
        station::BuildActionButtons(canvas.transform(), *hands);

        // These two set fields of the hands as well, so they too must come after the hands are
        // made.
        BuildPump();
        BuildLitterRun();
        tank = &Interactable("CarTanki", kTankAt);
        Interactable("Pole", kPoleAt);
        Interactable("WaterTank", kWaterTankAt);
        Interactable("ShopItem", kShopItemAt);
        customer = &Interactable("Customer", kCustomerAt).AddComponent<CustomerHandler_Gas>();
        customer->TimeToWait = 30;
        customer->FirstPosOccur = true;
        // Two units behind the counter's centre, at z -8, and so just outside the area, whose edge
        // is at -7.5. The player has to stand inside and look out at it.
        computer = &Interactable("Computer", kCounterAt + Vec3(0, 0, -2));
        GameObject& area = make("CounterArea");
        area.setTag("Counter");
        area.transform().setPosition(kCounterAt);
        auto& zone = area.AddComponent<BoxCollider>();
        // A trigger reports who comes and goes without blocking the way, so the player can stand
        // in the middle of it.
        zone.isTrigger = true;
        zone.size = {3, 3, 3};
    }

    // The tag tells what the thing is, the layer and the box let the look ray meet it. The
    // position is set after the parent, so `at` is a place in the world even for a child.
    GameObject& Interactable(const std::string& tag, Vec3 at, Transform* parent = nullptr) {
        GameObject& object = make(tag, parent);
        object.setTag(tag);
        object.setLayer(station::kInteractableLayer);
        object.transform().setPosition(at);
        object.AddComponent<BoxCollider>();
        return object;
    }

    // The pump's holster in front of the player, and the holder in the hand.
    void BuildPump() {
        GameObject& holder = make("PumpParent");
        holder.transform().setPosition(kPipeAt);
        // The resting place sits at the holder's own origin, where the pipe also starts.
        GameObject& rest = make("PumpPos", &holder.transform());
        pipe = &Interactable("PetrolPipe", kPipeAt, &holder.transform());
        // Small and low in the hand, out of the look ray's way.
        pipe->GetComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        // The hand hangs on the camera, so a carried pipe follows the look.
        GameObject& hand = make("PumpPlayerParent", &eye->transform());
        hand.transform().setLocalPosition({0.5f, -0.5f, 0.5f});
        GameObject& held = make("PumpPlayerPos", &hand.transform());
        hands->PetrolPipe = pipe;
        hands->PumpParent = &holder;
        hands->PumpPos = &rest.transform();
        hands->PumpPlayerParent = &hand;
        hands->PumpPlayerPos = &held.transform();
    }

    // The litter's way into the basket, the bag's spots and the bin.
    void BuildLitterRun() {
        // The piece's path: a point one unit behind the player at height 1, then one straight
        // above the origin.
        for (Vec3 at : {Vec3(0, 1, -1), Vec3(0, 1, 0)}) {
            GameObject& point = make("trashPos");
            point.transform().setPosition(at);
            hands->trashPos.push_back(&point.transform());
        }
        GameObject& bagSpot = make("TrashBagSpawnPos");
        bagSpot.transform().setPosition(kBagHeldAt);
        hands->TrashBagSpawnPos = &bagSpot.transform();
        GameObject& bin = Interactable("TrashBox", kBinAt);
        GameObject& landing = make("TrashThrowSpawnPos", &bin.transform());
        landing.transform().setLocalPosition({0, 1.5f, 0});  // over the bin's solid box
        hands->TrashThrowSpawnPos = &landing.transform();
        hands->TrashBoxContanair = &bin;
        // Each call makes a new bag, and both the hands and the tests use it. It captures the
        // fixture, so it must not be called after the fixture is gone.
        hands->TrashBagTemplate = [this]() -> GameObject& {
            GameObject& bag = Interactable("TrashBag", {0, 0, 0});
            // Without gravity the bag stays where it is put, so its place can be compared exactly.
            bag.AddComponent<Rigidbody>().useGravity = false;
            // The bag's first child. It must be hidden once the bag is carried, and the test finds
            // it as GetChild(0).
            make("TrashBagMarker", &bag.transform());
            return bag;
        };
    }

    // Each call lays a new piece on the same spot. Picked pieces are destroyed, so a test lays one
    // for each pick.
    GameObject& Litter() { return Interactable("Trash", kLitterAt); }

    // Turns the camera to a point and lets the look ray see it.
    void LookAt(Vec3 target) {
        // For a look straight up the usual up vector would run along the view and leave the turn
        // undefined, so z serves as up instead. The other places are at height 0 and keep y.
        eye->transform().LookAt(target, std::abs(target.y) > 1 ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
        runFrames(1);
    }

    // A button by its name, shown or hidden.
    GameObject& Widget(const std::string& name) {
        // The argument brings in inactive buttons too. Without it a hidden button would be
        // reported as missing.
        for (Button* button : FindObjectsOfType<Button>(true))
            if (button->gameObject().name() == name)
                return button->gameObject();
        ADD_FAILURE() << "no button " << name;
        // The test has already failed by now; the camera is returned only because a reference has
        // to name something.
        return *eye;
    }

    // Reads the button's own switch, not that of its parents.
    bool Shown(const std::string& button) { return Widget(button).activeSelf(); }

    std::vector<std::string> ShownButtons() {
        std::vector<std::string> shown;
        for (const char* name : kActionButtons)
            if (Shown(name))
                shown.push_back(name);
        return shown;
    }

    // Fires the button's event directly, so it reaches the hands even while the button is hidden.
    void Press(const std::string& button) {
        Widget(button).GetComponent<Button>()->onClick.Invoke();
    }

    void StandAt(Vec3 at) {
        player->transform().setPosition(at);
        runFor(0.1);  // a few physics steps: the volumes see the body come and stay
    }

    std::string TaskText() const { return game->TaskText->text(); }
    Color CrossHairColor() const { return hands->CrossHair->color; }
    Vec2 CrossHairSize() const { return hands->CrossHair->rectTransform()->sizeDelta(); }

    GamePlayHandler_Gas* game = nullptr;
    UIHANDLER_Gas* hud = nullptr;
    GasStationManager_Gas* pump = nullptr;
    BasketManager_Gas* basket = nullptr;
    BarCodeScannerManager_Gas* scanner = nullptr;
    PathHandler_Gas* path = nullptr;
    GameObject* player = nullptr;
    GameObject* eye = nullptr;
    PlayerRaycastManager_Gas* hands = nullptr;
    GameObject* pipe = nullptr;
    GameObject* tank = nullptr;
    GameObject* computer = nullptr;
    CustomerHandler_Gas* customer = nullptr;
};

// StockWatchAdBtn is not in the list of action buttons, so it is checked on its own.
TEST_F(HandsTest, builds_every_action_button_hidden_and_a_small_red_crosshair) {
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_FALSE(Widget("StockWatchAdBtn").activeInHierarchy());
    EXPECT_EQ(hands->CrossHair->gameObject().name(), "CrossHair");
    EXPECT_EQ(CrossHairColor(), Color::Red());
    EXPECT_EQ(CrossHairSize(), Vec2(15, 15));
}

// Green marks something the hands can deal with now or after fetching a tool, and red the rest.
// The exception is an item under the scanner, where the crosshair turns red and grows to 100 by
// 100.
TEST_F(HandsTest, the_look_ray_offers_the_button_of_what_it_rests_on) {
    struct Case {
        const char* what;
        Vec3 at;
        std::vector<std::string> shown;
        Color crossHair;
        const char* taskText;
        // The defaults are an empty hand and the small crosshair, so only the scanner's row spells
        // them out.
        bool scannerInHand = false;
        Vec2 crossHairSize{15, 15};
    };
    const Case cases[] = {
        {"the pipe", kPipeAt, {"PertolPipeBtn"}, Color::Green(), ""},
        {"a car's tank without the pipe", kTankAt, {}, Color::Green(), "Pick Up Gas Pipe"},
        {"the station switch", kPoleAt, {"PoleBtn"}, Color::Green(), ""},
        {"litter", kLitterAt, {"TrashPickBtn"}, Color::Green(), ""},
        {"a customer from outside the counter", kCustomerAt, {}, Color::Red(), ""},
        {"the computer from outside the counter",
         computer->transform().position(),
         {},
         Color::Red(),
         ""},
        {"a shop item without the scanner",
         kShopItemAt,
         {},
         Color::Green(),
         "Trun On BarCode Scanner"},
        {"a shop item with the scanner",
         kShopItemAt,
         {"BarcodeScanBtn"},
         Color::Red(),
         "Scan The Items",
         true,
         {100, 100}},
        {"nothing", kNothingAt, {}, Color::Red(), ""},
    };
    Litter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scanner->barcodepick = c.scannerInHand;
        // The look rests on nothing before each row, so every target is a new one and its prompt
        // is written afresh. The line is cleared after that, so an old prompt cannot pass for the
        // new one.
        LookAt(kNothingAt);
        game->TaskText->setText("");
        LookAt(c.at);
        EXPECT_EQ(ShownButtons(), c.shown);
        EXPECT_EQ(CrossHairColor(), c.crossHair);
        EXPECT_EQ(CrossHairSize(), c.crossHairSize);
        EXPECT_EQ(TaskText(), c.taskText);
    }
}

// Over an item the scanner shows a viewfinder, not a solid square that hides
// the item: its corners and scan line are drawn, the rest lets the item show.
TEST_F(HandsTest, aiming_the_scanner_at_an_item_shows_the_scan_picture_until_looking_away) {
    // Set before the look turns: without the scanner in hand the item gets only the reminder to
    // switch it on.
    scanner->barcodepick = true;
    LookAt(kShopItemAt);
    const TexturePtr picture = hands->CrossHair->sprite;
    ASSERT_TRUE(picture);
    const int w = picture->width, h = picture->height;
    // One pixel in from the edge, in two opposite corners, so a frame drawn on one side only would
    // fail.
    EXPECT_EQ(picture->GetPixel(1, 1).a, 1) << "a corner of the frame";
    EXPECT_EQ(picture->GetPixel(w - 2, h - 2).a, 1) << "the opposite corner";
    EXPECT_EQ(picture->GetPixel(w / 2, h / 2).a, 1) << "the scan line";
    EXPECT_EQ(picture->GetPixel(w / 2, h / 4).a, 0) << "inside the frame, off the line";
    EXPECT_EQ(picture->GetPixel(w / 2, 1).a, 0) << "the middle of a side, between corners";

    LookAt(kNothingAt);
    // Looking away must take the picture off as well as shrink the crosshair, or a small
    // viewfinder would stay behind.
    EXPECT_FALSE(hands->CrossHair->sprite);
    EXPECT_EQ(CrossHairSize(), Vec2(15, 15));
}

// A button left up for the last object would stand beside the right one (and E
// would press it), so each look shows only the buttons of what it rests on.
TEST_F(HandsTest, only_the_buttons_of_the_object_looked_at_show_and_none_on_nothing) {
    Litter();
    // The look goes straight from one object to the next, with no empty sky between, so each
    // change must itself take the old button down.
    LookAt(kPipeAt);
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"PertolPipeBtn"}));
    LookAt(kPoleAt);
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"PoleBtn"}));
    LookAt(kLitterAt);
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"TrashPickBtn"}));
    LookAt(kNothingAt);
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_EQ(CrossHairColor(), Color::Red());
}

TEST_F(HandsTest, with_the_pipe_in_hand_the_tank_offers_filling) {
    LookAt(kPipeAt);
    Press("PertolPipeBtn");
    // The pipe glides into the hand. Its place is compared only once 0.7 seconds have passed and
    // the move is over.
    runFor(0.7);
    ASSERT_TRUE(hands->petrolpipepick);
    EXPECT_EQ(pipe->transform().parent(), &hands->PumpPlayerParent->transform());
    // It must lie in the hand's spot, and not merely hang on the right parent.
    EXPECT_LT(glm::distance(pipe->transform().position(), hands->PumpPlayerPos->position()), 1e-3f);

    LookAt(kTankAt);
    EXPECT_EQ(TaskText(), "Fill The Gas");
    EXPECT_TRUE(Shown("PetrolFillBtn"));
    Press("PetrolFillBtn");
    EXPECT_FALSE(pump->petrolfillingstart) << "no car waits in the bay: there is nothing to fill";
}

// The look writes its prompt when what it rests on changes, so a message
// written meanwhile (a short tank) stays readable, and takes the prompt down
// when it moves away.
TEST_F(HandsTest, the_tank_prompt_is_written_once_and_leaves_with_the_look) {
    LookAt(kPipeAt);
    Press("PertolPipeBtn");
    runFor(0.7);
    LookAt(kTankAt);
    ASSERT_EQ(TaskText(), "Fill The Gas");
    SetTaskLine("Not Enough Gas.Order Gas From Computer");
    // Five more frames on the same tank: a prompt written every frame would wipe the message out.
    runFrames(5);
    EXPECT_EQ(TaskText(), "Not Enough Gas.Order Gas From Computer");
    // The look clears the line only while the line still holds its own prompt, so text written by
    // others stays.
    LookAt(kNothingAt);
    EXPECT_EQ(TaskText(), "Not Enough Gas.Order Gas From Computer") << "not the look's own text";

    LookAt(kTankAt);
    ASSERT_EQ(TaskText(), "Fill The Gas");
    LookAt(kNothingAt);
    EXPECT_EQ(TaskText(), "") << "the prompt leaves with the look";
}

TEST_F(HandsTest, the_pipe_goes_back_on_the_pump_beyond_three_units) {
    struct Case {
        float distance;
        bool stillInHand;
    };
    // 2.9 and 3.1 stand just inside and just outside the limit of three units.
    for (const Case c : {Case{2.9f, true}, Case{3.1f, false}}) {
        SCOPED_TRACE(c.distance);
        StandAt({0, 0, 0});
        // The first pass ends with the pipe still in hand, so only the first one picks it up; a
        // second call might put it back.
        if (!hands->petrolpipepick)
            hands->PetrolPipepickup();
        runFor(0.7);
        // Steps sideways from the pump, so the distance to it is exactly the one in the case.
        StandAt(kPipeAt + Vec3(c.distance, 0, 0));
        EXPECT_EQ(hands->petrolpipepick, c.stillInHand);
        // The flag falls at once, but the pipe still needs its time to travel back to the holder.
        runFor(0.7);
        Transform* expectedHolder =
            c.stillInHand ? &hands->PumpPlayerParent->transform() : &hands->PumpParent->transform();
        EXPECT_EQ(pipe->transform().parent(), expectedHolder);
    }
    EXPECT_LT(glm::distance(pipe->transform().position(), hands->PumpPos->position()), 1e-3f);
}

TEST_F(HandsTest, the_first_task_is_five_picks_a_bag_and_the_bin) {
    Prefs::SetInt(Keys::BasketOrder, 1);
    Prefs::SetInt(Keys::FirstTask, 0);
    // Before the first task is done a pick takes 2 off the count, so five picks run it down: 8, 6,
    // 4, 2, 0.
    Prefs::SetInt(Keys::Trash, 10);
    for (int pick = 1; pick <= 5; ++pick) {
        SCOPED_TRACE(pick);
        // A Ref turns empty when its object is destroyed, which is how the check below sees that
        // the piece is really gone.
        Ref<GameObject> piece = &Litter();
        LookAt(kLitterAt);
        Press("TrashPickBtn");
        EXPECT_EQ(Prefs::GetInt(Keys::Trash), 10 - 2 * pick);  // counted at the tap
        EXPECT_TRUE(basket->basketPick);
        runFor(0.5);
        EXPECT_FALSE(piece);
        // Down again once the piece has landed, so the next tap will count.
        EXPECT_FALSE(hands->PickUpDone);
    }
    // The fifth tap brought the count to 0. When the fifth piece lands the bag appears and the
    // count stands at 2, which only the throw into the bin takes off.
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 2);
    EXPECT_EQ(hands->trashpick, 0);
    EXPECT_FALSE(basket->basketPick);
    EXPECT_EQ(TaskText(), "PickUp This Trash Bag & Thown Into The Trash Bin");
    GameObject* bag = GameObject::FindWithTag("TrashBag");
    ASSERT_NE(bag, nullptr);
    // The guide leads to the bag first and, once the bag is in hand, to the bin.
    EXPECT_EQ(path->EndPos, bag);

    LookAt(kBagHeldAt);
    Press("TrashBagBtn");
    runFor(0.3);
    EXPECT_TRUE(hands->TrashBagPick);
    EXPECT_EQ(bag->transform().parent(), hands->TrashBagSpawnPos.get());
    // Kinematic, so physics cannot pull it away from the hand that carries it.
    EXPECT_TRUE(bag->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(bag->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(path->EndPos, hands->TrashBoxContanair);

    LookAt(kBinAt);
    EXPECT_TRUE(hands->TrashBox);
    EXPECT_TRUE(Shown("TrashBagBtn"));  // a carried bag keeps its button
    Press("TrashBagBtn");
    // Count and task change at the tap, before the bag has landed.
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::FirstTask), 1);
    EXPECT_FALSE(hands->TrashBagPick);
    EXPECT_FALSE(Shown("TrashBagBtn"));
    // The tag goes at the throw, so a bag in the bin is no longer found or offered as one to
    // carry.
    EXPECT_EQ(bag->tag(), "Untagged");
    runFor(0.3);
    EXPECT_LT(glm::distance(bag->transform().position(), hands->TrashThrowSpawnPos->position()),
              1e-3f);
    // Forgotten only after it has landed, so the hands are free for another bag.
    EXPECT_FALSE(hands->TrashBag);
}

TEST_F(HandsTest, after_the_first_task_a_pick_takes_one_and_ten_reopens_to_customers_at_nine) {
    struct Case {
        int before;
        int after;
    };
    Prefs::SetInt(Keys::FirstTask, 1);
    // The same single step holds on both sides: 10 to 9 and 6 to 5, where a pick during the first
    // task would take 2.
    for (const Case c : {Case{10, 9}, Case{6, 5}}) {
        SCOPED_TRACE(c.before);
        Prefs::SetInt(Keys::Trash, c.before);
        Litter();
        LookAt(kLitterAt);
        Press("TrashPickBtn");
        EXPECT_EQ(Prefs::GetInt(Keys::Trash), c.after);
        // Lets the piece land, since a tap during the move would be ignored and the next case
        // would not count.
        runFor(0.5);
    }
}

// A second tap while the piece or the bag is still moving is ignored: the
// piece is counted once, the bag arriving in the hand is not dropped again.
TEST_F(HandsTest, a_second_tap_during_a_move_is_ignored) {
    Prefs::SetInt(Keys::FirstTask, 0);
    Prefs::SetInt(Keys::Trash, 10);
    Litter();
    LookAt(kLitterAt);
    Press("TrashPickBtn");
    // Far less than the half second the move is given, so the second tap falls while the piece is
    // on its way.
    runFrames(3);
    Press("TrashPickBtn");
    // One pick takes 10 to 8. Had the second tap counted, this would be 6.
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 8);
    runFor(0.5);
    EXPECT_EQ(hands->trashpick, 1);

    GameObject& bag = hands->TrashBagTemplate();
    // One unit beside the carrying spot, so the bag has a way to travel and the second tap can
    // fall within it.
    bag.transform().setPosition(kBagHeldAt + Vec3(0, 0, 1));
    LookAt(bag.transform().position());
    Press("TrashBagBtn");
    runFrames(3);
    Press("TrashBagBtn");
    runFor(0.3);
    // A second tap that counted would have let the bag go again.
    EXPECT_TRUE(hands->TrashBagPick);
    EXPECT_EQ(bag.transform().parent(), hands->TrashBagSpawnPos.get());
}

TEST_F(HandsTest, the_counter_area_swaps_the_basket_for_the_scanner_and_opens_the_computer) {
    Prefs::SetInt(Keys::BasketOrder, 1);
    Prefs::SetInt(Keys::BarCodeOrder, 1);
    // Starts with the basket in hand and the scanner's button hidden, so both must change on
    // entering.
    basket->basketPick = true;
    game->BarCodeScannerBtn->SetActive(false);

    StandAt(kCounterAt);
    EXPECT_TRUE(hands->counter);
    EXPECT_FALSE(game->BasketButton->activeSelf());
    EXPECT_FALSE(basket->basketPick);
    EXPECT_TRUE(game->BarCodeScannerBtn->activeSelf());
    LookAt(computer->transform().position());
    EXPECT_TRUE(Shown("ComputerBtn"));
    EXPECT_EQ(CrossHairColor(), Color::Green());

    // Leaving gives the basket's button back, but the basket itself was put away on entering.
    StandAt({0, 0, 0});
    EXPECT_FALSE(hands->counter);
    EXPECT_TRUE(game->BasketButton->activeSelf());
    EXPECT_FALSE(game->BarCodeScannerBtn->activeSelf());
}

TEST_F(HandsTest, the_water_gun_is_offered_only_once_the_car_wash_is_unlocked) {
    for (const int unlocked : {0, 1}) {
        SCOPED_TRACE(unlocked);
        Prefs::SetInt(Keys::WaterModeUnlock, unlocked);
        // Looks away first, so the second pass meets the water tank as a new target and asks again
        // whether the wash is unlocked.
        LookAt(kNothingAt);
        LookAt(kWaterTankAt);
        EXPECT_EQ(Shown("WaterGunBtn"), unlocked == 1);
    }
}

// The tap goes once all the way round in its two seconds, so the player sees
// it open, and ends where it started.
TEST_F(HandsTest, opening_the_tap_turns_it_a_full_turn_over_two_seconds) {
    GameObject& tap = make("Tap");
    hands->Tap = &tap;
    Press("GasTankTap");
    // The angle swept frame by frame, whatever the turn's easing.
    float swept = 0;
    Quat last = tap.transform().localRotation();
    // 130 frames: two seconds at 60 a second and ten more, to be sure the turn has ended.
    for (int frame = 0; frame < 2 * 60 + 10; ++frame) {
        runFrames(1);
        const Quat now = tap.transform().localRotation();
        // A quaternion and its negative are the same rotation, so the sign is dropped. Rounding
        // may lift the value just above 1, where acos would give NaN, so it is held to 1.
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(now, last)));
        // The dot product is the cosine of half the angle, hence the 2. An even turn would add 3
        // degrees in each of 120 frames.
        swept += glm::degrees(2 * std::acos(cosHalf));
        last = now;
    }
    // A full turn ends where it began, so the end position alone cannot tell it from no turn at
    // all; the sum of the steps can.
    EXPECT_NEAR(swept, 360, 2);
    // Close to 1 against the identity means the tap is back at its starting angle, whichever sign
    // the quaternion has.
    EXPECT_GT(std::abs(glm::dot(last, Quat(1, 0, 0, 0))), 0.9999f);
}

}  // namespace
}  // namespace rs
