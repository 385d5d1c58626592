// The way into the game and back: the privacy notice until it is accepted,
// the splash, the menu's mode choice, the loading bar that takes its 10 s
// however fast the station loads, and screens fitted to wide phones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ScreenResolutionHandler.h"
#include "frame/pref_keys.h"
#include "platform/application/browser.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "scenes/scenes.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

class SceneFlowTest : public StationTest {
  protected:
    SceneFlowTest() {
        // Stands in for the real browser: addresses are recorded in order and reported as opened,
        // so no test starts a program.
        SetAddressOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    // The opener is global and captures this fixture, so it must be removed before the fixture
    // goes away.
    ~SceneFlowTest() override { SetAddressOpener(nullptr); }

    // Runs one frame after the load, so tests look at the scene only once it has had a chance to
    // start.
    void open(const char* scene) {
        engine().scenes().LoadScene(scene);
        runFrames(1);
    }
    // Calls the click handler directly, with no pointer or hit test involved. The named object
    // must carry a Button, since the result is not checked for null.
    void press(const std::string& button) { object(button).GetComponent<Button>()->OnClick(); }
    std::string scene() { return engine().scenes().activeScene().name(); }

    std::vector<std::string> opened;
};

TEST_F(SceneFlowTest, the_privacy_notice_holds_the_splash_until_accepted_once) {
    open("Splash");
    EXPECT_TRUE(shown("Privacy"));
    EXPECT_FALSE(shown("splashe"));
    // Longer than the roughly five seconds the splash takes once accepted, so a timer that ran
    // behind the notice would have reached the menu by now.
    runFor(8);
    EXPECT_EQ(scene(), "Splash") << "no menu before the notice is accepted";
    press("PrivacyPolicyBtn");
    EXPECT_EQ(opened, std::vector<std::string>{"https://roadstop.example/privacy"});

    press("AgreeBtn");
    EXPECT_EQ(Prefs::GetInt(Keys::Agree), 1);
    EXPECT_FALSE(shown("Privacy"));
    EXPECT_TRUE(shown("splashe"));
    runFor(5.1);
    EXPECT_EQ(scene(), "Menu");

    // Depends on the preference stored by the button above. The reload must read it back and go
    // straight to the splash.
    open("Splash");
    EXPECT_FALSE(shown("Privacy")) << "accepted once, never again";
    EXPECT_TRUE(shown("splashe"));
}

TEST_F(SceneFlowTest, playing_shows_the_loading_bar_for_its_ten_seconds_then_the_station) {
    open("Menu");
    press("PlayBtn");
    EXPECT_FALSE(shown("mainPanel"));
    EXPECT_TRUE(shown("modePanel"));
    press("GasStationBtn");
    runFor(5);
    EXPECT_TRUE(shown("loadingPanel"));
    const std::string percent = text("loadingtext");
    // Half of the ten seconds is 50%, but the time is added up in frames and may fall just short,
    // so 49% is accepted too.
    EXPECT_TRUE(percent == "<size=35>49%</size>" || percent == "<size=35>50%</size>") << percent;
    // Now at 9.8 s, just before the bar is full. The next half second passes the 10 s mark and the
    // scene may change.
    runFor(4.8);
    EXPECT_EQ(scene(), "Menu") << "a fast load still waits for the full bar";
    runFor(0.5);
    EXPECT_EQ(scene(), "GasStation");
}

TEST_F(SceneFlowTest, the_loading_screen_leads_back_to_the_menu) {
    open("Loading");
    runFor(9.8);
    EXPECT_EQ(scene(), "Loading");
    runFor(0.5);
    EXPECT_EQ(scene(), "Menu");
    press("PlayBtn");
    // Undoes the mode choice opened by PlayBtn, which had hidden the main panel.
    press("BackBtn");
    EXPECT_TRUE(shown("mainPanel"));
    press("RateUsBtn");
    press("MoreGamesBtn");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://roadstop.example/store",
                                                "https://roadstop.example/games"}));
}

TEST(WideScreenTest, should_follow_the_height_more_the_wider_the_screen) {
    EXPECT_FLOAT_EQ(WideScreenMatch(1920.0f / 1080), 0.8f);
    EXPECT_FLOAT_EQ(WideScreenMatch(2340.0f / 1080), 1);
    // A negative result means that no match should be applied, as real matches lie between 0 and
    // 1.
    EXPECT_LT(WideScreenMatch(4.0f / 3), 0) << "a 4:3 screen keeps the scene's own match";
}

TEST_F(SceneFlowTest, a_wide_screen_refits_every_canvas_hidden_ones_too) {
    engine().SetScreenSize(2340, 1080);
    open("Menu");
    GameObject& hidden = make("HiddenCanvas");
    auto& scaler = hidden.AddComponent<CanvasScaler>();
    // Hidden before the refit, so a search that visited only active objects would miss this
    // scaler.
    hidden.SetActive(false);
    SetMultiResolutionScreens();
    // 2340 / 1080 is about 2.17, wide enough for the match to follow the height alone.
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 1);
    EXPECT_FLOAT_EQ(object("Canvas").GetComponent<CanvasScaler>()->matchWidthOrHeight(), 1);
}

TEST(BrowserTest, should_open_only_web_addresses_and_never_through_a_shell) {
    std::vector<std::string> opened;
    SetAddressOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    EXPECT_FALSE(OpenAddress(""));
    // The last entry has an accepted scheme but contains a line break and spaces, so checking how
    // an address begins is not enough.
    for (const char* refused :
         {"javascript:alert(1)", "file:///etc/passwd", "ftp://host/x", "https://host/\n; rm -rf ~"})
        EXPECT_FALSE(OpenAddress(refused)) << refused;
    // The scheme is matched without regard to case, and the opener receives the address exactly as
    // given.
    EXPECT_TRUE(OpenAddress("HTTPS://roadstop.example/privacy"));
    // A single entry also shows that the refused addresses never reached the opener.
    EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://roadstop.example/privacy"});
    // This test has no fixture to clean up after it, and the opener refers to a local vector that
    // is about to go.
    SetAddressOpener(nullptr);
}

}  // namespace
}  // namespace rs
