// The store's stages on the real station: the expansion screen's cards, a
// purchase and what it changes in its frame (the store file, the scenery,
// the walls and the floor the walkers find their way on), the market
// button's ads; and the checks of the sections file.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/ad_overlay.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/physics/queries.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "scenes/station/layers.h"
#include "scenes/station/station_layout.h"
#include "store/GameStateHandler.h"
#include "store/SectionDisplayCard.h"
#include "store/SectionHandler.h"
#include "store/section_loader.h"
#include "support/station_test.h"

namespace rs::testing {
namespace {

namespace layout = station::layout;

// The index of an entry is its stage number everywhere in these tests: entry 0 is the shop as a
// new game has it, and entry 2 goes with Section2Scenery and purchase2.
const std::vector<SectionEntry>& Stages() {
    return GameSections();
}

std::string Scenery(size_t stage) {
    return "Section" + std::to_string(stage) + "Scenery";
}

// The helpers below reach the store through SectionHandler::instance, so a test calls startPlaying
// or startAtStage before it uses them. Saved values go into Prefs before that call, because the
// station starts inside it.
class SectionsStation : public StationTest {
  protected:
    void startPlaying() {
        Prefs::SetInt("FirstAnimation", 1);
        start();
        // The store's buttons show in the store.
        enterStore();
    }
    // A store that has bought stages 1 to `stage` and holds `cash`.
    void startAtStage(int stage, int shopLevel, float cash) {
        // Entry 0 is never bought, so the loop begins at 1. With stage 0 it marks nothing, which
        // gives a new shop with a chosen amount of cash.
        for (int i = 1; i <= stage; ++i)
            Prefs::SetInt(Stages().at(i).title, 1);
        Prefs::SetInt("SectionHandler", stage);
        Prefs::SetInt("shoplevel", shopLevel);
        Prefs::SetInt("StartCash", 1);
        Prefs::SetFloat("cash", cash);
        startPlaying();
    }
    SectionHandler& sections() { return *SectionHandler::instance; }
    // Stage 0 has no card, so the card of stage n is at n - 1: stage 2 is UiSpawned[1]. Asking for
    // stage 0 wraps the index around and makes at() throw.
    SectionDisplayCard& card(size_t stage) { return *sections().UiSpawned.at(stage - 1); }
    std::string button(size_t stage) { return "purchase" + std::to_string(stage); }
    std::string label(size_t stage) { return text("purchaseLabel" + std::to_string(stage)); }

    // Collects every stage whose scenery is shown, not just the first one found, so comparing with
    // a list of one also proves that the others are hidden.
    std::vector<size_t> shownStages() {
        std::vector<size_t> shown;
        for (size_t i = 0; i < Stages().size(); ++i) {
            // The local vector hides the method of the same name, so the call needs this->.
            if (this->shown(Scenery(i)))
                shown.push_back(i);
        }
        return shown;
    }
    // A requirement of 0 hides the line, yet its text and colour are still checked. A need of 3
    // that is not met reads "Requried Shop Level : 3" in red; once met it turns green.
    void expectTextShownOnlyWhenNeeded(const Ref<Text>& line, const std::string& label, int needed,
                                       bool met) {
        SCOPED_TRACE(label);
        EXPECT_EQ(line->gameObject().activeSelf(), needed > 0);
        EXPECT_EQ(line->text(), label + std::to_string(needed));
        EXPECT_EQ(line->color, met ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1));
    }
    // Taps a card's button and runs frame by frame until the click has
    // written something; returns every key written, with the frame it was in.
    std::map<std::string, int64_t> buy(size_t stage) {
        std::map<std::string, int64_t> written;
        // emplace keeps the frame of the first write of a key and ignores later ones. The observer
        // holds a reference to the local map, so it has to be taken off again before this function
        // returns.
        Prefs::Current()->SetWriteObserver([&](std::string_view key, PrefType, const PrefValue&) {
            written.emplace(key, Time::frameCount());
        });
        const std::string name = button(stage);
        // The tap lands on the middle of the button on the screen, as a finger would, so the tests
        // open the panel with MarketBtn first.
        TapAt(engine().input(), object(name).GetComponent<RectTransform>()->screenRect().center());
        // Stops after the first frame that wrote anything, so the caller still stands in the frame
        // of the purchase. An empty result means that four frames passed without a write, which
        // the tests take as a refusal.
        for (int frame = 0; frame < 4 && written.empty(); ++frame)
            runFrames(1);
        Prefs::Current()->SetWriteObserver(nullptr);
        return written;
    }
};

TEST_F(SectionsStation, a_new_game_shows_stage_0_and_a_card_for_every_later_stage) {
    // Later tests use stages 1 and 2 by index and a wall numbered 3, so fewer than four entries
    // would break them.
    ASSERT_GE(Stages().size(), 4u);
    startPlaying();
    EXPECT_EQ(shownStages(), std::vector<size_t>{0});
    EXPECT_EQ(sections().currentSections, 0);
    ASSERT_EQ(sections().UiSpawned.size(), Stages().size() - 1);
    for (size_t i = 1; i < Stages().size(); ++i) {
        const SectionEntry& stage = Stages()[i];
        SCOPED_TRACE(stage.title);
        SectionDisplayCard& face = card(i);
        EXPECT_EQ(face.gameObject().name(), "SectionDisplayCard" + std::to_string(i));
        EXPECT_EQ(face.title->text(), stage.title);
        EXPECT_EQ(face.description->text(), "Expands Your Shop By A Bit");
        EXPECT_EQ(face.Price_Text->text(), "$" + std::to_string(stage.price) + ".00");
        // A new game has shop level 0 and section 0, so a requirement counts as met here only when
        // it is 0.
        expectTextShownOnlyWhenNeeded(face.requriedShopLevel_Text,
                                      "Requried Shop Level : ", stage.requriedShopLevel,
                                      stage.requriedShopLevel == 0);
        expectTextShownOnlyWhenNeeded(face.requriedSectionLevel_Text,
                                      "Requried Section : ", stage.requriedSectionLevel,
                                      stage.requriedSectionLevel == 0);
        EXPECT_EQ(label(i), "Purchase");
        // Both requirements must be met for the button to work. The price plays no part: the
        // button of stage 1 is on although the starting cash cannot pay for it.
        EXPECT_EQ(face.purchase->interactable(),
                  stage.requriedShopLevel == 0 && stage.requriedSectionLevel == 0);
    }
    // The first stage to buy needs nothing, so its card shows no requirement at all.
    EXPECT_FALSE(shown("requriedShopLevel_Text1"));
    EXPECT_FALSE(shown("requriedSectionLevel_Text1"));

    EXPECT_FALSE(shown("SectionsPannel"));
    tap("MarketBtn");
    EXPECT_TRUE(shown("SectionsPannel"));
    EXPECT_EQ(text("SectionsCash"), "$100.00");
    tap("CloseSectionsBtn");
    EXPECT_FALSE(shown("SectionsPannel"));
}

TEST_F(SectionsStation, too_little_cash_refuses_the_stage_and_changes_nothing) {
    startPlaying();
    // A new game holds 100, so the refusal is only put to the test while stage 1 costs more than
    // that.
    ASSERT_LT(100, Stages()[1].price);
    tap("MarketBtn");
    // Stage 1 has no requirements and its button is on, so here the click itself has to refuse,
    // unlike the disabled button in the next test.
    EXPECT_TRUE(buy(1).empty());
    EXPECT_EQ(text("t_MessageLog"), "u don't have enough money");
    EXPECT_EQ(GameStateHandler::instance->cash, 100);
    EXPECT_FALSE(Prefs::HasKey(Stages()[1].title));
    EXPECT_EQ(sections().currentSections, 0);
    EXPECT_EQ(shownStages(), std::vector<size_t>{0});
    EXPECT_EQ(label(1), "Purchase");
}

TEST_F(SectionsStation, a_shop_level_below_the_requirement_keeps_the_button_off_until_a_level_up) {
    const int needed = Stages()[2].requriedShopLevel;
    ASSERT_GT(needed, 0);
    // One level short with plenty of cash and the required section already bought, so the shop
    // level is the only thing holding the button off.
    startAtStage(1, needed - 1, 100000);
    EXPECT_FALSE(card(2).purchase->interactable());
    EXPECT_EQ(card(2).requriedShopLevel_Text->color, Color(1, 0, 0, 1));
    EXPECT_EQ(card(2).requriedSectionLevel_Text->color, Color(0, 1, 0, 1));
    tap("MarketBtn");
    EXPECT_TRUE(buy(2).empty());
    EXPECT_EQ(sections().currentSections, 1);

    // The shop stands at level needed - 1, and the XP for that level lifts it to the next. With a
    // need of 3, the XP for level 2 brings level 3, and the card must follow without a restart.
    GameStateHandler::instance->shopXP = GameStateHandler::XPForLevel(needed - 1);
    runFrames(2);
    EXPECT_EQ(GameStateHandler::instance->shoplevel, needed);
    EXPECT_TRUE(card(2).purchase->interactable());
    EXPECT_EQ(card(2).requriedShopLevel_Text->color, Color(0, 1, 0, 1));
}

TEST_F(SectionsStation,
       buying_a_stage_with_exactly_its_price_makes_it_current_in_the_frame_of_the_click) {
    const SectionEntry& stage = Stages()[2];
    // Cash equal to the price tests the boundary: equal is enough. Whole prices of this size are
    // exact as floats, so the cash left can be compared with 0 directly.
    startAtStage(1, stage.requriedShopLevel, static_cast<float>(stage.price));
    EXPECT_EQ(shownStages(), std::vector<size_t>{1});
    tap("MarketBtn");
    ASSERT_TRUE(card(2).purchase->interactable());

    const std::map<std::string, int64_t> written = buy(2);
    const int64_t frame = Time::frameCount();
    // The whole map is compared, so a fourth key would fail the test. So would a write delayed to
    // a later frame, because buy stops at the first frame with a write and that key would be
    // absent.
    EXPECT_EQ(written, (std::map<std::string, int64_t>{
                           {stage.title, frame}, {"cash", frame}, {"SectionHandler", frame}}));
    EXPECT_EQ(Prefs::GetInt(stage.title), 1);
    EXPECT_EQ(Prefs::GetFloat("cash"), 0);
    EXPECT_EQ(Prefs::GetInt("SectionHandler"), 2);
    EXPECT_EQ(GameStateHandler::instance->cash, 0);
    EXPECT_EQ(sections().currentSections, 2);
    EXPECT_EQ(shownStages(), std::vector<size_t>{2});
    EXPECT_EQ(text("t_MessageLog"), "Space Added To Shop");
    EXPECT_EQ(label(2), "Purchased");
    EXPECT_FALSE(card(2).purchase->interactable());

    // After the restart the state can only come from what was saved, which shows that the written
    // keys are enough to bring the stage back.
    restart();
    enterStore();
    EXPECT_EQ(sections().currentSections, 2);
    EXPECT_EQ(shownStages(), std::vector<size_t>{2});
    EXPECT_EQ(label(2), "Purchased");
}

TEST_F(SectionsStation, the_floor_a_stage_adds_is_walkable_holds_furniture_and_is_walled_in) {
    const SectionEntry& stage = Stages()[1];
    startAtStage(0, 0, static_cast<float>(stage.price));
    const float y = layout::kStoreFloorY;
    const Vec3 inside{-6, y, 42};
    // A metre inside the new west wall, beyond where the old one stood.
    const Vec3 newFloor{layout::kStore.minX - stage.westwardGrowth + 1, y, 42};
    std::vector<Vec3> corners;
    // A path is returned even when the goal cannot be reached; it then ends short of it. The
    // distance from the last corner to the goal tells the two cases apart.
    ASSERT_TRUE(NavMesh::CalculatePath(inside, newFloor, corners));
    EXPECT_GT(glm::distance(corners.back(), newFloor), 1.5f) << "the old west wall stops walkers";

    tap("MarketBtn");
    ASSERT_FALSE(buy(1).empty());
    NavPathStatus status = NavPathStatus::Invalid;
    // No frame is run between the purchase and this call, so the navigation mesh must already hold
    // the new floor when the frame of the click ends.
    ASSERT_TRUE(NavMesh::CalculatePath(inside, newFloor, corners, &status));
    EXPECT_EQ(status, NavPathStatus::Complete);
    EXPECT_LT(glm::distance(corners.back(), newFloor), 0.3f);

    // The placement's down ray finds the new floor on the Ground layer...
    RaycastHit down;
    // The ray starts two metres above the floor and its mask has only the bit of the Ground layer
    // set, so colliders on other layers cannot answer for the floor.
    ASSERT_TRUE(Physics::Raycast(newFloor + Vec3(0, 2, 0), {0, -1, 0}, down, 5,
                                 1 << station::kGroundLayer));
    EXPECT_EQ(down.collider->gameObject().name(), "StoreFloor1");
    // ...and looking west from the middle of the store meets the new wall, not the old one.
    RaycastHit west;
    // Raised a metre so that the ray runs above the floor. The old wall is nearer than the new
    // one, so it would be hit first if its collider still stood.
    ASSERT_TRUE(Physics::Raycast(inside + Vec3(0, 1, 0), {-1, 0, 0}, west, 40));
    EXPECT_EQ(west.collider->gameObject().name(), "StoreWallWest1");
    EXPECT_TRUE(west.collider->gameObject().CompareTag("Wall"));
}

TEST_F(SectionsStation, every_corner_of_the_largest_stage_can_be_walked_to_from_the_entrance) {
    const int last = static_cast<int>(Stages().size()) - 1;
    // The stages are marked as bought in the saved game and nothing is purchased here, so shop
    // level 0 and no cash will do.
    startAtStage(last, 0, 0);
    const float y = layout::kStoreFloorY;
    const float west = layout::kStore.minX - Stages().back().westwardGrowth;
    // Two metres outside the east side of the store, so each path also has to come in through the
    // front.
    const Vec3 entrance{layout::kStore.maxX + 2, y, 33};
    for (const Vec3& corner :
         {Vec3(west + 1, y, layout::kStore.minZ + 1), Vec3(west + 1, y, layout::kStore.maxZ - 1),
          Vec3(layout::kStore.maxX - 1.5f, y, layout::kStore.minZ + 1)}) {
        SCOPED_TRACE(::testing::Message() << corner.x << ", " << corner.z);
        std::vector<Vec3> corners;
        NavPathStatus status = NavPathStatus::Invalid;
        ASSERT_TRUE(NavMesh::CalculatePath(entrance, corner, corners, &status));
        EXPECT_EQ(status, NavPathStatus::Complete);
        EXPECT_LT(glm::distance(corners.back(), corner), 0.3f);
    }
}

TEST_F(SectionsStation, every_store_wall_is_tagged_for_the_furniture_placement) {
    startPlaying();
    // The last wall is numbered for stage 3 while a new game is at stage 0, so its tag is checked
    // before that stage is ever bought.
    for (const char* wall : {"StoreWallSouth0", "StoreWallNorth0", "StoreWallWest0",
                             "StoreFrontSouthBase", "StoreFrontSouthGlass", "StoreFrontNorthBase",
                             "StoreFrontNorthGlass", "StoreWallWest3"}) {
        EXPECT_TRUE(object(wall).CompareTag("Wall")) << wall;
    }
}

TEST_F(SectionsStation, every_second_press_of_the_market_button_shows_an_interstitial) {
    startPlaying();
    // The ad manager has its interstitial by now.
    runFor(3);
    // Without a loaded ad the second press could fail for a reason that has nothing to do with
    // counting presses.
    ASSERT_EQ(MediationHandler::iAdStatus, AdLoadingStatus::Loaded);
    tap("MarketBtn");
    EXPECT_EQ(FindObjectOfType<ads::AdOverlay>(), nullptr);
    EXPECT_NE(text("t_MessageLog"), "Showing Ad...");
    tap("CloseSectionsBtn");
    tap("MarketBtn");
    EXPECT_NE(FindObjectOfType<ads::AdOverlay>(), nullptr);
    EXPECT_EQ(text("t_MessageLog"), "Showing Ad...");
    // Closing the panel in between does not count: two presses of MarketBtn and one of
    // CloseSectionsBtn make 2.
    EXPECT_EQ(sections().clickCount, 2);
}

// --- The sections file -------------------------------------------------------

constexpr const char* kValid = R"({ "sections": [
  { "title": "Shop", "price": 0, "requriedShopLevel": 0, "requriedSectionLevel": 0,
    "westwardGrowth": 0 },
  { "title": "Aisle", "price": 300, "requriedShopLevel": 0, "requriedSectionLevel": 0,
    "westwardGrowth": 4 },
  { "title": "Hall", "price": 750, "requriedShopLevel": 3, "requriedSectionLevel": 1,
    "westwardGrowth": 8 } ] })";

// The valid file with one field of one stage set to `value` (JSON text).
std::string WithField(int stage, const char* field, const char* value) {
    // Parsed afresh on each call, so one broken field never carries over into the next case.
    nlohmann::json file = nlohmann::json::parse(kValid);
    // The value is JSON text: 750 becomes a number, while "750" with its quotes becomes a string.
    // A field the stage lacks, such as colour, is added.
    file["sections"][stage][field] = nlohmann::json::parse(value);
    return file.dump();
}

TEST(SectionsFile, reads_every_stage_in_order) {
    // The last argument lists the licence titles that a section may not reuse. None of the three
    // sections is called Frozen, so the file passes.
    const std::vector<SectionEntry> stages = ParseSections(kValid, "sections.json", {"Frozen"});
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[2].title, "Hall");
    EXPECT_EQ(stages[2].price, 750);
    EXPECT_EQ(stages[2].requriedShopLevel, 3);
    EXPECT_EQ(stages[2].requriedSectionLevel, 1);
    EXPECT_EQ(stages[2].westwardGrowth, 8);
}

TEST(SectionsFile, refuses_a_broken_file_naming_the_entry_and_the_problem) {
    // Each row breaks one rule of the valid file. Section 2 must require section 1, the one before
    // it, so 0 is refused; its growth of 4 only equals that of section 1, and it must be more.
    const struct {
        int stage;
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {1, "title", "\"cash\"",
         "sections.json: section 1 \"cash\": title \"cash\" is already a key of the saved game"},
        {1, "title", "\"Frozen\"",
         "sections.json: section 1 \"Frozen\": title \"Frozen\" is already the title of a licence"},
        {2, "title", "\"Aisle\"",
         "sections.json: section 2 \"Aisle\": the title \"Aisle\" is already the title of "
         "section 1 \"Aisle\""},
        {0, "price", "10", "sections.json: section 0 \"Shop\": entry 0 is the shop"},
        {2, "requriedSectionLevel", "0",
         "sections.json: section 2 \"Hall\": requriedSectionLevel is 0 but must be 1"},
        {2, "westwardGrowth", "4",
         "sections.json: section 2 \"Hall\": westwardGrowth is 4 but must be more than"},
        {2, "westwardGrowth", "40",
         "sections.json: section 2 \"Hall\": westwardGrowth is 40 but the land"},
        {2, "price", "\"750\"",
         "sections.json: section 2 \"Hall\": field \"price\" must be a whole number"},
        {2, "colour", "1", "sections.json: section 2 \"Hall\": "},
    };
    // A file that is wrongly accepted is recorded as a failure without ending the loop, so the
    // remaining rows still run.
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.message);
        try {
            ParseSections(WithField(broken.stage, broken.field, broken.value), "sections.json",
                          {"Frozen"});
            ADD_FAILURE() << "the broken file was accepted";
        } catch (const std::runtime_error& refused) {
            // rfind with position 0 looks only at the start, so the result is 0 exactly when the
            // error begins with the expected text. What follows is left open, such as the number
            // after "must be more than".
            EXPECT_EQ(std::string(refused.what()).rfind(broken.message, 0), 0u) << refused.what();
        }
    }
}

}  // namespace
}  // namespace rs::testing
