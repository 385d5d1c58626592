// The station's named objects: present, tagged, on their layers, hidden where
// the game shows them later, and wired into the managers that use them.

#include <string>
#include <vector>

#include "forecourt/BarCodeScannerManager_Gas.h"
#include "frame/ComputerManager_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/MessageSystem.h"
#include "frame/UIHANDLER_Gas.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/ui/text.h"
#include "station_fixture.h"
#include "store/ProductContainer.h"

namespace rs::testing {
namespace {

// One row of the table below. "Untagged" and "Default" are compared like any other value, so an
// object that gains a tag or layer by accident fails too.
struct Expected {
    const char* name;
    const char* tag;
    const char* layer;
};

// What scripts, tests and the game's behaviours look objects up by.
const Expected kNamedObjects[] = {
    {"Player", "Player", "Player"},
    {"PlayerCamera", "MainCamera", "Player"},
    {"PetrolPipe", "PetrolPipe", "Interactable"},
    {"PumpParent", "Untagged", "Default"},
    {"PumpPos", "Untagged", "Default"},
    {"PumpBay", "GasStation", "Default"},
    {"Tap", "Tap", "Interactable"},
    {"TapCollider", "Tap", "Interactable"},
    {"TruckStop", "GasStation", "Default"},
    {"TruckRoute", "Untagged", "Default"},
    {"PoleHandle", "Pole", "Interactable"},
    {"Computer", "Computer", "Interactable"},
    {"CounterArea", "Counter", "Default"},
    {"ShopBarCode", "Untagged", "Default"},
    {"FirstPos", "FirstPos", "Default"},
    {"SecondPos", "SecondPos", "Default"},
    {"ThirdPos", "ThirdPos", "Default"},
    {"FirstZone", "First", "Default"},
    {"SecondZone", "Second", "Default"},
    {"ThirdZone", "Third", "Default"},
    {"ShopPos", "ShopPos", "Default"},
    {"ShopExit", "EndPoss", "Default"},
    {"P1", "P1", "Default"},
    {"P5", "P5", "Default"},
    {"ShopItems0", "Untagged", "Default"},
    {"ShopItems4", "Untagged", "Default"},
    {"TrashBoxContanair", "TrashBox", "Interactable"},
    {"WaterTank", "WaterTank", "Interactable"},
    {"WashDoorLeft", "Untagged", "Default"},
    {"WashDoorRight", "Untagged", "Default"},
    {"WashBay", "GasStation2", "Default"},
    {"UnlockTrigeer", "Unlock", "Default"},
    {"VendingMachine0", "VendingMachine", "Interactable"},
    {"VendingMachine3", "VendingMachine", "Interactable"},
    {"CoinDoor0", "VendingMachine", "Interactable"},
    {"FirstTask", "Untagged", "Default"},
    {"Litter0", "Trash", "Interactable"},
    {"CarRoute", "Untagged", "Default"},
    {"Pos", "Untagged", "Default"},
    {"EndPos", "EndPos", "Default"},
    {"BoxPoint", "Untagged", "Default"},
    {"StoreShelfPlace", "Untagged", "Default"},
    {"StoreDoor", "Untagged", "Default"},
    {"CustomerPoint", "Untagged", "Default"},
    {"WightingLine0", "Untagged", "Default"},
    {"StartingAnimation", "Untagged", "Default"},
    {"OpeningCamera", "MainCamera", "Default"},
    {"MinimapCamera", "Untagged", "Default"},
    {"TaskText", "Untagged", "Default"},
    {"WarningText", "Untagged", "Default"},
    {"TaskCompleteImg", "Untagged", "Default"},
    {"OnScreenControls", "Untagged", "Default"},
    {"NavigationCanvas", "Untagged", "Default"},
    {"BasketButton", "Untagged", "Default"},
    {"BarCodeScannerBtn", "Untagged", "Default"},
    {"CrossHair", "Untagged", "Default"},
    {"c_MessageLog", "Untagged", "Default"},
    {"t_MessageLog", "Untagged", "Default"},
    {"ComputerPannel", "Untagged", "Default"},
    {"RampDeck", "Untagged", "Ground"},
    {"ForecourtSlab", "Untagged", "Ground"},
};

// Shown by the game when their time comes; a new game starts without them.
const char* const kHiddenAtFirst[] = {
    "FirstTask",           "ShopBarCode",    "BasketButton", "BarCodeScannerBtn",
    "c_MessageLog",        "ComputerPannel", "TapCollider",  "Pipe",
    "StockPannel",         "PetrolPannel",   "PaintPannel",  "InsidePaintPannel",
    "PaintCamera",         "TruckDistance",  "Basket",       "UnlockTrigeer",
    "UnlockedPoint0",      "ShopItems0",     "ShopItem0_0",  "StartingAnimation",
    "PoleHandleHighlight",
};

class StationSceneObjects : public StationSceneTest {
  protected:
    // Loads with the opening already seen, so the player is active and the tour is hidden, which
    // the list of hidden objects relies on.
    void SetUp() override { LoadStation(); }
};

TEST_F(StationSceneObjects, every_named_object_exists_with_its_tag_and_layer) {
    for (const Expected& expected : kNamedObjects) {
        SCOPED_TRACE(expected.name);
        // Find is used rather than Get, because Get falls back to the scene's first object when a
        // name is missing, and the tag and layer would then be compared on the wrong object. The
        // assertion below ends the test at the first missing name.
        GameObject* object = Find(expected.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->tag(), expected.tag);
        EXPECT_EQ(LayerMask::LayerToName(object->layer()), expected.layer);
    }
}

TEST_F(StationSceneObjects, things_the_game_reveals_later_start_hidden) {
    for (const char* name : kHiddenAtFirst) {
        SCOPED_TRACE(name);
        // activeSelf reads the object's own switch, so being under a hidden parent is not enough
        // to pass.
        EXPECT_FALSE(Get(name).activeSelf());
    }
    // This image is checked by its scale instead: it starts shrunk to nothing, whether or not it
    // is switched on.
    EXPECT_EQ(Get("TaskCompleteImg").transform().localScale(), Vec3(0));
}

TEST_F(StationSceneObjects, litter_and_interactables_have_colliders_the_look_ray_can_hit) {
    for (const char* name : {"PetrolPipe", "PoleHandle", "Computer", "TrashBoxContanair",
                             "WaterTank", "CoinDoor0", "TapCollider", "Litter0", "Litter4"}) {
        SCOPED_TRACE(name);
        // A ray can only hit a collider. The component is found on a hidden object too, so
        // TapCollider can be checked although it starts switched off.
        EXPECT_NE(Get(name).GetComponent<Collider>(), nullptr);
    }
}

TEST_F(StationSceneObjects, managers_are_wired_to_the_scene_objects) {
    GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
    // Asserted before use, as the checks below dereference it. The comparisons that follow are of
    // addresses, so a field bound to a different object of the same kind fails.
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->FirstTask.get(), &Get("FirstTask"));
    EXPECT_EQ(game->BasketButton.get(), &Get("BasketButton"));
    EXPECT_EQ(game->BarCodeScannerBtn.get(), &Get("BarCodeScannerBtn"));
    EXPECT_EQ(game->TaskText.get(), Get("TaskText").GetComponent<Text>());
    EXPECT_EQ(game->WarningText.get(), Get("WarningText").GetComponent<Text>());
    EXPECT_EQ(game->StartingAnimation.get(), &Get("StartingAnimation"));
    EXPECT_EQ(game->PoleHandle.get(), &Get("PoleHandle"));
    EXPECT_EQ(game->Player.get(), &Get("Player"));
    EXPECT_EQ(game->TaskCompleteImg.get(), &Get("TaskCompleteImg"));
    EXPECT_EQ(game->Computer.get(), &Get("Computer"));

    // The buttons are told apart by index, so their order matters as much as their presence: index
    // 2 must be StockBtn, with StockBtnHighlight as its first child.
    const std::vector<std::string> order = {"BasketBtn", "BacodeBtn", "StockBtn", "GasBtn"};
    ASSERT_EQ(game->ComputerPannelButtons.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        GameObject* button = game->ComputerPannelButtons[i].get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->name(), order[i]);
        ASSERT_GT(button->transform().childCount(), 0);
        EXPECT_EQ(button->transform().GetChild(0)->gameObject().name(), order[i] + "Highlight");
    }

    ComputerManager_Gas* computer = ComputerManager_Gas::insatnce.get();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->ComputerPannel.get(), &Get("ComputerPannel"));
    EXPECT_EQ(computer->petrolPannelButton.get(), Get("GasBtn").GetComponent<Button>());
    EXPECT_EQ(computer->PetrolTank.get(), &Get("PetrolTank"));
    EXPECT_EQ(computer->DistanceImg.get(), Get("DistanceImg").GetComponent<Image>());
    EXPECT_TRUE(computer->Truck) << "the fuel truck's template";
    ASSERT_NE(computer->OrignalMaterial, nullptr);
    // The inside wall must wear the very material the manager keeps, not an equal copy, so the
    // pointers are compared.
    EXPECT_EQ(Get("ShopWallWestInside").GetComponent<MeshRenderer>()->sharedMaterial,
              computer->OrignalMaterial);

    UIHANDLER_Gas* hud = UIHANDLER_Gas::instance.get();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->OnScreenControls.get(), &Get("OnScreenControls"));
    EXPECT_EQ(hud->NavigationCanvas.get(), Get("NavigationCanvas").GetComponent<Canvas>());
    EXPECT_EQ(hud->TaskCompleteImg.get(), game->TaskCompleteImg.get());

    MessageSystem* messages = MessageSystem::instance.get();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->c_MessageLog.get(), &Get("c_MessageLog"));
    EXPECT_EQ(messages->t_MessageLog.get(), Get("t_MessageLog").GetComponent<Text>());
    EXPECT_EQ(messages->canvas.get(), Get("c_MessageLog").GetComponent<CanvasGroup>());

    ASSERT_NE(BarCodeScannerManager_Gas::instance.get(), nullptr);
    EXPECT_EQ(BarCodeScannerManager_Gas::instance->ShopBarCode.get(), &Get("ShopBarCode"));
}

TEST_F(StationSceneObjects, the_car_route_passes_the_pump_bay_then_the_wash_bay_then_ends) {
    Transform& route = Get("CarRoute").transform();
    ASSERT_GE(route.childCount(), 3);
    EXPECT_EQ(route.GetChild(0)->position(), Get("Pos").transform().position());
    // Gives the index of the first waypoint inside a zone's collider box, or -1 if none is. Each
    // waypoint is tested one unit above its own position, so a zone whose box begins a little
    // above the route still counts.
    auto firstInside = [&](const char* zone) {
        Bounds box = Get(zone).GetComponent<Collider>()->bounds();
        for (int i = 0; i < route.childCount(); ++i) {
            if (box.Contains(route.GetChild(i)->position() + Vec3(0, 1, 0)))
                return i;
        }
        return -1;
    };
    const int pump = firstInside("PumpBay");
    const int wash = firstInside("WashBay");
    const int end = firstInside("EndPos");
    // A result of at least 1 rules out both -1, no waypoint in the bay, and 0, a route that starts
    // inside it. Requiring wash to be greater than pump then rules out -1 for the wash bay as
    // well.
    EXPECT_GE(pump, 1);
    EXPECT_GT(wash, pump);
    // The first waypoint inside EndPos must be the last of the route, so no earlier waypoint may
    // lie in the end zone. With six waypoints, only index 5 passes.
    EXPECT_EQ(end, route.childCount() - 1);
    // The truck stops at the tank without passing through the pump bay first.
    Transform& truck = Get("TruckRoute").transform();
    Bounds bay = Get("PumpBay").GetComponent<Collider>()->bounds();
    Bounds stop = Get("TruckStop").GetComponent<Collider>()->bounds();
    for (int i = 0; i < truck.childCount(); ++i) {
        Vec3 point = truck.GetChild(i)->position() + Vec3(0, 1, 0);
        // The stop is tested before the bay, so the waypoint at the tank and those after it are
        // free to overlap the pump bay; only the approach is checked.
        if (stop.Contains(point))
            break;
        EXPECT_FALSE(bay.Contains(point)) << "truck waypoint " << i;
    }
}

TEST_F(StationSceneObjects, the_store_shelf_place_is_where_the_store_lays_out_its_furniture) {
    Transform& place = Get("StoreShelfPlace").transform();
    EXPECT_NEAR(glm::distance(place.position(), Vec3(-1.02f, -11.4f, 33)), 0, 1e-4f);
    EXPECT_NEAR(place.eulerAngles().y, 90, 1e-3f);
    runFrames(2);  // the store saver stands a new game's first shelf there
    const std::vector<ProductContainer*> furniture = FindObjectsOfType<ProductContainer>();
    // The size is asserted before indexing, and a count of one means that furniture[0] can only be
    // the starting shelf.
    ASSERT_EQ(furniture.size(), 1u);
    EXPECT_NEAR(glm::distance(furniture[0]->transform().position(), place.position()), 0, 1e-3f);
}

// A world canvas is read from its -z side: each sign's words stand just in
// front of its face, turned to someone looking at that face.
TEST_F(StationSceneObjects, the_shop_and_store_signs_carry_their_names_facing_the_forecourt) {
    // The canvas is not listed, because it is found as the parent of the lettering.
    struct Sign {
        const char* board;
        const char* lettering;
        const char* words;
    };
    for (const Sign& sign : {Sign{"ShopSign", "ShopSignName", "Roadstop"},
                             Sign{"StoreSign", "StoreSignName", "STORE"}}) {
        SCOPED_TRACE(sign.board);
        EXPECT_EQ(Get(sign.lettering).GetComponent<Text>()->text(), sign.words);
        const Transform& board = Get(sign.board).transform();
        const Transform& canvas = *Get(sign.lettering).transform().parent();
        // The canvas's forward direction points away from the reader, so negating it gives the
        // side on which the reader stands.
        const Vec3 readFrom = -canvas.forward();
        // Projects the offset between canvas and board onto the reading direction. The result is
        // how far the canvas stands out from the board's centre, ignoring any sideways or vertical
        // shift.
        const float outOfBoard = glm::dot(canvas.position() - board.position(), readFrom);
        // The board's thickness runs along its x scale, so half of it is the distance from centre
        // to face. A board 0.2 thick needs its canvas more than 0.1 out, or the words would sink
        // into it.
        EXPECT_GT(outOfBoard, 0.5f * board.lossyScale().x);
        // Both fronts look east, onto the forecourt and the plaza.
        EXPECT_GT(readFrom.x, 0.99f);
    }
}

TEST_F(StationSceneObjects, the_lever_swings_about_its_foot) {
    Transform& lever = Get("PoleHandle").transform();
    // Compares orientations instead of Euler angles, which can read back as different numbers for
    // the same turn.
    EXPECT_LT(
        AngleBetween(lever.rotation(), QuatFromEuler({GamePlayHandler_Gas::kLeverOffAngle, 0, 0})),
        0.01f);
    EXPECT_EQ(lever.GetChild(0)->gameObject().name(), "PoleHandleHighlight");
    const Vec3 foot = lever.position();
    const Vec3 offKnob = Get("LeverKnob").transform().position();
    // Only the lever is turned, and the knob has to be carried along with it. The lever's own
    // position is the pivot, so it stays equal to foot while the knob must travel more than 0.3
    // and end higher.
    lever.setEulerAngles({GamePlayHandler_Gas::kLeverOnAngle, 0, 0});
    const Vec3 onKnob = Get("LeverKnob").transform().position();
    EXPECT_EQ(lever.position(), foot);
    EXPECT_GT(glm::distance(offKnob, onKnob), 0.3f);
    EXPECT_GT(onKnob.y, offKnob.y);
}

}  // namespace
}  // namespace rs::testing
