// The store's read-outs sit on the left under the forecourt's gauges, shown
// while the player is in the store: the store cash, the shop level with its
// progress bar, and the buttons to the licence screen and the expansion
// screen (the market button). The licence
// screen is a full-screen board (card_board.h): one card per licence to buy,
// side by side, each listing its goods.

#include "scenes/station/store_hud.h"

#include "platform/log.h"
#include "platform/ui/button.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/card_board.h"
#include "scenes/station/expansion_screen.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/opening_tour.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/ui_kit.h"
#include "scenes/station/ui_list_layout.h"
#include "store/GameStateHandler.h"
#include "store/InStoreHud.h"
#include "store/LicensesDisplay.h"
#include "store/OrderHandler.h"
#include "store/SmallDisplayer.h"

namespace rs::station {
namespace {

using namespace hud;
using namespace board;

constexpr Vec2 kCardSize{340, 430};
constexpr float kLineHeight = 30;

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
        CardFace face = BuildCardFace("LicensesDisplay", kCardSize);
        auto& display = face.card.AddComponent<LicensesDisplay>();
        Transform* card = &face.card.transform();
        display.title = &face.title;
        display.description = &UiText("description", card, TopCentre(58, {kCardSize.x - 24, 26}),
                                      "Goods you may order:", 20, kMuted);
        display.Price_Text = &face.price;
        display.requriedLicenses_Text =
            &UiText("requriedLicenses_Text", card, {{0.5f, 0}, {0, 96}, {300, 30}}, "", 22, kWhite);
        face.purchase.onClick.AddListener([target = Ref<LicensesDisplay>(&display)] {
            if (target)
                target->Buy();
        });
        display.purchase = &face.purchase;
        GameObject& list = UiPanel("containner", card, TopCentre(92, {kCardSize.x - 40, 200}));
        auto& lines = list.AddComponent<UiListLayout>();
        lines.step = {0, -kLineHeight};
        display.containner = &list.transform();
        display.smallDisplayer = ProductLineTemplate();
        return face.card;
    };
}

namespace {

// The licence screen, hidden until its button opens it.
void BuildLicenceScreen(Transform& hudCanvas, GameStateHandler& store, OrderHandler& order,
                        Button& opener) {
    const CardBoard board{"Licenses", "LICENSES", "licensesUiParent", kCardSize};
    order.licensesUiParent = &BuildCardBoard(board, hudCanvas, store, opener);
    order.licensesDisplayTemplate = LicenceCardTemplate();
}

// Cash, level and progress on the left, under the forecourt's gauges.
struct StoreHudButtons {
    Button& licences;
    Button& market;
};

StoreHudButtons BuildReadOuts(Transform& hudCanvas, GameStateHandler& store) {
    Image& panel =
        UiImage("StoreHud", &hudCanvas, TopLeft({kHudMargin, kStorePanelTop}, kStorePanel), kPanel);
    Transform* face = &panel.transform();
    Text& cash = Bold(UiText("StoreCashText", face, TopLeft({10, 4}, {190, 36}), "", 26, kCashGreen,
                             TextAnchor::MiddleLeft));
    store.test_cash_text.emplace_back(&cash);
    Text& level = Bold(UiText("shop_lv_text", face, TopLeft({10, 40}, {190, 24}), "", 18, kBlue,
                              TextAnchor::MiddleLeft));
    level.horizontalOverflow = HorizontalWrapMode::Overflow;
    store.shop_lv_text = &level;
    UiImage("ShopXPBack", face, TopLeft({10, 68}, {190, 10}), kGaugeBack);
    Image& bar = UiImage("fillbar", face, TopLeft({10, 68}, {190, 10}), kBlue);
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = FillOrigin::Left;
    bar.setFillAmount(0);
    store.fillbar = &bar;
    Button& licences =
        UiButton("LicensesBtn", face, TopLeft({10, 86}, {92, 34}), kButtonBlue, "Licenses", 17);
    Button& market =
        UiButton("MarketBtn", face, TopLeft({108, 86}, {92, 34}), kButtonBlue, "Expand", 17);
    return {licences, market};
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
    StoreHudButtons buttons = BuildReadOuts(hudCanvas, *store);
    BuildLicenceScreen(hudCanvas, *store, *order, buttons.licences);
    BuildExpansionScreen(hudCanvas, *store, buttons.market);
    // Halfway down to the store's floor: the ramp's lower half counts as the store.
    auto& inStore = Named("StoreManagers").AddComponent<InStoreHud>();
    inStore.player = &parts.player->transform();
    inStore.storeBelowY = layout::kStoreFloorY / 2;
    inStore.shownInStore.push_back(&Named("StoreHud"));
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
        &Group("Hand", &Named("PlayerCamera").transform(), {0.4f, -0.48f, 0.85f}).transform();
}

}  // namespace rs::station
