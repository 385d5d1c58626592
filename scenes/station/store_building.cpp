// The store on the lower ground, its entrance facing east onto the plaza
// where the ramp comes down. Inside: the checkout by the entrance (shoppers
// queue along its west side, the player works behind it on the east), the
// delivery point in the south-east corner and the first shelf's place in the
// middle of the floor, where the store's furniture begins. The store's
// managers (its catalogue, its save, its money, its stages) sit under
// "StoreManagers".
//
// The store grows westwards in stages ("Section0" to the last, each with its
// scenery as its first child): every stage is a whole floor, three walls and
// a roof, and only the current one is shown. The east front with the
// entrance, the checkout, the delivery point and the first shelf's place
// stand where they are whatever the stage; the land west of the store is
// kept clear of trees for the largest stage.
//
// The sliding doors are built open, so the store can be walked into before
// the doors have their behaviour: leaf 1 closes at local (−0.3, 1.45, −1.5)
// and opens at (−0.3, 1.45, −4.4); leaf 2 mirrors it on +z.

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/sign_lettering.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/station_parts.h"
#include "store/GameStateHandler.h"
#include "store/GameStateSaver.h"
#include "store/OrderHandler.h"
#include "store/Section.h"
#include "store/SectionHandler.h"
#include "store/section_loader.h"
#include "store/store_catalogue.h"

namespace rs::station {
namespace {

constexpr float kFloor = layout::kStoreFloorY;
constexpr float kHeight = 5.5f;
constexpr float kThickness = 0.25f;
constexpr float kDoorSouth = 30, kDoorNorth = 36;
constexpr float kDoorHeight = 3;
// Shoppers wait along the checkout's west side, the first at the counter.
constexpr float kQueueX = 4.8f;
constexpr float kCounterZ = 39.5f;
constexpr float kPayingYaw = 103.11418f;

// Every store wall carries this tag: furniture may not be placed against it.
constexpr const char* kWallTag = "Wall";

void TagWalls(GameObject& group) {
    for (Transform* part : group.transform().children())
        part->gameObject().setTag(kWallTag);
}

// The area a stage covers: the starting shop, grown westwards.
layout::Area StageArea(float westwardGrowth) {
    layout::Area area = layout::kStore;
    area.minX -= westwardGrowth;
    return area;
}

// The east front every stage shares: the shop windows either side of the
// entrance and the sign above it.
void BuildFront(Transform& root) {
    const layout::Area& store = layout::kStore;
    const float midZ = (store.minZ + store.maxZ) * 0.5f;
    GameObject& front = Group("StoreFront", &root);
    Transform* walls = &front.transform();
    WindowedWall("StoreFrontSouth", walls, {store.maxX, store.minZ}, {store.maxX, kDoorSouth},
                 kFloor, kHeight, 0.8f, 3.4f, kThickness, palette::StoreWall);
    WindowedWall("StoreFrontNorth", walls, {store.maxX, kDoorNorth}, {store.maxX, store.maxZ},
                 kFloor, kHeight, 0.8f, 3.4f, kThickness, palette::StoreWall);
    Wall("StoreDoorLintel", walls, {store.maxX, kDoorSouth}, {store.maxX, kDoorNorth},
         kFloor + kDoorHeight, kHeight - kDoorHeight, kThickness, palette::StoreWall, Body::None);
    TagWalls(front);
    Glow(Box("StoreSign", &root, {store.maxX + 0.2f, kFloor + 4.3f, midZ}, {0.2f, 1.2f, 9},
             palette::StoreTrim),
         Dim(palette::StoreTrim, 0.5f));
    SignLettering("StoreSignName", &root, {store.maxX + 0.31f, kFloor + 4.3f, midZ}, 90, 8.4f, 0.9f,
                  "STORE", palette::BrandWhite);
}

// One stage's floor, its south, west and north walls and its roof, over
// `store`. The floor is walkable and takes furniture (it is on the Ground
// layer the placement's down ray looks for).
void BuildStageShell(Transform& scenery, const layout::Area& store, const std::string& stage) {
    const float midX = (store.minX + store.maxX) * 0.5f, midZ = (store.minZ + store.maxZ) * 0.5f;
    const Vec2 sw{store.minX, store.minZ}, se{store.maxX, store.minZ};
    const Vec2 nw{store.minX, store.maxZ}, ne{store.maxX, store.maxZ};
    BoxOn("StoreFloor" + stage, &scenery, {midX, kFloor - 0.3f, midZ},
          {store.maxX - store.minX, 0.3f, store.maxZ - store.minZ}, palette::Tile, Body::Floor);
    GameObject& walls = Group("StoreWalls" + stage, &scenery);
    Wall("StoreWallSouth" + stage, &walls.transform(), sw, se, kFloor, kHeight, kThickness,
         palette::StoreWall);
    Wall("StoreWallNorth" + stage, &walls.transform(), nw, ne, kFloor, kHeight, kThickness,
         palette::StoreWall);
    Wall("StoreWallWest" + stage, &walls.transform(), sw, nw, kFloor, kHeight, kThickness,
         palette::StoreWall);
    TagWalls(walls);

    const float roofBase = kFloor + kHeight;
    BoxOn("StoreRoof" + stage, &scenery, {midX, roofBase, midZ},
          {store.maxX - store.minX + 0.6f, 0.35f, store.maxZ - store.minZ + 0.6f},
          palette::DarkConcrete);
    // A green band round the roof's edge, and a pale ceiling lit by its lamps.
    const Vec2 span{store.maxX - store.minX + 0.6f, store.maxZ - store.minZ + 0.6f};
    constexpr float kBand = 0.1f, kBandHeight = 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        Box((side < 0 ? "StoreFasciaSouth" : "StoreFasciaNorth") + stage, &scenery,
            {midX, roofBase + 0.1f, midZ + side * (span.y + kBand) * 0.5f},
            {span.x + 2 * kBand, kBandHeight, kBand}, palette::StoreTrim);
        Box((side < 0 ? "StoreFasciaWest" : "StoreFasciaEast") + stage, &scenery,
            {midX + side * (span.x + kBand) * 0.5f, roofBase + 0.1f, midZ},
            {kBand, kBandHeight, span.y}, palette::StoreTrim);
    }
    Glow(Box("StoreCeiling" + stage, &scenery, {midX, roofBase - 0.005f, midZ},
             {store.maxX - store.minX - 0.3f, 0.01f, store.maxZ - store.minZ - 0.3f},
             palette::BrandWhite),
         Color(0.3f, 0.3f, 0.3f));
    // Rows of lamps 7 m apart from the east end, as many as the stage is long.
    constexpr float kLampLength = 2.4f;
    int lamp = 0;
    for (float x = 7; x - kLampLength * 0.5f > store.minX + 0.5f; x -= 7) {
        for (int row = 0; row < 3; ++row) {
            Glow(Box("StoreLight" + stage + "_" + std::to_string(lamp++), &scenery,
                     {x, roofBase - 0.03f, 24.0f + 9.0f * row}, {kLampLength, 0.04f, 0.5f},
                     palette::LampLight),
                 palette::LampLight);
        }
    }
}

// One object per stage, its scenery its first child; the section handler
// shows the current stage's alone.
std::vector<Ref<Section>> BuildSections(Transform& root) {
    std::vector<Ref<Section>> sections;
    const std::vector<SectionEntry>& stages = GameSections();
    for (size_t i = 0; i < stages.size(); ++i) {
        const std::string stage = std::to_string(i);
        GameObject& object = Group("Section" + stage, &root);
        auto& section = object.AddComponent<Section>();
        section.UseEntry(stages[i]);
        GameObject& scenery = Group("Section" + stage + "Scenery", &object.transform());
        BuildStageShell(scenery.transform(), StageArea(stages[i].westwardGrowth), stage);
        sections.emplace_back(&section);
    }
    return sections;
}

void BuildEntrance(Transform& root) {
    const float x = layout::kStore.maxX;
    const float middle = (kDoorSouth + kDoorNorth) * 0.5f;
    // The doors watch this zone for anyone walking up to them.
    GameObject& door = Group("StoreDoor", &root, {x, kFloor, middle});
    auto& zone = door.AddComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.center = {0, 1.5f, 0};
    zone.size = {4, 3, kDoorNorth - kDoorSouth};
    const float half = (kDoorNorth - kDoorSouth) * 0.25f;
    Box("Door1", &door.transform(), {-0.3f, 1.45f, -half - 2.9f}, {0.06f, 2.9f, half * 2},
        palette::Glass);
    Box("Door2", &door.transform(), {-0.3f, 1.45f, half + 2.9f}, {0.06f, 2.9f, half * 2},
        palette::Glass);
    // The open/closed sign inside by the door, seen from behind the checkout.
    GameObject& sign = Group("OpenSign", &root, {x - 0.2f, kFloor + 2.4f, 38.6f}, 270);
    auto& face = sign.AddComponent<BoxCollider>();
    face.size = {1.2f, 0.6f, 0.1f};
    Glow(Box("Open", &sign.transform(), {0, 0, 0.03f}, {1.1f, 0.5f, 0.04f},
             Color::FromBytes(60, 200, 90)),
         Color::FromBytes(30, 140, 60));
    GameObject& closed =
        Box("Close", &sign.transform(), {0, 0, 0.03f}, {1.1f, 0.5f, 0.04f}, palette::BrandRed);
    Glow(closed, Dim(palette::BrandRed, 0.6f));
    closed.SetActive(false);

    Marker("EnterPoint", &root, {x + 2.5f, kFloor, middle}, 270);
    Marker("ExitPoint", &root, {22, kFloor, 15});
    const Vec3 arrivals[] = {
        {27, kFloor, 14}, {17, kFloor, 13}, {27.5f, kFloor, 36}, {16, kFloor, 38}};
    int index = 0;
    for (const Vec3& at : arrivals)
        Marker("WalkWayPoint" + std::to_string(index++), &root, at);
    Marker("Containner", &root, {14, kFloor, 26});
}

void BuildCheckout(Transform& root) {
    BoxOn("CheckoutCounter", &root, {6.6f, kFloor, kCounterZ}, {1.2f, 1, 5}, palette::Wood,
          Body::Blocker);
    BoxOn("CheckoutTop", &root, {6.6f, kFloor + 1, kCounterZ}, {1.3f, 0.05f, 5.1f},
          palette::DarkSteel);
    BoxOn("PaymentTerminal", &root, {6.9f, kFloor + 1.05f, 41.2f}, {0.2f, 0.08f, 0.3f},
          palette::DarkSteel);
    Glow(Box("CounterDisplay", &root, {7.1f, kFloor + 1.45f, 41.9f}, {0.05f, 0.5f, 0.8f},
             palette::DarkSteel),
         Color::FromBytes(40, 80, 140));
    Marker("CustomerPoint", &root, {kQueueX, kFloor, kCounterZ}, kPayingYaw);
    Marker("StandingPoint", &root, {8.5f, kFloor, kCounterZ}, 270);
    Marker("CounterCardParent", &root, {7.05f, kFloor + 1.45f, 41.9f}, 270);
    Marker("CounterEnd", &root, {6.6f, kFloor + 1.05f, 37.3f});
    for (int place = 0; place < 4; ++place) {
        Marker("WightingLine" + std::to_string(place), &root,
               {kQueueX, kFloor, kCounterZ + 2.0f * place}, place == 0 ? kPayingYaw : 180);
    }
    BoxOn("StoreBin", &root, {10.5f, kFloor, 46.5f}, {0.8f, 1, 0.8f}, palette::Steel,
          Body::Blocker);
}

// The first shelf's place and the store's managers. The furniture itself is
// laid out when the scene starts: the saved pieces, or in a new game the
// catalogue's first piece (the shelf) standing on this place.
void BuildStoreManagers(Transform& root, std::vector<Ref<Section>> sections) {
    Marker("StoreShelfPlace", &root, layout::kStoreShelfPlace, layout::kStoreShelfYaw);
    Marker("BoxPoint", &root, {8, kFloor, 22});

    Transform& managers = Group("StoreManagers", &root).transform();
    Group("OrderHandler", &managers).AddComponent<OrderHandler>().UseCatalogue(GameCatalogue());
    auto& saver = Group("GameStateSaver", &managers).AddComponent<GameStateSaver>();
    saver.defaultContainerPosition = layout::kStoreShelfPlace;
    saver.defaultContainerYAngle = layout::kStoreShelfYaw;
    Group("GameStateHandler", &managers).AddComponent<GameStateHandler>();
    Group("SectionHandler", &managers).AddComponent<SectionHandler>().Sections =
        std::move(sections);
}

}  // namespace

void BuildStore() {
    Transform& root = Group("Store", nullptr).transform();
    BuildFront(root);
    std::vector<Ref<Section>> sections = BuildSections(root);
    BuildEntrance(root);
    BuildCheckout(root);
    BuildStoreManagers(root, std::move(sections));
}

}  // namespace rs::station
