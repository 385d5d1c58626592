// The forecourt shop: a small building on the forecourt's west side with its
// door facing the pump. Inside, the sales counter runs east-west; customers
// queue on its north side (the one at the counter faces south) and the player
// works from its south side, the counter area, where the office computer
// stands on a desk. Five shelves line the north wall, each with a spot in
// front of it where a customer browses. Walk-in customers come in through
// the door, browse, queue on three spots up to the counter and leave for the
// exit far down the road.

#include "forecourt/BarCodeScannerManager_Gas.h"
#include "forecourt/CustomerSpawnHandler_Gas.h"
#include "forecourt/ShopItemBuyingManager_Gas.h"
#include "forecourt/ShopPositionManager_Gas.h"
#include "platform/physics/collider.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/shop_hud.h"
#include "scenes/station/sign_lettering.h"
#include "scenes/station/station_parts.h"
#include "scenes/templates/shop_customer.h"

namespace rs::station {
namespace {

constexpr float kWest = 40, kEast = 50, kSouth = 89, kNorth = 107;
constexpr float kWallHeight = 3.4f;
constexpr float kWallThickness = 0.25f;
constexpr float kDoorSouth = 97, kDoorNorth = 100;
constexpr float kCounterTop = 1.0f;
constexpr float kQueueX = 44;
// The queue runs north from the counter. A customer takes the spots behind
// the first one as soon as it is within 1.2 m of them, so each spot's zone
// reaches that far around it, and the spots stand far enough apart that a
// customer is never inside two zones at once.
constexpr float kFirstSpotZ = 95.1f;
constexpr float kSpotSpacing = 3.0f;
constexpr Vec3 kQueueZoneSize{2.6f, 2, 2.6f};
// Each shows two units of the shop's stock of ten.
constexpr int kShelfDisplays = 5;

// The inside faces of the three solid walls wear one shared material, so the
// colour bought on the office computer recolours the room and not the outside.
std::shared_ptr<Material> BuildInsideWalls(Transform& root) {
    auto material = std::make_shared<Material>();
    material->color = palette::ShopWall;
    constexpr float kLining = 0.02f;
    constexpr float kIn = kWallThickness * 0.5f + kLining;
    const struct {
        const char* name;
        Vec2 from, to;
    } linings[] = {
        {"ShopWallSouthInside", {kWest + kIn, kSouth + kIn}, {kEast - kIn, kSouth + kIn}},
        {"ShopWallNorthInside", {kWest + kIn, kNorth - kIn}, {kEast - kIn, kNorth - kIn}},
        {"ShopWallWestInside", {kWest + kIn, kSouth + kIn}, {kWest + kIn, kNorth - kIn}}};
    for (const auto& lining : linings) {
        GameObject& face = Wall(lining.name, &root, lining.from, lining.to, 0.02f,
                                kWallHeight - 0.04f, kLining, palette::ShopWall, Body::None);
        face.GetComponent<MeshRenderer>()->sharedMaterial = material;
    }
    return material;
}

void BuildWalls(Transform& root) {
    const Color wall = palette::ShopWall;
    BoxOn("ShopFloor", &root, {45, 0, 98}, {kEast - kWest - 0.2f, 0.02f, kNorth - kSouth - 0.2f},
          palette::Tile);
    Wall("ShopWallSouth", &root, {kWest, kSouth}, {kEast, kSouth}, 0, kWallHeight, kWallThickness,
         wall);
    Wall("ShopWallNorth", &root, {kWest, kNorth}, {kEast, kNorth}, 0, kWallHeight, kWallThickness,
         wall);
    Wall("ShopWallWest", &root, {kWest, kSouth}, {kWest, kNorth}, 0, kWallHeight, kWallThickness,
         wall);
    // The front has windows either side of the doorway.
    WindowedWall("ShopFrontSouth", &root, {kEast, kSouth}, {kEast, kDoorSouth}, 0, kWallHeight,
                 0.9f, 2.5f, kWallThickness, wall);
    WindowedWall("ShopFrontNorth", &root, {kEast, kDoorNorth}, {kEast, kNorth}, 0, kWallHeight,
                 0.9f, 2.5f, kWallThickness, wall);
    Wall("ShopDoorLintel", &root, {kEast, kDoorSouth}, {kEast, kDoorNorth}, 2.6f,
         kWallHeight - 2.6f, kWallThickness, wall, Body::None);

    BoxOn("ShopRoof", &root, {45, kWallHeight, 98},
          {kEast - kWest + 0.6f, 0.3f, kNorth - kSouth + 0.6f}, palette::ShopTrim);
    Box("ShopAwning", &root, {kEast + 1, 2.85f, (kDoorSouth + kDoorNorth) * 0.5f}, {2, 0.12f, 5},
        palette::BrandRed);
    Glow(Box("ShopSign", &root, {kEast + 0.35f, kWallHeight + 0.6f, 98}, {0.15f, 0.8f, 6},
             palette::BrandRed),
         Dim(palette::BrandRed, 0.35f));
    SignLettering("ShopSignName", &root, {kEast + 0.44f, kWallHeight + 0.6f, 98}, 90, 5.6f, 0.6f,
                  "Roadstop", palette::BrandWhite);
    Glow(Box("ShopCeiling", &root, {45, kWallHeight - 0.005f, 98},
             {kEast - kWest - 0.3f, 0.01f, kNorth - kSouth - 0.3f}, palette::BrandWhite),
         Color(0.3f, 0.3f, 0.3f));
    for (int i = 0; i < 3; ++i) {
        Glow(Box("ShopLight" + std::to_string(i), &root, {45, kWallHeight - 0.03f, 92 + 6.0f * i},
                 {1.6f, 0.04f, 0.35f}, palette::LampLight),
             palette::LampLight);
    }
}

// One sale's goods: each slot on the counter holds six models, shown one at a time.
void BuildCounterItems(Transform& root) {
    GameObject& items = Group("ItemsParent", &root, {44, kCounterTop + 0.05f, 93.55f});
    const struct {
        PrimitiveType type;
        Vec3 size;
        Color color;
    } models[] = {
        {PrimitiveType::Cylinder, {0.07f, 0.06f, 0.07f}, Color::FromBytes(210, 40, 40)},
        {PrimitiveType::Box, {0.2f, 0.26f, 0.08f}, Color::FromBytes(240, 200, 40)},
        {PrimitiveType::Cylinder, {0.08f, 0.13f, 0.08f}, Color::FromBytes(80, 150, 230)},
        {PrimitiveType::Box, {0.18f, 0.03f, 0.07f}, Color::FromBytes(110, 70, 40)},
        {PrimitiveType::Box, {0.09f, 0.2f, 0.09f}, Color::FromBytes(245, 245, 245)},
        {PrimitiveType::Box, {0.2f, 0.28f, 0.07f}, Color::FromBytes(240, 130, 40)},
    };
    for (int slot = 0; slot < 4; ++slot) {
        GameObject& place =
            Group("ItemSlot" + std::to_string(slot), &items.transform(), {-1.5f + slot, 0, 0});
        int kind = 0;
        for (const auto& model : models) {
            // The unit cylinder is 2 high, so its height scale is half its height.
            float height = model.type == PrimitiveType::Cylinder ? model.size.y * 2 : model.size.y;
            GameObject& item = Shape(
                model.type, "ShopItem" + std::to_string(slot) + "_" + std::to_string(kind++),
                &place.transform(), {0, height * 0.5f, 0}, model.size, model.color, Body::Solid);
            MakeInteractable(item, "ShopItem");
            item.SetActive(false);
        }
    }
}

// The handheld scanner: a body with its red window at the front and a grip.
void ScannerModel(Transform& at) {
    Box("ScannerBody", &at, {0, 0.05f, 0}, {0.09f, 0.06f, 0.22f}, palette::DarkSteel);
    Box("ScannerGrip", &at, {0, 0.02f, -0.08f}, {0.06f, 0.1f, 0.07f}, palette::DarkSteel);
    Glow(Box("ScannerWindow", &at, {0, 0.05f, 0.111f}, {0.07f, 0.04f, 0.005f}, palette::BrandRed),
         palette::BrandRed);
}

Ref<GameObject> BuildScanner(Transform& root) {
    GameObject& scanner = Group("ShopBarCode", &root, {46.4f, kCounterTop + 0.05f, 93.4f}, -20);
    ScannerModel(scanner.transform());
    scanner.SetActive(false);
    return &scanner;
}

Ref<GameObject> BuildOffice(Transform& root) {
    BoxOn("OfficeDesk", &root, {41.6f, 0, 89.75f}, {2.2f, 0.75f, 0.9f}, palette::Wood,
          Body::Blocker);
    GameObject& computer = Group("Computer", &root, {41.6f, 0.75f, 89.8f});
    MakeInteractable(computer, "Computer");
    auto& reach = computer.AddComponent<BoxCollider>();
    reach.center = {0, 0.3f, 0.05f};
    reach.size = {0.7f, 0.6f, 0.3f};
    Transform& at = computer.transform();
    Box("ComputerScreen", &at, {0, 0.33f, 0}, {0.62f, 0.4f, 0.05f}, palette::DarkSteel);
    Glow(Box("ComputerDisplay", &at, {0, 0.33f, 0.028f}, {0.56f, 0.34f, 0.01f},
             Color::FromBytes(40, 90, 160)),
         Color::FromBytes(50, 110, 200));
    Box("ComputerStand", &at, {0, 0.07f, 0}, {0.06f, 0.14f, 0.06f}, palette::DarkSteel);
    Box("ComputerKeyboard", &at, {0, 0.01f, 0.25f}, {0.45f, 0.02f, 0.15f}, palette::DarkSteel);
    // The player stands in here to serve and to use the computer.
    Trigger("CounterArea", &root, {43.6f, 1.25f, 91.1f}, {6.7f, 2.5f, 3.6f}, "Counter");
    return &computer;
}

void BuildCounter(Transform& root) {
    BoxOn("ShopCounter", &root, {44, 0, 93.5f}, {6, kCounterTop, 1}, palette::Wood, Body::Blocker);
    BoxOn("ShopCounterTop", &root, {44, kCounterTop, 93.5f}, {6.1f, 0.05f, 1.1f},
          palette::DarkSteel);
    BoxOn("CashRegister", &root, {41.8f, kCounterTop + 0.05f, 93.45f}, {0.45f, 0.25f, 0.4f},
          palette::DarkSteel);
    BuildCounterItems(root);
}

// Each display is the goods on one shelf, shown while the shop has the stock for it.
void BuildShelves(Transform& root) {
    const Color goods[] = {Color::FromBytes(220, 60, 50), Color::FromBytes(240, 200, 50),
                           Color::FromBytes(70, 150, 220), Color::FromBytes(90, 180, 90),
                           Color::FromBytes(240, 140, 50)};
    for (int i = 0; i < kShelfDisplays; ++i) {
        const float x = 41.8f + 1.8f * i;
        std::string index = std::to_string(i);
        BoxOn("ShopShelf" + index, &root, {x, 0, 106.65f}, {1.6f, 1.8f, 0.4f}, palette::DarkSteel,
              Body::Blocker);
        for (int board = 0; board < 3; ++board) {
            Box("ShopShelf" + index + "Board" + std::to_string(board), &root,
                {x, 0.4f + 0.5f * board, 106.25f}, {1.6f, 0.04f, 0.45f}, palette::Steel);
        }
        GameObject& display = Group("ShopItems" + index, &root, {x, 0, 106.25f});
        for (int board = 0; board < 3; ++board) {
            for (int k = 0; k < 4; ++k) {
                BoxOn("ShopItems" + index + "Goods" + std::to_string(board * 4 + k),
                      &display.transform(), {-0.6f + 0.4f * k, 0.42f + 0.5f * board, 0},
                      {0.3f, 0.28f, 0.3f}, Lerp(goods[i], goods[(i + k) % 5], 0.3f));
            }
        }
        display.SetActive(false);
        Marker("P" + std::to_string(i + 1), &root, {x, 0, 105.2f}, 0, "P" + std::to_string(i + 1));
    }
}

// The queue: the spot at the counter and two behind it, each with its zone,
// and the spots' shared state.
void BuildQueue(Transform& root) {
    const char* spots[][3] = {{"FirstPos", "FirstZone", "First"},
                              {"SecondPos", "SecondZone", "Second"},
                              {"ThirdPos", "ThirdZone", "Third"}};
    float z = kFirstSpotZ;
    for (const auto& spot : spots) {
        Marker(spot[0], &root, {kQueueX, 0, z}, 180, spot[0]);
        Trigger(spot[1], &root, {kQueueX, 1, z}, kQueueZoneSize, spot[2]);
        z += kSpotSpacing;
    }
    // Clear of the zones: a customer only passes it where there is no queue.
    Marker("ShopPos", &root, {47.8f, 0, 101.5f}, 0, "ShopPos");
    Group("ShopPositionManager", &root).AddComponent<ShopPositionManager_Gas>();
}

// Walk-in customers appear at one of the entry points and leave through the exit zone.
void BuildCustomerSpawner(Transform& root) {
    GameObject& spawner = Group("CustomerSpawner", &root);
    auto& customers = spawner.AddComponent<CustomerSpawnHandler_Gas>();
    customers.Customers = ShopCustomerModels();
    const Vec3 entries[] = {{37.5f, 0, 77.5f}, {55.5f, 0, 76.5f}, {97.5f, 0, 128}};
    int index = 0;
    for (const Vec3& entry : entries) {
        GameObject& point =
            Marker("CustomerEntry" + std::to_string(index++), &spawner.transform(), entry);
        customers.Pos.emplace_back(&point.transform());
    }
    Trigger("ShopExit", &spawner.transform(), {36.8f, 1, 143}, {3, 2, 3}, "EndPoss");
}

}  // namespace

ShopParts BuildShop() {
    Transform& root = Group("Shop", nullptr).transform();
    BuildWalls(root);
    ShopParts parts;
    parts.insideWalls = BuildInsideWalls(root);
    parts.computer = BuildOffice(root);
    BuildCounter(root);
    parts.shopBarCode = BuildScanner(root);
    BuildShelves(root);
    BuildQueue(root);
    BuildCustomerSpawner(root);

    GameObject& scanners = Group("BarCodeScannerManager", &root);
    scanners.AddComponent<BarCodeScannerManager_Gas>().ShopBarCode = parts.shopBarCode;
    auto& shelves = Group("ShopItemBuyingManager", &root).AddComponent<ShopItemBuyingManager_Gas>();
    shelves.ItemsParent = &Named("ItemsParent");
    for (int i = 0; i < kShelfDisplays; ++i)
        shelves.ShopItems.emplace_back(&Named("ShopItems" + std::to_string(i)));
    return parts;
}

void BuildHandScanner() {
    Transform& eye = Named("PlayerCamera").transform();
    // Low on the right, pointing ahead, out of the look ray's way.
    GameObject& scanner = Group("HandBarCode", &eye, {0.26f, -0.3f, 0.5f}, -8);
    ScannerModel(scanner.transform());
    scanner.SetActive(false);
    if (auto* manager = Named("BarCodeScannerManager").GetComponent<BarCodeScannerManager_Gas>())
        manager->HandBarCode = &scanner;
}

}  // namespace rs::station
