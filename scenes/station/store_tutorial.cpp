// The store's hints sit at the top of a 1280 × 720 landscape screen, under
// the task and warning lines and clear of the read-outs on the left and the
// minimap on the right; the cart hint waits at the right of the screen's
// middle, beside where the ordering screen keeps its cart. Their canvas sorts
// over the HUD so the cart hint shows on the ordering screen, and none of it
// takes a tap: a hint never stands between the player and a button.
//
// The guide line is a plain bright band, unlike the forecourt's striped one,
// so the two are never taken for each other.

#include "scenes/station/store_tutorial.h"

#include "frame/scene_objects.h"
#include "platform/graphics/line_renderer.h"
#include "platform/physics/collider.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/ui_kit.h"
#include "store/TutorialHandler.h"

namespace rs::station {
namespace {

constexpr Color kHintBand = Color(0.05f, 0.24f, 0.14f, 0.85f);
constexpr Color kGuide = Color(0.35f, 1.0f, 0.6f, 0.75f);
constexpr float kGuideWidth = 0.5f;
// The store's hints sit low in the middle, clear of the task line, the
// buttons and the stock screen (which draws over them).
constexpr Place kStoreHintPlace{{0.5f, 0}, {0, 24}, {640, 84}, {0.5f, 0}};
// The cart hint is the stock screen's own, so it draws over it (40).
constexpr int kCartHintSortingOrder = 45;

// In the order they are shown; the first two are about ordering, which a
// first purchase makes needless.
constexpr const char* kHints[] = {
    "Welcome to your store! Open the order screen and put some stock in your cart.",
    "Buy the cart: your boxes are dropped at the delivery point in the corner.",
    "Carry a box to a shelf and stock it unit by unit, then open the store at the sign.",
};

// The store shares the station's scene, so its hints wait for the player's
// first steps inside rather than playing over the forecourt at the start.
class StartsOnFirstVisit final : public Behaviour {
  public:
    Ref<TutorialHandler> waiting;

    void OnTriggerEnter(Collider& other) override {
        if (!other.gameObject().CompareTag("Player"))
            return;
        if (waiting)
            waiting->BeginHints();
        Destroy(gameObject());
    }
};

Ref<GameObject> HintPanel(std::string name, Transform& canvas, const Place& place,
                          const char* hint) {
    Image& band = UiImage(name, &canvas, place, kHintBand);
    Text& text = UiLabel(name + "Text", &band.transform(), hint, 26);
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    text.resizeTextMaxSize = 26;
    band.gameObject().SetActive(false);
    return &band.gameObject();
}

Ref<StoreGuideLine> BuildGuideLine(GameObject& player) {
    GameObject& object = Group("navmeshPath", nullptr);
    auto& band = object.AddComponent<LineRenderer>();
    band.startWidth = kGuideWidth;
    band.endWidth = kGuideWidth;
    band.material.color = kGuide;
    band.material.transparent = true;
    band.material.unlit = true;
    band.enabled = false;
    auto& guide = object.AddComponent<StoreGuideLine>();
    guide.line = &band;
    guide.from = &player.transform();
    return &guide;
}

}  // namespace

void BuildStoreTutorial(const StationParts& parts) {
    GameObject& canvas = UiCanvas("StoreTutorialCanvas", nullptr, 1);
    Transform& root = canvas.transform();

    GameObject& handler = Group("TutorialHandler", nullptr);
    auto& tutorial = handler.AddComponent<TutorialHandler>();
    tutorial.hintsWaitForVisit = true;
    const layout::Area& store = layout::kStore;
    GameObject& inside = Trigger("StoreFirstVisit", nullptr, store.center(layout::kStoreFloorY + 1),
                                 {store.maxX - store.minX, 2, store.maxZ - store.minZ}, "Untagged");
    inside.AddComponent<StartsOnFirstVisit>().waiting = &tutorial;
    int index = 0;
    for (const char* hint : kHints) {
        const std::string name = "TutorialPanel" + std::to_string(index++);
        tutorial.tutorialpanels.push_back(HintPanel(name, root, kStoreHintPlace, hint));
    }
    // Over the stock screen, on the cart's empty list: the cart hint shows
    // before anything is in it.
    Transform& overStock =
        UiCanvas("StoreCartHintCanvas", nullptr, kCartHintSortingOrder).transform();
    tutorial.cartTutorialGO =
        HintPanel("cartTutorialGO", overStock, {{1, 0.5f}, {-40, -40}, {380, 70}, {1, 0.5f}},
                  "Tap Buy to order what is in your cart.");
    tutorial.navmeshPath = BuildGuideLine(*parts.player);
}

}  // namespace rs::station
