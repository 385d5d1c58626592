// The first minutes on the real station as a newcomer plays them: E presses
// the action button the look offers, Escape opens the settings panel or closes
// the screen on top, the opening tour can be skipped, and the HUD leaves the world in sight on a
// 16:9 and a 20:9 screen, with no two shown buttons on top of each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame/ComputerManager_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/Settings.h"
#include "frame/pref_keys.h"
#include "platform/player/first_person_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

// Drives the station by keys, taps and the player's look, and waits a few frames after each so the
// game can answer before a test checks.
class FirstMinutes : public StationTest {
  protected:
    // Marks the tour and the whole task chain as done. Call it before start(), as the tests here
    // do.
    void openStation() {
        for (const char* key :
             {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
              Keys::SecondTask, Keys::ThirdTask, Keys::AllTask}) {
            Prefs::SetInt(key, 1);
        }
    }
    // Stands the player a couple of metres from `name`, looking at it.
    void lookAt(const std::string& name, float distance = 2) {
        GameObject* player = GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        const Vec3 target = object(name).transform().position();
        // The player keeps to the side already stood on. The height is dropped, so the step back
        // runs level with the ground.
        Vec3 away = player->transform().position() - target;
        away.y = 0;
        // A player right above or below the target has no level direction to keep, and normalizing
        // a zero vector would give NaN, so -z is taken instead.
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(0, 0, -1);
        // The y part adds the player's height back: target.y + (player.y - target.y) is the
        // player's own y, so the feet neither sink nor rise.
        player->transform().setPosition(target + away * distance +
                                        Vec3(0, player->transform().position().y - target.y, 0));
        player->GetComponent<FirstPersonController>()->LookAt(target);
        // Physics is told of the move before the frames run, so that the look is not tested
        // against the player's old place.
        Physics::SyncTransforms();
        runFrames(3);
    }
    // False as well while no settings panel exists.
    bool settingsShown() { return Settings::instance && Settings::instance->shown(); }
    // Three frames let the press be read and the screens change before the caller checks.
    void key(KeyCode code) {
        pressKey(code);
        runFrames(3);
    }
};

// E must do what a tap on the shown button does, and nothing when no button is offered.
TEST_F(FirstMinutes, e_presses_the_action_button_the_look_offers) {
    openStation();
    start();
    lookAt("Computer");
    PlayerRaycastManager_Gas& hands = *PlayerRaycastManager_Gas::instance;
    // The computer's button depends on the counter area, and lookAt may or may not have set the
    // player down inside it, so these checks run only when it did not.
    if (!hands.counter) {
        // The computer is used from the counter area; the look alone offers nothing there.
        EXPECT_FALSE(shown("ComputerBtn"));
        key(KeyCode::E);
        EXPECT_FALSE(shown("ComputerPannel"));
    }
    lookAt("PetrolPipe");
    ASSERT_TRUE(shown("PertolPipeBtn"));
    EXPECT_EQ(hands.ShownActionButton(), &object("PertolPipeBtn"));
    key(KeyCode::E);
    EXPECT_TRUE(hands.petrolpipepick) << "E took the pipe, as a tap on Take Pipe does";
    // The same key undoes the pick, as the pipe's button is still the one on offer.
    key(KeyCode::E);
    EXPECT_FALSE(hands.petrolpipepick) << "and put it back";
}

// Goes down the stack one Escape at a time: order screen, then menu, and the settings only when
// nothing else is open.
TEST_F(FirstMinutes, escape_closes_the_screen_on_top_else_opens_the_settings) {
    openStation();
    start();
    key(KeyCode::Escape);
    EXPECT_TRUE(settingsShown());
    key(KeyCode::Escape);
    EXPECT_FALSE(settingsShown());

    ComputerManager_Gas& computer = *ComputerManager_Gas::insatnce;
    computer.computerPannelFun();
    // Lets the menu finish flying in, so the tap meets the button at its full size.
    runFor(0.8);
    tap("StockBtn");
    ASSERT_TRUE(computer.StockPannel->activeSelf());
    key(KeyCode::Escape);
    EXPECT_FALSE(computer.StockPannel->activeSelf()) << "the order screen on top goes first";
    EXPECT_TRUE(shown("ComputerPannel"));
    EXPECT_FALSE(settingsShown());
    key(KeyCode::Escape);
    // The menu hides only after its buttons have flown out, so the check waits for that.
    runFor(0.8);
    EXPECT_FALSE(shown("ComputerPannel"));
    EXPECT_FALSE(settingsShown());
    key(KeyCode::Escape);
    EXPECT_TRUE(settingsShown()) << "nothing left open: the back key opens the settings";
}

TEST_F(FirstMinutes, a_key_or_a_tap_skips_the_tour_to_its_end_state) {
    struct Case {
        const char* how;
        bool tap;
    };
    // Both ways of skipping must end in the same state, so the same checks run for each.
    for (const Case c : {Case{"key", false}, Case{"tap", true}}) {
        SCOPED_TRACE(c.how);
        // The first pass leaves this at 1. Back at 0, the second start plays the tour again.
        Prefs::SetInt(Keys::FirstAnimation, 0);
        start();
        runFor(5);
        ASSERT_TRUE(shown("StartingAnimation"));
        if (c.tap)
            TapAt(engine().input(), {640, 360});
        else
            pressKey(KeyCode::Space);
        runFrames(3);
        EXPECT_FALSE(shown("StartingAnimation"));
        EXPECT_TRUE(shown("Player"));
        // The skip must be saved like a tour seen to its end, or the next start would play it
        // again.
        EXPECT_EQ(Prefs::GetInt(Keys::FirstAnimation), 1);
        EXPECT_EQ(text("TaskText"),
                  "<color=yellow>TASK : </color>Go To Computer and Order Dust Bin");
        EXPECT_TRUE(GamePlayHandler_Gas::instance->isActiveAndEnabled());
    }
}

// Looks one second before the planned end and half a second after it.
TEST_F(FirstMinutes, the_tour_plays_in_full_when_nothing_is_pressed) {
    start();
    runFor(GamePlayHandler_Gas::kOpeningSeconds - 1);
    EXPECT_TRUE(shown("StartingAnimation"));
    // While the tour still plays it does not count as seen.
    EXPECT_EQ(Prefs::GetInt(Keys::FirstAnimation), 0);
    runFor(1.5);
    EXPECT_FALSE(shown("StartingAnimation"));
}

// ---- the layout --------------------------------------------------------------

struct ScreenSize {
    int width, height;
};

// Runs the first minutes' station at each screen size and measures the HUD by the screen
// rectangles of its parts.
class HudLayout : public FirstMinutes, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    // The size is set before the test body starts the station, so the HUD is laid out for this
    // screen.
    void SetUp() override { engine().SetScreenSize(GetParam().width, GetParam().height); }

    // Every shown button on a screen-space canvas that draws.
    std::vector<Rect> shownButtons() {
        std::vector<Rect> rects;
        for (Button* button : FindObjectsOfType<Button>()) {
            // A button may be active and yet not drawn because its canvas is off, so both are
            // asked.
            if (button->gameObject().activeInHierarchy() && drawn(button->transform()))
                rects.push_back(button->GetComponent<RectTransform>()->screenRect());
        }
        return rects;
    }
    // Climbs from the object to the root. One disabled or world-space canvas on the way is enough
    // to rule it out, even when a nearer canvas draws. With no canvas above it the object counts
    // as drawn.
    static bool drawn(const Transform& at) {
        for (const Transform* t = &at; t; t = t->parent()) {
            const Canvas* canvas = t->gameObject().GetComponent<Canvas>();
            if (canvas && (!canvas->enabled() || canvas->renderMode == RenderMode::WorldSpace))
                return false;
        }
        return true;
    }
    // The comparisons are strict, so buttons that only touch do not overlap: one from 0 to 100 and
    // one starting at 100 fail on 100 < 100.
    static bool overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
    // The share of the screen the shown HUD pictures cover, counted on a coarse grid.
    float hudCover() {
        const int w = engine().screenWidth(), h = engine().screenHeight();
        constexpr int kCell = 8;
        // At 1280x720 this is 160 by 90 cells, 14400 in all; at 1600x720 it is 200 by 90.
        std::vector<bool> covered((w / kCell) * (h / kCell), false);
        for (Graphic* graphic : FindObjectsOfType<Graphic>()) {
            const GameObject& owner = graphic->gameObject();
            // Pictures that are almost clear, up to an alpha of 0.05, hide nothing of the world
            // and are left out.
            if (!owner.activeInHierarchy() || !drawn(owner.transform()) ||
                graphic->color.a <= 0.05f)
                continue;
            const Rect r = owner.GetComponent<RectTransform>()->screenRect();
            // The ranges are held to the screen, so a picture hanging over the edge counts only
            // for its visible part. One from x 20 to 120 marks columns 2 to 14: its first cell
            // counts whole, and an unfinished last cell would not count.
            for (int y = std::max(0, int(r.y) / kCell);
                 y < std::min(h, int(r.y + r.height)) / kCell; ++y)
                for (int x = std::max(0, int(r.x) / kCell);
                     x < std::min(w, int(r.x + r.width)) / kCell; ++x)
                    covered[y * (w / kCell) + x] = true;
        }
        // A cell counts once however many pictures lie on it, so a panel and the text on it are
        // not added up.
        return float(std::count(covered.begin(), covered.end(), true)) / covered.size();
    }
    void expectNoButtonsOverlap(const char* where) {
        SCOPED_TRACE(where);
        const std::vector<Rect> rects = shownButtons();
        // Starting j after i compares each pair once and no button with itself.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(rects[i], rects[j])) << "buttons " << i << " and " << j;
        // The badges are measured where they stand, whether they are up or not, so a place that
        // would cover a button is found in either state.
        for (const char* badge : {"CarWaitingImg", "CustomerWaitingImg", "WashCarWaitingImg"}) {
            GameObject& shownBadge = object(badge);
            const Rect b = shownBadge.GetComponent<RectTransform>()->screenRect();
            for (const Rect& r : rects)
                EXPECT_FALSE(overlap(b, r)) << badge << " covers a button";
        }
    }
};

TEST_P(HudLayout, the_forecourt_hud_covers_at_most_a_third_and_no_shown_buttons_overlap) {
    // A new game after the tour: the three alarms are up.
    Prefs::SetInt(Keys::FirstAnimation, 1);
    start();
    runFrames(3);
    EXPECT_LE(hudCover(), 1.0f / 3) << "a new game's forecourt";
    EXPECT_FALSE(shown("StoreHud")) << "the store's panel waits for the store";
    expectNoButtonsOverlap("a new game");

    // Each badge at once, with every action button of the forecourt shown.
    for (const char* badge : {"CarWaitingImg", "CustomerWaitingImg", "WashCarWaitingImg"})
        object(badge).SetActive(true);
    PlayerRaycastManager_Gas& hands = *PlayerRaycastManager_Gas::instance;
    // One action button at a time joins the HUD and is hidden again, so these are held against the
    // rest of the HUD but not against each other.
    for (Ref<GameObject>* button : {&hands.ComputerBtn, &hands.TrashPickBtn, &hands.PoleBtn,
                                    &hands.PertolPipeBtn, &hands.GasTankTap, &hands.TrashBagBtn}) {
        (*button)->SetActive(true);
        expectNoButtonsOverlap((*button)->name().c_str());
        (*button)->SetActive(false);
    }
    // The badges are still up here, so the store's panel is checked together with them.
    enterStore();
    EXPECT_TRUE(shown("StoreHud"));
    EXPECT_TRUE(shown("StoreStockBtn"));
    expectNoButtonsOverlap("in the store");
}

// The height stays 720 while the width grows, so the two runs differ in shape: 16:9 and 20:9.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1600, 720}));

}  // namespace
}  // namespace rs
