// The player: a first-person body on the Player layer with the camera at eye
// height, standing on the forecourt by the shop and looking at the pump.

#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "platform/player/first_person_controller.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/layers.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/station_parts.h"

namespace rs::station {
namespace {

constexpr float kEyeHeight = 1.6f;
constexpr float kRadius = 0.3f;
constexpr float kHeight = 1.8f;

}  // namespace

Ref<GameObject> BuildPlayer() {
    GameObject& player = Group("Player", nullptr, layout::kPlayerStart, layout::kPlayerStartYaw);
    player.setTag("Player");
    auto& body = player.AddComponent<CapsuleCollider>();
    body.radius = kRadius;
    body.height = kHeight;
    body.center = {0, kHeight * 0.5f, 0};
    auto& controller = player.AddComponent<FirstPersonController>();
    controller.eyeHeight = kEyeHeight;

    GameObject& pivot = Group("Camera Pivot", &player.transform(), {0, kEyeHeight, 0});
    controller.cameraPivot = &pivot.transform();
    GameObject& eye = Group("PlayerCamera", &pivot.transform());
    eye.setTag("MainCamera");
    auto& camera = eye.AddComponent<Camera>();
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 800;
    camera.cullingMask = ~(1u << kMinimapLayer);
    // The store's sliding doors open for anything tagged "actor" in their way.
    GameObject& actor = Group("ActorSensor", &player.transform(), {0, kHeight * 0.5f, 0});
    actor.setTag("actor");
    auto& presence = actor.AddComponent<BoxCollider>();
    presence.isTrigger = true;
    presence.size = {kRadius * 2, kHeight, kRadius * 2};

    SetLayerInTree(player, kPlayerLayer);
    return &player;
}

}  // namespace rs::station
