// The litter pieces, the first task's litter, the spawner that drops new
// litter and lays the stored litter out again, and the forecourt's trash bin.

#include "scenes/station/litter.h"

#include "forecourt/TrashSpawnHandler_Gas.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/station_parts.h"

namespace rs::station {
namespace {

constexpr Color kBinGreen = Color::FromBytes(46, 110, 60);

// The model of each kind, lying on the ground below the origin.
void BuildModel(LitterKind kind, const std::string& name, Transform& piece) {
    const float ground = -layout::kLitterHeight;
    switch (kind) {
        case LitterKind::Can:
            LyingCylinder(name + "Can", &piece, {0, ground + 0.035f, 0}, 0.07f, 0.13f,
                          Color::FromBytes(200, 40, 40));
            break;
        case LitterKind::Cup:
            Cylinder(name + "Cup", &piece, {0, ground, 0}, 0.08f, 0.11f, palette::BrandWhite);
            Cylinder(name + "CupLid", &piece, {0, ground + 0.11f, 0}, 0.085f, 0.01f,
                     Color::FromBytes(150, 90, 50));
            break;
        case LitterKind::Paper:
            Shape(PrimitiveType::Sphere, name + "Paper", &piece, {0, ground + 0.05f, 0},
                  {0.13f, 0.1f, 0.11f}, Color::FromBytes(236, 232, 214));
            break;
        case LitterKind::Bottle:
            LyingCylinder(name + "Bottle", &piece, {0, ground + 0.04f, 0}, 0.08f, 0.26f,
                          Color(0.3f, 0.7f, 0.4f, 0.8f));
            LyingCylinder(name + "BottleCap", &piece, {0.15f, ground + 0.04f, 0}, 0.035f, 0.04f,
                          palette::BrandWhite);
            break;
        case LitterKind::Wrapper:
            Box(name + "Wrapper", &piece, {0, ground + 0.01f, 0}, {0.2f, 0.02f, 0.12f},
                Color::FromBytes(240, 150, 30));
            break;
    }
}

void BuildTrashBin(Transform& root) {
    GameObject& bin = Group("TrashBoxContanair", &root, {52.5f, 0, 108.6f});
    MakeInteractable(bin, "TrashBox");
    auto& body = bin.AddComponent<BoxCollider>();
    body.center = {0, 0.55f, 0};
    body.size = {1, 1.1f, 0.8f};
    auto& obstacle = bin.AddComponent<NavObstacle>();
    obstacle.center = body.center;
    obstacle.size = body.size;
    Transform& at = bin.transform();
    BoxOn("BinBody", &at, {0, 0, 0}, {0.95f, 1, 0.75f}, kBinGreen);
    BoxOn("BinLid", &at, {0, 1, 0}, {1, 0.08f, 0.8f}, Dim(kBinGreen, 0.7f));
    Box("BinLabel", &at, {0, 0.6f, -0.38f}, {0.5f, 0.3f, 0.01f}, palette::BrandWhite);
    // A thrown bag lands here, on the lid (the bin's body is solid).
    Marker("TrashThrowSpawnPos", &at, {0, 1.3f, 0});
}

const char* KindName(LitterKind kind) {
    switch (kind) {
        case LitterKind::Can:
            return "Can";
        case LitterKind::Cup:
            return "Cup";
        case LitterKind::Paper:
            return "Paper";
        case LitterKind::Bottle:
            return "Bottle";
        case LitterKind::Wrapper:
            return "Wrapper";
    }
    return "Litter";
}

// One model of each kind, each lying at a turn of its own so the pieces on
// the forecourt do not all point the same way.
void BuildTrashSpawner(Transform& root) {
    auto& spawner = Group("TrashSpawnHandler", &root).AddComponent<TrashSpawnHandler_Gas>();
    for (int index = 0; index < kLitterKindCount; ++index) {
        const auto kind = static_cast<LitterKind>(index);
        const float yaw = 35.0f + 67.0f * static_cast<float>(index);
        spawner.trash.emplace_back([kind, yaw]() -> GameObject& {
            return MakeLitter(kind, std::string("Trash") + KindName(kind), nullptr,
                              {0, layout::kLitterHeight, 0}, yaw);
        });
    }
}

}  // namespace

GameObject& MakeLitter(LitterKind kind, std::string name, Transform* parent, Vec3 origin,
                       float yaw) {
    GameObject& piece = Group(name, parent, origin, yaw);
    MakeInteractable(piece, "Trash");
    auto& reach = piece.AddComponent<BoxCollider>();
    reach.center = {0, -layout::kLitterHeight + 0.07f, 0};
    reach.size = {0.34f, 0.14f, 0.34f};
    BuildModel(kind, name, piece.transform());
    return piece;
}

Ref<GameObject> BuildLitterAndBin() {
    Transform& root = Group("Litter", nullptr).transform();
    BuildTrashBin(root);
    BuildTrashSpawner(root);

    // Five pieces, one per trash bag, across the spots; the first, the nearest
    // to the player's start, is where the guidance line leads.
    GameObject& task = Group("FirstTask", &root);
    const struct {
        Vec3 at;
        float yaw;
    } pieces[] = {{{59, layout::kLitterHeight, 83}, 20},
                  {{52.5f, layout::kLitterHeight, 96}, 75},
                  {{62.5f, layout::kLitterHeight, 100}, 140},
                  {{66, layout::kLitterHeight, 81.5f}, 200},
                  {{55, layout::kLitterHeight, 114}, 300}};
    int index = 0;
    for (const auto& piece : pieces) {
        MakeLitter(static_cast<LitterKind>(index % kLitterKindCount),
                   "Litter" + std::to_string(index), &task.transform(), piece.at, piece.yaw);
        ++index;
    }
    task.SetActive(false);
    return &task;
}

}  // namespace rs::station
