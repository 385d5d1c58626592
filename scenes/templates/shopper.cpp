/*
 * Assembles a shopper from a root that moves and a set of complete bodies below it, one per table
 * row. The root holds the agent, the CharacterSelecter and the Customer behaviour; each body has
 * its own capsule, animator and pose. The selecter is added first because BuildBody registers each
 * body with it, and it is then given to Customer as its animator. The bodies' animators share one
 * graph, whose state names PersonPose reads to move the limbs.
 */
#include "scenes/templates/shopper.h"

#include <string>

#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "scenes/templates/person_body.h"
#include "scenes/templates/template_kit.h"
#include "store/CharacterSelecter.h"
#include "store/Customer.h"

namespace rs {
namespace {

constexpr float kBodyHeight = 1.75f;
constexpr float kBodyRadius = 0.3f;
// Arrived within this of a point, beyond half the agent's height: about a metre.
constexpr float kArrivalTolerance = 0.1f;

struct ShopperBody {
    PersonLook look;
    // A uniform scale: how much taller or shorter than the builder's person.
    float height;
};

// The row number also ends up as the body's position in the selecter's lists.
const ShopperBody kBodies[kShopperBodyCount] = {
    {{false, Color::FromBytes(210, 120, 40), Color::FromBytes(40, 50, 80),
      Color::FromBytes(230, 190, 155), Color::FromBytes(70, 45, 30)},
     1.04f},
    {{true, Color::FromBytes(120, 70, 160), Color::FromBytes(45, 45, 55),
      Color::FromBytes(245, 205, 175), Color::FromBytes(200, 160, 80)},
     0.95f},
    {{false, Color::FromBytes(60, 140, 140), Color::FromBytes(110, 90, 60),
      Color::FromBytes(140, 95, 65), Color::FromBytes(20, 18, 18)},
     1.0f},
    {{true, Color::FromBytes(230, 200, 60), Color::FromBytes(60, 80, 130),
      Color::FromBytes(200, 150, 110), Color::FromBytes(40, 25, 20)},
     0.92f},
    {{false, Color::FromBytes(180, 50, 50), Color::FromBytes(70, 70, 70),
      Color::FromBytes(235, 200, 170), Color::FromBytes(140, 140, 140)},
     1.08f},
};

GameObject& BuildBody(int index, Transform& root, CharacterSelecter& look) {
    const ShopperBody& body = kBodies[index];
    GameObject& model = GameObject::Create("Body" + std::to_string(index), &root);
    model.transform().setLocalScale(Vec3(body.height));
    model.setTag("actor");
    templates::SetLayer(model, "Ignore Raycast");
    auto& presence = model.AddComponent<CapsuleCollider>();
    presence.isTrigger = true;
    presence.radius = kBodyRadius;
    presence.height = kBodyHeight;
    presence.center = {0, kBodyHeight * 0.5f, 0};

    auto& animator = model.AddComponent<Animator>();
    animator.SetController(ShopperController());
    auto& pose = model.AddComponent<PersonPose>();
    pose.joints = BuildPersonBody(model.transform(), body.look);
    pose.animator = &animator;

    // Both lists grow together, so one index gives a body and that same body's hand. Adding to one
    // alone would pair bodies with the wrong hands.
    look.characters.emplace_back(&model);
    look.hands.push_back(pose.joints.hand);
    return model;
}

GameObject& BuildShopper() {
    GameObject& root = GameObject::Create("Shopper");
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.speed = kShopperSpeed;
    agent.acceleration = 6;
    auto& look = root.AddComponent<CharacterSelecter>();
    for (int i = 0; i < kShopperBodyCount; ++i)
        BuildBody(i, root.transform(), look);
    auto& shopper = root.AddComponent<Customer>();
    shopper.destinationReachedTreshold = kArrivalTolerance;
    shopper.aiType = Customer::AiType::IsCustomer;
    shopper.animator = &look;
    // The same constant is the length of the "Pick up" state, so the behaviour's figure and the
    // animation change together.
    shopper.pickUpAnimtionClip = kShopperPickUpSeconds;
    return root;
}

}  // namespace

std::shared_ptr<const AnimatorController> ShopperController() {
    static const auto graph = [] {
        auto g = std::make_shared<AnimatorController>("Shopper");
        g->AddBool("walkin");
        g->AddTrigger("Pick up");
        g->AddBool("Pass");
        g->AddState("Idle", 1, true);
        g->AddState("Walk", 1, true);
        g->AddState("Pick up", kShopperPickUpSeconds, false);
        g->AddState("Pass", 1, true);
        // Can interrupt any state. PersonPose's reach follows a half sine over the clip: 80
        // degrees at 0.75 of 1.5 seconds, and back to zero at the end.
        g->AddTransitionFromAnyState("Pick up").WhenTrigger("Pick up");
        // The way out is always Idle; if "walkin" or "Pass" is still set, the transitions below
        // lead on from there.
        g->AddTransition("Pick up", "Idle").AtExitTime();
        g->AddTransition("Idle", "Pass").WhenBool("Pass", true);
        g->AddTransition("Walk", "Pass").WhenBool("Pass", true);
        // Pass has no direct way to Walk: a shopper who is to walk off goes through Idle first.
        g->AddTransition("Pass", "Idle").WhenBool("Pass", false);
        g->AddTransition("Idle", "Walk").WhenBool("walkin", true);
        g->AddTransition("Walk", "Idle").WhenBool("walkin", false);
        return g;
    }();
    return graph;
}

// Takes no model number, unlike ShopCustomer, because every shopper carries all the bodies.
Template Shopper() {
    return []() -> GameObject& { return BuildShopper(); };
}

}  // namespace rs
