/*
 * Gives a function that builds a new delivery box at the scene root on each call, with the looks
 * in child parts and the collider, body and contents on the root object.
 */
#include "scenes/station/delivery_box.h"

#include "platform/physics/physics.h"
#include "scenes/station/builder_kit.h"
#include "store/Box.h"

namespace rs::station {
namespace {

constexpr Vec3 kBoxSize{0.6f, 0.4f, 0.5f};
constexpr float kBoxMass = 2;
constexpr Color kCardboard = Color::FromBytes(190, 146, 92);
constexpr Color kTape = Color::FromBytes(150, 110, 66);

}  // namespace

Template DeliveryBoxTemplate() {
    return []() -> GameObject& {
        GameObject& box = Group("DeliveryBox", nullptr);
        Box("DeliveryBoxBody", &box.transform(), {0, 0, 0}, kBoxSize, kCardboard);
        // A strip of tape over the lid shows which way is up.
        Box("DeliveryBoxTape", &box.transform(), {0, kBoxSize.y / 2 + 0.005f, 0},
            {0.12f, 0.01f, kBoxSize.z + 0.01f}, kTape);
        // Ends at the cardboard's top, 0.2 above the centre, and leaves out the tape.
        auto& shell = box.AddComponent<BoxCollider>();
        shell.size = kBoxSize;
        box.AddComponent<Rigidbody>().mass = kBoxMass;
        box.AddComponent<rs::Box>();
        return box;
    };
}

}  // namespace rs::station
