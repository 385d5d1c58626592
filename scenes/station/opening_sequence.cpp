// The opening sequence of a new game: 50 s with the player hidden, while a
// camera of its own tours the station: the road and the way in, the pump, the
// tank, the shop, the vending row, the car wash, the store below, and last
// the station switch the player will turn on.

#include "platform/graphics/camera.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/opening_tour.h"
#include "scenes/station/station_parts.h"

namespace rs::station {
namespace {

// Neighbouring places follow each other, so every glide is short.
std::vector<TourShot> StationTour() {
    // clang-format off
    return {
        {{125, 9, 18}, {95, 2, 95}, {117, 7, 46}, {88, 2, 100}, 6,
         "Welcome to your roadside gas station"},
        {{92, 3.2f, 85}, {79.5f, 1.4f, 95}, {88.5f, 2.6f, 91}, {79, 1.3f, 95.5f}, 6,
         "Cars stop at the pump: take the pipe and fill them up"},
        {{69, 4.5f, 115}, {83, 2, 127}, {72.5f, 3.4f, 119.5f}, {81, 1.8f, 129}, 6,
         "Grow your business and unlock the car wash"},
        {{67, 3, 118}, {60.6f, 0.8f, 125}, {64, 2.2f, 120.5f}, {60.6f, 0.9f, 124.9f}, 6,
         "Order fuel on the office computer: a tanker refills the tank"},
        {{60, 4.5f, 99}, {70, 1, 109}, {64, 3.5f, 101.5f}, {73, 1.2f, 109}, 6,
         "Keep the forecourt clean and the vending machines busy"},
        {{64, 3.4f, 90}, {50, 1.8f, 98}, {58.5f, 2.4f, 95.5f}, {46, 1.3f, 96.5f}, 6,
         "Serve walk-in customers at the shop counter"},
        {{34, 6, 78}, {10, -9, 33}, {27, 1.5f, 58}, {8, -9.5f, 34}, 6,
         "Down the ramp, your store waits for its shoppers"},
        {{52, 12, 70}, {70, 1, 88}, {63, 2.8f, 84.5f}, {70, 1.4f, 88}, 8,
         "Turn the station on at the switch when you are ready"},
    };
    // clang-format on
}

}  // namespace

Ref<GameObject> BuildOpeningSequence(const HudParts& hud, const Ref<Camera>& minimap) {
    GameObject& sequence = Group("StartingAnimation", nullptr);
    GameObject& eye = Group("OpeningCamera", &sequence.transform());
    // While the sequence is shown the player (and its camera) is hidden, so this is the main
    // camera.
    eye.setTag("MainCamera");
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 55;
    camera.nearClipPlane = 0.2f;
    camera.farClipPlane = 800;

    auto& tour = sequence.AddComponent<OpeningTour>();
    tour.shots = StationTour();
    tour.glideSeconds = 1.5f;
    tour.eye = &eye.transform();
    tour.captionPanel = hud.captionPanel;
    tour.caption = hud.caption;
    tour.captionGroup = hud.captionGroup;
    tour.minimap = minimap;
    tour.hiddenWhileTouring = {hud.taskBand, hud.crossHair};
    sequence.SetActive(false);
    return &sequence;
}

}  // namespace rs::station
