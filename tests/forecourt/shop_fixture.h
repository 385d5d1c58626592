#pragma once
// A small shop floor: a walkable square with the five shelf spots P1..P5 in a
// row at z = 10, the queue running north from the counter spot FirstPos at
// the origin (SecondPos at z = 3, ThirdPos at z = 6, each with its zone), the
// exit zone in the south-east corner and the customer entry in the south-west.
// The counter holds four item slots of six models, and five shelf displays
// stand for the stock. The game, HUD and hands stand-ins sit on an inactive
// object: only their fields are used, their own frame logic never runs.

#include <string>
#include <vector>

#include "forecourt/CustomerHandler_Gas.h"
#include "forecourt/CustomerSpawnHandler_Gas.h"
#include "forecourt/ShopItemBuyingManager_Gas.h"
#include "forecourt/ShopPositionManager_Gas.h"
#include "frame/GamePlayHandler_Gas.h"
#include "frame/PlayerRaycastManager_Gas.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/pref_keys.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/station/layers.h"
#include "scenes/templates/shop_customer.h"
#include "support/engine_test.h"

namespace rs::testing {

class ShopFloorTest : public EngineTest {
  protected:
    static constexpr Vec3 kEntry{-10, 0, -6};
    static constexpr float kShelfZ = 10;
    static constexpr float kSpotSpacing = 3;
    static constexpr int kSlots = 4;
    static constexpr int kModelsPerSlot = 6;
    static constexpr int kDisplays = 5;

    ShopFloorTest() {
        station::DefineStationLayers();
        Prefs::SetInt(Keys::Rp, 50);
        Prefs::SetInt(Keys::Coins, 500);
        Prefs::SetInt(Keys::ShopStock, 10);
        // Stays open until the constructor returns, so it spans the wiring as well as the creation
        // of the objects below.
        Engine::BuildScope build;
        GameObject& frame = make("Frame");
        frame.SetActive(false);
        game = &frame.AddComponent<GamePlayHandler_Gas>();
        hud = &frame.AddComponent<UIHANDLER_Gas>();
        hands = &frame.AddComponent<PlayerRaycastManager_Gas>();
        GamePlayHandler_Gas::instance = game;
        UIHANDLER_Gas::instance = hud;
        PlayerRaycastManager_Gas::instance = hands;
        taskText = &make("TaskText").AddComponent<Text>();
        game->TaskText = taskText;
        waitingBadge = &make("CustomerWaitingImg");
        badgeGauge = &make("Gauge", &waitingBadge->transform()).AddComponent<Image>();
        waitingBadge->SetActive(false);
        hud->CustomerWaitingImg = waitingBadge;

        // Both builders must run before the wiring below: they fill counter and displays, which
        // would otherwise be handed over as null and as an empty list.
        BuildFloor();
        BuildCounter();
        spots = &make("ShopPositionManager").AddComponent<ShopPositionManager_Gas>();
        spawner = &make("CustomerSpawner").AddComponent<CustomerSpawnHandler_Gas>();
        shop = &make("ShopItemBuyingManager").AddComponent<ShopItemBuyingManager_Gas>();
        shop->ItemsParent = counter;
        shop->ShopItems = displays;
    }

    void BuildFloor() {
        GameObject& floor = make("Floor");
        // The centre sits 2 m north of the origin, so 30 m a side gives z from -13 to 17, enough
        // for the shelves at 10 and the exit zone, which reaches down to -11.5.
        floor.transform().setPosition({0, 0, 2});
        floor.AddComponent<NavWalkable>().size = {30, 0, 30};
        for (int i = 0; i < 5; ++i) {
            // Gives x = -4, -2, 0, 2 and 4 for P1 to P5; shelfSpots keeps that order, so index 0
            // is P1.
            shelfSpots.push_back(&Marker("P" + std::to_string(i + 1), {-4.0f + 2 * i, 0, kShelfZ}));
        }
        // Each row holds the marker's tag and the zone's tag; the second also names the zone's
        // object, so "First" gives an object FirstZone tagged First.
        const char* queue[][2] = {
            {"FirstPos", "First"}, {"SecondPos", "Second"}, {"ThirdPos", "Third"}};
        for (int i = 0; i < 3; ++i) {
            const Vec3 at{0, 0, kSpotSpacing * i};
            queueSpots.push_back(&Marker(queue[i][0], at, 180));
            // Boxes 2.6 m deep on spots 3 m apart leave 0.4 m between neighbours: the first ends
            // at z = 1.3 and the second starts at 1.7. Boxes over 3 m deep would overlap.
            zones.push_back(
                &Zone(std::string(queue[i][1]) + "Zone", queue[i][1], at, {2.6f, 2, 2.6f}));
        }
        Marker("ShopPos", {6, 0, 5});
        exit = &Zone("ShopExit", "EndPoss", {12, 0, -10}, {3, 2, 3});
        // Baked last, once the walkable floor is in place.
        NavMesh::Bake();
    }

    void BuildCounter() {
        counter = &make("ItemsParent");
        for (int slot = 0; slot < kSlots; ++slot) {
            GameObject& place = make("ItemSlot" + std::to_string(slot), &counter->transform());
            for (int kind = 0; kind < kModelsPerSlot; ++kind) {
                // Slots are children of the counter and models are grandchildren, the two levels
                // ShownItemCount walks. All start hidden, so the count begins at 0.
                GameObject& item =
                    make("ShopItem" + std::to_string(slot) + "_" + std::to_string(kind),
                         &place.transform());
                item.setTag("ShopItem");
                item.SetActive(false);
            }
        }
        for (int i = 0; i < kDisplays; ++i) {
            GameObject& display = make("ShopItems" + std::to_string(i));
            display.SetActive(false);
            displays.emplace_back(&display);
        }
    }

    GameObject& Marker(const std::string& tag, Vec3 at, float yaw = 0) {
        GameObject& marker = make(tag);
        marker.setTag(tag);
        marker.transform().setPosition(at);
        marker.transform().setEulerAngles({0, yaw, 0});
        return marker;
    }

    GameObject& Zone(const std::string& name, const std::string& tag, Vec3 at, Vec3 size) {
        GameObject& zone = make(name);
        zone.setTag(tag);
        // Lifts the box by half its height so that it stands on `at`: a height of 2 puts the
        // centre at y = 1 and the bottom at y = 0.
        zone.transform().setPosition(at + Vec3(0, size.y * 0.5f, 0));
        auto& box = zone.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = size;
        return zone;
    }

    // A walk-in customer of the first model, made at `at` as the spawner makes them.
    CustomerHandler_Gas& Customer(Vec3 at = kEntry, int model = 0) {
        GameObject& made = Instantiate(ShopCustomer(model), at, Quat(1, 0, 0, 0));
        made.setName("Customer" + std::to_string(++made_));
        // The spawner does not make this customer itself, so its count has to be raised here.
        spawner->ActiveCustomers += 1;
        return *made.GetComponent<CustomerHandler_Gas>();
    }

    // An agent that is enabled and not stopped but has zero velocity counts as standing. The null
    // check comes first, so a customer without an agent gives false.
    static bool Walking(const CustomerHandler_Gas& customer) {
        const auto* agent = customer.GetComponent<NavMeshAgent>();
        return agent && agent->enabled() && !agent->isStopped && glm::length(agent->velocity()) > 0;
    }

    static float Distance(const CustomerHandler_Gas& customer, const GameObject& spot) {
        return glm::distance(customer.transform().position(), spot.transform().position());
    }

    // The customer stands in the zone (its capsule overlaps the zone's box).
    static bool Inside(const CustomerHandler_Gas& customer, const GameObject& zone) {
        // Both objects must have a collider, since neither lookup is checked for null.
        return customer.GetComponent<Collider>()->bounds().Intersects(
            zone.GetComponent<Collider>()->bounds());
    }

    int ShownItemCount() const {
        // activeSelf ignores the parents' state, so an item switched on under a hidden slot still
        // counts.
        int shown = 0;
        for (Transform* slot : counter->transform().children())
            for (Transform* item : slot->children())
                shown += item->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }

    GamePlayHandler_Gas* game = nullptr;
    UIHANDLER_Gas* hud = nullptr;
    PlayerRaycastManager_Gas* hands = nullptr;
    Text* taskText = nullptr;
    GameObject* waitingBadge = nullptr;
    Image* badgeGauge = nullptr;
    ShopPositionManager_Gas* spots = nullptr;
    CustomerSpawnHandler_Gas* spawner = nullptr;
    ShopItemBuyingManager_Gas* shop = nullptr;
    GameObject* counter = nullptr;
    GameObject* exit = nullptr;
    std::vector<Ref<GameObject>> displays;
    std::vector<GameObject*> shelfSpots;
    std::vector<GameObject*> queueSpots;
    std::vector<GameObject*> zones;
    int made_ = 0;
};

}  // namespace rs::testing
