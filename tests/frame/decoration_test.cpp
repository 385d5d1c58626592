// The decoration screens as the station builds them, with the ad manager's
// stand-in network showing the videos.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "decoration/ColorPickerTester.h"
#include "decoration/WallPictureHandler_Gas.h"
#include "decoration/WallsPaintHandler_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/pref_keys.h"
#include "platform/ads/ad_overlay.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/ad_manager_setup.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/decoration_screens.h"
#include "scenes/station/station_parts.h"
#include "scenes/station/ui_kit.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using ads::AdOverlay;
using station::Named;

constexpr double kInitSeconds = 0.5;
constexpr double kLoadSeconds = 1.0;
// Full length of a rewarded video. watchVideo() waits 3.2 s to see one out and 1.5 s to close it
// half-way.
constexpr float kRewardedSeconds = 3;
// Colour of walls nobody has paid to repaint. It differs from kPreview in all three channels, so a
// wall that changed too early, or not at all, cannot pass by chance.
constexpr Color kWallColour = Color::FromBytes(232, 222, 196);

// Holds a shop that is registered but not yet built, so a test writes its Prefs first and then
// calls start(). Screens are found by object name or through the handlers' static instances, which
// makes the accessors below usable only after start(). Actions go in through click() and
// watchVideo(), and results are read back from the widgets, the materials and Prefs.
class DecorationTest : public testing::EngineTest {
  protected:
    DecorationTest() {
        ads::StandInSettings& sdk = ads::MobileAds::Current().settings();
        sdk.initSeconds = kInitSeconds;
        sdk.loadSeconds = kLoadSeconds;
        sdk.rewardedSeconds = kRewardedSeconds;
        engine().scenes().Register(0, "Shop", [this](Scene&) { buildShop(); });
    }

    // The ad manager with its videos loaded, then the shop's computer and decoration.
    void start() {
        // Added once, ahead of the shop, and not again by restart(). The 0.2 s beyond start-up and
        // loading leaves a video ready for the first offer.
        AddAdManager();
        runFrames(1);
        runFor(kInitSeconds + kLoadSeconds + 0.2);
        restart();
    }
    // The shop loaded again from the store, as a new run of the game does.
    void restart() {
        // LoadScene runs buildShop() again, with a new wall material. What a test expects to
        // survive must therefore come from Prefs, and references taken before this call belong to
        // the old shop.
        engine().scenes().LoadScene("Shop");
        runFrames(2);
        runFor(0.05);  // the picker shows its colour a moment after it starts
    }

    // A video watched to the end, or closed half-way through.
    void watchVideo(bool toTheEnd = true) {
        // The close button is tapped in both cases; how long the video ran decides whether the
        // reward is granted.
        runFor(toTheEnd ? kRewardedSeconds + 0.2 : kRewardedSeconds / 2);
        AdOverlay* overlay = FindObjectOfType<AdOverlay>();
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // checks still run and may fail as well.
        ASSERT_NE(overlay, nullptr) << "no video on screen";
        const GameObject& close = overlay->closeButton->gameObject();
        // A real tap at the button's centre on the screen, unlike click(), so the overlay has to
        // be laid out and reachable by input.
        TapAt(engine().input(), close.GetComponent<RectTransform>()->screenRect().center());
        runFrames(2);
        runFor(kLoadSeconds + 0.2);  // the next video loads
    }

    // Fires the handler directly, with no regard to whether the button is visible or interactable.
    // A test that cares has to check shown() or interactable() itself.
    void click(const std::string& button) {
        Named(button).GetComponent<Button>()->onClick.Invoke();
    }
    // Reads the object's own flag, not its parents', so a widget switched on inside a closed panel
    // still counts as shown.
    bool shown(const std::string& name) { return Named(name).activeSelf(); }
    // The true argument includes inactive children. The third video of a pack needs it: its label
    // is read as "3/3" when the button is already hidden.
    std::string label(const std::string& button) {
        return Named(button).GetComponentInChildren<Text>(true)->text();
    }

    ComputerManager_Gas& computer() { return *ComputerManager_Gas::insatnce; }
    WallsPaintHandler_Gas& paints() { return *WallsPaintHandler_Gas::instance; }
    ColorPickerTester& picker() { return *ColorPickerTester::instance; }
    WallPictureHandler_Gas& pictures() { return *WallPictureHandler_Gas::instance; }
    Material& walls() { return *walls_; }

  private:
    void buildShop() {
        Transform& hud = station::UiCanvas("HUD", nullptr, 0).transform();
        station::ComputerScreens screens = station::BuildComputerScreens(hud);
        auto& manager = make("ComputerManager").AddComponent<ComputerManager_Gas>();
        station::WireComputer(manager, screens);
        // Set after WireComputer(), so the test's colour and material are the ones that stand
        // whatever the wiring assigns.
        manager.DefaultColor = kWallColour;
        // Shared with the manager, which lets walls() read the colour painted on it. It is empty
        // until the first load.
        walls_ = std::make_shared<Material>();
        manager.OrignalMaterial = walls_;
        station::WireDecoration(station::StationParts{});
    }

    std::shared_ptr<Material> walls_;
};

// Half a byte step, about 0.002, covers a colour that was stored as hex and read back. For
// kPreview the bytes are 51, 102 and 204. Alpha is not compared.
void ExpectSameColour(Color actual, Color expected, float within = 0.5f / 255) {
    EXPECT_NEAR(actual.r, expected.r, within);
    EXPECT_NEAR(actual.g, expected.g, within);
    EXPECT_NEAR(actual.b, expected.b, within);
}

// ---- Paint packs --------------------------------------------------------------

TEST_F(DecorationTest, a_pack_unlocks_at_its_last_video_and_stays_unlocked) {
    start();
    // The loop and the "/3" labels below rest on this count, so the test stops here if the pack's
    // price in videos changes.
    ASSERT_EQ(paints().packvideos[2], 3);
    const std::string pack = "PaintPack2Btn";
    EXPECT_EQ(label(pack), "0/3");
    // Paints go four to a pack in these checks: 8 to 11 belong to pack 2, while 4 and 5 belong to
    // pack 1.
    EXPECT_FALSE(Named("Paint8Btn").GetComponent<Button>()->interactable());

    // Each round needs the pack still locked, opens its offer again and adds one: "1/3", "2/3",
    // then "3/3" with the lock gone.
    for (int watched = 1; watched <= 3; ++watched) {
        ASSERT_TRUE(shown(pack)) << "locked after " << watched - 1 << " videos";
        click(pack);
        EXPECT_TRUE(shown("PaintRewardPannel"));
        click("PaintRewardWatchBtn");
        watchVideo();
        EXPECT_EQ(label(pack), std::to_string(watched) + "/3");
        EXPECT_FALSE(shown("PaintRewardPannel"));
    }
    EXPECT_FALSE(shown(pack));
    // The unlock flag and the video count are stored under separate keys, and both are checked.
    EXPECT_EQ(Prefs::GetInt("PAINT2"), 1);
    EXPECT_EQ(Prefs::GetInt("paintwatc2"), 3);
    EXPECT_EQ(Prefs::GetInt("paintwatc1"), 0) << "only the pack asked for";
    for (int paint = 8; paint < 12; ++paint)
        EXPECT_TRUE(
            Named("Paint" + std::to_string(paint) + "Btn").GetComponent<Button>()->interactable());

    restart();
    EXPECT_FALSE(shown(pack));
    EXPECT_TRUE(Named("Paint9Btn").GetComponent<Button>()->interactable());
    // Pack 1 stays locked after the reload, which shows the stored unlock is kept per pack.
    EXPECT_TRUE(shown("PaintPack1Btn"));
    EXPECT_FALSE(Named("Paint4Btn").GetComponent<Button>()->interactable());
}

TEST_F(DecorationTest, a_video_closed_early_or_refused_counts_nothing) {
    start();
    click("PaintPack0Btn");
    click("PaintRewardWatchBtn");
    watchVideo(false);
    // Closed at 1.5 s of 3, the video leaves both the stored count and the label at zero.
    EXPECT_EQ(Prefs::GetInt("paintwatc0"), 0);
    EXPECT_EQ(label("PaintPack0Btn"), "0/1");
    EXPECT_TRUE(shown("PaintRewardPannel")) << "the offer stays open";

    click("PaintRewardCloseBtn");
    EXPECT_FALSE(shown("PaintRewardPannel"));
    // HasKey tells a flag that was never written from one written as 0.
    EXPECT_FALSE(Prefs::HasKey("PAINT0"));
}

// More videos than the pack asks for (a reward granted twice) must not lock it again.
TEST_F(DecorationTest, a_pack_past_its_count_is_unlocked) {
    // Written before start() because the shop reads it while starting. PAINT1 is left unset, so
    // the count alone has to unlock the pack, and a test for an exact match would miss 5.
    Prefs::SetInt("paintwatc1", 5);
    start();
    EXPECT_FALSE(shown("PaintPack1Btn"));
    EXPECT_TRUE(Named("Paint5Btn").GetComponent<Button>()->interactable());
}

TEST_F(DecorationTest, the_paint_material_wears_the_chosen_paint) {
    start();
    EXPECT_EQ(paints().Defaultmt->color, paints().paintmt[0]->color) << "paint 0 when none chosen";

    paints().PaintSelected(6);
    EXPECT_EQ(Prefs::GetInt("Paintselected"), 6);
    EXPECT_EQ(paints().Defaultmt->color, paints().paintmt[6]->color);
    // An index outside the list must leave the stored 6 alone, since the restart below reads it
    // back.
    paints().PaintSelected(99);  // not a paint of this screen
    EXPECT_EQ(Prefs::GetInt("Paintselected"), 6);

    restart();
    EXPECT_EQ(paints().Defaultmt->color, paints().paintmt[6]->color);
}

TEST_F(DecorationTest, a_stored_paint_that_is_not_on_the_screen_falls_back_to_the_first) {
    // A stored index can outlive the list it pointed into, so it needs a range check before it
    // picks from paintmt.
    Prefs::SetInt("Paintselected", 40);
    start();
    EXPECT_EQ(paints().Defaultmt->color, paints().paintmt[0]->color);
}

// ---- Inside wall colour -------------------------------------------------------

constexpr Color kPreview = Color(0.2f, 0.4f, 0.8f);

// One purchase: the coins at the start and whether they suffice. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct Purchase {
    const char* name;
    int coins;
    bool bought;
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one the fixture already has.
class ColourPurchaseTest : public DecorationTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ColourPurchaseTest, buys_the_previewed_colour_only_with_the_coins_for_it) {
    const Purchase& purchase = GetParam();
    Prefs::SetInt(Keys::Coins, purchase.coins);
    start();
    // The cases assume a price of 100. At 90, for example, the 99 coins of one_short would be
    // enough and its expectations would fail.
    const int price = picker().ColorBuyPrice;
    ASSERT_GT(price, 0);
    EXPECT_EQ(label("BuyButton"), std::to_string(price));
    EXPECT_TRUE(shown("SelectedButton"));
    EXPECT_FALSE(shown("BuyButton"));

    // Tells the picker's listeners of a new colour without moving its bars.
    picker().picker->onValueChanged.Invoke(kPreview);
    EXPECT_TRUE(shown("BuyButton"));
    EXPECT_TRUE(shown("DefaultButton"));
    EXPECT_FALSE(shown("SelectedButton"));
    EXPECT_EQ(picker().material->color, kPreview) << "the swatch previews it";
    EXPECT_EQ(walls().color, kWallColour) << "the walls wait for the purchase";

    click("BuyButton");
    // Gives the no-cash box time to grow to full scale, which the refused cases measure.
    runFor(0.6);
    if (purchase.bought) {
        // With 250 coins and a price of 100, the store holds 150 and the label reads "$150".
        EXPECT_EQ(Prefs::GetInt(Keys::Coins), purchase.coins - price);
        EXPECT_EQ(Named("CoinsTextInsidePaint").GetComponent<Text>()->text(),
                  "$" + std::to_string(purchase.coins - price));
        EXPECT_EQ(walls().color, kPreview);
        EXPECT_EQ(walls().emission, kPreview);
        EXPECT_TRUE(shown("SelectedButton"));
        EXPECT_FALSE(shown("BuyButton"));
        EXPECT_FALSE(shown("DefaultButton"));
        EXPECT_FALSE(shown("NoCashPannel"));
        // Kept as hex text, which the next shop turns back into the wall colour.
        EXPECT_EQ(Prefs::GetString(Keys::SavedColor), ColorToHex(kPreview));
    } else {
        EXPECT_EQ(Prefs::GetInt(Keys::Coins), purchase.coins);
        EXPECT_TRUE(shown("NoCashPannel"));
        EXPECT_FLOAT_EQ(Named("NoCashBg").transform().localScale().x, 1);
        EXPECT_EQ(walls().color, kWallColour);
        EXPECT_FALSE(Prefs::HasKey(Keys::SavedColor));
        // A refusal keeps the preview, so the player can try again without choosing the colour
        // anew.
        EXPECT_TRUE(shown("BuyButton"));

        click("NoCashOkBtn");
        runFor(0.6);
        EXPECT_FALSE(shown("NoCashPannel"));
        EXPECT_FLOAT_EQ(Named("NoCashBg").transform().localScale().x, 0);
    }
}

// 100 and 99 sit on either side of the price, so a comparison off by one fails one of them.
INSTANTIATE_TEST_SUITE_P(Coins, ColourPurchaseTest,
                         ::testing::Values(Purchase{"exactly_the_price", 100, true},
                                           Purchase{"more_than_the_price", 250, true},
                                           Purchase{"one_short", 99, false},
                                           Purchase{"none", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorationTest, the_bought_colour_is_on_the_walls_after_a_restart) {
    Prefs::SetInt(Keys::Coins, 500);
    start();
    picker().picker->onValueChanged.Invoke(kPreview);
    click("BuyButton");

    // No wait comes between the tap and the reload, so the purchase has to be stored at once.
    restart();
    ExpectSameColour(walls().color, kPreview);
    // buildShop() sets DefaultColor to kWallColour on every load, so finding the preview here
    // proves the manager replaced it with the stored colour.
    ExpectSameColour(computer().DefaultColor, kPreview);
    ExpectSameColour(picker().picker->color(), kPreview);
    EXPECT_TRUE(shown("SelectedButton"));
    EXPECT_FALSE(shown("BuyButton"));
}

TEST_F(DecorationTest, leaving_the_picker_drops_the_preview) {
    start();
    Slider& hue = *Named("HueBar").GetComponent<Slider>();
    // Full saturation comes first because hue shows little in a pale colour and not at all in a
    // grey.
    Named("SaturationBar").GetComponent<Slider>()->setValue(1);
    hue.setValue(0.6f);  // the player drags a bar
    EXPECT_NE(picker().material->color, kWallColour);
    EXPECT_TRUE(shown("BuyButton"));

    click("ColorPickerToggleBtn");  // closes the picker
    EXPECT_FALSE(shown("ColorPicker"));
    EXPECT_EQ(picker().material->color, kWallColour);
    EXPECT_EQ(computer().Color, kWallColour);
    EXPECT_TRUE(shown("SelectedButton"));
    click("ColorPickerToggleBtn");
    EXPECT_TRUE(shown("ColorPicker"));

    hue.setValue(0.3f);
    // The second way out, tried with a new hue so there is again a preview to drop.
    computer().InsidePaintPannelBackFun();  // leaving the screen does the same
    EXPECT_EQ(picker().material->color, kWallColour);
    EXPECT_EQ(walls().color, kWallColour);
}

// ---- Wall pictures --------------------------------------------------------------

TEST_F(DecorationTest, a_picture_hangs_once_its_video_is_watched) {
    start();
    for (int picture = 0; picture < 3; ++picture) {
        EXPECT_FALSE(shown("WallPicture" + std::to_string(picture)));
        EXPECT_TRUE(shown("PictureBtn" + std::to_string(picture)));
    }
    click("PictureBtn1");
    // Half a video hangs nothing and writes no key. The wait inside watchVideo() then has the next
    // one loaded for the second try.
    watchVideo(false);
    EXPECT_FALSE(shown("WallPicture1"));
    EXPECT_FALSE(Prefs::HasKey("pictureunlock1"));

    click("PictureBtn1");
    watchVideo();
    EXPECT_TRUE(shown("WallPicture1"));
    EXPECT_FALSE(shown("PictureBtn1"));
    EXPECT_EQ(Prefs::GetInt("pictureunlock1"), 1);

    restart();
    EXPECT_TRUE(shown("WallPicture1"));
    EXPECT_FALSE(shown("PictureBtn1"));
    // The neighbours on both sides are checked, so a stored unlock that leaked to another picture
    // would show.
    EXPECT_FALSE(shown("WallPicture0"));
    EXPECT_TRUE(shown("PictureBtn2"));
}

// Fixes the tolerance between two bounds: 0.000005 in a channel is still the same colour, one byte
// step of about 0.004 is not. Alpha counts too, as the last check shows with 0.99 against 1.
TEST(ColourEquality, tells_apart_colours_a_shade_away) {
    EXPECT_TRUE(SameColor(kPreview, kPreview));
    EXPECT_TRUE(SameColor(kPreview, Color(0.2f + 5e-6f, 0.4f, 0.8f)));
    EXPECT_FALSE(SameColor(kPreview, Color(0.2f + 1.0f / 255, 0.4f, 0.8f)));
    EXPECT_FALSE(SameColor(kPreview, kPreview.WithAlpha(0.99f)));
}

}  // namespace
}  // namespace rs
