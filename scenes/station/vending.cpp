// The row of vending machines against a back wall on the forecourt's north
// side, facing south. In front of each machine are its places: place 0 is
// where a customer buys, the others are where the next ones wait. A machine
// still for sale shows its purchase spot instead: standing on it offers the
// machine. The first machine is open from the start.
//
// Every machine stands in the scene when it is built, so the navigation mesh
// is the same whether it is bought or not; the row's handler hides those for
// sale when the scene starts.

#include <string>

#include "forecourt/CanvosPos_Gas.h"
#include "forecourt/CoinRotate_Gas.h"
#include "forecourt/MachineTokenDoor_Gas.h"
#include "forecourt/VendingMachineHandler.h"
#include "forecourt/VendingTriggerHandler.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/station_parts.h"
#include "scenes/station/vending_hud.h"
#include "scenes/templates/vending_customer.h"

namespace rs::station {
namespace {

constexpr int kMachines = 4;
constexpr int kPlaces = 3;
constexpr float kFirstX = 67, kSpacing = 3;
constexpr float kMachineZ = 109;
constexpr float kDepth = 0.9f;
constexpr Color kCoinGold = Color::FromBytes(250, 200, 50);
// Turns per second of the coin sign over a machine holding coins.
constexpr float kCoinTurns = 0.5f;

struct MachineOffer {
    bool locked;
    int price;  // coins
    Color color;
};

const MachineOffer kOffers[kMachines] = {
    {false, 0, palette::BrandRed},
    {true, 300, Color::FromBytes(40, 110, 200)},
    {true, 600, Color::FromBytes(50, 160, 80)},
    {true, 900, Color::FromBytes(240, 150, 40)},
};

// The spinning coin over the machine, with the amount it holds on a card
// that faces the camera. Its door shows it while there are coins inside.
GameObject& BuildCoinSign(Transform& machine, const std::string& n) {
    GameObject& coin = Group("Coin" + n, &machine, {0, 2.14f, 0});
    coin.AddComponent<CoinRotate_Gas>().rotateSpeed = kCoinTurns;
    Glow(LyingCylinder("CoinFace" + n, &coin.transform(), {0, 0, 0}, 0.34f, 0.05f, kCoinGold, 90),
         Dim(kCoinGold, 0.4f));

    GameObject& card = CreateUiObject("CoinCanvas" + n, &coin.transform());
    // Sized to be read from the queue's last place, four metres off, and
    // kept under the shelter's roof.
    card.transform().setLocalPosition({0, 0.34f, 0});
    card.transform().setLocalScale({0.006f, 0.006f, 0.006f});
    card.GetComponent<RectTransform>()->setSizeDelta({150, 46});
    card.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    card.AddComponent<CanvosPos_Gas>();
    GameObject& back = CreateUiObject("CoinAmountBack" + n, &card.transform());
    back.GetComponent<RectTransform>()->Fill();
    back.AddComponent<Image>().color = Color::FromBytes(12, 14, 20);
    GameObject& label = CreateUiObject("CoinAmount" + n, &back.transform());
    label.GetComponent<RectTransform>()->Fill();
    auto& amount = label.AddComponent<Text>();
    amount.fontSize = 40;
    amount.fontStyle = FontStyle::Bold;
    amount.alignment = TextAnchor::MiddleCenter;
    amount.color = kCoinGold;
    coin.SetActive(false);
    return coin;
}

VendingMachine BuildMachine(Transform& root, VendingMachineHandler& row, int number) {
    const MachineOffer& offer = kOffers[number];
    std::string n = std::to_string(number);
    const float x = kFirstX + kSpacing * number;
    // Turned to face south: its front (local +z) looks at its customers.
    GameObject& machine = Group("VendingMachine" + n, &root, {x, 0, kMachineZ}, 180);
    MakeInteractable(machine, "VendingMachine");
    Transform& at = machine.transform();
    BoxOn("VendingBody" + n, &at, {0, 0, 0}, {1, 1.95f, kDepth}, offer.color, Body::Blocker);
    Glow(Box("VendingWindow" + n, &at, {-0.12f, 1.2f, kDepth * 0.5f + 0.005f}, {0.6f, 1.1f, 0.01f},
             Color::FromBytes(200, 230, 250)),
         Color::FromBytes(120, 150, 170));
    Box("VendingKeypad" + n, &at, {0.33f, 1.25f, kDepth * 0.5f + 0.01f}, {0.2f, 0.3f, 0.02f},
        palette::DarkSteel);
    Box("VendingTray" + n, &at, {-0.12f, 0.3f, kDepth * 0.5f + 0.01f}, {0.6f, 0.18f, 0.02f},
        palette::DarkSteel);
    // The coin door is what the player's look ray finds to collect the coins.
    GameObject& door = Box("CoinDoor" + n, &at, {0.33f, 0.75f, kDepth * 0.5f + 0.02f},
                           {0.26f, 0.34f, 0.04f}, palette::Steel, Body::Solid);
    MakeInteractable(door, "VendingMachine");
    auto& coins = door.AddComponent<MachineTokenDoor_Gas>();
    coins.Machine_No = number;
    coins.Coin = &BuildCoinSign(at, n);

    VendingMachine record;
    record.Locked = offer.locked;
    record.Price = offer.price;
    record.VendingMachineModel = &machine;
    for (int place = 0; place < kPlaces; ++place) {
        GameObject& spot = Marker("VendingPlace" + n + "_" + std::to_string(place), &root,
                                  {x, 0, kMachineZ - 1.3f - 1.4f * place}, 0);
        record.VendingMachinePoints.push_back({&spot.transform(), false});
    }

    // The purchase spot: wide enough that a player stopping at its pad stands on it.
    GameObject& sale =
        Trigger("UnlockedPoint" + n, &root, {x, 1, kMachineZ - 1}, {2.6f, 2, 3}, "Untagged");
    Glow(BoxOn("UnlockedPointPad" + n, &sale.transform(), {0, -0.98f, 0}, {2.2f, 0.02f, 2.6f},
               palette::YellowPaint),
         Dim(palette::YellowPaint, 0.5f));
    auto& presence = sale.AddComponent<VendingTriggerHandler>();
    Ref<VendingMachineHandler> handler = &row;
    presence.TriggerEnter.AddListener([handler, number] {
        if (handler)
            handler->ShowUnlockPannel(number);
    });
    presence.TriggerExit.AddListener([handler] {
        if (handler)
            handler->CloseUnlockPannel();
    });
    sale.SetActive(false);
    record.UnlockedPoint = &sale;
    return record;
}

}  // namespace

void BuildVendingRow() {
    GameObject& row = Group("VendingMachines", nullptr);
    Transform& root = row.transform();
    auto& handler = row.AddComponent<VendingMachineHandler>();
    const float west = kFirstX - 1.8f, east = kFirstX + kSpacing * (kMachines - 1) + 1.8f;
    const float back = kMachineZ + kDepth * 0.5f + 0.15f;
    Wall("VendingBackWall", &root, {west, back}, {east, back}, 0, 2.7f, 0.2f, palette::ShopWall);
    BoxOn("VendingShelter", &root, {(west + east) * 0.5f, 2.7f, kMachineZ - 0.2f},
          {east - west + 0.4f, 0.15f, 2.2f}, palette::ShopTrim);
    for (int i = 0; i < kMachines; ++i)
        handler.VendingMachineInfo.push_back(BuildMachine(root, handler, i));
    handler.SpawnPos = &Marker("VendingSpawnPos", &root, {72, 0, 141}, 180).transform();
    handler.EndPosition = &Marker("VendingEndPosition", &root, {40.5f, 0, 141}).transform();
    handler.VendingCustomers = VendingCustomerModels();
    BuildVendingHud(handler);
}

}  // namespace rs::station
