/*
 * Runs the checkout from the player's side and keeps the current sale. Update watches for the E
 * key, switches counter mode and, while it lasts, holds the player in a fixed pose. A sale passes
 * through three calls in order: a Customer puts its goods down with AddToCounter, a tapped
 * CounterProduct reports itself through AddToCart, and Buy closes the sale. The waiting Customer
 * learns of progress from the scanned marks in its cart and from its Purchased flag. Receipt
 * cards, total and naming count belong to one sale and are reset together in Buy.
 */
#include "store/Counter.h"

#include "frame/game_stats.h"
#include "frame/instance_rules.h"
#include "frame/scene_objects.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "store/CounterCard.h"
#include "store/CounterProduct.h"
#include "store/GameStateHandler.h"
#include "store/centre_look_ray.h"
#include "store/touch_ray.h"

namespace rs {
namespace {

// Climbs from the object hit to the root, so a collider on a child part of the counter counts as
// the counter.
bool CarriesCounter(const Transform& seen) {
    for (const Transform* at = &seen; at; at = at->parent()) {
        if (at->gameObject().GetComponent<Counter>())
            return true;
    }
    return false;
}

// Null when there is no player or it carries no controller; SwitchCounterMode then leaves movement
// alone.
FirstPersonController* Movement(const GameStateHandler& store) {
    const Transform* player = store.player.get();
    return player ? player->gameObject().GetComponent<FirstPersonController>() : nullptr;
}

}  // namespace

void Counter::Awake() {
    RegisterOverwrite(instance, *this);
    outline_ = GetComponent<Outline>();
}

void Counter::Start() {
    // Counter mode starts off, so what SwitchCounterMode shows only in that mode is hidden here.
    if (const GameStateHandler* store = GameStateHandler::instance.get())
        SetShown(store->outOfCounter, false);
}

void Counter::Update() {
    const bool looking = LooksAtCounter();
    // In counter mode E works even when the look ray misses the counter, so the player can step
    // back out.
    if ((looking || toggle) && Engine::Current().input().GetKeyDown(KeyCode::E))
        SwitchCounterMode();
    // Comes after the switch, so the pull starts in the same frame as the mode.
    if (toggle)
        HoldPlayerAtCounter();
    if (Outline* glow = outline_.get())
        glow->width = looking && !toggle ? kHighlightWidth : 0;
}

bool Counter::LooksAtCounter() const {
    RaycastHit hit;
    return CentreLookHit(kLookDepth, kLookLength, Physics::AllLayers,
                         QueryTriggerInteraction::Ignore, hit) &&
           CarriesCounter(hit.collider->transform());
}

void Counter::SwitchCounterMode() {
    toggle = !toggle;
    GameStateHandler* store = GameStateHandler::instance.get();
    if (!store) {
        Log::Error("the counter has no GameStateHandler to take the player from");
        return;
    }
    // The pulls end before the movement controller is enabled again, so the two don't drive the
    // player together.
    if (!toggle)
        ReleasePlayer();
    if (FirstPersonController* movement = Movement(*store))
        movement->setEnabled(!toggle);
    SetShown(store->buttons, !toggle);
    SetShown(store->outOfCounter, toggle);
    for (const Ref<GameObject>& readOut : hiddenInCounterMode)
        SetShown(readOut, !toggle);
}

// A pull is started again whenever the last one has ended away from the
// pose, so the player stays at the standing point, turned to the counter, for
// as long as counter mode lasts. One already in the pose is left alone: a pull
// from there to there would still move it by rounding.
void Counter::HoldPlayerAtCounter() {
    const GameStateHandler* store = GameStateHandler::instance.get();
    Transform* player = store ? store->player.get() : nullptr;
    const Transform* spot = standingPoint.get();
    if (!player || !spot)
        return;
    const Vec3 at = spot->position();
    if (!toStandingPoint_.IsActive() && player->position() != at) {
        // Landing on the exact position matters: the test above compares exact values, so a
        // rounding remainder would start a fresh pull each time one ended. The two turns below do
        // the same.
        toStandingPoint_ = Tweens::Move(*player, at, kPoseSeconds).OnComplete([player, at] {
            player->setPosition(at);
        });
    }
    const Quat facing = QuatFromEuler(kStandingRotation);
    if (!toStandingRotation_.IsActive() && player->rotation() != facing) {
        toStandingRotation_ =
            Tweens::Rotate(*player, kStandingRotation, kPoseSeconds).OnComplete([player, facing] {
                player->setRotation(facing);
            });
    }
    // The player's first child is taken as its view. It tilts in local space, on top of the body's
    // turn.
    Transform* view = player->childCount() > 0 ? player->GetChild(0) : nullptr;
    const Quat tilt = QuatFromEuler(kViewRotation);
    if (view && !toViewRotation_.IsActive() && view->localRotation() != tilt) {
        toViewRotation_ =
            Tweens::RotateLocal(*view, kViewRotation, kPoseSeconds).OnComplete([view, tilt] {
                view->setLocalRotation(tilt);
            });
    }
}

// A pull still under way would fight the player's own walking and looking.
void Counter::ReleasePlayer() {
    for (const Tween& pull : {toStandingPoint_, toStandingRotation_, toViewRotation_})
        pull.Kill();
}

// The copy keeps the address of the cart entry, so the shopper's cart must not move its entries
// while goods lie here. A model without a box is still put down but joins no row.
void Counter::AddToCounter(Cart& cart, Customer& c) {
    const Product* good = cart.product;
    if (!good || !good->Mesh) {
        Log::Error("a shopper's cart entry has no good with a model to put on the counter");
        return;
    }
    GameObject& copy = Instantiate(good->Mesh);
    copy.setName("CounterProduct" + std::to_string(++goodsPutDown_));
    auto& onCounter = copy.AddComponent<CounterProduct>();
    onCounter.pd = &cart;
    onCounter.customer = &c;
    Stack* layout = stack.get();
    auto* box = copy.GetComponent<BoxCollider>();
    if (!box)
        Log::Error("the model of \"" + good->Name + "\" has no collision box to lay it out by");
    if (layout && box) {
        layout->objects.emplace_back(box);
        layout->UpdateDisplay();
    }
}

// Bills one unit. Cards are matched by good, so three scans of a good at 1.50 give one card with
// count 3 and $4.50, and add 4.50 to the total. When no card can be made the entry is still marked
// and billed, so the shopper's wait for its scans can end.
void Counter::AddToCart(Cart& pd, Customer& c) {
    const Product* good = pd.product;
    if (!good)
        return;
    if (CounterCard* line = CardFor(*good)) {
        line->CreateCard(*line->pd, c);
    } else if (CounterCard* card = NewCard()) {
        card->CreateCard(*good, c);
        purchaseCards.emplace_back(card);
    }
    pd.scaned = true;
    totalprice += good->profit;
    ShowTotal(FormatNumber(totalprice, "$0.00"));
}

// Compares the addresses of catalogue records, not names.
CounterCard* Counter::CardFor(const Product& good) const {
    for (const Ref<CounterCard>& card : purchaseCards) {
        if (card && card->pd == &good)
            return card.get();
    }
    return nullptr;
}

CounterCard* Counter::NewCard() {
    if (!counterCardTemplate) {
        Log::Error("the counter has no receipt card template; the scan is not listed");
        return nullptr;
    }
    GameObject& made = Instantiate(counterCardTemplate, counterCardParent.get());
    auto* card = made.GetComponent<CounterCard>();
    if (!card) {
        Log::Error("the receipt card template makes \"" + made.name() + "\" without a CounterCard");
        // Without its card the made object is useless; it goes, and the caller gets null and lists
        // nothing.
        Destroy(made);
    }
    return card;
}

// Reads the sale before clearing it: the cards release the shopper and give the unit counts, then
// the total is booked, and only then zeroed. Several cards may name the same shopper; setting its
// flag again changes nothing.
void Counter::Buy() {
    for (const Ref<CounterCard>& card : purchaseCards) {
        if (!card)
            continue;
        if (Customer* shopper = card->customer.get())
            shopper->Purchased = true;
        GameStats::Count(GameStats::UnitsSold, card->_totalAmount);
        Destroy(card->gameObject());
    }
    purchaseCards.clear();
    goodsPutDown_ = 0;
    GameStats::Count(GameStats::ShoppersServed);
    GameStats::Add(GameStats::StoreCashEarned, totalprice);
    if (GameStateHandler* store = GameStateHandler::instance.get())
        store->ChangeCash(totalprice);
    else
        Log::Error("the counter has no GameStateHandler; the sale's $" +
                   FormatNumber(totalprice, "0.00") + " is not booked");
    totalprice = 0;
    ShowTotal(FormatNumber(0, "$0"));
}

void Counter::ShowTotal(const std::string& shown) const {
    for (const Ref<Text>& text : totalPriceText)
        SetText(text, shown);
}

}  // namespace rs
