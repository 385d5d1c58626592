// The row of vending machines against a back wall on the forecourt's north
// side, facing south. In front of each machine are its places: place 0 is
// where a customer buys, the others are where the next ones wait. A machine
// still for sale shows its purchase spot instead (hidden until the game's
// purchases are applied at start).

#include "forecourt/VendingMachineHandler.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/station_parts.h"

namespace rs::station {
namespace {

constexpr int kMachines = 4;
constexpr int kPlaces = 3;
constexpr float kFirstX = 67, kSpacing = 3;
constexpr float kMachineZ = 109;
constexpr float kDepth = 0.9f;

void BuildMachine(Transform& root, int number, Color color) {
    std::string n = std::to_string(number);
    const float x = kFirstX + kSpacing * number;
    // Turned to face south: its front (local +z) looks at its customers.
    GameObject& machine = Group("VendingMachine" + n, &root, {x, 0, kMachineZ}, 180);
    MakeInteractable(machine, "VendingMachine");
    Transform& at = machine.transform();
    BoxOn("VendingBody" + n, &at, {0, 0, 0}, {1, 1.95f, kDepth}, color, Body::Blocker);
    Glow(Box("VendingWindow" + n, &at, {-0.12f, 1.2f, kDepth * 0.5f + 0.005f}, {0.6f, 1.1f, 0.01f},
             Color::FromBytes(200, 230, 250)),
         Color::FromBytes(120, 150, 170));
    Box("VendingKeypad" + n, &at, {0.33f, 1.25f, kDepth * 0.5f + 0.01f}, {0.2f, 0.3f, 0.02f},
        palette::DarkSteel);
    Box("VendingTray" + n, &at, {-0.12f, 0.3f, kDepth * 0.5f + 0.01f}, {0.6f, 0.18f, 0.02f},
        palette::DarkSteel);
    // The coin door is what the player's look ray finds to collect the coins.
    GameObject& door = Box("CoinDoor" + n, &at, {0.33f, 0.6f, kDepth * 0.5f + 0.02f},
                           {0.24f, 0.28f, 0.04f}, palette::Steel, Body::Solid);
    MakeInteractable(door, "VendingMachine");

    for (int place = 0; place < kPlaces; ++place) {
        Marker("VendingPlace" + n + "_" + std::to_string(place), &root,
               {x, 0, kMachineZ - 1.3f - 1.4f * place}, 0);
    }
    GameObject& sale =
        Trigger("UnlockedPoint" + n, &root, {x, 1, kMachineZ - 0.6f}, {1.6f, 2, 1.8f}, "Untagged");
    Glow(BoxOn("UnlockedPointPad" + n, &sale.transform(), {0, -0.98f, 0}, {1.3f, 0.02f, 1.5f},
               palette::YellowPaint),
         Dim(palette::YellowPaint, 0.5f));
    sale.SetActive(false);
}

}  // namespace

void BuildVendingRow() {
    GameObject& row = Group("VendingMachines", nullptr);
    Transform& root = row.transform();
    const float west = kFirstX - 1.8f, east = kFirstX + kSpacing * (kMachines - 1) + 1.8f;
    const float back = kMachineZ + kDepth * 0.5f + 0.15f;
    Wall("VendingBackWall", &root, {west, back}, {east, back}, 0, 2.7f, 0.2f, palette::ShopWall);
    BoxOn("VendingShelter", &root, {(west + east) * 0.5f, 2.7f, kMachineZ - 0.2f},
          {east - west + 0.4f, 0.15f, 2.2f}, palette::ShopTrim);
    const Color colors[kMachines] = {palette::BrandRed, Color::FromBytes(40, 110, 200),
                                     Color::FromBytes(50, 160, 80), Color::FromBytes(240, 150, 40)};
    for (int i = 0; i < kMachines; ++i)
        BuildMachine(root, i, colors[i]);
    Marker("VendingSpawnPos", &root, {72, 0, 141}, 180);
    Marker("VendingEndPosition", &root, {40.5f, 0, 141});
    row.AddComponent<VendingMachineHandler>();
}

}  // namespace rs::station
