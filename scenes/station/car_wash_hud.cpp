/*
 * Builds the car wash's on-screen parts and returns references to them, so that WireCarWash can
 * hand them to the purchase and wash handlers. The offer and the congratulations are hidden panels
 * on the HUD canvas, while the gauge and the water button hang at either side of the wash
 * controls. Presses travel the other way: a listener fetches the handler's instance at that moment
 * and calls it. No state is kept here; showing the panels, filling the gauge and swapping the
 * button's picture are left to the holders of the references.
 */
#include "scenes/station/car_wash_hud.h"

#include <string>

#include "forecourt/CarWashhandler_Gas.h"
#include "forecourt/WaterModeUnlockHandler_Gas.h"
#include "platform/painting/counter_fill.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

constexpr Color kPanel = Color::FromBytes(24, 30, 40, 235);
constexpr Color kWashBlue = Color::FromBytes(46, 120, 200);
constexpr Color kGo = Color::FromBytes(40, 150, 70);
constexpr Color kStop = Color::FromBytes(170, 50, 45);
constexpr Color kGold = Color::FromBytes(255, 205, 60);
constexpr Color kTrack = Color::FromBytes(50, 56, 66, 220);

// WireCarWash builds these screens before it adds the handlers, so a pointer taken while building
// would come too early. Null means there is no handler, and the press then does nothing.
WaterModeUnlockHandler_Gas* Purchase() {
    return WaterModeUnlockHandler_Gas::instance.get();
}

CarWashhandler_Gas* Wash() {
    return CarWashhandler_Gas::instance.get();
}

// The price is only displayed here; WireCarWash passes the same constant on as the handler's
// UnlockPrice, and the two must stay equal.
GameObject& BuildOffer(Transform& hud, int price) {
    GameObject& panel = UiPanel("UnLockPanne", &hud, {{0.5f, 0.5f}, {0, 20}, {540, 320}});
    UiImage("UnlockBackground", &panel.transform(), {{0.5f, 0.5f}, {0, 0}, {540, 320}}, kPanel,
            true);
    UiText("UnlockTitle", &panel.transform(), {{0.5f, 1}, {0, -36}, {500, 44}}, "CAR WASH", 34,
           kWashBlue);
    UiText("UnlockMessage", &panel.transform(), {{0.5f, 1}, {0, -96}, {500, 60}},
           "Open the car wash and wash your customers' cars.", 24, Color::White());
    UiText("UnlockPrice", &panel.transform(), {{0.5f, 1}, {0, -150}, {500, 40}},
           "Price: $" + std::to_string(price), 30, kGold);
    // The HUD shows the stored level plus one.
    UiText("UnlockLevel", &panel.transform(), {{0.5f, 1}, {0, -190}, {500, 32}},
           "Needs level " + std::to_string(WaterModeUnlockHandler_Gas::kRequiredLevel + 1), 24,
           Color::White());
    UiButton("BuyBtn", &panel.transform(), {{0.5f, 0}, {-120, 50}, {200, 66}}, kGo, "Buy")
        .onClick.AddListener([] {
            if (WaterModeUnlockHandler_Gas* purchase = Purchase())
                purchase->Unlock();
        });
    UiButton("NoBtn", &panel.transform(), {{0.5f, 0}, {120, 50}, {200, 66}}, kStop, "No")
        .onClick.AddListener([] {
            if (WaterModeUnlockHandler_Gas* purchase = Purchase())
                purchase->No();
        });
    panel.SetActive(false);
    return panel;
}

GameObject& BuildCongratulations(Transform& hud) {
    GameObject& panel = UiPanel("CongrautalotioNpANNEL", &hud, {{0.5f, 0.5f}, {0, 60}, {480, 150}});
    UiImage("CongratulationBackground", &panel.transform(), {{0.5f, 0.5f}, {0, 0}, {480, 150}},
            kPanel);
    UiText("CongratulationTitle", &panel.transform(), {{0.5f, 1}, {0, -44}, {460, 50}},
           "Congratulations!", 36, kGold);
    UiText("CongratulationMessage", &panel.transform(), {{0.5f, 0}, {0, 40}, {460, 40}},
           "The car wash is open.", 26, Color::White());
    // There is no button on this panel, so it has to be hidden again through the returned
    // reference.
    panel.SetActive(false);
    return panel;
}

Ref<Image> BuildGauge(Transform& controls) {
    // To the left of the wash controls' hint.
    GameObject& holder =
        UiPanel("WashGauge", &controls, {{0, 0.5f}, {-16, 0}, {240, 56}, {1, 0.5f}});
    UiText("WashGaugeLabel", &holder.transform(), {{0.5f, 1}, {0, -10}, {240, 22}}, "WASHED", 18,
           Color::White());
    Image& track =
        UiImage("WashGaugeTrack", &holder.transform(), {{0.5f, 0}, {0, 16}, {240, 24}}, kTrack);
    // A child of the track with the same size, so the track shows wherever the fill has not
    // reached: at 0.25 the blue covers 60 of the 240 units.
    Image& gauge =
        UiImage("FillImg", &track.transform(), {{0.5f, 0.5f}, {0, 0}, {240, 24}}, kWashBlue);
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Horizontal;
    gauge.setFillAmount(0);
    gauge.gameObject().AddComponent<CounterFill>();
    return &gauge;
}

}  // namespace

CarWashHud BuildCarWashHud(Transform& hudCanvas, Transform& washControls, int price) {
    CarWashHud parts;
    parts.unlockPanel = &BuildOffer(hudCanvas, price);
    parts.congratulations = &BuildCongratulations(hudCanvas);
    parts.gauge = BuildGauge(washControls);

    // One flat colour fills each picture, so 4 by 4 pixels are enough at any button size.
    parts.waterOn = Texture::Solid("WaterOn", 4, 4, kGo);
    parts.waterOff = Texture::Solid("WaterOff", 4, 4, Color::FromBytes(96, 102, 114));
    // To the right of the hint: pressed once for on, once more for off.
    HoldButton& water =
        UiHoldButton("WaterButton", &washControls, {{1, 0.5f}, {16, 0}, {170, 80}, {0, 0.5f}},
                     Color::White(), "OFF", 30);
    // The white face leaves the picture's own colours untinted. The button starts as off, matching
    // its label.
    if (auto* look = water.gameObject().GetComponent<Image>())
        look->sprite = parts.waterOff;
    water.onPress.AddListener([] {
        if (CarWashhandler_Gas* wash = Wash())
            wash->WashBtnDown();
    });
    water.onRelease.AddListener([] {
        if (CarWashhandler_Gas* wash = Wash())
            wash->WashButtonUp();
    });
    parts.waterButton = &water.gameObject();
    return parts;
}

}  // namespace rs::station
