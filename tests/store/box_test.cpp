// Delivery boxes on the real station, as a player handles them: a delivery
// drops boxes that are saved at once, E picks one up (and nothing while the
// hands are full), C sends one unit to the shelf slot looked at, Z throws the
// box, and a furniture box hands its piece to the placement while it stays
// saved until the piece stands.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/pref_keys.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "platform/prefs.h"
#include "store/Box.h"
#include "store/GameStateHandler.h"
#include "store/GameStateSaver.h"
#include "store/InputManager.h"
#include "store/PlacmentManager.h"
#include "store/StockHandler.h"
#include "store/catalogue_records.h"
#include "store/store_catalogue.h"
#include "store/store_save_keys.h"
#include "support/station_test.h"

namespace rs::testing {
namespace {

namespace K = StoreSaveKeys;

// The shelf's top-left slot: level with the eye, so the look ray meets it square on.
constexpr int kEyeLevelSlot = 6;

class DeliveryBoxTest : public StationTest {
  protected:
    void SetUp() override {
        Prefs::SetInt(Keys::FirstAnimation, 1);
        start();
    }

    GameStateSaver& saver() { return *GameStateSaver::instance; }
    InputManager& input() { return *InputManager::instance; }
    std::string banner() { return text("t_MessageLog"); }

    // The stock delivery of one cart line, as the countdown's end makes it.
    std::vector<Ref<Box>> Deliver(const Product& product, int boxes) {
        // Boxes present beforehand are remembered so that only new ones are returned, even when
        // the store already holds some. No frame is run in here, which lets a caller check what
        // happens at the moment of the drop.
        const std::set<Box*> before = Boxes();
        StockHandler::instance->AddToCart(product, boxes);
        StockHandler::instance->Done();
        std::vector<Ref<Box>> dropped;
        for (Box* box : FindObjectsOfType<Box>()) {
            if (!before.count(box))
                dropped.emplace_back(box);
        }
        return dropped;
    }
    std::set<Box*> Boxes() {
        const std::vector<Box*> all = FindObjectsOfType<Box>();
        return {all.begin(), all.end()};
    }
    Box& DeliverOne(const Product& product) {
        std::vector<Ref<Box>> dropped = Deliver(product, 1);
        runFor(3);  // it falls and comes to rest
        return *dropped.at(0);
    }

    FirstPersonController& body() {
        return *object("Player").GetComponent<FirstPersonController>();
    }
    // Stands `distance` from the point towards the middle of the store and looks at it.
    void StandBefore(Vec3 target, float distance = 1.6f) {
        // The direction is flattened so that distance is measured along the floor. For a target at
        // x 4, z 33 and a distance of 1.6, the player stands at x 2.4, z 33, looking back at it.
        // The target must not lie exactly on the middle, where there is no direction to normalize.
        Vec3 away = Vec3(0, 0, 33) - target;
        away.y = 0;
        const Vec3 at = target + glm::normalize(away) * distance;
        object("Player").transform().setPosition({at.x, -11.35f, at.z});
        // The player was moved through its transform, so physics has to take over the new position
        // before the next frame works with it.
        Physics::SyncTransforms();
        runFrames(1);
        LookAt(target);
    }
    void LookAt(Vec3 point) {
        body().LookAt(point);
        runFrames(2);
    }
    // Aims at the middle of the collider, which is what the look ray can hit; an object's origin
    // may lie at its edge or base. Objects without a collider fall back to their position.
    Vec3 Centre(const GameObject& thing) {
        const Collider* shape = thing.GetComponent<Collider>();
        return shape ? shape->bounds().center : thing.transform().position();
    }
    void Press(KeyCode key) {
        pressKey(key);
        runFrames(2);
    }
    // Ends with E pressed but does not check that the box was taken, so it also serves where a
    // refusal is expected. A failed assertion here leaves only this helper, and the calling test
    // goes on.
    void PickUp(Box& box) {
        StandBefore(Centre(box.gameObject()));
        ASSERT_TRUE(box.PointerOver) << "the look ray misses the box";
        Press(KeyCode::E);
    }

    ProductDisplay& ShelfSlot(int index = kEyeLevelSlot) {
        return *saver().Containers.at(0)->productDisplays.at(index);
    }
    // Stands before the slot, looking at it, the held box in hand.
    void FaceSlot(ProductDisplay& slot) {
        const Vec3 centre = Centre(slot.gameObject());
        // Stands straight out from the shelf along its forward direction, not towards the middle
        // of the store as StandBefore does, so the ray does not cross the slot at a slant.
        const Vec3 front = slot.productContainer->transform().forward();
        object("Player").transform().setPosition(
            {centre.x + front.x * 1.5f, -11.35f, centre.z + front.z * 1.5f});
        Physics::SyncTransforms();
        runFrames(1);
        LookAt(centre);
    }
    int SavedUnits(int box) {
        return Prefs::GetInt(K::Field(K::BoxPrefix(box), K::ItemsAvailable));
    }
    // The position in the saver's list is the number used in the box's preference keys, so it must
    // be looked up again after a box leaves. Returns -1 for a box the saver does not hold.
    int Index(const Box& box) {
        for (size_t i = 0; i < saver().Boxes.size(); ++i) {
            if (saver().Boxes[i] == &box)
                return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(DeliveryBoxTest, a_delivery_reaches_the_store_file_in_the_frame_its_boxes_drop) {
    std::set<std::string> written;
    // Set only after the game has started, so that earlier writes are not recorded. The observer
    // refers to a local set and is therefore removed before the test ends.
    Prefs::Current()->SetWriteObserver(
        [&](std::string_view key, PrefType, const PrefValue&) { written.emplace(key); });
    const std::vector<Ref<Box>> dropped = Deliver(Good(0, 0), 2);
    Prefs::Current()->SetWriteObserver(nullptr);

    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(saver().Boxes.size(), 2u);
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 2);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("First Time Buy", -1), 0);
    for (const char* key : {"Box0Type", "Box0itemsAvailable", "Box1PosY", "First Time Buy"})
        EXPECT_TRUE(written.count(key)) << key << " waits for a later frame";

    runFor(3);
    EXPECT_LT(Prefs::GetFloat("Box0PosY"), -10.5f) << "saved again where it landed";
    EXPECT_TRUE(StockHandler::instance->purchaseCards.empty())
        << "the cart empties, though the stock screen is closed";
    EXPECT_EQ(dropped[1]->gameObject().name(), "DeliveryBox2");
    restart();
    EXPECT_EQ(FindObjectsOfType<Box>().size(), 2u);
    EXPECT_EQ(saver().Boxes.size(), 2u);
}

TEST_F(DeliveryBoxTest,
       a_box_picked_up_is_carried_open_with_its_units_and_e_on_another_does_nothing) {
    const std::vector<Ref<Box>> dropped = Deliver(Good(0, 0), 2);
    runFor(3);
    // The one on top of the pile first.
    const bool firstOnTop =
        dropped[0]->transform().position().y > dropped[1]->transform().position().y;
    Box& held = *dropped[firstOnTop ? 0 : 1];
    Box& other = *dropped[firstOnTop ? 1 : 0];
    PickUp(held);

    EXPECT_TRUE(held.inHand);
    EXPECT_TRUE(input().inhand);
    EXPECT_EQ(held.transform().parent(), GameStateHandler::instance->Hand.get());
    EXPECT_TRUE(held.rb->isKinematic);
    EXPECT_FALSE(held.GetComponent<Collider>()->enabled());
    ASSERT_TRUE(held.pointsParent);
    EXPECT_EQ(held.pointsParent->transform().childCount(), Good(0, 0).totalUnitsInShelf);
    EXPECT_TRUE(held.animator->GetBool("IsOpened"));
    runFor(0.5);
    EXPECT_LT(AngleBetween(held.transform().Find("DeliveryBoxLid")->localRotation(),
                           QuatFromEuler({200, 0, 0})),
              1)
        << "the lid stands open";

    StandBefore(Centre(other.gameObject()));
    // Without this the E press below would prove nothing, as the look ray might simply miss the
    // box.
    ASSERT_TRUE(other.PointerOver);
    EXPECT_FLOAT_EQ(other.outline->width, 10);
    Press(KeyCode::E);
    EXPECT_FALSE(other.inHand);
    EXPECT_TRUE(held.inHand);
    EXPECT_EQ(other.transform().parent(), nullptr);
}

TEST_F(DeliveryBoxTest, c_on_an_empty_slot_of_its_kind_moves_one_unit_and_saves_both_sides) {
    Box& box = DeliverOne(Good(0, 0));
    const int full = box.itemsAvailable;
    PickUp(box);
    ProductDisplay& slot = ShelfSlot();
    FaceSlot(slot);

    // A bare pressKey with a single frame, instead of Press, catches the unit on its way: the slot
    // has taken on the product, but canPlace stays off until the unit arrives.
    pressKey(KeyCode::C);
    runFrames(1);
    EXPECT_FALSE(box.canPlace);
    EXPECT_EQ(slot.product, &Good(0, 0));
    EXPECT_EQ(Prefs::GetInt("First Time Buy"), 1);
    Press(KeyCode::C);  // while the first unit travels
    runFor(1);

    EXPECT_TRUE(box.canPlace);
    EXPECT_EQ(slot.itemsAvailable, 1) << "one unit per press, none while one travels";
    EXPECT_EQ(box.itemsAvailable, full - 1);
    EXPECT_EQ(SavedUnits(Index(box)), full - 1);
    EXPECT_EQ(Prefs::GetInt(K::Field(K::SlotPrefix(0, kEyeLevelSlot), K::ItemsAvailable)), 1);
    const auto& stocked = StockHandler::instance->availableProducts;
    EXPECT_EQ(std::count(stocked.begin(), stocked.end(), &slot), 1);
    EXPECT_EQ(box.pointsParent->transform().childCount(), full - 1);
}

struct Refusal {
    const char* name;
    int boxLicence, boxGood;  // what the box holds
    int slotGood;             // what the slot already holds (licence 0), or -1
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second test base
// class next to the one DeliveryBoxTest already has.
class BoxRefusedSlot : public DeliveryBoxTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BoxRefusedSlot, says_u_cant_place_here_and_moves_nothing) {
    const Refusal& refusal = GetParam();
    ProductDisplay& slot = ShelfSlot();
    // Puts one unit of another good straight on the slot. With -1 the slot stays empty, so the
    // refusal can only come from the kind of furniture.
    if (refusal.slotGood >= 0) {
        slot.product = &Good(0, refusal.slotGood);
        slot.Load();
        slot.Add();
    }
    Box& box = DeliverOne(Good(refusal.boxLicence, refusal.boxGood));
    const int full = box.itemsAvailable;
    PickUp(box);
    FaceSlot(slot);
    Press(KeyCode::C);
    runFor(1);

    EXPECT_EQ(banner(), "U Can't Place Here");
    EXPECT_EQ(box.itemsAvailable, full);
    EXPECT_EQ(slot.itemsAvailable, refusal.slotGood >= 0 ? 1 : 0);
    // Catches a slot that refuses the unit but still takes on the box's good.
    EXPECT_NE(slot.product, &Good(refusal.boxLicence, refusal.boxGood));
}

INSTANTIATE_TEST_SUITE_P(Slots, BoxRefusedSlot,
                         ::testing::Values(Refusal{"holding_another_good", 0, 0, 1},
                                           Refusal{"on_furniture_of_another_kind", 1, 0, -1}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return info.param.name;
                         });

TEST_F(DeliveryBoxTest, the_last_unit_empties_the_box_and_then_c_says_box_is_empty) {
    Box& box = DeliverOne(Good(0, 0));
    // Lowered before the pick-up, so a single press of C is enough to empty the box.
    box.itemsAvailable = 1;
    PickUp(box);
    ProductDisplay& slot = ShelfSlot();
    FaceSlot(slot);
    Press(KeyCode::C);
    runFor(1);
    EXPECT_EQ(box.itemsAvailable, 0);
    EXPECT_EQ(slot.itemsAvailable, 1);
    EXPECT_EQ(SavedUnits(Index(box)), 0);

    Press(KeyCode::C);
    EXPECT_EQ(banner(), "Box is empty");
    EXPECT_EQ(slot.itemsAvailable, 1);
}

TEST_F(DeliveryBoxTest, a_thrown_box_leaves_the_hand_and_is_saved_where_it_lands) {
    Box& box = DeliverOne(Good(0, 0));
    PickUp(box);
    // Level, towards the open floor in the middle of the store.
    const Vec3 eye = object("PlayerCamera").transform().position();
    LookAt({0, eye.y, 33});
    const Vec3 from = box.transform().position();
    Press(KeyCode::Z);
    EXPECT_FALSE(box.inHand);
    EXPECT_FALSE(input().inhand);
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_TRUE(box.GetComponent<Collider>()->enabled());
    runFor(1.5);

    const std::string prefix = K::BoxPrefix(Index(box));
    const Vec3 saved{Prefs::GetFloat(K::Field(prefix, K::PosX)),
                     Prefs::GetFloat(K::Field(prefix, K::PosY)),
                     Prefs::GetFloat(K::Field(prefix, K::PosZ))};
    // Height is left out, so a box that merely drops from the hand does not pass: it has to travel
    // more than one unit across the floor.
    EXPECT_GT(glm::distance(Vec3(saved.x, 0, saved.z), Vec3(from.x, 0, from.z)), 1)
        << "thrown forward";
    EXPECT_LT(saved.y, -10.5f) << "saved on the floor, not in the air";
    // Saved where it first touched down, and again once it lies still.
    runFor(4);
    const Vec3 rest{Prefs::GetFloat(K::Field(prefix, K::PosX)),
                    Prefs::GetFloat(K::Field(prefix, K::PosY)),
                    Prefs::GetFloat(K::Field(prefix, K::PosZ))};
    EXPECT_LT(glm::distance(rest, box.transform().position()), 1e-3f);
}

using FurnitureBoxTest = DeliveryBoxTest;

TEST_F(FurnitureBoxTest, stays_saved_while_its_piece_is_placed_and_leaves_the_save_once_it_stands) {
    Box& goods = DeliverOne(Good(0, 0));
    Box& crate = DeliverOne(Furniture(1));
    // The preference keys below spell out Box1, so the crate must be second in the list. With the
    // goods delivered first, they keep index 0 when the crate leaves.
    ASSERT_EQ(saver().Boxes.size(), 2u);
    ASSERT_EQ(Index(crate), 1);
    const Vec3 lay = crate.transform().position();
    PickUp(crate);

    EXPECT_FALSE(input().inhand) << "the hands are free for the placement";
    EXPECT_TRUE(PlacmentManager::instance->placementUnderWay());
    EXPECT_FALSE(crate.GetComponent<Collider>()->enabled());
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 2) << "still saved";
    // E is pressed on the goods while the hands count as free, so it is the running placement that
    // has to refuse it.
    PickUp(goods);
    EXPECT_FALSE(goods.inHand) << "no box is picked up while a piece is placed";
    Press(KeyCode::Z);
    EXPECT_EQ(crate.transform().parent(), GameStateHandler::instance->Hand.get()) << "not thrown";
    // The helpers above have run nine frames since the E press, 0.15 s at 60 frames a second. With
    // 2.8 s that makes 2.95, just short of the 3 s at which the crate hides; the next 0.3 s takes
    // it to 3.25, past that point.
    runFor(2.8);
    EXPECT_TRUE(crate.gameObject().activeSelf());
    runFor(0.3);
    EXPECT_FALSE(crate.gameObject().activeSelf()) << "hidden 3 s after the pick-up";
    // The hidden crate is back where it lay before the pick-up, so a save made now records that
    // place and not the hand.
    EXPECT_LT(glm::distance(crate.transform().position(), lay), 1e-3f);

    // Quitting now loses nothing: the box lies where it was at the next start.
    saver().UpdateBoxes();
    EXPECT_LT(glm::distance(Vec3(Prefs::GetFloat("Box1PosX"), Prefs::GetFloat("Box1PosY"),
                                 Prefs::GetFloat("Box1PosZ")),
                            lay),
              1e-3f);

    // The rest of the save is rewritten in the frame the piece is placed.
    Ref<Box> leaving = &crate;
    std::set<std::string> written;
    Prefs::Current()->SetWriteObserver(
        [&](std::string_view key, PrefType, const PrefValue&) { written.emplace(key); });
    crate.FurniturePlaced();
    // The saved count must drop from 2 to 1, not to 0.
    crate.FurniturePlaced();  // told twice: still one box fewer
    Prefs::Current()->SetWriteObserver(nullptr);
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 1);
    EXPECT_TRUE(written.count("Box0itemsAvailable"));
    EXPECT_EQ(Index(goods), 0);
    // The crate is gone after this frame, so from here only leaving may be used: it turns empty,
    // while the plain reference crate would dangle.
    runFrames(1);
    EXPECT_FALSE(leaving);
}

TEST_F(FurnitureBoxTest, quitting_during_the_placement_brings_the_box_back_where_it_lay) {
    Box& crate = DeliverOne(Furniture(1));
    const Vec3 lay = crate.transform().position();
    PickUp(crate);
    // Past the 3 s at which the crate hides, so the restart has to bring back a box that was
    // switched off.
    runFor(3.5);
    restart();

    std::vector<Box*> back = FindObjectsOfType<Box>();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->productInHand, &Furniture(1));
    EXPECT_EQ(back[0]->itemsAvailable, 1) << "still holds its piece, so the bin refuses it";
    EXPECT_LT(glm::distance(back[0]->transform().position(), lay), 0.05f);
    runFor(1);
    PickUp(*back[0]);
    EXPECT_FALSE(back[0]->GetComponent<Collider>()->enabled()) << "picked up again";
}

}  // namespace
}  // namespace rs::testing
