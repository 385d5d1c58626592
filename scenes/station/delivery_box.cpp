#include "scenes/station/delivery_box.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/graphics/outline.h"
#include "platform/physics/physics.h"
#include "platform/tween.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/layers.h"
#include "store/Box.h"

namespace rs::station {
namespace {

constexpr const char* kName = "DeliveryBox";
constexpr Vec3 kBoxSize{0.5f, 0.3f, 0.42f};
constexpr float kWall = 0.012f;
constexpr float kBoxMass = 2;
constexpr Color kCardboard = Color::FromBytes(190, 146, 92);
constexpr Color kInside = Color::FromBytes(160, 118, 70);
constexpr Color kTape = Color::FromBytes(150, 110, 66);
// The goods sit in the box as they stand on a shelf slot, shrunk so the
// widest slot (0.8 m) fits between the walls and the tallest under the rim.
constexpr float kGoodsScale = 0.55f;
// The goods stand on a false floor this high, so from the hand the player
// sees them over the near wall.
constexpr float kGoodsFloor = 0.12f;
// The lid swings back over its hinge on the far top edge and hangs down
// behind the box, out of the way of the view.
constexpr Vec3 kLidOpen{200, 0, 0};
constexpr Vec3 kLidShut{0, 0, 0};
constexpr float kLidSeconds = 0.35f;

// Closed until the box is held, open while it is: the lid's swing is the
// clips' events, so a box that is picked up and thrown at once still ends shut.
std::shared_ptr<const AnimatorController> LidController() {
    static const auto graph = [] {
        auto g = std::make_shared<AnimatorController>("DeliveryBox");
        g->AddBool("IsOpened");
        g->AddState("Closed", kLidSeconds, false).Event(0, "LidShut");
        g->AddState("Opened", kLidSeconds, false).Event(0, "LidOpen");
        g->AddTransition("Closed", "Opened").WhenBool("IsOpened", true);
        g->AddTransition("Opened", "Closed").WhenBool("IsOpened", false);
        return g;
    }();
    return graph;
}

// Bottom and four walls, open at the top so the goods inside show when the lid is up.
void AddShell(Transform& box) {
    const Vec3 h = kBoxSize * 0.5f;
    Box("DeliveryBoxBottom", &box, {0, -h.y + kWall / 2, 0}, {kBoxSize.x, kWall, kBoxSize.z},
        kCardboard);
    Box("DeliveryBoxFloor", &box, {0, -h.y + kGoodsFloor - kWall / 2, 0},
        {kBoxSize.x - 2 * kWall, kWall, kBoxSize.z - 2 * kWall}, kInside);
    Box("DeliveryBoxFront", &box, {0, 0, h.z - kWall / 2}, {kBoxSize.x, kBoxSize.y, kWall},
        kCardboard);
    Box("DeliveryBoxBack", &box, {0, 0, -h.z + kWall / 2}, {kBoxSize.x, kBoxSize.y, kWall},
        kCardboard);
    Box("DeliveryBoxLeft", &box, {-h.x + kWall / 2, 0, 0}, {kWall, kBoxSize.y, kBoxSize.z},
        kCardboard);
    Box("DeliveryBoxRight", &box, {h.x - kWall / 2, 0, 0}, {kWall, kBoxSize.y, kBoxSize.z},
        kCardboard);
}

// The lid hangs from a hinge on the far top edge; the tape runs over it.
Transform& AddLid(Transform& box) {
    const Vec3 h = kBoxSize * 0.5f;
    Transform& lid = Group("DeliveryBoxLid", &box, {0, h.y, h.z}).transform();
    Box("DeliveryBoxLidPanel", &lid, {0, kWall / 2, -h.z}, {kBoxSize.x, kWall, kBoxSize.z},
        kCardboard);
    Box("DeliveryBoxTape", &lid, {0, kWall + 0.004f, -h.z}, {0.12f, 0.008f, kBoxSize.z + 0.01f},
        kTape);
    return lid;
}

void AnimateLid(Animator& animator, Transform& lid) {
    Ref<Transform> hinge = &lid;
    animator.SetController(LidController());
    for (const auto& [event, angles] : {std::pair{"LidOpen", kLidOpen}, {"LidShut", kLidShut}}) {
        animator.AddEventHandler(event, [hinge, angles = angles] {
            if (Transform* turning = hinge.get())
                Tweens::RotateLocal(*turning, angles, kLidSeconds);
        });
    }
}

// Copies are numbered as they are made, after the highest number among the
// boxes in the store (hidden ones too): "DeliveryBox1", "DeliveryBox2"…
std::string NextBoxName() {
    const std::string prefix = kName;
    int highest = 0;
    for (const rs::Box* box : FindObjectsOfType<rs::Box>(true)) {
        const std::string& name = box->gameObject().name();
        if (name.starts_with(prefix))
            highest = std::max(highest, std::atoi(name.c_str() + prefix.size()));
    }
    return prefix + std::to_string(highest + 1);
}

}  // namespace

Template DeliveryBoxTemplate() {
    return []() -> GameObject& {
        GameObject& object = Group(NextBoxName(), nullptr);
        Transform& box = object.transform();
        AddShell(box);
        Transform& lid = AddLid(box);
        GameObject& goods = Group("container", &box, {0, -kBoxSize.y / 2 + kGoodsFloor, 0});
        goods.transform().setLocalScale(Vec3(kGoodsScale));

        auto& shell = object.AddComponent<BoxCollider>();
        shell.size = kBoxSize;
        object.AddComponent<Rigidbody>().mass = kBoxMass;
        object.AddComponent<Outline>().width = 0;
        auto& animator = object.AddComponent<Animator>();
        AnimateLid(animator, lid);
        auto& behaviour = object.AddComponent<rs::Box>();
        behaviour.animator = &animator;
        behaviour.container = &goods.transform();
        SetLayerInTree(object, kInteractableLayer);
        return object;
    };
}

}  // namespace rs::station
