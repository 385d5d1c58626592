/*
 * Turns an authored furniture entry into objects: a cabinet of box panels, a grid of shelf slots
 * and a price tag for each slot. The panels, slots and tags take their places from FurnitureSize,
 * LevelFloor and ColumnCentre, so a change to a thickness constant moves them together. Both
 * templates return a callable that builds a fresh piece per call. The full piece is built root
 * first, then cabinet, then slots, because the slots store pointers to the container on the root.
 * Local coordinates put the floor at y 0, the middle of the width at x 0 and the front at +z.
 */
#include "store/furniture_template.h"

#include <algorithm>
#include <string>

#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/outline.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "store/PickAble.h"
#include "store/ProductContainer.h"
#include "store/ProductDisplay.h"

namespace rs {
namespace {

constexpr float kWall = 0.04f;   // sides, back, top and dividers
constexpr float kBoard = 0.03f;  // the board under each upper level
constexpr float kBase = 0.1f;    // the plinth under the bottom level
// Measured from the cabinet's front face, not from its centre.
constexpr float kCustomerDistance = 0.8f;
constexpr Color kPriceCardColour = Color::White();
constexpr Color kPriceTextColour = Color(0.1f, 0.1f, 0.1f);
// The price tag: its card in metres, its text in canvas units.
constexpr Vec3 kPriceCardSize{0.14f, 0.05f, 0.008f};
// 140 by 50 units at a scale of 0.001 gives 0.14 by 0.05 m, the face of the card; change the card
// size, canvas size and scale together or the text area no longer matches the card.
constexpr Vec2 kPriceCanvasSize{140, 50};
constexpr float kPriceCanvasScale = 0.001f;

// Height of the surface goods stand on, counted from level 0. With slots 0.4 m high, level 0 is at
// 0.1 and level 1 at 0.1 + 0.43 = 0.53.
float LevelFloor(const ShelfGrid& slots, int level) {
    return kBase + level * (slots.slotSize.y + kBoard);
}

// Starts at the left outer face, passes the side wall, then steps one slot plus one divider per
// column. Two columns 0.5 m wide make a width of 1.12, with centres at -0.27 and 0.27. `width`
// must be the x of FurnitureSize for the same grid.
float ColumnCentre(const ShelfGrid& slots, int column, float width) {
    return -0.5f * width + kWall + column * (slots.slotSize.x + kWall) + 0.5f * slots.slotSize.x;
}

// `at` is the centre of the box, not its base, and `size` is applied as local scale. Anything
// parented to the returned part would inherit that stretch, so other objects hang from unscaled
// parents.
GameObject& Panel(const char* name, Transform& parent, Color colour, Vec3 at, Vec3 size) {
    GameObject& part = CreatePrimitive(PrimitiveType::Box, name, &parent, colour);
    part.transform().setLocalPosition(at);
    part.transform().setLocalScale(size);
    return part;
}

void AddCabinet(const FurnitureEntry& furniture, Transform& root) {
    const ShelfGrid& slots = furniture.slots;
    const Vec3 size = FurnitureSize(slots);
    const Color colour = furniture.colour;
    const float w = size.x, h = size.y, d = size.z;
    Panel("Base", root, colour, {0, 0.5f * kBase, 0}, {w, kBase, d});
    Panel("Top", root, colour, {0, h - 0.5f * kWall, 0}, {w, kWall, d});
    Panel("Back", root, colour, {0, 0.5f * h, -0.5f * d + 0.5f * kWall}, {w, h, kWall});
    Panel("SideLeft", root, colour, {-0.5f * w + 0.5f * kWall, 0.5f * h, 0}, {kWall, h, d});
    Panel("SideRight", root, colour, {0.5f * w - 0.5f * kWall, 0.5f * h, 0}, {kWall, h, d});
    // Starts at 1 because the plinth already carries level 0. The board hangs below the level's
    // floor: for a floor at 0.53 it fills 0.50 to 0.53.
    for (int level = 1; level < slots.levels; ++level) {
        Panel("Board", root, colour, {0, LevelFloor(slots, level) - 0.5f * kBoard, 0},
              {w, kBoard, d});
    }
    // Clear height between the plinth's top and the underside of the top panel, shared by the
    // dividers and the glass.
    const float inner = h - kBase - kWall;
    for (int column = 1; column < slots.columns; ++column) {
        // Half a slot and half a wall left of a column's centre is the middle of the wall before
        // it: in the 1.12 m example, 0.27 - 0.27 = 0. Column 0 is skipped, since the left side
        // panel stands there.
        const float x = ColumnCentre(slots, column, w) - 0.5f * (slots.slotSize.x + kWall);
        Panel("Divider", root, colour, {x, kBase + 0.5f * inner, 0}, {kWall, inner, d});
    }
    if (furniture.glass) {
        // The pane spans 0.01 to 0.02 m beyond the cabinet's front. The price cards stand out
        // 0.008 and their text lies at 0.009, so both fit behind the glass; a thicker card would
        // run into it.
        GameObject& glass = Panel("Glass", root, *furniture.glass,
                                  {0, kBase + 0.5f * inner, 0.5f * d + 0.015f}, {w, inner, 0.01f});
        // Alpha of 1 or more is drawn as an opaque pane.
        glass.GetComponent<MeshRenderer>()->material.transparent = furniture.glass->a < 1;
        glass.GetComponent<MeshRenderer>()->castShadows = false;
    }
}

// The tag on the front edge under a slot, readable from the front.
void AddPriceCard(ProductDisplay& slot, const ShelfGrid& slots) {
    GameObject& card = GameObject::Create("priceCard", &slot.transform());
    // The slot's origin is on its floor, so the card reaches from 0.04 m below that floor to 0.01
    // m above it, and its back touches the slot's front plane.
    card.transform().setLocalPosition(
        {0, -0.5f * kPriceCardSize.y + 0.01f, 0.5f * slots.slotSize.z + 0.5f * kPriceCardSize.z});
    Panel("Card", card.transform(), kPriceCardColour, {0, 0, 0}, kPriceCardSize);

    // A sibling of the "Card" panel rather than its child, so the panel's scale does not distort
    // the text. It sits 1 mm in front of the card's face to keep the two surfaces from coinciding.
    GameObject& canvasObject = CreateUiObject("PriceCanvas", &card.transform());
    canvasObject.transform().setLocalPosition({0, 0, 0.5f * kPriceCardSize.z + 0.001f});
    // A world canvas reads from -z; the tag faces the shopper at +z.
    canvasObject.transform().setLocalEulerAngles({0, 180, 0});
    canvasObject.transform().setLocalScale(Vec3(kPriceCanvasScale));
    canvasObject.GetComponent<RectTransform>()->setSizeDelta(kPriceCanvasSize);
    canvasObject.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;

    GameObject& textObject = CreateUiObject("prices", &canvasObject.transform());
    textObject.GetComponent<RectTransform>()->Fill();
    auto& text = textObject.AddComponent<Text>();
    text.fontSize = 36;
    text.fontStyle = FontStyle::Bold;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = kPriceTextColour;
    text.raycastTarget = false;
    text.setText("$0");

    // The slot keeps plain pointers to the tag's object and text, both of which live under the
    // slot itself.
    slot.priceCard = &card;
    slot.prices = &text;
}

void AddSlots(const FurnitureEntry& furniture, GameObject& root, ProductContainer& container) {
    const ShelfGrid& slots = furniture.slots;
    const Vec3 size = FurnitureSize(slots);
    // Puts the slot against the inside of the back panel. As the piece is one slot plus one wall
    // deep, this always comes to half a wall, 0.02, and the slot's front is flush with the
    // cabinet's.
    const float depthCentre = -0.5f * size.z + kWall + 0.5f * slots.slotSize.z;
    const int layer = LayerMask::NameToLayer(kShelfSlotLayer);
    int index = 0;
    for (int level = 0; level < slots.levels; ++level) {
        for (int column = 0; column < slots.columns; ++column) {
            // `index` runs on across levels, so with two columns level 1 starts at
            // ProductDisplay2. Swapping the loops would renumber the slots and break the save
            // order.
            GameObject& object =
                GameObject::Create("ProductDisplay" + std::to_string(index++), &root.transform());
            object.transform().setLocalPosition(
                {ColumnCentre(slots, column, size.x), LevelFloor(slots, level), depthCentre});
            // A negative number means no layer has that name; the slot then keeps the layer it was
            // created with.
            if (layer >= 0)
                object.setLayer(layer);
            auto& box = object.AddComponent<BoxCollider>();
            // Raised by half its height because the slot's origin is at the bottom of the
            // compartment.
            box.center = {0, 0.5f * slots.slotSize.y, 0};
            box.size = slots.slotSize;
            auto& slot = object.AddComponent<ProductDisplay>();
            slot.productContainer = &container;
            AddPriceCard(slot, slots);
        }
    }
}

}  // namespace

// There is one more wall than columns, one board fewer than levels, and no wall at the open front.
// Two columns and two levels of 0.5 by 0.4 by 0.5 m give 1.12 by 0.97 by 0.54.
Vec3 FurnitureSize(const ShelfGrid& slots) {
    const Vec3 s = slots.slotSize;
    return {slots.columns * s.x + (slots.columns + 1) * kWall,
            kBase + slots.levels * s.y + (slots.levels - 1) * kBoard + kWall, s.z + kWall};
}

Template FurnitureTemplate(const FurnitureEntry& furniture) {
    // Captures a copy of the entry, so the template does not depend on the caller's entry staying
    // alive.
    return [furniture]() -> GameObject& {
        // The container lists its slots when it wakes, which must wait until they exist.
        Engine::BuildScope build;
        const Vec3 size = FurnitureSize(furniture.slots);
        GameObject& root = GameObject::Create(furniture.Name);
        root.setTag(kFurnitureTag);
        // Added before any other collider, which makes it the root's first.
        auto& body = root.AddComponent<BoxCollider>();
        body.center = {0, 0.5f * size.y, 0};
        body.size = size;
        auto& container = root.AddComponent<ProductContainer>();
        container.containerType = furniture.requriedContainerType;
        // Shoppers walk round placed furniture.
        auto& obstacle = root.AddComponent<NavObstacle>();
        obstacle.center = body.center;
        obstacle.size = body.size;
        root.AddComponent<Outline>().width = 0;
        root.AddComponent<PickAble>();
        AddCabinet(furniture, root.transform());
        AddSlots(furniture, root, container);
        GameObject& customerPoint = GameObject::Create("CustomerPoint", &root.transform());
        customerPoint.transform().setLocalPosition({0, 0, 0.5f * size.z + kCustomerDistance});
        container.CustomerPoint = &customerPoint.transform();
        return root;
    };
}

Template FurnitureBoxContent(const FurnitureEntry& furniture) {
    return [furniture]() -> GameObject& {
        GameObject& root = GameObject::Create(furniture.Name + " Points");
        GameObject& point = GameObject::Create(furniture.Name + " 0", &root.transform());
        const Vec3 size = FurnitureSize(furniture.slots);
        // Small enough for any delivery box.
        const float shrink = 0.3f / std::max({size.x, size.y, size.z});
        Panel("Model", point.transform(), furniture.colour, {0, 0.5f * size.y * shrink, 0},
              size * shrink);
        return root;
    };
}

}  // namespace rs
