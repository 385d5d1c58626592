#include "scenes/templates/vending_customer.h"

#include "forecourt/VendingCustomer_Gas.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "scenes/templates/shop_customer.h"

namespace rs {
namespace {

struct Look {
    Color coat;
    Color skin;
    Color cap;
};

const Look kLooks[kVendingCustomerModelCount] = {
    {Color::FromBytes(220, 120, 40), Color::FromBytes(230, 190, 155),
     Color::FromBytes(40, 60, 120)},
    {Color::FromBytes(110, 70, 150), Color::FromBytes(160, 115, 85),
     Color::FromBytes(230, 230, 225)},
    {Color::FromBytes(60, 140, 140), Color::FromBytes(245, 210, 180),
     Color::FromBytes(180, 40, 40)},
};

void Part(PrimitiveType type, const char* name, Transform& parent, Color color, Vec3 at,
          Vec3 scale) {
    GameObject& part = CreatePrimitive(type, name, &parent, color);
    part.transform().setLocalPosition(at);
    part.transform().setLocalScale(scale);
}

GameObject& BuildCustomer(const Look& look) {
    GameObject& root = GameObject::Create("VendingCustomer");
    Transform& at = root.transform();
    // A capsule body standing on the ground, the head on top and a cap's peak
    // forward (+z), so one can tell which way the customer faces.
    Part(PrimitiveType::Capsule, "Body", at, look.coat, {0, 0.7f, 0}, {0.5f, 0.7f, 0.36f});
    Part(PrimitiveType::Sphere, "Head", at, look.skin, {0, 1.56f, 0}, {0.26f, 0.28f, 0.26f});
    Part(PrimitiveType::Sphere, "Cap", at, look.cap, {0, 1.66f, -0.01f}, {0.27f, 0.13f, 0.27f});
    Part(PrimitiveType::Box, "CapPeak", at, look.cap, {0, 1.64f, 0.15f}, {0.2f, 0.03f, 0.12f});

    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.speed = kVendingCustomerSpeed;
    agent.acceleration = 6;
    // A person's walk: Idle and Walk on the bool "Walk", as the shop's customers have.
    root.AddComponent<Animator>().SetController(ShopCustomerController());
    root.AddComponent<VendingCustomer_Gas>();
    return root;
}

}  // namespace

Template VendingCustomer(int model) {
    const Look& look = kLooks[model];
    return [&look]() -> GameObject& { return BuildCustomer(look); };
}

std::vector<Template> VendingCustomerModels() {
    std::vector<Template> models;
    for (int i = 0; i < kVendingCustomerModelCount; ++i)
        models.push_back(VendingCustomer(i));
    return models;
}

}  // namespace rs
