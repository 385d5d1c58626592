#include "tools/sim/store_player.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/time.h"
#include "store/CashCollector.h"
#include "store/CashObject.h"
#include "store/Counter.h"
#include "store/CounterProduct.h"
#include "store/CustomerHandler.h"
#include "store/DisplayCard.h"
#include "store/GameStateHandler.h"
#include "store/GameStateSaver.h"
#include "store/InputManager.h"
#include "store/PurchaseCard.h"
#include "store/StockHandler.h"
#include "store/centre_look_ray.h"

namespace rs {
namespace {

constexpr float kAnyPatience = std::numeric_limits<float>::infinity();
// A box is put down for a car whose driver has no more than this left.
constexpr float kUnpackPatience = 10;
// How often the player looks up from the counter for the next shopper.
constexpr double kGlanceSeconds = 0.25;
// How long a shopper at the head of the queue may take to lay its goods down.
constexpr double kGoodsDownSeconds = 15;
// How long the payment may take to appear in the shopper's hand.
constexpr double kPaymentSeconds = 5;
// The last sale's goods and payment are gone this long after it.
constexpr double kLingerSeconds = 3;
// A unit reaches its slot well within this.
constexpr double kUnitSeconds = 2;
// A low slot is hidden behind the one above it from close by: the player
// steps back from the shelf by this much at a time, this far at most.
constexpr float kStepBack = 0.5f;
constexpr float kFurthestBack = 3;
// How far from the bin's middle an empty box is thrown from, and how long
// the player watches it go in.
constexpr float kThrowDistance = 1.3f;
constexpr double kWatchThrowSeconds = 0.5;
// The counter's leave button reaches the game in the frame after the tap.
constexpr double kKeyButtonSeconds = 0.5;
// The notes and coins of the cash drawer, in cents, largest first.
constexpr long kFacesInCents[] = {10000, 5000, 2000, 1000, 500, 100, 25, 10, 5, 1};

bool StoreOpen() {
    const CustomerHandler* arrivals = CustomerHandler::instance.get();
    return arrivals && arrivals->shopActive;
}

// The shopper at the head of the queue, at the counter.
Customer* ShopperAtCounter() {
    const CustomerHandler* arrivals = CustomerHandler::instance.get();
    if (!arrivals || arrivals->line.empty())
        return nullptr;
    Customer* head = arrivals->line.front().get();
    return head && head->state == Customer::AIState::isPurching && !head->Purchased ? head
                                                                                    : nullptr;
}

bool ShoppersQueueing() {
    const CustomerHandler* arrivals = CustomerHandler::instance.get();
    return arrivals && !arrivals->line.empty();
}

bool InCounterMode() {
    const Counter* counter = Counter::instance.get();
    return counter && counter->toggle;
}

bool OrderUnderWay() {
    const StockHandler* stock = StockHandler::instance.get();
    return stock && stock->start;
}

// The box of goods in the hands (a furniture box goes straight to its placement).
Box* Carried() {
    for (Box* box : FindObjectsOfType<Box>()) {
        if (box->inHand && box->productTypeInHand == ProductType::Product)
            return box;
    }
    return nullptr;
}

std::vector<ProductContainer*> Furniture() {
    std::vector<ProductContainer*> pieces;
    if (const GameStateSaver* saver = GameStateSaver::instance.get()) {
        for (const Ref<ProductContainer>& piece : saver->Containers) {
            if (ProductContainer* live = piece.get();
                live && live->gameObject().activeInHierarchy())
                pieces.push_back(live);
        }
    }
    return pieces;
}

// The slot to put units of `good` on: one that holds it and has room, else an empty one.
ProductDisplay* SlotFor(const Product& good) {
    ProductDisplay* empty = nullptr;
    for (ProductContainer* piece : Furniture()) {
        if (piece->containerType != good.requriedContainerType)
            continue;
        for (const Ref<ProductDisplay>& ref : piece->productDisplays) {
            ProductDisplay* slot = ref.get();
            if (!slot)
                continue;
            if (slot->product == &good && slot->itemsAvailable < slot->capacity())
                return slot;
            if (!slot->product && !empty)
                empty = slot;
        }
    }
    return empty;
}

// Lying still on the floor: a falling or rolling box is picked up once it lands.
bool Resting(const Box& box) {
    const Rigidbody* body = box.rb.get();
    return !box.inHand && (!body || body->IsSleeping());
}

bool TakesMore(const ProductDisplay& slot, const Product& good) {
    return !slot.product || (slot.product == &good && slot.itemsAvailable < slot.capacity());
}

// The slot the store's centre look ray rests on, as a carried box sees it.
const ProductDisplay* AimedSlot() {
    const InputManager* input = InputManager::instance.get();
    const Camera* camera = input ? input->sceneCamera.get() : nullptr;
    if (!camera)
        return nullptr;
    RaycastHit hit;
    if (!CentreLookHit(*camera, Box::kLookDepth, Box::kLookLength, input->interactable,
                       QueryTriggerInteraction::Ignore, hit))
        return nullptr;
    return hit.collider->gameObject().GetComponent<ProductDisplay>();
}

std::string PathTo(const ProductDisplay& slot) {
    const ProductContainer* piece = slot.productContainer.get();
    return (piece ? piece->gameObject().name() + "/" : std::string()) + slot.gameObject().name();
}

// Units of `good` on the shelves and in the boxes still to be shelved.
int UnitsOf(const Product& good) {
    int units = 0;
    for (ProductContainer* piece : Furniture()) {
        for (const Ref<ProductDisplay>& slot : piece->productDisplays) {
            if (slot && slot->product == &good)
                units += slot->itemsAvailable;
        }
    }
    for (const Box* box : FindObjectsOfType<Box>()) {
        if (box->productInHand == &good)
            units += box->itemsAvailable;
    }
    return units;
}

const DisplayCard* CardFor(const Product& good) {
    for (const DisplayCard* card : FindObjectsOfType<DisplayCard>(true)) {
        if (card->product == &good)
            return card;
    }
    return nullptr;
}

// No other shown object of the same component carries this one's name, so
// a tap by name finds it.
template <class T>
bool OnlyOneNamed(const T& thing) {
    for (const T* other : FindObjectsOfType<T>()) {
        if (other != &thing && other->gameObject().name() == thing.gameObject().name())
            return false;
    }
    return true;
}

Transform* StandingPoint() {
    const Counter* counter = Counter::instance.get();
    return counter ? counter->standingPoint.get() : nullptr;
}

// In the store, behind the counter: where every store job starts from.
void StandBehindCounter() {
    if (const Transform* spot = StandingPoint())
        SimHands::StandAt(spot->position());
}

}  // namespace

StorePlayer::Job StorePlayer::NextJob() const {
    if (!CustomerHandler::instance || !Counter::instance || !StockHandler::instance ||
        !CashCollector::instance)
        return Job::None;
    if (!StoreOpen())
        return Job::Open;
    if (ShopperAtCounter())
        return Job::Checkout;
    if (GoodsBoxLying(true))
        return Job::Shelve;
    if (GoodsBoxLying(false))
        return Job::Bin;
    if (!GoodsToOrder().empty())
        return Job::Reorder;
    return Job::None;
}

Routine StorePlayer::Work() {
    const Job job = NextJob();
    // Whatever the last job left open or in the hands is put away first.
    if (job != Job::None)
        co_await FreeHands();
    switch (job) {
        case Job::None:
            break;
        case Job::Open:
            co_await OpenStore();
            break;
        case Job::Checkout:
            co_await WorkCounter();
            break;
        case Job::Shelve:
            co_await ShelveBox(GoodsBoxLying(true));
            break;
        case Job::Bin:
            co_await BinBox(GoodsBoxLying(false));
            break;
        case Job::Reorder:
            co_await Reorder();
            break;
    }
}

Routine StorePlayer::FreeHands() {
    if (Shown("StockPannel"))
        co_await hands_.Do("press", "CloseStockBtn");
    if (InCounterMode())
        co_await LeaveCounter();
    if (Carried()) {
        // Set down towards the delivery point, to be picked up again later.
        co_await hands_.Do("look", "BoxPoint");
        co_await hands_.Do("key", "Z");
    }
}

// --- The sign -------------------------------------------------------------------------

Routine StorePlayer::OpenStore() {
    StandBehindCounter();
    co_await hands_.Do("look", "OpenSign");
    co_await hands_.Do("key", "E");
    if (!StoreOpen())
        hands_.Stumble("the store's sign did not turn to open");
}

// --- The checkout ---------------------------------------------------------------------

Routine StorePlayer::WorkCounter() {
    co_await StepBehindCounter();
    while (InCounterMode() && !carNeedsPlayer_(kAnyPatience)) {
        if (const Ref<Customer> shopper = ShopperAtCounter()) {
            co_await Sell(shopper);
            if (shopper && ShopperAtCounter() == shopper.get()) {
                hands_.Stumble("the sale of " + shopper->gameObject().name() + " did not complete");
                break;
            }
        } else if (ShoppersQueueing()) {
            co_await Wait(kGlanceSeconds);
        } else {
            break;
        }
    }
    co_await LeaveCounter();
}

Routine StorePlayer::StepBehindCounter() {
    if (InCounterMode())
        co_return;
    StandBehindCounter();
    co_await hands_.Do("look", "CheckoutCounter");
    co_await hands_.Do("key", "E");
    // The pull into the counter's pose.
    co_await Wait(Counter::kPoseSeconds + 0.2);
    if (!InCounterMode())
        hands_.Stumble("E at the counter did not start counter mode");
}

Routine StorePlayer::LeaveCounter() {
    if (!InCounterMode())
        co_return;
    co_await hands_.Do("press", "outOfCounter");
    const double left = Deadline(kKeyButtonSeconds);
    co_await WaitUntil([left] { return !InCounterMode() || Passed(left); });
    if (InCounterMode())
        hands_.Stumble("the counter's leave button did not end counter mode");
}

Routine StorePlayer::Sell(Ref<Customer> shopper) {
    const double goodsDown = Deadline(kGoodsDownSeconds);
    co_await WaitUntil(
        [shopper, goodsDown] { return !shopper || shopper->onCounter || Passed(goodsDown); });
    if (!shopper || !shopper->onCounter)
        co_return;
    co_await ScanGoods(shopper);
    if (!shopper)
        co_return;
    co_await TakePayment(shopper);
    const CashCollector* terminal = CashCollector::instance.get();
    if (!shopper || !terminal)
        co_return;
    if (terminal->type == PaymentType::Card)
        co_await KeyCardAmount();
    else
        co_await CountOutChange();
    // The sale is booked in the frame of the confirmation.
    co_await NextFrame();
}

Routine StorePlayer::ScanGoods(Ref<Customer> payer) {
    for (;;) {
        std::vector<Ref<CounterProduct>> left;
        for (CounterProduct* good : FindObjectsOfType<CounterProduct>()) {
            if (good->customer == payer && !good->clicked)
                left.emplace_back(good);
        }
        if (left.empty())
            co_return;
        // A good lying behind another cannot be tapped yet: the one in front
        // is scanned first, as a person would, and the rest come into view.
        bool scanned = false;
        std::string missed;
        for (const Ref<CounterProduct>& next : left) {
            const double lingering = Deadline(kLingerSeconds);
            co_await WaitUntil(
                [next, lingering] { return !next || OnlyOneNamed(*next) || Passed(lingering); });
            if (!next)
                continue;
            co_await hands_.Do("tap", next->gameObject().name());
            if (!next || next->clicked) {
                scanned = true;
                break;
            }
            missed = next->gameObject().name();
        }
        if (!scanned) {
            hands_.Stumble("a tap on " + missed + " did not scan it");
            co_return;
        }
    }
}

Routine StorePlayer::TakePayment(Ref<Customer> payer) {
    auto held = [payer]() -> CashObject* {
        for (CashObject* payment : FindObjectsOfType<CashObject>()) {
            if (payment->customer == payer)
                return payment;
        }
        return nullptr;
    };
    const double handedOut = Deadline(kPaymentSeconds);
    co_await WaitUntil([payer, held, handedOut] {
        return !payer || payer->interacted || held() || Passed(handedOut);
    });
    const Ref<CashObject> payment = held();
    if (!payment) {
        if (payer && !payer->interacted)
            hands_.Stumble(payer->gameObject().name() + " held out no payment");
        co_return;
    }
    const double lingering = Deadline(kLingerSeconds);
    co_await WaitUntil(
        [payment, lingering] { return !payment || OnlyOneNamed(*payment) || Passed(lingering); });
    if (payment)
        co_await hands_.Do("tap", payment->gameObject().name());
}

Routine StorePlayer::KeyCardAmount() {
    const CashCollector* terminal = CashCollector::instance.get();
    if (!terminal || !Shown("CardPannel"))
        co_return;
    // The bill as the terminal reads it: "12.5", not "12.50".
    for (char letter : ShortestFloat(terminal->price)) {
        // Named first: gcc 12 frees the temporaries of a conditional in a co_await twice.
        std::string key =
            letter == '.' ? std::string("NumPadPoint") : "NumPad" + std::string(1, letter);
        co_await hands_.Do("press", std::move(key));
    }
    co_await hands_.Do("press", "CardBuyButton");
}

Routine StorePlayer::CountOutChange() {
    const CashCollector* terminal = CashCollector::instance.get();
    if (!terminal || !Shown("CashPannel"))
        co_return;
    long cents = std::lround(static_cast<double>(terminal->change) * 100);
    for (long face : kFacesInCents) {
        for (; cents >= face; cents -= face) {
            std::string key = "Money" + ShortestFloat(static_cast<float>(face) / 100);
            co_await hands_.Do("press", std::move(key));
        }
    }
    co_await hands_.Do("press", "CashBuyButton");
}

// --- Boxes ----------------------------------------------------------------------------

Box* StorePlayer::GoodsBoxLying(bool withUnits) const {
    for (Box* box : FindObjectsOfType<Box>()) {
        if (!Resting(*box) || box->productTypeInHand != ProductType::Product ||
            std::find(givenUp_.begin(), givenUp_.end(), Ref<Box>(box)) != givenUp_.end())
            continue;
        if (withUnits
                ? box->itemsAvailable > 0 && box->productInHand && SlotFor(*box->productInHand)
                : box->itemsAvailable <= 0)
            return box;
    }
    return nullptr;
}

Routine StorePlayer::PickUp(Ref<Box> box) {
    if (!box)
        co_return;
    StandBehindCounter();
    const std::string name = box->gameObject().name();
    co_await hands_.Do("goto", name);
    co_await hands_.Do("look", name);
    co_await hands_.Do("key", "E");
    if (!Carried()) {
        hands_.Stumble("E on " + name + " did not pick it up; it is left where it lies");
        givenUp_.emplace_back(box);
    }
}

Routine StorePlayer::ShelveBox(Ref<Box> box) {
    co_await PickUp(box);
    const Ref<Box> held = Carried();
    while (held && held->itemsAvailable > 0 && held->productInHand &&
           !carNeedsPlayer_(kUnpackPatience)) {
        ProductDisplay* slot = SlotFor(*held->productInHand);
        if (!slot)
            break;
        const int before = held->itemsAvailable;
        co_await UnpackOnto(held, slot);
        if (!held || held->itemsAvailable == before)
            break;
    }
    if (held && held->itemsAvailable <= 0)
        co_await BinBox(held);
    else
        co_await FreeHands();
}

Routine StorePlayer::UnpackOnto(Ref<Box> held, Ref<ProductDisplay> target) {
    const Product* good = held ? held->productInHand : nullptr;
    const ProductContainer* piece = target ? target->productContainer.get() : nullptr;
    if (!piece || !piece->CustomerPoint || !good)
        co_return;
    // From where shoppers stand, backing off until the aim rests on the slot.
    const Vec3 front = piece->CustomerPoint->position();
    Vec3 away = front - target->transform().position();
    away.y = 0;
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(0, 0, 1);
    for (float back = 0; back <= kFurthestBack; back += kStepBack) {
        SimHands::StandAt(front + away * back);
        co_await hands_.Do("look", PathTo(*target));
        if (!target || AimedSlot() == target.get())
            break;
    }
    if (!target || AimedSlot() != target.get()) {
        hands_.Stumble("no spot in front of the shelf shows " +
                       (target ? PathTo(*target) : std::string("the slot")) +
                       " in the middle of the view");
        co_return;
    }
    while (held && target && held->itemsAvailable > 0 && TakesMore(*target, *good)) {
        const int before = held->itemsAvailable;
        co_await hands_.Do("key", "C");
        const double arrived = Deadline(kUnitSeconds);
        co_await WaitUntil([held, before, arrived] {
            return !held || (held->canPlace && held->itemsAvailable < before) || Passed(arrived);
        });
        if (held && held->itemsAvailable == before) {
            hands_.Stumble("C on " + PathTo(*target) + " moved no unit");
            co_return;
        }
        if (carNeedsPlayer_(kUnpackPatience))
            co_return;
    }
}

Routine StorePlayer::BinBox(Ref<Box> box) {
    if (box && !box->inHand)
        co_await PickUp(box);
    // The look may have found another box than the one meant.
    const Ref<Box> held = Carried();
    if (!held)
        co_return;
    // Close by the bin, on the side of the counter: thrown from there the box
    // meets the bin at once, before it could come between the eye and the bin.
    const GameObject* bin = FindNamed("StoreBin");
    const Transform* counterSide = StandingPoint();
    if (bin && counterSide) {
        Vec3 towardsCounter = counterSide->position() - bin->transform().position();
        towardsCounter.y = 0;
        if (glm::length(towardsCounter) > 1e-3f)
            SimHands::StandAt(bin->transform().position() +
                              glm::normalize(towardsCounter) * kThrowDistance);
    }
    co_await hands_.Do("look", "StoreBin");
    co_await hands_.Do("key", "Z");
    // The bin takes a box that meets it while the player looks at it.
    co_await Wait(kWatchThrowSeconds);
    // An empty box thrown is done with, in the bin or beside it.
    std::erase_if(givenUp_, [](const Ref<Box>& gone) { return !gone; });
    if (held && held->itemsAvailable <= 0)
        givenUp_.emplace_back(held);
}

// --- Ordering -------------------------------------------------------------------------

std::vector<const Product*> StorePlayer::GoodsToOrder() const {
    const GameStateHandler* store = GameStateHandler::instance.get();
    // One order at a time, and none while delivered goods still wait for the shelves.
    if (!store || OrderUnderWay() || GoodsBoxLying(true) || Carried())
        return {};
    std::map<ContainerType, int> emptySlots;
    for (ProductContainer* piece : Furniture()) {
        for (const Ref<ProductDisplay>& slot : piece->productDisplays) {
            if (slot && !slot->product)
                ++emptySlots[piece->containerType];
        }
    }
    std::vector<const Product*> goods;
    float budget = store->cash;
    for (const DisplayCard* card : FindObjectsOfType<DisplayCard>(true)) {
        const Product* good = card->product;
        if (!good || good->productType != ProductType::Product)
            continue;
        // Reordered at half a box.
        if (UnitsOf(*good) * 2 > good->totalUnitsInShelf)
            continue;
        const float price = PurchaseCard::BoxPrice(*good);
        if (price > budget)
            continue;
        bool onAShelf = false;
        for (ProductContainer* piece : Furniture()) {
            for (const Ref<ProductDisplay>& slot : piece->productDisplays)
                onAShelf = onAShelf || (slot && slot->product == good);
        }
        if (!onAShelf) {
            int& free = emptySlots[good->requriedContainerType];
            if (free == 0)
                continue;
            --free;
        }
        budget -= price;
        goods.push_back(good);
    }
    return goods;
}

Routine StorePlayer::Reorder() {
    const std::vector<const Product*> goods = GoodsToOrder();
    if (goods.empty())
        co_return;
    std::vector<std::string> buttons;
    for (const Product* good : goods) {
        if (const DisplayCard* card = CardFor(*good))
            buttons.push_back(card->gameObject().name() + "/addToCart");
    }
    // The store's stock button shows in the store.
    co_await hands_.Do("goto", "CheckoutCounter");
    co_await hands_.Do("press", "StoreStockBtn");
    co_await hands_.Do("press", "GoodsTab");
    for (const std::string& button : buttons)
        co_await hands_.Do("press", button);
    co_await hands_.Do("press", "Cart/BuyBtn");
    if (!OrderUnderWay()) {
        hands_.Stumble("the stock cart was not paid");
        co_await hands_.Do("press", "ClearBtn");
    }
    co_await hands_.Do("press", "CloseStockBtn");
}

}  // namespace rs
