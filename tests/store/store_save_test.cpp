/*
 * Checks that furniture, shelf stock, delivery boxes, cash and shop level survive a restart
 * through Prefs, and that a damaged entry costs no more than itself. Tests change store objects,
 * read the keys GameStateSaver wrote, sometimes break one, then rebuild the store from the same
 * Prefs. The station tests restart the real scene, while SmallStore destroys its objects and makes
 * a new saver. Shelf stock returns only after kLoadProductsDelay, so tests that look at it must
 * let that time pass. The money tests use GameStateHandler alone and fill Prefs before its first
 * frame, when it reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "frame/pref_keys.h"
#include "platform/format.h"
#include "platform/prefs.h"
#include "platform/ui/image.h"
#include "store/Box.h"
#include "store/GameStateHandler.h"
#include "store/GameStateSaver.h"
#include "store/OrderHandler.h"
#include "store/StockedShelfSlots.h"
#include "store/catalogue_records.h"
#include "store/store_catalogue.h"
#include "store/store_save_keys.h"
#include "support/log_capture.h"
#include "support/station_test.h"

namespace rs::testing {
namespace {

namespace K = StoreSaveKeys;

// The first good of the catalogue that goes on furniture of this kind: {licence, index}.
std::pair<int, int> FirstGoodFor(ContainerType type) {
    // The search goes licence by licence, so the result follows the order of the catalogue, and
    // the two numbers are the ones the save stores under L and P.
    const auto& licences = GameCatalogue().licenses;
    for (size_t l = 0; l < licences.size(); ++l) {
        const auto& goods = licences[l].products.products;
        for (size_t g = 0; g < goods.size(); ++g) {
            if (goods[g]->requriedContainerType == type)
                return {static_cast<int>(l), static_cast<int>(g)};
        }
    }
    // The failure is recorded but the test goes on, so a usable pair still has to be returned.
    ADD_FAILURE() << "the catalogue has no good for " << ContainerTypeName(type);
    return {0, 0};
}

// As a delivery box does it: the slot takes the good, then units arrive one by one.
void Shelve(ProductDisplay& slot, const Product& good, int units) {
    // The order matters: Load works on the product just set, and Add puts units into the loaded
    // slot. Each Add also saves the slot, so after n units the stored count is n.
    slot.product = &good;
    slot.Load();
    for (int i = 0; i < units; ++i)
        slot.Add();
}

int UnitsShown(const ProductDisplay& slot) {
    int shown = 0;
    // An empty slot has no pointParent and shows 0 units. Otherwise only the active children
    // count, since a unit that is not on show stays as an inactive child.
    if (GameObject* copy = slot.pointParent.get()) {
        for (Transform* unit : copy->transform().children())
            shown += unit->gameObject().activeSelf();
    }
    return shown;
}

// What the store holds under a key, as text (so NaN compares equal to NaN).
std::string Stored(const std::string& key) {
    // The type goes in front of the value, so int 2 and float 2 come out different, and a missing
    // key gives a word that no stored value can produce.
    for (auto& [name, value] : Prefs::Current()->Entries()) {
        if (name != key)
            continue;
        switch (PrefTypeOf(value)) {
            case PrefType::Int:
                return "int " + std::to_string(std::get<int32_t>(value));
            case PrefType::Float:
                return "float " + ShortestFloat(std::get<float>(value));
            case PrefType::Text:
                return "text " + std::get<std::string>(value);
        }
    }
    return "absent";
}

// --- The key scheme ----------------------------------------------------------

struct KeyCase {
    // The key as StoreSaveKeys builds it, next to the literal spelling that existing saves depend
    // on.
    std::string made;
    std::string expected;
    PrefType type;
};

class StoreSaveKeyScheme : public ::testing::TestWithParam<KeyCase> {};

// GameKeyType gets nothing but the finished key, so it has to recognise the field behind an index
// of any length.
TEST_P(StoreSaveKeyScheme, joins_prefix_index_and_field_without_separator_and_knows_the_type) {
    EXPECT_EQ(GetParam().made, GetParam().expected);
    EXPECT_EQ(GameKeyType(GetParam().made), GetParam().type);
}

// The two-digit indexes 12 and 10 check that the whole number is taken as the index. The same
// field name P appears behind both C12 and 10/0, once for furniture and once for a shelf slot.
INSTANTIATE_TEST_SUITE_P(
    Keys, StoreSaveKeyScheme,
    ::testing::Values(KeyCase{K::Field(K::ContainerPrefix(0), K::PosX), "C0PosX", PrefType::Float},
                      KeyCase{K::Field(K::ContainerPrefix(12), K::P), "C12P", PrefType::Int},
                      KeyCase{K::Field(K::ContainerPrefix(3), K::YAngle), "C3yAngle",
                              PrefType::Float},
                      KeyCase{K::Field(K::SlotPrefix(0, 3), K::ItemsAvailable), "0/3itemsAvailable",
                              PrefType::Int},
                      KeyCase{K::Field(K::SlotPrefix(2, 5), K::L), "2/5L", PrefType::Int},
                      KeyCase{K::Field(K::SlotPrefix(10, 0), K::P), "10/0P", PrefType::Int},
                      KeyCase{K::Field(K::BoxPrefix(2), K::Type), "Box2Type", PrefType::Text},
                      KeyCase{K::Field(K::BoxPrefix(0), K::ZAngle), "Box0zAngle", PrefType::Float},
                      KeyCase{K::Field(K::BoxPrefix(7), K::ItemsAvailable), "Box7itemsAvailable",
                              PrefType::Int}));

// --- Furniture and shelf stock on the real station ---------------------------

class StoreSaveStation : public StationTest {
  protected:
    GameStateSaver& saver() {
        // The function returns a reference and has nothing to return without a saver, so it
        // records the failure and aborts.
        if (!GameStateSaver::instance) {
            ADD_FAILURE() << "the station has no store saver";
            std::abort();
        }
        return *GameStateSaver::instance;
    }
    ProductContainer& container(size_t index) {
        // An index past the end and an entry that was skipped while loading, which leaves an empty
        // reference in the list, both end up as null here.
        ProductContainer* found =
            index < saver().Containers.size() ? saver().Containers[index].get() : nullptr;
        if (!found) {
            ADD_FAILURE() << "no furniture C" << index;
            std::abort();
        }
        return *found;
    }
    ProductDisplay& slot(size_t furniture, size_t index) {
        return *container(furniture).productDisplays.at(index);
    }
    // A new piece set down as the placement tool does it.
    ProductContainer& Place(const Product& piece, Vec3 at, float yaw) {
        GameObject& made = Instantiate(piece.Mesh, at, QuatFromEuler({0, yaw, 0}));
        auto* placed = made.GetComponent<ProductContainer>();
        // The product must be set before SetContainer. The catalogue index is written only when a
        // piece is first saved; a later save of the same piece writes its place and leaves the P
        // key alone.
        placed->product = &piece;
        saver().SetContainer(*placed);
        return *placed;
    }
    void restartAndLoadStock() {
        restart();
        // The extra 0.1 seconds carries the clock safely past the moment the stock is loaded.
        runFor(GameStateSaver::kLoadProductsDelay + 0.1);
    }

    // Captures from before the station starts until the test ends, so warnings logged during a
    // restart are counted too.
    LogCapture log;
};

// With no save present, the saver stands up the first piece of the furniture catalogue and stores
// it at once as C0, before any frame has run.
TEST_F(StoreSaveStation, a_new_game_stands_the_first_shelf_at_the_default_place_with_100_cash) {
    start();
    ASSERT_EQ(saver().Containers.size(), 1u);
    ProductContainer& shelf = container(0);
    EXPECT_EQ(shelf.product, &Furniture(0));
    EXPECT_EQ(shelf.Name, "C0");
    EXPECT_LT(glm::distance(shelf.transform().position(), Vec3(-1.02f, -11.4f, 33)), 1e-4f);
    EXPECT_NEAR(shelf.transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(FindObjectsOfType<ProductContainer>().size(), 1u);
    EXPECT_EQ(Prefs::GetInt("TotalContainers"), 1);
    EXPECT_EQ(Prefs::GetInt("C0P"), 0);
    EXPECT_NEAR(Prefs::GetFloat("C0PosX"), -1.02f, 1e-5f);
    EXPECT_NEAR(Prefs::GetFloat("C0PosY"), -11.4f, 1e-5f);
    EXPECT_NEAR(Prefs::GetFloat("C0PosZ"), 33, 1e-5f);
    EXPECT_NEAR(Prefs::GetFloat("C0yAngle"), 90, 1e-3f);

    // The starting cash is granted in the first frame, and StartCash is stored as 1 so that it is
    // not granted again.
    runFrames(1);
    EXPECT_EQ(GameStateHandler::instance->cash, 100);
    EXPECT_EQ(Prefs::GetFloat("cash"), 100);
    EXPECT_EQ(Prefs::GetInt("StartCash"), 1);
    EXPECT_EQ(text("StoreCashText"), "$100.00");
    EXPECT_EQ(text("shop_lv_text"), "Shop LV:0");

    // Spent money is not granted again, and the shelf is not stood up twice.
    GameStateHandler::instance->cash = 40;
    // The new cash reaches the prefs in the next frame. Without this frame the restart would load
    // the 100 written before.
    runFrames(1);
    restart();
    EXPECT_EQ(GameStateHandler::instance->cash, 40);
    EXPECT_EQ(FindObjectsOfType<ProductContainer>().size(), 1u);
    EXPECT_EQ(Prefs::GetInt("TotalContainers"), 1);
}

TEST_F(StoreSaveStation, moved_furniture_keeps_its_index_and_new_furniture_takes_the_next) {
    start();
    ProductContainer& shelf = container(0);
    std::set<std::string> written;
    // The observer notes each key written during the move. It refers to a local set, so it is
    // taken off again right after the save.
    Prefs::Current()->SetWriteObserver(
        [&](std::string_view key, PrefType, const PrefValue&) { written.emplace(key); });
    shelf.transform().SetPositionAndRotation({3, -11.4f, 27}, QuatFromEuler({0, 180, 0}));
    saver().SetContainer(shelf);
    Prefs::Current()->SetWriteObserver(nullptr);
    // The P key is missing on purpose: moving a piece rewrites the total and its place, not which
    // piece it is.
    EXPECT_EQ(written,
              (std::set<std::string>{"TotalContainers", "C0PosX", "C0PosY", "C0PosZ", "C0yAngle"}));

    // The list already holds C0, so the new piece gets index 1. Its P of 1 below is its place in
    // the furniture catalogue, and the two numbers agree here only by coincidence.
    ProductContainer& freezer = Place(Furniture(1), {-6, -11.4f, 40}, 270);
    EXPECT_EQ(saver().Containers.size(), 2u);
    EXPECT_EQ(shelf.Name, "C0");
    EXPECT_EQ(freezer.Name, "C1");
    EXPECT_EQ(Prefs::GetInt("TotalContainers"), 2);
    EXPECT_EQ(Prefs::GetInt("C1P"), 1);

    restart();
    ASSERT_EQ(saver().Containers.size(), 2u);
    EXPECT_EQ(FindObjectsOfType<ProductContainer>().size(), 2u);
    const struct {
        const Product* piece;
        Vec3 at;
        float yaw;
        ContainerType type;
    } expected[] = {{&Furniture(0), {3, -11.4f, 27}, 180, Furniture(0).requriedContainerType},
                    {&Furniture(1), {-6, -11.4f, 40}, 270, Furniture(1).requriedContainerType}};
    // The container type is not stored. It has to come back from the catalogue record that the P
    // key points at.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("C" + std::to_string(i));
        ProductContainer& back = container(i);
        EXPECT_EQ(back.product, expected[i].piece);
        EXPECT_EQ(back.Name, "C" + std::to_string(i));
        EXPECT_EQ(back.containerType, expected[i].type);
        EXPECT_LT(glm::distance(back.transform().position(), expected[i].at), 1e-4f);
        EXPECT_NEAR(back.transform().eulerAngles().y, expected[i].yaw, 1e-3f);
        EXPECT_FALSE(back.productDisplays.empty());
    }
}

TEST_F(StoreSaveStation, shelf_stock_is_saved_with_every_unit_and_back_a_second_after_a_restart) {
    start();
    // The freezer needs a good that belongs in one, because stock of another kind is skipped when
    // the save is loaded.
    const auto [frozenLicence, frozenIndex] = FirstGoodFor(ContainerType::Frezzer);
    const Product& chips = Good(0, 2);
    const Product& frozen = Good(frozenLicence, frozenIndex);
    ProductContainer& freezer = Place(Furniture(1), {-6, -11.4f, 40}, 270);

    // Slot keys are made of the furniture index and the slot index, so slot 3 of C0 is saved under
    // 0/3. Two units give 2, and the Add that follows gives 3 without a separate save.
    Shelve(slot(0, 3), chips, 2);
    EXPECT_EQ(Prefs::GetInt("0/3itemsAvailable"), 2);
    slot(0, 3).Add();
    EXPECT_EQ(Prefs::GetInt("0/3itemsAvailable"), 3);
    EXPECT_EQ(Prefs::GetInt("0/3L"), 0);
    EXPECT_EQ(Prefs::GetInt("0/3P"), 2);
    Shelve(*freezer.productDisplays.at(1), frozen, 4);
    EXPECT_EQ(Prefs::GetInt("1/1L"), frozenLicence);
    EXPECT_EQ(Prefs::GetInt("1/1P"), frozenIndex);
    EXPECT_EQ(Prefs::GetInt("1/1itemsAvailable"), 4);

    restart();
    // Half a second is short of the one-second delay, so the slot is still empty. Another 0.6
    // makes 1.1 and the stock is back.
    runFor(0.5);
    EXPECT_EQ(slot(0, 3).product, nullptr) << "shelf stock waits a second after the start";
    runFor(0.6);
    const struct {
        size_t furniture, slot;
        const Product* good;
        int units;
    } stocked[] = {{0, 3, &chips, 3}, {1, 1, &frozen, 4}};
    // The count, the units on show, the capacity and the price card are checked separately,
    // because a restored slot has to look stocked and not just hold the right number.
    for (const auto& expected : stocked) {
        SCOPED_TRACE(K::SlotPrefix(expected.furniture, expected.slot));
        ProductDisplay& back = slot(expected.furniture, expected.slot);
        EXPECT_EQ(back.product, expected.good);
        EXPECT_EQ(back.itemsAvailable, expected.units);
        EXPECT_EQ(UnitsShown(back), expected.units);
        EXPECT_EQ(back.capacity(), expected.good->totalUnitsInShelf);
        ASSERT_TRUE(back.priceCard);
        EXPECT_TRUE(back.priceCard->activeSelf());
    }
    // The remaining slots must stay empty, which would fail if stock were restored under a wrong
    // slot index.
    for (size_t j = 0; j < container(0).productDisplays.size(); ++j) {
        if (j != 3) {
            EXPECT_EQ(slot(0, j).product, nullptr) << "slot 0/" << j;
        }
    }
}

TEST_F(StoreSaveStation, a_sold_out_slot_stays_empty_and_an_unpaid_unit_is_back_on_the_shelf) {
    start();
    ProductDisplay& soldOut = slot(0, 0);
    Shelve(soldOut, Good(0, 0), 1);
    // Remove changes the shelf but not the save. Only Save writes the new count, and for an empty
    // slot it also sets L to -1, which marks the slot as having no good.
    soldOut.Remove();  // a shopper takes the last unit...
    soldOut.Save();    // ...and pays for it
    EXPECT_EQ(Prefs::GetInt("0/0itemsAvailable"), 0);
    EXPECT_EQ(Prefs::GetInt("0/0L"), -1);
    Shelve(slot(0, 1), Good(0, 1), 2);
    // Without a Save after it, the stored count is still 2, so the unit taken is back after the
    // restart.
    slot(0, 1).Remove();  // taken by a shopper who never pays

    restartAndLoadStock();
    EXPECT_EQ(slot(0, 0).product, nullptr);
    EXPECT_EQ(slot(0, 0).pointParent.get(), nullptr);
    EXPECT_EQ(slot(0, 1).product, &Good(0, 1));
    EXPECT_EQ(slot(0, 1).itemsAvailable, 2);
}

TEST_F(StoreSaveStation, stock_on_furniture_the_save_does_not_know_is_not_written) {
    start();
    // Made directly rather than through Place, so it never goes through SetContainer and has no
    // index in the save.
    GameObject& loose = Instantiate(Furniture(0).Mesh, {6, -11.4f, 25}, Quat(1, 0, 0, 0));
    auto& unsaved = *loose.GetComponent<ProductContainer>();
    unsaved.product = &Furniture(0);
    Shelve(*unsaved.productDisplays.at(0), Good(0, 0), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"is not on saved furniture"}), 1);
    // Neither a not-found index of -1 nor the next free index 1 may end up in a key. The second
    // would be taken for stock of the next piece placed.
    EXPECT_FALSE(Prefs::HasKey("-1/0itemsAvailable"));
    EXPECT_FALSE(Prefs::HasKey("1/0itemsAvailable"));
}

// One saved entry broken on purpose; everything else must come back.
struct BrokenEntry {
    const char* name;
    // Run inside the test body once the store has been saved, not when the cases are registered,
    // since it changes the Prefs of the running test.
    std::function<void()> breakIt;
    std::string key;  // the key the warning must name
    // The value -1 matches no furniture index, so a case that leaves it alone expects all three
    // pieces back.
    int lostFurniture = -1;
    std::string lostStock;  // the slot that must stay empty
};

// gtest finds this function by argument lookup and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const BrokenEntry& entry, std::ostream* out) {
    *out << entry.name;
}

class StoreSaveBrokenEntry : public StoreSaveStation,
                             public ::testing::WithParamInterface<BrokenEntry> {};

TEST_P(StoreSaveBrokenEntry, is_skipped_with_a_warning_naming_the_key_and_nothing_else_is_lost) {
    const BrokenEntry& broken = GetParam();
    start();
    // With the first shelf this makes three pieces, C0 to C2, each stocked in slot 0 with a good
    // that fits it. Every case can then check that the other pieces and their stock are
    // unaffected.
    Place(Furniture(1), {-6, -11.4f, 40}, 270);
    Place(Furniture(2), {-8, -11.4f, 24}, 0);
    const auto [frozenLicence, frozenIndex] = FirstGoodFor(ContainerType::Frezzer);
    const auto [vendingLicence, vendingIndex] = FirstGoodFor(ContainerType::VendingMechine);
    const struct {
        size_t furniture;
        const Product* good;
        int units;
    } stocked[] = {{0, &Good(0, 2), 2},
                   {1, &Good(frozenLicence, frozenIndex), 3},
                   {2, &Good(vendingLicence, vendingIndex), 4}};
    for (const auto& entry : stocked)
        Shelve(slot(entry.furniture, 0), *entry.good, entry.units);
    runFrames(1);

    broken.breakIt();
    // Both values are read after the damage and before the restart, so the checks below show that
    // loading changed neither of them.
    const int totalContainers = Prefs::GetInt("TotalContainers");
    const std::string brokenValue = Stored(broken.key);
    restartAndLoadStock();

    EXPECT_EQ(log.Count(LogLevel::Warning, {"skipped", "\"" + broken.key + "\""}), 1)
        << "no warning names " << broken.key;
    EXPECT_EQ(Stored(broken.key), brokenValue) << "the broken entry was rewritten";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("C" + std::to_string(i));
        const Ref<ProductContainer>& back = saver().Containers.at(static_cast<size_t>(i));
        // A lost piece leaves an empty reference at its index and has no slots to look at, so its
        // stock is not checked.
        if (i == broken.lostFurniture) {
            EXPECT_FALSE(back);
            continue;
        }
        ASSERT_TRUE(back);
        EXPECT_EQ(back->product, &Furniture(i));
        const ProductDisplay& stock = slot(static_cast<size_t>(i), 0);
        if (broken.lostStock == K::SlotPrefix(i, 0)) {
            EXPECT_EQ(stock.product, nullptr);
        } else {
            EXPECT_EQ(stock.product, stocked[i].good);
            EXPECT_EQ(stock.itemsAvailable, stocked[i].units);
        }
    }
    // The broken entry keeps its index, so new furniture does not take its keys.
    EXPECT_EQ(Prefs::GetInt("TotalContainers"), totalContainers);
    // Three entries are counted even if one was skipped, so the new piece becomes C3. Giving it
    // the index of the skipped piece would overwrite keys that may still be repaired.
    ProductContainer& added = Place(Furniture(0), {8, -11.4f, 44}, 0);
    EXPECT_EQ(added.Name, "C" + std::to_string(totalContainers));
}

// The cases cover an index out of range, a value of the wrong type, a number that is not finite, a
// negative count and a missing key. For a count without its good, the warning names the absent key
// 0/5L, and that key must still be absent afterwards.
INSTANTIATE_TEST_SUITE_P(
    Entries, StoreSaveBrokenEntry,
    ::testing::Values(
        BrokenEntry{"furniture_beyond_the_catalogue", [] { Prefs::SetInt("C1P", 9); }, "C1P", 1},
        BrokenEntry{"furniture_position_of_another_kind",
                    [] { Prefs::SetString("C1PosX", "by the door"); }, "C1PosX", 1},
        BrokenEntry{"furniture_turned_by_no_number",
                    [] { Prefs::SetFloat("C2yAngle", std::numeric_limits<float>::quiet_NaN()); },
                    "C2yAngle", 2},
        BrokenEntry{"stock_of_a_licence_that_is_not_there", [] { Prefs::SetInt("1/0L", 7); },
                    "1/0L", -1, "1/0"},
        BrokenEntry{"stock_beyond_its_licence", [] { Prefs::SetInt("0/0P", 40); }, "0/0P", -1,
                    "0/0"},
        BrokenEntry{"stock_count_of_another_kind",
                    [] { Prefs::SetString("2/0itemsAvailable", "four"); }, "2/0itemsAvailable", -1,
                    "2/0"},
        BrokenEntry{"stock_count_below_zero", [] { Prefs::SetInt("2/0itemsAvailable", -5); },
                    "2/0itemsAvailable", -1, "2/0"},
        BrokenEntry{"stock_without_its_good", [] { Prefs::SetInt("0/5itemsAvailable", 3); },
                    "0/5L"},
        BrokenEntry{"stock_for_another_kind_of_furniture",
                    [] {
                        // The licence and index are both valid, but the good belongs in a freezer
                        // and 0/0 is a slot of the shelf. The kind of furniture is thus the only
                        // thing wrong, and the warning names the P key.
                        const auto [licence, index] = FirstGoodFor(ContainerType::Frezzer);
                        Prefs::SetInt("0/0L", licence);
                        Prefs::SetInt("0/0P", index);
                    },
                    "0/0P", -1, "0/0"}),
    [](const ::testing::TestParamInfo<BrokenEntry>& info) { return info.param.name; });

// --- A store of its own: delivery boxes, and stock shoppers can find ---------

// The box a delivery drops, as far as the save is concerned: one unit of
// furniture to a box, until the box is given something else.
Template TestDeliveryBox() {
    // The single unit set here is what a rebuilt furniture box keeps, since no count is saved for
    // furniture. For a box of goods the saved count replaces it.
    return []() -> GameObject& {
        GameObject& made = GameObject::Create("Box");
        made.AddComponent<Box>().itemsAvailable = 1;
        return made;
    };
}

class SmallStore : public EngineTest {
  protected:
    SmallStore() {
        // The catalogue is in place before the saver exists, because saved numbers can be turned
        // back into products only by looking them up in it.
        make("OrderHandler").AddComponent<OrderHandler>().UseCatalogue(GameCatalogue());
        MakeSaver(TestDeliveryBox());
        // In this frame the saver starts and, with nothing saved yet, stands up the first shelf.
        // Each test below therefore begins with furniture C0 already in the list.
        runFrames(1);
    }

    void MakeSaver(Template box) {
        saver = &make("GameStateSaver").AddComponent<GameStateSaver>();
        // The template is set after the component is added but before any frame runs. Saved boxes
        // are rebuilt when the saver starts, so a later assignment would come too late for them.
        saver->deliveryBox = std::move(box);
    }
    Box& MakeBox(const Product& product, ProductType type, int units, Vec3 at, Vec3 angles) {
        // The box is only made here, not saved. It joins the save when the test passes it to
        // SetBox.
        GameObject& made = Instantiate(TestDeliveryBox(), at, QuatFromEuler(angles));
        Box& box = *made.GetComponent<Box>();
        box.productInHand = &product;
        box.productTypeInHand = type;
        box.itemsAvailable = units;
        return box;
    }
    // What a restart does to the store: all of it goes, and a new saver rebuilds it.
    void Reload(Template box = TestDeliveryBox()) {
        // Only objects are destroyed. The Prefs stay as they are, and the new saver has nothing
        // else to rebuild the store from.
        Destroy(saver->gameObject());
        for (Box* lying : FindObjectsOfType<Box>())
            Destroy(lying->gameObject());
        for (ProductContainer* piece : FindObjectsOfType<ProductContainer>())
            Destroy(piece->gameObject());
        // Destroyed objects are gone only after a frame. Making the new saver earlier would mix
        // old boxes and furniture with the rebuilt ones.
        runFrames(1);
        MakeSaver(std::move(box));
        // The new saver starts in this frame and puts back furniture and boxes. Shelf stock is
        // still missing until the load delay has passed.
        runFrames(1);
    }

    LogCapture log;
    GameStateSaver* saver = nullptr;
};

TEST_F(SmallStore, a_goods_box_is_saved_with_its_licence_good_units_pose_and_type) {
    const auto [licence, index] = FirstGoodFor(ContainerType::Frezzer);
    Box& box = MakeBox(Good(licence, index), ProductType::Product, 7, {1, 2, 3}, {10, 20, 30});
    saver->SetBox(box);
    box.itemsAvailable = 6;
    // The box is already in the list, so its entry Box0 is overwritten: the total stays 1 and the
    // count goes from 7 to 6.
    saver->SetBox(box);  // a unit left it: same index

    EXPECT_EQ(saver->Boxes.size(), 1u);
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 1);
    EXPECT_EQ(Prefs::GetString("Box0Type"), "Product");
    EXPECT_EQ(Prefs::GetInt("Box0L"), licence);
    EXPECT_EQ(Prefs::GetInt("Box0P"), index);
    EXPECT_EQ(Prefs::GetInt("Box0itemsAvailable"), 6);
    EXPECT_NEAR(Prefs::GetFloat("Box0PosX"), 1, 1e-5f);
    EXPECT_NEAR(Prefs::GetFloat("Box0PosY"), 2, 1e-5f);
    EXPECT_NEAR(Prefs::GetFloat("Box0PosZ"), 3, 1e-5f);
    EXPECT_NEAR(Prefs::GetFloat("Box0xAngle"), 10, 1e-3f);
    EXPECT_NEAR(Prefs::GetFloat("Box0yAngle"), 20, 1e-3f);
    EXPECT_NEAR(Prefs::GetFloat("Box0zAngle"), 30, 1e-3f);
}

TEST_F(SmallStore, a_furniture_box_is_saved_by_its_place_in_the_furniture_catalogue) {
    // For furniture the P key counts within the furniture catalogue, so there is no licence, and
    // no number of units is written either.
    Box& box = MakeBox(Furniture(2), ProductType::Displayer, 1, {0, 0, 0}, {0, 0, 0});
    saver->SetBox(box);
    EXPECT_EQ(Prefs::GetString("Box0Type"), "Displayer");
    EXPECT_EQ(Prefs::GetInt("Box0P"), 2);
    EXPECT_FALSE(Prefs::HasKey("Box0L"));
    EXPECT_FALSE(Prefs::HasKey("Box0itemsAvailable"));
}

TEST_F(SmallStore, a_box_leaving_the_middle_moves_the_rest_up_and_the_old_last_keys_stay) {
    Box& first = MakeBox(Good(0, 0), ProductType::Product, 1, {1, 0, 0}, {0, 0, 0});
    Box& middle = MakeBox(Good(0, 1), ProductType::Product, 2, {2, 0, 0}, {0, 0, 0});
    Box& last = MakeBox(Good(0, 2), ProductType::Product, 3, {3, 0, 0}, {0, 0, 0});
    for (Box* box : {&first, &middle, &last})
        saver->SetBox(*box);

    // The boxes after the removed one are written again one index lower, so the third box becomes
    // Box1 with its 3 units. Its old Box2 keys remain, which is harmless because the total of 2
    // stops the reader before them.
    saver->RemoveBox(&middle);
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 2);
    EXPECT_EQ(Prefs::GetInt("Box0itemsAvailable"), 1);
    EXPECT_EQ(Prefs::GetInt("Box1itemsAvailable"), 3);
    EXPECT_EQ(Prefs::GetInt("Box1P"), 2);
    EXPECT_NEAR(Prefs::GetFloat("Box1PosX"), 3, 1e-5f);
    EXPECT_TRUE(Prefs::HasKey("Box2Type")) << "keys beyond the total are left, never read";

    // A box destroyed while listed goes from the list with the next rewrite.
    Destroy(first.gameObject());
    runFrames(1);
    // UpdateBoxes drops the destroyed box from the list before it writes, so the remaining box
    // moves to index 0. A box that could not be read when loading is treated differently and keeps
    // its entry.
    saver->UpdateBoxes();
    EXPECT_EQ(saver->Boxes.size(), 1u);
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 1);
    EXPECT_EQ(Prefs::GetInt("Box0itemsAvailable"), 3);

    saver->RemoveBox(&last);
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 0);
}

TEST_F(SmallStore, boxes_come_back_where_they_lay_and_join_the_save_at_once_in_their_order) {
    const Product& goods = Good(0, 3);
    Box& carton = MakeBox(goods, ProductType::Product, 5, {4, 0.5f, -2}, {0, 45, 0});
    // Pitched by 90 degrees with a roll, a pose that can be written as Euler angles in more than
    // one way. This is why the check below compares the angle between the rotations and not the
    // separate angles.
    Box& crate = MakeBox(Furniture(1), ProductType::Displayer, 1, {-3, 0.5f, 6}, {90, 0, 15});
    saver->SetBox(carton);
    saver->SetBox(crate);

    Reload();
    EXPECT_EQ(FindObjectsOfType<Box>().size(), 2u);
    ASSERT_EQ(saver->Boxes.size(), 2u);
    // The rebuilt boxes are in the saver's list straight after loading. If they were not, the next
    // save would write a total and indexes that leave them out.
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 2);
    const struct {
        const Product* product;
        ProductType type;
        int units;
        Vec3 at, angles;
    } expected[] = {{&goods, ProductType::Product, 5, {4, 0.5f, -2}, {0, 45, 0}},
                    {&Furniture(1), ProductType::Displayer, 1, {-3, 0.5f, 6}, {90, 0, 15}}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("Box" + std::to_string(i));
        const Box& back = *saver->Boxes[i];
        EXPECT_EQ(back.productInHand, expected[i].product);
        EXPECT_EQ(back.productTypeInHand, expected[i].type);
        EXPECT_EQ(back.itemsAvailable, expected[i].units);
        EXPECT_LT(glm::distance(back.transform().position(), expected[i].at), 1e-4f);
        EXPECT_LT(AngleBetween(back.transform().rotation(), QuatFromEuler(expected[i].angles)),
                  0.01f);
    }
}

TEST_F(SmallStore, binning_one_rebuilt_box_keeps_the_others_saved) {
    for (int i = 0; i < 3; ++i)
        saver->SetBox(MakeBox(Good(0, i), ProductType::Product, i + 1, {1.0f * i, 0, 0}, {}));
    // The reload comes before the removal so that the removed box is a rebuilt one, and the saver
    // must already know the other two in order to keep them.
    Reload();
    ASSERT_EQ(saver->Boxes.size(), 3u);
    saver->RemoveBox(saver->Boxes[1]);  // as the bin does
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 2);

    // A second reload reads what the removal wrote. The first and third boxes are left in their
    // old order, the third with its 3 units now at index 1.
    Reload();
    ASSERT_EQ(saver->Boxes.size(), 2u);
    EXPECT_EQ(saver->Boxes[0]->productInHand, &Good(0, 0));
    EXPECT_EQ(saver->Boxes[1]->productInHand, &Good(0, 2));
    EXPECT_EQ(saver->Boxes[1]->itemsAvailable, 3);
}

TEST_F(SmallStore, a_box_that_cannot_be_rebuilt_keeps_its_keys_when_the_boxes_before_it_go) {
    for (int i = 0; i < 3; ++i)
        saver->SetBox(MakeBox(Good(0, i), ProductType::Product, i + 1, {1.0f * i, 0, 0}, {}));
    // Breaks only the licence of the middle box. Its other keys stay valid, which lets the checks
    // below follow the entry as it moves.
    Prefs::SetInt("Box1L", 9);  // a licence the catalogue does not have (yet)
    Reload();
    ASSERT_EQ(saver->Boxes.size(), 3u);
    // The unread box holds its place as an empty reference, so the list index still matches the
    // number in the keys.
    EXPECT_FALSE(saver->Boxes[1]);

    // Both remaining entries move up by one. Box0 now has the unread licence 9 with its 2 units,
    // carried over from the stored keys since there is no object to read them from, and the third
    // box becomes Box1.
    saver->RemoveBox(saver->Boxes[0]);
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 2);
    EXPECT_EQ(Prefs::GetInt("Box0L"), 9) << "the unread box moved up with its keys";
    EXPECT_EQ(Prefs::GetInt("Box0itemsAvailable"), 2);
    EXPECT_EQ(Prefs::GetInt("Box1P"), 2);
    // A new box takes the next index, not the unread box's.
    Box& added = MakeBox(Good(0, 4), ProductType::Product, 4, {}, {});
    // The unread box still counts, so the total before this is 2 and the new box is saved as Box2.
    saver->SetBox(added);
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 3);
    EXPECT_EQ(Prefs::GetInt("Box2P"), 4);
    EXPECT_EQ(Prefs::GetInt("Box0L"), 9);
}

// A total stored as something else than a sane whole number.
struct BrokenTotal {
    const char* name;
    // Run after the store has been saved, so that it replaces a total the saver has written
    // itself.
    std::function<void()> breakIt;
    const char* key;
};

// Puts the case name in gtest's messages, as for the other broken entries.
void PrintTo(const BrokenTotal& total, std::ostream* out) {
    *out << total.name;
}

class StoreBrokenTotal : public SmallStore, public ::testing::WithParamInterface<BrokenTotal> {};

TEST_P(StoreBrokenTotal, warns_once_naming_the_key_and_keeps_every_saved_entry) {
    // The piece joins the list before its product is known. Saving it again would write its place
    // but not its P key, so C1P is stored by hand further down.
    saver->SetContainer(*Instantiate(Furniture(1).Mesh, {5, 0, 5}, Quat(1, 0, 0, 0))
                             .GetComponent<ProductContainer>());
    saver->Containers.back()->product = &Furniture(1);
    saver->SetContainer(*saver->Containers.back());
    Prefs::SetInt("C1P", 1);
    // Two pieces of furniture and two boxes are now saved, so every case expects to get two of
    // each back whatever its total says.
    saver->SetBox(MakeBox(Good(0, 0), ProductType::Product, 5, {1, 0, 0}, {}));
    saver->SetBox(MakeBox(Good(0, 1), ProductType::Product, 6, {2, 0, 0}, {}));
    GetParam().breakIt();
    Reload();

    EXPECT_EQ(log.Count(LogLevel::Warning, {"\"" + std::string(GetParam().key) + "\""}), 1);
    // The number of pieces and boxes has to come from the entries themselves when the total cannot
    // be used: a total of 4 with only C0 and C1 saved still gives 2.
    ASSERT_EQ(saver->Containers.size(), 2u);
    EXPECT_TRUE(saver->Containers[1]);
    ASSERT_EQ(saver->Boxes.size(), 2u);
    EXPECT_EQ(saver->Boxes[1]->itemsAvailable, 6);
    // The next save writes on after them, and a whole number again.
    saver->SetBox(MakeBox(Good(0, 2), ProductType::Product, 7, {3, 0, 0}, {}));
    // Stored shows the type as well as the value, so this also checks that a total kept as a float
    // or as text has become an int again.
    EXPECT_EQ(Stored("TotalBoxes"), "int 3");
    EXPECT_EQ(Prefs::GetInt("Box1itemsAvailable"), 6);
}

// A float of 2 is the right number in the wrong type and still gets its warning. The largest int
// must not be taken as the number of entries to walk through, and a total that counts furniture
// never saved must not produce empty places in the list.
INSTANTIATE_TEST_SUITE_P(
    Totals, StoreBrokenTotal,
    ::testing::Values(
        BrokenTotal{"boxes_as_a_whole_float", [] { Prefs::SetFloat("TotalBoxes", 2); },
                    "TotalBoxes"},
        BrokenTotal{"boxes_as_a_broken_float", [] { Prefs::SetFloat("TotalBoxes", 1.5f); },
                    "TotalBoxes"},
        BrokenTotal{"boxes_as_text", [] { Prefs::SetString("TotalBoxes", "two"); }, "TotalBoxes"},
        BrokenTotal{"boxes_below_zero", [] { Prefs::SetInt("TotalBoxes", -3); }, "TotalBoxes"},
        BrokenTotal{"boxes_beyond_any_saved",
                    [] { Prefs::SetInt("TotalBoxes", std::numeric_limits<int>::max()); },
                    "TotalBoxes"},
        BrokenTotal{"furniture_as_a_whole_float", [] { Prefs::SetFloat("TotalContainers", 2); },
                    "TotalContainers"},
        BrokenTotal{"furniture_as_text", [] { Prefs::SetString("TotalContainers", "2"); },
                    "TotalContainers"},
        BrokenTotal{"furniture_counted_but_never_saved",
                    [] { Prefs::SetInt("TotalContainers", 4); }, "TotalContainers"}),
    [](const ::testing::TestParamInfo<BrokenTotal>& info) { return info.param.name; });

TEST_F(SmallStore, restored_stock_joins_the_shelf_slots_shoppers_choose_from) {
    ASSERT_EQ(saver->Containers.size(), 1u);
    // The shelf that the saver stood up by itself is C0, so these units are saved under 0/2.
    Shelve(*saver->Containers[0]->productDisplays.at(2), Good(0, 4), 3);
    Reload();
    // The list has to exist before the load delay runs out, because the restored slot signs up
    // with it when its stock is loaded. Reload runs only two frames, so there is still time.
    auto& stocked = make("StockHandler").AddComponent<StockedShelfSlots>();
    runFor(GameStateSaver::kLoadProductsDelay + 0.1);
    ProductDisplay& back = *saver->Containers.at(0)->productDisplays.at(2);
    EXPECT_EQ(back.itemsAvailable, 3);
    ASSERT_EQ(stocked.availableProducts.size(), 1u);
    EXPECT_EQ(stocked.availableProducts[0].get(), &back);
}

struct BrokenBox {
    const char* name;
    // Runs once both boxes are saved and changes only keys of Box0.
    std::function<void()> breakIt;
    std::string key;
};

// Prints the case name instead of the bytes of the struct.
void PrintTo(const BrokenBox& box, std::ostream* out) {
    *out << box.name;
}

class StoreBrokenBox : public SmallStore, public ::testing::WithParamInterface<BrokenBox> {};

// The damage is always in the first box, so the second one can come back only if loading carries
// on past a skipped entry.
TEST_P(StoreBrokenBox, is_skipped_with_a_warning_naming_the_key_and_the_other_box_comes_back) {
    saver->SetBox(MakeBox(Good(0, 0), ProductType::Product, 5, {1, 0, 0}, {0, 0, 0}));
    saver->SetBox(MakeBox(Good(0, 1), ProductType::Product, 6, {2, 0, 0}, {0, 0, 0}));
    GetParam().breakIt();
    Reload();
    EXPECT_EQ(log.Count(LogLevel::Warning, {"skipped", "\"" + GetParam().key + "\""}), 1);
    std::vector<Box*> rebuilt = FindObjectsOfType<Box>();
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0]->productInHand, &Good(0, 1));
    EXPECT_EQ(rebuilt[0]->itemsAvailable, 6);
}

// A count of -5 makes the entry unreadable and the box is skipped, whereas a count that is too
// high is cut down, as the next test shows. An infinite height is refused like any other number
// that gives no position.
INSTANTIATE_TEST_SUITE_P(
    Entries, StoreBrokenBox,
    ::testing::Values(
        BrokenBox{"unknown_type", [] { Prefs::SetString("Box0Type", "Crate"); }, "Box0Type"},
        BrokenBox{"licence_that_is_not_there", [] { Prefs::SetInt("Box0L", 9); }, "Box0L"},
        BrokenBox{"furniture_beyond_the_catalogue",
                  [] {
                      // The type changes too, so that P is looked up in the furniture catalogue,
                      // where 3 is past the end. As an index of a good it could still be valid.
                      Prefs::SetString("Box0Type", "Displayer");
                      Prefs::SetInt("Box0P", 3);
                  },
                  "Box0P"},
        BrokenBox{"units_of_another_kind", [] { Prefs::SetFloat("Box0itemsAvailable", 2.5f); },
                  "Box0itemsAvailable"},
        BrokenBox{"units_below_zero", [] { Prefs::SetInt("Box0itemsAvailable", -5); },
                  "Box0itemsAvailable"},
        BrokenBox{"height_of_no_number",
                  [] { Prefs::SetFloat("Box0PosY", std::numeric_limits<float>::infinity()); },
                  "Box0PosY"}),
    [](const ::testing::TestParamInfo<BrokenBox>& info) { return info.param.name; });

TEST_F(SmallStore, a_box_saved_with_more_units_than_a_box_holds_comes_back_full) {
    saver->SetBox(MakeBox(Good(0, 0), ProductType::Product, 5, {1, 0, 0}, {0, 0, 0}));
    // Too many units do not cost the box. It comes back with as many as UnitPositionsIn gives for
    // the good, and the warning names both the entry and the stored number.
    Prefs::SetInt("Box0itemsAvailable", 1000000);
    Reload();
    std::vector<Box*> rebuilt = FindObjectsOfType<Box>();
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0]->itemsAvailable, UnitPositionsIn(Good(0, 0)));
    EXPECT_EQ(log.Count(LogLevel::Warning, {"Box0", "1000000 units", "a box of it holds"}), 1);
}

TEST_F(SmallStore, without_a_box_template_saved_boxes_stay_in_the_save_untouched) {
    saver->SetBox(MakeBox(Good(0, 0), ProductType::Product, 5, {1, 0, 0}, {0, 0, 0}));
    saver->SetBox(MakeBox(Good(0, 1), ProductType::Product, 6, {2, 0, 0}, {0, 0, 0}));
    // An empty template leaves the saver nothing to build boxes from. It warns once for both boxes
    // together and must not write the total back as 0, so a later start with a template can still
    // restore them.
    Reload(Template{});
    EXPECT_TRUE(FindObjectsOfType<Box>().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, {"2 saved delivery boxes", "template"}), 1);
    EXPECT_EQ(Prefs::GetInt("TotalBoxes"), 2);
    EXPECT_EQ(Prefs::GetInt("Box1itemsAvailable"), 6);
}

// --- The store's money and level ---------------------------------------------

class StoreMoney : public EngineTest {
  protected:
    // Prefs have to be filled before this call. The one frame it runs is where the handler loads
    // the saved cash, level and experience, checks for a new level and updates the texts.
    void Open() {
        GameObject& object = make("GameStateHandler");
        cashText = &make("StoreCashText").AddComponent<Text>();
        levelText = &make("shop_lv_text").AddComponent<Text>();
        bar = &make("fillbar").AddComponent<Image>();
        // The bar starts empty so that the easing test can measure how far the first frame moves
        // it.
        bar->setFillAmount(0);
        store = &object.AddComponent<GameStateHandler>();
        // These references are set after the component is added but before its first frame, which
        // already writes to them.
        store->test_cash_text = {cashText, &make("LicensesCash").AddComponent<Text>()};
        store->shop_lv_text = levelText;
        store->fillbar = bar;
        runFrames(1);
    }

    GameStateHandler* store = nullptr;
    Text* cashText = nullptr;
    Text* levelText = nullptr;
    Image* bar = nullptr;
};

TEST_F(StoreMoney, a_saved_store_shows_its_cash_and_level_and_writes_changes_the_next_frame) {
    // Marks the starting cash as already granted, so the saved 250.5 is kept.
    Prefs::SetInt("StartCash", 1);
    Prefs::SetFloat("cash", 250.5f);
    Prefs::SetInt("shoplevel", 2);
    Prefs::SetFloat("shopXP", 3);
    LogCapture log;
    Open();
    EXPECT_EQ(log.Count(LogLevel::Info, {"250.5Cash"}), 1);
    EXPECT_EQ(store->cash, 250.5f);
    // The need starts at 10 and grows by 2 with each level, so level 2 needs 10 + 2 * 2 = 14.
    EXPECT_EQ(store->XPTolevelUP, 14);
    EXPECT_EQ(cashText->text(), "$250.50");
    EXPECT_EQ(store->test_cash_text[1]->text(), "$250.50");
    EXPECT_EQ(levelText->text(), "Shop LV:2");

    store->cash -= 0.75f;
    // 3 + 5 = 8 stays below the 14 needed, so the level does not change and the stored experience
    // is the plain sum.
    store->shopXP += 5;
    runFrames(1);
    EXPECT_EQ(Prefs::GetFloat("cash"), 249.75f);
    EXPECT_EQ(Prefs::GetFloat("shopXP"), 8);
    EXPECT_EQ(cashText->text(), "$249.75");
}

struct LevelCase {
    int level;
    float xp;
    int nextLevel;
    float nextXp;
};

class StoreLevelUp : public StoreMoney, public ::testing::WithParamInterface<LevelCase> {};

// Open runs a single frame, so each case sees exactly one check of the experience against the
// need.
TEST_P(StoreLevelUp, levels_the_shop_up_once_the_experience_reaches_the_need) {
    const LevelCase& c = GetParam();
    Prefs::SetInt("StartCash", 1);
    Prefs::SetInt("shoplevel", c.level);
    Prefs::SetFloat("shopXP", c.xp);
    Open();
    EXPECT_EQ(store->shoplevel, c.nextLevel);
    EXPECT_EQ(store->shopXP, c.nextXp);
    EXPECT_EQ(Prefs::GetInt("shoplevel"), c.nextLevel);
    EXPECT_EQ(Prefs::GetFloat("shopXP"), c.nextXp);
    EXPECT_EQ(levelText->text(), "Shop LV:" + std::to_string(c.nextLevel));
}

// Levels 0, 1 and 2 need 10, 12 and 14. The cases lie just below and exactly at the need, where
// reaching it is enough, and above it, where 12 at level 0 gives level 1 with 0 experience and not
// 2.
INSTANTIATE_TEST_SUITE_P(Levels, StoreLevelUp,
                         ::testing::Values(LevelCase{0, 9.9f, 0, 9.9f}, LevelCase{0, 10, 1, 0},
                                           LevelCase{0, 12, 1, 0}, LevelCase{1, 11.5f, 1, 11.5f},
                                           LevelCase{1, 12, 2, 0}, LevelCase{2, 14, 3, 0},
                                           // Excess is dropped: one level a frame at most.
                                           LevelCase{0, 100, 1, 0}));

TEST_F(StoreMoney, the_progress_bar_eases_towards_the_share_of_the_level_earned) {
    Prefs::SetInt("StartCash", 1);
    // Level 0 needs 10, so 5 is half of it and the bar heads for 0.5.
    Prefs::SetFloat("shopXP", 5);
    Open();
    // The first frame covers 5/60 of the way from 0 to 0.5, about 0.042: a rate of 5 a second over
    // a frame of 1/60 second. After three more seconds the rest of the gap is below the tolerance.
    EXPECT_NEAR(bar->fillAmount(), 0.5f * 5 / 60, 1e-4f);
    runFor(3);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace rs::testing
