// The checkout stands by the store's entrance: shoppers pay from the west
// side of the counter, the player works it from the east, turned a little
// towards the payment terminal at its north end. The goods a shopper puts
// down are laid out in rows in the middle of the counter top, where the
// player's view rests, and a scanned good slides off to the south end.
//
// The checkout's screens sit on the HUD rather than on the counter's own
// display, which a player behind the counter sees edge-on: the receipt on
// the left, over the store's read-outs, and the terminal's keypad or cash
// drawer on the right above the leave-the-counter control, clear of the goods
// and of the shopper's hand in the middle of the view. They show only while
// the player stands behind the counter; the terminal's panels keep their own
// state meanwhile, so a payment left half done is still there on coming back.

#include "scenes/station/store_checkout.h"

#include <functional>
#include <string>

#include "frame/scene_objects.h"
#include "platform/format.h"
#include "platform/graphics/outline.h"
#include "platform/physics/collider.h"
#include "platform/physics/queries.h"
#include "platform/ui/button.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/ui_kit.h"
#include "scenes/station/ui_list_layout.h"
#include "store/CashCollector.h"
#include "store/CashObject.h"
#include "store/Counter.h"
#include "store/CounterCard.h"
#include "store/Stack.h"

namespace rs::station {
namespace {

using namespace hud;

constexpr Color kLine{0.12f, 0.15f, 0.22f, 0.97f};
constexpr Color kCashGreen{0.45f, 0.9f, 0.55f, 1};
constexpr Color kKey{0.22f, 0.26f, 0.36f, 1};
constexpr Color kCoin{0.62f, 0.5f, 0.2f, 1};
constexpr Color kNote{0.2f, 0.5f, 0.3f, 1};
constexpr Color kConfirm{0.2f, 0.62f, 0.3f, 1};
constexpr Color kClear{0.75f, 0.2f, 0.18f, 1};
constexpr Color kMuted{0.75f, 0.78f, 0.85f, 1};
constexpr Color kCounterGlow = Color::FromBytes(255, 220, 60);

constexpr float kFloor = layout::kStoreFloorY;
constexpr int kIgnoreRaycastLayer = 2;

// The receipt.
// Opaque, unlike the HUD's read-outs: they stand over the forecourt's gauges.
constexpr Color kBoard{0.07f, 0.09f, 0.14f, 1};
// The receipt: room for the six goods a shopper may bring.
constexpr Vec2 kReceiptSize{300, 324};
constexpr Vec2 kLineSize{280, 36};
// The terminal's panels: three columns of keys under the read-outs, between
// the store tutorial's hints above and the leave-the-counter control below.
constexpr Vec2 kTerminalSize{300, 366};
constexpr Vec2 kKeySize{90, 48};
constexpr float kKeyGap = 6;
constexpr float kKeysTop = 92;

// What the cash drawer gives back, notes first.
constexpr float kFaceValues[] = {100, 50, 20, 10, 5, 1, 0.25f, 0.1f, 0.05f, 0.01f};

Place TopLeft(Vec2 position, Vec2 size) {
    return {kTopLeft, {position.x, -position.y}, size, kTopLeft};
}

Place TopRight(Vec2 position, Vec2 size) {
    return {{1, 1}, {-position.x, -position.y}, size, {1, 1}};
}

// Key `index` of the three-column block, row by row from the top.
Place KeyPlace(int index) {
    const int column = index % 3, row = index / 3;
    return TopLeft(
        {kKeyGap + column * (kKeySize.x + kKeyGap), kKeysTop + row * (kKeySize.y + kKeyGap)},
        kKeySize);
}

Text& Bold(Text& text) {
    text.fontStyle = FontStyle::Bold;
    return text;
}

void OnPress(Button& button, CashCollector& terminal, std::function<void(CashCollector&)> press) {
    button.onClick.AddListener([target = Ref<CashCollector>(&terminal), press = std::move(press)] {
        if (CashCollector* live = target.get())
            press(*live);
    });
}

// Shows the checkout's screens exactly while the player stands behind the counter.
class CheckoutScreens final : public Behaviour {
  public:
    Ref<Counter> counter;
    Ref<GameObject> screens;

    void LateUpdate() override {
        const bool behindCounter = counter && counter->toggle;
        if (screens && screens->activeSelf() != behindCounter)
            screens->SetActive(behindCounter);
    }
};

}  // namespace

Template ReceiptCardTemplate() {
    return []() -> GameObject& {
        GameObject& object = CreateUiObject("CounterCard");
        object.GetComponent<RectTransform>()->PlaceAt(kTopLeft, {0, 0}, kLineSize, kTopLeft);
        object.AddComponent<Image>().color = kLine;
        auto& card = object.AddComponent<CounterCard>();
        Transform* face = &object.transform();
        card.t_title = &UiText("t_title", face, TopLeft({8, 0}, {160, kLineSize.y}), "", 18, kWhite,
                               TextAnchor::MiddleLeft);
        card.t_totalAmount = &UiText("t_totalAmount", face, TopLeft({168, 0}, {32, kLineSize.y}),
                                     "", 18, kMuted, TextAnchor::MiddleRight);
        card.t_totalPrice = &Bold(UiText("t_totalPrice", face, TopLeft({200, 0}, {72, kLineSize.y}),
                                         "", 18, kCashGreen, TextAnchor::MiddleRight));
        return object;
    };
}

namespace {

// The root of a payment object. Its box to tap is larger than what it shows:
// a card or a few notes are small at arm's length across the counter.
GameObject& PaymentObject(const char* name, PaymentType type) {
    GameObject& root = GameObject::Create(name);
    auto& payment = root.AddComponent<CashObject>();
    payment.paymentType = type;
    auto& tapArea = root.AddComponent<BoxCollider>();
    tapArea.isTrigger = true;
    tapArea.center = {0, 0.05f, 0};
    tapArea.size = {0.3f, 0.3f, 0.3f};
    return root;
}

}  // namespace

Template PaymentCardTemplate() {
    return []() -> GameObject& {
        GameObject& card = PaymentObject("PaymentCard", PaymentType::Card);
        Transform* at = &card.transform();
        Box("PaymentCardFace", at, {0, 0.05f, 0}, {0.15f, 0.095f, 0.006f},
            Color::FromBytes(40, 90, 190));
        Box("PaymentCardChip", at, {-0.04f, 0.055f, 0.004f}, {0.025f, 0.02f, 0.002f},
            Color::FromBytes(220, 190, 90));
        return card;
    };
}

Template PaymentCashTemplate() {
    return []() -> GameObject& {
        GameObject& cash = PaymentObject("PaymentCash", PaymentType::Cash);
        Transform* at = &cash.transform();
        Box("PaymentCashNotes", at, {0, 0.05f, 0}, {0.16f, 0.075f, 0.012f}, kNote);
        Box("PaymentCashBand", at, {0, 0.05f, 0}, {0.025f, 0.077f, 0.014f}, palette::BrandWhite);
        return cash;
    };
}

namespace {

Template CoinTemplate() {
    return []() -> GameObject& {
        GameObject& coin = GameObject::Create("penny");
        Cylinder("pennyFace", &coin.transform(), {0, 0, 0}, 0.03f, 0.004f, kCoin);
        return coin;
    };
}

Template NoteTemplate() {
    return []() -> GameObject& {
        GameObject& note = GameObject::Create("dollar");
        BoxOn("dollarFace", &note.transform(), {0, 0, 0}, {0.15f, 0.002f, 0.07f}, kNote);
        return note;
    };
}

// The goods' row on the counter top, in the middle of the view from behind
// the counter, northwards up to the terminal; rows step from the shopper's
// side towards the player's. Its box only bounds the layout: on the Ignore
// Raycast layer and a trigger, it never stands in the way of a look or a tap.
Stack& BuildGoodsRow(Transform& store) {
    GameObject& row = Group("CounterStack", &store, {6.2f, kFloor + 1.05f, 39.5f});
    row.setLayer(kIgnoreRaycastLayer);
    auto& bounds = row.AddComponent<BoxCollider>();
    bounds.isTrigger = true;
    bounds.center = {0.425f, 0.15f, 0.675f};
    bounds.size = {1.15f, 0.3f, 1.65f};
    auto& stack = row.AddComponent<Stack>();
    stack.pointsContainner = &row.transform();
    stack.offset = {0.04f, 0, 0.04f};
    return stack;
}

Counter& BuildCounter(Transform& store, GameObject& screens) {
    GameObject& top = Named("CheckoutCounter");
    auto& glow = top.AddComponent<Outline>();
    glow.color = kCounterGlow;
    glow.width = 0;
    auto& counter = top.AddComponent<Counter>();
    counter.customerPoint = &Named("CustomerPoint").transform();
    counter.end = &Named("CounterEnd").transform();
    counter.standingPoint = &Named("StandingPoint").transform();
    counter.stack = &BuildGoodsRow(store);
    // The forecourt's gauges and badges would stand over the goods and the receipt.
    counter.hiddenInCounterMode.push_back(&Named("ForecourtHud"));
    counter.counterCardTemplate = ReceiptCardTemplate();

    Image& receipt = UiImage("CounterReceipt", &screens.transform(),
                             TopLeft({24, 92}, kReceiptSize), kBoard, true);
    Transform* face = &receipt.transform();
    Bold(UiText("CounterReceiptTitle", face, TopLeft({10, 4}, {280, 36}), "RECEIPT", 28, kWhite,
                TextAnchor::MiddleLeft));
    GameObject& lines = UiPanel("CounterReceiptLines", face,
                                TopLeft({10, 42}, {kLineSize.x, 6 * (kLineSize.y + 4)}));
    lines.AddComponent<UiListLayout>().step = {0, -(kLineSize.y + 4)};
    counter.counterCardParent = &lines.transform();
    UiText("CounterTotalLabel", face, {{0, 0}, {10, 6}, {120, 36}, {0, 0}}, "Total", 24, kMuted,
           TextAnchor::MiddleLeft);
    counter.totalPriceText.emplace_back(
        &Bold(UiText("CounterTotalPriceText", face, {{1, 0}, {-10, 6}, {160, 36}, {1, 0}}, "$0", 28,
                     kCashGreen, TextAnchor::MiddleRight)));
    return counter;
}

// A read-out line of the terminal: a label on the left, the amount on the right.
Text& ReadOut(const std::string& name, Transform* panel, float y, const char* label, float size) {
    UiText(name + "Label", panel, TopLeft({12, y}, {130, size + 10}), label, 20, kMuted,
           TextAnchor::MiddleLeft);
    return Bold(UiText(name, panel, TopRight({12, y}, {150, size + 10}), "", size, kWhite,
                       TextAnchor::MiddleRight));
}

Button& Key(const std::string& name, Transform* panel, int index, Color face,
            const std::string& label) {
    return UiButton(name, panel, KeyPlace(index), face, label, 24);
}

GameObject& TerminalPanel(const char* name, Transform& screens) {
    return UiImage(name, &screens, {{1, 0}, {-24, 130}, kTerminalSize, {1, 0}}, kBoard, true)
        .gameObject();
}

void BuildCardKeypad(Transform& screens, CashCollector& terminal) {
    GameObject& pannel = TerminalPanel("CardPannel", screens);
    Transform* face = &pannel.transform();
    terminal.recivedText.emplace_back(&ReadOut("CardRecivedText", face, 6, "Paid by", 22));
    terminal.output.emplace_back(&ReadOut("CardOutputText", face, 40, "Amount", 32));
    const char* keys = "123456789.0";
    for (int index = 0; keys[index]; ++index) {
        const char letter = keys[index];
        const std::string name = letter == '.' ? "NumPadPoint" : std::string("NumPad") + letter;
        OnPress(Key(name, face, index, kKey, std::string(1, letter)), terminal,
                [letter](CashCollector& t) { t.NumPadButton(letter); });
    }
    OnPress(Key("RemoveButton", face, 11, kKey, "<"), terminal,
            [](CashCollector& t) { t.RemoveButton(); });
    OnPress(Key("CardResetButton", face, 12, kClear, "C"), terminal,
            [](CashCollector& t) { t.CardResetButton(); });
    Button& confirm =
        UiButton("CardBuyButton", face,
                 TopLeft({2 * kKeyGap + kKeySize.x, kKeysTop + 4 * (kKeySize.y + kKeyGap)},
                         {2 * kKeySize.x + kKeyGap, kKeySize.y}),
                 kConfirm, "Pay", 26);
    OnPress(confirm, terminal, [](CashCollector& t) { t.CardBuyButton(); });
    terminal.pannelsForCard.emplace_back(&pannel);
    pannel.SetActive(false);
}

std::string FaceLabel(float value) {
    return value >= 1 ? "$" + ShortestFloat(value) : FormatNumber(value * 100, "0") + "¢";
}

void BuildCashDrawer(Transform& screens, CashCollector& terminal) {
    GameObject& pannel = TerminalPanel("CashPannel", screens);
    Transform* face = &pannel.transform();
    terminal.recivedText.emplace_back(&ReadOut("CashRecivedText", face, 4, "Received", 20));
    terminal.changeText.emplace_back(&ReadOut("CashChangeText", face, 33, "Change due", 20));
    terminal.output.emplace_back(&ReadOut("CashOutputText", face, 62, "Given back", 20));
    int index = 0;
    for (float value : kFaceValues) {
        OnPress(Key("Money" + ShortestFloat(value), face, index++, value >= 1 ? kNote : kCoin,
                    FaceLabel(value)),
                terminal, [value](CashCollector& t) { t.AddValue(value); });
    }
    OnPress(Key("CashResetButton", face, index++, kClear, "Reset"), terminal,
            [](CashCollector& t) { t.CashResetButton(); });
    OnPress(Key("CashBuyButton", face, index++, kConfirm, "Done"), terminal,
            [](CashCollector& t) { t.CashBuyButton(); });
    terminal.pannelsForCash.emplace_back(&pannel);
    pannel.SetActive(false);
}

// The terminal's manager sits at the till: notes and coins given back leave
// it and land on the shopper's side of the counter.
void BuildTerminal(Transform& store, Transform& screens) {
    GameObject& till = Group("CashCollector", &store, {6.9f, kFloor + 1.09f, 41.2f});
    auto& terminal = till.AddComponent<CashCollector>();
    terminal.point = &Marker("point", &till.transform(), {0, 0.05f, 0}).transform();
    terminal.target = &Marker("target", &till.transform(), {-0.7f, -0.03f, -0.25f}, 35).transform();
    terminal.penny = CoinTemplate();
    terminal.dollar = NoteTemplate();
    terminal.cashObjects = {PaymentCardTemplate(), PaymentCashTemplate()};
    BuildCardKeypad(screens, terminal);
    BuildCashDrawer(screens, terminal);
}

}  // namespace

void BuildStoreCheckout(const StationParts& parts) {
    Engine::BuildScope build;
    Transform& store = Named("Store").transform();
    Transform& hudCanvas = parts.hud.hud->transform();
    GameObject& screens = UiFill("CheckoutScreens", &hudCanvas);
    Counter& counter = BuildCounter(store, screens);
    BuildTerminal(store, screens.transform());
    screens.SetActive(false);
    auto& shown = hudCanvas.gameObject().AddComponent<CheckoutScreens>();
    shown.counter = &counter;
    shown.screens = &screens;
}

}  // namespace rs::station
