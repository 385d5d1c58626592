// The stock screen is a full-screen board on a canvas of its own: the
// catalogue cards on the left in a grid, one tab for goods and one for
// furniture, and the cart on the right (where the store tutorial's cart hint
// points), with the total, Buy and Clear at its foot. While an order is under
// way the countdown panel covers Buy and Clear, with the button that delivers
// at once for a video. A second such button, with the countdown on it, waits
// on the HUD beside the Stock button, so the player can hurry a delivery
// without opening the screen.
//
// The canvas shares the HUD's sorting order and is made after it, so it draws
// over the HUD but under the store tutorial's hints and the message banner:
// the cart hint and the refusals stay readable on the screen.

#include "scenes/station/stock_screen.h"

#include <string>

#include "ads/PanelAd.h"
#include "ads/RewardedOffer.h"
#include "frame/MessageSystem.h"
#include "frame/scene_objects.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/delivery_box.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/opening_tour.h"
#include "scenes/station/ui_kit.h"
#include "scenes/station/ui_list_layout.h"
#include "store/DisplayCard.h"
#include "store/GameStateHandler.h"
#include "store/GameStateSaver.h"
#include "store/InStoreHud.h"
#include "store/MarketTutorialOff.h"
#include "store/OrderHandler.h"
#include "store/PurchaseCard.h"
#include "store/StockHandler.h"
#include "store/TutorialHandler.h"

namespace rs::station {
namespace {

using namespace hud;

constexpr Color kCard{0.12f, 0.15f, 0.22f, 0.97f};
constexpr Color kCartBack{0.1f, 0.12f, 0.18f, 0.97f};
constexpr Color kCashGreen{0.45f, 0.9f, 0.55f, 1};
constexpr Color kButtonBlue{0.2f, 0.45f, 0.9f, 1};
constexpr Color kBuyGreen{0.2f, 0.62f, 0.3f, 1};
constexpr Color kCloseRed{0.75f, 0.2f, 0.18f, 1};
constexpr Color kVideoGold{0.85f, 0.6f, 0.12f, 1};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};
constexpr Color kTutorialHint{0.2f, 0.9f, 0.5f, 0.35f};

// Over the HUD, the store's hints (1) and the computer (5); under its own cart hint (45).
constexpr int kStockScreenSortingOrder = 40;
constexpr Vec2 kBoardSize{1240, 680};
constexpr Vec2 kCardSize{168, 204};
constexpr float kCardGap = 8;
constexpr int kGridColumns = 5;
constexpr Vec2 kLineSize{292, 50};
constexpr float kCartWidth = 308;

Place TopLeft(Vec2 position, Vec2 size) {
    return {kTopLeft, {position.x, -position.y}, size, kTopLeft};
}

Place BottomLeft(Vec2 position, Vec2 size) {
    return {{0, 0}, position, size, {0, 0}};
}

Text& Bold(Text& text) {
    text.fontStyle = FontStyle::Bold;
    return text;
}

Text& OneLine(Text& text) {
    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    return text;
}

// Lines the cards up row by row, `columns` to a row; like UiListLayout,
// cards on their way out and hidden ones take no place.
class StockCardGrid final : public Behaviour {
  public:
    int columns = kGridColumns;
    Vec2 cell{kCardSize.x + kCardGap, kCardSize.y + kCardGap};

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }

  private:
    void Arrange() {
        int index = 0;
        for (Transform* child : transform().children()) {
            GameObject& entry = child->gameObject();
            auto* rect = entry.GetComponent<RectTransform>();
            if (!rect || entry.destroyPending() || !entry.activeSelf())
                continue;
            rect->setAnchoredPosition({cell.x * static_cast<float>(index % columns),
                                       -cell.y * static_cast<float>(index / columns)});
            ++index;
        }
    }
};

template <class T>
void OnTap(Button& button, T& target, void (T::*operation)()) {
    button.onClick.AddListener([target = Ref<T>(&target), operation] {
        if (target)
            (target.get()->*operation)();
    });
}

GameObject& CardGrid(std::string name, Transform* board) {
    const float width = kGridColumns * kCardSize.x + (kGridColumns - 1) * kCardGap;
    GameObject& grid = UiPanel(std::move(name), board, TopLeft({20, 80}, {width, 570}));
    grid.AddComponent<StockCardGrid>();
    return grid;
}

}  // namespace

Template StockCardTemplate() {
    return []() -> GameObject& {
        GameObject& object = CreateUiObject("DisplayCard");
        object.GetComponent<RectTransform>()->PlaceAt(kTopLeft, {0, 0}, kCardSize, kTopLeft);
        object.AddComponent<Image>().color = kCard;
        auto& card = object.AddComponent<DisplayCard>();
        Transform* face = &object.transform();
        card.image = &UiImage("image", face, TopLeft({8, 8}, {40, 40}), kWhite);
        card.Title = &OneLine(Bold(UiText("Title", face, TopLeft({54, 6}, {108, 24}), "", 18,
                                          kWhite, TextAnchor::MiddleLeft)));
        card.Display = &OneLine(UiText("Display", face, TopLeft({54, 30}, {108, 18}), "", 14,
                                       kMuted, TextAnchor::MiddleLeft));
        // Three lines of room: a longer description shrinks to fit rather
        // than run into the box line under it.
        Text& description = UiText("Description", face, TopLeft({8, 52}, {152, 50}), "", 13, kMuted,
                                   TextAnchor::UpperLeft);
        description.resizeTextForBestFit = true;
        description.resizeTextMinSize = 10;
        description.resizeTextMaxSize = 13;
        card.Description = &description;
        card.unit_total_Text = &Bold(UiText("unit_total_Text", face, TopLeft({8, 108}, {36, 20}),
                                            "", 16, kWhite, TextAnchor::MiddleLeft));
        UiText("UnitsPerBox", face, TopLeft({44, 108}, {116, 20}), "units a box", 14, kMuted,
               TextAnchor::MiddleLeft);
        card.unit_price_Text = &UiText("unit_price_Text", face, TopLeft({8, 130}, {72, 22}), "", 15,
                                       kMuted, TextAnchor::MiddleLeft);
        card.total_price_Text = &Bold(UiText("total_price_Text", face, TopLeft({80, 130}, {80, 22}),
                                             "", 17, kCashGreen, TextAnchor::MiddleRight));

        Button& subtract =
            UiButton("subtract", face, TopLeft({8, 166}, {28, 30}), kButtonBlue, "-", 22);
        card.current_Order_Text = &Bold(
            UiText("current_Order_Text", face, TopLeft({36, 166}, {32, 30}), "1", 18, kWhite));
        Button& add = UiButton("add", face, TopLeft({68, 166}, {28, 30}), kButtonBlue, "+", 22);
        Button& toCart =
            UiButton("addToCart", face, TopLeft({102, 166}, {58, 30}), kBuyGreen, "Add", 18);
        OnTap(subtract, card, &DisplayCard::Subtract);
        OnTap(add, card, &DisplayCard::Add);
        OnTap(toCart, card, &DisplayCard::AddAvailadle);
        card.subtract = &subtract;
        card.add = &add;
        card.addToCart = &toCart;

        // A glow around the add button while the player is new to ordering.
        card.PanelForTutorial =
            &UiImage("PanelForTutorial", face, TopLeft({98, 162}, {66, 38}), kTutorialHint)
                 .gameObject();
        return object;
    };
}

Template CartLineTemplate() {
    return []() -> GameObject& {
        GameObject& object = CreateUiObject("PurchaseCard");
        object.GetComponent<RectTransform>()->PlaceAt(kTopLeft, {0, 0}, kLineSize, kTopLeft);
        object.AddComponent<Image>().color = kCard;
        auto& line = object.AddComponent<PurchaseCard>();
        Transform* face = &object.transform();
        line.title = &OneLine(Bold(UiText("title", face, TopLeft({8, 4}, {200, 22}), "", 17, kWhite,
                                          TextAnchor::MiddleLeft)));
        line.totalAmount_t = &UiText("totalAmount_t", face, TopLeft({8, 26}, {40, 20}), "", 15,
                                     kWhite, TextAnchor::MiddleLeft);
        UiText("BoxesAt", face, TopLeft({48, 26}, {60, 20}), "boxes at", 13, kMuted,
               TextAnchor::MiddleLeft);
        line.pricePerAmount_t = &UiText("pricePerAmount_t", face, TopLeft({108, 26}, {62, 20}), "",
                                        15, kMuted, TextAnchor::MiddleLeft);
        line.totalPrice_t = &Bold(UiText("totalPrice_t", face, TopLeft({170, 14}, {76, 24}), "", 18,
                                         kCashGreen, TextAnchor::MiddleRight));
        Button& close =
            UiButton("close", face, {{1, 0.5f}, {-8, 0}, {32, 32}, {1, 0.5f}}, kCloseRed, "X", 18);
        OnTap(close, line, &PurchaseCard::Remove);
        line.close = &close;
        return object;
    };
}

namespace {

// The cart on the right of the board: lines, total, Buy and Clear, and the
// countdown panel over Buy and Clear while an order is under way.
Button& BuildCart(Transform* board, StockHandler& stock, GameStateHandler& store) {
    Image& cart =
        UiImage("Cart", board, {{1, 1}, {-20, -70}, {kCartWidth, kBoardSize.y - 90}, {1, 1}},
                kCartBack, true);
    Transform* face = &cart.transform();
    Bold(UiText("CartTitle", face, TopLeft({8, 6}, {140, 36}), "CART", 28, kWhite,
                TextAnchor::MiddleLeft));
    Text& cash = Bold(UiText("StockCash", face, {{1, 1}, {-8, -6}, {150, 36}, {1, 1}}, "", 24,
                             kCashGreen, TextAnchor::MiddleRight));
    store.test_cash_text.emplace_back(&cash);

    GameObject& lines = UiPanel("CardUIParent", face, TopLeft({8, 48}, {kLineSize.x, 380}));
    lines.AddComponent<UiListLayout>().step = {0, -(kLineSize.y + 4)};
    stock.CardUIParent = &lines.transform();

    UiText("TotalLabel", face, BottomLeft({8, 96}, {120, 36}), "Total", 24, kMuted,
           TextAnchor::MiddleLeft);
    Text& total = Bold(UiText("totalPriceText", face, {{1, 0}, {-8, 96}, {160, 36}, {1, 0}}, "$0",
                              28, kCashGreen, TextAnchor::MiddleRight));
    stock.totalPriceText.emplace_back(&total);
    Button& buy = UiButton("BuyBtn", face, BottomLeft({8, 12}, {170, 70}), kBuyGreen, "Buy", 30);
    Button& clear =
        UiButton("ClearBtn", face, {{1, 0}, {-8, 12}, {110, 70}, {1, 0}}, kCloseRed, "Clear", 24);
    OnTap(buy, stock, &StockHandler::Buy);
    OnTap(clear, stock, &StockHandler::Clear);

    Image& timecard =
        UiImage("timecard", face, BottomLeft({0, 0}, {kCartWidth, 140}), kCartBack, true);
    Transform* countdown = &timecard.transform();
    UiText("DeliveryIn", countdown, TopLeft({8, 8}, {150, 36}), "Delivery in", 22, kMuted,
           TextAnchor::MiddleLeft);
    Text& time = Bold(UiText("time", countdown, {{1, 1}, {-8, -8}, {130, 36}, {1, 1}}, "00:00", 30,
                             kWhite, TextAnchor::MiddleRight));
    stock.time.emplace_back(&time);
    Button& video =
        UiButton("RewardAdButton", countdown, BottomLeft({8, 12}, {kCartWidth - 16, 70}),
                 kVideoGold, "Deliver Now (Video)", 24);
    OnTap(video, stock, &StockHandler::RewardedVide);
    AnswerWhenNoVideo(*video.gameObject().GetComponentInChildren<Text>(true));
    stock.RewardAdButton = &video.gameObject();
    stock.timecard = &timecard.gameObject();
    timecard.gameObject().SetActive(false);
    return buy;
}

// The tutorial's step after the first good is in the cart: a hint over the
// Buy button that the message system shows. A paid cart ends the ordering
// hints, the cards' own and this one.
void BuildOrderingHints(GameObject& board, Button& buy) {
    auto& cardHints = board.AddComponent<MarketTutorialOff>();
    GameObject& hint = UiImage("PAnelForTutorial", &buy.transform(),
                               {{0, 1}, {0, 8}, {320, 56}, {0, 0}}, kTutorialHint)
                           .gameObject();
    Text& text =
        UiLabel("PAnelForTutorialText", &hint.transform(), "Tap Buy to pay for your cart.", 22);
    text.raycastTarget = false;
    hint.GetComponent<Image>()->raycastTarget = false;
    hint.SetActive(false);
    if (auto* messages = FindObjectOfType<MessageSystem>(true))
        messages->PAnelForTutorial = &hint;
    const Ref<MarketTutorialOff> off = &cardHints;
    const Ref<GameObject> buyHint = &hint;
    buy.onClick.AddListener([off, buyHint] {
        StockHandler* stock = StockHandler::instance.get();
        if (!stock || !stock->start)
            return;
        if (off)
            off->OffTutorial();
        SetShown(buyHint, false);
    });
}

// The screen itself, hidden until the Stock button opens it.
GameObject& BuildScreen(StockHandler& stock, GameStateHandler& store, OrderHandler& order) {
    GameObject& canvas = UiCanvas("StockCanvas", nullptr, kStockScreenSortingOrder);
    GameObject& pannel = UiFill("StockPannel", &canvas.transform());
    // Stops taps reaching the HUD and the world behind the screen.
    UiFill("StockDim", &pannel.transform()).AddComponent<Image>().color = kBackdrop;
    Image& board = UiImage("StockBoard", &pannel.transform(), {{0.5f, 0.5f}, {0, 0}, kBoardSize},
                           kBoardFace, true);
    Transform* face = &board.transform();
    Bold(UiText("StockTitle", face, {{0.5f, 1}, {0, -12}, {400, 48}, {0.5f, 1}}, "ORDER STOCK", 38,
                kWhite));
    Button& close = UiButton("CloseStockBtn", face, {{1, 1}, {-20, -12}, {130, 48}, {1, 1}},
                             kCloseRed, "Close", 24);
    ClosedByBackKey(pannel, close);

    GameObject& goods = CardGrid("orderUiParent", face);
    GameObject& furniture = CardGrid("orderUi_Placables_Parent", face);
    furniture.SetActive(false);
    order.orderUiParent = &goods.transform();
    order.orderUi_Placables_Parent = &furniture.transform();
    order.displayCardTemplate = StockCardTemplate();

    Button& goodsTab =
        UiButton("GoodsTab", face, TopLeft({20, 16}, {130, 48}), kButtonBlue, "Goods", 24);
    Button& furnitureTab =
        UiButton("FurnitureTab", face, TopLeft({158, 16}, {150, 48}), kButtonBlue, "Furniture", 24);
    const Ref<GameObject> goodsGrid = &goods;
    const Ref<GameObject> furnitureGrid = &furniture;
    goodsTab.onClick.AddListener([goodsGrid, furnitureGrid] {
        SetShown(goodsGrid, true);
        SetShown(furnitureGrid, false);
    });
    furnitureTab.onClick.AddListener([goodsGrid, furnitureGrid] {
        SetShown(goodsGrid, false);
        SetShown(furnitureGrid, true);
    });

    Button& buy = BuildCart(face, stock, store);
    BuildOrderingHints(board.gameObject(), buy);

    // Over the title, between the tabs and the close button: no control is there.
    pannel.AddComponent<PanelAd>().adPosition = ads::AdPosition::Top;
    pannel.SetActive(false);
    const Ref<GameObject> screen = &pannel;
    close.onClick.AddListener([screen] {
        SetShown(screen, false);
        if (TutorialHandler* tutorial = TutorialHandler::instance.get())
            SetShown(tutorial->cartTutorialGO, false);
    });
    return pannel;
}

// The Stock button beside the licence button, and the HUD's hurry button
// above it, which shows the countdown while an order is under way.
void BuildHudButtons(Transform& hudCanvas, StockHandler& stock, GameObject& screen) {
    Button& opener = UiButton("StoreStockBtn", &hudCanvas,
                              TopLeft({kHudMargin, kStoreStockTop}, {kStorePanel.x, 40}),
                              kButtonBlue, "Stock", 22);
    const Ref<GameObject> shown = &screen;
    opener.onClick.AddListener([shown] {
        SetShown(shown, true);
        // The cart hint, while the player has not made a first purchase.
        if (TutorialHandler* tutorial = TutorialHandler::instance.get())
            tutorial->BuyToCart();
    });

    Button& hurry = UiButton("RewardAdButton1", &hudCanvas,
                             TopLeft({kHudMargin + kStorePanel.x + 8, kStoreStockTop}, {200, 40}),
                             kVideoGold, "", 20);
    Transform* face = &hurry.transform();
    AnswerWhenNoVideo(UiText("RewardAdButton1Caption", face, TopLeft({10, 0}, {120, 40}),
                             "Deliver Now", 18, kWhite, TextAnchor::MiddleLeft));
    Text& time = Bold(UiText("time1", face, {{1, 0.5f}, {-10, 0}, {70, 40}, {1, 0.5f}}, "00:00", 18,
                             kWhite, TextAnchor::MiddleRight));
    stock.time.emplace_back(&time);
    OnTap(hurry, stock, &StockHandler::RewardedVide);
    stock.RewardAdButton1 = &hurry.gameObject();
    hurry.gameObject().SetActive(false);
}

}  // namespace

void WireStockScreen(const StationParts& parts) {
    auto* store = Named("GameStateHandler").GetComponent<GameStateHandler>();
    auto* order = Named("OrderHandler").GetComponent<OrderHandler>();
    auto* saver = Named("GameStateSaver").GetComponent<GameStateSaver>();
    if (!store || !order || !saver) {
        Log::Error(
            "the store's managers are missing from \"StoreManagers\"; the stock screen is "
            "not built");
        return;
    }
    auto& stock =
        Group("StockHandler", &Named("StoreManagers").transform()).AddComponent<StockHandler>();
    stock.BoxPoint = &Named("BoxPoint").transform();
    stock.Box = DeliveryBoxTemplate();
    saver->deliveryBox = stock.Box;
    stock.purchaseCardTemplate = CartLineTemplate();

    GameObject& screen = BuildScreen(stock, *store, *order);
    BuildHudButtons(parts.hud.hud->transform(), stock, screen);
    if (auto* inStore = FindObjectOfType<InStoreHud>(true))
        inStore->shownInStore.push_back(&Named("StoreStockBtn"));
    // The opening tour shows the station alone, like the store's read-outs.
    if (auto* tour = parts.startingAnimation ? parts.startingAnimation->GetComponent<OpeningTour>()
                                             : nullptr) {
        tour->hiddenWhileTouring.push_back(&Named("StoreStockBtn"));
    }
}

}  // namespace rs::station
