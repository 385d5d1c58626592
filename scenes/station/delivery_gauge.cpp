#include "scenes/station/delivery_gauge.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/game_clips.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

const Color kPanel = Color::FromBytes(24, 30, 40, 230);
const Color kTrack = Color::FromBytes(60, 64, 72);
const Color kFuel = Color::FromBytes(240, 170, 40);

// Bottom centre, above the message banner, clear of the buttons at the sides.
const Place kPanelPlace{{0.5f, 0}, {0, 215}, {460, 80}, {0.5f, 0}};
const Place kBarPlace{{0.5f, 0}, {0, 14}, {420, 24}, {0.5f, 0}};

}  // namespace

void BuildDeliveryGauge(Transform& hud, GasStationManager_Gas& pump) {
    // The gauge is a direct child of the panel: hiding its parent hides it all.
    Image& panel = UiImage("GasFillingPannel", &hud, kPanelPlace, kPanel);
    UiText("GasFillingTitle", &panel.transform(), {{0.5f, 1}, {0, -6}, {420, 32}, {0.5f, 1}},
           "Refilling the station's tank", 24, Color::White());
    UiImage("GasFillingTrack", &panel.transform(), kBarPlace, kTrack);
    Image& gauge = UiImage("GasFilling", &panel.transform(), kBarPlace, kFuel);
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Horizontal;
    gauge.fillOrigin = FillOrigin::Left;
    gauge.setFillAmount(0);
    panel.gameObject().SetActive(false);
    pump.GasFilling = &gauge;

    // Apart from the panel, so the sound follows only its own switch.
    GameObject& sound = UiPanel("GasFillingSound", &hud, {});
    auto& pumping = sound.AddComponent<AudioSource>();
    pumping.setClip(GameClip("FuelGurgle"));
    pumping.setLoop(true);
    pumping.setPlayOnAwake(true);
    pumping.setEnabled(false);
    pump.ad = &pumping;
}

}  // namespace rs::station
