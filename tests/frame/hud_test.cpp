// The forecourt HUD on a canvas of its own: what it shows for the store's
// values, the progress rule, the warning clearing and the pause screen.

#include <gtest/gtest.h>

#include <string>

#include "frame/GamePlayHandler_Gas.h"
#include "frame/Settings.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/application_quit.h"
#include "frame/pref_keys.h"
#include "platform/prefs.h"
#include "platform/ui/button.h"
#include "scenes/station/forecourt_hud.h"
#include "scenes/station/ui_kit.h"
#include "support/engine_test.h"

namespace rs {
namespace {

// Runs the forecourt HUD in a small scene built in code, without the rest of the station. The
// constructor only registers that scene and an empty "Loading" one, so a test first writes the
// stored values, then calls start(), which builds the HUD and gives it one frame with them. From
// there a test moves the clock with runFrames or runFor and reads the results from the HUD's
// widgets, the stored values or Time. The widgets are reached through the static instances, which
// exist only once the scene has been built.
class HudTest : public testing::EngineTest {
  protected:
    HudTest() {
        engine().scenes().Register(0, "HudTest", [](Scene&) { BuildScene(); });
        engine().scenes().Register(1, "Loading", [](Scene&) {});
    }

    // Loads the scene and runs its first frame, with the store as set so far.
    void start() {
        engine().scenes().LoadScene("HudTest");
        runFrames(1);
    }

    // Looks the instance up on each call, because a test may call start() more than once and each
    // load builds a new HUD.
    UIHANDLER_Gas& hud() { return *UIHANDLER_Gas::instance; }
    GamePlayHandler_Gas& lines() { return *GamePlayHandler_Gas::instance; }
    float scaleOf(const Ref<GameObject>& widget) { return widget->transform().localScale().x; }
    // Invokes the button's handler directly, so neither hit testing nor screen position matters.
    // The ASSERT leaves only this helper, not the calling test, when no such button is found.
    void click(const std::string& button) {
        GameObject* object = GameObject::Find(button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<Button>()->onClick.Invoke();
    }

  private:
    // Static because the scene's builder lambda captures nothing and so has no fixture object to
    // call it on.
    static void BuildScene() {
        GameObject& canvas = station::UiCanvas("HudCanvas", nullptr, 0);
        UIHANDLER_Gas& hud = GameObject::Create("UIHANDLER").AddComponent<UIHANDLER_Gas>();
        station::BuildForecourtHud(canvas.transform(), hud);

        // Only the task and warning lines of the task chain: its object stays
        // asleep so the chain itself does not run.
        GameObject& chain = GameObject::Create("GamePlayHandler");
        // Must come before AddComponent, so that the handler is never attached to an active
        // object.
        chain.SetActive(false);
        GamePlayHandler_Gas& handler = chain.AddComponent<GamePlayHandler_Gas>();
        handler.TaskText =
            &station::UiText("TaskText", &canvas.transform(), {}, "", 28, Color::White());
        handler.WarningText =
            &station::UiText("WarningText", &canvas.transform(), {}, "", 28, Color::White());
        // Set by hand for the sleeping handler; lines() dereferences it.
        GamePlayHandler_Gas::instance = &handler;
    }
};

// ---- gauges and warning icons ------------------------------------------

struct ThresholdCase {
    const char* key;
    int value;
    // A pointer to member, so the table can name a widget before any HUD exists; the test applies
    // it to the live one with hud().*c.icon.
    Ref<GameObject> UIHANDLER_Gas::*icon;
    bool iconShown;
    Ref<Image> UIHANDLER_Gas::*gauge;
    float fill;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ThresholdCase. Without it a case would be printed as raw bytes.
void PrintTo(const ThresholdCase& c, std::ostream* out) {
    *out << '"' << c.key << "\" " << c.value;
}

using H = UIHANDLER_Gas;

class HudThresholds : public HudTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(HudThresholds, show_the_warning_and_settle_the_gauge) {
    const ThresholdCase& c = GetParam();
    // Values that keep the other warnings off.
    Prefs::SetInt(Keys::Trash, 0);
    Prefs::SetInt(Keys::Petrol, 50);
    Prefs::SetInt(Keys::ShopStock, 5);
    // Written last so that it overrides one of the three neutral values above.
    Prefs::SetInt(c.key, c.value);
    start();
    // At 60 frames a second this is 480 frames, each leaving 29/30 of the remaining distance.
    // About a ten-millionth is left, far below the 1e-4 tolerance.
    runFor(8);  // long enough for the eased gauge to arrive

    EXPECT_EQ((hud().*c.icon)->activeSelf(), c.iconShown);
    EXPECT_NEAR((hud().*c.gauge)->fillAmount(), c.fill, 1e-4);
    for (auto other : {&H::NoCustomer, &H::NoFuel, &H::NoStock}) {
        if (other != c.icon) {
            EXPECT_FALSE((hud().*other)->activeSelf()) << (hud().*other)->name();
        }
    }
}

// Trash and petrol are tried on both sides of their limits: trash warns at 10 but not at 9, petrol
// at 10 but not at 11. The trash gauge runs backwards, so 9 leaves 0.1 and 10 leaves it empty,
// while petrol fills as a share of 100 and stock as a share of 10.
INSTANTIATE_TEST_SUITE_P(
    HudGaugeCases, HudThresholds,
    ::testing::Values(ThresholdCase{Keys::Trash, 10, &H::NoCustomer, true, &H::trashImg, 0},
                      ThresholdCase{Keys::Trash, 9, &H::NoCustomer, false, &H::trashImg, 0.1f},
                      ThresholdCase{Keys::Petrol, 11, &H::NoFuel, false, &H::PetrolImage, 0.11f},
                      ThresholdCase{Keys::Petrol, 10, &H::NoFuel, true, &H::PetrolImage, 0.1f},
                      ThresholdCase{Keys::ShopStock, 0, &H::NoStock, true, &H::ShopStockImage, 0},
                      ThresholdCase{Keys::ShopStock, 10, &H::NoStock, false, &H::ShopStockImage,
                                    1}));

TEST_F(HudTest, gauges_ease_by_twice_the_frame_time_and_stand_still_while_paused) {
    Prefs::SetInt(Keys::Petrol, 100);
    start();
    const float afterOne = hud().PetrolImage->fillAmount();
    EXPECT_NEAR(afterOne, 2.0f / 60.0f, 1e-5);  // from empty, a 1/30 share of the way
    // The second step covers 1/30 of what is left, not of the whole: 0.0333 + 0.9667 / 30 =
    // 0.0656.
    runFrames(1);
    EXPECT_NEAR(hud().PetrolImage->fillAmount(), afterOne + (1 - afterOne) / 30, 1e-5);
    // The value is already at its target of 1 while the drawn fill is still near 0.07.
    EXPECT_FLOAT_EQ(hud().PetrolValue, 1);

    hud().onPausebtnClick();
    const float paused = hud().PetrolImage->fillAmount();
    runFor(1);
    EXPECT_FLOAT_EQ(hud().PetrolImage->fillAmount(), paused);
}

// ---- texts and the progress rule ----------------------------------------

TEST_F(HudTest, writes_the_read_outs_in_their_formats) {
    Prefs::SetInt(Keys::Coins, 500);
    Prefs::SetInt(Keys::Petrol, 42);
    Prefs::SetInt(Keys::Rp, 95);
    // The stored level counts from zero and the text shows one more.
    Prefs::SetInt(Keys::Level, 0);
    start();
    EXPECT_EQ(hud().CoinText->text(), "$500");
    EXPECT_EQ(hud().CoinText2->text(), "$500");
    EXPECT_EQ(hud().PetrolText->text(), "42KG");
    EXPECT_EQ(hud().RP->text(), "<color=white>95</color>RP");
    EXPECT_EQ(hud().lEVEL->text(), "LEVEL <color=white>1</color>");
}

TEST_F(HudTest, a_hundred_rp_become_a_level_in_the_frame_that_sees_them) {
    Prefs::SetInt(Keys::Rp, 100);
    Prefs::SetInt(Keys::Level, 3);
    start();
    EXPECT_EQ(Prefs::GetInt(Keys::Rp), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::Level), 4);
    // The texts were written before the rule ran; the next frame catches up.
    EXPECT_EQ(hud().lEVEL->text(), "LEVEL <color=white>4</color>");
    runFrames(1);
    EXPECT_EQ(hud().RP->text(), "<color=white>0</color>RP");
    EXPECT_EQ(hud().lEVEL->text(), "LEVEL <color=white>5</color>");
}

TEST_F(HudTest, clamps_what_went_out_of_range) {
    struct Case {
        int coins, rp, level;
        int wantCoins, wantRp, wantLevel;
    };
    // Points past 100 are dropped, not carried over: 110 leaves 0, and 250 gives one level, not
    // two. 99 is the highest count that stays as it is.
    for (const Case& c : {Case{-40, -10, 2, 0, 0, 2}, Case{7, 110, 2, 7, 0, 3},
                          Case{7, 99, 2, 7, 99, 2}, Case{7, 250, 0, 7, 0, 1}}) {
        SCOPED_TRACE(::testing::Message() << "coins " << c.coins << " rp " << c.rp);
        Prefs::SetInt(Keys::Coins, c.coins);
        Prefs::SetInt(Keys::Rp, c.rp);
        Prefs::SetInt(Keys::Level, c.level);
        // Loads the scene afresh, so each case is judged after a single frame.
        start();
        EXPECT_EQ(Prefs::GetInt(Keys::Coins), c.wantCoins);
        EXPECT_EQ(Prefs::GetInt(Keys::Rp), c.wantRp);
        EXPECT_EQ(Prefs::GetInt(Keys::Level), c.wantLevel);
    }
}

// ---- warning lines --------------------------------------------------------

TEST_F(HudTest, the_first_warnings_clearing_also_wipes_a_later_one) {
    // No task is open: the task line is cleared with the warning.
    for (const char* key :
         {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask, Keys::BarCodeOrder,
          Keys::SecondTask, Keys::ThirdTask, Keys::AllTask, Keys::FirstTimePole}) {
        Prefs::SetInt(key, 1);
    }
    start();
    lines().TaskText->setText("task");
    lines().WarningText->setText("first");
    hud().WarningTextHide();
    runFor(1.5);
    lines().WarningText->setText("second");
    // This second call does not put off the first clearing, which blanks whatever the line holds
    // by then.
    hud().WarningTextHide();
    runFor(1.4);
    EXPECT_EQ(lines().WarningText->text(), "second");
    runFor(0.2);  // three seconds after the first, 1.6 s after the second
    EXPECT_EQ(lines().WarningText->text(), "");
    EXPECT_EQ(lines().TaskText->text(), "");
}

TEST_F(HudTest, a_warning_scheduled_before_pausing_clears_only_after_resuming) {
    start();
    lines().WarningText->setText("warning");
    hud().WarningTextHide();
    runFor(1);
    hud().onPausebtnClick();
    runFor(5);
    EXPECT_EQ(lines().WarningText->text(), "warning");
    hud().Resume();
    // With the second before the pause this makes 2.9 s of game time; the five paused seconds
    // don't count towards the three.
    runFor(1.9);
    EXPECT_EQ(lines().WarningText->text(), "warning");
    runFor(0.2);
    EXPECT_EQ(lines().WarningText->text(), "");
}

// ---- the pause screen -----------------------------------------------------

TEST_F(HudTest, pausing_freezes_game_time_while_the_screen_pops_in_one_widget_after_another) {
    start();
    EXPECT_FALSE(hud().PauseCanvas->enabled());
    EXPECT_FALSE(hud().PausePannel->activeSelf());
    const double before = Time::timeAsDouble();

    click("PauseBtn");
    EXPECT_TRUE(hud().Pause);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(hud().PauseCanvas->enabled());
    EXPECT_TRUE(hud().PausePannel->activeSelf());

    // The background has finished growing before the resume button starts, which shows the
    // stagger.
    runFor(0.35);
    EXPECT_FLOAT_EQ(scaleOf(hud().PauseBG), 1);
    EXPECT_FLOAT_EQ(scaleOf(hud().ResumeBtn), 0);
    runFor(0.6);
    EXPECT_FLOAT_EQ(scaleOf(hud().HomeBtn), 1);
    EXPECT_FLOAT_EQ(scaleOf(hud().ResumeBtn), 1);
    // runFor still advances the pop-in while game time stands still, so the animation can't depend
    // on scaled time.
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), before);

    click("ResumeBtn");
    EXPECT_FALSE(hud().Pause);
    EXPECT_EQ(Time::timeScale(), 1);  // at once, not when the screen has closed
    // The panel has to stay active while it shrinks; it and its canvas go off only once that is
    // over.
    EXPECT_TRUE(hud().PausePannel->activeSelf());
    runFor(1);
    EXPECT_FLOAT_EQ(scaleOf(hud().PauseBG), 0);
    EXPECT_FLOAT_EQ(scaleOf(hud().HomeBtn), 0);
    EXPECT_FALSE(hud().PausePannel->activeSelf());
    EXPECT_FALSE(hud().PauseCanvas->enabled());
    EXPECT_GT(Time::timeAsDouble(), before + 0.9);
}

TEST_F(HudTest, home_while_paused_leaves_time_running_in_the_next_scene) {
    start();
    click("PauseBtn");
    runFor(1);
    click("HomeBtn");
    runFrames(2);
    EXPECT_EQ(engine().scenes().activeScene().name(), "Loading");
    // The time scale is global and outlives the scene, so a pause left in force would freeze the
    // next one.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HudTest, the_waiting_badges_start_hidden_with_a_gauge_as_first_child) {
    start();
    for (const Ref<GameObject>& badge :
         {hud().CarWaitingImg, hud().CustomerWaitingImg, hud().WashCarWaitingImg}) {
        SCOPED_TRACE(badge->name());
        EXPECT_FALSE(badge->activeSelf());
        // Pins the child order: another widget placed before the gauge would be picked up here
        // instead.
        Image* gauge = badge->transform().GetChild(0)->gameObject().GetComponent<Image>();
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(gauge->type, ImageType::Filled);
    }
}

// ---- the settings panel ---------------------------------------------------

class HudSettings : public testing::EngineTest {};

// The station's input hub hands the back key to the panel (BackKey); the
// station test presses the key itself.
TEST_F(HudSettings, the_back_key_flips_the_panel_and_the_first_panel_keeps_the_instance) {
    GameObject& pannel = make("SettingsPannel");
    pannel.SetActive(false);
    Settings& first = make("Settings").AddComponent<Settings>();
    first.pannel = &pannel;
    // A later panel must not take over the instance.
    make("Settings2").AddComponent<Settings>();
    runFrames(1);
    EXPECT_EQ(Settings::instance.get(), &first);

    first.BackKey();
    EXPECT_TRUE(first.b);
    EXPECT_TRUE(pannel.activeSelf());

    first.Enable(false);  // hides without changing what the key does next
    EXPECT_TRUE(first.b);
    // The flag is still true after Enable(false), so this press turns it false and the panel,
    // already hidden, stays hidden.
    first.BackKey();
    EXPECT_FALSE(first.b);
    EXPECT_FALSE(pannel.activeSelf());

    // Cleared first so that an earlier request can't satisfy the check, and again afterwards so
    // that this one doesn't reach later tests.
    ClearApplicationQuitRequest();
    first.Exit();
    EXPECT_TRUE(ApplicationQuitRequested());
    ClearApplicationQuitRequest();
}

}  // namespace
}  // namespace rs
