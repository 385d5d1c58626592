/*
 * Runs the stock cart as two states held in start. While idle, lines can be added or cleared;
 * while under way, Update counts timeRemaining down and then calls Done. Buy enters the second
 * state after payment, and ResumePendingOrder enters it without charging, from the order kept in
 * the preferences. Done leaves it, called by Update or by a rewarded video. Prices and box counts
 * live on the cart lines, and both the total and the full countdown are summed from them.
 */
#include "store/StockHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/MediationHandler.h"
#include "frame/MessageSystem.h"
#include "frame/game_stats.h"
#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "store/GameStateHandler.h"
#include "store/OrderHandler.h"
#include "store/PurchaseCard.h"
#include "store/TutorialHandler.h"
#include "store/pending_order.h"

namespace rs {
void StockHandler::Awake() {
    RegisterOverwrite(instance, *this);
}

void StockHandler::Start() {
    mediationHandler = FindObjectOfType<MediationHandler>();
    // Once a delivery has stored 0, the guide line points at the box point from the start. Another
    // stored value clears its destination, and a missing key leaves it untouched.
    if (Prefs::HasKey(Keys::FirstTimeBuy))
        PointGuideLineAtBoxPoint(SavedInt(Keys::FirstTimeBuy) == 0);
    ResumePendingOrder();
}

void StockHandler::Update() {
    if (start) {
        if (timeRemaining > 0) {
            timeRemaining -= Time::deltaTime();
            ShowRewardButtons(true);
            SaveCountdown();
        } else {
            // Delivery comes one update after the time runs out: with 0.01 seconds left, a frame
            // of 0.02 gives -0.01, which is shown as 00:00 and clamped to 0 below, and the next
            // update arrives here.
            Done();
            ShowRewardButtons(false);
        }
    }
    const std::string shown = DisplayTime(timeRemaining);
    for (const Ref<Text>& text : time)
        SetText(text, shown);
    timeRemaining =
        std::clamp(timeRemaining, 0.0f, static_cast<float>(std::numeric_limits<int>::max()));
    SetShown(timecard, start);
}

void StockHandler::AddToCart(const Product& product, int amount) {
    if (start) {
        ShowMessage("An Order Has All Ready Been Sent");
        return;
    }
    // A product already in the cart goes to its existing line, so the cart holds one line per
    // product.
    if (PurchaseCard* line = LineFor(product)) {
        line->UpdateCard(static_cast<float>(amount));
    } else if (!AddLine(product, static_cast<float>(amount))) {
        return;
    }
    UpdateDisplay();
    RecalculateCountdown();
}

// Returns null with the cart list unchanged when the line cannot be made; AddToCart then leaves
// the total and the countdown as they were.
PurchaseCard* StockHandler::AddLine(const Product& product, float amount) {
    if (!purchaseCardTemplate) {
        Log::Error("the stock cart has no line template; \"" + product.Name + "\" is not added");
        return nullptr;
    }
    GameObject& made = Instantiate(purchaseCardTemplate, CardUIParent.get());
    auto* card = made.GetComponent<PurchaseCard>();
    if (!card) {
        Log::Error("the cart line template makes \"" + made.name() +
                   "\" without a PurchaseCard; \"" + product.Name + "\" is not added");
        Destroy(made);
        return nullptr;
    }
    card->CreateCard(product, amount);
    purchaseCards.emplace_back(card);
    return card;
}

void StockHandler::RecalculateCountdown() {
    float boxes = 0;
    for (const Ref<PurchaseCard>& line : purchaseCards) {
        if (line)
            boxes += line->totalAmount;
    }
    // The countdown is worked out afresh from the whole cart: lines of 3 and 2 boxes give 50
    // seconds, whatever was left before.
    timeRemaining = kSecondsPerBox * boxes;
}

void StockHandler::Buy() {
    if (mediationHandler)
        mediationHandler->ShowInterstitial();
    if (purchaseCards.empty()) {
        ShowMessage("The Cart Is Empty!!");
        return;
    }
    GameStateHandler* store = GameStateHandler::instance.get();
    if (!store) {
        Log::Error("the stock cart cannot be paid: the store has no GameStateHandler");
        return;
    }
    const float total = CartTotal();
    // Cash exactly equal to the total is enough.
    if (total > store->cash) {
        ShowMessage("u don't have enough money");
        return;
    }
    start = true;

    Prefs::SetInt(Keys::TutorialShown, 1);
    if (TutorialHandler* tutorial = TutorialHandler::instance.get()) {
        // The smaller count keeps the loop inside the list when the scene has fewer panels than a
        // purchase hides.
        const size_t hidden = std::min<size_t>(TutorialHandler::kPanelsHiddenByPurchase,
                                               tutorial->tutorialpanels.size());
        for (size_t i = 0; i < hidden; ++i)
            SetShown(tutorial->tutorialpanels[i], false);
    }
    LockCart();
    // Spending is recorded line by line because one cart can mix furniture and goods; the cash
    // itself is taken once, as the cart total.
    for (const Ref<PurchaseCard>& line : purchaseCards) {
        if (line && line->product)
            GameStats::Add(line->product->productType == ProductType::Displayer
                               ? GameStats::StoreCashSpentOnFurniture
                               : GameStats::StoreCashSpentOnGoods,
                           line->totalPrice);
    }
    store->ChangeCash(-total);
    SavePendingOrder();
    ShowTotal(0);
}

void StockHandler::LockCart() {
    for (const Ref<PurchaseCard>& line : purchaseCards) {
        if (line && line->close)
            line->close->setInteractable(false);
    }
}

void StockHandler::SavePendingOrder() {
    const OrderHandler* catalogues = OrderHandler::instance.get();
    if (!catalogues) {
        Log::Warning("the store has no catalogues; the order under way is not kept for a restart");
        return;
    }
    std::vector<PendingLine> lines;
    for (const Ref<PurchaseCard>& line : purchaseCards) {
        // The card holds its amount as a float; rounding instead of truncating keeps 2.9999 as
        // three boxes.
        if (line && line->product)
            lines.push_back({line->product, static_cast<int>(std::lround(line->totalAmount))});
    }
    Prefs::SetString(Keys::PendingOrder, EncodePendingOrder(lines, *catalogues));
    // No countdown yields -1, so the next call must write. Otherwise, if a video had ended the
    // last order with 30 seconds saved, a new order of three boxes would match that 30 and leave
    // the stored time at the 0 written by Done.
    savedSeconds_ = -1;
    SaveCountdown();
}

void StockHandler::SaveCountdown() {
    // Rounding up means a restart gives back up to a second of waiting but never shortens it: 12.3
    // seconds left is stored as 13.
    const int seconds = static_cast<int>(std::ceil(std::max(timeRemaining, 0.0f)));
    // Update calls this every frame of an order; the comparison limits writes to changes of the
    // whole second.
    if (seconds == savedSeconds_)
        return;
    savedSeconds_ = seconds;
    Prefs::SetFloat(Keys::PendingOrderTime, static_cast<float>(seconds));
}

void StockHandler::ResumePendingOrder() {
    const std::string stored = SavedText(Keys::PendingOrder);
    const OrderHandler* catalogues = OrderHandler::instance.get();
    if (stored.empty() || !catalogues)
        return;
    std::vector<std::string> problems;
    const std::vector<PendingLine> lines = DecodePendingOrder(stored, *catalogues, problems);
    for (const std::string& problem : problems) {
        Log::Warning(std::string("the paid order under \"") + Keys::PendingOrder +
                     "\": " + problem + "; it is not delivered");
    }
    for (const PendingLine& line : lines) {
        if (PurchaseCard* card = LineFor(*line.product))
            card->UpdateCard(static_cast<float>(line.boxes));
        else
            AddLine(*line.product, static_cast<float>(line.boxes));
    }
    if (purchaseCards.empty())
        return;
    // The full countdown has to be known first, as it is the upper limit for the stored one. For
    // four boxes it is 40 seconds: a stored 12 resumes at 12, while a stored 500 resumes at 40.
    RecalculateCountdown();
    if (Prefs::HasKey(Keys::PendingOrderTime))
        timeRemaining = std::clamp(SavedFloat(Keys::PendingOrderTime), 0.0f, timeRemaining);
    start = true;
    LockCart();
    ShowTotal(0);
    // Counts this second as already written, so the next write waits until the countdown reaches
    // another whole second.
    savedSeconds_ = static_cast<int>(std::ceil(timeRemaining));
    Log::Info("the paid order of " + std::to_string(purchaseCards.size()) +
              " lines is under way again, " + DisplayTime(timeRemaining) + " to its delivery");
}

void StockHandler::Clear() {
    if (start) {
        ShowMessage("An Order is In progress");
        return;
    }
    for (const Ref<PurchaseCard>& line : purchaseCards) {
        if (line)
            Destroy(line->gameObject());
    }
    ShowTotal(0);
    purchaseCards.clear();
    timeRemaining = 0;
}

void StockHandler::Done() {
    // The lines leave the cart at the end of the frame; walk a copy.
    const std::vector<Ref<PurchaseCard>> lines = purchaseCards;
    for (const Ref<PurchaseCard>& line : lines) {
        if (line)
            line->Bought();
    }
    Prefs::SetInt(Keys::FirstTimeBuy, 0);
    // Blanking the saved order keeps the next start from delivering the same boxes again.
    Prefs::SetString(Keys::PendingOrder, "");
    Prefs::SetFloat(Keys::PendingOrderTime, 0);
    PointGuideLineAtBoxPoint(true);
    ShowMessage(lines.size() <= 1 ? "Product Has Been Develird" : "Products Has Been Develird");
    // Logged before the reset below: 0 when the countdown ran out, more when a video ended the
    // order early.
    Log::Info(ShortestFloat(timeRemaining));
    start = false;
    timeRemaining = 0;
    ShowRewardButtons(false);
}

void StockHandler::RewardedVide() {
    if (!mediationHandler)
        return;
    // A reward that arrives after the order was delivered must not send the
    // next, unpaid cart.
    mediationHandler->ShowRewardedVideo([self = Ref<StockHandler>(this)] {
        // The video may finish after this handler is destroyed, so the callback holds a Ref and
        // tests it before use.
        if (self && self->start)
            self->Done();
    });
}

void StockHandler::UpdateDisplay() {
    ShowTotal(CartTotal());
}

float StockHandler::CartTotal() const {
    float total = 0;
    for (const Ref<PurchaseCard>& line : purchaseCards) {
        if (line)
            total += line->totalPrice;
    }
    return total;
}

std::string StockHandler::DisplayTime(float seconds) {
    const float shown = std::max(seconds, 0.0f);
    const auto minutes = static_cast<long long>(std::floor(shown / 60));
    // The remainder drops its fraction, so 125.7 seconds gives 2 minutes and 5 seconds, shown as
    // 02:05.
    const auto rest = static_cast<long long>(std::floor(std::fmod(shown, 60.0f)));
    return Format("{0:00}:{1:00}", minutes, rest);
}

PurchaseCard* StockHandler::LineFor(const Product& product) const {
    for (const Ref<PurchaseCard>& line : purchaseCards) {
        if (line && line->product == &product)
            return line.get();
    }
    return nullptr;
}

// The amount is passed in rather than summed here, because a paid cart shows 0 while its lines
// still carry their prices until delivery.
void StockHandler::ShowTotal(float total) {
    const std::string shown = FormatNumber(total, "$0");
    for (const Ref<Text>& text : totalPriceText)
        SetText(text, shown);
}

void StockHandler::ShowRewardButtons(bool shown) {
    SetShown(RewardAdButton, shown);
    SetShown(RewardAdButton1, shown);
}

void StockHandler::PointGuideLineAtBoxPoint(bool atBoxPoint) {
    TutorialHandler* tutorial = TutorialHandler::instance.get();
    if (!tutorial || !tutorial->navmeshPath)
        return;
    // An unset BoxPoint gives a null destination too, the same as passing false.
    tutorial->navmeshPath->SetDestination(atBoxPoint ? BoxPoint.get() : nullptr);
}

}  // namespace rs
