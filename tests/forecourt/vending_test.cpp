// The vending row: machines bought at their purchase spots, customers sent
// to the free places in front of the open machines, their purchases, and the
// coins the player collects from each machine's door. A small row on a bare
// floor shows the rules; the real station shows a player's road through them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forecourt/MachineTokenDoor_Gas.h"
#include "forecourt/VendingCustomer_Gas.h"
#include "forecourt/VendingMachineHandler.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/pref_keys.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/navigation/heading.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/queries.h"
#include "platform/player/first_person_controller.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/station/layers.h"
#include "scenes/templates/vending_customer.h"
#include "support/engine_test.h"
#include "support/station_test.h"

namespace rs {
namespace {

// What a test says about one machine. `locked` means for sale at `price`, and `places` counts the
// spots in front of it, the buying place included.
struct MachineSetup {
    bool locked = false;
    int price = 0;
    int places = 3;
};

double Now() {
    return Time::timeAsDouble();
}

// Coins wait in the preferences under a key of their own for each machine, such as
// VendingMachine0, until its door is opened.
int StoredCoins(int machine) {
    return Prefs::GetInt(KeyWithIndex(Keys::VendingMachineCoinsPrefix, machine));
}

// Runs `step` until `done` holds; the seconds it took, or -1 after `limit`.
template <class Pred, class Step>
double RunStepsUntil(Pred done, Step step, double limit) {
    // The condition is tested before the first step, so one that already holds gives 0. The limit
    // is looked at between steps, so a run can pass it by up to one step before -1 comes back.
    const double start = Now();
    while (!done()) {
        if (Now() - start > limit)
            return -1;
        step();
    }
    return Now() - start;
}

// ---- A small row ------------------------------------------------------------------

// Machines three metres apart along x at z = 12, facing south, with their
// places running south from them; customers come from just south of the row
// and leave to the east. The task chain is done and the station is on.
class VendingRowTest : public testing::EngineTest {
  protected:
    // The spawn point lies 4.5 m south of the last of three places (z 7.5), so customers reach the
    // row on a short straight walk.
    static constexpr Vec3 kSpawn{0, 0, 3};
    static constexpr Vec3 kEnd{16, 0, 3};
    static constexpr float kMachineZ = 12;

    // The layers come first because the coin doors look up "Interactable" by name. The preferences
    // are defaults under which customers come; a test that needs others overwrites them before
    // build().
    VendingRowTest() {
        station::DefineStationLayers();
        Prefs::SetInt(Keys::AllTask, 1);
        Prefs::SetInt(Keys::Handle, 1);
        Prefs::SetInt(Keys::Coins, 0);
        Prefs::SetInt(Keys::Rp, 0);
    }

    // Puts the row together from the given setups, with machine i at index i. Nothing has run when
    // it returns: start() runs the first frame, so preferences set before that are what the row
    // begins with.
    void build(const std::vector<MachineSetup>& machines) {
        Engine::BuildScope build;
        // Only the stand-ins' fields are used; their own frame logic never runs.
        GameObject& frame = make("Frame");
        frame.SetActive(false);
        game = &frame.AddComponent<GamePlayHandler_Gas>();
        // Both instances are set by hand, since the components sit on an inactive object and do
        // not register themselves.
        GamePlayHandler_Gas::instance = game;
        UIHANDLER_Gas::instance = &frame.AddComponent<UIHANDLER_Gas>();
        // The warning text is an object of its own outside the inactive frame.
        warning = &make("WarningText").AddComponent<Text>();
        game->WarningText = warning;
        path = &make("PathHandler").AddComponent<PathHandler_Gas>();

        // The floor is the walkable ground that the bake at the end turns into the navigation
        // mesh; at 40 m a side it holds the machines, the spawn point and the end at x 16.
        make("Floor").AddComponent<NavWalkable>().size = {40, 0, 40};
        row = &make("VendingMachines").AddComponent<VendingMachineHandler>();
        for (int i = 0; i < static_cast<int>(machines.size()); ++i)
            row->VendingMachineInfo.push_back(Machine(i, machines[i]));
        row->SpawnPos = &at("VendingSpawnPos", kSpawn).transform();
        row->EndPosition = &at("VendingEndPosition", kEnd).transform();
        row->VendingCustomers = VendingCustomerModels();
        GameObject& panel = make("UnlockPannel");
        // The panel starts hidden, so finding it shown later means that an offer was made.
        panel.SetActive(false);
        row->UnlockPannel = &panel;
        GameObject& button = make("UnlockBtn", &panel.transform());
        row->UnlockBtn = &button.AddComponent<Button>();
        price = &make("UnlockBtnLabel", &button.transform()).AddComponent<Text>();
        // Baking comes last, when the floor is in place; without the mesh the customers would have
        // nothing to walk on.
        NavMesh::Bake();
    }

    // The position and yaw are in world terms even under a parent: machine 1's door is given x 3
    // although its model already stands at x 3.
    GameObject& at(const std::string& name, Vec3 position, float yaw = 0,
                   Transform* parent = nullptr) {
        GameObject& object = make(name, parent);
        object.transform().setPosition(position);
        object.transform().setEulerAngles({0, yaw, 0});
        return object;
    }

    // Builds one machine with its door, coin sign, purchase spot and places. Machine 2, for
    // example, stands at x 6 with its door at z 11.5 and its places at z 10.5, 9 and 7.5.
    VendingMachine Machine(int number, const MachineSetup& setup) {
        const std::string n = std::to_string(number);
        const float x = 3.0f * number;
        VendingMachine machine;
        machine.Locked = setup.locked;
        machine.Price = setup.price;
        GameObject& model = at("VendingMachine" + n, {x, 0, kMachineZ}, 180);
        machine.VendingMachineModel = &model;
        GameObject& door =
            at("CoinDoor" + n, {x, 0.75f, kMachineZ - 0.5f}, 180, &model.transform());
        door.setTag("VendingMachine");
        // The layer is what a look ray limited to "Interactable" can hit; on another layer the
        // door would never be found.
        door.setLayer(LayerMask::NameToLayer("Interactable"));
        door.AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.05f};
        auto& coins = door.AddComponent<MachineTokenDoor_Gas>();
        // This has to equal the machine's index in the row, because the door pays out the coins
        // stored under this number.
        coins.Machine_No = number;
        GameObject& coin = at("Coin" + n, {x, 2.2f, kMachineZ}, 0, &model.transform());
        make("CoinAmount" + n, &coin.transform()).AddComponent<Text>();
        // The sign and the purchase spot both start hidden, so a test that finds one shown knows
        // the running code switched it on.
        coin.SetActive(false);
        coins.Coin = &coin;
        machine.UnlockedPoint = &at("UnlockedPoint" + n, {x, 0, kMachineZ - 1});
        machine.UnlockedPoint->SetActive(false);
        for (int p = 0; p < setup.places; ++p) {
            GameObject& place =
                at("Place" + n + "_" + std::to_string(p), {x, 0, kMachineZ - 1.5f - 1.5f * p});
            // Each place starts free. Place 0 is nearest the machine and is where buying happens;
            // the higher numbers wait behind it.
            machine.VendingMachinePoints.push_back({&place.transform(), false});
        }
        return machine;
    }

    // One frame is enough for the components' start-up, after which the row's limit and its locked
    // and open machines can be checked.
    void start() { runFrames(1); }
    double runUntil(const std::function<bool()>& done, double limit = 60) {
        return RunUntil(done, limit);
    }

    // Every customer in the scene, those who have bought included.
    static int customersMade() {
        return static_cast<int>(FindObjectsOfType<VendingCustomer_Gas>().size());
    }
    // The customers still on the row's list, in the order they joined. A buyer drops off the list
    // at its purchase while its object walks on, so this can be shorter than customersMade(). The
    // pointers do not keep a customer alive.
    std::vector<VendingCustomer_Gas*> queue() const {
        std::vector<VendingCustomer_Gas*> live;
        for (const Ref<VendingCustomer_Gas>& customer : row->Customer)
            live.push_back(customer.get());
        return live;
    }
    // Distance is measured on the ground, so height plays no part, and the reach is the customer's
    // own constant.
    bool standsAt(const VendingCustomer_Gas& customer, int machine, int place) const {
        const Vec3 spot =
            row->VendingMachineInfo[machine].VendingMachinePoints[place].Pos->position();
        return GroundDistance(customer.transform().position(), spot) <= VendingCustomer_Gas::kReach;
    }
    GameObject& model(int machine) const {
        return *row->VendingMachineInfo[machine].VendingMachineModel;
    }
    GameObject& spot(int machine) const { return *row->VendingMachineInfo[machine].UnlockedPoint; }
    // The door is looked up by name, and such a search finds active objects only, so this works
    // for an open machine but not for one still for sale.
    MachineTokenDoor_Gas& door(int machine) const {
        return *GameObject::Find("CoinDoor" + std::to_string(machine))
                    ->GetComponent<MachineTokenDoor_Gas>();
    }

    // These are filled by build() and null before it; the scene owns the objects.
    GamePlayHandler_Gas* game = nullptr;
    Text* warning = nullptr;
    PathHandler_Gas* path = nullptr;
    VendingMachineHandler* row = nullptr;
    Text* price = nullptr;
};

// Follows one machine through a full turn: three arrivals at 5.0, 5.6 and 6.2 s, one purchase of
// 30 s, the two others moving up a place each, and a newcomer taking the place left at the back.
TEST_F(VendingRowTest, one_machine_fills_its_three_places_and_they_move_up_after_each_purchase) {
    build({{false, 0, 3}});
    start();
    std::vector<double> madeAt;
    runUntil([&] {
        // The inner loop notes a time for each new customer, so two made in the same frame would
        // give two equal times and fail the 0.6 s check.
        while (customersMade() > static_cast<int>(madeAt.size()))
            madeAt.push_back(Now());
        return madeAt.size() >= 3;
    });
    ASSERT_EQ(madeAt.size(), 3u);
    EXPECT_NEAR(madeAt[0], 5.0, 0.05) << "the first comes 5 s after the start";
    EXPECT_NEAR(madeAt[1] - madeAt[0], 0.6, 0.05);
    EXPECT_NEAR(madeAt[2] - madeAt[1], 0.6, 0.05);
    runFor(0.2);
    const std::vector<VendingCustomer_Gas*> waiting = queue();
    ASSERT_EQ(waiting.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(waiting[i]->PositionNo, i) << "customer " << i;
    // References are kept instead of bare pointers, because they turn empty when a customer is
    // destroyed.
    Ref<VendingCustomer_Gas> first = waiting[0], second = waiting[1], third = waiting[2];

    ASSERT_GE(runUntil([&] { return standsAt(*first, 0, 0); }), 0);
    const double reached = Now();
    ASSERT_GE(runUntil([&] { return first->purchaseDone(); }, 40), 0);
    EXPECT_NEAR(Now() - reached, 30, 0.1) << "it buys for 30 s after reaching the machine";
    const double bought = Now();

    runFor(0.1);
    // The buyer has left the list, so two remain, and place 0 has passed to the second customer at
    // once, before anyone has walked.
    EXPECT_EQ(row->Customer.size(), 2u);
    EXPECT_TRUE(second->IsPurchasingPoint);
    EXPECT_EQ(second->PositionNo, 0);
    EXPECT_EQ(third->PositionNo, 1);
    EXPECT_TRUE(third->WaitingPoistion);
    EXPECT_GE(runUntil([&] { return standsAt(*second, 0, 0) && standsAt(*third, 0, 1); }, 10), 0)
        << "the waiting customers walk up";

    // The count reaches four because the first buyer is still in the scene: it is removed 45 s
    // after its purchase, well after its replacement comes at 5 s.
    ASSERT_GE(runUntil([] { return customersMade() == 4; }, 10), 0);
    EXPECT_NEAR(Now() - bought, 5, 0.05) << "the buyer is replaced 5 s after its purchase";
    runFor(0.2);
    EXPECT_EQ(queue().back()->PositionNo, 2) << "the newcomer takes the last place";
    // Five points are one purchase's worth. The second customer needs 30 s at the machine, so it
    // cannot have finished yet.
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 5);
}

// The order places are given in: place 0 of every open machine first, in the
// row's order, then place 1, and so on.
struct OrderCase {
    const char* name;
    std::vector<MachineSetup> machines;
    std::vector<std::pair<int, int>> places;  // machine and place, customer by customer
};

class AssignmentOrder : public VendingRowTest, public ::testing::WithParamInterface<OrderCase> {};

// Checks who stands where before anyone has bought, so the order comes from the first filling
// alone.
TEST_P(AssignmentOrder, customers_take_the_free_places_position_by_position) {
    const OrderCase& c = GetParam();
    build(c.machines);
    start();
    const int places = static_cast<int>(c.places.size());
    // The first customer comes at 5 s and the others at 0.6 s steps. With six places the last is
    // made at 8.0 s and the check falls at 8.9 s.
    runFor(5 + 0.6 * places + 0.3);
    // The limit is the number of places at open machines; those of a machine for sale are not
    // counted.
    EXPECT_EQ(row->Limit, places);
    const std::vector<VendingCustomer_Gas*> placed = queue();
    ASSERT_EQ(static_cast<int>(placed.size()), places);
    for (int i = 0; i < places; ++i) {
        const auto [machine, place] = c.places[i];
        EXPECT_EQ(placed[i]->VendingMachineNo, machine) << "customer " << i;
        EXPECT_EQ(placed[i]->PositionNo, place) << "customer " << i;
        // Place 0 makes a customer a buyer and any other place makes it a waiting one, so exactly
        // one of the two flags is set.
        EXPECT_EQ(placed[i]->IsPurchasingPoint, place == 0) << "customer " << i;
        EXPECT_EQ(placed[i]->WaitingPoistion, place != 0) << "customer " << i;
        EXPECT_TRUE(row->VendingMachineInfo[machine].VendingMachinePoints[place].IsOccupied);
    }
    // Three seconds would be time for five more arrivals, and no place can come free meanwhile
    // because a purchase takes 30 s.
    runFor(3);
    EXPECT_EQ(customersMade(), places) << "no more customers than places";
}

// A machine for sale is passed over, so the third row starts at machine 1. In the last row machine
// 0 has no place 2, so the fifth customer goes to machine 1 for it.
INSTANTIATE_TEST_SUITE_P(
    Rows, AssignmentOrder,
    ::testing::Values(OrderCase{"one_machine", {{false, 0, 3}}, {{0, 0}, {0, 1}, {0, 2}}},
                      OrderCase{"two_machines",
                                {{false, 0, 3}, {false, 0, 3}},
                                {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}},
                      OrderCase{"first_machine_for_sale",
                                {{true, 300, 3}, {false, 0, 2}, {false, 0, 2}},
                                {{1, 0}, {2, 0}, {1, 1}, {2, 1}}},
                      OrderCase{"machines_of_two_sizes",
                                {{false, 0, 2}, {false, 0, 3}},
                                {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(VendingRowTest, a_purchase_pays_into_its_machine_and_guides_the_player_to_it) {
    Prefs::SetInt(Keys::FirstTimeVendingMachine, 0);
    // The open machine is the second one, so coins paid under a wrong index would show up in
    // machine 0's key.
    build({{true, 300, 1}, {false, 0, 1}});
    start();
    ASSERT_GE(runUntil([] { return customersMade() == 1; }), 0);
    Ref<VendingCustomer_Gas> buyer = queue().front();
    ASSERT_GE(runUntil([&] { return buyer->purchaseDone(); }), 0);
    const double bought = Now();

    const int coins = StoredCoins(1);
    // The amount is drawn at random, so the test keeps what was stored and checks it against the
    // later total.
    EXPECT_GE(coins, 10);
    EXPECT_LE(coins, 19);
    EXPECT_FALSE(Prefs::HasKey("VendingMachine0"));
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 5);
    EXPECT_TRUE(path->ShowHelpPath);
    EXPECT_EQ(path->EndPos.get(), &model(1)) << "the guidance leads to the machine";
    // The place is freed and the list emptied at the purchase itself, while the buyer is still in
    // the scene.
    EXPECT_FALSE(row->VendingMachineInfo[1].VendingMachinePoints[0].IsOccupied);
    EXPECT_TRUE(row->Customer.empty());
    // No one else comes, so the machine's coins are the buyer's alone.
    Prefs::SetInt(Keys::Handle, 0);

    // The buyer walks to the end position and is removed 45 s after it bought.
    ASSERT_GE(runUntil([&] {
                  // The first half guards the second: once the buyer is destroyed its position
                  // must not be read. The assertion after the wait then tells arriving from being
                  // removed early.
                  return !buyer || GroundDistance(buyer->transform().position(), kEnd) <= 0.5f;
              }),
              0);
    ASSERT_TRUE(buyer) << "it reaches the end position before it is removed";
    ASSERT_GE(runUntil([&] { return !buyer; }), 0);
    // The 45 s run from the purchase, not from the arrival at the end position, so the length of
    // the walk does not matter.
    EXPECT_NEAR(Now() - bought, 45, 0.05);
    EXPECT_EQ(StoredCoins(1), coins) << "one purchase is paid once";

    // The row draws from a stream of its own: the game's shared draws (a
    // car's order, say) come out as they would without it.
    RandomGenerator untouched(Random::CurrentSeed());
    // A fresh generator with the same seed gives its first draw. The shared one can match it only
    // if nothing has drawn from it since it was seeded.
    EXPECT_EQ(Random::Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

// ---- The coin door --------------------------------------------------------------

struct DoorCase {
    int stored;
    bool signShown;
    int coinsAfterCollecting;
};

class CoinDoor : public VendingRowTest, public ::testing::WithParamInterface<DoorCase> {
  protected:
    // Whether the look ray, aimed at the door from in front of it, finds it.
    bool rayFindsTheDoor() {
        RaycastHit hit;
        const Vec3 door = GameObject::Find("CoinDoor0")->transform().position();
        // The ray starts 2 m south of the door and runs north for 4 m, so it passes through the
        // door's place at half its length. The name is compared as well, in case it meets another
        // object on the layer.
        return Physics::Raycast(door - Vec3(0, 0, 2), {0, 0, 1}, 4, hit,
                                LayerMask::GetMask({"Interactable"})) &&
               hit.collider->gameObject().name() == "CoinDoor0";
    }
};

TEST_P(CoinDoor, the_sign_and_the_door_show_what_the_machine_holds) {
    const DoorCase& c = GetParam();
    // With no customers coming, the stored amount stays as the test set it.
    Prefs::SetInt(Keys::Handle, 0);
    Prefs::SetInt(Keys::Coins, 100);
    Prefs::SetInt("VendingMachine0", c.stored);
    build({{false, 0, 3}});
    start();
    // The guidance is switched on by hand, so the test can see whether the collection ends it.
    path->ShowPath(model(0));
    runFrames(2);
    // A search by name skips inactive objects, so a null result here means the sign is hidden.
    EXPECT_EQ(GameObject::Find("Coin0") != nullptr, c.signShown);
    if (c.signShown) {
        EXPECT_EQ(GameObject::Find("CoinAmount0")->GetComponent<Text>()->text(),
                  std::to_string(c.stored));
    }
    EXPECT_EQ(rayFindsTheDoor(), c.stored > 0);

    door(0).MachineDoorOpen();
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), c.coinsAfterCollecting);
    EXPECT_EQ(StoredCoins(0), 0);
    // Opening an empty door does not count as the first collection, so the flag stays 0 and the
    // guidance keeps running.
    EXPECT_EQ(Prefs::GetInt(Keys::FirstTimeVendingMachine), c.stored > 0 ? 1 : 0);
    EXPECT_EQ(path->ShowHelpPath, c.stored == 0) << "the first collection ends the guidance";
    runFrames(2);
    EXPECT_EQ(GameObject::Find("Coin0"), nullptr);
    EXPECT_FALSE(rayFindsTheDoor());
    // The door is opened once more after it was emptied: the total must stay at 137, or at 100
    // where nothing was stored.
    door(0).MachineDoorOpen();
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), c.coinsAfterCollecting) << "an empty door pays nothing";
}

INSTANTIATE_TEST_SUITE_P(Amounts, CoinDoor,
                         ::testing::Values(DoorCase{0, false, 100}, DoorCase{37, true, 137}));

// With the first collection already on record, a purchase still stores its coins but must not
// start the guidance.
TEST_F(VendingRowTest, after_the_first_collection_a_purchase_no_longer_guides_the_player) {
    Prefs::SetInt(Keys::FirstTimeVendingMachine, 1);
    build({{false, 0, 1}});
    start();
    ASSERT_GE(runUntil([] { return customersMade() == 1; }), 0);
    ASSERT_GE(runUntil([&] { return StoredCoins(0) > 0; }), 0);
    EXPECT_FALSE(path->ShowHelpPath);
}

// ---- Buying a machine -------------------------------------------------------------

TEST_F(VendingRowTest, unlocking_without_enough_coins_only_warns) {
    // One coin less than the price of 600, the closest case that has to be refused.
    Prefs::SetInt(Keys::Coins, 599);
    build({{false, 0, 3}, {true, 300, 3}, {true, 600, 3}});
    start();
    // Showing the panel also picks the machine that the next unlock is about; the unlock call
    // itself takes no number.
    row->ShowUnlockPannel(2);
    EXPECT_EQ(price->text(), "600");
    row->UnlockVendingMachine();
    EXPECT_EQ(warning->text(), "Not Enough Coins");
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 599);
    EXPECT_FALSE(Prefs::HasKey("VendingMachineUnlock2"));
    EXPECT_TRUE(row->UnlockPannel->activeSelf()) << "the offer stays open";
    EXPECT_TRUE(spot(2).activeSelf());
    EXPECT_FALSE(model(2).activeSelf());
    // Three is machine 0's places alone, so the refused purchase opened nothing for customers.
    EXPECT_EQ(row->Limit, 3);
}

// Buying machine 2 and skipping machine 1 shows that the record, the price and the places all
// follow the chosen index: 650 - 600 = 50 coins, and the limit goes from 3 to 6.
TEST_F(VendingRowTest, unlocking_machine_2_records_it_takes_its_price_and_opens_its_places) {
    Prefs::SetInt(Keys::Coins, 650);
    build({{false, 0, 3}, {true, 300, 3}, {true, 600, 3}});
    start();
    EXPECT_EQ(row->Limit, 3);
    row->ShowUnlockPannel(2);
    row->UnlockVendingMachine();
    EXPECT_EQ(Prefs::GetInt("VendingMachineUnlock2"), 1);
    EXPECT_FALSE(Prefs::HasKey("VendingMachineUnlock1"));
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 50);
    EXPECT_TRUE(model(2).activeSelf());
    EXPECT_FALSE(spot(2).activeSelf());
    EXPECT_TRUE(spot(1).activeSelf()) << "the other machine stays for sale";
    EXPECT_EQ(row->Limit, 6);
    EXPECT_FALSE(row->UnlockPannel->activeSelf());

    // A second tap, say on a panel that had not closed yet, takes nothing more.
    row->UnlockVendingMachine();
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 50);

    // Six arrivals end at 8.0 s, so by 8.9 s all have a place and none has bought yet.
    runFor(5 + 0.6 * 6 + 0.3);
    std::vector<int> atMachine(3, 0);
    for (VendingCustomer_Gas* customer : queue())
        atMachine[customer->VendingMachineNo] += 1;
    // Three customers each at machines 0 and 2, and none at machine 1, which is still for sale.
    EXPECT_EQ(atMachine, (std::vector<int>{3, 0, 3}));
}

TEST_F(VendingRowTest, a_bought_machine_is_open_again_at_the_next_start) {
    // The record is written before the row starts, as a purchase in an earlier session would have
    // left it.
    Prefs::SetInt("VendingMachineUnlock1", 1);
    build({{false, 0, 3}, {true, 300, 3}, {true, 600, 3}});
    start();
    EXPECT_FALSE(row->VendingMachineInfo[1].Locked);
    EXPECT_TRUE(model(1).activeSelf());
    EXPECT_FALSE(spot(1).activeSelf());
    EXPECT_TRUE(row->VendingMachineInfo[2].Locked);
    EXPECT_FALSE(model(2).activeSelf());
    EXPECT_TRUE(spot(2).activeSelf());
    // Machines 0 and 1 give three places each; machine 2 is still locked and adds none.
    EXPECT_EQ(row->Limit, 6);
}

// ---- When nobody comes --------------------------------------------------------------

struct ClosedCase {
    const char* name;
    int allTask;
    int handle;
    double switchedOffAfter;  // seconds; below 0: never
};

class ClosedStation : public VendingRowTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(ClosedStation, no_customer_comes) {
    const ClosedCase& c = GetParam();
    Prefs::SetInt(Keys::AllTask, c.allTask);
    Prefs::SetInt(Keys::Handle, c.handle);
    build({{false, 0, 3}});
    start();
    // Customers are also asked for directly, so the rule has to hold for such a call and not just
    // for the row's own start.
    row->GenetrateCustomer();
    // Two seconds lie before the first arrival at 5 s, so a request already under way has to
    // notice the change before it makes anyone.
    if (c.switchedOffAfter >= 0) {
        runFor(c.switchedOffAfter);
        Prefs::SetInt(Keys::Handle, 0);
    }
    // Twelve seconds are more than twice the 5 s wait, long enough for a customer made by mistake
    // to appear.
    runFor(12);
    EXPECT_EQ(customersMade(), 0);
    EXPECT_TRUE(row->Customer.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, ClosedStation,
    ::testing::Values(ClosedCase{"station_off", 1, 0, -1}, ClosedCase{"tasks_open", 0, 1, -1},
                      ClosedCase{"switched_off_before_the_first_came", 1, 1, 2}),
    [](const ::testing::TestParamInfo<ClosedCase>& info) { return std::string(info.param.name); });

// ---- On the station -------------------------------------------------------------------

class VendingStationTest : public testing::StationTest {
  protected:
    // The tasks are marked done and the station on before start(), so customers begin coming as
    // soon as the scene runs.
    void open(int coins) {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask, Keys::Handle}) {
            Prefs::SetInt(key, 1);
        }
        Prefs::SetInt(Keys::FirstTimeCoin, 1);
        Prefs::SetInt(Keys::Coins, coins);
        start();
    }
    // The player is placed directly, so physics is brought up to date first; the 0.1 s then lets
    // triggers at the new place respond.
    void standAt(Vec3 at) {
        object("Player").transform().setPosition(at);
        Physics::SyncTransforms();
        runFor(0.1);
    }
    // Two frames pass after turning, so the look ray and the button that depends on it can follow.
    void look(Vec3 at) {
        object("Player").GetComponent<FirstPersonController>()->LookAt(at);
        runFrames(2);
    }
    // Time moves in steps of 0.1 s here, so the condition is seen up to that much late.
    double runUntil(const std::function<bool()>& done, double limit) {
        return RunStepsUntil(
            done, [this] { runFor(0.1); }, limit);
    }
};

// A player's whole round: buy machine 1 at its spot, wait for a customer to pay there, then
// collect at the door. It goes through the scene's real panel and buttons instead of calling the
// row directly.
TEST_F(VendingStationTest, the_player_buys_a_machine_and_collects_what_its_customer_paid) {
    open(1000);
    EXPECT_TRUE(shown("VendingMachine0")) << "the first machine is open from the start";
    EXPECT_FALSE(shown("VendingMachine1"));
    EXPECT_TRUE(shown("UnlockedPoint1"));

    // The scene's start asks for customers twice; they still come one by one.
    runFor(5.05);
    EXPECT_EQ(FindObjectsOfType<VendingCustomer_Gas>().size(), 1u);

    standAt(object("UnlockedPointPad1").transform().position() + Vec3(0, 0.05f, -1.2f));
    ASSERT_TRUE(shown("UnlockPannel")) << "standing on the purchase spot offers the machine";
    EXPECT_EQ(text("UnlockBtnLabel"), "300");
    tap("UnlockBtn");
    EXPECT_EQ(Prefs::GetInt("VendingMachineUnlock1"), 1);
    // The price of 300 is taken from 1000.
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), 700);
    EXPECT_TRUE(shown("VendingMachine1"));
    EXPECT_FALSE(shown("UnlockedPoint1"));
    EXPECT_FALSE(shown("UnlockPannel"));

    // The second customer takes machine 1's buying place, walks there and buys.
    ASSERT_GE(runUntil([] { return StoredCoins(1) > 0; }, 80), 0);
    const int paid = StoredCoins(1);
    runFrames(2);
    EXPECT_TRUE(shown("Coin1"));
    EXPECT_EQ(text("CoinAmount1"), std::to_string(paid));

    // The collider's centre is used, so the player both stands before the door and looks at the
    // part the ray has to hit.
    const Vec3 door = object("CoinDoor1").GetComponent<Collider>()->bounds().center;
    standAt({door.x, 0.05f, door.z - 1.3f});
    look(door);
    ASSERT_TRUE(shown("VendingBtn")) << "looking at the coin door offers to collect";
    // The balance is read just before the tap, so the difference checked is the collection alone.
    const int before = Prefs::GetInt(Keys::Coins);
    tap("VendingBtn");
    EXPECT_EQ(Prefs::GetInt(Keys::Coins), before + paid);
    EXPECT_EQ(StoredCoins(1), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::FirstTimeVendingMachine), 1);
    runFrames(2);
    EXPECT_FALSE(shown("Coin1"));
    EXPECT_FALSE(shown("VendingBtn")) << "an empty door is not found";
}

}  // namespace
}  // namespace rs
