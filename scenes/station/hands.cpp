// The player's hands on the forecourt: the look ray's reach, the action
// buttons, and the places things move to and from — the pipe's holders at
// the pump and in the hand, the litter's flight to the basket, the bag held
// in the hand and thrown into the bin, and the water gun.

#include "forecourt/BasketManager_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/physics.h"
#include "scenes/station/action_buttons.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/station_parts.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

// How far the player can reach with the look ray, in metres.
constexpr float kReach = 4;

const Color kBagBlack = Color::FromBytes(30, 32, 36);
const Color kBasketGreen = Color::FromBytes(50, 130, 70);

// A full trash bag, tagged so the look ray offers to carry it; its first
// child stands for its marker on the minimap.
GameObject& MakeTrashBag() {
    GameObject& bag = Group("TrashBag", nullptr);
    MakeInteractable(bag, "TrashBag");
    Group("TrashBagMarker", &bag.transform(), {0, 0.8f, 0});
    Ball("TrashBagBody", &bag.transform(), {0, 0.3f, 0}, 0.55f, kBagBlack);
    Ball("TrashBagKnot", &bag.transform(), {0, 0.62f, 0}, 0.16f, kBagBlack);
    auto& shell = bag.AddComponent<BoxCollider>();
    shell.center = {0, 0.3f, 0};
    shell.size = {0.5f, 0.6f, 0.5f};
    bag.AddComponent<Rigidbody>().mass = 3;
    return bag;
}

// The litter basket, carried low on the left once bought; the HUD's basket
// button takes it into the hand and puts it away.
void BuildBasket(Transform& eye, const Ref<GameObject>& button) {
    auto& manager = Group("BasketManager", nullptr).AddComponent<BasketManager_Gas>();
    GameObject& basket = Group("Basket", &eye, {-0.35f, -0.45f, 0.7f});
    Cylinder("BasketBody", &basket.transform(), {0, 0, 0}, 0.34f, 0.3f, kBasketGreen);
    Cylinder("BasketRim", &basket.transform(), {0, 0.3f, 0}, 0.37f, 0.03f, palette::DarkSteel);
    basket.SetActive(false);
    manager.Basket = &basket;
    if (Button* tap = button ? button->GetComponent<Button>() : nullptr) {
        tap->onClick.AddListener([] {
            if (BasketManager_Gas* held = BasketManager_Gas::instance.get())
                held->pickBasket();
        });
    }
}

}  // namespace

void WireHands(const StationParts& parts) {
    GameObject& player = *parts.player;
    auto& hands = player.AddComponent<PlayerRaycastManager_Gas>();
    hands.Intractable = LayerMask::GetMask({"Interactable"});
    hands.raycastlength = kReach;

    Transform& eye = Named("PlayerCamera").transform();
    hands.PetrolPipe = &Named("PetrolPipe");
    hands.PumpParent = &Named("PumpParent");
    hands.PumpPos = &Named("PumpPos").transform();
    // Low on the right, out of the look ray's way.
    GameObject& holder = Group("PumpPlayerParent", &eye, {0.32f, -0.38f, 0.55f});
    hands.PumpPlayerParent = &holder;
    hands.PumpPlayerPos = &Group("PumpPlayerPos", &holder.transform()).transform();
    hands.Tap = &Named("Tap");

    hands.trashPos = {&Group("TrashPos0", &eye, {0.1f, -0.1f, 1.4f}).transform(),
                      &Group("TrashPos1", &eye, {0.3f, -0.45f, 0.6f}).transform()};
    hands.TrashBagSpawnPos = &Group("TrashBagSpawnPos", &eye, {0.35f, -0.5f, 0.8f}).transform();
    hands.TrashThrowSpawnPos = &Named("TrashThrowSpawnPos").transform();
    hands.TrashBoxContanair = &Named("TrashBoxContanair");
    hands.TrashBagTemplate = MakeTrashBag;
    GameObject& carried = Group("handcam", &eye);
    carried.SetActive(false);
    hands.handcam = &carried;

    BuildBasket(eye, parts.hud.basketButton);

    hands.WaterGunTanki = &Named("WaterGunTanki");
    GameObject& gun = Group("waterGun", &eye, {0.3f, -0.35f, 0.6f});
    Box("WaterGunBody", &gun.transform(), {0, 0, 0}, {0.08f, 0.12f, 0.4f},
        Color::FromBytes(40, 120, 220));
    gun.SetActive(false);
    hands.waterGun = &gun;
    GameObject& boundary = Group("CarWashBoundry", nullptr);
    boundary.SetActive(false);
    hands.CarWashBoundry = &boundary;

    // The highlights: litter and bags glow warm, the computer cool.
    hands.Shader.emission = Color::FromBytes(90, 70, 10);
    hands.computerShader.emission = Color::FromBytes(10, 60, 90);

    Transform& hud = parts.hud.hud->transform();
    GameObject& washCanvas = UiPanel("WashCanvas", &hud, {{0.5f, 0}, {0, 60}, {300, 80}});
    UiLabel("WashHint", &washCanvas.transform(), "Aim the water at the car", 24);
    washCanvas.SetActive(false);
    hands.WashCanvas = &washCanvas;
    BuildActionButtons(hud, hands);
}

}  // namespace rs::station
