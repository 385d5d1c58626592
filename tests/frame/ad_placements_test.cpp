// The banners and interstitials the station's screens and the main menu carry,
// with the stand-in SDK's ads loaded: each banner comes and goes with its
// panel every time, and never lies over a control the player can reach there.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "ads/Bannertype.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/PauseHandler.h"
#include "frame/pref_keys.h"
#include "platform/ads/ad_overlay.h"
#include "platform/time.h"
#include "platform/ui/selectable.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

// Opens and closes screens with ads loaded and looks at what the ad manager's banners and the
// full-screen overlay do. Each Placement carries the lambdas that open and close one screen, and
// one parameterised test runs them twice over, checking banner visibility and then hit-testing the
// controls the banner overlaps. Two further tests cover the wall picture screen's interstitial and
// the menu's banner across scene changes. A test has to load its scene and let kAdsLoaded pass
// before it can expect an ad.
constexpr double kAdsLoaded = 3;  // the SDK's start and its first loads
constexpr float kInterstitialSeconds = 0.5f;

// The placement lambdas are written outside the class, so the helpers they call are public; the
// rest serves the test bodies.
class AdPlacementTest : public StationTest {
  public:
    // What a placement's opening and closing do, as the player's taps would.
    void frames(int count) { runFrames(count); }
    void seconds(double time) { runFor(time); }
    // Invokes the button's click event directly instead of sending a finger through the event
    // system, so whatever lies over the button makes no difference here.
    void click(const std::string& button) {
        object(button).GetComponent<Button>()->onClick.Invoke();
        runFrames(2);
    }

  protected:
    // The keys are written before a test loads its scene, so the scene comes up with them set. The
    // shortened interstitial keeps the wait in closeFullScreenAd at 0.5 + 0.2 = 0.7 s.
    void SetUp() override {
        ads::MobileAds::Current().settings().interstitialSeconds = kInterstitialSeconds;
        for (const char* key : {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask,
                                Keys::BarCodeOrder, Keys::SecondTask, Keys::ThirdTask}) {
            Prefs::SetInt(key, 1);
        }
    }
    // The time scale is static and outlives a test, so a test that ends while the game is paused
    // would otherwise hand its scale to the next one.
    void TearDown() override { Time::setTimeScale(1); }

    void startWithAdsLoaded() {
        start();
        runFor(kAdsLoaded);
    }

    // The big type maps to the manager's medium banner and any other type to the small one. The
    // pointer can be null, which bannerShown checks for.
    static std::shared_ptr<ads::BannerView> banner(Bannertype type) {
        AdmobAdsManager& manager = *AdmobAdsManager::Instance;
        return type == Bannertype::BigBanner ? manager.MediumBanner : manager.SmallBanner;
    }
    static bool bannerShown(Bannertype type) {
        auto view = banner(type);
        return view && view->shownWidget();
    }

    // A full-screen ad on screen: true, after waiting it out and closing it.
    bool closeFullScreenAd() {
        auto* overlay = FindObjectOfType<ads::AdOverlay>();
        // Without an overlay it returns at once and no time passes, so a caller can try it after a
        // screen that asks for no ad.
        if (!overlay)
            return false;
        runFor(kInterstitialSeconds + 0.2);
        tap(overlay->closeButton->gameObject().name());
        runFor(1.8);  // the next one loads
        return true;
    }

    // Every control a finger could use with the banner away, whose rectangle
    // the banner overlaps and takes the finger from there.
    std::string controlsUnderBanner(Bannertype type) {
        auto view = banner(type);
        GameObject* widget = view->shownWidget();
        // A missing banner gives a text instead of an empty string; otherwise a caller comparing
        // with "" would pass without anything having been measured.
        if (!widget)
            return "no banner shown";
        const Rect face = widget->transform()
                              .GetChild(0)
                              ->gameObject()
                              .GetComponent<RectTransform>()
                              ->screenRect();
        std::string covered;
        for (Selectable* control : FindObjectsOfType<Selectable>()) {
            if (control->transform().IsChildOf(&widget->transform()) || !control->interactable())
                continue;
            const Rect rect = control->GetComponent<RectTransform>()->screenRect();
            // The overlap runs from the larger of the two minima to the smaller of the two maxima.
            // A control spanning x 0 to 100 under a banner spanning 80 to 400 overlaps from 80 to
            // 100, so the probe goes to x 90. Rectangles that just touch have low equal to high
            // and count as clear.
            const Vec2 low = glm::max(rect.min(), face.min());
            const Vec2 high = glm::min(rect.max(), face.max());
            if (low.x >= high.x || low.y >= high.y)
                continue;
            const Vec2 middle = (low + high) * 0.5f;
            // The banner has to be away for the raycast, or it would take the hit itself. A
            // control that something else already covers at that point is then not the one hit and
            // goes unreported. Show() puts the banner back for the next control and for the
            // caller's later checks.
            view->Hide();
            const bool reachable = EventSystem::Current().Raycast(middle).selectable == control;
            view->Show();
            if (reachable)
                covered += " " + control->gameObject().name();
        }
        return covered;
    }
};

struct Placement {
    const char* name;
    Bannertype type;
    std::function<void(AdPlacementTest&)> open, close;
};

class BannerPlacementTest : public AdPlacementTest,
                            public ::testing::WithParamInterface<Placement> {};

TEST_P(BannerPlacementTest, shows_its_banner_each_time_it_opens_clear_of_every_control) {
    const Placement& placement = GetParam();
    startWithAdsLoaded();
    // The second round catches a banner that comes up on the first opening alone, and its first
    // assertion needs close to have left the banner hidden.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE("opened " + std::to_string(time) + " times");
        ASSERT_FALSE(bannerShown(placement.type));
        placement.open(*this);
        closeFullScreenAd();  // the pause asks for one
        ASSERT_TRUE(bannerShown(placement.type));
        EXPECT_EQ(controlsUnderBanner(placement.type), "");
        placement.close(*this);
        EXPECT_FALSE(bannerShown(placement.type));
    }
}

// The order screen is reached through the computer's panel in two steps, yet one
// computerpannelback has to take its banner away. The last argument turns each row's name into the
// test's name, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, BannerPlacementTest,
    ::testing::Values(Placement{"office_computer", Bannertype::SmallBanner,
                                [](AdPlacementTest& test) {
                                    ComputerManager_Gas::insatnce->computerPannelFun();
                                    test.seconds(1);
                                },
                                [](AdPlacementTest& test) {
                                    ComputerManager_Gas::insatnce->computerpannelback();
                                    test.seconds(1);
                                }},
                      Placement{"office_computer_order_screen", Bannertype::SmallBanner,
                                [](AdPlacementTest& test) {
                                    ComputerManager_Gas::insatnce->computerPannelFun();
                                    test.seconds(1);
                                    ComputerManager_Gas::insatnce->PetrolPannelFun();
                                    test.frames(2);
                                },
                                [](AdPlacementTest& test) {
                                    ComputerManager_Gas::insatnce->computerpannelback();
                                    test.seconds(1);
                                }},
                      Placement{"store_stock_screen", Bannertype::SmallBanner,
                                [](AdPlacementTest& test) { test.click("StoreStockBtn"); },
                                [](AdPlacementTest& test) { test.click("CloseStockBtn"); }},
                      Placement{"pause", Bannertype::BigBanner,
                                [](AdPlacementTest& test) {
                                    FindObjectOfType<PauseHandler>()->Pause();
                                    test.frames(2);
                                },
                                [](AdPlacementTest& test) {
                                    FindObjectOfType<PauseHandler>()->Resume();
                                    test.frames(2);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdPlacementTest, the_wall_picture_screen_asks_for_an_interstitial_every_time_it_opens) {
    startWithAdsLoaded();
    // closeFullScreenAd also waits for the next ad to load, so each opening finds one ready. The
    // screen is closed again each time to make the next call a real opening.
    for (int time = 1; time <= 3; ++time) {
        ComputerManager_Gas::insatnce->WallPicturePannelFun();
        runFrames(3);
        EXPECT_TRUE(closeFullScreenAd()) << "opened " << time << " times";
        ComputerManager_Gas::insatnce->WallPicturelBackFun();
        runFrames(2);
    }
}

TEST_F(AdPlacementTest, the_main_menu_keeps_its_banner_until_the_station_takes_over) {
    engine().scenes().LoadScene("Menu");
    runFrames(1);
    runFor(kAdsLoaded);
    ASSERT_TRUE(bannerShown(Bannertype::SmallBanner));
    EXPECT_EQ(controlsUnderBanner(Bannertype::SmallBanner), "");
    click("PlayBtn");
    runFor(0.5);
    EXPECT_TRUE(bannerShown(Bannertype::SmallBanner)) << "kept through the menu's panels";

    start();
    runFrames(2);
    EXPECT_FALSE(bannerShown(Bannertype::SmallBanner));
    // bannerShown is also false when the manager has no view at all, so this checks separately
    // that no banner object is left in the station.
    EXPECT_EQ(GameObject::Find("small_banner"), nullptr);

    engine().scenes().LoadScene("Menu");
    // Three frames here and no kAdsLoaded wait: the banner has to be back without time for a fresh
    // load.
    runFrames(3);
    EXPECT_TRUE(bannerShown(Bannertype::SmallBanner)) << "back with the menu";
}

}  // namespace
}  // namespace rs
