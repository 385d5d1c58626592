/*
 * Builds a walk-in customer as one GameObject tree and hands it out as a template, a callable that
 * makes a fresh tree on each run. The root carries the collider, agent, animator and behaviours,
 * while the jointed body and the badge canvas hang below it. BuildCustomer wires these together:
 * the pose gets the joints and the animator, the customer behaviour gets the gauge objects. Looks
 * come from a constant table, and the customers share one animator graph.
 */
#include "scenes/templates/shop_customer.h"

#include "forecourt/CanvosPos_Gas.h"
#include "forecourt/CustomerHandler_Gas.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/templates/person_body.h"

namespace rs {
namespace {

// Sizes the trigger capsule and places the canvas. The figure has its own measurements in
// BuildPersonBody, so changing this does not make it taller.
constexpr float kHeight = 1.75f;
constexpr float kRadius = 0.3f;

// Row = model number; within a row the order is female, shirt, trousers, skin, hair. The templates
// keep references into this table.
const PersonLook kModels[kShopCustomerModelCount] = {
    {false, Color::FromBytes(60, 110, 180), Color::FromBytes(50, 50, 60),
     Color::FromBytes(225, 180, 145), Color::FromBytes(60, 40, 25)},
    {true, Color::FromBytes(200, 70, 110), Color::FromBytes(70, 60, 90),
     Color::FromBytes(240, 200, 170), Color::FromBytes(150, 90, 40)},
    {false, Color::FromBytes(90, 150, 80), Color::FromBytes(120, 95, 70),
     Color::FromBytes(150, 105, 75), Color::FromBytes(25, 20, 20)},
};

GameObject& UiChild(const char* name, Transform& parent, Vec2 size, Vec2 at = {0, 0}) {
    GameObject& object = CreateUiObject(name, &parent);
    auto* rect = object.GetComponent<RectTransform>();
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(at);
    return object;
}

// Over the head: the patience badge (first child) and the speech bubble
// (second child, with its text as first child), on a canvas that faces the camera.
void BuildBadges(GameObject& root, CustomerHandler_Gas& customer) {
    GameObject& canvasObject = CreateUiObject("CustomerCanvas", &root.transform());
    canvasObject.transform().setLocalPosition({0, kHeight + 0.35f, 0});
    // Child sizes are in canvas units, shrunk here to metres: 180 by 80 units become 1.08 by 0.48.
    canvasObject.transform().setLocalScale({0.006f, 0.006f, 0.006f});
    canvasObject.GetComponent<RectTransform>()->setSizeDelta({180, 80});
    canvasObject.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    canvasObject.AddComponent<CanvosPos_Gas>();
    Transform& canvas = canvasObject.transform();

    // A bar that empties from the right as the patience runs out.
    GameObject& timer = UiChild("TimerImage", canvas, {110, 22});
    timer.AddComponent<Image>().color = Color::FromBytes(30, 30, 30, 220);
    // 102 by 14 inside 110 by 22 leaves a dark frame 4 units wide around the bar.
    GameObject& fill = UiChild("FillImage", timer.transform(), {102, 14});
    auto& gauge = fill.AddComponent<Image>();
    // The fill amount only shows on an image of type Filled.
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Horizontal;
    gauge.fillOrigin = FillOrigin::Left;
    gauge.color = Color::FromBytes(255, 160, 30);
    gauge.setFillAmount(0);
    timer.SetActive(false);

    // Must be created after the timer, or the two swap the child positions given above.
    GameObject& bubble = UiChild("SpeechBubble", canvas, {180, 60});
    bubble.AddComponent<Image>().color = Color::FromBytes(250, 250, 245, 235);
    GameObject& words = UiChild("BubbleText", bubble.transform(), {170, 56});
    auto& text = words.AddComponent<Text>();
    text.fontSize = 28;
    text.fontStyle = FontStyle::Bold;
    text.alignment = TextAnchor::MiddleCenter;
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    text.color = Color::FromBytes(30, 30, 30);
    bubble.SetActive(false);

    customer.TimerImage = &timer;
    customer.FillImage = &fill;
}

GameObject& BuildCustomer(const PersonLook& model) {
    GameObject& root = GameObject::Create("Customer");
    root.setTag("Customer");
    const int interactable = LayerMask::NameToLayer("Interactable");
    // NameToLayer gives -1 for a name that is not defined; the root then keeps its default layer.
    if (interactable >= 0)
        root.setLayer(interactable);
    // A trigger: the player walks through customers, and the zones feel them.
    auto& body = root.AddComponent<CapsuleCollider>();
    body.isTrigger = true;
    body.radius = kRadius;
    body.height = kHeight;
    // Raised by half the height so that the capsule stands on the root's origin instead of being
    // half under the floor.
    body.center = {0, kHeight * 0.5f, 0};

    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.speed = kShopCustomerSpeed;
    agent.acceleration = 6;
    auto& anim = root.AddComponent<Animator>();
    anim.SetController(ShopCustomerController());

    auto& pose = root.AddComponent<PersonPose>();
    pose.joints = BuildPersonBody(root.transform(), model);
    pose.animator = &anim;
    auto& customer = root.AddComponent<CustomerHandler_Gas>();
    customer.TotalTime = kShopCustomerPatience;
    customer.Female = model.female;
    BuildBadges(root, customer);
    return root;
}

}  // namespace

// Built on the first call and shared from then on. PersonPose looks for a state called "Walk", so
// renaming that state would stop the limbs swinging even if the transitions still worked.
std::shared_ptr<const AnimatorController> ShopCustomerController() {
    static const auto graph = [] {
        auto g = std::make_shared<AnimatorController>("ShopCustomer");
        g->AddBool("Walk");
        g->AddState("Idle", 1, true);
        g->AddState("Walk", 1, true);
        g->AddTransition("Idle", "Walk").WhenBool("Walk", true);
        g->AddTransition("Walk", "Idle").WhenBool("Walk", false);
        return g;
    }();
    return graph;
}

// The index is used as it comes, so it must be in range. The lambda outlives this call, but its
// reference is bound to a row of kModels, which lasts as long as the program.
Template ShopCustomer(int model) {
    const PersonLook& look = kModels[model];
    return [&look]() -> GameObject& { return BuildCustomer(look); };
}

std::vector<Template> ShopCustomerModels() {
    std::vector<Template> models;
    for (int i = 0; i < kShopCustomerModelCount; ++i)
        models.push_back(ShopCustomer(i));
    return models;
}

}  // namespace rs
