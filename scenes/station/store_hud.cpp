// The store's read-outs sit on the left under the forecourt's gauges: the
// store cash, the shop level with its progress bar, and the button to the
// licence screen. The licence screen is a full-screen board on a canvas of
// its own, above the HUD and under the pause screen: one card per licence
// to buy, side by side, each listing its goods, with the cash shown above
// them so the player sees what a purchase leaves.

#include "scenes/station/store_hud.h"

#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/opening_tour.h"
#include "scenes/station/ui_kit.h"
#include "scenes/station/ui_list_layout.h"
#include "store/GameStateHandler.h"
#include "store/LicensesDisplay.h"
#include "store/OrderHandler.h"
#include "store/SmallDisplayer.h"

namespace rs::station {
namespace {

using namespace hud;

constexpr Color kCard{0.12f, 0.15f, 0.22f, 0.97f};
constexpr Color kCashGreen{0.45f, 0.9f, 0.55f, 1};
constexpr Color kButtonBlue{0.2f, 0.45f, 0.9f, 1};
constexpr Color kBuyGreen{0.2f, 0.62f, 0.3f, 1};
constexpr Color kCloseRed{0.75f, 0.2f, 0.18f, 1};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};

// Above the HUD (0) and its computer screens, under the pause screen (100).
constexpr int kLicenceScreenSortingOrder = 50;
constexpr Vec2 kCardSize{340, 430};
constexpr float kCardGap = 24;
constexpr float kLineHeight = 30;

Place TopLeft(Vec2 position, Vec2 size) {
    return {kTopLeft, {position.x, -position.y}, size, kTopLeft};
}

Place TopCentre(float y, Vec2 size) {
    return {{0.5f, 1}, {0, -y}, size, {0.5f, 1}};
}

Text& Bold(Text& text) {
    text.fontStyle = FontStyle::Bold;
    return text;
}

// One good on a licence card: its name, and the furniture it needs on the
// right. Neither wraps: the longest names of both fit the card side by side.
Template ProductLineTemplate() {
    return []() -> GameObject& {
        constexpr float kWidth = kCardSize.x - 40;
        GameObject& line = CreateUiObject("SmallDisplayer");
        line.GetComponent<RectTransform>()->PlaceAt(kTopLeft, {0, 0}, {kWidth, kLineHeight},
                                                    kTopLeft);
        auto& row = line.AddComponent<SmallDisplayer>();
        Text& name = UiText("title", &line.transform(),
                            {{0, 0.5f}, {0, 0}, {kWidth * 0.55f, kLineHeight}, {0, 0.5f}}, "", 20,
                            kWhite, TextAnchor::MiddleLeft);
        Text& furniture = UiText("desplay", &line.transform(),
                                 {{1, 0.5f}, {0, 0}, {kWidth * 0.45f, kLineHeight}, {1, 0.5f}}, "",
                                 18, kMuted, TextAnchor::MiddleRight);
        for (Text* text : {&name, &furniture})
            text->horizontalOverflow = HorizontalWrapMode::Overflow;
        row.title = &name;
        row.desplay = &furniture;
        return line;
    };
}

}  // namespace

Template LicenceCardTemplate() {
    return []() -> GameObject& {
        GameObject& card = CreateUiObject("LicensesDisplay");
        card.GetComponent<RectTransform>()->PlaceAt(kTopLeft, {0, 0}, kCardSize, kTopLeft);
        card.AddComponent<Image>().color = kCard;
        auto& display = card.AddComponent<LicensesDisplay>();
        Transform* face = &card.transform();
        display.title =
            &Bold(UiText("title", face, TopCentre(14, {kCardSize.x - 24, 44}), "", 30, kWhite));
        display.description = &UiText("description", face, TopCentre(58, {kCardSize.x - 24, 26}),
                                      "Goods you may order:", 20, kMuted);
        display.Price_Text =
            &Bold(UiText("Price_Text", face, {{0.5f, 0}, {0, 132}, {300, 40}}, "", 30, kCashGreen));
        display.requriedLicenses_Text =
            &UiText("requriedLicenses_Text", face, {{0.5f, 0}, {0, 96}, {300, 30}}, "", 22, kWhite);
        Button& purchase = UiButton("purchase", face, {{0.5f, 0}, {0, 16}, {240, 64}, {0.5f, 0}},
                                    kBuyGreen, "Purchase", 28);
        purchase.onClick.AddListener([target = Ref<LicensesDisplay>(&display)] {
            if (target)
                target->Buy();
        });
        display.purchase = &purchase;
        GameObject& list = UiPanel("containner", face, TopCentre(92, {kCardSize.x - 40, 200}));
        auto& lines = list.AddComponent<UiListLayout>();
        lines.step = {0, -kLineHeight};
        display.containner = &list.transform();
        display.smallDisplayer = ProductLineTemplate();
        return card;
    };
}

namespace {

// The licence screen, hidden until its button opens it.
void BuildLicenceScreen(Transform& hudCanvas, GameStateHandler& store, OrderHandler& order,
                        Button& opener) {
    GameObject& canvas = UiCanvas("LicensesCanvas", hudCanvas.parent(), kLicenceScreenSortingOrder);
    GameObject& pannel = UiFill("LicensesPannel", &canvas.transform());
    // Stops taps reaching the HUD and the world behind the screen.
    UiFill("LicensesDim", &pannel.transform()).AddComponent<Image>().color = kDim;
    const float listWidth = 3 * kCardSize.x + 2 * kCardGap;
    Image& board = UiImage("LicensesBoard", &pannel.transform(),
                           {{0.5f, 0.5f}, {0, 0}, {listWidth + 60, 600}}, kPanel, true);
    Transform* boardFace = &board.transform();
    Bold(UiText("LicensesTitle", boardFace, TopCentre(18, {600, 56}), "LICENSES", 44, kWhite));
    Text& cash = Bold(UiText("LicensesCash", boardFace, {{0, 1}, {30, -24}, {300, 44}, {0, 1}}, "",
                             30, kCashGreen, TextAnchor::MiddleLeft));
    store.test_cash_text.emplace_back(&cash);
    Button& close = UiButton("CloseLicensesBtn", boardFace, {{1, 1}, {-24, -20}, {150, 56}, {1, 1}},
                             kCloseRed, "Close", 26);

    GameObject& cards = UiPanel("licensesUiParent", boardFace,
                                {{0.5f, 0}, {0, 30}, {listWidth, kCardSize.y}, {0.5f, 0}});
    auto& row = cards.AddComponent<UiListLayout>();
    row.step = {kCardSize.x + kCardGap, 0};
    order.licensesUiParent = &cards.transform();
    order.licensesDisplayTemplate = LicenceCardTemplate();

    pannel.SetActive(false);
    Ref<GameObject> screen = &pannel;
    opener.onClick.AddListener([screen] {
        if (screen)
            screen->SetActive(true);
    });
    close.onClick.AddListener([screen] {
        if (screen)
            screen->SetActive(false);
    });
}

// Cash, level and progress on the left, under the forecourt's gauges.
Button& BuildReadOuts(Transform& hudCanvas, GameStateHandler& store) {
    Image& panel = UiImage("StoreHud", &hudCanvas, TopLeft({24, 420}, {300, 166}), kPanel);
    Transform* face = &panel.transform();
    Text& cash = Bold(UiText("StoreCashText", face, TopLeft({16, 8}, {268, 44}), "", 32, kCashGreen,
                             TextAnchor::MiddleLeft));
    store.test_cash_text.emplace_back(&cash);
    Text& level = Bold(UiText("shop_lv_text", face, TopLeft({16, 54}, {268, 30}), "", 24, kBlue,
                              TextAnchor::MiddleLeft));
    level.horizontalOverflow = HorizontalWrapMode::Overflow;
    store.shop_lv_text = &level;
    UiImage("ShopXPBack", face, TopLeft({16, 88}, {268, 12}), kGaugeBack);
    Image& bar = UiImage("fillbar", face, TopLeft({16, 88}, {268, 12}), kBlue);
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = FillOrigin::Left;
    bar.setFillAmount(0);
    store.fillbar = &bar;
    return UiButton("LicensesBtn", face, TopLeft({16, 110}, {268, 46}), kButtonBlue, "Licenses",
                    24);
}

}  // namespace

void WireStoreHud(const StationParts& parts) {
    auto* store = Named("GameStateHandler").GetComponent<GameStateHandler>();
    auto* order = Named("OrderHandler").GetComponent<OrderHandler>();
    if (!store || !order) {
        Log::Error(
            "the store's managers are missing from \"StoreManagers\"; the store's HUD is "
            "not built");
        return;
    }
    Transform& hudCanvas = parts.hud.hud->transform();
    Button& opener = BuildReadOuts(hudCanvas, *store);
    BuildLicenceScreen(hudCanvas, *store, *order, opener);
    // The opening tour shows the station alone, like the forecourt's read-outs.
    if (auto* tour = parts.startingAnimation ? parts.startingAnimation->GetComponent<OpeningTour>()
                                             : nullptr) {
        tour->hiddenWhileTouring.push_back(&Named("StoreHud"));
    }

    // Standing in for the normal controls while the player works the checkout.
    KeyButton& leave =
        UiKeyButton("outOfCounter", &hudCanvas, {{1, 0}, {-40, 40}, {220, 84}, {1, 0}}, KeyCode::E,
                    "Leave Counter  (E)");
    leave.gameObject().SetActive(false);
    store->outOfCounter = &leave.gameObject();
    store->buttons = parts.hud.onScreenControls;
    store->player = &parts.player->transform();
    // A carried box is held low on the right, in front of the view.
    store->Hand =
        &Group("Hand", &Named("PlayerCamera").transform(), {0.35f, -0.4f, 0.8f}).transform();
}

}  // namespace rs::station
