/*
 * Takes one payment at a time through one of two modes, card or cash, that share the price, the
 * customer and the text fields. Active picks the mode and fills in its amounts, the buttons then
 * edit cardInput or _return, and each edit redraws the display. The two confirmation buttons check
 * the entry and meet in CompleteSale, after which they clear their own entry and hide their
 * panels.
 */
#include "store/CashCollector.h"

#include <cmath>

#include "frame/MediationHandler.h"
#include "frame/MessageSystem.h"
#include "frame/game_stats.h"
#include "frame/instance_rules.h"
#include "frame/scene_objects.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "store/Counter.h"
#include "store/GameStateHandler.h"

namespace rs {
namespace {

void Notify(const std::string& text) {
    if (MessageSystem* messages = MessageSystem::instance.get())
        messages->Message(MessageSystem::MessageType::Log, text);
}

void ShowAll(const std::vector<Ref<GameObject>>& panels, bool shown) {
    for (const Ref<GameObject>& panel : panels)
        SetShown(panel, shown);
}

void WriteAll(const std::vector<Ref<Text>>& texts, const std::string& shown) {
    for (const Ref<Text>& text : texts)
        SetText(text, shown);
}

// Rounds to the nearest cent instead of cutting off: 0.29 as a float is slightly less than 0.29,
// and truncation would give 28 instead of 29.
long Cents(float amount) {
    return std::lround(static_cast<double>(amount) * 100);
}

}  // namespace

void CashCollector::Awake() {
    RegisterOverwrite(instance, *this);
}

void CashCollector::Active(PaymentType paymentType, Customer* payer, float bill, float handedOver) {
    customer = payer;
    type = paymentType;
    price = bill;
    if (type == PaymentType::Cash) {
        ShowAll(pannelsForCard, false);
        ShowAll(pannelsForCash, true);
        recived = handedOver;
        // For a bill of 37.5 paid with 50, the change due is 12.5.
        change = recived - price;
        ShowCashDisplay();
    } else {
        ShowAll(pannelsForCard, true);
        ShowAll(pannelsForCash, false);
        cardInput = "0";
        ShowCardDisplay();
    }
}

void CashCollector::ShowCardDisplay() const {
    WriteAll(recivedText, "Card");
    WriteAll(output, Format("${0}", cardInput));
}

void CashCollector::ShowCashDisplay() const {
    WriteAll(changeText, FormatNumber(change, "$0.00"));
    WriteAll(recivedText, FormatNumber(recived, "$0.00"));
    WriteAll(output, FormatNumber(_return, "$0.00"));
}

void CashCollector::NumPadButton(char letter) {
    // The lone "0" stands for an empty entry, so the first key replaces it: 5 and then 0 give
    // "50", not "050".
    if (cardInput == "0")
        cardInput.clear();
    cardInput += letter;
    ShowCardDisplay();
}

void CashCollector::RemoveButton() {
    if (!cardInput.empty())
        cardInput.pop_back();
    // Deleting the last character brings back "0", so the display is never left blank.
    if (cardInput.empty())
        cardInput = "0";
    ShowCardDisplay();
}

void CashCollector::CardResetButton() {
    cardInput = "0";
    ShowCardDisplay();
}

void CashCollector::CardBuyButton() {
    // Refused presses count too. After one wrong press and two right ones, the second sale is the
    // third press and asks for the advertisement.
    ++clickCount;
    // Compared as text, not as a number, so the keyed characters must be exactly those
    // ShortestFloat writes for the price.
    if (cardInput == ShortestFloat(price)) {
        CompleteSale("+5 Xp");
        cardInput = "0";
        ShowAll(pannelsForCard, false);
        if (clickCount % kPressesPerAdvertisement == 0) {
            // Asked at the moment of the request: the ad manager outlives scenes.
            if (auto* ads = FindObjectOfType<MediationHandler>())
                ads->ShowInterstitial();
            Notify("Showing Ad...");
        }
    } else {
        Notify("PlZ Enter The Currect Amount");
    }
    ShowCardDisplay();
}

void CashCollector::AddValue(float value) {
    // Values from 1 up fly as the dollar model, smaller ones such as 0.25 as the penny.
    const Template& model = value >= 1 ? dollar : penny;
    const Transform* from = point.get();
    const Transform* to = target.get();
    if (model && from && to) {
        GameObject& note = Instantiate(model, from->position(), Quat(1, 0, 0, 0));
        Tweens::Move(note.transform(), to->position(), kMoneyFlightSeconds);
        Tweens::Rotate(note.transform(), to->eulerAngles(), kMoneyFlightSeconds);
        money.emplace_back(&note);
    }
    // The amount counts even if a model or an end point is not set and no note could be shown.
    _return += value;
    ShowCashDisplay();
}

void CashCollector::CashResetButton() {
    _return = 0;
    ClearMoney();
    ShowCashDisplay();
}

bool CashCollector::ChangeIsRight() const {
    return Cents(change) == Cents(_return);
}

void CashCollector::CashBuyButton() {
    if (!ChangeIsRight()) {
        Notify("Please return the proper amount of change.");
        ShowCashDisplay();
        return;
    }
    CompleteSale("+5 XP");
    // Active does not touch _return, so clearing it here lets the next cash payment start counting
    // from zero.
    change = _return = recived = price = 0;
    ClearMoney();
    ShowAll(pannelsForCash, false);
    ShowCashDisplay();
}

void CashCollector::ClearMoney() {
    for (const Ref<GameObject>& note : money) {
        // A note may have been destroyed by other means, so each Ref is checked before use.
        if (GameObject* given = note.get())
            Destroy(*given);
    }
    money.clear();
}

void CashCollector::CompleteSale(const char* message) {
    if (Counter* counter = Counter::instance.get())
        counter->Buy();
    else
        Log::Error("a payment was taken without a counter to book the sale at");
    if (GameStateHandler* store = GameStateHandler::instance.get())
        store->AddExperience(kExperiencePerSale);
    GameStats::Add(GameStats::ShopXpEarned, kExperiencePerSale);
    Notify(message);
    // The shopper may have left by now; the sale and the experience still stand, and only the
    // saving of the shelves is skipped.
    if (Customer* shopper = customer.get()) {
        for (Cart& entry : shopper->products) {
            if (ProductDisplay* slot = entry.productDisplay.get())
                slot->Save();
        }
    }
}

}  // namespace rs
