/*
 * Builds the pump's HUD widgets and links them to the pump component in both directions: its
 * fields receive the objects, and the hold button and the offer's buttons call back into it. The
 * entry point runs one builder each for the filling panel, the short-tank offer and the coin
 * pop-up, all on the same canvas. Each builder leaves its root object inactive, so a widget stays
 * unseen until it is activated.
 */
#include "scenes/station/pump_panel.h"

#include <string>

#include "ads/RewardedOffer.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

const Color kPanel = Color::FromBytes(24, 30, 40, 230);
const Color kFuel = Color::FromBytes(240, 170, 40);
const Color kGo = Color::FromBytes(40, 150, 70);
const Color kStop = Color::FromBytes(170, 50, 45);
const Color kGold = Color::FromBytes(255, 205, 60);

// Five icons, one per order size: child n - 1 shows an order of 2n units.
void BuildOrderIcons(Transform& panel, GasStationManager_Gas& pump) {
    GameObject& row = UiPanel("PetrolFillImageParent", &panel, {{0.5f, 1}, {0, -70}, {360, 60}});
    // The icons have to be created in this order with nothing else under the row, because the
    // child index stands for the order size: n = 3 becomes child 2 and reads "Order: 6 KG".
    for (int n = 1; n <= 5; ++n) {
        Image& icon = UiImage("OrderIcon" + std::to_string(n), &row.transform(),
                              {{0.5f, 0.5f}, {0, 0}, {360, 60}}, Color::Clear());
        UiLabel("Label", &icon.transform(), "Order: " + std::to_string(2 * n) + " KG", 30, kFuel);
        // All five share one rectangle, so two active at once would print their labels over each
        // other.
        icon.gameObject().SetActive(false);
    }
    pump.PetrolFillImageParent = &row;
}

void BuildFillingPanel(Transform& hud, GasStationManager_Gas& pump) {
    GameObject& panel = UiPanel("PetrolFillerPannel", &hud, {{0.5f, 0.5f}, {0, -40}, {520, 330}});
    UiImage("Background", &panel.transform(), {{0.5f, 0.5f}, {0, 0}, {520, 330}}, kPanel, true);
    UiText("Title", &panel.transform(), {{0.5f, 1}, {0, -30}, {500, 40}}, "Fuel the car", 30,
           Color::White());
    BuildOrderIcons(panel.transform(), pump);

    Image& track = UiImage("FillTrack", &panel.transform(), {{0.5f, 0.5f}, {0, 10}, {420, 36}},
                           Color::FromBytes(60, 64, 72));
    Image& gauge =
        UiImage("FillImage", &track.transform(), {{0.5f, 0.5f}, {0, 0}, {420, 36}}, kFuel);
    // As a horizontal fill, the picture is cut to a share of its width instead of being resized:
    // an amount of 0.25 shows 105 of the 420 units, and 0 leaves only the track behind it visible.
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Horizontal;
    gauge.setFillAmount(0);
    pump.FillImage = &gauge;

    pump.GasFilll = &UiText("GasFilll", &panel.transform(), {{0, 0.5f}, {70, -40}, {180, 36}},
                            "0.0kg", 26, Color::White(), TextAnchor::MiddleLeft);
    pump.GasOrder = &UiText("GasOrder", &panel.transform(), {{1, 0.5f}, {-70, -40}, {180, 36}}, "",
                            26, kFuel, TextAnchor::MiddleRight);

    HoldButton& hold = UiHoldButton("PetrolHoldBtn", &panel.transform(),
                                    {{0.5f, 0}, {0, 60}, {300, 80}}, kGo, "Hold to fill", 30);
    // The listeners outlive this call, so they capture a Ref by value and test it on each event
    // instead of holding the `pump` parameter itself.
    Ref<GasStationManager_Gas> owner = &pump;
    hold.onPress.AddListener([owner] {
        if (owner)
            owner->PetrolbuttonDown();
    });
    hold.onRelease.AddListener([owner] {
        if (owner)
            owner->PetrolbuttonUp();
    });
    panel.SetActive(false);
    pump.PetrolFillerPannel = &panel;
}

// The shop has an offer panel of its own, so the pump's objects carry its name.
void BuildShortTankOffer(Transform& hud, GasStationManager_Gas& pump) {
    GameObject& panel =
        UiPanel("PetrolRewardVideoPannel", &hud, {{0.5f, 0.5f}, {0, 0}, {560, 280}});
    UiImage("Background", &panel.transform(), {{0.5f, 0.5f}, {0, 0}, {560, 280}}, kPanel, true);
    UiText("Message", &panel.transform(), {{0.5f, 1}, {0, -70}, {520, 90}},
           "The tank is too low for this car.\nWatch a video for 10 KG of fuel?", 26,
           Color::White());
    Ref<GasStationManager_Gas> owner = &pump;
    // The two buttons are 220 wide and centred 130 to either side of the middle, which leaves a
    // gap of 40 between them.
    Button& watch = UiButton("PetrolWatchAdBtn", &panel.transform(),
                             {{0.5f, 0}, {-130, 60}, {220, 70}}, kGo, "Watch");
    watch.onClick.AddListener([owner] {
        if (owner)
            owner->WatchAd();
    });
    // The search result is dereferenced at once, so UiButton must already have put a Text under
    // the button.
    AnswerWhenNoVideo(*watch.gameObject().GetComponentInChildren<Text>(true));
    UiButton("PetrolNoThanksBtn", &panel.transform(), {{0.5f, 0}, {130, 60}, {220, 70}}, kStop,
             "No thanks")
        .onClick.AddListener([owner] {
            if (owner)
                owner->NoThanks();
        });
    panel.SetActive(false);
    pump.RewardVideoPannel = &panel;
}

void BuildCoinPopUp(Transform& hud, GasStationManager_Gas& pump, Transform* coins) {
    GameObject& popUp = UiPanel("CoinBg", &hud, {{0.5f, 0.5f}, {0, 80}, {180, 70}});
    UiImage("Background", &popUp.transform(), {{0.5f, 0.5f}, {0, 0}, {180, 70}}, kPanel);
    // The pump gets no pointer to this label, unlike the texts of the filling panel; code that
    // changes the amount has to reach it through CoinBg.
    UiLabel("Amount", &popUp.transform(), "$0", 34, kGold);
    popUp.SetActive(false);
    pump.CoinBg = &popUp;
    pump.Coin = coins;
}

}  // namespace

void BuildPumpPanel(Transform& hudCanvas, GasStationManager_Gas& pump, Transform* coins) {
    BuildFillingPanel(hudCanvas, pump);
    BuildShortTankOffer(hudCanvas, pump);
    BuildCoinPopUp(hudCanvas, pump, coins);
}

}  // namespace rs::station
