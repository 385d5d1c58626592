// Furniture placement: on a small hand-made floor, the preview's tint and the
// place key on free and taken spots, and the turn keys; on the real station,
// a piece out of a furniture box set down, saved and walked round, and a
// standing piece picked up with E and moved.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/MessageSystem.h"
#include "frame/pref_keys.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/outline.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "platform/prefs.h"
#include "platform/ui/text.h"
#include "scenes/station/layers.h"
#include "store/Box.h"
#include "store/GameStateSaver.h"
#include "store/InputManager.h"
#include "store/PickAble.h"
#include "store/PlacmentManager.h"
#include "store/PreviewSystem.h"
#include "store/ProductContainer.h"
#include "store/store_catalogue.h"
#include "support/engine_test.h"
#include "support/log_capture.h"
#include "support/station_test.h"

namespace rs::testing {
namespace {

const Product& Furniture(int index) {
    return *GameCatalogue().Placeables.products.at(index);
}

Color PreviewColour() {
    return PlacmentManager::instance->previewSystem->previewMaterial->color;
}

bool IsWhite(const Color& c) {
    return c.r == 1 && c.g == 1 && c.b == 1 && c.a == PreviewSystem::kPreviewAlpha;
}

bool IsRed(const Color& c) {
    return c.r == 1 && c.g == 0 && c.b == 0 && c.a == PreviewSystem::kPreviewAlpha;
}

// --- A hand-made floor --------------------------------------------------------

// A floor on the Ground layer, a camera at eye height looking along +z, so the
// preview's target is (0, 0, 3), the store's input hub, the placement manager
// with its preview and the message banner.
class PlacementFloor : public EngineTest {
  protected:
    PlacementFloor() {
        station::DefineStationLayers();
        Engine::BuildScope build;
        GameObject& floor = make("Floor");
        floor.setLayer(station::kGroundLayer);
        floor.transform().setPosition({0, -0.1f, 0});
        floor.AddComponent<BoxCollider>().size = {20, 0.2f, 20};

        GameObject& eye = make("Eye");
        eye.transform().setPosition({0, 1.6f, 0});
        input = &make("InputManager").AddComponent<InputManager>();
        input->sceneCamera = &eye.AddComponent<Camera>();
        input->ground = LayerMask::GetMask({"Ground"});
        input->placementLayermask = LayerMask::GetMask({"Default"});

        auto& preview = make("PreviewSystem").AddComponent<PreviewSystem>();
        preview.previewMaterial = std::make_shared<Material>();
        preview.previewMaterial->transparent = true;
        placement = &make("PlacmentManager").AddComponent<PlacmentManager>();
        placement->previewSystem = &preview;

        GameObject& banner = make("MessageSystem");
        messages = &banner.AddComponent<MessageSystem>();
        messages->t_MessageLog = &make("t_MessageLog", &banner.transform()).AddComponent<Text>();
    }

    // Runs until the preview stands on its target.
    void settle() { runFor(1.5); }
    GameObject& preview() { return *placement->previewSystem->previewObject; }
    // A box of 0.5 m standing where the preview floats.
    GameObject& blocker(const std::string& tag) {
        GameObject& thing = make("Blocker");
        thing.setTag(tag);
        thing.transform().setPosition({0, 0.25f, 3});
        thing.AddComponent<BoxCollider>().size = Vec3(0.5f);
        return thing;
    }
    // The key is down for one frame and up again in the next.
    void press(KeyCode key) {
        pressKey(key);
        runFrames(2);
    }
    static int placedPieces() {
        int placed = 0;
        for (const PickAble* piece : FindObjectsOfType<PickAble>())
            placed += piece->isActiveAndEnabled() && piece->IsPlaced;
        return placed;
    }

    // A piece set down here has no store saver to be saved by, and says so.
    LogCapture log;
    InputManager* input = nullptr;
    PlacmentManager* placement = nullptr;
    MessageSystem* messages = nullptr;
};

struct SpotCase {
    const char* name;
    const char* blockerTag;  // nullptr: only the floor
    bool free;
};

class PlacementSpot : public PlacementFloor, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(PlacementSpot, is_white_and_placeable_unless_a_wall_or_furniture_is_in_the_way) {
    const SpotCase& c = GetParam();
    if (c.blockerTag)
        blocker(c.blockerTag);
    placement->StartPlacement(Furniture(0).Mesh, Furniture(0));
    settle();
    EXPECT_LT(glm::distance(preview().transform().position(), Vec3(0, 0, 3)), 1e-3f)
        << "the preview stands on the floor three units ahead";
    EXPECT_EQ(placement->CanPlace, c.free);
    EXPECT_TRUE(c.free ? IsWhite(PreviewColour()) : IsRed(PreviewColour()));

    press(KeyCode::P);
    EXPECT_EQ(placedPieces(), c.free ? 1 : 0);
    EXPECT_EQ(placement->placementUnderWay(), !c.free);
    EXPECT_EQ(messages->t_MessageLog->text(), "") << "a new piece is refused silently";
}

INSTANTIATE_TEST_SUITE_P(Placement, PlacementSpot,
                         ::testing::Values(SpotCase{"floor_only", nullptr, true},
                                           SpotCase{"untagged_crate", "Untagged", true},
                                           SpotCase{"a_wall", "Wall", false},
                                           SpotCase{"other_furniture", "Object", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementFloor, looking_down_at_the_floor_stands_the_preview_on_it_not_in_the_air) {
    // A floor below height 0, like the store's; three units along a view 60
    // degrees down is under it.
    GameObject::Find("Floor")->transform().setPosition({0, -5.1f, 0});
    input->sceneCamera->transform().setPosition({0, -3.4f, 0});
    input->sceneCamera->transform().setEulerAngles({60, 0, 0});
    Physics::SyncTransforms();
    placement->StartPlacement(Furniture(0).Mesh, Furniture(0));
    settle();
    const Vec3 at = preview().transform().position();
    EXPECT_NEAR(at.y, -5, 1e-3f);
    EXPECT_NEAR(at.z, 1.5f, 1e-2f);
}

TEST_F(PlacementFloor, a_moved_piece_on_a_taken_spot_says_so_and_waits_for_a_free_one) {
    GameObject& standing = Instantiate(Furniture(0).Mesh, {5, 0, 5}, Quat(1, 0, 0, 0));
    GameObject& wall = blocker("Wall");
    runFrames(1);
    placement->StartRePlacement(standing, Furniture(0));
    settle();
    press(KeyCode::P);
    EXPECT_EQ(messages->t_MessageLog->text(), "U Can't Place Here");
    EXPECT_TRUE(placement->placementUnderWay());
    EXPECT_LT(glm::distance(standing.transform().position(), Vec3(5, 0, 5)), 1e-4f);

    Destroy(wall);
    runFrames(2);
    press(KeyCode::P);
    EXPECT_FALSE(placement->placementUnderWay());
    EXPECT_LT(glm::distance(standing.transform().position(), Vec3(0, 0, 3)), 1e-3f);
}

TEST_F(PlacementFloor,
       the_turn_keys_step_a_quarter_turn_and_the_preview_follows_as_a_plain_number) {
    placement->StartPlacement(Furniture(0).Mesh, Furniture(0));
    for (int i = 0; i < 4; ++i)
        press(KeyCode::R);
    EXPECT_EQ(placement->yAngle, 0) << "four right turns come back to 0";
    press(KeyCode::L);
    EXPECT_EQ(placement->yAngle, 270);
    settle();
    EXPECT_NEAR(preview().transform().eulerAngles().y, 270, 0.01f);

    // From 270 to 0 the preview turns back through 180, not on through 360.
    press(KeyCode::R);
    EXPECT_EQ(placement->yAngle, 0);
    const float turning = preview().transform().eulerAngles().y;
    EXPECT_GT(turning, 90);
    EXPECT_LT(turning, 240);
    settle();
    EXPECT_NEAR(preview().transform().eulerAngles().y, 0, 0.01f);
}

TEST_F(PlacementFloor, the_preview_is_only_a_picture) {
    placement->StartPlacement(Furniture(0).Mesh, Furniture(0));
    settle();
    GameObject& picture = preview();
    EXPECT_EQ(picture.name(), "previewObject");
    EXPECT_FALSE(picture.CompareTag("Object"));
    for (MeshRenderer* part : picture.GetComponentsInChildren<MeshRenderer>(true))
        EXPECT_EQ(part->sharedMaterial, placement->previewSystem->previewMaterial);
    // No look ray finds it, nor anything walking into it.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, kForward, 10, hit, Physics::AllLayers,
                                  QueryTriggerInteraction::Collide));
    EXPECT_TRUE(Physics::OverlapBox({0, 0.8f, 3}, Vec3(0.2f), Quat(1, 0, 0, 0),
                                    ~LayerMask::GetMask({"Ground"}))
                    .empty());
    for (const PickAble* piece : FindObjectsOfType<PickAble>())
        EXPECT_FALSE(piece->isActiveAndEnabled() && piece->IsPlaced) << "the preview is not placed";
}

// --- The station ---------------------------------------------------------------

// The player in the store, on its empty floor by the south wall.
class PlacementStation : public StationTest {
  protected:
    static constexpr float kFloorY = -11.4f;
    static constexpr float kEyeY = kFloorY + 1.6f;

    void SetUp() override {
        Prefs::SetInt(Keys::FirstAnimation, 1);
        start();
        runFrames(2);
    }
    GameStateSaver& saver() { return *GameStateSaver::instance; }
    PlacmentManager& placement() { return *PlacmentManager::instance; }
    void standAt(Vec3 feet, Vec3 lookAt) {
        object("Player").transform().setPosition(feet);
        Physics::SyncTransforms();
        object("Player").GetComponent<FirstPersonController>()->LookAt(lookAt);
        runFrames(2);
    }
    // Facing east from x = −8, so the preview floats at (−5, floor, z).
    void faceEastAt(float z) { standAt({-8, kFloorY, z}, {10, kEyeY, z}); }
    // The key is down for one frame and up again in the next.
    void press(KeyCode key) {
        pressKey(key);
        runFrames(2);
    }
    GameObject& preview() { return *placement().previewSystem->previewObject; }
};

TEST_F(PlacementStation,
       a_piece_from_a_box_is_saved_in_the_frame_of_the_place_key_and_walked_round) {
    const Product& freezer = Furniture(1);
    GameObject& crate = GameObject::Create("FurnitureBox");
    auto& box = crate.AddComponent<Box>();
    box.productTypeInHand = ProductType::Displayer;
    box.productInHand = &freezer;
    saver().SetBox(box);
    ASSERT_EQ(Prefs::GetInt(Keys::TotalBoxes), 1);

    faceEastAt(24);
    placement().StartPlacement(freezer.Mesh, freezer, &box);
    runFor(1.5);
    ASSERT_TRUE(placement().CanPlace);
    const Vec3 spot = preview().transform().position();
    EXPECT_LT(glm::distance(spot, Vec3(-5, kFloorY, 24)), 0.01f);

    std::vector<std::string> written;
    Prefs::Current()->SetWriteObserver(
        [&](std::string_view key, PrefType, const PrefValue&) { written.emplace_back(key); });
    pressKey(KeyCode::P);
    runFrames(1);
    Prefs::Current()->SetWriteObserver(nullptr);
    for (const char* key :
         {"C1P", "C1PosX", "C1PosY", "C1PosZ", "C1yAngle", "TotalContainers", "TotalBoxes"}) {
        EXPECT_NE(std::find(written.begin(), written.end(), key), written.end()) << key;
    }
    EXPECT_EQ(Prefs::GetInt("TotalContainers"), 2);
    EXPECT_EQ(Prefs::GetInt("C1P"), 1);
    EXPECT_NEAR(Prefs::GetFloat("C1PosX"), spot.x, 1e-4f);
    EXPECT_NEAR(Prefs::GetFloat("C1PosZ"), spot.z, 1e-4f);
    EXPECT_EQ(Prefs::GetInt(Keys::TotalBoxes), 0) << "the box left the save with its piece";
    EXPECT_FALSE(placement().placementUnderWay());
    ASSERT_EQ(saver().Containers.size(), 2u);
    EXPECT_EQ(saver().Containers[1]->product, &freezer);
    EXPECT_TRUE(saver().Containers[1]->GetComponent<PickAble>()->IsPlaced);

    // Shoppers walking past the spot now go round the freezer.
    const Bounds body = saver().Containers[1]->GetComponent<BoxCollider>()->bounds();
    std::vector<Vec3> corners;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, kFloorY, 24}, {-2, kFloorY, 24}, corners));
    ASSERT_GE(corners.size(), 3u);
    for (size_t i = 1; i < corners.size(); ++i) {
        for (float t = 0; t <= 1; t += 0.02f) {
            const Vec3 at = glm::mix(corners[i - 1], corners[i], t);
            EXPECT_FALSE(std::abs(at.x - body.center.x) < body.extents.x &&
                         std::abs(at.z - body.center.z) < body.extents.z)
                << "the way crosses the freezer at (" << at.x << ", " << at.z << ")";
        }
    }
}

TEST_F(PlacementStation, a_standing_piece_is_picked_up_with_e_and_moved_keeping_its_save_index) {
    ProductContainer& shelf = *saver().Containers.at(0);
    GameObject& piece = shelf.gameObject();
    const Vec3 stood = piece.transform().position();
    // The first shelf, stood up as the scene started, is walked round; once moved, its place is
    // not.
    auto cornersPast = [&] {
        std::vector<Vec3> corners;
        EXPECT_TRUE(NavMesh::CalculatePath({stood.x - 3, kFloorY, stood.z},
                                           {stood.x + 3, kFloorY, stood.z}, corners));
        return corners.size();
    };
    EXPECT_GE(cornersPast(), 3u);
    // From the west, an arm's length from its side.
    standAt({stood.x - 2, kFloorY, stood.z}, {stood.x, kEyeY - 0.6f, stood.z});
    EXPECT_EQ(piece.GetComponent<Outline>()->width, 10) << "looked at";

    InputManager::instance->inhand = true;
    press(KeyCode::E);
    EXPECT_FALSE(placement().placementUnderWay()) << "a box in hand comes first";
    EXPECT_LT(glm::distance(piece.transform().position(), stood), 1e-4f);

    InputManager::instance->inhand = false;
    press(KeyCode::E);
    ASSERT_TRUE(placement().placementUnderWay());
    EXPECT_NEAR(piece.transform().position().y, stood.y + 25, 1e-4f);
    EXPECT_FALSE(piece.GetComponent<PickAble>()->IsPlaced);

    faceEastAt(24);
    runFor(1.5);
    press(KeyCode::P);
    ASSERT_FALSE(placement().placementUnderWay());
    EXPECT_LT(glm::distance(piece.transform().position(), Vec3(-5, kFloorY, 24)), 0.01f);
    EXPECT_TRUE(piece.GetComponent<PickAble>()->IsPlaced);
    EXPECT_EQ(shelf.Name, "C0");
    EXPECT_EQ(saver().Containers.size(), 1u);
    EXPECT_EQ(Prefs::GetInt("TotalContainers"), 1);
    EXPECT_NEAR(Prefs::GetFloat("C0PosX"), -5, 0.01f);
    EXPECT_NEAR(Prefs::GetFloat("C0yAngle"), placement().yAngle, 0.01f);
    EXPECT_EQ(cornersPast(), 2u);

    // A new piece beside it takes the next index; over the moved one it is red.
    placement().StartPlacement(Furniture(1).Mesh, Furniture(1));
    runFor(1.5);
    EXPECT_FALSE(placement().CanPlace);
    EXPECT_TRUE(IsRed(PreviewColour()));
    faceEastAt(30);
    runFor(1.5);
    press(KeyCode::P);
    ASSERT_EQ(saver().Containers.size(), 2u);
    EXPECT_EQ(saver().Containers[1]->Name, "C1");
}

}  // namespace
}  // namespace rs::testing
