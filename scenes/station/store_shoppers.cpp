// The doors' leaves close at local (−0.3, 1.45, ∓1.5) and slide out to
// (−0.3, 1.45, ∓4.4) behind the front walls; the store's area builds them
// open, so they are closed here once the doors have their behaviour.

#include "scenes/station/store_shoppers.h"

#include <string>

#include "platform/graphics/outline.h"
#include "scenes/station/builder_kit.h"
#include "scenes/templates/shopper.h"
#include "store/CustomerHandler.h"
#include "store/DoorScript.h"
#include "store/ShopActive.h"

namespace rs::station {
namespace {

// One shopper per queue place: the store's area lays out four.
constexpr int kQueuePlaces = 4;
// Markers numbers from 0, so this count asks for WalkWayPoint0 to WalkWayPoint3; raise it only
// along with the markers themselves.
constexpr int kWalkWayPoints = 4;
// Local to the door. Only z differs between closed and open, so each leaf slides 2.9 sideways, the
// two in opposite directions.
constexpr Vec3 kLeaf1Closed{-0.3f, 1.45f, -1.5f}, kLeaf1Open{-0.3f, 1.45f, -4.4f};
constexpr Vec3 kLeaf2Closed{-0.3f, 1.45f, 1.5f}, kLeaf2Open{-0.3f, 1.45f, 4.4f};

// Looks under the parent first, so that a plain name such as "Open" finds this object's own child;
// only when there is none does it fall back to the lookup by name alone.
Transform& ChildOf(GameObject& parent, const char* name) {
    if (Transform* child = parent.transform().Find(name))
        return *child;
    return Named(name).transform();
}

// Gathers numbered markers in index order: "WightingLine" with a count of 4 gives WightingLine0 to
// WightingLine3.
std::vector<Ref<Transform>> Markers(const std::string& prefix, int count) {
    std::vector<Ref<Transform>> markers;
    for (int i = 0; i < count; ++i)
        markers.emplace_back(&Named(prefix + std::to_string(i)).transform());
    return markers;
}

void BuildArrivals(GameObject& sign) {
    GameObject& object = Group("CustomerHandler", &Named("StoreManagers").transform());
    auto& handler = object.AddComponent<CustomerHandler>();
    handler.customerTemplate = Shopper();
    handler.wightingLine = Markers("WightingLine", kQueuePlaces);
    // Taken from the line just filled, so the shopper count follows kQueuePlaces.
    handler.totalCustomers = static_cast<int>(handler.wightingLine.size());
    handler.walkWayPoints = Markers("WalkWayPoint", kWalkWayPoints);
    // Shoppers spawn at the same markers they walk by, so this has to come after walkWayPoints is
    // filled.
    handler.spawnPoints = handler.walkWayPoints;
    handler.containner = &Named("Containner").transform();
    handler.enterPoint = &Named("EnterPoint").transform();
    handler.exitPoint = &Named("ExitPoint").transform();
    handler.open = &ChildOf(sign, "Open").gameObject();
    handler.close = &ChildOf(sign, "Close").gameObject();
}

void BuildSign(GameObject& sign) {
    sign.AddComponent<ShopActive>();
    auto& outline = sign.AddComponent<Outline>();
    // Zero width keeps the outline from showing until something widens it.
    outline.width = 0;
}

void BuildDoors() {
    GameObject& door = Named("StoreDoor");
    auto& doors = door.AddComponent<DoorScript>();
    Transform& leaf1 = ChildOf(door, "Door1");
    Transform& leaf2 = ChildOf(door, "Door2");
    doors.Door1 = &leaf1;
    doors.Door2 = &leaf2;
    // Start is the closed end and target the open one, in the leaf's local space.
    doors.start1 = kLeaf1Closed;
    doors.target1 = kLeaf1Open;
    doors.start2 = kLeaf2Closed;
    doors.target2 = kLeaf2Open;
    leaf1.setLocalPosition(kLeaf1Closed);
    leaf2.setLocalPosition(kLeaf2Closed);
}

}  // namespace

void BuildStoreShoppers() {
    GameObject& sign = Named("OpenSign");
    BuildArrivals(sign);
    BuildSign(sign);
    BuildDoors();
}

}  // namespace rs::station
