// The station switch: a post with a switch box and a lever on its west side,
// where the player walking over from the shop sees it swing. The lever object
// is the pivot at the lever's foot and the rod rises along its local up axis,
// so turning it about x (45° on, 115° off, in world space) swings the rod.

#include "platform/physics/collider.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/station_parts.h"

namespace rs::station {
namespace {

constexpr float kLeverLength = 0.55f;
constexpr float kOffAngle = 115;

}  // namespace

Ref<GameObject> BuildStationSwitch() {
    GameObject& root = Group("StationSwitch", nullptr, {70, 0, 88});
    Transform& at = root.transform();
    BoxOn("SwitchPost", &at, {0, 0, 0}, {0.18f, 1.25f, 0.18f}, palette::DarkSteel, Body::Blocker);
    BoxOn("SwitchBox", &at, {0, 1.2f, 0}, {0.36f, 0.56f, 0.5f}, palette::YellowPaint, Body::Solid);
    // On the lever's side: green where it stands when on, red where it rests when off.
    Glow(Box("SwitchOnPlate", &at, {-0.185f, 1.6f, 0.12f}, {0.01f, 0.14f, 0.2f},
             Color::FromBytes(60, 200, 90)),
         Color::FromBytes(30, 120, 50));
    Glow(Box("SwitchOffPlate", &at, {-0.185f, 1.32f, 0.16f}, {0.01f, 0.14f, 0.2f},
             palette::BrandRed),
         Dim(palette::BrandRed, 0.5f));
    BoxOn("SwitchBoxLamp", &at, {0, 1.76f, 0}, {0.12f, 0.07f, 0.12f}, palette::BrandRed);

    GameObject& lever = Group("PoleHandle", &at, {-0.21f, 1.46f, -0.1f});
    MakeInteractable(lever, "Pole");
    lever.transform().setEulerAngles({kOffAngle, 0, 0});
    auto& reach = lever.AddComponent<BoxCollider>();
    reach.center = {0, kLeverLength * 0.55f, 0};
    reach.size = {0.16f, kLeverLength * 1.2f, 0.16f};
    Transform& pivot = lever.transform();
    // First child: the highlight shown while the switch is the task's target.
    GameObject& marker = Ball("PoleHandleHighlight", &pivot, {0, kLeverLength, 0}, 0.24f,
                              Color(1, 0.85f, 0.1f, 0.45f));
    Glow(marker, Color(0.9f, 0.7f, 0.1f));
    marker.SetActive(false);
    Cylinder("LeverRod", &pivot, {0, 0, 0}, 0.045f, kLeverLength, palette::Steel);
    Ball("LeverKnob", &pivot, {0, kLeverLength, 0}, 0.15f, palette::BrandRed);
    Box("LeverHub", &pivot, {0.02f, 0, 0}, {0.05f, 0.08f, 0.08f}, palette::DarkSteel);
    return &lever;
}

}  // namespace rs::station
