// The store tutorial: the hint panels run once per installation (a restart
// before the end starts them over, a finished or cut-short run never shows
// them again), the cart hint, the order cards' hints, and the guide line that
// leads along the navigation mesh to whatever it is pointed at.

#include <gtest/gtest.h>

#include "frame/pref_keys.h"

#include "scenes/station/station_layout.h"

#include "platform/physics/physics.h"

#include "platform/physics/collider.h"

#include <memory>
#include <vector>

#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_surface.h"
#include "platform/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/station/station_parts.h"
#include "scenes/station/store_tutorial.h"
#include "store/MarketTutorialOff.h"
#include "store/TutorialHandler.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"
#include "support/walled_floor.h"

namespace rs::testing {
namespace {

// Each fixture builds its scene inside a BuildScope, then steps simulated frames and reads the
// resulting state: which panels are active, what Prefs holds and which points the line renderer
// carries. The hint tests share one clock and one stored key, so they set the key or move time
// first and look afterwards. Guide line tests change a transform or the destination and run a
// frame before reading the points. The last fixture lets the station code assemble the same
// tutorial and checks what comes out.
constexpr const char* kKey = "TutorialShown";

// Three hidden panels and a cart hint on a store kept in a file, so a test
// can close the game and start it again.
class TutorialTest : public EngineTest {
  protected:
    // The member folder is already built when the constructor body runs, so Restart can place the
    // store file in it and swap the base fixture's engine for a file-backed one.
    TutorialTest() { Restart(); }

    // Closes the game (the running routine dies with it) and starts it again on the same store.
    void Restart() {
        // The component belongs to the engine about to be destroyed, so the pointer is cleared
        // first; Start sets it again.
        tutorial = nullptr;
        // The old engine must be gone before the new one opens the same file. Assignment alone
        // would construct the second engine while the first was still alive.
        engine_.reset();
        EngineOptions options = TestEngineOptions();
        options.storeFile = folder / "store.db";
        engine_ = std::make_unique<Engine>(options);
    }

    // Builds the store's tutorial and runs its first frame.
    void Start() {
        {
            // The inner block ends the build scope before the first frame runs, so the panels and
            // the cart hint are all wired by the time the tutorial starts.
            Engine::BuildScope build;
            tutorial = &make("TutorialHandler").AddComponent<TutorialHandler>();
            for (int i = 0; i < 3; ++i) {
                GameObject& panel = make("TutorialPanel" + std::to_string(i));
                // Panels begin hidden, so a panel seen up in a test was put up by the tutorial
                // itself.
                panel.SetActive(false);
                tutorial->tutorialpanels.push_back(&panel);
            }
            GameObject& cart = make("cartTutorialGO");
            cart.SetActive(false);
            tutorial->cartTutorialGO = &cart;
        }
        runFrames(1);
    }

    // Which panels are up, as 0/1 for panels 0, 1, 2.
    std::vector<int> shown() const {
        // Each panel is dereferenced, so this must not be called once a panel has been destroyed;
        // the test that destroys one looks at the remaining panel directly.
        std::vector<int> up;
        for (const Ref<GameObject>& panel : tutorial->tutorialpanels)
            up.push_back(panel->activeSelf() ? 1 : 0);
        return up;
    }
    // Runs on until `seconds` after the tutorial started.
    void RunUntil(double seconds) { runFor(seconds - Time::time()); }

    TempDir folder{"store-tutorial"};
    TutorialHandler* tutorial = nullptr;
};

TEST_F(TutorialTest, a_new_player_sees_each_panel_for_ten_seconds_then_never_again) {
    Start();
    EXPECT_FALSE(Prefs::HasKey(kKey));
    struct Moment {
        double at;
        std::vector<int> shown;
    };
    // The samples sit 0.2 seconds either side of the changes at 10 and 20 seconds, which leaves
    // room for the frame step while still pinning each panel to its ten seconds.
    const Moment moments[] = {{0.5, {1, 0, 0}},  {9.8, {1, 0, 0}},  {10.2, {0, 1, 0}},
                              {19.8, {0, 1, 0}}, {20.2, {0, 0, 1}}, {29.8, {0, 0, 1}}};
    for (const Moment& moment : moments) {
        RunUntil(moment.at);
        EXPECT_EQ(shown(), moment.shown) << "at " << moment.at << " s";
        // The key has to stay absent right up to the end, because writing it earlier would make a
        // cut-off run count as finished.
        EXPECT_FALSE(Prefs::HasKey(kKey)) << "at " << moment.at << " s";
    }
    RunUntil(30.2);
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Prefs::GetInt(kKey), 1);

    Restart();
    // Read before Start, so the value can come only from the store file and not from a second run
    // of the tutorial.
    EXPECT_EQ(Prefs::GetInt(kKey), 1) << "kept across the restart";
    Start();
    // Forty seconds outlasts the full thirty-second sequence, so a repeat would have ended by now;
    // the check is on what is left up afterwards.
    runFor(40);
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0}));
}

TEST_F(TutorialTest, leaving_before_the_end_starts_the_hints_over_from_the_first) {
    Start();
    // Halfway through the second panel, which is up from 10 to 20 seconds, so a resumed run and a
    // run from the first panel would look different.
    RunUntil(15);
    ASSERT_EQ(shown(), (std::vector<int>{0, 1, 0}));

    Restart();
    EXPECT_FALSE(Prefs::HasKey(kKey));
    Start();
    RunUntil(5);
    EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0}));
}

TEST_F(TutorialTest, a_first_purchase_lets_the_panel_on_screen_finish_and_stops_the_rest) {
    Start();
    // The third panel runs from 20 to 30 seconds, so the purchase lands two seconds into it.
    RunUntil(22);
    ASSERT_EQ(shown(), (std::vector<int>{0, 0, 1}));
    // The first stock purchase marks the tutorial seen and hides the first two panels.
    Prefs::SetInt(kKey, 1);
    tutorial->tutorialpanels[0]->SetActive(false);
    tutorial->tutorialpanels[1]->SetActive(false);
    // Setting the key must not cut the current wait short: the panel is still up at 29.8 and goes
    // at its normal end.
    RunUntil(29.8);
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 1}));
    RunUntil(30.2);
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0}));
}

TEST_F(TutorialTest, a_purchase_during_the_first_panel_skips_the_others) {
    Start();
    RunUntil(4);
    Prefs::SetInt(kKey, 1);
    tutorial->tutorialpanels[0]->SetActive(false);
    tutorial->tutorialpanels[1]->SetActive(false);
    // Without the purchase, 12 and 22 seconds would fall within the second and third panels, and
    // 35 after the end.
    for (double at : {12.0, 22.0, 35.0}) {
        RunUntil(at);
        EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0})) << "at " << at << " s";
    }
}

struct StartCase {
    const char* name;
    // An empty optional leaves the key unwritten, which is a separate case from a stored 0 even
    // though both let the tutorial run.
    std::optional<int> stored;  // "TutorialShown" before the scene starts; none: absent
    bool runs;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from a test class;
// TestWithParam would bring in a second Test base.
class TutorialAtStart : public TutorialTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TutorialAtStart, runs_only_while_the_tutorial_is_unfinished) {
    if (GetParam().stored)
        Prefs::SetInt(kKey, *GetParam().stored);
    // The stored value must be in place before this call, since the tutorial decides whether to
    // run when it starts.
    Start();
    RunUntil(5);
    EXPECT_EQ(shown(), (std::vector<int>{GetParam().runs ? 1 : 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(StoredKey, TutorialAtStart,
                         ::testing::Values(StartCase{"absent", std::nullopt, true},
                                           StartCase{"zero", 0, true}, StartCase{"one", 1, false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             // The name becomes the suffix of the test's full name, so it has to
                             // be unique and free of spaces.
                             return std::string(info.param.name);
                         });

TEST_F(TutorialTest, a_finished_tutorial_hides_the_first_two_panels_at_start) {
    Prefs::SetInt(kKey, 1);
    {
        Engine::BuildScope build;
        tutorial = &make("TutorialHandler").AddComponent<TutorialHandler>();
        // The panels are left active here, unlike in Start, so that hiding the first two is a
        // visible change. The cart hint stays unset.
        for (int i = 0; i < 3; ++i)
            tutorial->tutorialpanels.push_back(&make("TutorialPanel" + std::to_string(i)));
    }
    runFrames(1);
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 1})) << "the third is the scene's business";
}

TEST_F(TutorialTest, a_panel_that_is_gone_is_passed_over) {
    Start();
    Destroy(tutorial->tutorialpanels[1].get());
    // With the second panel gone, the third takes the slot from 10 to 20 seconds, so the whole run
    // ends ten seconds early and the key is written by 20.2.
    RunUntil(10.2);
    EXPECT_TRUE(tutorial->tutorialpanels[2]->activeSelf()) << "no ten seconds of nothing";
    RunUntil(20.2);
    EXPECT_EQ(Prefs::GetInt(kKey), 1);
}

TEST_F(TutorialTest, the_cart_hint_shows_only_until_the_tutorial_is_finished) {
    Start();
    tutorial->BuyToCart();
    EXPECT_TRUE(tutorial->cartTutorialGO->activeSelf());
    Prefs::SetInt(kKey, 1);
    // The hint is still up from the first call, so the second has to hide it; merely declining to
    // show it would fail.
    tutorial->BuyToCart();
    EXPECT_FALSE(tutorial->cartTutorialGO->activeSelf());
}

TEST_F(TutorialTest, registers_as_the_scenes_tutorial) {
    Start();
    EXPECT_EQ(TutorialHandler::instance.get(), tutorial);
}

// ---- The order cards' hints ----------------------------------------------

class CardStandIn : public TutorialHintCard {};

TEST_F(EngineTest, turning_the_tutorial_off_hides_the_hints_of_the_cards_below_it) {
    MarketTutorialOff* off = nullptr;
    std::vector<GameObject*> ownHints;
    GameObject* elsewhere = nullptr;
    {
        Engine::BuildScope build;
        GameObject& screen = make("StockScreen");
        off = &screen.AddComponent<MarketTutorialOff>();
        GameObject& list = make("Cards", &screen.transform());
        for (int i = 0; i < 3; ++i) {
            GameObject& card = make("DisplayCard" + std::to_string(i), &list.transform());
            auto& hinted = card.AddComponent<CardStandIn>();
            GameObject& hint = make("PanelForTutorial", &card.transform());
            hinted.PanelForTutorial = &hint;
            ownHints.push_back(&hint);
            // The hint's own active flag is separate from its parent's, so checking activeSelf on
            // this card's hint still proves that it was switched off.
            if (i == 2)
                card.SetActive(false);  // a card not on screen yet
        }
        GameObject& other = make("OtherCard");
        auto& hinted = other.AddComponent<CardStandIn>();
        elsewhere = &make("PanelForTutorial", &other.transform());
        hinted.PanelForTutorial = elsewhere;
        // Its hint reference is left unset, so OffTutorial must cope with a card that has nothing
        // to hide.
        make("CardWithoutHint", &list.transform()).AddComponent<CardStandIn>();
    }
    runFrames(1);
    // The test never fills this list. Four means the three numbered cards, the inactive one among
    // them, plus the one without a hint, and not OtherCard.
    EXPECT_EQ(off->displayCards.size(), 4u);

    off->OffTutorial();
    for (GameObject* hint : ownHints)
        EXPECT_FALSE(hint->activeSelf());
    EXPECT_TRUE(elsewhere->activeSelf()) << "a card under another screen is not its business";
}

// ---- The guide line --------------------------------------------------------

// A floor with a wall across it, the player on one side and two markers.
class GuideLineTest : public EngineTest {
  protected:
    // The player stands at z -6 and the box point at z 6, with the wall between them; the shelf is
    // on the player's side. The band starts disabled, so a visible line is the guide's doing.
    GuideLineTest() {
        {
            Engine::BuildScope build;
            testing::MakeWalledFloor();
            player = &make("Player");
            player->transform().setPosition({0, 0, -6});
            boxPoint = &make("BoxPoint");
            boxPoint->transform().setPosition({0, 0, 6});
            shelf = &make("Shelf");
            shelf->transform().setPosition({-8, 0, -7});
            GameObject& object = make("navmeshPath");
            band = &object.AddComponent<LineRenderer>();
            band->enabled = false;
            guide = &object.AddComponent<StoreGuideLine>();
            guide->line = band;
            guide->from = &player->transform();
            guide->lift = 0.1f;
        }
        // The floor has to exist before the bake, and the bake has to come before any frame in
        // which the guide looks for a way.
        NavMesh::Bake();
        runFrames(1);
    }

    GameObject* player = nullptr;
    GameObject* boxPoint = nullptr;
    GameObject* shelf = nullptr;
    LineRenderer* band = nullptr;
    StoreGuideLine* guide = nullptr;
};

TEST_F(GuideLineTest, draws_nothing_until_it_is_given_a_destination) {
    runFrames(3);
    EXPECT_FALSE(band->isVisible());
    EXPECT_TRUE(band->positions.empty());
}

TEST_F(GuideLineTest, leads_round_the_wall_from_the_player_to_its_destination) {
    guide->SetDestination(&boxPoint->transform());
    runFrames(1);
    ASSERT_TRUE(band->isVisible());
    // A straight way needs two points, its start and its end, so a third means at least one bend.
    ASSERT_GE(band->positions.size(), 3u) << "the way bends round the wall";
    EXPECT_NEAR(band->positions.front().z, -6, 0.3f);
    EXPECT_NEAR(band->positions.back().z, 6, 0.3f);
    // The absolute value accepts a way round either end of the wall.
    EXPECT_GT(std::abs(band->positions[1].x), 6.5f) << "past the wall's end";
    // The accepted height runs from 0.05 to 0.35, so a line lying flat at 0 would fail.
    for (const Vec3& point : band->positions)
        EXPECT_NEAR(point.y, 0.1f + 0.1f, 0.15f) << "lifted off the floor";
}

TEST_F(GuideLineTest, follows_the_player_and_a_new_destination) {
    guide->SetDestination(&boxPoint->transform());
    runFrames(1);
    // This puts the player on the box point's side of the wall, so the line should shrink to a
    // start and an end.
    player->transform().setPosition({5, 0, 5});
    runFrames(1);
    EXPECT_NEAR(band->positions.front().x, 5, 0.3f);
    EXPECT_LE(band->positions.size(), 2u) << "no wall between them now";

    guide->SetDestination(&shelf->transform());
    runFrames(1);
    EXPECT_NEAR(band->positions.back().x, -8, 0.3f);
    EXPECT_NEAR(band->positions.back().z, -7, 0.3f);
}

TEST_F(GuideLineTest,
       keeps_its_way_while_nothing_moves_and_takes_a_new_one_when_the_floor_changes) {
    guide->SetDestination(&boxPoint->transform());
    runFrames(1);
    // A copy is taken because the band's own points are compared with it after further frames.
    const std::vector<Vec3> roundTheWall = band->positions;
    ASSERT_GE(roundTheWall.size(), 3u);
    runFrames(3);
    EXPECT_EQ(band->positions, roundTheWall);

    // Nothing that walks moved, but the wall is gone from the baked floor.
    Destroy(GameObject::Find("Wall"));
    // A frame passes between the destruction and the bake so that the wall is out of the scene
    // when the floor is gathered again.
    runFrames(1);
    NavMesh::Bake();
    runFrames(1);
    EXPECT_LE(band->positions.size(), 2u) << "straight across where the wall stood";
}

TEST_F(GuideLineTest, pointed_at_nothing_it_is_hidden_at_once) {
    guide->SetDestination(&boxPoint->transform());
    runFrames(1);
    ASSERT_TRUE(band->isVisible());
    guide->SetDestination(nullptr);
    // No frame has run since the destination was cleared, so SetDestination itself has to hide the
    // band.
    EXPECT_FALSE(band->isVisible());
    runFrames(2);
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(guide->destination(), nullptr);
}

TEST_F(GuideLineTest, disabled_and_hidden_it_stays_away_until_enabled_again) {
    guide->SetDestination(&boxPoint->transform());
    runFrames(1);
    guide->setEnabled(false);
    // Hide takes away the line already drawn, and being disabled keeps the following frames from
    // drawing it again.
    guide->Hide();
    runFrames(3);
    EXPECT_FALSE(band->isVisible());

    guide->setEnabled(true);
    // The destination is not set again, so the line's return shows that it was kept while the
    // guide was disabled.
    runFrames(1);
    EXPECT_TRUE(band->isVisible());
}

TEST_F(GuideLineTest, a_destination_it_cannot_reach_or_that_is_gone_draws_nothing) {
    GameObject& faraway = make("Faraway");
    faraway.transform().setPosition({200, 0, 200});
    guide->SetDestination(&faraway.transform());
    runFrames(1);
    EXPECT_FALSE(band->isVisible()) << "no way to a place far off the floor";

    guide->SetDestination(&boxPoint->transform());
    runFrames(1);
    // The line must be up first, otherwise its absence after the destruction would prove nothing.
    ASSERT_TRUE(band->isVisible());
    Destroy(boxPoint);
    runFrames(2);
    EXPECT_FALSE(band->isVisible());
}

// ---- The tutorial as the station builds it -------------------------------

class StationTutorialTest : public EngineTest {
  protected:
    StationTutorialTest() {
        // The scope lasts to the end of the constructor and no frame runs in it, so each test
        // decides where the player is when the first frame comes.
        Engine::BuildScope build;
        station::StationParts parts;
        parts.player = &make("Player");
        parts.player->setTag("Player");
        // The collider gives the physics step a body to meet once the player is moved into the
        // store.
        parts.player->AddComponent<CapsuleCollider>();
        station::BuildStoreTutorial(parts);
        player = parts.player.get();
    }
    void walkIntoTheStore() {
        player->transform().setPosition(
            station::layout::kStore.center(station::layout::kStoreFloorY + 0.5f));
        // Hands the new position to physics before the next step, which could otherwise still work
        // with the old place.
        Physics::SyncTransforms();
        runFrames(4);  // a physics step to meet the store, then the tutorial's start
    }
    GameObject* player = nullptr;
};

TEST_F(StationTutorialTest, the_hints_wait_for_the_players_first_steps_in_the_store) {
    // Twelve seconds is longer than one panel's ten, so hints started too early would have reached
    // the second panel, and the loop below checks them all.
    runFor(12);
    ASSERT_TRUE(TutorialHandler::instance) << "the guide line and cart hint work from the start";
    for (const Ref<GameObject>& panel : TutorialHandler::instance->tutorialpanels)
        EXPECT_FALSE(panel->activeSelf()) << "nothing plays over the forecourt";
    EXPECT_EQ(Prefs::GetInt(Keys::TutorialShown), 0);
    walkIntoTheStore();
    EXPECT_TRUE(TutorialHandler::instance->tutorialpanels[0]->activeSelf());
}

TEST_F(StationTutorialTest, shows_its_hints_on_screen_without_taking_a_tap) {
    walkIntoTheStore();
    TutorialHandler& tutorial = *TutorialHandler::instance;
    ASSERT_EQ(tutorial.tutorialpanels.size(), 3u);
    EXPECT_FLOAT_EQ(tutorial.panelDisplayDuration, 10);
    ASSERT_TRUE(tutorial.navmeshPath);
    EXPECT_EQ(tutorial.navmeshPath->from.get(), &player->transform());
    EXPECT_EQ(tutorial.navmeshPath->destination(), nullptr);
    ASSERT_TRUE(tutorial.cartTutorialGO);
    EXPECT_FALSE(tutorial.cartTutorialGO->activeSelf());

    const Rect screen{0, 0, 1280, 720};
    // The list is copied so that adding the cart hint leaves the tutorial's own panels unchanged.
    std::vector<Ref<GameObject>> hints = tutorial.tutorialpanels;
    hints.push_back(tutorial.cartTutorialGO);
    for (const Ref<GameObject>& hint : hints) {
        // A hint must be active for the tap check to mean anything. The hints stay on from round
        // to round, so later ones are tested with earlier ones still up.
        hint->SetActive(true);
        const Rect at = hint->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(screen.Contains(at.min()) && screen.Contains(at.max()))
            << hint->name() << " is off the screen";
        Text* text = hint->GetComponentInChildren<Text>();
        ASSERT_NE(text, nullptr) << hint->name();
        EXPECT_FALSE(text->text().empty()) << hint->name();
        // Casting at the hint's centre must hit nothing, so a tap there passes through to whatever
        // lies behind.
        EXPECT_FALSE(EventSystem::Current().Raycast(at.center())) << hint->name() << " stops taps";
    }
    EXPECT_TRUE(tutorial.tutorialpanels[0]->activeSelf()) << "a new player's first hint";
}

}  // namespace
}  // namespace rs::testing
